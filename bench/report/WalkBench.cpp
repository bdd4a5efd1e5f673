// A report's walk through the frame over a large primary file, beside a raw keyed SQLite scan of the same
// rows in the same run; the peak memory of the process is reported with it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

#include "platform/data/PageCache.h"
#include "platform/data/RecordSchema.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/report/Walk.h"
#include "platform/window/ScriptUi.h"

namespace tespr {

// A posted detail row: employee, date, hours and amount.
#define WALKROW_FIELDS(F)                                                                                       \
    F(ID, ULong)                                                                                                \
    F(Employee, Str<10>)                                                                                        \
    F(Amount, Dec<9, 2>)                                                                                        \
    F(PostDate, Date)                                                                                           \
    F(Hours, Long)

#define WALKROW_KEYS(K)                                                                                         \
    K(KEYID, Unique, "ID")

TESPR_RECORD(WALKROW, WLK);
TESPR_SCHEMA(WALKROW, WLK);

} // namespace tespr

using namespace tespr;

namespace {

// Both benches also compare what they read with this number, so a walk or scan that loses rows is
// reported as an error.
long rows() { return std::getenv("TESPR_BENCH_SMOKE") ? 2000 : 1000000; }

// Fills a test company with rows() records through the session's own record buffer, once for both
// benches.
struct Filled {
    std::unique_ptr<TestCompany> company = std::make_unique<TestCompany>();
    Filled()
    {
        Session& s = company->session();
        // Lives until the constructor ends, so it spans all the adds.
        Batch batch(*s.database());
        auto& R = s.buffer<WALKROW>();
        for (long i = 0; i < rows(); ++i) {
            // Clears what the previous row left in the shared buffer.
            R = WALKROW{};
            // 7919 is prime and divides neither row count, so the IDs are each number from 1 to
            // rows() once, as the unique key needs, but not added in key order. With 2000 rows, i
            // = 0, 1, 2 give 1, 1920, 1839.
            R.ID = ULong((i * 7919) % rows() + 1);
            const std::string employee = std::to_string(i % 5000);
            R.Employee = "E" + employee;
            R.Amount = Decimal::fromParts(i * 37 % 100000, 2);
            R.PostDate = Date(80000 + int(i % 3000));
            R.Hours = Long(i % 12);
            // A nonzero result means the row was not added, and the benches cannot run on a partly
            // filled file.
            if (add<WALKROW>(s))
                std::abort();
        }
    }
};
// Built on the first call, which both benches make before their timed loops, so the fill is not
// measured.
Filled& filled()
{
    static Filled f;
    return f;
}

// Answers the note that nothing printed; shows nothing else.
struct QuietUi : ScriptUi {
    int message(const MessageBox&) override { return 1; }
    void progress(const ProgressView&) override {}
};

// Linux gives ru_maxrss in kilobytes. It is the highest value since the process started and never
// falls, so it includes the fill and any bench run earlier.
long peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

void ReportWalk(benchmark::State& state)
{
    Session& s = filled().company->session();
    QuietUi ui;
    // The session outlives this function and ui does not, so the previous one is put back after
    // the loop.
    Ui* before = s.exchangeUi(&ui);
    // The walk's callback reads the current row through this reference, not from an argument.
    auto& R = s.buffer<WALKROW>();
    report::Report r(report::Paper::letter(), {500, 500, 7500, 10000});
    for (auto _ : state) {
        long n = 0;
        std::int64_t hours = 0;
        report::runReport(s, r, {.askPreview = false, .preview = false},
                          report::primaryFile<WALKROW>(s, WLK::KEYID), [&](report::ReportFrame&) {
                              hours += R.Hours;
                              ++n;
                          });
        if (n != rows())
            state.SkipWithError("walk missed rows");
        benchmark::DoNotOptimize(hours);
    }
    s.exchangeUi(before);
    state.SetItemsProcessed(state.iterations() * rows());
    state.counters["peak_MB"] = double(peakMegabytes());
}

void RawKeyedScan(benchmark::State& state)
{
    const auto file = filled().company->folder() / "company.db";
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, tespr::data::kCompanyPageCachePragma, nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT _rid, ID, Employee, Amount, PostDate, Hours FROM WALKROW ORDER BY ID", -1, &st,
                       nullptr);
    for (auto _ : state) {
        long n = 0;
        std::int64_t sum = 0;
        std::string employee;
        while (sqlite3_step(st) == SQLITE_ROW) {
            employee.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), sqlite3_column_bytes(st, 2));
            // The total has no meaning of its own. It makes the loop fetch the values, and
            // DoNotOptimize below keeps it from being removed.
            sum += sqlite3_column_int64(st, 1) + sqlite3_column_int64(st, 3) + sqlite3_column_int64(st, 4) +
                   sqlite3_column_int64(st, 5) + std::int64_t(employee.size());
            ++n;
        }
        // Rewinds the statement so that the next iteration starts again at the first row.
        sqlite3_reset(st);
        if (n != rows())
            state.SkipWithError("scan missed rows");
        benchmark::DoNotOptimize(sum);
    }
    // Must come before the close: sqlite3_close refuses with SQLITE_BUSY while a statement is
    // still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * rows());
    state.counters["peak_MB"] = double(peakMegabytes());
}

} // namespace

// Registered first and so run first, which takes its peak_MB before the walk can raise the
// process's peak.
BENCHMARK(RawKeyedScan)->Unit(benchmark::kMillisecond)->Repetitions(2);
BENCHMARK(ReportWalk)->Unit(benchmark::kMillisecond)->Repetitions(2);
BENCHMARK_MAIN();
