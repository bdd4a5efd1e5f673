// The estimate of one pay's standard deductions: every deduction row of the employee by its method, with
// the gross standing for the net (no net is known before posting). No limits or year figures count: it
// only feeds the negative-timesheet warning. Rates are REAL in the records: each is taken to 10 places, as
// the line rates are, and the estimate is left unrounded for the caller to show at cents.
#include "time/timesheet/Timesheet.h"

#include "platform/data/Records.h"
#include "platform/runtime/Decimal.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"

namespace tespr {

namespace {
constexpr int deductionRatePlaces = 10;
}

Decimal StandardDeductionEstimate(Session& s, std::uint16_t employee, const Decimal& gross, const Decimal& hours)
{
    Decimal estimate;
    Alias<PREMPD> row(s);
    row.EmployeeID = employee;
    setAt(row, PRED::KEYEMPLOYEEID);
    while (next(row) == err::None && row.EmployeeID == employee) {
        Alias<PRDED> definition(s);
        definition.DEDNUMBER = row.DedNumber;
        if (get(definition, PRD::KEYDEDNUMBER) != err::None)
            continue;
        const Decimal rate = Decimal::fromDouble(row.RATE, deductionRatePlaces);
        switch (deductionMethod(definition)) {
        case DeductionMethod::FlatAmount: estimate += rate; break;
        case DeductionMethod::AmountPerHour: estimate += rate * hours; break;
        case DeductionMethod::PercentOfGross:
        case DeductionMethod::PercentOfNet: estimate += rate * gross / Decimal(100); break;
        default: break;
        }
    }
    return estimate;
}

} // namespace tespr
