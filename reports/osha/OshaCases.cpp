// The cases of a reporting year as the log lists them and the summary counts them, and the summary's
// employment figures from posted pay. The summary counts the cases itself, with the same selection, so
// that its totals are always those of the log of the same definition.
#include <algorithm>
#include <map>
#include <set>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/osha/Osha.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

std::optional<OshaPrintRequest>& oshaPrintRequest(Session& s) { return s.slot<std::optional<OshaPrintRequest>>(); }

std::string OshaLimits::reportType() const { return clip(row.REPORTTYPE.view()); }
bool OshaLimits::letter() const { return clip(row.ORIENTATION.view()) == "N"; }
bool OshaLimits::legal() const { return clip(row.ORIENTATION.view()) == "W"; }

void OshaCaseTotals::count(const PREMPHST& h)
{
    switch (h.Classification) {
    case 1: ++deaths; break;
    case 2: ++daysAwayCases; break;
    case 3: ++restrictedCases; break;
    case 4: ++otherCases; break;
    default: break;
    }
    daysAway += h.DAYSAWAY;
    daysRestricted += h.DAYSRESTRICTED;
    const std::string_view letters = "ISRPHO";
    const std::string type = upper(clip(h.InjuryType.view()));
    if (type.size() == 1)
        if (auto at = letters.find(type[0]); at != std::string_view::npos)
            ++types[at];
}

int oshaCaseYear(const PREMPHST& h)
{
    if (h.Date_.dayNumber() != 0)
        return h.Date_.year();
    return h.COMPLETIONDATE.dayNumber() != 0 ? h.COMPLETIONDATE.year() : 0;
}

namespace {

// The employee selection of an OSHA definition (range both ends included, list, user-defined fields),
// with the employee in the PREMP buffer for the user-defined test.
bool employeeSelected(Session& s, const OshaLimits& d, const PREMP& e, bool userDefined)
{
    if (!selectorPasses(s, d.id(), d.employeeSelector(), "EmployeeID", e.EmployeeID, d.employeeFrom(), d.employeeTo()))
        return false;
    if (!userDefined)
        return true;
    auto& buffer = s.buffer<PREMP>();
    const PREMP saved = buffer;
    buffer = e;
    const bool passes = USERDEFTEST(s, "PREmpUD", d.id());
    buffer = saved;
    return passes;
}

} // namespace

std::vector<OshaLogLine> oshaLogCases(Session& s, const OshaLimits& d, bool userDefined)
{
    std::vector<OshaLogLine> lines;
    Alias<PREMPHST> h(s);
    setStored(On<PREMPHST>(h));
    std::map<UShort, std::optional<PREMP>> employees;
    while (next(h) == err::None) {
        if (clip(h.CaseNo.view()).empty() || oshaCaseYear(h) != d.year())
            continue;
        auto [at, fresh] = employees.try_emplace(h.EMPLOYEEID);
        if (fresh) {
            Alias<PREMP> e(s);
            e.EmployeeID = h.EMPLOYEEID;
            if (get(e, PRE::KEYEMPLOYEEID) == err::None && employeeSelected(s, d, e, userDefined))
                at->second = static_cast<PREMP&>(e);
        }
        if (!at->second)
            continue;
        lines.push_back({static_cast<PREMPHST&>(h), cutTo(clip(at->second->FullName.view()), 40)});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const OshaLogLine& a, const OshaLogLine& b) {
        return a.history.Date_.dayNumber() < b.history.Date_.dayNumber();
    });
    return lines;
}

OshaCaseTotals oshaTotals(const std::vector<OshaLogLine>& lines)
{
    OshaCaseTotals t;
    for (const auto& l : lines)
        t.count(l.history);
    return t;
}

OshaEmployment oshaEmployment(Session& s, const OshaLimits& d, bool userDefined)
{
    OshaEmployment out;
    // Pay periods paid, by the employee's periods per year.
    std::map<int, long> pairs;
    Alias<PREMP> e(s);
    setStored(On<PREMP>(e));
    while (next(e) == err::None) {
        if (!employeeSelected(s, d, e, userDefined))
            continue;
        const int perYear = static_cast<int>(Decimal(e.PayPeriods).toInt());
        std::set<std::int32_t> periods;
        Alias<PRTRANS> t(s);
        t.EmployeeID = e.EmployeeID;
        t.TransID = 0;
        setAt(t, PRTR::KEYEMPLOYEEID);
        while (next(t) == err::None && t.EmployeeID == e.EmployeeID) {
            if (t.PeriodEndDate.dayNumber() == 0 || t.PeriodEndDate.year() != d.year())
                continue;
            periods.insert(t.PeriodEndDate.dayNumber());
            const Decimal worked = Decimal(t.RegHours) + Decimal(t.OvtHours) + Decimal(t.PremiumHours);
            const Decimal net = worked - (Decimal(t.VacationHours) + Decimal(t.SickHours) + Decimal(t.PensionHours));
            // Never below nothing per check; a void's reversal takes off what its check added.
            if (worked.sign() >= 0)
                out.hours += net.sign() > 0 ? net : Decimal(0);
            else
                out.hours += net.sign() < 0 ? net : Decimal(0);
        }
        pairs[perYear] += static_cast<long>(periods.size());
    }
    // The sum of pairs / periods per year over a common denominator (312 = 52 * 6 = 26 * 12 = 24 * 13 =
    // 12 * 26), rounded up to the next whole number as the form's worksheet says.
    const long units = pairs[52] * 6 + pairs[26] * 12 + pairs[24] * 13 + pairs[12] * 26;
    out.averageEmployees = (units + 311) / 312;
    return out;
}

} // namespace tespr
