// The unemployment quarterly tax report on the quarter company: the exported lines of each state against
// the posted checks and lines summed with SQL (hours, gross, wages subject to SUI, the SUI wages below the
// base and the excess, the totals and the amount owed); the hours column left out; and the SUI wages capped
// against the year's base less what the earlier quarters already took.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reports/state_quarter_end/StateFamily.h"
#include "suite/tesdata/PRPRIORS.h"
#include "tests/reports/state_quarter/StateQuarterCompany.h"

namespace tespr {
namespace {

using namespace statetests;

TEST(PrintStateEndofQuarter3, ExportsTheSuiWagesOfEachStatesPostedChecks)
{
    StateQuarterCompany q;
    const Rows rows = q.exported(PrintStateEndofQuarter3, q.definition(3, [](PRLIMITS& d) {
        d.INCLUDEADDRESS = 1;   // "Include Hours"
        d.BURDEN = 1;
    }).LimitID);
    const std::string quarterChecks = checkDatesIn(1, 3);
    const struct {
        const char* state;
        const char* rate;
        std::vector<std::pair<UShort, const char*>> byName;
    } states[] = {{"CA", "3.4", {{quarter::salariedCalifornia, "Hale, Victor"}, {quarter::hourlyCalifornia, "Ortiz, Lena"}}},
                  {"OR", "2.4", {{quarter::hourlyOregon, "Bell, Marcus"}, {quarter::salariedOregon, "Lindqvist, Grace"}}}};
    for (auto& st : states) {
        SCOPED_TRACE(st.state);
        const std::string name = q.db.rows("SELECT TRIM(StateName) FROM PRSTATE WHERE StateID = '" + std::string(st.state) + "'")[0][0];
        const Rows part = section(rows, "State (" + name + ") Unemployment Tax Report  -  First Quarter - 2025", 11);
        ASSERT_EQ(part.size(), 11u);
        EXPECT_EQ(part[2], (std::vector<std::string>{"Employee", "", "", "", "", "SUI Exempt", "Wages Subject", "SUI Wages",
                                                     "Wages In Exess"}));
        EXPECT_EQ(part[3], (std::vector<std::string>{"Name", "ID", "SSN", "Hours", "Gross Wages", "Deductions", "to SUI",
                                                     "Below SUI Limit", "of SUI Limit"}));
        const long long base = q.number("SELECT UnempWageLimit FROM PRSTATE WHERE StateID = '" + std::string(st.state) + "'");
        Decimal hours, gross, sui, excess;
        for (std::size_t i = 0; i < st.byName.size(); ++i) {
            const auto [id, employee] = st.byName[i];
            const Decimal h = q.amount("SELECT SUM(RegHours + OvtHours + PremiumHours) FROM PRTRANS t WHERE t.Paid <> 0 AND "
                                       "t.EmployeeID = " + std::to_string(id) + " AND " + quarterChecks),
                          g = q.lines("d.StateWages", id, st.state, quarterChecks);
            // The first quarter: the year's base is the whole room, and the posted unemployment wages took it.
            const Decimal below = std::min(g, Decimal::fromParts(base, 2));
            EXPECT_EQ(below, q.lines("d.StateUnempWages", id, st.state, quarterChecks));
            EXPECT_EQ(part[4 + i], (std::vector<std::string>{employee, std::to_string(id), "000-00-0000", money(h), money(g),
                                                             money(Decimal(0)), money(g), money(below), money(g - below)}));
            hours += h;
            gross += g;
            sui += below;
            excess += g - below;
        }
        EXPECT_GT(hours, Decimal(0));
        EXPECT_EQ(part[6], (std::vector<std::string>{"", "", "", money(hours), money(gross), money(Decimal(0)), money(gross),
                                                     money(sui), money(excess)}));
        EXPECT_EQ(part[9].at(7), money(div(sui * Decimal(st.rate), Decimal(100), 2)));
    }
    EXPECT_FALSE(section(rows, "401k Included in Gross Wages", 1).empty());
}

TEST(PrintStateEndofQuarter3, WithoutHoursTheColumnIsLeftOut)
{
    StateQuarterCompany q;
    const ULong id = q.definition(3, [](PRLIMITS& d) { d.StateID = "OR"; }).LimitID;
    const Rows rows = q.exported(PrintStateEndofQuarter3, id);
    const Rows part = section(rows, "Employee", 2);
    ASSERT_EQ(part.size(), 2u);
    EXPECT_EQ(part[0], (std::vector<std::string>{"Employee", "", "", "", "SUI Exempt", "Wages Subject", "SUI Wages", "Wages In Exess"}));
    EXPECT_EQ(part[1].size(), 8u);
    EXPECT_EQ(section(rows, "Bell, Marcus", 1).at(0).size(), 8u);
    const auto pages = q.printed(PrintStateEndofQuarter3, id);
    ASSERT_FALSE(pages.empty());
    EXPECT_FALSE(shows(pages[0], "Hours"));
    EXPECT_TRUE(shows(pages[0], "Wages In Excess"));
}

// A second quarter whose figures a clerk entered for California's crosser, reporting 5,000.00 of
// unemployment wages although the first quarter already took the year's 7,000.00 base (the quarter company
// posts one quarter; the second one's per-year figures are typed as the employee's state form keeps them):
// the report caps the SUI wages at what the base leaves, nothing, and shows the gross in excess.
TEST(PrintStateEndofQuarter3, SuiWagesStopAtWhatTheYearsBaseLeaves)
{
    StateQuarterCompany q;
    const Decimal secondQuarterGross("12220");
    {
        Alias<PRPRIORS> p(q.s);
        p.EmployeeID = quarter::futaCrosser;
        p.StateID = "CA";
        p.EarningsYear = quarter::year;
        ASSERT_EQ(get(p, PRPS::KEYEMPLOYEESTATEYEAR), err::None);
        p.Q2StateGrossUser = secondQuarterGross;
        p.Q2UnemploymentWagesUser = Decimal(5000);
        ASSERT_EQ(put(p), err::None);
    }
    const Rows rows = q.exported(PrintStateEndofQuarter3, q.definition(3, [](PRLIMITS& d) {
        d.QUARTER = 2;
        d.StateID = "CA";
    }).LimitID);
    const Rows line = section(rows, "Ortiz, Lena", 1);
    ASSERT_EQ(line.size(), 1u);
    const Decimal firstQuarter = q.lines("d.StateUnempWages", quarter::futaCrosser, "CA", checkDatesIn(1, 3));
    ASSERT_EQ(firstQuarter, Decimal::fromParts(quarter::firstStateUnemploymentBaseCents, 2));
    EXPECT_EQ(line[0], (std::vector<std::string>{"Ortiz, Lena", std::to_string(quarter::futaCrosser), "000-00-0000",
                                                 money(secondQuarterGross), money(Decimal(0)), money(secondQuarterGross),
                                                 money(Decimal(0)), money(secondQuarterGross)}));
}

} // namespace
} // namespace tespr
