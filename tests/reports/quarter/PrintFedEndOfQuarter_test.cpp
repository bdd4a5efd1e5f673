// The federal quarter-end report on the quarter company: its federal section's figures against sums this
// test makes with SQL over the posted checks, their lines and the year figures, for the first quarter
// (from the year figures) and for the same quarter as a fiscal-period range (from the checks).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/library/Library.h"
#include "platform/runtime/Date.h"
#include "reports/quarter_end/FederalQuarterEndFigures.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/QuarterCompany.h"

namespace tespr {
namespace federalquartertest {

namespace quarter = testing::quarter;
namespace fq = federalquarter;

// The frame's selection rules are its own tests'; here every employee is the run's.
const fq::EmployeeTest everyone = [](const PREMP&) { return true; };

Decimal cents(const std::string& v) { return Decimal::fromParts(v.empty() ? 0 : std::stoll(v), 2); }

struct QuarterClerk : testing::posted::PostedClerk {
    QuarterClerk() : PostedClerk(quarter::copyOfQuarterCompany()) { userRights(s).EXECPR = 1; }
    std::vector<std::vector<std::string>> sql(const std::string& q) const { return sqlRows(company.folder(), q); }
};

// The quarter's checks by check date, as the database keeps days.
std::string quarterDates(const char* alias = "")
{
    const std::string a = *alias ? std::string(alias) + "." : "";
    return a + "CheckDate BETWEEN " + std::to_string(Date::fromYmd(quarter::year, 1, 1).dayNumber()) + " AND " +
           std::to_string(Date::fromYmd(quarter::year, 3, 31).dayNumber());
}

// A federal definition of the quarter company's first quarter: as the calendar quarter, or as the range
// of its three fiscal periods.
PRLIMITS definition(bool asRange)
{
    PRLIMITS d{};
    d.Report = "Quarter End";
    d.STATEFEDERAL = "F";
    d.PRINTORDER = "I";
    d.W2YEAR = quarter::year;
    d.QUARTER = asRange ? 6 : quarter::quarterOfYear;
    d.FPFROM = 1;
    d.FPTO = 3;
    return fq::loadedDefinition(d);
}

TEST(FederalQuarterEndFigures, EveryFigureEqualsTheSumsOfThePostedQuarter)
{
    for (bool asRange : {false, true}) {
        SCOPED_TRACE(asRange ? "fiscal-period range" : "calendar quarter");
        QuarterClerk c;
        const fq::FederalSection f = fq::federalSection(c.s, definition(asRange), everyone);
        EXPECT_EQ(f.periods.quarterFromRange, asRange ? 1 : 0);
        EXPECT_EQ(f.periods.periodStart, Date::fromYmd(quarter::year, 1, 1));
        EXPECT_EQ(f.periods.periodEnd, Date::fromYmd(quarter::year, 3, 31));

        // Per employee: the void and its reversal are both in these sums and add nothing.
        const auto sums = c.sql("SELECT EmployeeID, SUM(GrossPay), SUM(Federal), SUM(RegHours + OvtHours + PremiumHours), "
                                "SUM(FUTAWages), SUM(GrossPay - FedWages), SUM(NonTaxPay), SUM(SSTIPS) FROM PRTRANS "
                                "WHERE Paid = 1 AND " + quarterDates() + " GROUP BY EmployeeID ORDER BY EmployeeID");
        ASSERT_EQ(sums.size(), 4u);
        ASSERT_EQ(f.lines.size(), sums.size());
        fq::FederalTotals expected;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            const auto& row = sums[i];
            const fq::FederalLine& l = f.lines[i];
            SCOPED_TRACE("employee " + row[0]);
            EXPECT_EQ(std::to_string(l.employee), row[0]);
            EXPECT_EQ(l.QTDFEDGROSS, cents(row[1]) - cents(row[5]));
            EXPECT_EQ(l.YTDFEDGROSS, cents(row[1]) - cents(row[5]));
            EXPECT_EQ(l.QTDFEDTAX, cents(row[2]));
            EXPECT_EQ(l.QTDHOURS, cents(row[3]));
            EXPECT_EQ(l.QTDFUTA, cents(row[4]));
            EXPECT_EQ(l.EMPFUTAABLE, cents(row[4]));
            EXPECT_EQ(l.QTDNONTAX, cents(row[5]));
            EXPECT_EQ(l.QTDNONTAXINCOME, cents(row[6]));
            EXPECT_EQ(l.QTDTIPS, cents(row[7]));
            EXPECT_EQ(l.ERR, "");
            expected.TOTQTDFEDGROSS += l.QTDFEDGROSS;
            expected.TOTQTDFEDTAX += cents(row[2]);
            expected.TOTQTDFUTA += cents(row[4]);
        }
        EXPECT_EQ(f.totals.TOTQTDFEDGROSS, expected.TOTQTDFEDGROSS);
        EXPECT_EQ(f.totals.TOTYTDFEDGROSS, expected.TOTQTDFEDGROSS);
        EXPECT_EQ(f.totals.TOTQTDFEDTAX, expected.TOTQTDFEDTAX);
        EXPECT_EQ(f.totals.TOTQTDFUTA, expected.TOTQTDFUTA);
        EXPECT_EQ(f.totals.TOTYTDFUTA, expected.TOTQTDFUTA);
        // Everyone's FUTA base is crossed inside the quarter.
        EXPECT_EQ(f.totals.TOTQTDFUTA, Decimal::fromParts(4 * quarter::futaBaseCents, 2));

        // The FUTA summary: the lines' FUTA wages and accruals of the quarter's checks, the void's pair left
        // out; every state has the company's rate, so one line and no totals line.
        const auto futa = c.sql("SELECT SUM(d.FUTAWages), SUM(d.FedUnempAccr) FROM PRDETAIL d JOIN PRTRANS t ON "
                                "t.TransID = d.TransID WHERE t.Paid = 1 AND t.Voided = 0 AND d.FUTAWages <> 0 AND " +
                                quarterDates("t"))[0];
        ASSERT_EQ(f.futaLines.size(), 1u);
        EXPECT_FALSE(f.futaTotalsLine);
        EXPECT_EQ(f.futaLines[0].rate, Decimal::fromParts(600, 3));
        EXPECT_EQ(f.futaLines[0].quarterWages, cents(futa[0]));
        EXPECT_EQ(f.futaLines[0].quarterAmount, cents(futa[1]));
        EXPECT_EQ(f.futaLines[0].yearWages, cents(futa[0]));
        EXPECT_EQ(f.futaLines[0].yearAmount, cents(futa[1]));
        EXPECT_EQ(f.allocationFailures, 0);

        // The counts: per month (its fiscal period) the employees paid in it, those whose pay period ended
        // on the 12th up to the period's length after, and none of them women.
        std::map<int, std::set<std::string>> paid, onTheDay;
        for (auto& r : c.sql("SELECT t.FPPaid, t.EmployeeID, t.PeriodEndDate, e.PayPeriods FROM PRTRANS t JOIN PREMP e ON "
                             "e.EmployeeID = t.EmployeeID WHERE t.Paid = 1 AND t.Voided = 0 AND " + quarterDates("t"))) {
            const int month = std::stoi(r[0]), endDay = Date(std::stoi(r[2])).day();
            const int periods = std::stoi(r[3]);
            paid[month].insert(r[1]);
            if (endDay >= 12 && endDay <= std::min(28, 365 / periods + 11))
                onTheDay[month].insert(r[1]);
        }
        ASSERT_EQ(paid.size(), 3u);
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(f.counts.total[m], int(paid[m + 1].size())) << "month " << m + 1;
            EXPECT_EQ(f.counts.onDay[m], int(onTheDay[m + 1].size())) << "month " << m + 1;
            EXPECT_EQ(f.counts.women[m], 0);
        }
        EXPECT_EQ(f.counts.quarterTotal, 4);

