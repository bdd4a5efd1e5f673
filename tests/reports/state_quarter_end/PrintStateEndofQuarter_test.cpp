// The standard state report on the quarter company: the exported sections of both states against the
// posted lines summed with SQL (detail lines in name order, totals, the unemployment summary's amount
// owed at the state's rate); printed, the title, the "*" mark with its message, the stored year with "Year
// to Date is Current", the count block and the parameter lines; refused runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reports/state_quarter_end/StateFamily.h"
#include "suite/tesdata/PRPRIORS.h"
#include "tests/reports/state_quarter_end/StateQuarterCompany.h"
#include "tests/support/StateWithoutRow.h"

namespace tespr {
namespace {

using namespace statetests;

struct Employee {
    UShort id;
    const char* name;
};

TEST(PrintStateEndofQuarter, ExportsEachStatesPostedFigures)
{
    StateQuarterCompany q;
    int answer = 0;
    const Rows rows = q.exported(PrintStateEndofQuarter, q.definition(1).LimitID, &answer);
    EXPECT_EQ(answer, 1);
    const std::string quarterChecks = checkDatesIn(1, 3);
    const struct {
        const char* state;
        const char* rate;
        std::vector<Employee> byName;
    } states[] = {{"CA", "3.4", {{quarter::salariedCalifornia, "Hale, Victor"}, {quarter::hourlyCalifornia, "Ortiz, Lena"}}},
                  {"OR", "2.4", {{quarter::hourlyOregon, "Bell, Marcus"}, {quarter::salariedOregon, "Lindqvist, Grace"}}}};
    for (auto& st : states) {
        SCOPED_TRACE(st.state);
        const std::string name = q.db.rows("SELECT TRIM(StateName) FROM PRSTATE WHERE StateID = '" + std::string(st.state) + "'")[0][0];
        const Rows part = section(rows, "State (" + name + ") End-of-Quarter Report  -  First Quarter - 2025", 12);
        ASSERT_EQ(part.size(), 12u);
        EXPECT_EQ(part[1], (std::vector<std::string>{""}));
        EXPECT_EQ(part[2], (std::vector<std::string>{"Employee", "", "", "State Gross Wages", "", "State Unemployment",
                                                     "State", std::string(st.state) == "CA" ? "SDI" : "Local"}));
        EXPECT_EQ(part[3], (std::vector<std::string>{"Name", "ID", "SSN", "Year", "Quarter", "Taxable Wages", "Withholding",
                                                     "Withholding"}));
        Decimal year, gross, unemployment, withheld, local;
        for (std::size_t i = 0; i < st.byName.size(); ++i) {
            const Employee& e = st.byName[i];
            const Decimal g = q.lines("d.StateWages", e.id, st.state, quarterChecks),
                          u = q.lines("d.StateUnempWages", e.id, st.state, quarterChecks),
                          w = q.lines("d.StateWith", e.id, st.state, quarterChecks),
                          l = q.lines(std::string(st.state) == "CA" ? "d.SDIWithheld" : "d.LocWith + d.Loc2With", e.id,
                                      st.state, quarterChecks);
            const std::string ssn = trim(format(q.number("SELECT SSN FROM PREMP WHERE EmployeeID = " + std::to_string(e.id)),
                                                "@p###-##-####p"));
            EXPECT_EQ(part[5 + i], (std::vector<std::string>{e.name, std::to_string(e.id), ssn, money(g), money(g), money(u),
                                                             money(w), money(l)}));
            year += g;
            gross += g;
            unemployment += u;
            withheld += w;
            local += l;
        }
        EXPECT_EQ(part[7], (std::vector<std::string>{"", "", "", money(year), money(gross), money(unemployment),
                                                     money(withheld), money(local)}));
        const Decimal owed = div(unemployment * Decimal(st.rate), Decimal(100), 2);
        EXPECT_EQ(part[10], (std::vector<std::string>{"", "State Unemployment:", "", "", "",
                                                      trim(format(Decimal(st.rate), "@n-8.2~%~")), money(unemployment),
                                                      money(owed)}));
    }
    // California's crosser pays unemployment on its base alone.
    EXPECT_EQ(section(rows, "Ortiz, Lena", 1).at(0).at(5), money(Decimal::fromParts(quarter::firstStateUnemploymentBaseCents, 2)));
}

// Pay of a state the employee has no state row of is on that state's report with his name, beside the
// state's own employee, and in the all-states gross of his other state: the Oregon hourly employee's
// Oklahoma days of the W-2 company's last week.
TEST(PrintStateEndofQuarter, AStatesPayIsReportedWithoutTheEmployeesStateRow)
{
    namespace co = testing::w2co;
    StateQuarterCompany q(co::w2CompanyWithOklahomaWeek());
    const UShort bell = co::workedInOklahoma;
    ASSERT_EQ(q.number("SELECT COUNT(*) FROM PREMPS WHERE EmployeeID = " + std::to_string(bell) + " AND StateID = 'OK'"), 0);
    const std::string fourthQuarter = checkDatesIn(10, 12);
    int answer = 0;
    const Rows rows = q.exported(PrintStateEndofQuarter, q.definition(1, [](PRLIMITS& d) {
        d.StateID = co::oklahoma;
        d.QUARTER = 4;
    }).LimitID, &answer);
    EXPECT_EQ(answer, 1);
    Decimal total;
    for (UShort id : {bell, co::oklahomaSalaried}) {
        SCOPED_TRACE(id);
        const Decimal g = q.lines("d.StateWages", id, co::oklahoma, fourthQuarter),
                      w = q.lines("d.StateWith", id, co::oklahoma, fourthQuarter);
        EXPECT_GT(g, Decimal(0));
        const std::string name = q.db.rows("SELECT TRIM(LastName) || ', ' || TRIM(FirstName) FROM PREMP WHERE EmployeeID = " +
                                           std::to_string(id))[0][0];
        const Rows line = section(rows, name, 1);
        ASSERT_EQ(line.size(), 1u);
        ASSERT_GE(line[0].size(), 7u);
        EXPECT_EQ(line[0][1], std::to_string(id));
        EXPECT_EQ(line[0][3], money(g));   // the year: Oklahoma's pay is all in the fourth quarter
        EXPECT_EQ(line[0][4], money(g));
        EXPECT_EQ(line[0][6], money(w));
        total += g;
    }
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::vector<std::string>& r) {
        return r.size() > 4 && r[0].empty() && r[4] == money(total);
    }));

    // "Show Wages for All States": his Oregon line's gross holds his Oklahoma days too.
    const Rows all = q.exported(PrintStateEndofQuarter, q.definition(1, [](PRLIMITS& d) {
        d.StateID = "OR";
        d.QUARTER = 4;
        d.INCLUDEGL = 1;
    }).LimitID);
    const Decimal everyState = q.amount("SELECT COALESCE(SUM(d.StateWages), 0) FROM PRDETAIL d JOIN PRTRANS t ON "
                                        "t.TransID = d.TransID WHERE t.Paid <> 0 AND t.EmployeeID = " +
                                        std::to_string(bell) + " AND " + fourthQuarter);
    const Rows oregon = section(all, "Bell, Marcus", 1);
    ASSERT_EQ(oregon.size(), 1u);
    EXPECT_EQ(oregon[0].at(4), money(everyState));
    EXPECT_GT(everyState, q.lines("d.StateWages", bell, "OR", fourthQuarter));
}

