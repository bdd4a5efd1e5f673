// What the transaction distribution takes from an earnings definition, and the parameter lines that say
// so at the foot of every page and in the export.
#include <algorithm>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/earnings/Distribution.h"
#include "reports/earnings/EarningsLimits.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace {

constexpr std::size_t kLineWidth = 100;
constexpr std::size_t kMostLines = 14;

std::string fiscalLabel(Session& s, unsigned period)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = static_cast<UShort>(period);
    return get(f, GLF::KEYFISCALPERIODDOWN) == err::None ? clip(f.Label.view()) : std::string();
}

std::string employeeName(Session& s, unsigned id)
{
    Alias<PREMP> e(s);
    e.EmployeeID = static_cast<UShort>(id);
    return get(e, PRE::KEYEMPLOYEEID) == err::None ? clip(e.FullName.view()) : std::string();
}

std::string date(Date d) { return format(d, "@d01"); }

// A list line that reaches the full width ends at a blank near its end, with "..." after it.
std::string ellipsed(const std::string& line)
{
    std::string cut = clip(cutTo(line, kLineWidth));
    if (len(cut) < kLineWidth)
        return cut;
    for (long at = 90; at <= long(kLineWidth); ++at)
        if (sub(cut, at, 1) == " ")
            return sub(cut, 1, at - 1) + "...";
    return cut;
}

// The list members of one kind, as the list holds them.
std::vector<LIMLIST> members(Session& s, std::uint32_t limitId, const char* kind)
{
    std::vector<LIMLIST> out;
    eachRow(s, LL::KEYLIMIT, [&](const LIMLIST& row) { out.push_back(row); }, std::string(kLimitFile), limitId,
            std::string(kind));
    return out;
}

// "Jobs:" or "Equipment:" followed by every member of the list.
std::string listLine(Session& s, std::uint32_t limitId, const char* kind, const char* caption)
{
    std::string line = caption;
    for (auto& m : members(s, limitId, kind))
        line = clip(line) + " " + padTo(m.StringValue.view(), 30);
    return line;
}

} // namespace

DistributionLimits distributionLimits(const PRLIMITS& d)
{
    const EarningsLimits e(d);
    DistributionLimits l;
    l.limitId = d.LimitID;
    l.title = clip(d.ReportTitle.view());
    l.employees = e.employeeSelector();
    l.employeeFrom = d.EMPLOYEEFROM;
    l.employeeTo = d.EMPLOYEETO;
    l.nameFrom = clip(d.NameFrom.view());
    l.nameTo = clip(d.NameTo.view());
    l.byId = e.byNumber();
    l.paid = e.paidEarnings();
    l.unpaid = e.unpaidEarnings();
    l.fiscalPosted = e.periodsPosted().selected;
    l.postedFrom = d.FPFROM;
    l.postedTo = d.FPTO;
    l.fiscalPaid = e.periodsPaid().selected;
    l.paidFrom = d.REFFROM;
    l.paidTo = d.REFTO;
    l.periodDates = e.periodEndDates().selected;
    l.periodFrom = d.DATEFROM;
    l.periodTo = d.DATETO;
    l.checkDates = e.checkDates().selected;
    l.checkFrom = d.CHECKDATEFROM;
    l.checkTo = d.CHECKDATETO;
    l.jobs = e.jobSelector();
    l.jobFrom = clip(d.JobFrom.view());
    l.jobTo = clip(d.JobTo.view());
    l.equipment = e.equipmentSelector();
    l.equipmentFrom = clip(d.EquipmentFrom.view());
    l.equipmentTo = clip(d.EquipmentTo.view());
    l.classification = e.classification();
    l.classCode = e.classCode();
    l.ledgerLines = e.ledgerLines();
    l.newPagePerUnit = e.newPagePerJob();
    return l;
}

std::vector<std::string> distributionLimitLines(Session& s, const DistributionLimits& l)
{
    std::vector<std::string> lines;
    lines.push_back("Payroll > Reports > Earnings Detail");
    lines.push_back("Report Title: " + l.title);
    if (executivesExcluded(s))
        lines.emplace_back(kExecutivesExcluded);
    if (!l.paid && l.unpaid)
        lines.push_back("Do NOT Print Paid Earnings");
    else if (l.paid && !l.unpaid)
        lines.push_back("Do NOT Print Unpaid Earnings");
    if (l.fiscalPosted) {
        const std::string from = std::to_string(l.postedFrom), to = std::to_string(l.postedTo);
        if (l.postedFrom == l.postedTo)
            lines.push_back("Fiscal Period (" + from + ")" + fiscalLabel(s, l.postedFrom));
        else
            lines.push_back("Fiscal Periods from (" + from + ")" + fiscalLabel(s, l.postedFrom) + " to (" + to + ")" +
                            fiscalLabel(s, l.postedTo));
    }
    if (l.fiscalPaid)
        lines.push_back("Paid FPs: " + plain(l.paidFrom) + " TO " + plain(l.paidTo));
    if (l.periodDates)
        lines.push_back("Pay Period Ending Dates: " + date(l.periodFrom) + " TO " + date(l.periodTo));
    if (l.checkDates)
        lines.push_back("Check Dates: " + date(l.checkFrom) + " TO " + date(l.checkTo));
    if (l.employees == 1) {
        if (l.byId) {
            const std::string from = employeeName(s, l.employeeFrom), to = employeeName(s, l.employeeTo);
            if (l.employeeFrom == l.employeeTo)
                lines.push_back("Employee: (" + std::to_string(l.employeeFrom) + ") " + from);
            else
                lines.push_back("Employees: (" + std::to_string(l.employeeFrom) + ") " + from + " TO (" +
                                std::to_string(l.employeeTo) + ") " + to);
        } else if (l.nameFrom != l.nameTo) {
            lines.push_back("Employees: " + l.nameFrom + " TO " + l.nameTo);
        } else {
            lines.push_back("Employee: " + l.nameFrom);
        }
    } else if (l.employees == 2) {
        std::string line = "Employees:";
        for (auto& m : members(s, l.limitId, "EmployeeID")) {
            Alias<PREMP> e(s);
            e.EmployeeID = static_cast<UShort>(m.NumericValue);
            if (get(e, PRE::KEYEMPLOYEEID) != err::None)
                clear(e);
            line += " (" + std::to_string(m.NumericValue) + ") " + clip(e.FirstName.view()) + " " + clip(e.LastName.view());
        }
        lines.push_back(ellipsed(line));
    }
    for (auto& line : userDefinedLimitLines(s, l.limitId))
        lines.push_back(line);
    if (l.jobs == 1)
        lines.push_back(l.jobFrom != l.jobTo ? "Jobs: " + l.jobFrom + " TO " + l.jobTo : "Job: " + l.jobFrom);
    else if (l.jobs == 2)
        lines.push_back(listLine(s, l.limitId, "JobID", "Jobs:"));
    if (l.equipment == 1)
        lines.push_back(l.equipmentFrom != l.equipmentTo ? "Equipment: " + l.equipmentFrom + " TO " + l.equipmentTo
                                                         : "Equipment: " + l.equipmentFrom);
    else if (l.equipment == 2)
        lines.push_back(listLine(s, l.limitId, "EquipmentID", "Equipment:"));
    if (!l.classification.empty())
        lines.push_back("Job Classification: " + l.classification);
    if (!l.classCode.empty())
        lines.push_back("Equipment Class Code: " + l.classCode);

    if (lines.size() > kMostLines)
        lines.resize(kMostLines);
    for (auto& line : lines)
        line = clip(cutTo(line, kLineWidth));
    return lines;
}

} // namespace tespr
