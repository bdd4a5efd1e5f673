// What the federal form setups share of their controls: the IRS mailing address, the restore question and
// the preview reset after a print (the print choice of a button and the date keys of a date field are
// core/definitions' printChoiceOnRightClick and dateKeys). Internal to reports/federal_returns.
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
