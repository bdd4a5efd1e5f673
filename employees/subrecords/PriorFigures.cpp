// The readers of one year's figures: a row by its key, read into a buffer of its own so that the caller's
// buffers stay as they are; a year with no row reads as zeros.
#include "employees/subrecords/SubRecords.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORF.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"

namespace tespr {

namespace {
template <class R, class Fill>
R readOrZeros(Session& s, KeyRef<R> key, Fill fill)
{
    Alias<R> a(s);
    clear(a);
    fill(static_cast<R&>(a));
    if (get(a, key) == err::None)
        return static_cast<R&>(a);
    R zeros{};
    fill(zeros);
    return zeros;
}
} // namespace

PRPRIOR priorFigures(Session& s, std::uint16_t employee, std::uint16_t year)
{
    return readOrZeros(s, PRP::KEYEMPLOYEEYEAR, [&](PRPRIOR& r) {
        r.EmployeeID = employee;
        r.EarningsYear = year;
    });
}

PRPRIORS priorStateFigures(Session& s, std::uint16_t employee, std::string_view state, std::uint16_t year)
{
    return readOrZeros(s, PRPS::KEYEMPLOYEESTATEYEAR, [&](PRPRIORS& r) {
        r.EmployeeID = employee;
        r.StateID = state;
        r.EarningsYear = year;
    });
}

PRPRIORL priorLocalFigures(Session& s, std::uint16_t employee, std::string_view locality, std::uint16_t year)
{
    return readOrZeros(s, PRPL::KEYEMPLOYEELOCALITYYEAR, [&](PRPRIORL& r) {
        r.EmployeeID = employee;
        r.LocalityID = locality;
        r.EarningsYear = year;
    });
}

PRPRIORD priorDeductionFigures(Session& s, std::uint16_t employee, int dedNumber, std::uint16_t year)
{
    return readOrZeros(s, PRPD::KEYEMPLOYEEDEDYEAR, [&](PRPRIORD& r) {
        r.EmployeeID = employee;
        r.DedNumber = dedNumber;
        r.EARNINGSYEAR = year;
    });
}

PRPRIORF priorFringeFigures(Session& s, std::uint16_t employee, std::uint8_t fringe, std::uint16_t year)
{
    // Several fringes share the employee's year: the first row of this fringe, in stored order of the year.
    Alias<PRPRIORF> a(s);
    clear(a);
    a.EMPLOYEEID = employee;
    a.EARNINGSYEAR = year;
    setAt(a, PRPF::KEYEMPLOYEEYEAR);
    while (next(a) == err::None && a.EMPLOYEEID == employee && a.EARNINGSYEAR == year)
        if (a.FringeID == fringe)
            return static_cast<PRPRIORF&>(a);
    PRPRIORF zeros{};
    zeros.EMPLOYEEID = employee;
    zeros.EARNINGSYEAR = year;
    zeros.FringeID = fringe;
    return zeros;
}

} // namespace tespr
