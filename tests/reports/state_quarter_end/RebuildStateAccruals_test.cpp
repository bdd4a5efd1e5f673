// The rebuild of the state figures' taxable employer accruals. The quarter company has no employer
// accrual, and the posting cannot be asked for a check whose lines lie in three states, so the accrual
// codes are set up here and their posted deduction lines, and the few multi-state checks, are typed onto
// the company as the posting would have written them. Each accrual is checked against the lines summed
// with SQL: placed in its check's quarter, split by the check's state wages (the last state taking what the
// rounding left), a check without state wages split by its lines, voided checks and other years left out,
// nothing written without accrual codes or when the transaction cannot begin; and the standard report's
// grosses carry the rebuilt accruals.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/data/File.h"
#include "reports/state_quarter_end/StateFamily.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/reports/state_quarter_end/StateQuarterCompany.h"

namespace tespr {
namespace {

using namespace statetests;

constexpr UShort pension = 90, exemptPension = 91, standard = 92;

struct AccrualCompany : StateQuarterCompany {
    Long nextTrans = 0;

    AccrualCompany()
    {
        c.add(PRDED{.DEDNUMBER = pension, .DESCRIPTION = "Employer pension", .ACCRUAL = 1});
        c.add(PRDED{.DEDNUMBER = exemptPension, .DESCRIPTION = "Employer 125 plan", .EXEMPTSTATETAX = 1, .ACCRUAL = 1});
        c.add(PRDED{.DEDNUMBER = standard, .DESCRIPTION = "Union dues"});
        nextTrans = Long(number("SELECT MAX(TransID) FROM PRTRANS")) + 1;
    }

