// Form 941 across the year's end, on the new-year company (tests/support/NewYearCompany.h): a week ending in
// December paid on 2 January is the new year's first quarter, and its void in January takes it out of that
// quarter again; December's quarter keeps only the checks dated in it. Each line against SQL sums over the
// posted checks of the quarter.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Date.h"
#include "platform/session/testing/TestCompany.h"
#include "reports/federal_returns/FederalReturnFigures.h"
#include "reports/federal_returns/Form941.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/NewYearCompany.h"

namespace tespr {
namespace {

namespace ny = testing::newyear;

Decimal crossingCents(long long c) { return Decimal::fromParts(c, 2); }

TEST(Form941NewYear, AWeekEndingInDecemberPaidInJanuaryIsInTheNewYearsFirstQuarter)
{
    TestCompany c(ny::copyOfNewYearCompany());
    testing::CompanyDatabase db(c.folder(), false);
    const auto paid = [&](const std::string& column, int year, int quarter, const std::string& who = "") {
        return crossingCents(db.numbers("SELECT COALESCE(SUM(" + column + "), 0) FROM PRTRANS WHERE Paid <> 0 AND CheckDate "
                                  "BETWEEN " + std::to_string(Date::fromYmd(year, 3 * quarter - 2, 1).dayNumber()) +
                                  " AND " + std::to_string(Date::fromYmd(year, 3 * quarter, 28).dayNumber() + 3) + who)[0][0]);
    };
    const std::string kept = " AND EmployeeID = " + std::to_string(ny::keptEmployee);
    for (auto [year, quarter] : {std::pair{ny::newYear, 1}, {ny::year, 4}}) {
        SCOPED_TRACE(std::to_string(year) + " quarter " + std::to_string(quarter));
        FederalReturnFigures f;
        f.ModYear = static_cast<std::uint16_t>(year);
        f.ModQuarter = static_cast<std::uint8_t>(quarter);
        Form941QuarterComputation(c.session(), f, false);
        EXPECT_EQ(f.Mod941_2, paid("FedWages", year, quarter));
        EXPECT_EQ(f.Mod941_3, paid("Federal", year, quarter));
        EXPECT_EQ(f.Mod941_5a1, paid("SSWages", year, quarter));
        EXPECT_EQ(f.Mod941_5c1, paid("MCWages", year, quarter));
        EXPECT_EQ(f.Mod941_13a, f.ModABCTotal);
    }
    // January's quarter is the kept check alone: the voided one and its reversal add nothing.
    EXPECT_EQ(paid("GrossPay", ny::newYear, 1), paid("GrossPay", ny::newYear, 1, kept));
    EXPECT_GT(paid("GrossPay", ny::newYear, 1), Decimal(0));
    EXPECT_GT(paid("SSWages", ny::newYear, 1), Decimal(0));   // a new year's Social Security base
}

} // namespace
} // namespace tespr
