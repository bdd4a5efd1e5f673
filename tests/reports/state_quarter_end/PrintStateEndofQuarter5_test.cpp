// State format 5, the health insurance contribution report, on the quarter company: each employee's
// period wages split at the annual limit against the posted lines of his state summed with SQL, with the
// totals; no limit taking every wage; the other pay and deduction columns from the year figures; a fiscal
// range over the void and its reversal; executives; the PDF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reports/state_quarter_end/StateFormatRuns.h"

namespace tespr {
namespace {

using namespace statetests;

// The report as the dispatcher runs it: through the procedure table.
void format5(Session& s) { callProcedure(s, "PRINTSTATEENDOFQUARTER5@F"); }

struct ContributionTest : ::testing::Test, StateFormatRun {
    ContributionTest() : StateFormatRun(format5) {}
    PRLIMITS contribution(const char* state, const char* limit, const std::function<void(PRLIMITS&)>& change = {})
    {
        return definition(5, [&](PRLIMITS& d) {
            d.StateID = state;
            d.REFFROM = Decimal(limit);
            if (change)
                change(d);
        });
    }
};


// California's first quarter at a limit of 7,000.00: both employees earned more, from nothing before, so
// 7,000.00 of each is subject and the rest not; the totals add the columns.
TEST_F(ContributionTest, ThePeriodsWagesSplitAtTheLimit)
{
    const auto all = sections(exported(contribution("CA", "7000.00")), company());
    ASSERT_EQ(all.size(), 1u);
    const Rows& r = all.at("California Health Insurance Contribution Report  -  First Quarter - 2025");
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[1], (std::vector<std::string>{"Employee", "", "", "", "", "", "Wages Subject", "Wages Not"}));
    EXPECT_EQ(r[2], (std::vector<std::string>{"Name", "ID", "SSN", "Gross Wages", "Other Pay", "Deductions", "to HIC",
                                              "Subject to HIC"}));
    Decimal gross, subject, notSubject;
    const UShort inNameOrder[] = {quarter::salariedCalifornia, quarter::hourlyCalifornia};   // Hale, Ortiz
    for (std::size_t i = 0; i < 2; ++i) {
        const UShort e = inNameOrder[i];
        const Decimal g = lines("d.StateWages", e, "CA", quarterChecks);
        ASSERT_GT(g, Decimal(7000));
        EXPECT_EQ(r[3 + i], (std::vector<std::string>{r[3 + i][0], std::to_string(e), "000-00-0000", money(g), "0.00",
                                                      "0.00", "7,000.00", money(g - Decimal(7000))}));
        gross += g, subject += Decimal(7000), notSubject += g - Decimal(7000);
    }
    EXPECT_EQ(r[5], (std::vector<std::string>{"", "", "", money(gross), "0.00", "0.00", money(subject), money(notSubject)}));
    EXPECT_EQ(r[6], std::vector<std::string>{""});
    // The split's cases, on one employee's year figures: wages before the period below, at and above the
    // limit; the year reaching the limit exactly.
    struct Case {
        const char* q1;
        const char* q2;
        const char* subject;
        const char* notSubject;
    } cases[] = {{"5000.00", "4000.00", "2,000.00", "2,000.00"}, {"7000.00", "4000.00", "0.00", "4,000.00"},
                 {"9000.00", "4000.00", "0.00", "4,000.00"},    {"3000.00", "4000.00", "4,000.00", "0.00"},
                 {"1000.00", "2000.00", "2,000.00", "0.00"}};
    const UShort grace = quarter::salariedOregon;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.q1) + " then " + k.q2);
        stateFigures(grace, "OR", [&](PRPRIORS& p) {
            p.Q1StateGrossUser = Decimal(k.q1), p.Q2StateGrossUser = Decimal(k.q2);
            p.YTDStateGrossUser = Decimal(k.q1) + Decimal(k.q2);
        });
        const Rows rows = exported(contribution("OR", "7000.00", [](PRLIMITS& d) { d.QUARTER = 2; }));
        const auto* line = lineOf(rows, grace, 8);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ((*line)[3], money(Decimal(k.q2)));
        EXPECT_EQ((*line)[6], k.subject);
        EXPECT_EQ((*line)[7], k.notSubject);
    }
}

// No limit on the definition: every wage subject, the stored definition keeping its 0; the other pay and
// the deductions the state taxes, from the year figures, beside the split they do not enter.
TEST_F(ContributionTest, NoLimitAndTheOtherPayAndDeductionColumns)
{
    const UShort grace = quarter::salariedOregon;
    stateFigures(grace, "OR", [](PRPRIORS& p) { p.Q1StateOtherPayUser = Decimal(25); });
    deduction(grace, 7, false, Decimal(40));
    deduction(grace, 9, true, Decimal(60));   // exempt from state tax: not a taxed deduction
    const PRLIMITS d = contribution("OR", "0");
    const Rows rows = exported(d);
    const Decimal g = lines("d.StateWages", grace, "OR", quarterChecks);
    const auto* line = lineOf(rows, grace, 8);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(*line, (std::vector<std::string>{"Lindqvist, Grace", std::to_string(grace), "000-00-0000", money(g), "25.00",
                                               "40.00", money(g), "0.00"}));
    EXPECT_EQ(db.rows("SELECT REFFROM FROM PRLIMITS WHERE LimitID = " + std::to_string(d.LimitID)).at(0).at(0), "0");
}

// A fiscal range over the quarter holds the void and its reversal: the voided employee's gross is that of
// his other checks. An executive's line needs the right.
TEST_F(ContributionTest, TheVoidAddsNothingAndExecutivesNeedTheRight)
{
    const UShort voided = quarter::voidedEmployee;
    const Rows range = exported(contribution("OR", "7000.00", [&](PRLIMITS& d) {
        d.QUARTER = 6;
        d.FPFROM = periodOf(1);
        d.FPTO = periodOf(3);
    }));
    EXPECT_EQ(sections(range, company()).count("State (Oregon) Health Insurance Contribution Report"), 1u);
    const auto* v = lineOf(range, voided, 8);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ((*v)[3], money(lines("d.StateWages", voided, "OR", quarterChecks + " AND t.Voided = 0")));

    changeEmployee(quarter::hourlyOregon, [](PREMP& e) { e.Executive = 1; });
    userRights(s).EXECPR = 0;
    const Rows rows = exported(contribution("OR", "7000.00"));
    EXPECT_EQ(lineOf(rows, quarter::hourlyOregon, 8), nullptr);
    EXPECT_NE(lineOf(rows, quarter::salariedOregon, 8), nullptr);
    const auto lines = parameters(rows);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Executive Payroll Records Excluded"), lines.end());
}

// Without the right to see pay the report shows nothing (formats 2 and 4 run through the same gate).
TEST_F(ContributionTest, WagesNeedTheRight)
{
    seePay(quarter::clerkUser, false);
    s.REPORTFILTER = std::to_string(contribution("CA", "7000.00").LimitID);
    ui.expectMessage("Insufficient Access", "User DEM is not allowed to view employee wage information.");
    format5(s);
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    ui.done();
}

TEST_F(ContributionTest, ThePdfShowsTheFigures)
{
    const std::string text = pdf(contribution("CA", "7000.00"));
    const Decimal gross = lines("d.StateWages", quarter::hourlyCalifornia, "CA", quarterChecks);
    for (const std::string& shown : {trim(format(gross, "@n-15.2")), trim(format(gross - Decimal(7000), "@n-15.2")),
                                    std::string("Ortiz, Lena"), std::string("Health Insurance Contribution Report")})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

} // namespace
} // namespace tespr
