// The quarter company the quarter-end tests read, checked by SQL over its database for what the quarter's
// figures rest on: the taxable wages the posting wrote stop at each wage base, check by check and over the
// quarter, in the transactions, their lines and the year figures alike; each check's taxes are their rates
// of its wages to the cent; the void and its reversal add nothing.
#include "tests/support/QuarterCompany.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/support/CompanyDatabase.h"

namespace tespr {
namespace {

namespace quarter = testing::quarter;

struct QuarterDatabase : testing::CompanyDatabase {
    QuarterDatabase() : testing::CompanyDatabase(quarter::copyOfQuarterCompany()) {}
};

// The quarter's checks, by their check date.
std::string inQuarter(const char* alias = "")
{
    const std::string a = *alias ? std::string(alias) + "." : "";
    return a + "CheckDate BETWEEN " + std::to_string(Date::fromYmd(quarter::year, 1, 1).dayNumber()) + " AND " +
           std::to_string(Date::fromYmd(quarter::year, 3, 31).dayNumber());
}

// An employee's state, with its employer unemployment rate and wage base and its employee disability rate
// (rates in thousandths of a percent), as the state form keeps them.
struct State {
    std::string id;
    long long unemploymentRate = 0, unemploymentBase = 0, disabilityRate = 0;
};
std::map<long long, State> statesOf(const QuarterDatabase& db)
{
    std::map<long long, State> out;
    for (auto& r : db.rows("SELECT e.EmployeeID, s.StateID, CAST(ROUND(s.UnempEmployerRate * 1000) AS INTEGER), "
                           "s.UnempWageLimit, s.SDIRate * 10 FROM PREMP e JOIN PRSTATE s ON s.StateID = e.UnempState"))
        out[std::stoll(r[0])] = {r[1], std::stoll(r[2]), std::stoll(r[3]), std::stoll(r[4])};
    return out;
}

// A wage base: none (0), the year's federal one, or the employee's unemployment state's.
struct Base {
    const char* column;
    long long federal = 0;
    bool byState = false;
    long long of(const State& state) const { return byState ? state.unemploymentBase : federal; }
};
const Base bases[] = {
    {"SSWages", quarter::socialSecurityBaseCents},
    {"MCWages"},
    {"FUTAWages", quarter::futaBaseCents},
    {"SUTAWages", 0, true},
};

long long cappedAt(long long wages, long long base) { return base == 0 ? wages : std::min(wages, base); }

// Over the quarter each employee's taxable wages are his gross up to the base, the same in his checks'
// lines as in the checks, and the same in the year figures the posting moves by them.
TEST(QuarterCompany, EachEmployeesQuarterStopsAtTheWageBases)
{
    QuarterDatabase db;
    const auto states = statesOf(db);
    ASSERT_EQ(states.size(), 4u);
    ASSERT_EQ(states.at(quarter::futaCrosser).unemploymentBase, quarter::firstStateUnemploymentBaseCents);
    const std::map<std::string, std::string> yearFigure = {{"SSWages", "p.Q1SSWAGE"},
                                                           {"MCWages", "p.Q1MCWAGE"},
                                                           {"SUTAWages", "ps.Q1UnemploymentWages"}};
    bool someoneCapped = false;
    for (auto& [employee, state] : states) {
        const std::string who = "EmployeeID = " + std::to_string(employee);
        const long long gross = db.numbers("SELECT SUM(GrossPay) FROM PRTRANS WHERE " + who + " AND " + inQuarter())[0][0];
        ASSERT_GT(gross, 0);
        for (const Base& b : bases) {
            SCOPED_TRACE(std::string(b.column) + " of employee " + std::to_string(employee));
            const std::string column = std::string("\"") + b.column + "\"";
            const long long checks =
                db.numbers("SELECT SUM(" + column + ") FROM PRTRANS WHERE " + who + " AND " + inQuarter())[0][0];
            EXPECT_EQ(checks, cappedAt(gross, b.of(state)));
            someoneCapped |= checks < gross;
            const long long lines = db.numbers("SELECT SUM(d." + column + ") FROM PRDETAIL d JOIN PRTRANS t ON "
                                               "t.TransID = d.TransID WHERE t." + who + " AND " + inQuarter("t"))[0][0];
            EXPECT_EQ(lines, checks);
            if (auto y = yearFigure.find(b.column); y != yearFigure.end()) {
                const auto year = db.numbers(
                    "SELECT " + y->second + " FROM PRPRIOR p JOIN PRPRIORS ps ON ps.EmployeeID = p.EmployeeID AND "
                    "ps.EarningsYear = p.EarningsYear WHERE p." + who + " AND p.EarningsYear = " +
                    std::to_string(quarter::year) + " AND ps.StateID = '" + state.id + "'");
                ASSERT_EQ(year.size(), 1u);
                EXPECT_EQ(year[0][0], checks);
            }
        }
    }
    EXPECT_TRUE(someoneCapped);
}

// Check by check, in the order they were posted, each check's taxable wages are what the base left of its
// gross after the checks before it (the void's reversal, posted in a later batch, gives its check's wages
// back); the crossers cross on a check inside the quarter, neither the first nor the last.
TEST(QuarterCompany, EachCheckTakesWhatTheBaseLeft)
{
    QuarterDatabase db;
    const auto states = statesOf(db);
    struct Crossing {
        long long employee;
        const char* column;
    } crossings[] = {{quarter::socialSecurityCrosser, "SSWages"},
                     {quarter::futaCrosser, "FUTAWages"},
                     {quarter::futaCrosser, "SUTAWages"}};
    for (const Base& b : bases)
        for (auto& [employee, state] : states) {
            SCOPED_TRACE(std::string(b.column) + " of employee " + std::to_string(employee));
            const auto checks = db.numbers("SELECT GrossPay, \"" + std::string(b.column) + "\", Voided <> 0 AND "
                                           "GrossPay < 0 FROM PRTRANS WHERE EmployeeID = " + std::to_string(employee) +
                                           " AND " + inQuarter() + " ORDER BY TransID");
            const long long base = b.of(state);
            long long before = 0;
            int n = 0, crossedOn = -1;
            for (auto& c : checks) {
                const long long gross = c[0], wages = c[1];
                before += wages;
                if (c[2] != 0)
                    continue;   // the reversal
                EXPECT_EQ(wages, base == 0 ? gross : std::clamp(base - (before - wages), 0LL, gross)) << "check " << n + 1;
                if (wages > 0 && wages < gross)
                    crossedOn = n;
                ++n;
            }
            for (const Crossing& c : crossings)
                if (c.employee == employee && std::string_view(c.column) == b.column) {
                    EXPECT_GT(crossedOn, 0);
                    EXPECT_LT(crossedOn, n - 1);
                }
        }
}

// Cents of `wages` at `rate` thousandths of a percent, rounded half away from zero.
long long taxOf(long long wages, long long rate)
{
    const long long r = std::llabs(wages) * rate;
    return (wages < 0 ? -1 : 1) * ((r + 50'000) / 100'000);
}

// Every check's Social Security, Medicare, FUTA, employer unemployment and disability are their rates of
// its wages to the cent; the additional Medicare is 0.9% of the wages over the threshold, which only the crosser reaches.
TEST(QuarterCompany, EachChecksTaxesAreTheirRatesOfItsWages)
{
    QuarterDatabase db;
    const auto states = statesOf(db);
    const auto checks = db.numbers(
        "SELECT TransID, EmployeeID, SSWages, SSWithheld, SSAccrued, MCWages, MCWithheld, MCAccrued, FUTAWages, "
        "FedUnemp, SUTAWages, StateUnempAccr, Voided, SDIWages, SDIWithheld, GrossPay FROM PRTRANS WHERE " + inQuarter() + " ORDER BY TransID");
    ASSERT_FALSE(checks.empty());
    EXPECT_GT(states.at(quarter::hourlyCalifornia).disabilityRate, 0);
    std::map<long long, long long> medicareSoFar;
    long long additional = 0;
    for (auto& c : checks) {
        SCOPED_TRACE("transaction " + std::to_string(c[0]));
        EXPECT_EQ(c[3], taxOf(c[2], 6'200));
        EXPECT_EQ(c[4], taxOf(c[2], 6'200));
        EXPECT_EQ(c[7], taxOf(c[5], 1'450));
        EXPECT_EQ(c[9], taxOf(c[8], 600));
        EXPECT_EQ(c[11], taxOf(c[10], states.at(c[1]).unemploymentRate));
        EXPECT_EQ(c[13], c[15]);   // disability has no wage base here
        EXPECT_EQ(c[14], taxOf(c[13], states.at(c[1]).disabilityRate));
        if (c[12] != 0)
            continue;   // the void's pair, under the threshold, adds nothing
        long long& before = medicareSoFar[c[1]];
        const long long over =
            std::clamp(before + c[5] - std::max(quarter::medicareThresholdCents, before), 0LL, c[5]);
        EXPECT_EQ(c[6] - c[7], taxOf(over, 900));
        additional += c[6] - c[7];
        before += c[5];
    }
    EXPECT_GT(additional, 0);
}

// The void: the employee's check of its pay day and its reversal name each other, carry the check's number
// and check date, and add to nothing in every decimal column of the check and of its lines; the employee's
// quarter is one week short.
TEST(QuarterCompany, TheVoidAndItsReversalAddToNothing)
{
    QuarterDatabase db;
    const auto pair = db.rows("SELECT TransID, Voided, EmployeeID, CheckNo, CheckDate, Paid FROM PRTRANS WHERE "
                              "Voided <> 0 ORDER BY TransID");
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0][1], pair[1][0]);
    EXPECT_EQ(pair[1][1], pair[0][0]);
    const std::string voidedDay =
        std::to_string(Date::fromYmd(quarter::year, quarter::voidedPayMonth, quarter::voidedPayDay).dayNumber());
    for (auto& row : pair) {
        EXPECT_EQ(row[2], std::to_string(quarter::voidedEmployee));
        EXPECT_EQ(row[3], quarter::voidedCheckNumber);
        EXPECT_EQ(row[4], voidedDay);
        EXPECT_EQ(row[5], "1");
    }
    const std::string both = "TransID IN (" + pair[0][0] + "," + pair[1][0] + ")";
    for (const Schema* schema : {&schemaOf<PRTRANS>(), &schemaOf<PRDETAIL>()}) {
        SCOPED_TRACE(schema->table);
        std::string sums;
        for (auto& c : testing::decimalColumns(*schema))
            sums += (sums.empty() ? "" : ", ") + std::string("SUM(\"") + c + "\")";
        const auto total = db.numbers("SELECT " + sums + " FROM \"" + schema->table + "\" WHERE " + both)[0];
        EXPECT_TRUE(std::all_of(total.begin(), total.end(), [](long long v) { return v == 0; }));
        const auto original = db.numbers("SELECT " + sums + " FROM \"" + schema->table + "\" WHERE TransID = " + pair[0][0])[0];
        EXPECT_TRUE(std::any_of(original.begin(), original.end(), [](long long v) { return v != 0; }));
        const auto rows = db.numbers("SELECT SUM(TransID = " + pair[0][0] + "), SUM(TransID = " + pair[1][0] +
                                     ") FROM \"" + schema->table + "\" WHERE " + both)[0];
        EXPECT_EQ(rows[0], rows[1]);
    }
    // His weeks are all alike.
    const auto weeks = db.numbers("SELECT COUNT(*), SUM(GrossPay), SUM(Voided = 0), MAX(GrossPay) "
                                  "FROM PRTRANS WHERE EmployeeID = " + std::to_string(quarter::voidedEmployee) + " AND " +
                                  inQuarter())[0];
    EXPECT_EQ(weeks[0], quarter::payDays + 1);
    EXPECT_EQ(weeks[2], quarter::payDays - 1);
    EXPECT_EQ(weeks[1], (quarter::payDays - 1) * weeks[3]);
}

} // namespace
} // namespace tespr
