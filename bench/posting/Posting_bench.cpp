// A week's posting of a company of 10,000 hourly employees with five timesheet lines each, gross to net in
// one transaction, beside the raw SQLite C API doing the posting's reads and file work in one transaction
// with the layer's SQLite settings: the rows it reads (each row it changes, the employees' deductions, the
// set-up), the rows it adds (transactions, lines, deductions, year figures, ledger), the
// timesheet lines and headers it removes and the employee and year rows it saves over, as a posting by the
// layer left them, on the same machine in the same run; the layer at most twice the raw side.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/CpuTime.h"
#include "bench/PeakMemory.h"
#include "bench/RawRows.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLBAL.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTFRNG.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "tests/suite/posting/PayFixture.h"

using namespace tespr;
namespace fs = std::filesystem;

namespace {

// TESPR_BENCH_EMPLOYEES sets another size (for a profile of a smaller company, or 50,000 for the growth
// from 10,000, which must stay linear): employee numbers are 16 bits, so 65,535 is the largest company.
int employees()
{
    if (const char* n = std::getenv("TESPR_BENCH_EMPLOYEES"))
        return std::max(1, std::atoi(n));
    return std::getenv("TESPR_BENCH_SMOKE") ? 40 : 10000;
}
constexpr int linesEach = 5;

void copyFolder(const fs::path& from, const fs::path& to)
{
    for (auto& f : fs::directory_iterator(from))
        if (f.is_regular_file())
            fs::copy_file(f.path(), to / f.path().filename(), fs::copy_options::overwrite_existing);
}

// The company before the posting (made once, every table there and empty), and one posted by the layer,
// whose rows the raw inserts write again.
struct Companies {
    fs::path before = TestCompany::makeFolder();
    fs::path posted = TestCompany::makeFolder();
    Companies()
    {
        {
            TestCompany c(before, false);
            testing::seedWeek(c, employees(), linesEach);
            Session& s = c.session();
            // Every table the posting writes exists before it, for both sides alike.
            for (auto n : {records<PRTRANS>(s), records<PRDETAIL>(s), records<PRTDED>(s), records<PRTFRNG>(s),
                           records<PRUNTRAN>(s), records<PRPRIOR>(s), records<PRPRIORS>(s), records<PRPRIORD>(s),
                           records<GLTRANS>(s), records<GLBAL>(s)})
                if (n != 0)
                    std::abort();
        }
        copyFolder(before, posted);
        {
            TestCompany c(posted, false);
            postingGlobals(c.session()).TAGQUE = {1};
            payrollGlobals(c.session()).POSTTYPE = 1;
            POSTINGCONTROL(c.session());
            if (payrollGlobals(c.session()).POSTTYPE != 99)
                std::abort();
        }
        // TESPR_BENCH_KEEP names a folder that gets a copy of the posted company, to compare what two
        // builds of the posting wrote.
        if (const char* keep = std::getenv("TESPR_BENCH_KEEP")) {
            fs::create_directories(keep);
            copyFolder(posted, keep);
        }
    }
    ~Companies()
    {
        std::error_code ec;
        fs::remove_all(before, ec);
        fs::remove_all(posted, ec);
    }
};
Companies& companies()
{
    static Companies c;
    return c;
}

// A copy of the company before the posting, removed when the round ends however it ends.
struct FreshCopy {
    fs::path folder = TestCompany::makeFolder();
    FreshCopy() { copyFolder(companies().before, folder); }
    ~FreshCopy()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    FreshCopy(const FreshCopy&) = delete;
    FreshCopy& operator=(const FreshCopy&) = delete;
};

// One posting by the layer on a fresh copy of the company before it; its CPU time in milliseconds, or a
// negative number when it did not post the week.
double layerRound(benchmark::State& state, bool measurePeak)
{
    const FreshCopy copy;
    auto c = std::make_unique<TestCompany>(copy.folder);
    Session& s = c->session();
    postingGlobals(s).TAGQUE = {1};
    payrollGlobals(s).POSTTYPE = 1;
    if (measurePeak) {
        // What the setup freed goes back to the system first, so that the peak is the posting's own.
        malloc_trim(0);
        bench::resetPeakMemory();
        state.counters["before_MB"] = bench::residentMB();
    }
    const double from = bench::processCpuMs();
    POSTINGCONTROL(s);
    const double took = bench::processCpuMs() - from;
    // The posting's own peak, apart from the companies the setup built.
    if (measurePeak)
        state.counters["peak_MB"] = bench::peakMemoryMB();
    if (payrollGlobals(s).POSTTYPE != 99)
        return -1;
    // The posting wrote what the raw inserts write: a transaction, its lines and its deduction per
    // employee, and the week's timesheets left the batch.
    const long n = employees();
    if (records<PRTRANS>(s) != n || records<PRDETAIL>(s) != n * linesEach || records<PRTDED>(s) != n ||
        records<PRTIMHD>(s) != 0)
        return -1;
    long rows = 0;
    for (auto count : {records<PRTRANS>(s), records<PRDETAIL>(s), records<PRTDED>(s), records<PRTFRNG>(s),
                       records<PRUNTRAN>(s), records<PRPRIOR>(s), records<PRPRIORS>(s), records<PRPRIORD>(s),
                       records<GLTRANS>(s), records<GLBAL>(s)})
        rows += long(count);
    state.counters["rows"] = double(rows);
    return took;
}

// What the posting changed in one table, row by row (rows by _rid, each value as SQLite gave it): the rows
// it removed, the rows it saved over (with the columns that changed) and the rows it added.
struct TableChanges {
    std::string table;
    std::vector<std::string> columns;                 // every column, _rid first
    std::vector<std::int64_t> removed;
    struct Saved {
        std::int64_t id;
        std::vector<int> changed;
        std::vector<sqlite3_value*> values;           // of the changed columns
    };
    std::vector<Saved> saved;
    std::vector<std::vector<sqlite3_value*>> added;   // whole rows, _rid first
    TableChanges() = default;
    TableChanges(const TableChanges&) = delete;
    TableChanges(TableChanges&&) = default;
    ~TableChanges()
    {
        for (auto& r : saved)
            for (auto* v : r.values)
                sqlite3_value_free(v);
        for (auto& r : added)
            for (auto* v : r)
                sqlite3_value_free(v);
    }
};

using Rows = std::map<std::int64_t, std::vector<sqlite3_value*>>;

Rows readRows(sqlite3* db, const std::string& table, std::vector<std::string>& columns)
{
    Rows rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\" ORDER BY _rid").c_str(), -1, &st, nullptr) != SQLITE_OK)
        return rows;
    columns.clear();
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        columns.push_back(sqlite3_column_name(st, i));
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto& row = rows[sqlite3_column_int64(st, 0)];
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
    }
    sqlite3_finalize(st);
    return rows;
}

