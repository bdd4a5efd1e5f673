// The liability audit by job on the audit company: every code total and job total of the export against
// SQL sums over the posted lines of that job and liability code, the grand totals likewise, and the
// selections by state, dates and cost type (the type letter after the cost code of job lines).
#include <map>

#include "tests/reports/liability/LiabilityFixture.h"

namespace tespr {
namespace {

// The seven figures of the report as SQL makes them from a line: the three hours, regular earnings (the
// amount for lines without regular and overtime earnings), overtime earnings, the whole pay (the posting
// leaves an hours line's amount 0), straight time.
const char* const kJobFigures =
    "sum(CASE WHEN RecordType IN (1, 2) THEN RegHours ELSE 0 END),"
    " sum(CASE WHEN RecordType IN (1, 2) THEN OvtHours ELSE 0 END),"
    " sum(CASE WHEN RecordType IN (1, 2) THEN PremiumHours ELSE 0 END),"
    " sum(CASE WHEN RegEarnings = 0 AND OvtEarnings = 0 THEN Amount ELSE RegEarnings END),"
    " sum(CASE WHEN RegEarnings = 0 AND OvtEarnings = 0 THEN 0 ELSE OvtEarnings END),"
    " sum(RegEarnings + OvtEarnings + PremiumEarnings + Amount),"
    " sum(CASE WHEN RegEarnings = 0 AND OvtEarnings = 0 THEN Amount"
    "     ELSE CAST(round((RegHours + OvtHours + PremiumHours) * RegRate) AS INTEGER) END)";

std::vector<Decimal> figures(const std::vector<std::string>& row, std::size_t from)
{
    std::vector<Decimal> out;
    for (std::size_t i = from; i < from + 7; ++i)
        out.push_back(Decimal::fromParts(std::stoll(row.at(i)), 2));
    return out;
}
std::vector<Decimal> figures(const Cells& line)
{
    std::vector<Decimal> out;
    for (std::size_t i = 3; i < 10; ++i)
        out.push_back(amount(line.at(i)));
    return out;
}

// The totals of the export by (job header, code header) for the code totals, by job header for the job
// totals.
struct Totals {
    std::map<std::pair<std::string, std::string>, std::vector<Decimal>> craft;
    std::map<std::string, std::vector<Decimal>> job;
    std::vector<Decimal> grand;
};
Totals totalsOf(const Exported& e)
{
    Totals t;
    std::string job, code;
    int headers = 0;
    for (auto& l : e.lines) {
        if (headers < 5) {   // the five heading lines
            ++headers;
            continue;
        }
        if (l.size() == 1 && !l[0].empty()) {
            // A job header line comes first, then the code header; a job header follows a job total.
            if (job.empty())
                job = l[0];
            else
                code = l[0];
        } else if (l.size() == 10 && l[2] == "Craft Total:") {
            t.craft[{job, code}] = figures(l);
            code.clear();
        } else if (l.size() == 10 && l[2] == "Job Total:") {
            t.job[job] = figures(l);
            job.clear();
        } else if (l.size() == 10 && l[2] == "Grand Total:") {
            t.grand = figures(l);
        }
    }
    return t;
}

struct AuditByJob : LiabilityCompany {};

TEST_F(AuditByJob, CodeJobAndGrandTotalsAreTheSumsOfThePostedLines)
{
    const Exported e = exported(definition());
    ASSERT_GE(e.lines.size(), 5u);
    EXPECT_EQ(e.lines[1], Cells{"General Liability Audit by Job"});
    EXPECT_EQ(e.lines[4][0], "General Liability Code");
    const Totals t = totalsOf(e);

    std::map<std::pair<std::string, std::string>, std::vector<Decimal>> craft;
    std::map<std::string, std::vector<Decimal>> jobs;
    for (auto& row : sums(kJobFigures, "trim(JobID), trim(LiabID)")) {
        const std::string job = row[0].empty() ? " - Non-Job Timesheets" : row[0] + " - " + [&] {
            return clip(sqlRows(c.folder(), "SELECT JOBNAME FROM JCHEADER WHERE JOBID = '" + row[0] + "'").at(0).at(0));
        }();
        const std::string code = row[1] + " - " +
                                 clip(sqlRows(c.folder(), "SELECT Description FROM PRLIAB WHERE LBID = '" + row[1] + "'").at(0).at(0));
        craft[{job, code}] = figures(row, 2);
        auto& total = jobs[job];
        const auto f = figures(row, 2);
        if (total.empty())
            total = f;
        else
            for (std::size_t i = 0; i < f.size(); ++i)
                total[i] += f[i];
    }
    ASSERT_EQ(craft.size(), 5u) << "two jobs with two codes each and the salaries without a job";
    EXPECT_EQ(t.craft, craft);
    EXPECT_EQ(t.job, jobs);
    EXPECT_EQ(t.grand, figures(sums(kJobFigures).at(0), 0));
    // Straight time is every hour at the regular rate: on the carpenter's code more than the earnings paid.
    const auto carpentry = std::find_if(craft.begin(), craft.end(), [](const auto& k) {
                               return k.first.second.starts_with(carpentryLiability) && k.first.first.starts_with("CIVIC");
                           })->second;
    EXPECT_GT(carpentry[6], carpentry[3]);
}

TEST_F(AuditByJob, SelectionsByStateDatesAndCostTypeCountOnlyTheirLines)
{
    struct Case {
        const char* name;
        std::function<void(PRLIMITS&)> edit;
        std::string where;   // the lines SQL counts
    };
    const Date from = Date::fromYmd(2025, 6, 1), to = Date::fromYmd(2025, 9, 30);
    const std::vector<Case> cases{
        {"state NV", [](PRLIMITS& d) { d.SELECTEDSTATE = 1; d.StateID = "NV"; }, "LBState = 'NV'"},
        {"dates", [&](PRLIMITS& d) { d.SELECTEDDATES = 1; d.DATEFROM = from; d.DATETO = to; },
         "Date BETWEEN " + std::to_string(from.dayNumber()) + " AND " + std::to_string(to.dayNumber())},
        // The type letter follows the cost code (its eleventh character) on job lines only.
        {"labor off", [](PRLIMITS& d) { d.LABOR = 0; }, "NOT (DetailType = 'Job' AND substr(CostCode, 11, 1) = 'L')"},
        {"material off", [](PRLIMITS& d) { d.MATERIAL = 0; }, "1 = 1"},
        {"code L100", [](PRLIMITS& d) { d.SELECTEDWCID = 1; d.WCIDFrom = d.WCIDTo = "L100"; }, "LiabID = 'L100'"},
        {"job range", [](PRLIMITS& d) { d.SELECTEDJOBS = 1; d.JobFrom = d.JobTo = "LAKEPS"; },
         "(DetailType <> 'Job' OR JobID = 'LAKEPS')"},
        // A job list is not a liability selection: the value 2 selects nothing.
        {"job value 2", [](PRLIMITS& d) { d.SELECTEDJOBS = 2; }, "1 = 1"},
        {"employees from 103, open end", [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 1; d.EMPLOYEEFROM = 103; }, "EmployeeID >= 103"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Totals t = totalsOf(exported(definition(k.edit)));
        EXPECT_EQ(t.grand, figures(sums(kJobFigures, {}, k.where).at(0), 0));
    }
    // Labor off leaves only the salaries, which have no cost code.
    EXPECT_EQ(totalsOf(exported(definition([](PRLIMITS& d) { d.LABOR = 0; }))).job.size(), 1u);
}

} // namespace
} // namespace tespr
