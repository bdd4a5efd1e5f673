// The lines of pay posted by the real windows and the real posting, read by SQL over the posted and the
// quarter companies: every check's taxable wages, taxes, accruals and match are parted among its lines to
// the cent; pay that is not taxed carries none of them; a check that crosses a wage base parts among its
// lines only what the base left; a void's reversal lines turn the original's round, line by line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/CompanyDatabase.h"
#include "tests/support/PostedCompany.h"
#include "tests/support/QuarterCompany.h"

namespace tespr {
namespace {

namespace quarter = testing::quarter;

// A figure of the line and the check's figure its lines add up to (SQL over the check `t`).
struct Figure {
    const char* line;
    std::string check;
    bool taxed;   // a tax or taxed wages: none on pay that is not taxed
};
const Figure figures[] = {
    {"SSWages", "t.SSWages", true},
    {"MCWages", "t.MCWages", true},
    {"FedWages", "t.FedWages", true},
    {"FUTAWages", "t.FUTAWages", true},
    {"StateWages", "t.StateWages", true},
    {"SUTAWages", "t.SUTAWages", true},
    {"StateUnempWages", "t.SUTAWages", true},
    {"SSAccrual", "t.SSAccrued", true},
    {"MCAccrual", "t.MCAccrued", true},
    {"FedUnempAccr", "t.FedUnemp", true},
    {"StateUnempAccr", "t.StateUnempAccr", true},
    {"StateWith", "t.State", true},
    {"StateUnempWith", "t.StateUnempWith", true},
    {"SDIWithheld", "t.SDIWithheld", true},
    {"TaxableFRTotal", "t.TXFringes", true},
    {"WCEmplr", "t.WCAccrued", false},
    {"LBEmplr", "t.LiabAccrued", false},
    {"FRTotal", "t.FREmpleTotal + t.FREmplrTotal", false},
    {"MatchAmount", "(SELECT COALESCE(SUM(m.MatchAmount), 0) FROM PRTDED m WHERE m.TransID = t.TransID)", false},
};

std::string quoted(const char* column) { return std::string("\"") + column + "\""; }

// The figures every posted check's lines add up to, and those some check of the two companies holds.
TEST(PostedLines, EveryChecksLinesAddUpToItsFiguresToTheCent)
{
    std::string lines, checks;
    for (const Figure& f : figures) {
        lines += ", SUM(d." + quoted(f.line) + ")";
        checks += ", " + f.check;
    }
    std::vector<bool> held(std::size(figures));
    for (auto copyOf : {&testing::posted::copyOfPostedCompany, &quarter::copyOfQuarterCompany}) {
        testing::CompanyDatabase db(copyOf());
        SCOPED_TRACE(db.folder().string());
        const auto rows = db.numbers("SELECT t.TransID" + lines + checks +
                                     " FROM PRTRANS t JOIN PRDETAIL d ON d.TransID = t.TransID GROUP BY t.TransID");
        ASSERT_EQ(rows.size(), std::size_t(db.numbers("SELECT COUNT(*) FROM PRTRANS")[0][0]));
        for (const auto& r : rows)
            for (std::size_t i = 0; i < std::size(figures); ++i) {
                EXPECT_EQ(r[1 + i], r[1 + std::size(figures) + i])
                    << figures[i].line << " of transaction " << r[0];
                held[i] = held[i] || r[1 + i] != 0;
            }
    }
    // The employer's taxes, the state's withholding and disability and the match are among them.
    for (const char* shown : {"SSAccrual", "MCAccrual", "FedUnempAccr", "StateUnempAccr", "StateWith", "SDIWithheld",
                              "MatchAmount"})
        for (std::size_t i = 0; i < std::size(figures); ++i)
            if (std::string_view(figures[i].line) == shown) {
                EXPECT_TRUE(held[i]) << shown;
            }
}

// Non-taxable other pay and a deduction line of a taxed check carry none of its taxes; a deduction line
// carries no match either.
TEST(PostedLines, PayThatIsNotTaxedCarriesNoneOfTheTaxes)
{
    testing::CompanyDatabase db(testing::posted::copyOfPostedCompany());
    std::string taxed, all;
    for (const Figure& f : figures) {
        all += std::string(all.empty() ? "" : " + ") + "ABS(d." + quoted(f.line) + ")";
        if (f.taxed)
            taxed += std::string(taxed.empty() ? "" : " + ") + "ABS(d." + quoted(f.line) + ")";
    }
    const auto rows = db.numbers("SELECT d.RecordType, " + taxed + ", " + all + ", d.Amount + d.Deduction FROM "
                                 "PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID WHERE d.RecordType IN (4, 5) "
                                 "AND t.SSAccrued > 0");
    int nonTaxable = 0, deduction = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE("a line of record type " + std::to_string(r[0]));
        EXPECT_NE(r[3], 0);
        EXPECT_EQ(r[r[0] == 4 ? 1 : 2], 0);
        ++(r[0] == 4 ? nonTaxable : deduction);
    }
    EXPECT_GT(nonTaxable, 0);
    EXPECT_GT(deduction, 0);
}

// Each crosser's check that crosses a wage base: its lines share what the base left of its pay, by their
// pay, and the tax on it, by their part of it; the checks after it carry none on any line.
TEST(PostedLines, ACheckCrossingAWageBasePartsOnlyWhatTheBaseLeft)
{
    testing::CompanyDatabase db(quarter::copyOfQuarterCompany());
    const struct {
        std::uint16_t employee;
        const char *wages, *tax, *checkTax;
    } crossings[] = {
        {quarter::socialSecurityCrosser, "SSWages", "SSAccrual", "SSAccrued"},
        {quarter::futaCrosser, "FUTAWages", "FedUnempAccr", "FedUnemp"},
        {quarter::futaCrosser, "SUTAWages", "StateUnempAccr", "StateUnempAccr"},
    };
    for (const auto& c : crossings) {
        SCOPED_TRACE(std::string(c.wages) + " of employee " + std::to_string(c.employee));
        const auto checks = db.numbers("SELECT TransID, GrossPay, " + quoted(c.wages) + ", " + quoted(c.checkTax) +
                                       " FROM PRTRANS WHERE Voided = 0 AND EmployeeID = " +
                                       std::to_string(c.employee) + " ORDER BY TransID");
        std::size_t at = 0;
        while (at < checks.size() && !(checks[at][2] > 0 && checks[at][2] < checks[at][1]))
            ++at;
        ASSERT_LT(at, checks.size()) << "no check crosses the base";
        const long long left = checks[at][2], tax = checks[at][3];
        ASSERT_GT(tax, 0);
        const auto lines = db.numbers("SELECT RegEarnings + OvtEarnings + PremiumEarnings + Amount, " +
                                      quoted(c.wages) + ", " + quoted(c.tax) + " FROM PRDETAIL WHERE TransID = " +
                                      std::to_string(checks[at][0]));
        long long wagesSum = 0, taxSum = 0;
        const double n = double(lines.size());
        for (const auto& l : lines) {
            wagesSum += l[1];
            taxSum += l[2];
            EXPECT_LE(std::abs(l[1] - double(left) * l[0] / checks[at][1]), n);
            EXPECT_LE(std::abs(l[2] - double(tax) * l[1] / left), n);
        }
        EXPECT_EQ(wagesSum, left);
        EXPECT_EQ(taxSum, tax);
        for (std::size_t later = at + 1; later < checks.size(); ++later)
            EXPECT_EQ(db.numbers("SELECT COUNT(*) FROM PRDETAIL WHERE TransID = " + std::to_string(checks[later][0]) +
                                 " AND (" + quoted(c.wages) + " <> 0 OR " + quoted(c.tax) + " <> 0)")[0][0],
                      0)
                << "transaction " << checks[later][0];
    }
}

// The void's reversal: each of its lines is the original's line in the same place, every figure turned
// round; the original's lines carry the employer's taxes and the state's withholding.
TEST(PostedLines, AVoidsReversalLinesTurnTheOriginalsRound)
{
    testing::CompanyDatabase db(quarter::copyOfQuarterCompany());
    const auto pair = db.numbers("SELECT TransID FROM PRTRANS WHERE Voided <> 0 ORDER BY TransID");
    ASSERT_EQ(pair.size(), 2u);
    std::string columns;
    for (const Figure& f : figures)
        columns += std::string(columns.empty() ? "" : ", ") + quoted(f.line);
    const auto linesOf = [&](long long trans) {
        return db.numbers("SELECT " + columns + " FROM PRDETAIL WHERE TransID = " + std::to_string(trans) +
                          " ORDER BY _rid");
    };
    const auto original = linesOf(pair[0][0]), reversal = linesOf(pair[1][0]);
    ASSERT_EQ(original.size(), reversal.size());
    ASSERT_FALSE(original.empty());
    std::vector<long long> held(std::size(figures));
    for (std::size_t l = 0; l < original.size(); ++l)
        for (std::size_t i = 0; i < std::size(figures); ++i) {
            EXPECT_EQ(reversal[l][i], -original[l][i]) << figures[i].line << " of line " << l + 1;
            held[i] += std::llabs(original[l][i]);
        }
    for (std::size_t i = 0; i < std::size(figures); ++i)
        if (std::string_view line = figures[i].line;
            line == "SSAccrual" || line == "MCAccrual" || line == "FedUnempAccr" || line == "StateUnempAccr" ||
            line == "StateWith") {
            EXPECT_GT(held[i], 0) << line;
        }
}

} // namespace
} // namespace tespr
