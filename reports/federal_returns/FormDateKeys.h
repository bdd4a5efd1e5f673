// The suite's date keys on a date field of a federal form setup: each edits the date in place (a day on,
// back, this week's start ...), as the suite's date entry does; F2 stays the calendar button's. Internal to
// reports/federal_returns.
#pragma once

#include <string>

#include "platform/runtime/Date.h"
#include "platform/window/Window.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

inline void dateKeys(WindowManager& w, const std::string& use, Date& date)
{
    static constexpr char keys[] = {';', '[', ']', '\'', '=', '-', '+', '_', 'D', 'H', 'K', 'M', 'T', 'W', 'Y'};
    auto& field = w.window().control(use);
    field.alert({Key::KeypadPlus, Key::KeypadMinus});
    for (char k : keys)
        field.alerts.insert(charKey(k));
    Session& s = w.session();
    w.before(EventKind::AlertKey, use, [&s, &date](const UiEvent& e) {
        char key = keyChar(e.key);
        if (e.key == Key::KeypadPlus)
            key = '+';
        else if (e.key == Key::KeypadMinus)
            key = '-';
        if (!key)
            return Proceed;
        date = EDITDATE(s, date, key);
        return Refuse;
    });
}

} // namespace tespr
