// The month-end union reports of the reporting company (the carpenter's union fringes on two weeks' checks,
// her handwritten check voided): the Union Detail Report's and the Union Labor Summary's figures against
// sums made here in SQL over PRUNTRAN and the posted lines, both reports of one definition giving the same
// grand contribution, the export lines against the reports' column lists, the selections with their
// parameter lines, executives, and union transactions whose check, table, employee or fringe is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "reports/unions/MonthEndUnionFigures.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/unions/UnionFixture.h"

namespace tespr::uniontests {
namespace {

struct MonthEndReports : ::testing::Test, UnionCompany {
    ULong detail(std::function<void(PRLIMITS&)> limits = {})
    {
        return definition(UnionFamily::MonthEnd, "Month end", [&](PRLIMITS& d) {
            d.REPORTTYPE = "D";
            if (limits)
                limits(d);
        });
    }
    // The carpenter's checks' wages on the union table as the reports count them (each check once): hour-class
    // earnings of wage lines, the amount of other lines; with `hoursOnly` the regular hours of wage lines.
    Decimal tableWages(const char* what)
    {
        return sql(std::string("SELECT SUM(") + what +
                   ") FROM PRDETAIL d WHERE d.FRTable = 1 AND d.TransID IN (SELECT TRANSID FROM PRUNTRAN)");
    }
};


TEST_F(MonthEndReports, TheDetailReportsFiguresAreTheSumsOfTheUnionTransactionsAndTheirChecks)
{
    const ULong id = detail();
    const Rows rows = exported(PrintPRUnionReport, id);
    ASSERT_GT(rows.size(), 8u);
    EXPECT_EQ(rows[1], std::vector<std::string>{"Union Detail Report"});
    EXPECT_EQ(rows[3], (std::vector<std::string>{"", "", "", "", "Regular", "", "", "Overtime", "", "", "Total", "Union"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"Employee Name", "SSN", "Fringe Name", "Craft", "Rate", "Hours",
                                                 "Earnings", "Rate", "Hours", "Earnings", "Earnings", "Contributions"}));
    EXPECT_TRUE(rowWith(rows, 0, "Union: 7 Local 7 Carpenters"));
    EXPECT_TRUE(rowWith(rows, 0, "Table: 1 Journeyman"));

    // Every fringe's contribution, the sum of its lines; the void and its reversal together add nothing.
    for (const auto& [fringe, name] : std::map<int, std::string>{{1, "Health & Welfare"}, {2, "Pension"}}) {
        const auto* total = rowWith(rows, 2, name + " Totals:");
        ASSERT_TRUE(total) << name;
        EXPECT_EQ(total->back(), amountText(sql("SELECT SUM(AMOUNT) FROM PRUNTRAN WHERE FringeID = '" +
                                                std::to_string(fringe) + "'")));
    }
    // The employee's hours and earnings count each check once: the union transactions' hours, the check's
    // wages on the table.
    const auto* employee = rowWith(rows, 2, "Employee (" + std::to_string(carpenter) + ") Totals:");
    ASSERT_TRUE(employee);
    ASSERT_EQ(employee->size(), 12u);
    EXPECT_EQ((*employee)[5], amountText(sql("SELECT SUM(h) FROM (SELECT MAX(REGULARHOURS) h FROM PRUNTRAN GROUP BY TRANSID)")));
    EXPECT_EQ((*employee)[8], amountText(sql("SELECT SUM(h) FROM (SELECT MAX(OVERTIMEHOURS + PREMIUMHOURS) h FROM "
                                              "PRUNTRAN GROUP BY TRANSID)")));
    EXPECT_EQ((*employee)[10], amountText(tableWages(kEarnings.c_str())));
    const auto* grand = rowWith(rows, 2, "Grand Totals:");
    ASSERT_TRUE(grand);
    EXPECT_EQ(grand->back(), amountText(sql("SELECT SUM(AMOUNT) FROM PRUNTRAN")));
    EXPECT_EQ((*grand)[10], (*employee)[10]);
    // A detail line is the 12 columns of its layout; the voided check's line and its reversal's are one
    // line (the same rates), so the lines of a fringe add up to its total.
    Decimal lines;
    for (const auto& r : rows)
        if (r.size() == 12 && !r[4].empty() && r[4] != "Regular" && r[4] != "Rate")
            lines += money(r[11]);
    EXPECT_EQ(amountText(lines), grand->back());
}

// The summary of the same definition: each employee's hours and earnings on the table from the posted lines
// (a check once), the amounts due per fringe, and the same grand contribution as the detail report.
TEST_F(MonthEndReports, TheSummaryMatchesThePostedLinesAndTheDetailsGrandContribution)
{
    const ULong id = detail();
    const Rows detailRows = exported(PrintPRUnionReport, id);
    const auto* detailGrand = rowWith(detailRows, 2, "Grand Totals:");
    ASSERT_TRUE(detailGrand);

    const Rows rows = exported(PrintPRUnionSummary, id);
    ASSERT_GT(rows.size(), 8u);
    EXPECT_EQ(rows[1], std::vector<std::string>{"Union Labor Summary"});
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Employee Information", "", "", "Regular", "", "Overtime", "", "Total"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"ID", "Name", "SSN", "Hours", "Earnings", "Hours", "Earnings", "Hours",
                                                 "Earnings"}));
    const auto* line = rowWith(rows, 0, std::to_string(carpenter));
    ASSERT_TRUE(line);
    ASSERT_EQ(line->size(), 9u);
    EXPECT_EQ((*line)[1], fullName(s, carpenter));
    EXPECT_EQ((*line)[3], amountText(tableWages(("CASE WHEN " + kWageLine + " THEN d.RegHours ELSE 0 END").c_str())));
    EXPECT_EQ((*line)[4], amountText(tableWages(("CASE WHEN " + kWageLine + " THEN d.RegEarnings ELSE d.Amount END").c_str())));
    EXPECT_EQ((*line)[6], amountText(tableWages(("CASE WHEN " + kWageLine +
                                                 " THEN d.OvtEarnings + d.PremiumEarnings ELSE 0 END").c_str())));
    EXPECT_EQ((*line)[8], amountText(tableWages(kEarnings.c_str())));
    for (const auto& [fringe, name] : std::map<int, std::string>{{1, "Health & Welfare"}, {2, "Pension"}}) {
        const auto* due = rowWith(rows, 1, name);
        ASSERT_TRUE(due) << name;
        EXPECT_EQ(due->at(2), amountText(sql("SELECT SUM(AMOUNT) FROM PRUNTRAN WHERE FringeID = '" +
                                             std::to_string(fringe) + "'")));
    }
    const auto* grand = rowWith(rows, 1, "Grand Totals");
    ASSERT_TRUE(grand);
    EXPECT_EQ(grand->back(), (*line)[8]);
    // The last "Total:" is the overall amount due: the detail report's grand contribution.
    const std::vector<std::string>* overall = nullptr;
    for (const auto& r : rows)
        if (r.size() == 3 && r[1] == "Total:")
            overall = &r;
    ASSERT_TRUE(overall);
    EXPECT_EQ(overall->at(2), detailGrand->back());
}

