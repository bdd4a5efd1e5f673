// What state formats 2, 4 and 5 share beyond the family: see StateFormats.h.
#include "reports/state_quarter_end/StateFormats.h"

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIORD.h"

namespace tespr::statequarter {

void addFamilyLimitLines(QuarterEndRun& run, const StatePeriod& period, std::string_view allStatesLine,
                         LimitPlace allStatesPlace)
{
    if (period.kind != PeriodKind::Quarter)
        run.setPeriodLine(period.periodLine);
    if (run.definition.INCLUDEGL == 1)
        run.addLimitLine(allStatesPlace, std::string(allStatesLine));
    if (run.definition.WCREPORTTYPE == 1)
        run.addLimitLine(LimitPlace::AfterExecutives, "Section 125 Deductions Excluded from Gross Pay");
}

Decimal taxableDeductions(StateGathering& g, const EmployeeInState& e, int quarter)
{
    Decimal sum = Decimal::fromParts(0, 2);
    g.eachDeduction(e, [&](const PRDED& code, const PRPRIORD& p, const PREMPD&) {
        if (code.EXEMPTSTATETAX != 1)
            sum += deductionAmount(p, quarter);
    });
    return sum;
}

tespr::EmployeeCounts frameCounts(const EmployeeCounts& c, int quarter)
{
    tespr::EmployeeCounts out;
    out.monthNames = quarterMonthNames(quarter);
    for (std::size_t k = 0; k < 3; ++k) {
        out.total[k] = c.employees[k];
        out.onDay[k] = c.onCountDay[k];
        out.women[k] = c.women[k];
    }
    out.quarterTotal = c.quarter;
    return out;
}

bool wagesMayBeShown(Session& s)
{
    if (mayViewPayAmounts(s))
        return true;
    message(s, "User " + clip(s.USERID) + " is not allowed to view employee wage information.", "Insufficient Access",
            Icon::Exclamation);
    s.GLOBALRESPONSE = 2;
    return false;
}

} // namespace tespr::statequarter
