// The monthly progress report run as the certified list runs it (type 'M' through PRINTCERTSERVER@F), its
// printed rows read back by the columns of their headings: on the job company, every job's rows (craft and
// hours of each employee and craft), its total and the grand total against sums made here with SQL over the
// posted lines (the void and its reversal included, adding nothing); then the layout's rules on a few typed
// lines: an employee on five crafts and one on two with the address lines beside and below, the marks, the
// identifications, a job without the certified flag, an executive, a premium-only line, and a definition
// without dates.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/JobCompany.h"

namespace tespr::monthly_progress_test {
namespace {

namespace fs = std::filesystem;
namespace jobs = testing::jobs;

// One printed row, read by the columns of the page's headings.
struct Row {
    std::string job, first, id, marks, craft, hours, rate;
};
struct Printed {
    std::vector<Row> rows;                      // detail rows (with a craft), in print order
    std::vector<std::string> firstColumn;       // every text in the first column, in print order
    std::map<std::string, std::string> totals;  // "Job (CIVIC) Totals:" / "Grand Total" -> hours
    std::vector<std::string> texts;             // every text
};

Printed read(const std::vector<report::PageMetafile>& pages)
{
    Printed out;
    for (const auto& page : pages) {
        auto at = [&](std::string_view heading) {
            const report::TextItem* t = page.findText(heading);
            return t ? t->x : -1;
        };
        const int xName = std::max(at("Employee Name and Address"), at("Employee Name"));
        const int xId = std::max(at("S.S. Number"), at("Employee ID"));
        const int xCraft = at("Job Category"), xHours = at("Hours"), xRate = at("Hourly Rate");
        const int xFirstMark = at("M"), markStep = at("F") - at("M");
        const int headingY = page.findText("Job Category")->y;
        // The footer (its parameter and company lines) is no part of the columns.
        const int footerY = page.findText("Page:") ? page.findText("Page:")->y - 200 : page.height;
        std::string job;
        std::map<int, std::vector<const report::TextItem*>> byLine;
        for (const report::TextItem* t : page.texts()) {
            out.texts.push_back(t->text);
            if (t->text.starts_with("Project Name:  ("))
                job = t->text.substr(16, t->text.find(')') - 16);
            if (t->y > headingY && t->y < footerY)
                byLine[t->y].push_back(t);
        }
        for (auto& [y, items] : byLine) {
            Row r{.job = job, .marks = std::string(7, ' ')};
            std::string caption;
            for (const report::TextItem* t : items) {
                if (t->x == xName)
                    r.first = t->text;
                else if (t->x == xId)
                    r.id = t->text;
                else if (markStep > 0 && t->x >= xFirstMark && t->x <= xFirstMark + 6 * markStep &&
                         (t->x - xFirstMark) % markStep == 0 && !t->text.empty())
                    r.marks[std::size_t((t->x - xFirstMark) / markStep)] = t->text[0];
                else if (t->x == xCraft)
                    r.craft = t->text;
                else if (t->x == xHours)
                    r.hours = t->text;
                else if (t->x == xRate)
                    r.rate = t->text;
            }
            if (!r.first.empty())
                out.firstColumn.push_back(r.first);
            if (r.craft.starts_with("Job (") || r.craft == "Grand Total")
                out.totals[r.craft] = r.hours;
            else if (!r.craft.empty())
                out.rows.push_back(r);
        }
    }
    return out;
}

Decimal hoursOf(const std::string& text)
{
    std::string digits;
    for (char ch : text)
        if (ch != ',' && ch != ' ')
            digits += ch;
    return Decimal(digits);
}

struct MonthlyProgress : ::testing::Test {
    std::unique_ptr<TestCompany> c;
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();

    Session& s() { return c->session(); }

    void open(fs::path folder)
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        c = std::make_unique<TestCompany>(std::move(folder));
        s().setUi(ui);
        report::setPrinter(s(), printer);
    }

    PRLIMITS definition(Date from, Date to)
    {
        PRLIMITS d{};
        d.Report = "Certified";
        d.ReportTitle = "Progress";
        d.USERID = s().USERID;
        d.REPORTTYPE = "M";
        d.DATEFROM = from;
        d.DATETO = to;
        return d;
    }

