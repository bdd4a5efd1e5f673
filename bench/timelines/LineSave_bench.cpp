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

#include "platform/data/testing/TestCompany.h"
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
    std::vector<std::vector<sqlite3_value*>> rows;
    std::string insert;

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
        const auto& schema = schemaOf<PRTIMDET>();
        std::string names, marks;
        for (std::size_t i = 0; i < schema.columns.size(); ++i) {
            names += (i ? ", \"" : "\"") + schema.columns[i].name + "\"";
            marks += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        insert = "INSERT INTO " + schema.table + " (" + names + ") VALUES (" + marks + ")";
        sqlite3* db = open();
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db, ("SELECT " + names + " FROM " + schema.table + " ORDER BY _rid").c_str(), -1, &read,
                           nullptr);
        if (!read)
            std::abort();
        while (sqlite3_step(read) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(read); ++i)
                row.push_back(sqlite3_value_dup(sqlite3_column_value(read, i)));
        }
        sqlite3_finalize(read);
        sqlite3_close(db);
        if (int(rows.size()) != lineCount())
            std::abort();
    }
    ~StoredRows()
    {
        for (auto& row : rows)
            for (auto* v : row)
                sqlite3_value_free(v);
        std::filesystem::remove_all(folder);
    }
    sqlite3* open() const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2((folder / "company.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
        return db;
    }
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
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, stored.insert.c_str(), -1, &st, nullptr);
        if (!st)
            std::abort();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const auto& row : stored.rows) {
            for (std::size_t i = 0; i < row.size(); ++i)
                sqlite3_bind_value(st, int(i + 1), row[i]);
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            sqlite3_reset(st);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("commit failed");
        sqlite3_finalize(st);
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
