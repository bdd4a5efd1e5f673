// Form DC-1: the quarter's figures by fiscal period against SQL sums over the year company's posted checks,
// the period and month rules, the names and listing order, the address rules, and the printed form and
// listing read back from the PDF of the pages (the 2.150 % x 10,000.00 = 215.00 vector on every line that
// carries it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/railroad/DC1Figures.h"
#include "reports/railroad/RailroadForms.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/reports/railroad/BoardFormTest.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/RailroadCompany.h"
#include "tests/support/YearCompany.h"

namespace tespr {
namespace dc1test {

namespace forms = testing::forms;
using forms::cents;

TEST(DC1Figures, TheQuartersSubjectWagesAreTheYearCompanysFutaWagesOfItsPeriods)
{
    TestCompany c(testing::year::copyOfYearCompany());
    testing::CompanyDatabase db(c.folder(), false);
    const std::string y = std::to_string(testing::year::year);
    for (int q = 1; q <= 4; ++q) {
        SCOPED_TRACE("quarter " + std::to_string(q));
        const std::string periods = "SELECT FiscalPeriod FROM GLFISCAL WHERE Quarter = " + std::to_string(q) +
                                    " AND StartDate <> EndDate AND EndDate >= " +
                                    std::to_string(Date::fromYmd(testing::year::year, 1, 1).dayNumber()) +
                                    " AND EndDate <= " + std::to_string(Date::fromYmd(testing::year::year, 12, 31).dayNumber());
        const auto sums = db.numbers("SELECT IFNULL(SUM(GrossPay),0), IFNULL(SUM(FUTAWages),0), COUNT(DISTINCT "
                                     "EmployeeID) FROM PRTRANS WHERE FPPaid IN (" + periods + ")")[0];
        const DC1Figures f = DC1QuarterFigures(c.session(), q, testing::year::year);
        EXPECT_EQ(f.columnC, cents(sums[1]));
        EXPECT_EQ(f.grossTotal[3], cents(sums[0]));
        EXPECT_EQ(f.subjectTotal[3], cents(sums[1]));
        EXPECT_EQ(long(f.employees.size()), sums[2]);
        EXPECT_GT(sums[0], 0);
        // The three months add up to the quarter.
        EXPECT_EQ(f.grossTotal[0].value() + f.grossTotal[1].value() + f.grossTotal[2].value(), f.grossTotal[3].value());
        (void)y;
    }
}

// The railroad company's earner is paid 100,000.00 on the last day of each month of the first quarter: the
// Monthly Wage Limit caps each month's compensation subject to contribution, so every month's check has
// its own, and the January check's void takes back what that check carried.
TEST(DC1Figures, TheMonthlyWageLimitCapsEachMonthsSubjectCompensation)
{
    namespace rr = testing::railroad;
    TestCompany c(rr::copyOfRailroadCompany());
    testing::CompanyDatabase db(c.folder(), false);
    const long long limit = db.numbers("SELECT FEDUNEMPLIMIT FROM SYSTEMS LIMIT 1")[0][0];
    ASSERT_GT(limit, 0);
    ASSERT_LT(limit, rr::monthlyPayCents);
    // Each of his three checks carries the month's limit; the January check's void takes its own back.
    const auto checks = db.numbers("SELECT FUTAWages FROM PRTRANS WHERE GrossPay > 0 AND EmployeeID = " +
                                   std::to_string(rr::earner));
    ASSERT_EQ(checks.size(), std::size_t(rr::payMonths));
    for (const auto& check : checks)
        EXPECT_EQ(check[0], limit);
    const DC1Figures f = DC1QuarterFigures(c.session(), 1, rr::year);
    const DC1Employee* earner = nullptr;
    for (const DC1Employee& e : f.employees)
        if (e.id == rr::earner)
            earner = &e;
    ASSERT_NE(earner, nullptr);
    EXPECT_EQ(earner->subject[3], cents(2 * limit));
    EXPECT_EQ(earner->subject[3],
              cents(db.numbers("SELECT IFNULL(SUM(FUTAWages), 0) FROM PRTRANS WHERE EmployeeID = " +
                               std::to_string(rr::earner))[0][0]));
}

struct DC1Company : forms::BoardFormTest {
    DC1Company()
    {
        company([](SYSTEMS& sys) {
            forms::shortLine(sys);
            sys.FEDUNEMPRATE = Decimal("2.150");
        });
        // Periods of 2025: January to March in quarter 1, a December period the ledger counts in quarter 1,
        // a one-day closing period, and April in quarter 2.
        c.add(GLFISCAL{.FiscalPeriod = 1, .StartDate = Date::fromYmd(2025, 1, 1), .EndDate = Date::fromYmd(2025, 1, 31), .Quarter = 1});
        c.add(GLFISCAL{.FiscalPeriod = 2, .StartDate = Date::fromYmd(2025, 2, 1), .EndDate = Date::fromYmd(2025, 2, 28), .Quarter = 1});
        c.add(GLFISCAL{.FiscalPeriod = 3, .StartDate = Date::fromYmd(2024, 12, 28), .EndDate = Date::fromYmd(2025, 3, 31), .Quarter = 1});
        c.add(GLFISCAL{.FiscalPeriod = 4, .StartDate = Date::fromYmd(2025, 3, 31), .EndDate = Date::fromYmd(2025, 3, 31), .Quarter = 1});
        c.add(GLFISCAL{.FiscalPeriod = 5, .StartDate = Date::fromYmd(2025, 4, 1), .EndDate = Date::fromYmd(2025, 4, 30), .Quarter = 2});
        c.add(PREMP{.EmployeeID = 1, .FirstName = "ann", .LastName = "Zeller", .Middle = "  Q"});
        c.add(PREMP{.EmployeeID = 2, .FirstName = "Bob", .LastName = "ZELLER"});
        c.add(PREMP{.EmployeeID = 3, .FirstName = "Cy", .LastName = "Adams"});
        check(1, 1, 1, "3000.00", "2500.00");
        check(2, 1, 2, "2000.00", "2000.00");   // the same employee in another month: one line
        check(3, 2, 3, "5000.00", "4000.00");   // a December start: month 3
        check(4, 3, 4, "9999.00", "9999.00");   // the one-day period: nowhere
        check(5, 3, 5, "8888.00", "8888.00");   // quarter 2: nowhere
        check(6, 3, 0, "7777.00", "7777.00");   // no period: nowhere
        check(7, 9, 1, "1500.00", "1500.00");   // no employee record: a blank name
    }
    void check(Long trans, UShort employee, UShort period, const char* gross, const char* futa)
    {
        c.add(PRTRANS{.TransID = trans, .EmployeeID = employee, .Paid = 1, .FPPaid = period,
                      .GrossPay = Decimal(gross), .FUTAWages = Decimal(futa)});
    }
};

TEST_F(DC1Company, PeriodsMonthsNamesAndOrderFollowTheFormsRules)
{
    const DC1Figures f = DC1QuarterFigures(s, 1, 2025);
    ASSERT_EQ(f.employees.size(), 3u);
    // Sorted on the upper-cased names: the blank name first, then Zeller Ann before Zeller Bob.
    EXPECT_EQ(f.employees[0].id, 9);
    EXPECT_EQ(f.employees[0].name, "");
    EXPECT_EQ(f.employees[1].name, "Zeller, ann Q.");
    EXPECT_EQ(f.employees[2].name, "ZELLER, Bob");
    EXPECT_EQ(f.employees[1].gross[0], Decimal("3000.00"));
    EXPECT_EQ(f.employees[1].gross[1], Decimal("2000.00"));
    EXPECT_EQ(f.employees[1].subject[3], Decimal("4500.00"));
    EXPECT_EQ(f.employees[2].subject[2], Decimal("4000.00"));
    EXPECT_EQ(f.columnC, Decimal("10000.00"));
    EXPECT_EQ(f.columnD, Decimal("2.15"));
    EXPECT_EQ(f.columnE, Decimal("215.00"));
    EXPECT_EQ(f.grossTotal[3], Decimal("11500.00"));
}

TEST_F(DC1Company, AShorterLastNameSortsFirstWhateverTheFirstNames)
{
    c.add(PREMP{.EmployeeID = 4, .FirstName = "Zoe", .LastName = "Lee"});
    c.add(PREMP{.EmployeeID = 5, .FirstName = "Adam", .LastName = "Leeds"});
    check(8, 5, 1, "100.00", "100.00");
    check(9, 4, 1, "100.00", "100.00");
    const DC1Figures f = DC1QuarterFigures(s, 1, 2025);
    std::vector<std::string> names;
    for (const auto& e : f.employees)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"", "Lee, Zoe", "Leeds, Adam", "Zeller, ann Q.", "ZELLER, Bob"}));
}

