// What the federal form setups share of their controls: the suite's date keys on a date field, and the
// preview-or-direct popup of a print button. Internal to reports/federal_returns.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Date.h"
#include "core/definitions/Definitions.h"
#include "platform/window/Window.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

// Each date key edits the date in place (a day on, back, this week's start ...), as the suite's date entry
// does; F2 stays the calendar button's.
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

// A right click on a print button: "&Preview the Report to Screen" prints as GLO:PRINTPREVIEW says, "Print
// Report Directly to Default Printer" sends this print straight to the printer, Cancel prints nothing.
inline void printChoiceOnRightClick(WindowManager& w, const std::string& button, std::function<void()> print)
{
    w.window().control(button).alert({Key::MouseRight});
    Session& s = w.session();
    w.before(EventKind::AlertKey, button, [&s, print = std::move(print)](const UiEvent& e) {
        if (e.key != Key::MouseRight)
            return Proceed;
        switch (s.ui().popup("&Preview the Report to Screen|Print Report Directly to Default Printer|Cancel")) {
        case 1: print(); break;
        case 2:
            definitionPrinting(s).PRINTPREVIEW = 0;
            print();
            break;
        default: break;
        }
        return Refuse;
    });
}

} // namespace tespr
