// The employees and checks a deduction definition selects, and who may see them, shared by the 401(k) export
// file and the deduction report.
#include "reports/earnings/DeductionReports.h"

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace deductionwalk {

std::string padded(std::string_view text, std::size_t width)
{
    std::string out = upper(clip(text));
    out.resize(width, ' ');
    return out;
}

// The employee's name as the name key orders it: last, first and middle names, and with `suffix` the suffix.
std::string nameKey(const PREMP& e, bool suffix)
{
    std::string key = padded(e.LastName.view(), 20) + padded(e.FirstName.view(), 20) + padded(e.Middle.view(), 20);
    if (suffix)
        key += padded(e.Suffix.view(), 8);
    return key;
}

std::optional<PREMP> employee(Session& s, std::uint16_t id)
{
    Alias<PREMP> e(s);
    e.EmployeeID = id;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        return std::nullopt;
    return static_cast<PREMP&>(e);
}

} // namespace deductionwalk

void eachSelectedEmployee(Session& s, const PRLIMITS& d, bool suffixBounds, const std::function<void(const PREMP&)>& f)
{
    const bool range = d.SELECTEDEMPLOYEES == 1, list = d.SELECTEDEMPLOYEES == 2;
    const bool executives = !executivesExcluded(s) && d.OTHERINCOME == 1;
    const bool userDefined = hasUserDefinedSelections(s, d.LimitID);
    auto& PRE = s.buffer<PREMP>();
    auto kept = [&] {
        if (list && !inDefinitionList(s, d.LimitID, "EmployeeID", long(PRE.EmployeeID)))
            return false;
        if (PRE.Executive == 1 && !executives)
            return false;
        if (PRE.Status == 0 && d.PRINTINACTIVE != 1)
            return false;
        return !userDefined || USERDEFTEST(s, "PREmpUD", d.LimitID);
    };

    clear(On<PREMP>(s), ClearTo::Lowest);
    std::function<bool()> past = [] { return false; };
    if (clip(d.PRINTORDER.view()) == "N") {
        if (range) {
            PRE.EmployeeID = d.EMPLOYEEFROM;
            past = [&PRE, to = d.EMPLOYEETO] { return PRE.EmployeeID > to; };
        }
        setAt(s, PRE::KEYEMPLOYEEID);
    } else {
        if (range) {
            if (const auto from = deductionwalk::employee(s, d.EMPLOYEEFROM)) {
                PRE.LastName = from->LastName;
                PRE.FirstName = from->FirstName;
                PRE.Middle = from->Middle;
                PRE.Suffix = from->Suffix;
            }
            // A "To" employee who is gone leaves the walk to run to the end of the file.
            if (const auto to = deductionwalk::employee(s, d.EMPLOYEETO)) {
                past = [&PRE, suffixBounds, end = deductionwalk::nameKey(*to, suffixBounds)] {
                    return deductionwalk::nameKey(PRE, suffixBounds) > end;
                };
            }
        }
        setAt(s, PRE::KEYEMPLOYEENAME);
    }
    while (next<PREMP>(s) == err::None) {
        if (past())
            break;
        if (kept())
            f(PRE);
    }
}

bool maySeeDeductionFigures(Session& s)
{
    if (mayViewPayAmounts(s))
        return true;
    message(s, "User " + clip(s.USERID) + " is not allowed to view employee wage information.", "Insufficient Access",
            Icon::Exclamation);
    s.GLOBALRESPONSE = RequestCancelled;
    return false;
}

bool inDateRange(const PRLIMITS& d, const PRTRANS& t)
{
    Date day;
    if (d.QUARTER == PeriodEndRange)
        day = t.PeriodEndDate;
    else if (d.QUARTER == CheckDateRange)
        day = t.CheckDate;
    else
        return false;
    return day >= d.DATEFROM && day <= d.DATETO;
}

} // namespace tespr
