// The employees an employee-list definition chooses (EmployeeSelection.h).
#include "reports/employee_lists/EmployeeSelection.h"

#include <algorithm>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/employee_lists/EmployeeListDefinition.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr::employeelists {

namespace {

std::string nameKey(const PREMP& e, bool withSuffix)
{
    std::string k = padTo(upper(clip(e.LastName.view())), 20) + padTo(upper(clip(e.FirstName.view())), 20) +
                    padTo(upper(clip(e.Middle.view())), 20);
    if (withSuffix)
        k += padTo(upper(clip(e.Suffix.view())), 8);
    return k;
}

bool hasExpiredDocument(Session& s, UShort employee)
{
    const Date today = s.clock().today();
    bool expired = false;
    eachRow(s, EXP::KEYEMPLOYEEID, [&](const EXPIRE& x) {
        if (!expired && x.EXPIREDATE != Date{} && x.EXPIREDATE < today)
            expired = true;
    }, employee);
    return expired;
}

std::optional<PREMP> employeeById(Session& s, long id)
{
    Alias<PREMP> e(s);
    e.EmployeeID = static_cast<UShort>(id);
    if (id <= 0 || id > 65535 || get(e, PRE::KEYEMPLOYEEID) != err::None)
        return std::nullopt;
    return static_cast<PREMP&>(e);
}

} // namespace

bool employeePasses(Session& s, const PRLIMITS& d, const PREMP& e, bool expiredDocuments)
{
    const EmployeeListDefinition def(d);
    if (def.selection() == 2 && !inDefinitionList(s, d.LimitID, "EmployeeID", long(e.EmployeeID)))
        return false;
    if (hasUserDefinedSelections(s, d.LimitID, "PREmpUD")) {
        s.buffer<PREMP>() = e;
        if (!USERDEFTEST(s, "PREmpUD", d.LimitID))
            return false;
    }
    if (def.mailingListOnly() && e.MAILINGLABEL == 0)
        return false;
    if (e.Executive == 1 && (executivesExcluded(s) || !def.printExecutives()))
        return false;
    if (e.Status == 0 && !def.printInactive())
        return false;
    if (expiredDocuments && def.expiredDocumentsOnly() && !hasExpiredDocument(s, e.EmployeeID))
        return false;
    return true;
}

std::vector<PREMP> chooseEmployees(Session& s, const PRLIMITS& d, const Choosing& how)
{
    const EmployeeListDefinition def(d);
    const bool range = def.selection() == 1, byName = def.byName();
    std::string endNames;
    bool endBound = range;
    Alias<PREMP> e(s);
    clear(e);
    if (range && byName) {
        if (auto from = employeeById(s, d.EMPLOYEEFROM)) {
            e.LastName = from->LastName.view();
            e.FirstName = from->FirstName.view();
            e.Middle = from->Middle.view();
            e.Suffix = from->Suffix.view();
        }
        // An end employee no longer on file leaves the range open to the end of the file.
        if (auto to = employeeById(s, d.EMPLOYEETO))
            endNames = nameKey(*to, true);
        else
            endBound = false;
    }
    if (!byName) {
        if (range)
            e.EmployeeID = d.EMPLOYEEFROM;
        setAt(e, PRE::KEYEMPLOYEEID);
    } else {
        setAt(e, PRE::KEYEMPLOYEENAME);
    }

    std::vector<PREMP> chosen;
    while (next(e) == err::None) {
        if (how.tick && !how.tick())
            break;
        if (endBound && (byName ? nameKey(e, false) > endNames : e.EmployeeID > d.EMPLOYEETO))
            break;
        const PREMP row = e;
        if (employeePasses(s, d, row, how.expiredDocuments))
            chosen.push_back(row);
    }
    if (byName)
        std::stable_sort(chosen.begin(), chosen.end(),
                         [](const PREMP& a, const PREMP& b) { return nameKey(a, true) < nameKey(b, true); });
    else
        std::stable_sort(chosen.begin(), chosen.end(),
                         [](const PREMP& a, const PREMP& b) { return a.EmployeeID < b.EmployeeID; });
    return chosen;
}

std::string shownName(const PRLIMITS& d, const PREMP& e, std::size_t width)
{
    std::string name;
    if (d.GENERAL != 0) {
        name = clip(e.FirstName.view());
        const std::string middle = trim(e.Middle.view());
        if (!middle.empty())
            name += " " + std::string(utf8Left(middle, 1)) + ".";
        name += " " + clip(e.LastName.view());
        const std::string suffix = clip(e.Suffix.view());
        if (!suffix.empty())
            name += ", " + suffix;
    } else {
        name = clip(e.FullName.view());
    }
    return cutTo(name, width);
}

std::string cutListLine(std::string line)
{
    return tespr::cutListLine(std::move(line), true);
}

std::vector<std::string> selectionLimitLines(Session& s, const PRLIMITS& d)
{
    const EmployeeListDefinition def(d);
    std::vector<std::string> lines;
    if (d.PRINTINACTIVE == 1)
        lines.push_back("Print Inactive Employees");
    const bool range = def.selection() == 1;
    if (def.byName()) {
        lines.push_back("Sort by Employee Name");
        if (range)
            lines.push_back("Employees: " + clip(d.NameFrom.view()) + " TO " + clip(d.NameTo.view()));
    } else {
        lines.push_back("Sort by Employee ID");
        if (range)
            lines.push_back("Employees: " + std::to_string(d.EMPLOYEEFROM) + " TO " + std::to_string(d.EMPLOYEETO));
    }
    if (executivesExcluded(s) || d.OTHERINCOME == 0)
        lines.push_back(std::string(kExecutivesExcluded));
    if (d.PAIDEARNINGS == 1)
        lines.push_back("Includes Only Employees with Expired Documents");
    if (def.selection() == 2) {
        std::string line = "Employees:";
        eachRow(s, LL::KEYLIMIT, [&](const LIMLIST& m) {
            // A listed id whose employee is gone shows the id alone.
            line += " (" + std::to_string(m.NumericValue) + ") ";
            if (auto e = employeeById(s, m.NumericValue)) {
                line += clip(e->FirstName.view()) + " " + clip(e->LastName.view());
                const std::string suffix = clip(e->Suffix.view());
                if (!suffix.empty())
                    line += ". " + suffix;
            }
        }, std::string(kLimitFile), d.LimitID, std::string("EmployeeID"));
        lines.push_back(cutListLine(line));
    }
    for (std::string& line : userDefinedLimitLines(s, d.LimitID))
        lines.push_back(std::move(line));
    return lines;
}

} // namespace tespr::employeelists