void freeRows(Rows& rows)
{
    for (auto& [id, row] : rows)
        for (auto* v : row)
            sqlite3_value_free(v);
    rows.clear();
}

bool sameValue(sqlite3_value* a, sqlite3_value* b)
{
    const int ta = sqlite3_value_type(a), tb = sqlite3_value_type(b);
    if (ta != tb)
        return false;
    switch (ta) {
    case SQLITE_NULL: return true;
    case SQLITE_INTEGER: return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    case SQLITE_FLOAT: return sqlite3_value_double(a) == sqlite3_value_double(b);
    default:
        // An empty text or blob has no bytes to point at.
        return sqlite3_value_bytes(a) == sqlite3_value_bytes(b) &&
               (sqlite3_value_bytes(a) == 0 ||
                std::memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b), std::size_t(sqlite3_value_bytes(a))) == 0);
    }
}

// Every payroll, ledger and layer table whose rows the posting removed, saved over or added (the layer's
// own bookkeeping tables too: what the posting writes there is part of its file work).
std::vector<TableChanges> changesOfThePosting()
{
    sqlite3* before = nullptr;
    sqlite3* after = nullptr;
    sqlite3_open_v2((companies().before / "company.db").c_str(), &before, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2((companies().posted / "company.db").c_str(), &after, SQLITE_OPEN_READONLY, nullptr);
    std::vector<std::string> tables;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(after, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    std::vector<TableChanges> out;
    for (const std::string& table : tables) {
        TableChanges t;
        t.table = table;
        std::vector<std::string> beforeColumns;
        Rows was = readRows(before, table, beforeColumns);
        Rows now = readRows(after, table, t.columns);
        if (t.columns.empty() || t.columns[0] != "_rid" || beforeColumns != t.columns) {
            freeRows(was);
            freeRows(now);
            continue;
        }
        for (auto& [id, row] : was)
            if (!now.count(id))
                t.removed.push_back(id);
        for (auto& [id, row] : now) {
            auto old = was.find(id);
            if (old == was.end()) {
                t.added.push_back(std::move(row));
                continue;
            }
            TableChanges::Saved saved{id, {}, {}};
            for (std::size_t i = 1; i < row.size(); ++i)
                if (!sameValue(row[i], old->second[i])) {
                    saved.changed.push_back(int(i));
                    saved.values.push_back(sqlite3_value_dup(row[i]));
                }
            if (!saved.changed.empty())
                t.saved.push_back(std::move(saved));
        }
        freeRows(was);
        freeRows(now);
        if (!t.removed.empty() || !t.saved.empty() || !t.added.empty())
            out.push_back(std::move(t));
    }
    sqlite3_close(before);
    sqlite3_close(after);
    return out;
}

// The posting's file work through the SQLite C API: the same rows removed, saved over in the columns that
// changed, and added, in one transaction, each statement prepared once per shape.
bool applyChanges(sqlite3* db, const std::vector<TableChanges>& changes)
{
    bool ok = true;
    std::map<std::string, sqlite3_stmt*> statements;
    auto statement = [&](const std::string& sql) {
        auto& st = statements[sql];
        if (!st)
            sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        return st;
    };
    for (const TableChanges& t : changes) {
        const std::string quoted = "\"" + t.table + "\"";
        if (sqlite3_stmt* del = statement("DELETE FROM " + quoted + " WHERE _rid=?")) {
            for (std::int64_t id : t.removed) {
                sqlite3_bind_int64(del, 1, id);
                ok = sqlite3_step(del) == SQLITE_DONE && ok;
                sqlite3_reset(del);
            }
        }
        for (const auto& r : t.saved) {
            std::string sql = "UPDATE " + quoted + " SET ";
            for (std::size_t i = 0; i < r.changed.size(); ++i)
                sql += (i ? ", \"" : "\"") + t.columns[std::size_t(r.changed[i])] + "\"=?";
            sqlite3_stmt* up = statement(sql + " WHERE _rid=?");
            if (!up)
                return false;
            for (std::size_t i = 0; i < r.values.size(); ++i)
                sqlite3_bind_value(up, int(i + 1), r.values[i]);
            sqlite3_bind_int64(up, int(r.values.size() + 1), r.id);
            ok = sqlite3_step(up) == SQLITE_DONE && ok;
            sqlite3_reset(up);
        }
        if (!t.added.empty()) {
            std::string names, marks;
            for (std::size_t i = 0; i < t.columns.size(); ++i) {
                names += (i ? ", \"" : "\"") + t.columns[i] + "\"";
                marks += i ? ", ?" : "?";
            }
            sqlite3_stmt* ins = statement("INSERT INTO " + quoted + " (" + names + ") VALUES (" + marks + ")");
            if (!ins)
                return false;
            for (const auto& row : t.added) {
                for (std::size_t i = 0; i < row.size(); ++i)
                    sqlite3_bind_value(ins, int(i + 1), row[i]);
                ok = sqlite3_step(ins) == SQLITE_DONE && ok;
                sqlite3_reset(ins);
            }
        }
    }
    for (auto& [sql, st] : statements)
        sqlite3_finalize(st);
    return ok;
}

// The posting's reads through the SQLite C API: each row it removes or saves over, read whole before it
// changes it, each employee's deductions by the employee, and the set-up it consults once (company, states,
// deductions, tax tables); every value read is added up. The rows read, or -1 when a statement failed.
long long readLikeThePosting(sqlite3* db, const std::vector<TableChanges>& changes)
{
    long long rows = 0, sum = 0;
    std::vector<sqlite3_stmt*> statements;
    const auto prepare = [&](const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        if (st)
            statements.push_back(st);
        return st;
    };
    const auto readAll = [&](sqlite3_stmt* st) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                sum += sqlite3_column_type(st, i) == SQLITE_TEXT ? sqlite3_column_bytes(st, i) : sqlite3_column_int64(st, i);
        }
        sqlite3_reset(st);
    };
    bool ok = true;
    for (const TableChanges& t : changes) {
        sqlite3_stmt* row = prepare("SELECT * FROM \"" + t.table + "\" WHERE _rid=?");
        ok = ok && row;
        if (!row)
            continue;
        const auto read = [&](std::int64_t id) {
            sqlite3_bind_int64(row, 1, id);
            readAll(row);
        };
        for (std::int64_t id : t.removed)
            read(id);
        for (const auto& r : t.saved)
            read(r.id);
    }
    sqlite3_stmt* employees = prepare("SELECT EmployeeID FROM PREMP ORDER BY EmployeeID");
    sqlite3_stmt* deductions = prepare("SELECT * FROM PREMPD WHERE EmployeeID=?");
    ok = ok && employees && deductions;
    while (ok && sqlite3_step(employees) == SQLITE_ROW) {
        sqlite3_bind_int64(deductions, 1, sqlite3_column_int64(employees, 0));
        readAll(deductions);
    }
    for (const char* table : {"SYSTEMS", "PRSTATE", "PRDED", "PRTAXTBL", "PRTAXITM"})
        if (sqlite3_stmt* st = prepare(std::string("SELECT * FROM \"") + table + "\""))
            readAll(st);
    for (sqlite3_stmt* st : statements)
        sqlite3_finalize(st);
    benchmark::DoNotOptimize(sum);
    return ok ? rows : -1;
}

