// The letter case of text fields: each field key's style in the settings file, and the popup that applies
// the remembered style when the window opens and offers the three styles, the current one marked, on a
// Ctrl+left click.
#include "platform/window/FieldCase.h"

#include <array>

#include "platform/runtime/IniFile.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"

namespace tespr {

namespace {

constexpr std::string_view section = "Field Case";

bool isStyle(std::string_view style) { return style == "DEF" || style == "CAP" || style == "UPR"; }

struct Style {
    const char* code;
    const char* entry;
    Case textCase;
};
constexpr std::array<Style, 3> styles{{{"DEF", "small text", Case::AsTyped},
                                       {"CAP", "Capitalized Text", Case::Capitalise},
                                       {"UPR", "ALL CAPS", Case::Upper}}};

const Style& styleOf(std::string_view code)
{
    for (auto& st : styles)
        if (code == st.code)
            return st;
    return styles[0];
}

const Style& styleOf(Case c)
{
    for (auto& st : styles)
        if (c == st.textCase)
            return st;
    return styles[0];
}

// The remembered style, or the field's designed one when none is remembered (not remembered then).
const Style& currentStyle(Session& s, const std::string& key, Case designed)
{
    const std::string answer = rememberedCase(s, key);
    return answer.empty() ? styleOf(designed) : styleOf(answer);
}

// The entries in their fixed order; the current one carries a bullet, the others three blanks.
std::string popupText(const Style& current)
{
    std::string text;
    for (auto& st : styles) {
        if (!text.empty())
            text += '|';
        text += &st == &current ? "\u2022 " : "   ";
        text += st.entry;
    }
    return text;
}

} // namespace

std::string rememberedCase(Session& s, std::string_view key)
{
    if (key.empty())
        return {};
    std::string style = currentIni(s)->fetch(section, key);
    return isStyle(style) ? style : std::string();
}

void rememberCase(Session& s, std::string_view key, std::string_view style)
{
    if (key.empty() || !isStyle(style))
        return;
    currentIni(s)->update(section, key, style);
}

void FieldCasePopup(WindowManager& w, const std::string& control, const std::string& key)
{
    Session& s = w.session();
    Window& win = w.window();
    const Case designed = win.control(control).textCase;
    win.alert(Key::MouseLeft);

    w.onPrivate(windowOpenedEvent, [&s, &win, control, key, designed] {
        win.control(control).textCase = currentStyle(s, key, designed).textCase;
    });
    w.before(EventKind::AlertKey, control, [&s, &win, control, key, designed](const UiEvent& e) {
        if (e.key != Key::MouseLeft || !e.modifiers.ctrl)
            return Proceed;
        const Style& current = currentStyle(s, key, designed);
        const int picked = s.ui().popup(popupText(current));
        if (picked >= 1 && picked <= static_cast<int>(styles.size())) {
            const Style& chosen = styles[static_cast<std::size_t>(picked - 1)];
            win.control(control).textCase = chosen.textCase;
            if (&chosen != &current)
                rememberCase(s, key, chosen.code);
        }
        // The click goes on to the window's own handling.
        return Proceed;
    });
}

} // namespace tespr
