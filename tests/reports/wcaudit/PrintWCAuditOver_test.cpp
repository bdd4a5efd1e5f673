// The overtime reports by job and by employee on a copy of the audit company: every job line, every
// employee's cost-category lines with their subtotal, the job totals and the grand totals checked against
// the posted lines read with SQL, the straight-time value being all hours at the line's regular rate.
#include <cmath>
#include <latch>
#include <thread>
#include <map>
#include <tuple>

#include "tests/reports/wcaudit/EmployeeAuditFixture.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "tests/support/AuditCompany.h"
#include "tests/support/ScriptedClerk.h"

namespace tespr::wcaudittest {
namespace {

using Seven = std::array<Decimal, 7>;

// A line's seven figures as the reports define them, worked out here from the SQL row.
Seven sevenOf(const Line& l)
{
    // Slots 0 to 2 are the hours, 3 and 4 the regular and overtime pay, 5 the whole pay and 6 the
    // straight-time value. Slots not set here start at zero, so an unsplit line keeps zero
    // overtime pay.
    Seven v{l.reg, l.ovt, l.prem};
    const bool split = !l.regEarnings.isZero() || !l.ovtEarnings.isZero() || !l.premEarnings.isZero();
    if (split && l.recordType != 3) {
        v[3] = l.regEarnings;
        v[4] = l.ovtEarnings + l.premEarnings;
        // Overtime and premium hours count at the plain rate too: 40 regular and 5 overtime hours
        // at 20.00 give 45 * 20 * 100 = 90000 cents, or 900.00. Rounding happens once per line,
        // before the lines are summed.
        const double hours = (l.reg + l.ovt + l.prem).toDouble();
        v[6] = Decimal::fromParts(std::llround(hours * l.rate * 100), 2);   // every hour at the regular rate
    } else {
        // With no split earnings, or on record type 3, the amount stands as regular pay and as its
        // own straight-time value, whatever hours the line has.
        v[3] = l.amount;
        v[6] = l.amount;
    }
    v[5] = l.regEarnings + l.ovtEarnings + l.premEarnings + l.amount;   // the line's whole pay
    return v;
}

void add(Seven& to, const Seven& v)
{
    for (std::size_t i = 0; i < 7; ++i)
        to[i] += v[i];
}

// The seven figures must be the last cells of the row. A wrong width is reported but does not stop
// the test, so the loop has its own bound against a short row.
Seven cellsFrom(const std::vector<std::string>& r, std::size_t first)
{
    Seven v{};
    EXPECT_EQ(r.size(), first + 7);
    for (std::size_t i = 0; i < 7 && first + i < r.size(); ++i)
        v[i] = exported(r[first + i]);
    return v;
}

struct Overtime : AuditClerk {
    Overtime() : AuditClerk(testing::audit::copyOfAuditCompany()) {}

