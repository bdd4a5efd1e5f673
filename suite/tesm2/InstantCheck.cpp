// Stand-in for the paycheck run's printing of one instant check: the check print notes what it was called
// with, so that the handwritten check form can be checked against it.
#include "suite/tesm2/Tesm2.h"

#include "platform/data/Session.h"
#include "platform/window/Window.h"

namespace tespr {

namespace {

void note(Session& s, const char* procedure)
{
    const auto& p = paycheckPrinting(s);
    s.slot<InstantCheckCalls>().calls.push_back(
        {procedure, s.DECIMALVARIABLE.toString(), s.GLOBALREPORTLIMIT, p.ACCOUNTFIELD, p.PaperKind});
}

} // namespace

PaycheckPrinting& paycheckPrinting(Session& s) { return s.slot<PaycheckPrinting>(); }

void checkServerStandIn(Session& s)
{
    if (s.DECIMALVARIABLE != Decimal(3))
        return;
    note(s, "PRINTCHECKSERVER");
}

} // namespace tespr
