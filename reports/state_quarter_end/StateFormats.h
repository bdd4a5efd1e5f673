// What state formats 2 (earnings register), 4 (employer's quarterly wage report) and 5 (health insurance
// contribution) share beyond the family's gathering and printing loop: their taxable deductions and how
// their procedures run. Internal to reports/state_quarter_end and its tests.
#pragma once

#include "platform/report/Report.h"
#include "platform/runtime/Decimal.h"
#include "reports/quarter_frame/QuarterEndFrame.h"
#include "reports/state_quarter_end/StateFamily.h"

namespace tespr {

class Session;

// The reports, entered as PRINTSTATEENDOFQUARTER2@F, 4@F and 5@F.
void PrintStateEndofQuarter2(Session& s);
void PrintStateEndofQuarter4(Session& s);
void PrintStateEndofQuarter5(Session& s);

namespace statequarter {

// The quarter's deductions of the employee that his state taxes (no state-tax exemption; employer
// accruals are no deductions): what the taxable deduction columns show.
Decimal taxableDeductions(StateGathering& g, const EmployeeInState& e, int quarter);

// What a format's report holds besides its own bands and figures: letter paper, the design font, a page
// area of the format's width, and what the frame is told of it.
struct FormatReport {
    FormatReport(Session& s, const char* procedure, int width);
    Session& s_;
    report::Report report;
    const QuarterEndReport spec;
};

// A format's procedure: its report (a FormatReport with a pass) run on the frame, once the clerk may see
// wages (quarterWagesShown).
template <class Format>
void runFormat(Session& s)
{
    if (!quarterWagesShown(s))
        return;
    Format r(s);
    runQuarterEndReport(s, r.report, r.spec, [&](QuarterEndRun& run) { r.pass(run); });
}

} // namespace statequarter
} // namespace tespr