        // Over the limit: each employee by what his FUTA-able pay of the year ran past the base; a range
        // reads the checks' FUTA wages, which the posting kept within it.
        if (asRange) {
            EXPECT_TRUE(f.overLimit.empty());
            continue;
        }
        ASSERT_EQ(f.overLimit.size(), 4u);
        for (auto& o : f.overLimit) {
            const auto gross = c.sql("SELECT SUM(GrossPay) FROM PRTRANS WHERE Paid = 1 AND EmployeeID = " +
                                     std::to_string(o.employeeId) + " AND " + quarterDates())[0][0];
            EXPECT_EQ(o.overLimit, cents(gross) - Decimal::fromParts(quarter::futaBaseCents, 2)) << o.employeeId;
        }
    }
}

// The checks the section reads leave out the void and its reversal, and stand in employee and
// transaction order.
TEST(FederalQuarterEndFigures, TheChecksReadLeaveTheVoidOut)
{
    QuarterClerk c;
    const PRLIMITS d = definition(true);
    const auto checks = fq::quarterChecks(c.s, d, fq::periodBounds(c.s, d, fq::companySettings(c.s)));
    const auto rows = c.sql("SELECT COUNT(*) FROM PRTRANS WHERE Paid = 1 AND Voided = 0")[0][0];
    EXPECT_EQ(checks.size(), std::stoul(rows));
    std::set<std::string> voided;
    for (auto& r : c.sql("SELECT TransID FROM PRTRANS WHERE Voided <> 0"))
        voided.insert(r[0]);
    ASSERT_EQ(voided.size(), 2u);
    for (std::size_t i = 0; i < checks.size(); ++i) {
        EXPECT_FALSE(voided.count(std::to_string(checks[i].transId)));
        if (i > 0)
            EXPECT_TRUE(checks[i - 1].employee < checks[i].employee ||
                        (checks[i - 1].employee == checks[i].employee && checks[i - 1].transId < checks[i].transId));
    }
}

} // namespace federalquartertest
} // namespace tespr