    // The expected side of the tests starts here: executives' lines drop out only when this
    // session excludes them, and record type 6 only for the one batch named.
    std::vector<Line> selected()
    {
        std::vector<Line> out;
        for (const Line& l : postedWageLines(c.folder()))
            if (!(l.executive && executivesExcluded(s)) && !(l.recordType == 6 && l.batch == "ZT4 v12.3"))
                out.push_back(l);
        return out;
    }
};

TEST_F(Overtime, ByJobEachJobLineIsItsPostedLinesWithAllHoursAtTheRegularRate)
{
    // Lines without a job gather under the empty key, which the non-job totals row fills on the
    // printed side.
    std::map<std::string, Seven> want;
    Seven grand{};
    bool overtimeSeen = false;
    for (const Line& l : selected()) {
        add(want[l.job], sevenOf(l));
        add(grand, sevenOf(l));
        overtimeSeen = overtimeSeen || !l.ovt.isZero();
    }
    ASSERT_TRUE(overtimeSeen) << "the company's posted pay has overtime";
    const auto rows = print(definition(5));
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[1], std::vector<std::string>{"Overtime Report by Job"});
    EXPECT_EQ(rows[4], (std::vector<std::string>{"Description", "Job Number", "Regular", "Overtime", "Premium", "Regular",
                                                 "Overtime", "Total+Fringes", "Straight"}));
    std::map<std::string, Seven> got;
    Seven gotGrand{};
    for (std::size_t i = 5; i < rows.size(); ++i) {
        const auto& r = rows[i];
        // Titles and blank rows have no second cell to compare.
        if (r.size() < 2)
            continue;
        if (r[1] == "Grand Totals:") {
            gotGrand = cellsFrom(r, 2);
        } else if (r[1] == "Non-Job Timesheet Totals:") {
            got[""] = cellsFrom(r, 2);
        } else if (r[1].rfind("Job (", 0) == 0) {
            // The id is what remains between the five characters of "Job (" and the nine of ")
            // Totals:". "Job (CIVIC) Totals:" has 19 characters, so 19 - 5 - 9 = 5 are kept,
            // "CIVIC".
            got[r[1].substr(5, r[1].size() - 5 - std::string(") Totals:").size())] = cellsFrom(r, 2);
        }
    }
    for (const auto& [job, seven] : want) {
        // Looking the key up first matters: indexing a missing job would insert it as zeros and
        // upset the size comparison below, which is there to catch jobs printed but not expected.
        ASSERT_TRUE(got.count(job)) << "job " << job;
        EXPECT_EQ(got[job], seven) << "job " << job;
    }
    EXPECT_EQ(got.size(), want.size());
    EXPECT_EQ(gotGrand, grand);
    EXPECT_TRUE(printed("Grand Totals:"));
}

TEST_F(Overtime, ByEmployeeCostLinesSubtotalsAndJobTotalsAreThePostedLines)
{
    const int len = payrollGlobals(s).COSTCODELEN;
    std::map<std::tuple<std::string, int, std::string>, Seven> want;
    std::map<std::pair<std::string, int>, Seven> wantSub;
    std::map<std::string, Seven> wantJob;
    Seven grand{};
    for (const Line& l : selected()) {
        // Stays empty for any other detail type, matching the rows printed as "No Cost Code".
        std::string cost;
        if (l.detailType == "Job")
            cost = clip(l.cost.substr(0, std::size_t(len)));
        else if (l.detailType == "G/L Account")
            cost = clip(l.glAccount.substr(0, 10));
        const auto v = sevenOf(l);
        add(want[{l.job, l.employee, cost}], v);
        add(wantSub[{l.job, l.employee}], v);
        add(wantJob[l.job], v);
        add(grand, v);
    }
    const auto rows = print(definition(4));
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[1], std::vector<std::string>{"Overtime Report by Employee"});
    std::string job;
    // Job and employee are carried from row to row, because a cost line need not repeat them.
    int employee = -1;
    std::map<std::tuple<std::string, int, std::string>, Seven> got;
    std::map<std::pair<std::string, int>, Seven> gotSub;
    std::map<std::string, Seven> gotJob;
    Seven gotGrand{};
    bool nonJobTitle = false;
    for (std::size_t i = 5; i < rows.size(); ++i) {
        const auto& r = rows[i];
        if (r.size() == 1 && !r[0].empty()) {
            // The job title: its id and name, or the lines without a job.
            nonJobTitle = nonJobTitle || r[0] == "Non-Job Timesheets";
            job = r[0] == "Non-Job Timesheets" ? std::string() : r[0].substr(0, r[0].find(' '));
            continue;
        }
        if (r.size() != 11)
            continue;
        // The labelled totals are tested before the blank-cell test for a job total, which would
        // otherwise also take a labelled row whose employee and cost cells are blank.
        if (r[3] == "Grand Totals:") {
            gotGrand = cellsFrom(r, 4);
        } else if (r[3] == "Subtotals:") {
            gotSub[{job, employee}] = cellsFrom(r, 4);
        } else if (r[0].empty() && r[2].empty()) {
            gotJob[job] = cellsFrom(r, 4);
        } else {
            // A blank employee cell means the line belongs to the employee last read.
            if (!r[0].empty())
                employee = std::stoi(r[0]);
            std::string cost = r[2];
            if (r[3] == "No Cost Code")
                cost.clear();
            if (job.empty()) {
                EXPECT_EQ(r[3], "G/L Account");
            }
            // Assigned, not added: if a job, employee and cost code were printed on two rows, the
            // last would replace the first and the comparison would show it.
            got[{job, employee, cost}] = cellsFrom(r, 4);
        }
    }
    EXPECT_TRUE(nonJobTitle) << "the manager's salary is on no job";
    EXPECT_EQ(got.size(), want.size());
    for (const auto& [key, seven] : want) {
        ASSERT_TRUE(got.count(key)) << std::get<0>(key) << " " << std::get<1>(key) << " " << std::get<2>(key);
        EXPECT_EQ(got[key], seven) << std::get<0>(key) << " " << std::get<1>(key) << " " << std::get<2>(key);
    }
    for (const auto& [key, seven] : wantSub)
        if (!key.first.empty()) {
            EXPECT_EQ(gotSub[key], seven) << key.first << " " << key.second;
        } else {
            EXPECT_FALSE(gotSub.count(key)) << "the lines without a job have no employee subtotals";
        }
    for (const auto& [key, seven] : wantJob)
        EXPECT_EQ(gotJob[key], seven) << "job " << key;
    EXPECT_EQ(gotGrand, grand);
}