    // The definition printed from the list straight to the printer; its pages.
    Printed print(const PRLIMITS& d) { return printAdded(c->add(d)); }
    Printed printAdded(const PRLIMITS& added)
    {
        s().buffer<PRLIMITS>() = added;
        s().REPORTFILTER = std::to_string(added.LimitID);
        definitionPrinting(s()).PRINTPREVIEW = 0;
        printer->jobs.clear();
        callProcedure(s(), "PRINTCERTSERVER@F");
        ui.done();
        if (printer->jobs.empty())
            return {};
        EXPECT_EQ(printer->jobs.size(), 1u);
        return read(printer->jobs[0].pages);
    }
};

TEST_F(MonthlyProgress, RowsAndTotalsMatchThePostedLines)
{
    open(jobs::copyOfJobCompany());
    s().USERID = jobs::clerkUser;
    userRights(s()).EXECPR = 1;
    const Date from = Date::fromYmd(2025, 1, 12), to = Date::fromYmd(2025, 2, 8);
    const Printed p = print(definition(from, to));
    ASSERT_FALSE(p.rows.empty());

    // Per job, employee and craft, the hours (regular and overtime) of the lines whose period ends in the
    // range, on certified, active, open jobs.
    const std::string range = " WHERE d.PeriodEndDate >= " + std::to_string(from.dayNumber()) +
                              " AND d.PeriodEndDate <= " + std::to_string(to.dayNumber()) +
                              " AND j.CertifiedJob = 1 AND j.Active = 1 AND j.Closed = 0";
    const auto expected = sqlRows(
        c->folder(),
        "SELECT d.JobID, d.EmployeeID, COALESCE(c.Description, 'Not Found'), SUM(d.RegHours + d.OvtHours) "
        "FROM PRDETAIL d JOIN JCHEADER j ON j.JOBID = d.JobID COLLATE NOCASE "
        "LEFT JOIN PRCERT c ON c.CertifiedID = d.CertID COLLATE NOCASE" + range +
        " GROUP BY d.JobID, d.EmployeeID, d.CertID ORDER BY d.JobID, d.EmployeeID, d.CertID");
    std::vector<std::pair<std::string, std::string>> want, got;
    std::map<std::string, Decimal> jobTotals;
    Decimal grand;
    for (const auto& r : expected) {
        const Decimal hours = Decimal::fromParts(std::stoll(r[3]), 2);
        want.emplace_back(r[0], r[2] + " " + hours.rescale(2).toString());
        jobTotals[r[0]] += hours;
        grand += hours;
    }
    for (const Row& r : p.rows)
        got.emplace_back(r.job, r.craft + " " + hoursOf(r.hours).rescale(2).toString());
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
    ASSERT_EQ(jobTotals.size(), 2u) << "both certified jobs worked in the range";
    for (const auto& [job, hours] : jobTotals)
        EXPECT_EQ(hoursOf(p.totals.at("Job (" + job + ") Totals:")), hours) << job;
    EXPECT_EQ(hoursOf(p.totals.at("Grand Total")), grand);

    // The void and its reversal: the laborer's lines of the voided check and of its reversal add nothing.
    const Decimal voided = sqlAmount(c->folder(),
                                     "SELECT SUM(d.RegHours + d.OvtHours) FROM PRDETAIL d JOIN PRTRANS t ON "
                                     "t.TransID = d.TransID WHERE t.Voided != 0");
    EXPECT_TRUE(voided.isZero()) << voided.toString();
    // Each job begins a page of its own, headed by its project line.
    EXPECT_NE(std::find(p.texts.begin(), p.texts.end(), "Project Name:  (CIVIC)  Civic Center Annex"), p.texts.end());
}

// The posted companies have no employee on five crafts of one job, no job without the certified flag and no
// executive on a job: these lines are typed, to show the layout's rules; the figures are the test above's.
struct TypedLines : MonthlyProgress {
    TypedLines()
    {
        open(TestCompany::makeFolder());
        s().USERID = "JQ";
        c->add(USERFILE{.USERID = "JQ", .ViewWageRates = 1, .ViewPayAmounts = 1});
        c->add(JCHEADER{.JOBID = "J1", .JOBNAME = "One", .Active = 1, .CertifiedJob = 1});
        c->add(JCHEADER{.JOBID = "J2", .JOBNAME = "Two", .Active = 1, .CertifiedJob = 0});
        for (const char* craft : {"C1", "C2", "C3", "C4"})
            c->add(PRCERT{.CertifiedID = craft, .Description = std::string("Craft ") + craft});
        c->add(PREMP{.EmployeeID = 1, .LastName = "Able", .FullName = "Ann Able", .SSN = 123456789, .Address1 = "1 Elm",
                     .Address2 = "Unit 2", .City = "Fresno", .State = "CA", .Zip = "93721", .RegularRate = 30,
                     .Sex = "", .EthnicCode = "Two or More"});
        c->add(PREMP{.EmployeeID = 2, .LastName = "Baker", .FullName = "Bob Baker", .SSN = 12345678,
                     .Address1 = "12 Oak St", .City = "Clovis", .State = "CA", .Zip = "93612", .RegularRate = 25,
                     .Sex = "Male", .EthnicCode = "Hispanic"});
        c->add(PREMP{.EmployeeID = 3, .LastName = "Chief", .FullName = "Cy Chief", .Executive = 1});
        const Date end = Date::fromYmd(2025, 1, 4);
        auto line = [&](UShort who, const char* job, const char* craft, int reg, int ovt, int prem) {
            PRDETAIL d{.TransID = 1, .EmployeeID = who, .RecordType = 1};
            d.Date_ = end;
            d.PeriodEndDate = end;
            d.JobID = job;
            d.CertID = craft;
            d.RegHours = reg;
            d.OvtHours = ovt;
            d.PremiumHours = prem;
            c->add(d);
        };
        for (const char* craft : {"C1", "C2", "C3", "C4", "C5"})
            line(1, "J1", craft, 8, 1, 0);
        line(1, "J1", "C1", 2, 0, 0);
        line(2, "J1", "C1", 6, 0, 0);
        line(2, "J1", "C2", 0, 0, 3);
        line(2, "J2", "C1", 40, 0, 0);
        line(3, "J1", "C1", 5, 0, 0);
    }
    PRLIMITS week() { return definition(Date::fromYmd(2025, 1, 4), Date::fromYmd(2025, 1, 4)); }
};

TEST_F(TypedLines, AddressLinesBesideAndBelowTheRows)
{
    userRights(s()).EXECPR = 0;
    const Printed p = print(week());
    // Ann's five crafts: the name, then address lines one to three beside rows 2 to 4, the fifth row's first
    // column empty and nothing after it; Bob's two: the name, address line one beside the second row, then the
    // city line below (his third line is blank).
    EXPECT_EQ(p.firstColumn, (std::vector<std::string>{"Ann Able  (1)", "1 Elm", "Unit 2", "Fresno, CA  93721",
                                                       "Bob Baker  (2)", "12 Oak St", "Clovis, CA  93612"}));
    ASSERT_EQ(p.rows.size(), 7u);
    EXPECT_EQ(p.rows[4].first, "");
    EXPECT_EQ(p.rows[4].craft, "Not Found");
    EXPECT_EQ(p.rows[0].hours, "11.00");
    EXPECT_EQ(p.rows[0].id, "123-45-6789");
    EXPECT_EQ(p.rows[0].marks, "???????");
    EXPECT_EQ(p.rows[0].rate, "30.00");
    EXPECT_EQ(p.rows[5].id, "012-34-5678");
    EXPECT_EQ(p.rows[5].marks, "M  S   ");
    // The premium-only line makes its row with no hours.
    EXPECT_EQ(p.rows[6].craft, "Craft C2");
    EXPECT_EQ(p.rows[6].hours, "0.00");
    // Not the job without the certified flag, not the executive's line.
    EXPECT_EQ(p.totals.at("Job (J1) Totals:"), "53.00");
    EXPECT_EQ(p.totals.at("Grand Total"), "53.00");
    EXPECT_EQ(p.totals.count("Job (J2) Totals:"), 0u);
    EXPECT_NE(std::find(p.texts.begin(), p.texts.end(), "Executive Payroll Records Excluded"), p.texts.end());
}

TEST_F(TypedLines, IdentificationsAndTheExecutiveRight)
{
    userRights(s()).EXECPR = 1;
    struct Case {
        int identification;
        const char* heading;
        const char* name;
        const char* id;
    };
    const Case cases[] = {{0, "S.S. Number", "Ann Able  (1)", "123-45-6789"},
                          {1, "Employee ID", "Ann Able", "1"},
                          {2, "S.S. Number", "Ann Able  (1)", "###-##-6789"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.identification);
        PRLIMITS d = week();
        d.PRIORYEAR = static_cast<Byte>(k.identification);
        d.INCLUDEADDRESSINFO = 1;   // the address left out
        const Printed p = print(d);
        EXPECT_NE(std::find(p.texts.begin(), p.texts.end(), k.heading), p.texts.end());
        EXPECT_NE(std::find(p.texts.begin(), p.texts.end(), "Employee Name"), p.texts.end());
        ASSERT_FALSE(p.rows.empty());
        EXPECT_EQ(p.rows[0].first, k.name);
        EXPECT_EQ(p.rows[0].id, k.id);
        // Without the address, rows after the first have an empty first column and no address follows.
        EXPECT_EQ(p.firstColumn.size(), 3u) << ::testing::PrintToString(p.firstColumn);
        // With the executive right, the executive's five hours count.
        EXPECT_EQ(p.totals.at("Grand Total"), "58.00");
    }
}

TEST_F(TypedLines, ListsSelectCraftsAndEmployees)
{
    userRights(s()).EXECPR = 1;
    PRLIMITS d = week();
    d.SELECTEDCERTID = 2;
    d.SELECTEDEMPLOYEES = 1;
    d.EMPLOYEEFROM = 2;   // an open upper end: every employee from 2 on
    const PRLIMITS added = c->add(d);
    c->add(LIMLIST{.LimitFile = "PRLimits", .LimitID = added.LimitID, .ListName = "CertifiedCraft", .StringValue = "C1"});
    const Printed p = printAdded(added);
    std::vector<std::string> rows;
    for (const Row& r : p.rows)
        rows.push_back(r.first + "/" + r.craft);
    EXPECT_EQ(rows, (std::vector<std::string>{"Bob Baker  (2)/Craft C1", "Cy Chief  (3)/Craft C1"}));
}

TEST_F(TypedLines, DefinitionWithoutDatesPrintsNothing)
{
    PRLIMITS d = week();
    d.DATETO = Date();
    ui.expectMessage("Monthly Progress Report",
                     "To run the Monthly Progress Report, you must insert a date in the both the Pay Period beginning "
                     "field and Pay Period end field");
    print(d);
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_EQ(s().GLOBALRESPONSE, 2);
}

} // namespace
} // namespace tespr::monthly_progress_test
