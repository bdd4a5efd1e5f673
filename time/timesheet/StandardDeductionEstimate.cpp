// The estimate of one pay's standard deductions: every deduction row of the employee by its method, with
// the gross standing for the net (no net is known before posting). No limits or year figures count: it
// only feeds the negative-timesheet warning.
#include "time/timesheet/Timesheet.h"

#include "platform/data/Records.h"
#include "platform/data/Session.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"

namespace tespr {

double StandardDeductionEstimate(Session& s, std::uint16_t employee, const Decimal& gross, const Decimal& hours)
{
    double estimate = 0;
    Alias<PREMPD> row(s);
    row.EmployeeID = employee;
    setAt(row, PRED::KEYEMPLOYEEID);
    while (next(row) == err::None && row.EmployeeID == employee) {
        Alias<PRDED> definition(s);
        definition.DEDNUMBER = row.DedNumber;
        if (get(definition, PRD::KEYDEDNUMBER) != err::None)
            continue;
        const std::string method = clip(definition.TYPE.view());
        if (method == "Flat Amount")
            estimate += row.RATE;
        else if (method == "Amount per Hour")
            estimate += row.RATE * hours.toDouble();
        else if (method == "Percent of Gross" || method == "Percent of Net")
            estimate += row.RATE * gross.toDouble() / 100;
    }
    return estimate;
}

} // namespace tespr
