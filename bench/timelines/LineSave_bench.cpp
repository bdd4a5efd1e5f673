// 10,000 lines of one batch saved in one transaction through the data layer (the lines' auto-numbered ids,
// keys and journal), beside the raw SQLite C API inserting the same rows, every column, in one transaction on
// a file with the same table and indexes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/RawRows.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/PRTIMDET.h"
#include "time/lines/TimesheetLines.h"

using namespace tespr;

namespace {

int lineCount() { return std::getenv("TESPR_BENCH_SMOKE") ? 200 : 10000; }
constexpr UShort batchId = 4;
constexpr int crew = 50;

// A week of daily lines for the crew of one batch, their earnings worked out as the line form does.
std::vector<PRTIMDET> batchLines()
{
    std::vector<PRTIMDET> out;
    out.reserve(lineCount());
    const Date monday = Date::fromYmd(2026, 3, 2);
    for (int i = 0; i < lineCount(); ++i) {
        PRTIMDET l{.TIMESHEETID = 1000 + i % crew, .InputOrder = Short(i / crew + 1),
                   .EMPLOYEEID = UShort(100 + i % crew), .BatchID = batchId, .RecordType = 1};
        l.JobID = "J" + std::to_string(i % 20);
        l.CostCode = std::to_string(100 + i % 10) + "L";
        l.WCID = "8810";
        l.WCState = l.LBState = l.State = l.UnempState = "CA";
        l.REGRATE = 24.5 + i % 4;
        l.OVTRATE = l.REGRATE * 1.5;
        l.REGHOURS = Decimal(8);
        l.OVTHOURS = Decimal(i % 3);
        l.Date_ = monday + (i / crew) % 7;
        ComputeLineEarnings(l);
        out.push_back(l);
    }
    return out;
}

void LayerSavesBatchInOneTransaction(benchmark::State& state)
{
    const auto lines = batchLines();
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<TestCompany>();
        Session& s = c->session();
        records<PRTIMDET>(s);   // the table and its indexes, made outside the timing
        state.ResumeTiming();
        Transaction t(*s.database());
        if (begin<PRTIMDET>(s, t))
            state.SkipWithError("no transaction");
        {
            Batch batch(*s.database());
            auto& L = s.buffer<PRTIMDET>();
            for (const auto& l : lines) {
                L = l;
                if (add<PRTIMDET>(s) != err::None)
                    state.SkipWithError("insert failed");
            }
        }
        if (t.commit())
            state.SkipWithError("commit failed");
        state.PauseTiming();
        int saved = 0;
        for (auto& l : walk<PRTIMDET>(s, PRTD::KEYDETAILID))
            saved += l.BatchID == batchId;
        if (saved != lineCount())
            state.SkipWithError("lines missing");
        c.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lineCount());
}

// The rows the layer stores, every column, read back from a company it saved them in; the table is then
// emptied so that the raw inserts go into the same table and indexes.
struct StoredRows {
    std::filesystem::path folder = TestCompany::makeFolder();
    std::unique_ptr<bench::RawRows> lines;

    StoredRows()
    {
        {
            TestCompany c(folder, false);
            Session& s = c.session();
            Batch batch(*s.database());
            for (const auto& l : batchLines()) {
                s.buffer<PRTIMDET>() = l;
                if (add<PRTIMDET>(s) != err::None)
                    std::abort();
            }
        }
        sqlite3* db = open();
        lines = std::make_unique<bench::RawRows>(db, schemaOf<PRTIMDET>().table, bench::columnNames(schemaOf<PRTIMDET>()));
        sqlite3_close(db);
        if (int(lines->rows.size()) != lineCount())
            std::abort();
    }
    ~StoredRows()
    {
        lines.reset();
        std::filesystem::remove_all(folder);
    }
    sqlite3* open() const { return bench::openRaw(folder); }
};

void RawSqliteInsertsSameRows(benchmark::State& state)
{
    StoredRows stored;
    const std::string table = schemaOf<PRTIMDET>().table;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = stored.open();
        sqlite3_exec(db, ("DELETE FROM " + table).c_str(), nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (!stored.lines->insertAll(db))
            state.SkipWithError("insert failed");
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("commit failed");
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lineCount());
}

} // namespace

BENCHMARK(LayerSavesBatchInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RawSqliteInsertsSameRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
