#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/library/Windows.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"

namespace tespr {

namespace {
constexpr std::size_t maxText = 1024;

std::string clipped(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}
} // namespace

int EntryEditPopup(WindowManager& w, int mouseX, int mouseY, std::string_view extraItems)
{
    const std::string extras = clipped(cutTo(extraItems, maxText));
    Window& win = w.window();
    Control* c = win.focus().empty() ? nullptr : win.find(win.focus());
    if (!c)
        return -1;
    if (c->type != ControlType::Entry && c->type != ControlType::Spin && c->type != ControlType::Combo)
        return 0;
    const Rect& r = c->at;
    if (mouseX < r.x || mouseX > r.x + r.width || mouseY < r.y || mouseY > r.y + r.height)
        return -1;

    Ui& ui = w.session().ui();
    std::string clip = cutTo(clipped(ui.clipboardText()), maxText);
    if (c->textCase == Case::Upper)
        clip = upper(clip);
    std::string text = cutTo(c->display(), maxText);
    const bool selection = c->selEnd != 0;
    // Caret and selection count characters from 1; keep them inside the text. `from` and `to` are where
    // those characters start in the text's bytes, so a cut or paste never splits one.
    const std::size_t chars = utf8Length(text);
    const std::size_t fromChar = std::min(chars, std::size_t(std::max(c->selStart, 1) - 1));
    const std::size_t toChar = selection ? std::min(chars, std::size_t(std::max(c->selEnd, c->selStart))) : fromChar;
    const std::size_t from = utf8Left(text, fromChar).size(), to = utf8Left(text, toChar).size();
    const std::string selected = text.substr(from, to - from);

    std::string menu;
    if (selection)
        menu = clip.empty() ? "&Copy|Cu&t|~&Paste" : "&Copy|Cu&t|&Paste";
    else if (!clip.empty())
        menu = "~&Copy|~Cu&t|&Paste";
    else if (!extras.empty())
        menu = "~&Copy|~Cu&t|~&Paste";
    else
        return -1;
    if (!extras.empty())
        menu += "|" + extras;

    // As if typed: the field's own accepted check runs when the user leaves it.
    auto enter = [&](const std::string& t, int caret) {
        c->accept(clipped(t));
        c->selStart = caret;
        c->selEnd = 0;
    };
    const int choice = ui.popup(menu);
    // A greyed item cannot be chosen; a Ui that answers one anyway chose nothing.
    if ((choice == 1 || choice == 2) && !selection)
        return -1;
    if (choice == 3 && clip.empty())
        return -1;
    switch (choice) {
    case 1:
        ui.setClipboard(clipped(selected));
        return 0;
    case 2:
        ui.setClipboard(clipped(selected));
        enter(text.substr(0, from) + text.substr(to), int(fromChar) + 1);
        return 0;
    case 3:
        enter(text.substr(0, from) + clip + text.substr(to), int(fromChar + utf8Length(clip)) + 1);
        return 0;
    default:
        // The caller's own items follow the three edit items and count from 1.
        return choice > 3 && !extras.empty() ? choice - 3 : -1;
    }
}

} // namespace tespr