TEST(DC1Address, TheLinesFollowWhichAddressLinesAreFilled)
{
    using A = std::array<std::string, 3>;
    EXPECT_EQ(dc1Address("1 Main", "Suite 4", "Duluth ", "MN", "55802"), (A{"1 Main", "Suite 4", "Duluth, MN 55802"}));
    EXPECT_EQ(dc1Address("1 Main", "", "Duluth", "MN", "55802"), (A{"1 Main", "Duluth, MN 55802", ""}));
    EXPECT_EQ(dc1Address("", "Suite 4", "Duluth", "MN", "55802"), (A{"Suite 4", "Duluth, MN 55802", ""}));
    EXPECT_EQ(dc1Address("", "", "Duluth", "MN", "55802"), (A{"Duluth, MN 55802", "", ""}));
}

TEST_F(DC1Company, TheFormAndItsListingPrintForTheChosenDefinitionAlone)
{
    definition([](PRLIMITS& d) {
        d.Report = "Railroad";
        d.REPORTTYPE = "DC1";
        d.QUARTER = 1;
        d.W2YEAR = 2025;
        d.JobFrom = "BA-77120";
        d.NameFrom = "Pat Lane";
    });
    c.add(PRLIMITS{});
    s.PDFFILENAME = "left by an earlier print.pdf";
    const auto words = printed([&] { PrintFormDC1(s); }, 2);
    for (const char* w : {"BA-77120", "QTR", "Suite", "10,000.00", "2.15%", "Pat", "CONTRIBUTIONS"})
        EXPECT_TRUE(forms::hasWord(words, 1, w)) << w;
    int shown215 = 0;
    for (const auto& w : words)
        shown215 += w.page == 1 && w.text == "215.00";
    EXPECT_EQ(shown215, 5);   // column (e), items 3, 5, 7 and 8
    for (const char* w : {"Zeller,", "ZELLER,", "Q.", "January", "March", "Totals:", "11,500.00", "Page"})
        EXPECT_TRUE(forms::hasWord(words, 2, w)) << w;
    EXPECT_EQ(s.PDFFILENAME, (std::filesystem::path(clip(s.DATAPATH)) / "Form DC-1.pdf").string());
    EXPECT_EQ(s.GLOBALRESPONSE, 1);

    // A filter naming no definition prints nothing, and says so.
    s.REPORTFILTER = "999";
    printer->jobs.clear();
    ui.expectMessage("NOTE...", "Nothing to Print.");
    PrintFormDC1(s);
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    ui.done();
}

} // namespace dc1test
} // namespace tespr
