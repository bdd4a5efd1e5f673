// The selection and valuation the overtime reports by job and by employee share.
#include "reports/wcaudit/OvertimeLines.h"

#include "reports/wcaudit/AuditLines.h"

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"

namespace tespr::wcovertime {

void Amounts::add(const Amounts& o)
{
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] += o.v[i];
}

bool Amounts::zero() const
{
    for (const auto& x : v)
        if (!x.isZero())
            return false;
    return true;
}

Amounts valueLine(const PRDETAIL& line)
{
    Amounts a;
    const LineHours worked = hoursWorked(line);
    const Decimal reg = worked.reg, ovt = worked.ovt, prem = worked.prem;
    a.v[RegHours] = reg;
    a.v[OvtHours] = ovt;
    a.v[PremHours] = prem;
    const bool split = !Decimal(line.RegEarnings).isZero() || !Decimal(line.OvtEarnings).isZero() ||
                       !Decimal(line.PremiumEarnings).isZero();
    if (split && line.RecordType != 3) {
        a.v[RegEarnings] = line.RegEarnings;
        a.v[OvtEarnings] = Decimal(line.OvtEarnings) + line.PremiumEarnings;
        // Each line's straight time is kept with two places, rounded half away from zero.
        a.v[Straight] = ((reg + ovt + prem) * Decimal::fromDouble(line.RegRate, 6)).round(2);
    } else {
        a.v[RegEarnings] = line.Amount;
        a.v[Straight] = line.Amount;
    }
    a.v[LineAmount] = linePay(line);
    return a;
}

void eachSelectedLine(Session& s, AuditRun& run, const AuditFamily& family,
                      const std::function<void(const PRDETAIL&, const LineEmployee&)>& take)
{
    const WcLimits d = family.limits ? family.limits(s, run.definition) : WcLimits(run.definition);
    LineSelection sel(s, d, family.fields, AuditDates::LineDate, AuditPeriods::Posted, run.module.EmployeeUDActive);
    std::unordered_map<int, LineEmployee> employees;
    long n = 0;
    wcaudit::walkAuditLines(
        s, PRDET::KEYDATEJOB, &PRDETAIL::Date_, d.datesSelected() ? std::optional(d.row.DATEFROM) : std::nullopt,
        d.datesSelected() ? std::optional(d.row.DATETO) : std::nullopt, [&](const PRDETAIL& line) {
            run.record();
            if ((++n & 255) == 0 && run.cancelled())
                return false;
            // Lines without the family's code cost no further reads.
            if (family.skipBlankCode && clip((line.*family.fields.code).view()).empty())
                return true;
            if (!sel.lineFields(line))
                return true;
            auto [it, added] = employees.try_emplace(int(line.EmployeeID));
            LineEmployee& e = it->second;
            if (added) {
                // Never the employee a previous read left: a missing row is tested as a blank one.
                Alias<PREMP> emp(s);
                emp.EmployeeID = line.EmployeeID;
                e.known = get(emp, PRE::KEYEMPLOYEEID) == err::None;
                if (!e.known) {
                    clear(emp);
                    emp.EmployeeID = line.EmployeeID;
                }
                e.passes = sel.employee(emp);
                e.fullName = e.known ? clip(emp.FullName.view()) : std::string("Unknown Employee");
            }
            if (e.passes)
                take(line, e);
            return true;
        },
        true, columnsOf(family.fields.code, family.fields.state));
}

std::vector<std::string> amountCells(const Amounts& a, std::vector<std::string> leading)
{
    std::vector<std::string> cells = std::move(leading);
    for (const auto& x : a.v)
        cells.push_back(auditAmount(x));
    return cells;
}

} // namespace tespr::wcovertime

namespace tespr {

AuditFamily wcReportFamily(std::string procedure)
{
    return AuditFamily{.procedure = std::move(procedure),
                       .module = wcAuditModule,
                       .fields = {&PRDETAIL::WCID, &PRDETAIL::WCState}};
}

} // namespace tespr
