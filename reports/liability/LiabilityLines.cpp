// The selection walk of the liability reports.
#include "reports/liability/LiabilityLines.h"

#include <unordered_map>

#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr::lbaudit {

std::string keyOf(std::string_view v) { return upper(clip(v)); }

std::string exportAmount(const Decimal& v) { return trim(format(v, "@n-18.2")); }

void eachSelectedLine(Session& s, AuditRun& run, const std::function<void(const PRDETAIL&, const LineEmployee&)>& take,
                      std::optional<DateRange> window)
{
    const WcLimits d = lbLimits(run.definition, s.clock().today());
    LineSelection sel = lbSelection(s, run);
    const bool byPeriodEnd = d.type() == 2;
    struct Employee {
        bool known = false, passes = false;
        PREMP row{};
    };
    std::unordered_map<int, Employee> employees;
    std::unordered_map<std::int32_t, bool> checks;   // salary checks found, per transaction
    auto consider = [&](const PRDETAIL& line) {
        if (clip(line.LiabID.view()).empty())
            return;
        if (line.RecordType == 6) {
            auto [it, added] = checks.try_emplace(line.TransID);
            if (added) {
                Alias<PRTRANS> t(s);
                t.TransID = line.TransID;
                it->second = get(t, PRTR::KEYTRANSID) == err::None;
                if (!it->second)
                    message(s, errorText(s) + " getting PRTrans Record", "Record Not Available", Icon::Exclamation);
            }
        }
        if (!sel.lineFields(line))
            return;
        auto [it, added] = employees.try_emplace(int(line.EmployeeID));
        Employee& e = it->second;
        if (added) {
            Alias<PREMP> emp(s);
            emp.EmployeeID = line.EmployeeID;
            e.known = get(emp, PRE::KEYEMPLOYEEID) == err::None;
            if (!e.known) {
                clear(emp);
                emp.EmployeeID = line.EmployeeID;
            }
            e.row = emp;
            e.passes = sel.employee(e.row);
        }
        if (e.passes)
            take(line, LineEmployee{e.known, &e.row});
    };
    if (!byPeriodEnd) {
        walkLinesByDate(run, d, consider);
        return;
    }
    // The audit by employee reads by pay-period end over its columns' window.
    auto lines = walk(s, PRDET::KEYPERIODENDDATEJOB);
    if (!window && d.datesSelected())
        window = DateRange{d.row.DATEFROM, d.row.DATETO};
    if (window)
        lines.where(&PRDETAIL::PeriodEndDate, Condition::Ge, window->from)
            .where(&PRDETAIL::PeriodEndDate, Condition::Le, window->to);
    for (auto& line : lines) {
        run.record();
        if (run.cancelled())
            return;
        consider(line);
    }
}

} // namespace tespr::lbaudit
