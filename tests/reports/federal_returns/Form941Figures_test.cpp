// The Form 941 quarter from the year company's posted pay: each quarter's wages, income tax, Social
// Security, Medicare and Additional Medicare wages are the sums the test makes itself with SQL over
// PRPRIOR, PREMPD, PRPRIORD and PRDED, with the wage base and the threshold applied per employee over the
// year; the liabilities of the quarter's paid checks total line 12 but for the rounding of each check; the
// year's wage base is the computation's own, never put into the company record.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "reports/federal_returns/Form941.h"
#include "reports/federal_returns/TaxLiabilities.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/YearCompany.h"

namespace tespr {
namespace {

namespace year = testing::year;

Decimal centsOf(long long c) { return div(Decimal(c), Decimal(100), 2); }

std::string quarterly(const char* pattern, int quarter)
{
    std::string s = pattern;
    for (auto at = s.find('#'); at != std::string::npos; at = s.find('#'))
        s.replace(at, 1, std::to_string(quarter));
    return s;
}

// The quarter's figures as the form's instructions make them, from the year figures of every employee.
struct QuarterSums {
    Decimal wages, incomeTax, socialSecurity, medicare, additionalMedicare;
};

QuarterSums sqlSums(const testing::CompanyDatabase& db, int quarter)
{
    const std::string y = std::to_string(year::year);
    // The year's quarters up to this one and before it, per employee.
    std::string upTo = "0", before = "0", mcUpTo = "0", mcBefore = "0";
    for (int k = 1; k <= quarter; ++k) {
        upTo += quarterly(" + Q#SSWAGEUSER", k);
        mcUpTo += quarterly(" + Q#MCWAGEUSER", k);
        if (k < quarter) {
            before += quarterly(" + Q#SSWAGEUSER", k);
            mcBefore += quarterly(" + Q#MCWAGEUSER", k);
        }
    }
    const auto company = db.numbers("SELECT SSLIMIT, MCLIMIT, MCADDITIONALTHRESHOLD * 100, MCADDITIONALRATE FROM SYSTEMS LIMIT 1");
    const std::string base = std::to_string(company[0][0]), limit = std::to_string(company[0][1]),
                      threshold = std::to_string(company[0][2]);
    auto capped = [](const std::string& a, const std::string& b, const std::string& cap) {
        return cap == "0" ? "(" + a + ") - (" + b + ")" : "MIN(" + a + ", " + cap + ") - MIN(" + b + ", " + cap + ")";
    };
    const auto r = db.numbers(
        quarterly("SELECT SUM(Q#FedGrossUser), SUM(Q#FedTaxUser), ", quarter) + "SUM(" + capped(upTo, before, base) + "), SUM(" +
        capped(mcUpTo, mcBefore, limit) + "), SUM(MAX(0, " + mcUpTo + " - " + threshold + ") - MAX(0, " + mcBefore +
        " - " + threshold + ")) FROM PRPRIOR WHERE EarningsYear = " + y);
    // Deductions exempt from income tax come off the wages; employer accruals not exempt add to them.
    const bool deductions = db.numbers("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('PREMPD', 'PRPRIORD', 'PRDED')")[0][0] == 3;
    const auto d = !deductions ? std::vector<std::vector<long long>>{{0}} : db.numbers(
        quarterly("SELECT COALESCE(SUM(CASE WHEN x.ACCRUAL = 0 AND x.EXEMPTFEDTAX <> 0 THEN -p.QUARTER#USER "
          "WHEN x.ACCRUAL <> 0 AND x.EXEMPTFEDTAX = 0 THEN p.MATCHQUARTER#USER ELSE 0 END), 0) "
          "FROM PREMPD e JOIN PRPRIORD p ON p.EmployeeID = e.EmployeeID AND p.DedNumber = e.DedNumber "
          "AND p.EARNINGSYEAR = ", quarter) + y + " JOIN PRDED x ON x.DEDNUMBER = e.DedNumber "
          "JOIN PRPRIOR y ON y.EmployeeID = e.EmployeeID AND y.EarningsYear = " + y);
    const bool additional = company[0][2] != 0 && company[0][3] != 0;
    return {centsOf(r[0][0] + d[0][0]), centsOf(r[0][1]), centsOf(r[0][2]), centsOf(r[0][3]),
            additional ? centsOf(r[0][4]) : Decimal(0)};
}

TEST(Form941QuarterComputation, EachQuartersLinesAreTheSumsOfThePostedYearFigures)
{
    TestCompany c(year::copyOfYearCompany());
    testing::CompanyDatabase db(c.folder(), false);
    for (int quarter = 1; quarter <= 4; ++quarter) {
        SCOPED_TRACE("quarter " + std::to_string(quarter));
        FederalReturnFigures f;
        f.ModYear = year::year;
        f.ModQuarter = static_cast<std::uint8_t>(quarter);
        f.Mod941_5ai1 = Decimal("10.00");   // typed by the clerk: kept by the computation
        int lastPercent = 0;
        Form941QuarterComputation(c.session(), f, false, [&](int p) { lastPercent = p; });
        const QuarterSums want = sqlSums(db, quarter);
        EXPECT_EQ(f.Mod941_2, want.wages);
        EXPECT_EQ(f.Mod941_3, want.incomeTax);
        EXPECT_EQ(f.Mod941_5a1, want.socialSecurity);
        EXPECT_EQ(f.Mod941_5c1, want.medicare);
        EXPECT_EQ(f.Mod941_5d1, want.additionalMedicare);
        EXPECT_EQ(f.Mod941_5ai1, Decimal("10.00"));
        EXPECT_EQ(f.Mod941_1, 4u);
        EXPECT_EQ(lastPercent, 100);
        EXPECT_GT(f.Mod941_2, Decimal(0));
        // The Social Security crosser pays no Social Security after the first quarter; the others go on.
        EXPECT_GT(f.Mod941_5a1, Decimal(0));

        // Line 13a is the quarter's Schedule B total; the liabilities of the checks, each rounded on its
        // own, total line 12 to within a cent or two per check.
        EXPECT_EQ(f.Mod941_13a, f.ModABCTotal);
        const long long checks = db.numbers(
            "SELECT COUNT(*) FROM PRTRANS WHERE Paid <> 0 AND CheckDate BETWEEN " +
            std::to_string(Date::fromYmd(year::year, 3 * quarter - 2, 1).dayNumber()) + " AND " +
            std::to_string(Date::fromYmd(year::year, 3 * quarter, 28).dayNumber() + 3))[0][0];
        const Decimal gap = f.ModABCTotal.value() - f.Mod941_12.value();
        EXPECT_LE(gap < Decimal(0) ? -gap : gap, centsOf(2 * checks)) << "Schedule B " << f.ModABCTotal.value().toString()
                                                                    << " line 12 " << f.Mod941_12.value().toString();
        // The clerk's "Proceed" of the check before printing puts that gap into line 7: then they agree.
        if (!gap.isZero()) {
            f.Mod941_7 = f.Mod941_7.value() + gap;
            Form941LineAmounts(f);
            EXPECT_EQ(f.Mod941_12, f.ModABCTotal);
        }
    }
}

TEST(Form941QuarterComputation, TheYearsWageBaseIsNeverPutIntoTheCompanyRecord)
{
    TestCompany c(year::copyOfYearCompany());
    Session& s = c.session();
    testing::CompanyDatabase db(c.folder(), false);
    const long long onFile = db.numbers("SELECT SSLIMIT FROM SYSTEMS")[0][0];
    // The company record another window of the session holds in its buffer, changed and not saved.
    auto& sys = s.buffer<SYSTEMS>();
    setStored(On<SYSTEMS>(s));
    ASSERT_EQ(next<SYSTEMS>(s), err::None);
    sys.SSLIMIT = Decimal("1.00");
    for (std::uint16_t filed : {std::uint16_t(2020), std::uint16_t(year::year)}) {
        SCOPED_TRACE(filed);
        FederalReturnFigures f;
        f.ModYear = filed;   // 2020 has a wage base of its own (137,700.00); 2025 takes the company's
        f.ModQuarter = 1;
        Form941QuarterComputation(s, f, false);
        EXPECT_EQ(sys.SSLIMIT, Decimal("1.00"));
    }
    EXPECT_EQ(db.numbers("SELECT SSLIMIT FROM SYSTEMS")[0][0], onFile);
    // And the base of the file, not the buffer's, caps the crosser's wages.
    FederalReturnFigures f;
    f.ModYear = year::year;
    f.ModQuarter = 1;
    Form941QuarterComputation(s, f, false);
    EXPECT_EQ(f.Mod941_5a1, sqlSums(db, 1).socialSecurity);
}

TEST(Form941QuarterComputation, AnEmployeeWithoutYearFiguresCountsNowhere)
{
    TestCompany c(year::copyOfYearCompany());
    Session& s = c.session();
    FederalReturnFigures all;
    all.ModYear = year::year;
    all.ModQuarter = 2;
    Form941QuarterComputation(s, all, false);

    Alias<PRPRIOR> p(s);
    p.EmployeeID = year::biweeklyEmployee;
    p.EarningsYear = year::year;
    ASSERT_EQ(get(p, PRP::KEYEMPLOYEEYEAR), err::None);
    const Decimal hisWages = p.Q2FedGrossUser.value();
    ASSERT_EQ(del(p), err::None);
    FederalReturnFigures without;
    without.ModYear = year::year;
    without.ModQuarter = 2;
    Form941QuarterComputation(s, without, false);
    EXPECT_EQ(without.Mod941_1, all.Mod941_1 - 1);
    EXPECT_LT(without.Mod941_2, all.Mod941_2);
    EXPECT_LT(without.ModABCTotal, all.ModABCTotal);
    EXPECT_GT(hisWages, Decimal(0));
}

// The year company's employees have no deductions: the deduction rules are shown on rows added here.
TEST(Form941QuarterComputation, TaxExemptDeductionsLeaveTheWagesAndTaxedAccrualsJoinThem)
{
    TestCompany c(year::copyOfYearCompany());
    Session& s = c.session();
    auto line2 = [&](bool includeTaxDeferred) {
        FederalReturnFigures f;
        f.ModYear = year::year;
        f.ModQuarter = 2;
        Form941QuarterComputation(s, f, includeTaxDeferred);
        return f.Mod941_2.value();
    };
    const Decimal before = line2(false);
    const std::uint16_t e = year::hourlyOregon;
    c.add(PRDED{.DEDNUMBER = 31, .EXEMPTFEDTAX = 1, .ACCRUAL = 0});    // a 401(k): tax deferred
    c.add(PRDED{.DEDNUMBER = 32, .EXEMPTFEDTAX = 0, .ACCRUAL = 1});    // an employer accrual taxed as wages
    c.add(PRDED{.DEDNUMBER = 33, .EXEMPTFEDTAX = 1, .ACCRUAL = 1});    // an accrual exempt from the tax
    for (std::uint16_t d : {31, 32, 33, 34})   // 34 has no set-up: skipped
        c.add(PREMPD{.EmployeeID = e, .DedNumber = d});
    auto yearOf = [&](std::uint16_t d, const char* deducted, const char* matched) {
        PRPRIORD p{};
        p.EmployeeID = e;
        p.DedNumber = Decimal(static_cast<int>(d));
        p.EARNINGSYEAR = year::year;
        p.QUARTER2USER = Decimal(deducted);
        p.MATCHQUARTER2USER = Decimal(matched);
        c.add(p);
    };
    yearOf(31, "100.00", "7.00");
    yearOf(32, "9.00", "50.00");
    yearOf(33, "9.00", "60.00");
    yearOf(34, "1000.00", "1000.00");
    EXPECT_EQ(line2(false), before - Decimal(100) + Decimal(50));
    EXPECT_EQ(line2(true), before + Decimal(50));
}

} // namespace
} // namespace tespr