// The same reads and file work through the SQLite C API on a fresh copy, with the layer's settings (WAL, normal sync,
// a 64 MB cache, temporary pages in memory, its checkpoint); its CPU time, or negative when it failed.
double rawRound(benchmark::State& state, const std::vector<TableChanges>& changes)
{
    const FreshCopy copy;
    sqlite3* db = bench::openRaw(copy.folder);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA temp_store=MEMORY; PRAGMA wal_autocheckpoint=4000",
                 nullptr, nullptr, nullptr);
    const double from = bench::processCpuMs();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    bool ok = readLikeThePosting(db, changes) > 0;
    ok = applyChanges(db, changes) && ok;
    ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    const double took = bench::processCpuMs() - from;
    if (!ok)
        state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok ? took : -1;
}

// The posting alone, once: its peak memory (run it alone under /usr/bin/time -v with
// --benchmark_filter=LayerPostsAWeek for the whole process's).
void LayerPostsAWeek(benchmark::State& state)
{
    for (auto _ : state) {
        const double took = layerRound(state, true);
        if (took < 0) {
            state.SkipWithError("the posting did not write the week");
            return;
        }
        state.SetIterationTime(took / 1e3);
    }
    state.SetItemsProcessed(state.iterations() * employees());
}

// The raw side and the layer in turn, seven rounds: the ratio is the median of the rounds' ratios (each
// round's two halves meet about the same machine), beside the ratio of each side's best.
void PostingAgainstRaw(benchmark::State& state)
{
    const std::vector<TableChanges> changes = changesOfThePosting();
    long removed = 0, saved = 0, added = 0;
    for (const auto& t : changes) {
        removed += long(t.removed.size());
        saved += long(t.saved.size());
        added += long(t.added.size());
    }
    constexpr int rounds = 7;
    bench::Paired times;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            const double r = rawRound(state, changes);
            const double l = layerRound(state, false);
            if (r < 0 || l < 0) {
                state.SkipWithError(l < 0 ? "the posting did not write the week" : "the raw side failed");
                return;
            }
            times.add(r, l);
        }
    }
    state.counters["removed"] = double(removed);
    state.counters["saved"] = double(saved);
    state.counters["added"] = double(added);
    state.counters["raw_ms"] = times.best(0);
    state.counters["layer_ms"] = times.best(1);
    state.counters["ratio"] = times.medianRatio();
    state.counters["ratio_of_best"] = times.ratioOfBest();
    state.SetItemsProcessed(state.iterations() * employees());
}

} // namespace

BENCHMARK(LayerPostsAWeek)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(PostingAgainstRaw)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