// The selections of a definition: a case's parameter lines and whether the carpenter's union transactions
// are in; a selection that takes nothing prints nothing in the detail report.
TEST_F(MonthEndReports, SelectionsAndTheirParameterLines)
{
    struct Case {
        const char* name;
        std::function<void(PRLIMITS&)> limits;
        std::vector<long> unions, employees;
        bool selects;
        std::vector<std::string> lines;   // beyond the first two
    };
    const Date weekOne(static_cast<std::int32_t>(sql("SELECT MIN(PeriodEndDate) FROM PRTRANS", 0).toInt()));
    const std::vector<Case> cases = {
        {"employees by range", [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 1; d.EMPLOYEEFROM = 102; d.EMPLOYEETO = 200; },
         {}, {}, false, {"Employees: 102 TO 200", "Grouping by Employee", "Executive Payroll Records Excluded"}},
        {"tables by range", [](PRLIMITS& d) { d.SELECTEDREF = 1; d.REFFROM = Decimal(1); d.REFTO = Decimal(1); },
         {}, {}, true, {"Tables: 1 TO 1", "Grouping by Employee", "Executive Payroll Records Excluded"}},
        {"unions by range", [](PRLIMITS& d) { d.SELECTEDFP = 1; d.FPFROM = 8; d.FPTO = 9; },
         {}, {}, false, {"Unions: 8 TO 9", "Grouping by Employee", "Executive Payroll Records Excluded"}},
        {"an empty union list", [](PRLIMITS& d) { d.SELECTEDFP = 2; }, {}, {}, false,
         {"Grouping by Employee", "Executive Payroll Records Excluded", "Unions:"}},
        {"the union's list", [](PRLIMITS& d) { d.SELECTEDFP = 2; d.PRINTORDER = "F"; }, {localUnion}, {}, true,
         {"Grouping by Fringe", "Executive Payroll Records Excluded", "Unions: (7) Local 7 Carpenters"}},
        {"the employee's list", [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2; }, {}, {carpenter}, true,
         {"Grouping by Employee", "Executive Payroll Records Excluded",
          "Employees: (101) " + clip(employeeRow(s, carpenter).FirstName.view()) + " " +
              clip(employeeRow(s, carpenter).LastName.view())}},
        {"check dates before the runs", [weekOne](PRLIMITS& d) {
             d.SELECTEDDATES = 1; d.Groups = "Check Date"; d.DATEFROM = weekOne - 60; d.DATETO = weekOne - 30; },
         {}, {}, false, {"Check Dates: " + format(weekOne - 60, "@d01") + " TO " + format(weekOne - 30, "@d01"),
                         "Grouping by Employee", "Executive Payroll Records Excluded"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const ULong id = detail(k.limits);
        for (long u : k.unions)
            member(id, "UnionID", u);
        for (long e : k.employees)
            member(id, "EmployeeID", e);
        std::vector<std::string> expected{"Payroll > Unions > Print Month-End Union Reports", "Report Title: Month end"};
        expected.insert(expected.end(), k.lines.begin(), k.lines.end());
        EXPECT_EQ(monthEndParameterLines(s, *row(id), MonthEndReport::Detail), expected);
        if (k.selects) {
            const Rows rows = exported(PrintPRUnionReport, id);
            const auto* grand = rowWith(rows, 2, "Grand Totals:");
            ASSERT_TRUE(grand);
            EXPECT_EQ(grand->back(), amountText(sql("SELECT SUM(AMOUNT) FROM PRUNTRAN")));
            EXPECT_TRUE(rowWith(rows, 0, "Report Parameters:"));
        } else {
            s.REPORTFILTER = std::to_string(id);
            ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
            ui.expectMessage("Nothing to Print...", "Your Limits have excluded all " +
                                                        std::to_string(c.count<PRUNTRAN>()) + " records!");
            PrintPRUnionReport(s);
            ui.done();
            EXPECT_EQ(s.GLOBALRESPONSE, 2);
        }
    }
}

// An executive's union transactions are left out for a clerk without the executive right, with the
// parameter line; with the right they are in.
TEST_F(MonthEndReports, ExecutivesNeedTheRight)
{
    Alias<PREMP> e(s);
    e.EmployeeID = carpenter;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.Executive = 1;
    ASSERT_EQ(put(e), err::None);
    const ULong id = detail();
    userRights(s).EXECPR = 0;
    const Rows without = exported(PrintPRUnionSummary, id);
    EXPECT_FALSE(rowWith(without, 0, std::to_string(carpenter)));
    EXPECT_TRUE(rowWith(without, 0, "Executive Payroll Records Excluded"));
    userRights(s).EXECPR = 1;
    const Rows with = exported(PrintPRUnionSummary, id);
    EXPECT_TRUE(rowWith(with, 0, std::to_string(carpenter)));
    EXPECT_FALSE(rowWith(with, 0, "Executive Payroll Records Excluded"));
}

// Union transactions whose table, fringe, check or employee is missing print as not found with no figures
// of their own, never another transaction's: the rows are typed here, as the posting never writes them.
TEST_F(MonthEndReports, MissingRowsPrintAsNotFoundWithZeroFigures)
{
    Alias<PRUNTABL> table(s);
    table.TABLEID = journeymanTable;
    ASSERT_EQ(get(table, PRUT::KEYTABLEID), err::None);
    ASSERT_EQ(del(table), err::None);
    Alias<PRFRINGE> pension(s);
    pension.FRINGEID = 2;
    ASSERT_EQ(get(pension, PRF::KEYFRINGEID), err::None);
    ASSERT_EQ(del(pension), err::None);
    c.add(PRUNTRAN{.TRANSID = 999999, .UnionID = 44, .EMPLOYEEID = 4444, .FringeID = "1", .AMOUNT = Decimal(25)});
    const ULong id = detail();
    const Rows rows = exported(PrintPRUnionReport, id);
    EXPECT_TRUE(rowWith(rows, 0, "Union: 0 Not Found"));
    EXPECT_TRUE(rowWith(rows, 0, "Table: 1 Not Found"));
    EXPECT_TRUE(rowWith(rows, 0, "Table: 44 Not Found"));
    EXPECT_TRUE(rowWith(rows, 2, "Fringe Totals:")) << "the pension's total, its fringe gone";
    const auto* stray = rowWith(rows, 0, "Not Found (4444)");
    ASSERT_TRUE(stray);
    EXPECT_EQ((*stray)[1], "") << "no social security number";
    for (std::size_t at : {4u, 5u, 6u, 7u, 8u, 9u, 10u})
        EXPECT_TRUE((*stray)[at] == "0.00") << at << ": " << (*stray)[at];
    EXPECT_EQ((*stray)[11], "25.00");
    const auto* employee = rowWith(rows, 2, "Employee (4444) Totals:");
    ASSERT_TRUE(employee);
    EXPECT_EQ((*employee)[10], "0.00");
    EXPECT_EQ(rowWith(rows, 2, "Grand Totals:")->back(), amountText(sql("SELECT SUM(AMOUNT) FROM PRUNTRAN")));

    const Rows summary = exported(PrintPRUnionSummary, id);
    EXPECT_TRUE(rowWith(summary, 0, "Union: Not Found"));
    const auto* line = rowWith(summary, 0, "4444");
    ASSERT_TRUE(line);
    EXPECT_EQ((*line)[1], "Not Found");
    EXPECT_EQ((*line)[8], "0.00");
    EXPECT_TRUE(rowWith(summary, 1, "Not Found")) << "the pension's liability line";
}

TEST(MonthEndParameterLines, AListLongerThanItsLineIsCutAtABlankAndEndsInDots)
{
    const std::string names = "Employees: (1) Anna Baker (2) Carl Dunn (3) Eve Frost (4) Gail Hunt (5) Ivan Jones (6) "
                              "Kim Lowell (7) Max Nolan";
    const std::string cut = cutListLine(names);
    EXPECT_TRUE(cut.ends_with("...")) << cut;
    EXPECT_LE(cut.size(), 100u);
    EXPECT_EQ(cut, "Employees: (1) Anna Baker (2) Carl Dunn (3) Eve Frost (4) Gail Hunt (5) Ivan Jones (6) Kim...")
        << "cut before the first blank from position 90";
    EXPECT_EQ(cutListLine("Employees: (1) Anna Baker"), "Employees: (1) Anna Baker");
    const std::string unbroken(120, 'x');
    EXPECT_EQ(cutListLine(unbroken), std::string(100, 'x')) << "no blank: the held text as it is";
}

} // namespace
} // namespace tespr::uniontests

