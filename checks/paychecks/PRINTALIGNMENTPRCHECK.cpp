// One alignment test check between a check-stock prompt and a plain-paper prompt. The test check prints
// however the first prompt was left: it spoils no real check and posts nothing.
#include "checks/paychecks/Paychecks.h"

#include "core/library/Library.h"
#include "platform/session/Session.h"

namespace tespr {

void PRINTALIGNMENTPRCHECK(Session& s)
{
    auto& mod = checkModule(s);
    s.DECIMALVARIABLE = Decimal(1);     // the print job's alignment mode
    mod.ALIGNMENTTEST = 1;
    mod.PAPERTOLOAD = "C";
    callProcedure(s, "SWAPPAPERWINDOW@F");
    callProcedure(s, "PRINTCHECKSERVER@F");
    mod.PAPERTOLOAD = "P";
    callProcedure(s, "SWAPPAPERWINDOW@F");
    mod.ALIGNMENTTEST = 0;
}

} // namespace tespr