TEST(PrintStateEndofQuarter, PrintedPagesMarkAMissedYearAndShowTheCounts)
{
    StateQuarterCompany q;
    {
        Alias<PRPRIORS> p(q.s);
        p.EmployeeID = quarter::salariedCalifornia;
        p.StateID = "CA";
        p.EarningsYear = quarter::year;
        ASSERT_EQ(get(p, PRPS::KEYEMPLOYEESTATEYEAR), err::None);
        p.YTDStateGrossUser = Decimal(p.YTDStateGrossUser) + Decimal(100);   // a clerk's correction of the year
        ASSERT_EQ(put(p), err::None);
    }
    const auto pages = q.printed(PrintStateEndofQuarter, q.definition(1, [](PRLIMITS& d) {
        d.LABOR = 1;
        d.OTHERINCOME = 1;
        d.INCLUDEGL = 1;
        d.StateID = "CA";
    }).LimitID);
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages[0];
    const std::string name = q.db.rows("SELECT TRIM(StateName) FROM PRSTATE WHERE StateID = 'CA'")[0][0];
    EXPECT_TRUE(shows(page, "State (" + name + ") End-of-Quarter Report  -  First Quarter - 2025"));
    EXPECT_TRUE(shows(page, "*"));
    EXPECT_TRUE(shows(page, "*-Quarter to date fields do not equal the year to date field in the employee record."));
    EXPECT_TRUE(shows(page, "Gross Wages - All States"));
    EXPECT_TRUE(shows(page, "Year to date and Quarter to date Gross Wages include wages earned in ALL STATES"));
    EXPECT_TRUE(shows(page, "Limit: 7,000.00"));
    EXPECT_TRUE(shows(page, "SDI"));
    // "Year to Date is Current": the year column is the stored year figure.
    const Decimal gross = q.lines("d.StateWages", quarter::salariedCalifornia, "CA", checkDatesIn(1, 3));
    EXPECT_TRUE(shows(page, trim(format(gross + Decimal(100), "@n-15.2"))));
    EXPECT_TRUE(shows(page, trim(format(gross, "@n-15.2"))));
    EXPECT_TRUE(shows(page, "January"));
    EXPECT_TRUE(shows(page, "Number of Women"));
}

// A period the ledger does not hold, and a clerk who may not see pay amounts: refused, nothing printed.
TEST(PrintStateEndofQuarter, RefusedRunsPrintNothing)
{
    StateQuarterCompany q;
    q.ui.expectMessage("Standard State Report", "Fiscal period 9999 of the definition is not among the ledger's fiscal periods.");
    q.ui.expectMessage("Nothing to Print...", "Your Limits have excluded all 4 records!");
    EXPECT_TRUE(q.printed(PrintStateEndofQuarter, q.definition(1, [](PRLIMITS& d) {
        d.QUARTER = 6;
        d.FPFROM = 1;
        d.FPTO = 9999;
    }).LimitID).empty());
    EXPECT_EQ(q.s.GLOBALRESPONSE, 2);

    q.seePay(quarter::clerkUser, false);
    q.ui.expectMessage("Standard State Report", "You are not allowed to view pay amounts.");
    EXPECT_TRUE(q.printed(PrintStateEndofQuarter, q.definition(1).LimitID).empty());
    EXPECT_EQ(q.s.GLOBALRESPONSE, 2);
    q.ui.done();
}

} // namespace
} // namespace tespr
