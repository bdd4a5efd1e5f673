// The handwritten check form's instant check: its copies printed between a check-stock prompt and a
// plain-paper prompt. The form reaches it through the procedure table, as the check run stands a floor
// above the timesheets.
#include "checks/paychecks/Paychecks.h"

#include "core/library/Library.h"
#include "platform/session/Session.h"

namespace tespr {

void PrintInstantCheck(Session& s, int copies)
{
    auto& checks = checkModule(s);
    checks.PAPERTOLOAD = "C";
    callProcedure(s, "SWAPPAPERWINDOW@F");
    s.DECIMALVARIABLE = Decimal(3);
    checks.DISABLEPRINTFROMPREVIEW = 0;
    for (int copy = 0; copy < copies; ++copy)
        callProcedure(s, "PRINTCHECKSERVER@F");
    checks.PAPERTOLOAD = "P";
    callProcedure(s, "SWAPPAPERWINDOW@F");
}

} // namespace tespr
