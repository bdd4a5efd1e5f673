// What state formats 2, 4 and 5 share beyond the family: see StateFormats.h.
#include "reports/state_quarter_end/StateFormats.h"

#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIORD.h"

namespace tespr::statequarter {

Decimal taxableDeductions(StateGathering& g, const EmployeeInState& e, int quarter)
{
    Decimal sum = Decimal::fromParts(0, 2);
    g.eachDeduction(e, [&](const PRDED& code, const PRPRIORD& p, const PREMPD&) {
        if (code.EXEMPTSTATETAX != 1)
            sum += deductionAmount(p, quarter);
    });
    return sum;
}

FormatReport::FormatReport(Session& s, const char* procedure, int width)
    : s_(s),
      report(report::Paper::letter(), report::Rect{(8500 - width) / 2, 250, width, 10500}),
      spec{.procedure = procedure, .pdfName = "State Quarter End Report.pdf"}
{
    report.defaultFont = report::Font{"Arial Narrow", 8};
}

} // namespace tespr::statequarter
