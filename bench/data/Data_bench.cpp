// The data layer beside the raw SQLite C API doing the same work on the same machine in the same run:
// a walk over a file in key order, and inserts in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/data/PageCache.h"
#include "platform/data/RecordSchema.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {

// A typical narrow payroll row.
#define BENCHROW_FIELDS(F)                                                                                      \
    F(ID, ULong)                                                                                                \
    F(Name, Str<20>)                                                                                            \
    F(Amount, Dec<9, 2>)                                                                                        \
    F(EffDate, Date)                                                                                            \
    F(Count, Long)

// KEYID is unique, so two rows with the same ID cannot both be added; sample() has to give a
// different ID for each i.
#define BENCHROW_KEYS(K)                                                                                        \
    K(KEYID, Unique, "ID")

TESPR_RECORD(BENCHROW, BNR);
TESPR_SCHEMA(BENCHROW, BNR);

// A day's time lines of every job, walked by date and held to one job.
#define BENCHLINE_FIELDS(F) F(ID, ULong) F(Day, Date) F(Job, ULong) F(Hours, Dec<7, 2>)
// ID numbers itself, so the fill leaves it unset. Day and Job allow duplicates because a date
// holds 400 lines and a job has many lines on each date.
#define BENCHLINE_KEYS(K)                                                                                       \
    K(KEYID, Unique | AutoInc, "ID") K(KEYDAY, Duplicates, "Day") K(KEYJOB, Duplicates, "Job")
TESPR_RECORD(BENCHLINE, BNL);
TESPR_SCHEMA(BENCHLINE, BNL);

} // namespace tespr

using namespace tespr;

namespace {

// Read again at each call, so the variable must stay the same for the whole run: the fill, the key
// arithmetic in sample() and the count checks have to agree on one number.
long rows() { return std::getenv("TESPR_BENCH_SMOKE") ? 2000 : 1000000; }

BENCHROW sample(long i)
{
    BENCHROW r{};
    // 7919 is prime and divides neither 2000 nor 1000000, so i from 0 to rows() - 1 reaches each
    // ID from 1 to rows() exactly once. With 1000000 rows, i = 0 gives 1, i = 1 gives 7920 and i =
    // 127 wraps round to 5714. A row count that is a multiple of 7919 would repeat IDs and break
    // the unique key.
    r.ID = ULong((i * 7919) % rows() + 1);   // keys not in insert order
    r.Name = "Employee " + std::to_string(i);
    // The number is in hundredths: i = 100 gives 3700 with two places, 37.00. The largest is
    // 999.99, well inside nine digits.
    r.Amount = Decimal::fromParts(i * 37 % 100000, 2);
    r.EffDate = Date(80000 + int(i % 3000));
    r.Count = Long(i);
    return r;
}

// One company with the rows, made once and shared by the walks.
struct Filled {
    std::unique_ptr<TestCompany> company = std::make_unique<TestCompany>();
    Filled()
    {
        Session& s = company->session();
        Batch batch(*s.database());
        auto& R = s.buffer<BENCHROW>();
        for (long i = 0; i < rows(); ++i) {
            R = sample(i);
            // A nonzero result is an error. Stopping here keeps a partly filled table from being
            // measured by both walks.
            if (add<BENCHROW>(s))
                std::abort();
        }
    }
};
// The first call pays for the fill, so the walks call it before their timing loops start.
Filled& filled()
{
    static Filled f;
    return f;
}

void LayerKeyedWalk(benchmark::State& state)
{
    Session& s = filled().company->session();
    auto& R = s.buffer<BENCHROW>();
    for (auto _ : state) {
        long n = 0;
        std::int64_t sum = 0;
        set(s, BNR::KEYID);
        // The loop ends on the end of the file and on an error alike; the count below tells the
        // two apart. R is the session's own buffer, which next() refills, so one reference serves
        // the whole walk.
        while (next<BENCHROW>(s) == err::None) {
            sum += R.Count;
            ++n;
        }
        if (n != rows())
            state.SkipWithError("walk missed rows");
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * rows());
}

void RawKeyedScan(benchmark::State& state)
{
    // Calling filled() first makes sure the file exists and holds its rows before the second,
    // read-only connection opens it.
    const auto file = filled().company->folder() / "company.db";
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, tespr::data::kCompanyPageCachePragma, nullptr, nullptr, nullptr);   // as the layer's connection
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT _rid, ID, Name, Amount, EffDate, Count FROM BENCHROW ORDER BY ID", -1, &st, nullptr);
    for (auto _ : state) {
        long n = 0;
        std::int64_t sum = 0;
        std::string name;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // SQLite's text pointer is good only until the next step, so the bytes are copied.
            // Keeping name outside the row loop lets it reuse its storage.
            name.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), sqlite3_column_bytes(st, 2));
            sum += sqlite3_column_int64(st, 1) + sqlite3_column_int64(st, 3) + sqlite3_column_int64(st, 4) +
                   sqlite3_column_int64(st, 5) + std::int64_t(name.size());
            ++n;
        }
        // Rewinds the statement for the next iteration and ends its read of the file.
        sqlite3_reset(st);
        if (n != rows())
            state.SkipWithError("scan missed rows");
        benchmark::DoNotOptimize(sum);
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one
    // open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * rows());
}

