// State format 4, the employer's quarterly wage report, on the quarter company: each employee's exported
// line against the posted lines of the report's state summed with SQL, the totals and the explanation; a
// resident's wages over all his states, a non-resident's of the report's state alone; California's SDI;
// a fiscal range over the void and its reversal; executives; the PDF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reports/state_quarter_end/StateFormatRuns.h"

namespace tespr {
namespace {

using namespace statetests;

// The report as the dispatcher runs it: through the procedure table.
void format4(Session& s) { callProcedure(s, "PRINTSTATEENDOFQUARTER4@F"); }

struct WageReportTest : ::testing::Test, StateFormatRun {
    WageReportTest() : StateFormatRun(format4) {}
    PRLIMITS wageReport(const char* state, const std::function<void(PRLIMITS&)>& change = {})
    {
        return definition(4, [&](PRLIMITS& d) {
            d.StateID = state;
            if (change)
                change(d);
        });
    }
};


// Oregon's first quarter: its two employees, residents both, each line his Oregon lines' wages and
// withholdings; the totals, and the two explanation lines.
TEST_F(WageReportTest, EachLineIsTheEmployeesPostedLinesOfTheState)
{
    const Rows rows = exported(wageReport("OR"));
    const std::string name = "Oregon";
    const auto all = sections(rows, company());
    ASSERT_EQ(all.size(), 1u);
    const auto it = all.find("Oregon Quarterly Wage Report  -  First Quarter - 2025");
    ASSERT_NE(it, all.end());
    const Rows& r = it->second;
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[0], std::vector<std::string>{""});
    EXPECT_EQ(r[1], (std::vector<std::string>{"Employee", "", "", "", "Gross Wages **", "", "State", "Local"}));
    EXPECT_EQ(r[2], (std::vector<std::string>{"Name", "ID", "SSN", "OR Resident", "Year", "Quarter", "Withholding",
                                              "Withholding"}));
    Decimal year, state, local;
    const UShort inNameOrder[] = {quarter::hourlyOregon, quarter::salariedOregon};   // Bell, Lindqvist
    for (std::size_t i = 0; i < 2; ++i) {
        const UShort e = inNameOrder[i];
        SCOPED_TRACE(e);
        const Decimal gross = lines("d.StateWages", e, "OR", quarterChecks);
        const Decimal withheld = lines("d.StateWith", e, "OR", quarterChecks);
        const Decimal localTax = lines("d.LocWith + d.Loc2With", e, "OR", quarterChecks);
        EXPECT_EQ(r[3 + i], (std::vector<std::string>{r[3 + i][0], std::to_string(e), "000-00-0000", "Yes", money(gross),
                                                      money(gross), money(withheld), money(localTax)}));
        year += gross, state += withheld, local += localTax;
    }
    EXPECT_GT(local, Decimal()) << "Portland's tax";
    EXPECT_EQ(r[5], (std::vector<std::string>{"", "", "", "", money(year), money(year), money(state), money(local)}));
    EXPECT_EQ(r[6], std::vector<std::string>{""});
    EXPECT_EQ(r[7], (std::vector<std::string>{"", "**", "If Employee is a Resident of " + name +
                                                          ", then Wage amounts include all states."}));
    EXPECT_EQ(r[8], (std::vector<std::string>{"", "", "If Employee is NOT a Resident of " + name +
                                                              ", then Wage amounts include only " + name + " Wages."}));
    EXPECT_EQ(r[9], std::vector<std::string>{""});
}

// A resident's line adds his wages of every state and keeps the report state's withholding; a
// non-resident's shows the report state's alone. In California the local column is the SDI withheld.
TEST_F(WageReportTest, ResidentsWagesCoverAllTheirStates)
{
    const UShort grace = quarter::salariedOregon, lena = quarter::hourlyCalifornia;
    // Year figures typed for a state the posting never paid them in (a move during the quarter).
    stateFigures(grace, "CA", [](PRPRIORS& p) {
        p.Q1StateGrossUser = Decimal(500), p.YTDStateGrossUser = Decimal(500), p.Q1StateTaxUser = Decimal(20);
    });
    stateFigures(lena, "OR", [](PRPRIORS& p) {
        p.Q1StateGrossUser = Decimal(700), p.YTDStateGrossUser = Decimal(700), p.Q1StateTaxUser = Decimal(30);
    });
    const Rows oregon = exported(wageReport("OR"));
    const Decimal graceOregon = lines("d.StateWages", grace, "OR", quarterChecks);
    const auto* g = lineOf(oregon, grace, 8);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ((*g)[3], "Yes");
    EXPECT_EQ((*g)[4], money(graceOregon + Decimal(500)));
    EXPECT_EQ((*g)[5], money(graceOregon + Decimal(500)));
    EXPECT_EQ((*g)[6], money(lines("d.StateWith", grace, "OR", quarterChecks)));
    const auto* l = lineOf(oregon, lena, 8);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(*l, (std::vector<std::string>{"Ortiz, Lena", std::to_string(lena), "000-00-0000", "No", "700.00", "700.00",
                                            "30.00", "0.00"}));

    const Rows california = exported(wageReport("CA"));
    EXPECT_EQ(section(california, "Employee", 1).at(0).back(), "SDI");
    const auto* nonResident = lineOf(california, grace, 8);
    ASSERT_NE(nonResident, nullptr);
    EXPECT_EQ((*nonResident)[3], "No");
    EXPECT_EQ((*nonResident)[4], "500.00");
    const auto* resident = lineOf(california, lena, 8);
    ASSERT_NE(resident, nullptr);
    EXPECT_EQ((*resident)[4], money(lines("d.StateWages", lena, "CA", quarterChecks) + Decimal(700)));
    EXPECT_EQ((*resident)[7], money(lines("d.SDIWithheld", lena, "CA", quarterChecks)));
}

// A fiscal range over the quarter holds the void and its reversal: the voided employee's line is the wages
// of his other checks. An executive's line needs the right.
TEST_F(WageReportTest, TheVoidAddsNothingAndExecutivesNeedTheRight)
{
    const UShort voided = quarter::voidedEmployee;
    const Rows range = exported(wageReport("OR", [&](PRLIMITS& d) {
        d.QUARTER = 6;
        d.FPFROM = periodOf(1);
        d.FPTO = periodOf(3);
    }));
    EXPECT_FALSE(sections(range, company()).at("State (Oregon) Quarterly Wage Report").empty());
    const auto* v = lineOf(range, voided, 8);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ((*v)[5], money(lines("d.StateWages", voided, "OR", quarterChecks + " AND t.Voided = 0")));

    changeEmployee(quarter::salariedOregon, [](PREMP& e) { e.Executive = 1; });
    userRights(s).EXECPR = 0;
    const Rows rows = exported(wageReport("OR"));
    EXPECT_EQ(lineOf(rows, quarter::salariedOregon, 8), nullptr);
    EXPECT_NE(lineOf(rows, quarter::hourlyOregon, 8), nullptr);
    const auto lines = parameters(rows);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Executive Payroll Records Excluded"), lines.end());
}

TEST_F(WageReportTest, ThePdfShowsTheFigures)
{
    const std::string text = pdf(wageReport("OR"));
    const Decimal gross = lines("d.StateWages", quarter::salariedOregon, "OR", quarterChecks);
    for (const std::string& shown : {trim(format(gross, "@n-15.2")), std::string("Lindqvist, Grace"),
                                    std::string("Oregon Quarterly Wage Report"), std::string("OR Resident")})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

} // namespace
} // namespace tespr
