// Form 941's quarter figures (the quarter's computation: every employee, his year figures, his deductions'
// year figures and set-up, and the liabilities of his paid checks, each file read in one walk in employee
// order) over a posted year, beside raw SQLite (the C API, the layer's cache setting) making the same reads
// by the same keys, taking the same columns and adding the same sums in the same process.
//
// The year: the tests' year company (four employees, 52 weekly pay days, entered, posted and paid once
// through the real windows and posting service), its employees' rows (PREMP, PRPRIOR, PREMPD, PRPRIORD,
// PRTRANS) copied by SQL into employees of new numbers, each a copy of one of the four with its checks under
// new transaction numbers, until the company has TESPR_BENCH_EMPLOYEES (1,000 by default, 8 under
// TESPR_BENCH_SMOKE). That company is made once and copied for the run. The report's speed as a share of
// the raw side's is reported (the target is at least 0.5) with the whole process's peak memory (the target
// is under 200 MB); neither is asserted.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/PairedRound.h"
#include "bench/PostedYear.h"
#include "bench/QuietReport.h"
#include "bench/RawReads.h"
#include "platform/runtime/Date.h"
#include "platform/session/testing/TestCompany.h"
#include "reports/federal_returns/Form941.h"
#include "tests/support/YearCompany.h"

using namespace tespr;
namespace fs = std::filesystem;