// Inserts as one transaction of ours over the file (journalled, so that it could roll back), with the
// writes batched into one SQLite transaction.
void LayerInsertsInOneTransaction(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new company for each iteration, since adding the same IDs to a filled table would
        // clash on KEYID.
        auto c = std::make_unique<TestCompany>();
        Session& s = c->session();
        records<BENCHROW>(s);   // creates the table outside the timing
        state.ResumeTiming();
        Transaction t(*s.database());
        if (begin<BENCHROW>(s, t))
            state.SkipWithError("no transaction");
        {
            // The inner block ends the batch before the commit, and both fall inside the timing.
            Batch batch(*s.database());
            auto& R = s.buffer<BENCHROW>();
            for (long i = 0; i < rows(); ++i) {
                R = sample(i);
                if (add<BENCHROW>(s))
                    state.SkipWithError("insert failed");
            }
        }
        t.commit();
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows());
}

void RawInsertsInOneTransaction(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto folder = TestCompany::makeFolder();
        {
            // The block closes this company before the raw connection opens its file; the folder
            // has to outlive it and is removed by hand below.
            TestCompany c(folder, false);   // the same table and index
            records<BENCHROW>(c.session());
        }
        sqlite3* db = nullptr;
        sqlite3_open_v2((folder / "company.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // Set before BEGIN, because SQLite does not let this setting change inside a transaction.
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, tespr::data::kCompanyPageCachePragma, nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO BENCHROW (ID, Name, Amount, EffDate, Count) VALUES (?, ?, ?, ?, ?)", -1, &st,
                           nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (long i = 0; i < rows(); ++i) {
            BENCHROW r = sample(i);
            sqlite3_bind_int64(st, 1, r.ID);
            // SQLITE_TRANSIENT makes SQLite take its own copy, as r ends with this turn of the
            // loop while the binding stays on the statement.
            sqlite3_bind_text(st, 2, r.Name.c_str(), -1, SQLITE_TRANSIENT);
            // The amount is bound as a whole number of hundredths, 37.00 as 3700.
            sqlite3_bind_int64(st, 3, std::int64_t(r.Amount.value().mantissa()));
            sqlite3_bind_int64(st, 4, r.EffDate.dayNumber());
            sqlite3_bind_int64(st, 5, r.Count);
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            // A stepped statement must be reset before new values can be bound to it.
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(st);
        state.PauseTiming();
        sqlite3_close(db);
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows());
}

// Lines a day must stay a multiple of jobs: 400 / 20 gives each job 20 lines a day, which the
// walk's count check relies on.
constexpr int jobs = 20, linesADay = 400;

// `days` days of lines, each day's spread over the jobs.
struct Days {
    std::unique_ptr<TestCompany> company = std::make_unique<TestCompany>();
    explicit Days(int days)
    {
        Session& s = company->session();
        Batch batch(*s.database());
        auto& L = s.buffer<BENCHLINE>();
        for (int d = 0; d < days; ++d)
            for (int i = 0; i < linesADay; ++i) {
                // 7 and 20 share no factor, so each run of 20 lines meets each job once: on day 0
                // the jobs go 1, 8, 15, 2 and so on. Adding d shifts the order from day to day.
                L = BENCHLINE{.Day = Date(80000 + d), .Job = ULong(1 + (i * 7 + d) % jobs), .Hours = Decimal(8)};
                if (add<BENCHLINE>(s))
                    std::abort();
            }
    }
};

// One job's lines by date, over 25 and 400 days: the same cost a row at both sizes (SQLite walks the date
// key and passes over other jobs' lines, never sorting the rest of the job's).
void LayerDateWalkHeldToJob(benchmark::State& state)
{
    // The smoke run shortens 25 and 400 days to 1 and 16.
    const int days = std::getenv("TESPR_BENCH_SMOKE") ? int(state.range(0)) / 25 : int(state.range(0));
    // The library may call this function several times while it settles the iteration count, so
    // each size is filled once and kept, before the clock starts.
    static std::map<int, std::unique_ptr<Days>> made;
    auto& d = made[days];
    if (!d)
        d = std::make_unique<Days>(days);
    Session& s = d->company->session();
    long n = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A new alias each time starts with its own buffer, and the condition on Job is set before
        // the walk is placed on the date key.
        Alias<BENCHLINE> line(s);
        line.fileBuffer().where = {Condition{columnOf(&BENCHLINE::Job), Condition::Eq, std::int64_t(3)}};
        set(line, BNL::KEYDAY);
        n = 0;
        while (next(line) == err::None)
            ++n;
        // 25 days give 25 * 400 / 20 = 500 rows for job 3, and 400 days give 8000.
        if (n != long(days) * linesADay / jobs)
            state.SkipWithError("walk missed rows");
    }
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    // The time is divided by the rows of all iterations, n being the count of the last walk; the
    // floor of 1 avoids dividing by zero when a walk finds nothing.
    state.counters["us_a_row"] = took.count() / double(std::max<long>(1, state.iterations() * n));
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(LayerDateWalkHeldToJob)->Arg(25)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawKeyedScan)->Unit(benchmark::kMillisecond)->Repetitions(2);
BENCHMARK(LayerKeyedWalk)->Unit(benchmark::kMillisecond)->Repetitions(2);
// One iteration is a complete load of rows() records, with a new database made for it while the
// clock is paused.
BENCHMARK(RawInsertsInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LayerInsertsInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
