// The FICA section of the federal quarter-end report on the quarter company: each employee's Social
// Security and Medicare wages and amounts withheld against sums this test makes with SQL over the posted
// checks, and the summary's 941 amounts as 12.4 %, 2.9 % and 0.9 % of the wages to the cent (the salaried
// California employee crosses the Social Security base and the Additional Medicare threshold inside the
// quarter); the void and its reversal add nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "reports/quarter_end/FederalQuarterEndFigures.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/QuarterCompany.h"

namespace tespr {
namespace ficaquartertest {

namespace quarter = testing::quarter;
namespace fq = federalquarter;

// The frame's selection rules are its own tests'; here every employee is the run's.
const fq::EmployeeTest everyone = [](const PREMP&) { return true; };

Decimal cents(const std::string& v) { return Decimal::fromParts(v.empty() ? 0 : std::stoll(v), 2); }
// A rate of wages, to the cent, half away from zero; `rate` in thousandths of a percent.
Decimal rateOf(const Decimal& wages, long long rate) { return (wages * Decimal::fromParts(rate, 5)).round(2); }

struct FicaClerk : testing::posted::PostedClerk {
    FicaClerk() : PostedClerk(quarter::copyOfQuarterCompany()) { userRights(s).EXECPR = 1; }
    std::vector<std::vector<std::string>> sql(const std::string& q) const { return sqlRows(company.folder(), q); }
    fq::FicaSection run(int quarterKind)
    {
        PRLIMITS d{};
        d.Report = "Quarter End";
        d.STATEFEDERAL = "F";
        d.PRINTORDER = "I";
        d.W2YEAR = quarter::year;
        d.QUARTER = static_cast<Byte>(quarterKind);
        d.FPFROM = 1;
        d.FPTO = 3;
        d = fq::loadedDefinition(d);
        return fq::ficaSection(s, d, fq::periodBounds(s, d, fq::companySettings(s)), everyone);
    }
};

const std::string kQuarter = "CheckDate BETWEEN " + std::to_string(Date::fromYmd(quarter::year, 1, 1).dayNumber()) +
                             " AND " + std::to_string(Date::fromYmd(quarter::year, 3, 31).dayNumber());

TEST(FicaQuarterEndFigures, WagesWithheldAndThe941AmountsEqualThePostedQuarter)
{
    for (int kind : {quarter::quarterOfYear, 6}) {
        SCOPED_TRACE(kind == 6 ? "fiscal-period range" : "calendar quarter");
        FicaClerk c;
        const fq::FicaSection f = c.run(kind);
        const auto sums = c.sql("SELECT EmployeeID, SUM(GrossPay), SUM(SSWages), SUM(SSWithheld), SUM(MCWages), "
                                "SUM(MCWithheld), SUM(FedWages) FROM PRTRANS WHERE " + kQuarter +
                                " GROUP BY EmployeeID ORDER BY EmployeeID");
        ASSERT_EQ(f.lines.size(), sums.size());
        Decimal ssWages, mcWages;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            const auto& r = sums[i];
            const fq::FicaLine& l = f.lines[i];
            SCOPED_TRACE("employee " + r[0]);
            EXPECT_EQ(std::to_string(l.employee), r[0]);
            EXPECT_EQ(l.QTDFEDGROSS, cents(r[1]));
            EXPECT_EQ(l.YTDFEDGROSS, cents(r[6]));
            EXPECT_EQ(l.QTDSSWAGE, cents(r[2]));
            EXPECT_EQ(l.QTDSSDED, cents(r[3]));
            EXPECT_EQ(l.QTDMEDICAREWAGE, cents(r[4]));
            EXPECT_EQ(l.QTDMEDICAREDED, cents(r[5]));
            EXPECT_TRUE(l.QTDNONSS.isZero() && l.QTDNONMC.isZero());
            // Withheld check by check, the amounts may differ from 6.2 % of the quarter's wages by cents.
            Decimal variance = cents(r[3]) - rateOf(cents(r[2]), 6'200);
            EXPECT_EQ(l.UNDERACCRUAL, variance.abs() < Decimal::fromParts(5, 2) ? Decimal(0) : variance);
            ssWages += cents(r[2]);
            mcWages += cents(r[4]);
        }
        EXPECT_EQ(f.totals.TOTQTDSSWAGE, ssWages);
        EXPECT_EQ(f.totals.TOTQTDMEDICAREWAGE, mcWages);
        // The crosser's Social Security wages stop at the base.
        EXPECT_EQ(f.lines[1].QTDSSWAGE, Decimal::fromParts(quarter::socialSecurityBaseCents, 2));
        EXPECT_EQ(f.WAGELIMITSTRING1, "Limit: $176,100.00");
        EXPECT_EQ(f.WAGELIMITSTRING2, "No Wage Limit");

        EXPECT_EQ(f.SS941, rateOf(ssWages, 12'400));
        EXPECT_EQ(f.MC941, rateOf(mcWages, 2'900));
        EXPECT_EQ(f.SSEMPAMT, rateOf(ssWages, 6'200));
        EXPECT_EQ(f.MCEMPAMT, rateOf(mcWages, 1'450));
        // The Additional Medicare: what the employees paid over the employer's Medicare, 0.9 % of the
        // crosser's wages over the threshold, and its wages back from it.
        const auto crosser = c.sql("SELECT SUM(MCWages), SUM(MCWithheld - MCAccrued) FROM PRTRANS WHERE EmployeeID = " +
                                   std::to_string(quarter::socialSecurityCrosser) + " AND " + kQuarter)[0];
        const Decimal over = cents(crosser[0]) - Decimal::fromParts(quarter::medicareThresholdCents, 2);
        ASSERT_GT(over, Decimal(0));
        EXPECT_EQ(f.ADDMCEMPAMT, rateOf(over, 900));
        EXPECT_EQ(f.ADDMCEMPAMT, cents(c.sql("SELECT SUM(MCWithheld - MCAccrued) FROM PRTRANS WHERE " + kQuarter)[0][0]));
        EXPECT_EQ(f.TOTQTDADDMCWAGE, over);
        EXPECT_EQ(rateOf(f.TOTQTDADDMCWAGE, 900), f.ADDMCEMPAMT);
        EXPECT_EQ(f.TOTALMEDICARETARGET, f.MCEMPAMT + f.ADDMCEMPAMT);
        EXPECT_EQ(f.SSRATE2, "( x 6.20% = )");
        EXPECT_EQ(f.ADDMCRATE, "( x 0.9% = )");
        // Withheld to the cent of its rates: no note.
        EXPECT_EQ(f.note, "");
    }
}

// An employee for whom no FICA is calculated stays in the federal section and leaves the FICA section.
TEST(FicaQuarterEndFigures, AnEmployeeWithoutFicaIsLeftOut)
{
    FicaClerk c;
    Alias<PREMP> e(c.s);
    e.EmployeeID = quarter::salariedOregon;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.FICA = 0;
    ASSERT_EQ(put(e), err::None);
    const fq::FicaSection f = c.run(quarter::quarterOfYear);
    ASSERT_EQ(f.lines.size(), 3u);
    for (auto& l : f.lines)
        EXPECT_NE(l.employee, quarter::salariedOregon);
    PRLIMITS d{};
    d.W2YEAR = quarter::year;
    d.QUARTER = quarter::quarterOfYear;
    EXPECT_EQ(fq::selectedEmployees(c.s, d, everyone, false).size(), 4u);
}

} // namespace ficaquartertest
} // namespace tespr
