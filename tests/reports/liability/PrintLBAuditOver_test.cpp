// The liability overtime reports by job and by employee on the audit company: every job line, every
// employee's cost-category line, the job totals and the grand totals against SQL sums over the posted lines
// that carry a liability code, the straight-time value being all hours at the line's regular rate; lines
// without a liability code never count and no band is shaded, whatever the definition row says.
#include <map>
#include <tuple>

#include "platform/data/Records.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "tests/reports/liability/LiabilityFixture.h"

namespace tespr {
namespace {

// The seven figures as SQL makes them from a line: the three hours; with split earnings (and not taxable
// other pay) the regular and the overtime plus premium earnings and every hour at the regular rate,
// otherwise the amount as regular earnings and straight time; and the line's whole pay.
const char* const kSplit = "(RegEarnings <> 0 OR OvtEarnings <> 0 OR PremiumEarnings <> 0) AND RecordType <> 3";
std::string overtimeFigures()
{
    const std::string split = kSplit;
    return "sum(CASE WHEN RecordType IN (1, 2) THEN RegHours ELSE 0 END),"
           " sum(CASE WHEN RecordType IN (1, 2) THEN OvtHours ELSE 0 END),"
           " sum(CASE WHEN RecordType IN (1, 2) THEN PremiumHours ELSE 0 END),"
           " sum(CASE WHEN " + split + " THEN RegEarnings ELSE Amount END),"
           " sum(CASE WHEN " + split + " THEN OvtEarnings + PremiumEarnings ELSE 0 END),"
           " sum(RegEarnings + OvtEarnings + PremiumEarnings + Amount),"
           " sum(CASE WHEN " + split + " THEN CAST(round((RegHours + OvtHours + PremiumHours) * RegRate) AS INTEGER)"
           " ELSE Amount END)";
}

using Seven = std::vector<Decimal>;

Seven sqlSeven(const std::vector<std::string>& row, std::size_t from)
{
    Seven out;
    for (std::size_t i = from; i < from + 7; ++i)
        out.push_back(Decimal::fromParts(std::stoll(row.at(i)), 2));
    return out;
}
Seven exportedSeven(const Cells& line, std::size_t from)
{
    Seven out;
    EXPECT_EQ(line.size(), from + 7);
    for (std::size_t i = from; i < from + 7 && i < line.size(); ++i)
        out.push_back(amount(line[i]));
    return out;
}

struct ByJob {
    std::map<std::string, Seven> jobs;   // "" for the lines without a job
    Seven grand;
};
ByJob byJobOf(const Exported& e)
{
    ByJob t;
    for (std::size_t i = 5; i < e.lines.size(); ++i) {
        const Cells& r = e.lines[i];
        if (r.size() < 2)
            continue;
        if (r[1] == "Grand Totals:")
            t.grand = exportedSeven(r, 2);
        else if (r[1] == "Non-Job Timesheet Totals:")
            t.jobs[""] = exportedSeven(r, 2);
        else if (r[1].starts_with("Job ("))
            t.jobs[r[1].substr(5, r[1].size() - 5 - std::string(") Totals:").size())] = exportedSeven(r, 2);
    }
    return t;
}

struct Overtime : LiabilityCompany {
    std::map<std::string, Seven> sqlByJob(const std::string& where = {})
    {
        std::map<std::string, Seven> out;
        for (auto& row : sums(overtimeFigures(), "trim(JobID)", where))
            out[row[0]] = sqlSeven(row, 1);
        return out;
    }
    // Takes the liability code off every posted line of `job` (no window posts pay without one).
    void blankCodesOf(const std::string& job)
    {
        Alias<PRDETAIL> line(s);
        set(line, PRDET::KEYDATEJOB);
        int blanked = 0;
        while (next(line) == err::None)
            if (clip(line.JobID.view()) == job) {
                line.LiabID = "";
                ASSERT_EQ(put(line), err::None);
                ++blanked;
            }
        ASSERT_GT(blanked, 0);
    }
};

TEST_F(Overtime, ByJobEachJobLineIsItsPostedLinesWithAllHoursAtTheRegularRate)
{
    const Exported e = exported(definition({}, 5));
    ASSERT_GE(e.lines.size(), 6u);
    EXPECT_EQ(e.lines[1], Cells{"Overtime Report by Job"});
    EXPECT_EQ(e.lines[4], (Cells{"Description", "Job Number", "Regular", "Overtime", "Premium", "Regular", "Overtime",
                                 "Total+Fringes", "Straight"}));
    const ByJob t = byJobOf(e);
    const auto want = sqlByJob();
    ASSERT_EQ(want.size(), 3u) << "two jobs and the salaries without one";
    EXPECT_EQ(t.jobs, want);
    EXPECT_EQ(t.grand, sqlSeven(sums(overtimeFigures()).at(0), 0));
    // The carpenter's overtime makes straight time on his job more than the regular earnings.
    EXPECT_FALSE(t.jobs.at(testing::jobs::californiaJob)[1].isZero());
    EXPECT_GT(t.jobs.at(testing::jobs::californiaJob)[6], t.jobs.at(testing::jobs::californiaJob)[3]);
}

TEST_F(Overtime, ByJobSelectionsCountOnlyTheirLines)
{
    struct Case {
        const char* name;
        std::function<void(PRLIMITS&)> edit;
        std::string where;   // the lines SQL counts
    };
    const Date from = Date::fromYmd(2025, 6, 1);
    const std::vector<Case> cases{
        {"state NV", [](PRLIMITS& d) { d.SELECTEDSTATE = 1; d.StateID = "NV"; }, "LBState = 'NV'"},
        {"code range", [](PRLIMITS& d) { d.SELECTEDWCID = 1; d.WCIDFrom = d.WCIDTo = carpentryLiability; },
         std::string("trim(LiabID) = '") + carpentryLiability + "'"},
        // No upper date: lines up to 1000 days after today are read.
        {"dates open end", [&](PRLIMITS& d) { d.SELECTEDDATES = 1; d.DATEFROM = from; },
         "Date >= " + std::to_string(from.dayNumber())},
        // The type letter after the cost code of job lines, as the WC twins read it.
        {"labor off", [](PRLIMITS& d) { d.LABOR = 0; }, "NOT (DetailType = 'Job' AND substr(CostCode, 11, 1) = 'L')"},
        {"job range", [](PRLIMITS& d) { d.SELECTEDJOBS = 1; d.JobFrom = d.JobTo = testing::jobs::nevadaJob; },
         std::string("(DetailType <> 'Job' OR JobID = '") + testing::jobs::nevadaJob + "')"},
        // A list is not a liability selection: 2 selects nothing.
        {"job value 2", [](PRLIMITS& d) { d.SELECTEDJOBS = 2; d.JobFrom = d.JobTo = testing::jobs::nevadaJob; }, ""},
        {"cost code value 2", [](PRLIMITS& d) { d.SELECTEDCOSTCODES = 2; d.CostCodeFrom = d.CostCodeTo = "9999"; }, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const ByJob t = byJobOf(exported(definition(k.edit, 5)));
        EXPECT_EQ(t.jobs, sqlByJob(k.where));
        EXPECT_EQ(t.grand, sqlSeven(sums(overtimeFigures(), {}, k.where).at(0), 0));
    }
}

TEST_F(Overtime, LinesWithoutALiabilityCodeNeverCountAndNoBandIsShaded)
{
    blankCodesOf(testing::jobs::nevadaJob);
    const long green = 0x00C0FFC0;
    for (int type : {4, 5}) {
        SCOPED_TRACE(type);
        printer->jobs.clear();
        definitionPrinting(s).PRINTPREVIEW = 0;
        s.REPORTFILTER = std::to_string(definition([&](PRLIMITS& d) { d.COLORBARS = 1; d.BarColor = green; }, type));
        PRINTLBSERVER(s);
        EXPECT_EQ(s.GLOBALRESPONSE, 1);
        ASSERT_EQ(printer->jobs.size(), 1u);
        bool nevada = false;
        for (auto& page : printer->jobs[0].pages)
            for (auto& item : page.items) {
                if (auto* box = std::get_if<report::BoxItem>(&item)) {
                    EXPECT_NE(box->fill, report::Color::fromRef(std::uint32_t(green)));
                }
                if (auto* text = std::get_if<report::TextItem>(&item))
                    nevada = nevada || text->text.find(testing::jobs::nevadaJob) != std::string::npos;
            }
        EXPECT_FALSE(nevada) << "a job whose lines all lack a liability code does not appear";
    }
    const ByJob t = byJobOf(exported(definition({}, 5)));
    EXPECT_EQ(t.jobs, sqlByJob());
    EXPECT_FALSE(t.jobs.count(testing::jobs::nevadaJob));
}

TEST_F(Overtime, ByEmployeeCostLinesAndJobTotalsAreThePostedLines)
{
    const int len = payrollGlobals(s).COSTCODELEN;
    const std::string cost = "CASE WHEN DetailType = 'Job' THEN rtrim(substr(CostCode, 1, " + std::to_string(len) +
                             ")) WHEN DetailType = 'G/L Account' THEN rtrim(substr(GLAccount, 1, 10)) ELSE '' END";
    std::map<std::tuple<std::string, int, std::string>, Seven> want;
    for (auto& row : sums(overtimeFigures(), "trim(JobID), EmployeeID, " + cost))
        want[{row[0], std::stoi(row[1]), row[2]}] = sqlSeven(row, 3);

    const Exported e = exported(definition({}, 4));
    ASSERT_GE(e.lines.size(), 6u);
    EXPECT_EQ(e.lines[1], Cells{"Overtime Report by Employee"});
    std::string job;
    int employee = -1;
    std::map<std::tuple<std::string, int, std::string>, Seven> got;
    std::map<std::string, Seven> gotJob;
    Seven grand;
    for (std::size_t i = 5; i < e.lines.size(); ++i) {
        const Cells& r = e.lines[i];
        if (r.size() == 1 && !r[0].empty()) {
            job = r[0] == "Non-Job Timesheets" ? std::string() : r[0].substr(0, r[0].find(' '));
            continue;
        }
        if (r.size() != 11 || r[3] == "Subtotals:")
            continue;
        if (r[3] == "Grand Totals:") {
            grand = exportedSeven(r, 4);
        } else if (r[0].empty() && r[2].empty()) {
            gotJob[job] = exportedSeven(r, 4);
        } else {
            if (!r[0].empty())
                employee = std::stoi(r[0]);
            got[{job, employee, r[3] == "No Cost Code" ? std::string() : r[2]}] = exportedSeven(r, 4);
        }
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(gotJob, sqlByJob());
    EXPECT_EQ(grand, sqlSeven(sums(overtimeFigures()).at(0), 0));
}

} // namespace
} // namespace tespr