namespace {

constexpr int kYear = testing::year::year, kQuarter = 2;
int employees() { return bench::employeesWanted(1000, 8); }

// The multiplied year, made once; a copy for the run.
fs::path copyOfLargeYear()
{
    const fs::path year = testing::year::copyOfYearCompany();
    bench::growEmployees(year, employees());
    return year;
}

// Raw SQLite making the computation's reads: each file once in the employee order of its key, its rows
// matched to the employees by number: the employees with their pay periods, the year figures of the year,
// the employees' deductions (each one's year figures by its key, each deduction's set-up once) and the
// paid checks of the quarter; the quarter's wages, tax, capped wages and liabilities summed as it sums them.
struct Raw : bench::RawReader {
    sqlite3_stmt *people, *year, *deductions = nullptr, *deductionYear = nullptr, *setup = nullptr, *checks;
    const std::string file;
    bool hasTable(const char* name)
    {
        sqlite3* db = bench::openReadOnly(file);
        const bool found = bench::number(db, std::string("SELECT COUNT(*) FROM sqlite_master WHERE name='") + name + "'") != 0;
        sqlite3_close(db);
        return found;
    }
    explicit Raw(const std::string& f) : RawReader(f), file(f)
    {
        people = prepare("SELECT EmployeeID, PayPeriods FROM PREMP ORDER BY EmployeeID");
        year = prepare("SELECT EmployeeID, Q1FedGrossUser, Q2FedGrossUser, Q3FedGrossUser, Q4FedGrossUser, Q1FedTaxUser, "
                       "Q2FedTaxUser, Q3FedTaxUser, Q4FedTaxUser, Q1SSWAGEUSER, Q2SSWAGEUSER, Q3SSWAGEUSER, "
                       "Q4SSWAGEUSER, Q1MCWAGEUSER, Q2MCWAGEUSER, Q3MCWAGEUSER, Q4MCWAGEUSER FROM PRPRIOR "
                       "WHERE EarningsYear = ? ORDER BY EmployeeID, EarningsYear");
        // A year without deductions may have no table of their year figures: then none are read.
        if (hasTable("PREMPD") && hasTable("PRPRIORD") && hasTable("PRDED")) {
            deductions = prepare("SELECT EmployeeID, DedNumber FROM PREMPD ORDER BY EmployeeID, _rid");
            deductionYear = prepare("SELECT QUARTER1USER, QUARTER2USER, QUARTER3USER, QUARTER4USER, MATCHQUARTER1USER, "
                                    "MATCHQUARTER2USER, MATCHQUARTER3USER, MATCHQUARTER4USER FROM PRPRIORD WHERE "
                                    "EmployeeID = ? AND DedNumber = ? AND EARNINGSYEAR = ?");
            setup = prepare("SELECT ACCRUAL, EXEMPTFEDTAX FROM PRDED WHERE DEDNUMBER = ?");
        }
        checks = prepare("SELECT EmployeeID, Paid, CheckDate, PeriodEndDate, Federal, SSWithheld, SSAccrued, MCWithheld, "
                         "MCAccrued FROM PRTRANS WHERE Paid <> 0 AND CheckDate >= ? AND CheckDate <= ? "
                         "ORDER BY EmployeeID, TransID");
    }
    long long run()
    {
        long long sum = 0, rows = 0;
        const int q = kQuarter - 1;
        const Date from = Date::fromYmd(kYear, 3 * kQuarter - 2, 1), to = Date::fromYmd(kYear, 3 * kQuarter + 1, 1);   // kQuarter < 4
        // Each employee's pay periods, and whether he has figures of the year.
        std::vector<long long> periods(65536, -1);
        std::vector<char> figures(65536, 0);
        while (sqlite3_step(people) == SQLITE_ROW)
            periods[std::size_t(sqlite3_column_int64(people, 0))] = sqlite3_column_int64(people, 1);
        sqlite3_reset(people);
        sqlite3_bind_int64(year, 1, kYear);
        while (sqlite3_step(year) == SQLITE_ROW) {
            const std::size_t id = std::size_t(sqlite3_column_int64(year, 0));
            if (periods[id] < 0 || figures[id])
                continue;
            figures[id] = 1;
            long long ssUpTo = 0, ssBefore = 0;
            for (int k = 0; k <= q; ++k) {
                const long long ss = sqlite3_column_int64(year, 9 + k);
                ssUpTo += ss;
                ssBefore += k < q ? ss : 0;
            }
            sum += sqlite3_column_int64(year, 1 + q) + sqlite3_column_int64(year, 5 + q) +
                   sqlite3_column_int64(year, 13 + q) + std::min(ssUpTo, 17610000LL) - std::min(ssBefore, 17610000LL) +
                   periods[id];
        }
        sqlite3_reset(year);
        std::vector<std::optional<std::pair<long long, long long>>> setups(65536);
        std::vector<char> setupRead(65536, 0);
        while (deductions && sqlite3_step(deductions) == SQLITE_ROW) {
            const std::int64_t id = sqlite3_column_int64(deductions, 0), ded = sqlite3_column_int64(deductions, 1);
            if (!figures[std::size_t(id)])
                continue;
            sqlite3_bind_int64(deductionYear, 1, id);
            sqlite3_bind_int64(deductionYear, 2, ded);
            sqlite3_bind_int64(deductionYear, 3, kYear);
            if (sqlite3_step(deductionYear) == SQLITE_ROW) {
                if (!setupRead[std::size_t(ded)]) {
                    setupRead[std::size_t(ded)] = 1;
                    sqlite3_bind_int64(setup, 1, ded);
                    if (sqlite3_step(setup) == SQLITE_ROW)
                        setups[std::size_t(ded)] = std::pair{sqlite3_column_int64(setup, 0), sqlite3_column_int64(setup, 1)};
                    sqlite3_reset(setup);
                }
                if (const auto& s = setups[std::size_t(ded)])
                    sum += s->first == 0 ? -sqlite3_column_int64(deductionYear, q) : sqlite3_column_int64(deductionYear, 4 + q);
            }
            sqlite3_reset(deductionYear);
        }
        if (deductions)
            sqlite3_reset(deductions);
        sqlite3_bind_int64(checks, 1, from.dayNumber());
        sqlite3_bind_int64(checks, 2, to.dayNumber() - 1);
        while (sqlite3_step(checks) == SQLITE_ROW) {
            ++rows;
            const std::int64_t checkDate = sqlite3_column_int64(checks, 2);
            if (!figures[std::size_t(sqlite3_column_int64(checks, 0))] || sqlite3_column_int64(checks, 1) == 0 ||
                checkDate < from.dayNumber() || checkDate >= to.dayNumber())
                continue;
            for (int c = 4; c < 9; ++c)
                sum += sqlite3_column_int64(checks, c);
            sum += sqlite3_column_int64(checks, 3) % 7;
        }
        sqlite3_reset(checks);
        return sum + rows;
    }
};

void Form941Quarter(benchmark::State& state)
{
    const fs::path folder = copyOfLargeYear();
    TestCompany company(folder);
    Session& s = company.session();
    FederalReturnFigures f;
    const auto ours = [&] {
        f = FederalReturnFigures{};
        f.ModYear = kYear;
        f.ModQuarter = kQuarter;
        Form941QuarterComputation(s, f, false);
    };
    ours();   // the layer makes any table the year never had before the raw side opens it
    Raw raw((folder / "company.db").string());
    constexpr int rounds = 5;
    bench::Paired times;
    const bench::Footprint memory = bench::timeRounds(
        state, rounds, times, [&] { benchmark::DoNotOptimize(raw.run()); }, ours);
    if (f.Mod941_1 == 0 || f.Mod941_2.isZero())
        state.SkipWithError("the quarter counted no employee");
    state.counters["employees"] = double(f.Mod941_1);
    bench::pairedCounters(state, times, "report_ms", memory);
}

} // namespace

BENCHMARK(Form941Quarter)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
