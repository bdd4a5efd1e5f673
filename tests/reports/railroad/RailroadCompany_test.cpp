// The CT-1 and Form 945-A of the railroad company (tests/support/RailroadCompany.h), whose railroad pay was
// posted and paid by the real windows, posting and check run: the return's compensation and taxes and the
// record of liability's days and months against sums made here with SQL over its posted rows, and the
// printed 945-A read back from its PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/definitions/Definitions.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/railroad/BA3Figures.h"
#include "reports/railroad/CT1Figures.h"
#include "reports/railroad/RailroadForms.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/reports/federal_returns/PrintedForms.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/RailroadCompany.h"

namespace tespr {
namespace railroadcompanytest {

namespace rr = testing::railroad;
namespace forms = testing::forms;

struct RailroadCompany : ::testing::Test {
    TestCompany c{rr::copyOfRailroadCompany()};
    Session& s = c.session();
    ScriptUi ui;
    testing::CompanyDatabase db{c.folder(), false};
    CT1Figures f;

    RailroadCompany()
    {
        s.setUi(ui);
        s.buffer<PRLIMITS>().W2YEAR = static_cast<UShort>(rr::year);
        resetLiabilityLists(f);
        ct1Header(s, f);
        CollectCT1Figures(s, f);
        ComputeCT1Lines(f);
    }

