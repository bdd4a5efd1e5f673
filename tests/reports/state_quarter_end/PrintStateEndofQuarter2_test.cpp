// State format 2, the earnings register, on the quarter company: each employee's exported line against
// the posted lines of his state summed with SQL, the state's totals and its unemployment summary; a fiscal
// range over the void and its reversal; executives; the columns of other pay and deductions with the
// taxable wages they leave; the mark and its note on the printed page; the PDF.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/reports/state_quarter_end/StateFormatRuns.h"

namespace tespr {
namespace {

using namespace statetests;

// The report as the dispatcher runs it: through the procedure table.
void format2(Session& s) { callProcedure(s, "PRINTSTATEENDOFQUARTER2@F"); }

struct EarningsRegisterTest : ::testing::Test, StateFormatRun {
    EarningsRegisterTest() : StateFormatRun(format2) {}
    Decimal rateOf(const std::string& state)
    {
        return Decimal(db.rows("SELECT printf('%.3f', UnempEmployerRate) FROM PRSTATE WHERE StateID = '" + state + "'").at(0).at(0));
    }
};

const std::vector<std::string> headings1{"Employee", "", "", "", "Other Pay", "", "Deductions", "", "Taxable", "State"};
const std::vector<std::string> headings2{"Name", "ID", "SSN", "Gross Wages", "Taxable", "Non-Taxable",
                                         "Taxable", "Non-Taxable", "Wages", "Withholding"};

// The first quarter, every state: a section per state with employees, each line the state's posted wages
// and withholding of the employee's checks, the totals their sums, the unemployment summary the state's
// unemployment wages at its rate.
TEST_F(EarningsRegisterTest, EachLineIsTheEmployeesPostedLinesOfTheState)
{
    const auto all = sections(exported(definition(2)), company());
    ASSERT_EQ(all.size(), 2u) << "California and Oregon; Nevada has no employee";
    const std::string quarterChecks = checkDatesIn(1, 3);
    for (const char* state : {"CA", "OR"}) {
        const std::string name = state == std::string("CA") ? "California" : "Oregon";
        SCOPED_TRACE(name);
        const auto it = all.find("State (" + name + ") Earnings Register  -  First Quarter - 2025");
        ASSERT_NE(it, all.end());
        const Rows& r = it->second;
        ASSERT_EQ(r.size(), 10u);
        EXPECT_EQ(r[0], std::vector<std::string>{""});
        EXPECT_EQ(r[1], headings1);
        EXPECT_EQ(r[2], headings2);
        Decimal gross, withheld, unemployment;
        std::vector<UShort> employees;
        for (UShort e : everyEmployee)
            if (stateOf(e) == state)
                employees.push_back(e);
        // In name order.
        std::sort(employees.begin(), employees.end(), [&](UShort a, UShort b) {
            return db.rows("SELECT LastName FROM PREMP WHERE EmployeeID = " + std::to_string(a))[0][0] <
                   db.rows("SELECT LastName FROM PREMP WHERE EmployeeID = " + std::to_string(b))[0][0];
        });
        for (std::size_t i = 0; i < employees.size(); ++i) {
            const UShort e = employees[i];
            const Decimal g = lines("d.StateWages", e, state, quarterChecks);
            const Decimal w = lines("d.StateWith", e, state, quarterChecks);
            EXPECT_GT(g, Decimal());
            gross += g;
            withheld += w;
            unemployment += lines("d.StateUnempWages", e, state, quarterChecks);
            const auto& line = r[3 + i];
            ASSERT_EQ(line.size(), 10u);
            EXPECT_EQ(line[1], std::to_string(e));
            EXPECT_EQ(line[2], "000-00-0000");
            EXPECT_EQ(line[3], money(g));
            EXPECT_EQ(line[8], money(g)) << "no deductions: all of it taxable";
            EXPECT_EQ(line[9], money(w));
            for (int k : {4, 5, 6, 7})
                EXPECT_EQ(line[std::size_t(k)], "0.00");
        }
        EXPECT_EQ(r[5], (std::vector<std::string>{"", "", "", money(gross), "0.00", "0.00", "0.00", "0.00", money(gross),
                                                  money(withheld)}));
        EXPECT_EQ(r[6], std::vector<std::string>{""});
        EXPECT_EQ(r[7], (std::vector<std::string>{"", "", "", "", "", "Rate", "Wages", "Amount Owed"}));
        const Decimal rate = rateOf(state);
        EXPECT_EQ(r[8], (std::vector<std::string>{"", "State Unemployment:", "", "", "",
                                                  trim(format(rate, "@n-8.2~%~")), money(unemployment),
                                                  money(div(rate * unemployment, Decimal(100), 2))}));
        EXPECT_EQ(r[9], std::vector<std::string>{""});
    }
}

// A fiscal range over the quarter holds the void of the Oregon hourly employee and its reversal: his line
// is the wages of his other checks; an executive is listed only to a clerk who may see executives.
TEST_F(EarningsRegisterTest, TheVoidAddsNothingAndExecutivesNeedTheRight)
{
    const UShort voided = quarter::voidedEmployee;
    const auto range = definition(2, [&](PRLIMITS& d) {
        d.QUARTER = 6;
        d.FPFROM = periodOf(1);
        d.FPTO = periodOf(3);
        d.StateID = "OR";
    });
    const auto oregon = sections(exported(range), company()).at("State (Oregon) Earnings Register");
    const Decimal others = lines("d.StateWages", voided, "OR", checkDatesIn(1, 3) + " AND t.Voided = 0");
    EXPECT_GT(lines("d.StateWages", voided, "OR", "t.Voided <> 0 AND t.GrossPay > 0"), Decimal()) << "the voided check paid";
    bool found = false;
    for (auto& line : oregon)
        if (line.size() == 10 && line[1] == std::to_string(voided)) {
            found = true;
            EXPECT_EQ(line[3], money(others));
            EXPECT_EQ(line[8], money(others));
        }
    EXPECT_TRUE(found);

    changeEmployee(quarter::salariedCalifornia, [](PREMP& e) { e.Executive = 1; });
    userRights(s).EXECPR = 0;
    const Rows rows = exported(definition(2, [](PRLIMITS& d) { d.StateID = "CA"; }));
    for (auto& line : rows)
        EXPECT_FALSE(line.size() == 10 && line[1] == std::to_string(quarter::salariedCalifornia));
    const auto lines = parameters(rows);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Executive Payroll Records Excluded"), lines.end());
}

// The columns the stored figures fill: the state's other pay (non-taxable), its non-taxable deductions (off
// the taxable wages, not off the gross), the deductions the state taxes; Section 125 off the taxable wages
// too, never below 0. A quarter whose figures miss the year is marked on the page, with the note.
TEST_F(EarningsRegisterTest, OtherPayAndDeductionsColumnsAndTheMark)
{
    const UShort grace = quarter::salariedOregon;
    const Decimal gross = lines("d.StateWages", grace, "OR", checkDatesIn(1, 3));
    stateFigures(grace, "OR", [](PRPRIORS& p) {
        p.Q1StateOtherPayUser = Decimal(25);
        p.Q1StateNonTaxableDedUser = Decimal(300);
        p.YTDStateGrossUser = Decimal(p.YTDStateGrossUser) + Decimal(1);   // the quarters now miss the year
    });
    deduction(grace, 7, false, Decimal(40));
    const auto d = definition(2, [](PRLIMITS& d) { d.StateID = "OR"; });
    const auto oregon = sections(exported(d), company()).at("State (Oregon) Earnings Register  -  First Quarter - 2025");
    const std::vector<std::string>* line = nullptr;
    for (auto& l : oregon)
        if (l.size() == 10 && l[1] == std::to_string(grace))
            line = &l;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(*line, (std::vector<std::string>{"Lindqvist, Grace", std::to_string(grace), "000-00-0000", money(gross),
                                               "0.00", "25.00", "40.00", "300.00", money(gross - Decimal(300)),
                                               (*line)[9]}));

    const auto pages = printed(d);
    ASSERT_FALSE(pages.empty());
    const auto& page = pages[0];
    const auto* name = shownAt(page, "Lindqvist, Grace");
    const auto* mark = shownAt(page, "*");
    ASSERT_TRUE(name && mark);
    EXPECT_EQ(mark->y, name->y);
    EXPECT_TRUE(shows(page, "*-Quarter to date fields do not equal the year to date field in the employee record."));
    EXPECT_TRUE(shows(page, "State Unemployment:"));

    // Section 125 above the taxable wages: they stop at 0, the gross keeps what was earned.
    c.add(PRDED{.DEDNUMBER = 8, .DESCRIPTION = "Cafeteria plan", .EXEMPTSTATETAX = 1, .SECTION125 = 1});
    c.add(PREMPD{.EmployeeID = grace, .DedNumber = 8});
    PRPRIORD plan{};
    plan.EmployeeID = grace;
    plan.DedNumber = Decimal(8LL);
    plan.EARNINGSYEAR = quarter::year;
    plan.QUARTER1USER = gross;
    plan.YEARUSER = gross;
    c.add(plan);
    const auto excluded = sections(exported(definition(2, [](PRLIMITS& d) {
                                       d.StateID = "OR";
                                       d.WCREPORTTYPE = 1;
                                   })),
                                   company())
                              .at("State (Oregon) Earnings Register  -  First Quarter - 2025");
    for (auto& l : excluded)
        if (l.size() == 10 && l[1] == std::to_string(grace)) {
            EXPECT_EQ(l[3], money(gross));
            EXPECT_EQ(l[8], "0.00");
        }
}

TEST_F(EarningsRegisterTest, ThePdfShowsTheFigures)
{
    const std::string text = pdf(definition(2, [](PRLIMITS& d) { d.StateID = "CA"; }));
    const Decimal gross = lines("d.StateWages", quarter::salariedCalifornia, "CA", checkDatesIn(1, 3));
    for (const std::string& shown : {trim(format(gross, "@n-15.2")), std::string("Hale, Victor"),
                                    std::string("State (California) Earnings Register")})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

} // namespace
} // namespace tespr
