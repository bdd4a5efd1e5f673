// Calendar buttons of date fields.
#include "platform/window/CalendarButton.h"

#include "platform/session/Session.h"
#include "platform/window/Window.h"

namespace tespr {

// The button and F2 share one action, which finds the field by name at each press and leaves its
// value alone when no date is chosen.
Control& calendarButton(WindowManager& w, const std::string& field, std::string use)
{
    if (use.empty())
        use = field + ":Calendar";
    auto& button = w.button(use, "...", [&w, field] {
        auto& c = w.window().control(field);
        if (!c.editable() || !c.value)
            return;
        const auto day = wholeNumber(c.value.get());
        if (auto chosen = w.session().ui().calendar("Select a Date", Date(day ? std::int32_t(*day) : 0)))
            c.value.set(std::to_string(chosen->dayNumber()));
    });
    button.linkTo(w.window().control(field));
    // The key is hooked on the window, so the focus test keeps F2 in other fields from pressing
    // this button.
    w.onKey(Key::F2, [&w, field, use] {
        if (w.window().focus() == field)
            w.press(use);
    });
    return button;
}

} // namespace tespr