TEST_F(Overtime, AJobRangeWithAnOpenUpperBoundAndAnEmployeeRangeSelectOnlyTheirLines)
{
    // Jobs from LAKEPS up (blank upper bound: every job from it on), employees from the carpenter up to the
    // open bound.
    const ULong id = definition(5, [](PRLIMITS& d) {
        d.SELECTEDJOBS = 1;
        d.JobFrom = testing::jobs::nevadaJob;
        d.SELECTEDEMPLOYEES = 1;
        d.EMPLOYEEFROM = testing::jobs::carpenter;
        d.EMPLOYEETO = 0;
    });
    Seven want{};
    // The job range tests job lines alone, so G/L and other non-job lines stay in, while the
    // employee range applies to every line.
    for (const Line& l : selected())
        if ((l.detailType != "Job" || upper(l.job) >= testing::jobs::nevadaJob) && l.employee >= testing::jobs::carpenter)
            add(want, sevenOf(l));
    const auto rows = print(id);
    ASSERT_FALSE(rows.empty());
    // The grand totals are expected as the very last row of the export.
    EXPECT_EQ(cellsFrom(rows.back(), 2), want);
    for (const auto& r : rows)
        EXPECT_FALSE(r.size() > 1 && r[1] == std::string("Job (") + testing::jobs::californiaJob + ") Totals:");
}

TEST_F(Overtime, ACostCodeWithoutItsRowIsUntitledNeverAnotherCodesDescription)
{
    // CIVIC's cost row of code 3000 is deleted after the laborer's pay on it was posted.
    Alias<JCCOST> cost(s);
    // The stored code ends in a type letter that the report's cost column leaves out, so the row
    // is looked for below as "3000000000".
    cost.JOBID = testing::jobs::californiaJob;
    cost.COSTCODE = "3000000000L";
    ASSERT_EQ(get(cost, JCC::KEYJOBCODETYPE), err::None);
    ASSERT_EQ(del(cost), err::None);
    const auto rows = print(definition(4));
    std::string job;
    bool seen = false;
    for (const auto& r : rows) {
        if (r.size() == 1 && !r[0].empty())
            job = r[0].substr(0, r[0].find(' '));
        if (r.size() == 11 && job == testing::jobs::californiaJob && r[2] == "3000000000") {
            EXPECT_EQ(r[3], "Untitled");
            seen = true;
        }
    }
    // Without this, a report that dropped the line altogether would pass.
    EXPECT_TRUE(seen);
}

TEST_F(Overtime, TwoClerksPrintingTheAuditsByEmployeeAtOnceGetThePagesEachGetsAlone)
{
    testing::ScriptedClerk other(c.folder(), "DEM");
    auto otherPrinter = std::make_shared<report::RecordingPrinter>();
    report::setPrinter(other.s, otherPrinter);
    other.s.currentFolder = c.folder();
    // The second session gets the same settings and rights as the first, since its pages are
    // compared byte for byte with the first one's.
    suiteSettings(other.s).INIPATH = c.folder().string();
    definitionPrinting(other.s).PRINTPREVIEW = 0;
    userRights(other.s).EXECPR = userRights(s).EXECPR;
    const Date today = Date::fromYmd(2026, 2, 20);
    c.clock().set(today);
    other.company.clock().set(today);
    // The definitions are made once, before any thread starts, and both sessions print from the
    // same four ids.
    const ULong weekly = definition(2, [](PRLIMITS& d) { d.DEFERREDCOMPENSATION = 1; d.COLORBARS = 1; d.BarColor = 14155735; });
    const ULong monthly = definition(2, [](PRLIMITS& d) { d.INCLUDEEQUIPMENT = 1; });
    const ULong byEmployee = definition(4), byJob = definition(5);
    auto run = [](Session& x, ULong id) {
        // The definition's id reaches the procedure as text in the session, so it must be set
        // before the call.
        x.REPORTFILTER = std::to_string(id);
        callProcedure(x, "PRINTWCSERVER@F");
    };
    auto pages = [](const report::RecordingPrinter& p) {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& job : p.jobs)
            for (const auto& page : job.pages)
                out.push_back(report::encodeMetafile(page));
        return out;
    };
    for (ULong id : {weekly, monthly, byEmployee, byJob})
        run(s, id);
    const auto alone = pages(*printer);
    ASSERT_EQ(printer->jobs.size(), 4u);
    // Clears the solo run, or the first clerk's printer would hold eight jobs against the four in
    // the baseline.
    printer->jobs.clear();
    // Holds each thread until both have arrived, so that the two runs overlap.
    std::latch start(2);
    std::thread a([&] {
        start.arrive_and_wait();
        for (ULong id : {weekly, monthly, byEmployee, byJob})
            run(s, id);
    });
    std::thread b([&] {
        start.arrive_and_wait();
        for (ULong id : {weekly, monthly, byEmployee, byJob})
            run(other.s, id);
    });
    // Both threads must have ended before the recorded pages are read.
    a.join();
    b.join();
    EXPECT_EQ(pages(*printer), alone);
    EXPECT_EQ(pages(*otherPrinter), alone);
}

} // namespace
} // namespace tespr::wcaudittest
