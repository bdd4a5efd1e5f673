// What the federal form setups share of their controls: the suite's date keys on a date field, the IRS
// mailing address, the restore question and the preview reset after a print (the print choice of a button
// is core/definitions' printChoiceOnRightClick). Internal to reports/federal_returns.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Date.h"
#include "core/definitions/Definitions.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "reports/federal_returns/FederalReturnFigures.h"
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

// The shown IRS address follows the state and the payment choice; the envelope button prints the address
// for what is chosen now.
inline void irsAddressRules(WindowManager& w, std::function<void()> show, std::function<IrsAddress()> lookUp)
{
    for (const char* use : {"?MODSTATE", "?LOC:PAYMENTINCLUDED", "?LOC:PAYMENTINCLUDED:0", "?LOC:PAYMENTINCLUDED:1"})
        w.after(EventKind::Accepted, use, [show](const UiEvent&) {
            show();
            return Proceed;
        });
    Session& s = w.session();
    w.after(EventKind::Accepted, "?ENVELOPE", [&s, lookUp = std::move(lookUp)](const UiEvent&) {
        printIrsEnvelope(s, lookUp());
        return Proceed;
    });
}

// "Restore Figures from Last Session" asks first; true when the clerk says yes.
inline bool confirmRestore(Session& s, const std::string& form)
{
    return message(s, "Do you wish to restore the figures from your last Form " + form + " printing?",
                   "Confirm Restore", Icon::Question, "&Yes|&No") == 1;
}

// A print sent straight to the printer asks for the preview again next time.
inline void afterPrint(Session& s)
{
    if (definitionPrinting(s).PRINTPREVIEW == 0)
        definitionPrinting(s).PRINTPREVIEW = 1;
}

} // namespace tespr