    // The employer's amount of a code on every check of an employee in the year (voided ones included).
    void accrueOnChecks(UShort employee, UShort code, const char* match)
    {
        for (auto& row : db.numbers("SELECT TransID FROM PRTRANS WHERE EmployeeID = " + std::to_string(employee)))
            c.add(PRTDED{.TransID = Long(row[0]), .DedNumber = code, .MatchAmount = Decimal(match)});
    }
    // A check of the employee on `day`, its state wages (the check's own and its lines'), with an accrual.
    Long check(UShort employee, Date day, const char* checkWages, std::vector<std::pair<const char*, const char*>> lines,
               const char* accrual)
    {
        const Long id = nextTrans++;
        c.add(PRTRANS{.TransID = id, .EmployeeID = employee, .Paid = 1, .PeriodEndDate = day, .CheckDate = day,
                      .StateWages = Decimal(checkWages)});
        for (auto [state, wages] : lines)
            c.add(PRDETAIL{.TransID = id, .EmployeeID = employee, .RecordType = 3, .State = state, .StateWages = Decimal(wages)});
        c.add(PRTDED{.TransID = id, .DedNumber = pension, .MatchAmount = Decimal(accrual)});
        return id;
    }
    void stateFigures(UShort employee, const char* state, UShort year)
    {
        c.add(PRPRIORS{.EmployeeID = employee, .EarningsYear = year, .StateID = state});
    }
    PRPRIORS figures(UShort employee, const char* state, UShort year = quarter::year)
    {
        Alias<PRPRIORS> p(s);
        p.EmployeeID = employee;
        p.StateID = state;
        p.EarningsYear = year;
        EXPECT_EQ(get(p, PRPS::KEYEMPLOYEESTATEYEAR), err::None) << employee << " " << state << " " << year;
        return PRPRIORS(p);
    }
    // The pension accruals of an employee's unvoided checks of a quarter of the year, by SQL.
    Decimal pensionOf(UShort employee, int quarterOfYear)
    {
        return amount("SELECT COALESCE(SUM(d.MatchAmount), 0) FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID "
                      "WHERE d.DedNumber = " + std::to_string(pension) + " AND t.Voided = 0 AND t.EmployeeID = " +
                      std::to_string(employee) + " AND " + checkDatesIn(3 * quarterOfYear - 2, 3 * quarterOfYear));
    }
    std::vector<std::vector<std::string>> allFigures() { return db.rows("SELECT * FROM PRPRIORS ORDER BY RECORDID"); }
};

std::array<Decimal, 5> accruals(const PRPRIORS& p)
{
    return {p.Q1StateTaxableAccrualUser, p.Q2StateTaxableAccrualUser, p.Q3StateTaxableAccrualUser,
            p.Q4StateTaxableAccrualUser, p.YTDStateTaxableAccrualUser};
}

TEST(RebuildStateAccruals, PlacesEachChecksAccrualInItsQuarterAndStates)
{
    AccrualCompany a;
    a.accrueOnChecks(quarter::hourlyCalifornia, pension, "10.00");
    a.accrueOnChecks(quarter::hourlyCalifornia, exemptPension, "5.00");   // exempt from state tax: nothing
    a.accrueOnChecks(quarter::hourlyCalifornia, standard, "3.00");        // not an accrual: nothing
    // Three states of a third each; the last takes what the rounding left.
    a.stateFigures(quarter::hourlyCalifornia, "OR", quarter::year);
    a.stateFigures(quarter::hourlyCalifornia, "NV", quarter::year);
    a.check(quarter::hourlyCalifornia, Date::fromYmd(quarter::year, 5, 2), "900", {{"CA", "300"}, {"OR", "300"}, {"NV", "300"}}, "100");
    // No state wages on the check: split by its lines', 600 and 400.
    a.check(quarter::hourlyCalifornia, Date::fromYmd(quarter::year, 8, 1), "0", {{"CA", "600"}, {"OR", "400"}}, "100");
    // A share for a state the employee has no figures in is not stored.
    a.check(quarter::hourlyCalifornia, Date::fromYmd(quarter::year, 11, 7), "1000", {{"CA", "500"}, {"AZ", "500"}}, "50");
    // A voided check of the Oregon employee: left out with its reversal.
    const auto pair = a.db.numbers("SELECT TransID FROM PRTRANS WHERE Voided <> 0 ORDER BY TransID");
    ASSERT_EQ(pair.size(), 2u);
    a.c.add(PRTDED{.TransID = Long(pair[0][0]), .DedNumber = pension, .MatchAmount = Decimal(50)});

    ASSERT_TRUE(RebuildStateAccruals(a.s, quarter::year));

    const Decimal q1 = a.pensionOf(quarter::hourlyCalifornia, 1);
    EXPECT_EQ(q1, Decimal(130));   // thirteen checks of 10.00
    const PRPRIORS ca = a.figures(quarter::hourlyCalifornia, "CA");
    EXPECT_EQ(accruals(ca), (std::array<Decimal, 5>{q1, Decimal("33.33"), Decimal(60), Decimal(25), q1 + Decimal("118.33")}));
    EXPECT_EQ(Decimal(ca.Q1StateTaxableAccrual), q1);   // both members of the pair
    EXPECT_EQ(Decimal(ca.YTDStateTaxableAccrual), q1 + Decimal("118.33"));
    EXPECT_EQ(accruals(a.figures(quarter::hourlyCalifornia, "OR")),
              (std::array<Decimal, 5>{Decimal(0), Decimal("33.33"), Decimal(40), Decimal(0), Decimal("73.33")}));
    EXPECT_EQ(accruals(a.figures(quarter::hourlyCalifornia, "NV")),
              (std::array<Decimal, 5>{Decimal(0), Decimal("33.34"), Decimal(0), Decimal(0), Decimal("33.34")}));
    EXPECT_EQ(accruals(a.figures(quarter::voidedEmployee, "OR")), (std::array<Decimal, 5>{}));
}

TEST(RebuildStateAccruals, OnlyTheReportsYearIsRebuilt)
{
    AccrualCompany a;
    a.stateFigures(quarter::hourlyCalifornia, "CA", quarter::year - 1);
    {
        Alias<PRPRIORS> p(a.s);
        p.EmployeeID = quarter::hourlyCalifornia;
        p.StateID = "CA";
        p.EarningsYear = quarter::year - 1;
        ASSERT_EQ(get(p, PRPS::KEYEMPLOYEESTATEYEAR), err::None);
        p.Q4StateTaxableAccrualUser = Decimal(77);
        p.YTDStateTaxableAccrualUser = Decimal(77);
        ASSERT_EQ(put(p), err::None);
    }
    a.check(quarter::hourlyCalifornia, Date::fromYmd(quarter::year - 1, 12, 19), "940", {{"CA", "940"}}, "40");
    ASSERT_TRUE(RebuildStateAccruals(a.s, quarter::year));
    EXPECT_EQ(accruals(a.figures(quarter::hourlyCalifornia, "CA", quarter::year - 1)),
              (std::array<Decimal, 5>{Decimal(0), Decimal(0), Decimal(0), Decimal(77), Decimal(77)}));
    EXPECT_EQ(accruals(a.figures(quarter::hourlyCalifornia, "CA")), (std::array<Decimal, 5>{}));
}

TEST(RebuildStateAccruals, WritesNothingWithoutAccrualsOrItsTransaction)
{
    {
        StateQuarterCompany q;   // no employer accrual among its codes
        const auto before = q.db.rows("SELECT * FROM PRPRIORS ORDER BY RECORDID");
        EXPECT_FALSE(RebuildStateAccruals(q.s, quarter::year));
        EXPECT_EQ(q.db.rows("SELECT * FROM PRPRIORS ORDER BY RECORDID"), before);
    }
    AccrualCompany a;
    a.accrueOnChecks(quarter::hourlyCalifornia, pension, "10.00");
    const auto before = a.allFigures();
    // Another clerk holds the state figures: the rebuild waits its while, tells the clerk and changes nothing.
    TestCompany other(a.c.folder(), false);
    Transaction held(*other.session().database());
    ASSERT_EQ(held.begin({schemaOf<PRPRIORS>().table}), err::None);
    a.ui.expectMessage("State Accruals",
                       "The taxable employer accruals of the state figures could not be brought up to date: another user "
                       "is changing the employees' state figures. The report shows the accruals as they were last built.");
    EXPECT_FALSE(RebuildStateAccruals(a.s, quarter::year, std::chrono::milliseconds(20)));
    ASSERT_EQ(held.rollback(), err::None);
    EXPECT_EQ(a.allFigures(), before);
}

// The standard report rebuilds before it gathers, and adds the accruals to both grosses.
TEST(RebuildStateAccruals, TheStandardReportsGrossCarriesThem)
{
    AccrualCompany a;
    a.accrueOnChecks(quarter::hourlyCalifornia, pension, "10.00");
    const Rows rows = a.exported(PrintStateEndofQuarter, a.definition(1, [](PRLIMITS& d) { d.StateID = "CA"; }).LimitID);
    const Decimal gross = a.lines("d.StateWages", quarter::hourlyCalifornia, "CA", checkDatesIn(1, 3)) +
                          a.pensionOf(quarter::hourlyCalifornia, 1);
    const Rows line = section(rows, "Ortiz, Lena", 1);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0][3], money(gross));
    EXPECT_EQ(line[0][4], money(gross));
}

} // namespace
} // namespace tespr
