// Form BA-3: the year's creditable compensation of the year company against SQL sums over its paid checks,
// the monthly limits (the 12 x 5,000.00 vector), the daily pay rate and its limit, the service months of
// the earnings year alone, and the printed pages with the totals of every line on each page.
#include <gtest/gtest.h>

#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/railroad/BA3Figures.h"
#include "reports/railroad/RailroadForms.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/reports/railroad/BoardFormTest.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/YearCompany.h"

namespace tespr {
namespace ba3test {

namespace forms = testing::forms;
using forms::cents;

TEST(BA3Figures, TheYearsGrossIsTheYearCompanysPaidChecks)
{
    TestCompany c(testing::year::copyOfYearCompany());
    testing::CompanyDatabase db(c.folder(), false);
    const std::string y = std::to_string(testing::year::year);
    PRLIMITS d;
    d.W2YEAR = static_cast<UShort>(testing::year::year);
    const BA3Figures f = BA3YearFigures(c.session(), d);
    const Date from = Date::fromYmd(testing::year::year, 1, 1), to = Date::fromYmd(testing::year::year, 12, 31);
    const auto byEmployee = db.numbers(
        "SELECT t.EmployeeID, SUM(t.GrossPay) FROM PRTRANS t WHERE t.Paid <> 0 AND t.CheckDate >= " +
        std::to_string(from.dayNumber()) + " AND t.CheckDate <= " + std::to_string(to.dayNumber()) +
        " AND t.EmployeeID IN (SELECT EmployeeID FROM PRPRIOR WHERE EarningsYear = " + y +
        ") AND t.EmployeeID IN (SELECT EmployeeID FROM PREMP) GROUP BY t.EmployeeID");
    ASSERT_EQ(f.employees.size(), byEmployee.size());
    long long all = 0;
    for (const auto& row : byEmployee) {
        const auto e = std::find_if(f.employees.begin(), f.employees.end(), [&](const BA3Employee& x) { return x.id == row[0]; });
        ASSERT_NE(e, f.employees.end());
        EXPECT_EQ(e->ytdGross, cents(row[1]));
        EXPECT_EQ(e->a8, cents(row[1]));   // no monthly limit
        all += row[1];
    }
    EXPECT_EQ(f.total8a, cents(all));
    EXPECT_GT(all, 0);
}

TEST(BA3Figures, MonthlyLimitsCapEachMonth)
{
    std::array<RRAmount, 12> months;
    for (auto& m : months)
        m = Decimal("5000.00");
    EXPECT_EQ(monthlyCapped(months, Decimal("1500.00")), Decimal("18000.00"));
    EXPECT_EQ(monthlyCapped(months, Decimal("2000.00")), Decimal("24000.00"));
    EXPECT_EQ(monthlyCapped(months, Decimal(0)), Decimal("60000.00"));
}

// Typed rows: the posted companies have no distribution line dated in another year, no rates differing
// between checks, and no employee with service but no pay.
struct BA3Company : forms::BoardFormTest {
    Long trans = 0;
    BA3Company()
    {
        company([](SYSTEMS& sys) {
            sys.COMPANYNAME = "Northern Short Line";
            sys.SSLIMIT = Decimal("50000.00");
        });
    }
    void employee(UShort id, const char* last, double rate = 0)
    {
        c.add(PREMP{.EmployeeID = id, .FirstName = "Ann", .LastName = last, .Middle = "Quinn", .SSN = 123456789,
                    .RegularRate = rate});
        c.add(PRPRIOR{.EmployeeID = id, .EarningsYear = 2025});
    }
    Long check(UShort id, Date date, const char* gross, Byte paid = 1)
    {
        c.add(PRTRANS{.TransID = ++trans, .EmployeeID = id, .Paid = paid, .CheckDate = date, .GrossPay = Decimal(gross)});
        return trans;
    }
    void line(Long t, Date date, double rate)
    {
        c.add(PRDETAIL{.TransID = t, .Date_ = date, .RegRate = rate});
    }
    using BoardFormTest::definition;
    // A definition of 2025 held in memory, as the figures take it.
    PRLIMITS definition(UShort dailyLimit)
    {
        PRLIMITS d;
        d.W2YEAR = 2025;
        d.FPFROM = dailyLimit;
        d.REFFROM = Decimal("1500.00");
        d.REFTO = Decimal("2000.00");
        return d;
    }
};

TEST_F(BA3Company, ServiceMonthsRatesAndLimits)
{
    employee(1, "Baker");
    for (int m = 1; m <= 12; ++m) {
        const Long t = check(1, Date::fromYmd(2025, m, 15), "5000.00");
        line(t, Date::fromYmd(2025, m, 10), 20.00);
    }
    // The last check in key order carries 18.50, and last year's work, which marks no month.
    const Long jan = check(1, Date::fromYmd(2025, 1, 3), "0.00");
    line(jan, Date::fromYmd(2024, 12, 28), 18.50);
    line(jan, Date::fromYmd(2024, 11, 28), 12.00);
    check(1, Date::fromYmd(2025, 6, 1), "999.00", 0);   // posted, not paid: nothing
    check(1, Date::fromYmd(2024, 6, 1), "999.00");      // another year: nothing
    employee(2, "Carter", 20.0);                          // his own rate, no lines
    line(check(2, Date::fromYmd(2025, 3, 7), "1000.00"), Date::fromYmd(2025, 3, 6), 0);
    employee(3, "Dunn");                                  // service without pay: not reported
    line(check(3, Date::fromYmd(2025, 3, 7), "0.00"), Date::fromYmd(2025, 3, 6), 25.0);

    for (auto [limit, baker, carter] : {std::tuple{150, "148.00", "150.00"}, std::tuple{0, "148.00", "160.00"},
                                        std::tuple{100, "100.00", "100.00"}}) {
        SCOPED_TRACE("daily limit " + std::to_string(limit));
        const BA3Figures f = BA3YearFigures(s, definition(static_cast<UShort>(limit)));
        ASSERT_EQ(f.employees.size(), 2u);
        const BA3Employee& b = f.employees[0];
        EXPECT_EQ(b.id, 1);
        EXPECT_EQ(b.a8, Decimal("18000.00"));
        EXPECT_EQ(b.b8, Decimal("24000.00"));
        EXPECT_EQ(b.ytdGross, Decimal("60000.00"));
        EXPECT_EQ(b.a11, Decimal("50000.00"));
        EXPECT_EQ(b.b11, Decimal("60000.00"));
        EXPECT_EQ(b.rate12, Decimal(baker));   // the last check's 18.50 for a day of 8 hours
        EXPECT_EQ(b.serviceMonths, 12);
        EXPECT_EQ(f.employees[1].rate12, Decimal(carter));
        EXPECT_EQ(f.employees[1].serviceMonths, 1);
        EXPECT_EQ(f.total8a, Decimal("19000.00"));
    }
    // A January check's line of last November marks no month.
    c.add(PREMP{.EmployeeID = 4, .LastName = "Ellis"});
    c.add(PRPRIOR{.EmployeeID = 4, .EarningsYear = 2025});
    line(check(4, Date::fromYmd(2025, 1, 10), "100.00"), Date::fromYmd(2024, 11, 20), 10.0);
    const BA3Figures g = BA3YearFigures(s, definition(0));
    ASSERT_EQ(g.employees.size(), 3u);
    EXPECT_EQ(g.employees[2].serviceMonths, 0);
}

TEST_F(BA3Company, SixteenEmployeesTakeTwoPagesEachWithAllTheTotals)
{
    for (UShort id = 1; id <= 16; ++id) {
        employee(id, ("Name" + std::string(1, char('A' + id))).c_str(), 10.0);
        check(id, Date::fromYmd(2025, 2, 7), "1000.00");
    }
    definition([](PRLIMITS& d) {
        d.W2YEAR = 2025;
        d.JobFrom = "BA-77120";
        d.REFFROM = Decimal("1500.00");
    });
    const auto words = printed([&] { PrintFormBA3(s); }, 2);
    for (int page = 1; page <= 2; ++page) {
        EXPECT_TRUE(forms::hasWord(words, page, "16,000.00")) << page;   // total 8a of all sixteen
        EXPECT_TRUE(forms::hasWord(words, page, "16")) << page;
        EXPECT_TRUE(forms::hasWord(words, page, "BA-77120")) << page;
        EXPECT_TRUE(forms::hasWord(words, page, "prosecution")) << page;
    }
    EXPECT_TRUE(forms::hasWord(words, 1, "123-45-6789"));
    EXPECT_TRUE(forms::hasWord(words, 1, "NameB,"));
    EXPECT_TRUE(forms::hasWord(words, 2, "NameQ,"));
    EXPECT_EQ(s.PDFFILENAME, (std::filesystem::path(clip(s.DATAPATH)) / "Form BA-3.pdf").string());
}

} // namespace ba3test
} // namespace tespr