    long long sql(const std::string& q) { return db.numbers(q)[0][0]; }
    // The employer's and the employee's Tier I, Medicare and Tier II of the paid checks between two days.
    long long liability(Date from, Date to)
    {
        return sql("SELECT IFNULL(SUM(SSWithheld + SSAccrued + MCWithheld + MCAccrued + T2WITHHELD + T2ACCRUED), 0) "
                   "FROM PRTRANS WHERE Paid <> 0 AND CheckDate >= " + std::to_string(from.dayNumber()) +
                   " AND CheckDate < " + std::to_string(to.dayNumber()));
    }
};

TEST_F(RailroadCompany, TheCT1IsTheYearsCompensationCappedAtTheTierBasesAndItsTaxes)
{
    const std::string y = std::to_string(rr::year);
    long long tier1 = 0, medicare = 0, tier2 = 0;
    for (auto& p : db.numbers("SELECT YTDFedGrossUser, YTDSickDollarsUser FROM PRPRIOR WHERE EarningsYear = " + y +
                              " AND EmployeeID IN (SELECT EmployeeID FROM PREMP)")) {
        tier1 += std::min(p[0], rr::tier1BaseCents) - p[1];
        medicare += p[0] - p[1];
        tier2 += std::min(p[0], rr::tier2BaseCents);
    }
    EXPECT_EQ(f.comp[0], forms::cents(tier1));
    EXPECT_EQ(f.comp[1], forms::cents(medicare));
    EXPECT_EQ(f.comp[2], forms::cents(tier2));
    EXPECT_EQ(f.comp[5], forms::cents(tier2));
    // The earner's year after his void (200,000.00) is above both bases: each of his is the base.
    const long long earnerGross = sql("SELECT YTDFedGrossUser FROM PRPRIOR WHERE EarningsYear = " + y +
                                      " AND EmployeeID = " + std::to_string(rr::earner));
    EXPECT_EQ(earnerGross, 2 * rr::monthlyPayCents);
    EXPECT_EQ(sql("SELECT YTDSSWAGE FROM PRPRIOR WHERE EarningsYear = " + y + " AND EmployeeID = " +
                  std::to_string(rr::earner)),
              rr::tier1BaseCents);
    EXPECT_GT(tier1, rr::tier1BaseCents);   // the posted company's employees add theirs
    // Tier II on line 3 (employer) and 6 (employee) at the company's rates.
    EXPECT_EQ(f.tax[2], forms::atRate(tier2, 131));
    EXPECT_EQ(f.tax[5], forms::atRate(tier2, 49));
    Decimal taxes;
    for (const auto& t : f.tax)
        taxes += t.value();
    EXPECT_EQ(f.line11, taxes);

    // The record of liability: each month and day as SQL sums the paid checks, the void's reversal on the
    // voided check's own day.
    long long year = 0;
    for (int m = 1; m <= 12; ++m) {
        const Date from = Date::fromYmd(rr::year, m, 1);
        const Date to = m == 12 ? Date::fromYmd(rr::year + 1, 1, 1) : Date::fromYmd(rr::year, m + 1, 1);
        const long long month = liability(from, to);
        EXPECT_EQ(f.monthTotal[std::size_t(m - 1)], forms::cents(month)) << "month " << m;
        for (Date d = from; d < to; d = d + 1)
            EXPECT_EQ(f.days[std::size_t(m - 1)][std::size_t(d.day() - 1)].amount, forms::cents(liability(d, d + 1)))
                << "day " << d.day() << " of month " << m;
        year += month;
    }
    EXPECT_EQ(f.totalLiability, forms::cents(year));
    // The void leaves the earner's year above both tier bases: its Tier II taxes stay the tax on the bases,
    // so the voided check's day keeps the Tier II the year still owes.
    const std::string earnerPaid = " FROM PRTRANS WHERE Paid = 1 AND EmployeeID = " + std::to_string(rr::earner);
    EXPECT_EQ(sql("SELECT SUM(T2WITHHELD)" + earnerPaid), rr::tier2BaseCents * 49 / 1000);
    EXPECT_EQ(sql("SELECT SUM(T2ACCRUED)" + earnerPaid), rr::tier2BaseCents * 131 / 1000);
    EXPECT_GT(liability(Date::fromYmd(rr::year, 2, 28), Date::fromYmd(rr::year, 3, 1)), 0);
}

TEST_F(RailroadCompany, Form945APrintsTheDaysAndMonthsOfTheRecordOfLiability)
{
    auto printer = std::make_shared<report::RecordingPrinter>();
    report::setPrinter(s, printer);
    definitionPrinting(s).PRINTPREVIEW = 0;
    const auto money = [](const Decimal& d) { return trim(format(d, "@n-15.2")); };
    const auto pages = [&](const std::function<void()>& print) {
        printer->jobs.clear();
        print();
        EXPECT_EQ(printer->jobs.size(), 1u);
        if (printer->jobs.empty())
            return std::vector<forms::Word>{};
        const std::string pdf = uniqueTempFile("form945a", ".pdf").string();
        EXPECT_TRUE(report::writePdf(printer->jobs[0].pages, pdf));
        auto words = forms::pdfWords(pdf);
        std::filesystem::remove(pdf);
        return words;
    };
    const auto first = pages([&] { Print945A1(s, f); });
    // February's and March's paydays and totals on the first half; every day the checks were paid.
    for (int m : {2, 3}) {
        SCOPED_TRACE(m);
        const Date payDay = Date::fromYmd(rr::year, m, daysInMonth(rr::year, m));
        const long long day = liability(payDay, payDay + 1);
        ASSERT_GT(day, 0);
        EXPECT_TRUE(forms::hasWord(first, 1, money(forms::cents(day))));
        EXPECT_TRUE(forms::hasWord(first, 1, money(f.monthTotal[std::size_t(m - 1)].value())));
    }
    const auto second = pages([&] { Print945A2(s, f); });
    EXPECT_TRUE(forms::hasWord(second, 1, money(f.totalLiability.value())));
    ui.done();
}

// Form BA-3's creditable compensation: each employee's paid checks by the month of their check date (the
// void's reversal in the voided check's month, so the earner's January is none) and over the year.
TEST_F(RailroadCompany, TheBoardsBA3IsEachMonthsPaidChecks)
{
    PRLIMITS d;
    d.W2YEAR = static_cast<UShort>(rr::year);
    const BA3Figures b = BA3YearFigures(s, d);
    ASSERT_FALSE(b.employees.empty());
    bool earner = false;
    for (const BA3Employee& e : b.employees) {
        SCOPED_TRACE(e.id);
        long long year = 0;
        for (int m = 1; m <= 12; ++m) {
            const Date from = Date::fromYmd(rr::year, m, 1);
            const Date to = m == 12 ? Date::fromYmd(rr::year + 1, 1, 1) : Date::fromYmd(rr::year, m + 1, 1);
            const long long month = sql("SELECT IFNULL(SUM(GrossPay), 0) FROM PRTRANS WHERE Paid <> 0 AND EmployeeID = " +
                                        std::to_string(e.id) + " AND CheckDate >= " + std::to_string(from.dayNumber()) +
                                        " AND CheckDate < " + std::to_string(to.dayNumber()));
            EXPECT_EQ(e.month[std::size_t(m - 1)], forms::cents(month)) << "month " << m;
            year += month;
        }
        EXPECT_EQ(e.ytdGross, forms::cents(year));
        if (e.id == rr::earner) {
            earner = true;
            EXPECT_EQ(e.month[0], Decimal(0));
            EXPECT_EQ(e.ytdGross, forms::cents(2 * rr::monthlyPayCents));
        }
    }
    EXPECT_TRUE(earner);
}

} // namespace railroadcompanytest
} // namespace tespr
