// The federal quarter-end report across the year's end, on the new-year company
// (tests/support/NewYearCompany.h): a week ending in December paid on 2 January is in the new year's first
// quarter, and its void in January takes it out again there; December's quarter keeps only the checks dated
// in it. Each employee's figures against SQL sums over the posted checks.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "reports/quarter_end/FederalQuarterEndFigures.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/NewYearCompany.h"
#include "tests/support/PostedClerk.h"

namespace tespr {
namespace {

namespace ny = testing::newyear;
namespace fq = federalquarter;

struct NewYearClerk : testing::posted::PostedClerk {
    NewYearClerk() : PostedClerk(ny::copyOfNewYearCompany()) { userRights(s).EXECPR = 1; }
};

TEST(FederalQuarterEndNewYear, AWeekEndingInDecemberPaidInJanuaryIsTheNewYearsFirstQuarter)
{
    NewYearClerk c;
    for (auto [year, quarter] : {std::pair{ny::newYear, 1}, {ny::year, 4}}) {
        SCOPED_TRACE(std::to_string(year) + " quarter " + std::to_string(quarter));
        PRLIMITS d{};
        d.Report = "Quarter End";
        d.STATEFEDERAL = "F";
        d.PRINTORDER = "I";
        d.W2YEAR = static_cast<UShort>(year);
        d.QUARTER = static_cast<Byte>(quarter);
        const fq::FederalSection f =
            fq::federalSection(c.s, fq::loadedDefinition(d), [](const PREMP&) { return true; });
        EXPECT_EQ(f.periods.periodStart, Date::fromYmd(year, 1, 1));   // the year to date from its first period
        const std::string dates = " AND CheckDate BETWEEN " +
                                  std::to_string(Date::fromYmd(year, 3 * quarter - 2, 1).dayNumber()) + " AND " +
                                  std::to_string(Date::fromYmd(year, 3 * quarter, 28).dayNumber() + 3);
        std::map<std::uint16_t, const fq::FederalLine*> lines;
        for (const auto& l : f.lines)
            lines[l.employee] = &l;
        for (UShort e : {ny::keptEmployee, ny::voidedInJanuary}) {
            SCOPED_TRACE(e);
            const std::string of = " FROM PRTRANS WHERE Paid = 1 AND EmployeeID = " + std::to_string(e) + dates;
            const Decimal federal = sqlAmount(c.company.folder(), "SELECT COALESCE(SUM(Federal), 0)" + of);
            const Decimal gross = sqlAmount(c.company.folder(), "SELECT COALESCE(SUM(FedWages), 0)" + of);
            const auto line = lines.find(e);
            if (line == lines.end()) {
                EXPECT_EQ(gross, Decimal(0));
                continue;
            }
            EXPECT_EQ(line->second->QTDFEDTAX, federal);
            EXPECT_EQ(line->second->QTDFEDGROSS, gross);
        }
        if (year == ny::newYear) {
            ASSERT_TRUE(lines.count(ny::keptEmployee));
            EXPECT_GT(lines[ny::keptEmployee]->QTDFEDGROSS, Decimal(0));
            // The void and its reversal are both January's.
            EXPECT_EQ(sqlAmount(c.company.folder(), "SELECT COALESCE(SUM(GrossPay), 0) FROM PRTRANS WHERE EmployeeID = " +
                                                        std::to_string(ny::voidedInJanuary) + dates),
                      Decimal(0));
        }
    }
}

} // namespace
} // namespace tespr
