// The state reports' shared gathering on the quarter company: each (state, employee) row's figures against
// the posted lines summed with SQL, for the quarter and for a fiscal range (the void and its reversal
// adding nothing), the employee counts of the months, the count window without pay periods, the
// executive right and the selections.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "reports/state_quarter_end/StateFamily.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIORS.h"
#include "tests/reports/state_quarter_end/StateQuarterCompany.h"

namespace tespr {
namespace {

using namespace statetests;
using namespace statequarter;

struct Gathered {
    std::unique_ptr<StateGathering> g;
    const StateFigures* row(UShort employee, const std::string& state) const
    {
        for (auto& r : g->rows())
            if (r.EMPLOYEEID == employee && r.STATEID == state)
                return &r;
        return nullptr;
    }
};

Gathered gather(StateQuarterCompany& q, const PRLIMITS& d, GatherRules rules = {})
{
    auto period = statePeriod(q.s, d);
    EXPECT_TRUE(period.period) << period.problem;
    Gathered out;
    out.g = std::make_unique<StateGathering>(q.s, d, *period.period, std::move(rules));
    EXPECT_TRUE(out.g->gather());
    return out;
}

TEST(StateFamily, QuarterFiguresAreEachStatesPostedLines)
{
    StateQuarterCompany q;
    const auto all = gather(q, q.definition(1));
    EXPECT_EQ(all.g->rows().size(), 4u);   // every state of the company; only CA and OR have employees
    const std::string quarterChecks = checkDatesIn(1, 3);
    for (UShort employee : everyEmployee) {
        const std::string state = stateOf(employee);
        SCOPED_TRACE("employee " + std::to_string(employee) + " in " + state);
        const StateFigures* r = all.row(employee, state);
        ASSERT_NE(r, nullptr);
        const Decimal gross = q.lines("d.StateWages", employee, state, quarterChecks);
        EXPECT_GT(gross, Decimal(0));
        EXPECT_EQ(r->QTDSTATEGROSS, gross);
        EXPECT_EQ(r->YTDSTATEGROSS, gross);   // the year's first quarter
        EXPECT_EQ(r->QTDSTATEWITHHOLDING, q.lines("d.StateWith", employee, state, quarterChecks));
        EXPECT_EQ(r->QTDUNEMPWAGES, q.lines("d.StateUnempWages", employee, state, quarterChecks));
        const Decimal local = state == "CA" ? q.lines("d.SDIWithheld", employee, state, quarterChecks)
                                            : q.lines("d.LocWith + d.Loc2With", employee, state, quarterChecks);
        EXPECT_EQ(r->QTDLOCALWITHHOLDING, local);
        EXPECT_EQ(r->QTDLOCALWITHHOLDING.isZero(), employee == quarter::hourlyOregon);   // no locality, no SDI
    }
    // The unemployment base crossed inside the quarter: the crosser's wages stop at California's base.
    EXPECT_EQ(all.row(quarter::futaCrosser, "CA")->QTDUNEMPWAGES,
              Decimal::fromParts(quarter::firstStateUnemploymentBaseCents, 2));
    // A named state gathers that state alone.
    const auto oregon = gather(q, q.definition(1, [](PRLIMITS& d) { d.StateID = "OR"; }));
    ASSERT_EQ(oregon.g->states().size(), 1u);
    EXPECT_EQ(oregon.g->states()[0].STATEID, "OR");
    EXPECT_EQ(oregon.g->rows().size(), 2u);
}

// A state's rows come in the order of its state rows, whatever the employees' numbers (they are gathered
// in number order): every state row added again, from the highest employee number down.
TEST(StateFamily, RowsKeepTheStateRowsOrder)
{
    StateQuarterCompany q;
    std::vector<PREMPS> stateRows;
    for (auto& r : walk(q.s, PRES::KEYEMPLOYEEID))
        stateRows.push_back(r);
    for (const PREMPS& r : stateRows) {
        Alias<PREMPS> a(q.s);
        a.EmployeeID = r.EmployeeID;
        a.StateID = r.StateID;
        ASSERT_EQ(get(a, PRES::KEYEMPLOYEESTATE), err::None);
        ASSERT_EQ(del(a), err::None);
    }
    for (auto r = stateRows.rbegin(); r != stateRows.rend(); ++r)
        q.c.add(*r);
    const auto got = gather(q, q.definition(1));
    for (const std::string state : {"CA", "OR"}) {
        SCOPED_TRACE(state);
        std::vector<long long> expected, ids;
        for (auto& row : q.db.numbers("SELECT EmployeeID FROM PREMPS WHERE StateID = '" + state + "' ORDER BY rowid"))
            expected.push_back(row[0]);
        for (auto& r : got.g->rows())
            if (r.STATEID == state)
                ids.push_back(r.EMPLOYEEID);
        ASSERT_EQ(expected.size(), 2u);
        EXPECT_GT(expected[0], expected[1]);
        EXPECT_EQ(ids, expected);
    }
}

// A range of January and February: the checks paid in those periods; the year loses what was dated in
// the range but paid later in the quarter. The void of January and its reversal add nothing.
TEST(StateFamily, FiscalRangeTakesTheChecksPaidInItsPeriods)
{
    StateQuarterCompany q;
    const UShort jan = q.periodOf(1), feb = q.periodOf(2), mar = q.periodOf(3);
    const auto range = gather(q, q.definition(1, [&](PRLIMITS& d) {
        d.QUARTER = 6;
        d.FPFROM = jan;
        d.FPTO = feb;
    }));
    EXPECT_EQ(range.g->period().quarter, 1);
    const std::string inRange = checkDatesIn(1, 2), paidIn = " AND t.FPPaid <= " + std::to_string(feb),
                      paidLater = " AND t.FPPaid > " + std::to_string(feb) + " AND t.FPPaid <= " + std::to_string(mar);
    for (UShort employee : everyEmployee) {
        const std::string state = stateOf(employee);
        SCOPED_TRACE("employee " + std::to_string(employee));
        const StateFigures* r = range.row(employee, state);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->QTDSTATEGROSS, q.lines("d.StateWages", employee, state, inRange + paidIn));
        EXPECT_EQ(r->QTDSTATEWITHHOLDING, q.lines("d.StateWith", employee, state, inRange + paidIn));
        EXPECT_EQ(r->QTDUNEMPWAGES, q.lines("d.StateUnempWages", employee, state, inRange + paidIn));
        EXPECT_EQ(r->DATERANGEUNEMPWAGESNOLIMIT, q.lines("d.StateUnempWages", employee, state, inRange + paidIn));
        EXPECT_EQ(r->YTDSTATEGROSS, q.lines("d.StateWages", employee, state, checkDatesIn(1, 3)) -
                                        q.lines("d.StateWages", employee, state, inRange + paidLater));
    }
    // The voided check and its reversal together: nothing.
    EXPECT_EQ(q.lines("d.StateWages", quarter::voidedEmployee, "OR", "t.Voided <> 0"), Decimal(0));
    EXPECT_EQ(range.row(quarter::voidedEmployee, "OR")->QTDSTATEGROSS,
              q.lines("d.StateWages", quarter::voidedEmployee, "OR", inRange + paidIn + " AND t.Voided = 0"));
}

// The months' counts: the employees of the state paid in each month's period (a voided check counts for
// nothing), those paid for a period ending on the count day's window, the women; and the quarter's.
TEST(StateFamily, CountsTheEmployeesPaidInEachMonth)
{
    StateQuarterCompany q;
    q.changeEmployee(quarter::salariedOregon, [](PREMP& e) { e.Sex = "Female"; });
    q.changeEmployee(quarter::hourlyOregon, [](PREMP& e) { e.PayPeriods = Decimal(0); });   // window to the 28th
    const auto counted = gather(q, q.definition(1, [](PRLIMITS& d) { d.OTHERINCOME = 1; }));
    const UShort periods[] = {q.periodOf(1), q.periodOf(2), q.periodOf(3)};
    for (const char* state : {"CA", "OR"}) {
        SCOPED_TRACE(state);
        const EmployeeCounts c = counted.g->counts(state);
        for (int k = 0; k < 3; ++k) {
            const std::string paid = "FROM PRTRANS t JOIN PREMP e ON e.EmployeeID = t.EmployeeID WHERE t.Paid <> 0 AND "
                                     "t.Voided = 0 AND t.FPPaid = " + std::to_string(periods[k]) +
                                     " AND EXISTS (SELECT 1 FROM PRDETAIL d WHERE d.TransID = t.TransID AND d.State = '" +
                                     state + "')";
            EXPECT_EQ(c.total[k], q.number("SELECT COUNT(DISTINCT t.EmployeeID) " + paid));
            EXPECT_EQ(c.women[k], q.number("SELECT COUNT(DISTINCT t.EmployeeID) " + paid + " AND e.Sex = 'Female'"));
            // The window: the 12th to INT(365 / pay periods) + 11, at most the 28th (no pay periods: the 28th).
            const std::string windowEnd = "MIN(28, CASE WHEN e.PayPeriods = 0 THEN 28 ELSE 365 / e.PayPeriods + 11 END)";
            // The period end's day of the month (day 4 is 1 January 1801).
            const std::string day = "CAST(strftime('%d', julianday('1801-01-01') + t.PeriodEndDate - 4) AS INTEGER)";
            EXPECT_EQ(c.onDay[k], q.number("SELECT COUNT(DISTINCT t.EmployeeID) " + paid + " AND " + day +
                                                " BETWEEN 12 AND " + windowEnd));
        }
        EXPECT_EQ(c.quarterTotal, q.number("SELECT COUNT(DISTINCT t.EmployeeID) FROM PRTRANS t WHERE t.Paid <> 0 AND "
                                      "t.Voided = 0 AND t.FPPaid BETWEEN " + std::to_string(periods[0]) + " AND " +
                                      std::to_string(periods[2]) + " AND EXISTS (SELECT 1 FROM PRDETAIL d WHERE "
                                      "d.TransID = t.TransID AND d.State = '" + state + "')"));
        EXPECT_GT(c.total[0], 0);
    }
    EXPECT_EQ(counted.g->counts("OR").women[0], 1);
}

TEST(StateFamily, CountWindowEndsWithinTheMonth)
{
    struct Case {
        int day, payPeriods, end;
    } cases[] = {{12, 52, 18}, {12, 26, 25}, {12, 12, 28}, {12, 0, 28}, {20, 0, 28}, {1, 365, 1}, {0, 365, 1}, {5, 24, 19}};
    for (auto c : cases)
        EXPECT_EQ(countWindowEnd(c.day, c.payPeriods), c.end) << c.day << " with " << c.payPeriods << " pay periods";
}

TEST(StateFamily, ExecutivesAndTheSelectionsChooseTheEmployees)
{
    StateQuarterCompany q;
    q.changeEmployee(quarter::salariedCalifornia, [](PREMP& e) { e.Executive = 1; });
    const auto ids = [&](const PRLIMITS& d) {
        std::vector<std::uint32_t> out;
        const auto got = gather(q, d);
        for (auto& r : got.g->rows())
            out.push_back(r.EMPLOYEEID);
        std::sort(out.begin(), out.end());
        return out;
    };
    const PRLIMITS every = q.definition(1);
    EXPECT_EQ(ids(every).size(), 4u);
    userRights(q.s).EXECPR = 0;
    EXPECT_EQ(ids(every), (std::vector<std::uint32_t>{quarter::hourlyCalifornia, quarter::salariedOregon, quarter::hourlyOregon}));
    userRights(q.s).EXECPR = 1;

    const PRLIMITS listed = q.definition(1, [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2; });
    addListMember(q.c, listed.LimitID, "EmployeeID", quarter::hourlyOregon);
    EXPECT_EQ(ids(listed), (std::vector<std::uint32_t>{quarter::hourlyOregon}));
    // "Bell, Marcus" to "Lindqvist, Grace": Bell, Hale and Lindqvist, not Ortiz.
    const PRLIMITS named = q.definition(1, [](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 1;
        d.NameFrom = "Bell";
        d.NameTo = "Lindqvist, Grace";
    });
    EXPECT_EQ(ids(named), (std::vector<std::uint32_t>{quarter::salariedCalifornia, quarter::salariedOregon, quarter::hourlyOregon}));
    q.changeEmployee(quarter::hourlyOregon, [](PREMP& e) { e.Status = 0; });
    EXPECT_EQ(ids(named).size(), 2u);
    EXPECT_EQ(ids(q.definition(1, [](PRLIMITS& d) {
                  d.SELECTEDEMPLOYEES = 1;
                  d.NameFrom = "Bell";
                  d.NameTo = "Lindqvist, Grace";
                  d.PRINTINACTIVE = 1;
              })).size(),
              3u);
}

TEST(StateFamily, PeriodsTheLedgerDoesNotHoldRefuseTheRun)
{
    StateQuarterCompany q;
    const auto missing = statePeriod(q.s, q.definition(1, [](PRLIMITS& d) {
        d.QUARTER = 6;
        d.FPFROM = 1;
        d.FPTO = 9999;
    }));
    EXPECT_FALSE(missing.period);
    EXPECT_NE(missing.problem.find("9999"), std::string::npos);
    const auto month = statePeriod(q.s, q.definition(1, [](PRLIMITS& d) { d.QUARTER = 5; }));
    ASSERT_TRUE(month.period);
    EXPECT_EQ(month.period->periodLine, "Current Month to Date");
    EXPECT_EQ(month.period->monthPeriods, (std::array<std::uint16_t, 3>{}));
    const auto first = statePeriod(q.s, q.definition(1));
    ASSERT_TRUE(first.period);
    EXPECT_EQ(first.period->quarterName, "First Quarter - 2025");
    EXPECT_EQ(first.period->monthPeriods, (std::array<std::uint16_t, 3>{q.periodOf(1), q.periodOf(2), q.periodOf(3)}));
}

} // namespace
} // namespace tespr