namespace tespr::uniontests {
namespace {

// With premium hours tracked both reports use their premium layouts: the columns of the Parts, and premium
// figures apart from the overtime ones.
TEST_F(MonthEndReports, PremiumHoursHaveTheirOwnColumnsWhenTracked)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    ASSERT_EQ(next(sys), err::None);
    sys.TRACKPREMIUM = 1;
    ASSERT_EQ(put(sys), err::None);
    const ULong id = detail([](PRLIMITS& d) { d.PRINTORDER = "F"; });
    const Rows rows = exported(PrintPRUnionReport, id);
    EXPECT_EQ(rows[3], (std::vector<std::string>{"", "", "", "", "Regular", "", "", "Overtime", "", "", "Premium", "", "",
                                                 "Total", "Union"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"Fringe Name", "Craft", "Employee Name", "SSN", "Rate", "Hours", "Earnings",
                                                 "Rate", "Hours", "Earnings", "Rate", "Hours", "Earnings", "Earnings",
                                                 "Contributions"}));
    const auto* grand = rowWith(rows, 2, "Grand Totals:");
    ASSERT_TRUE(grand);
    ASSERT_EQ(grand->size(), 15u);
    EXPECT_EQ((*grand)[8], amountText(sql("SELECT SUM(h) FROM (SELECT MAX(OVERTIMEHOURS) h FROM PRUNTRAN GROUP BY TRANSID)")));
    EXPECT_EQ((*grand)[11], amountText(sql("SELECT SUM(h) FROM (SELECT MAX(PREMIUMHOURS) h FROM PRUNTRAN GROUP BY TRANSID)")));
    EXPECT_EQ(grand->back(), amountText(sql("SELECT SUM(AMOUNT) FROM PRUNTRAN")));

    const Rows summary = exported(PrintPRUnionSummary, id);
    EXPECT_EQ(summary[3], (std::vector<std::string>{"Employee Information", "", "", "Regular", "", "Overtime", "", "Premium", "",
                                                    "Total"}));
    const auto* line = rowWith(summary, 0, std::to_string(carpenter));
    ASSERT_TRUE(line);
    ASSERT_EQ(line->size(), 11u);
    EXPECT_EQ((*line)[5], amountText(tableWages(("CASE WHEN " + kWageLine + " THEN d.OvtHours ELSE 0 END").c_str())));
    EXPECT_EQ((*line)[7], amountText(tableWages(("CASE WHEN " + kWageLine + " THEN d.PremiumHours ELSE 0 END").c_str())));
}

} // namespace
} // namespace tespr::uniontests
