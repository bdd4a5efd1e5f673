// The check run of a company of 10,000 employees whose week is posted, its whole road as the clerk runs it:
// the print records built from the posted transactions, the laser layout's pages, the job's PDF and its
// split into one PDF per check, the posting of the printed checks (POSTINGCONTROL type 7) and the check
// register of the checking account. Each pass runs on a fresh copy of the posted company (the copy is not
// timed), since the posting keeps what it writes.
// Beside it, in the same run, the floor it is held to: raw SQLite (the C API, the layer's settings) reading
// the rows the builder reads and making the very writes one real pass made (its print records, the paid
// transactions, the ledger rows, the employees' and year figures' updates: taken from a company a real
// pass left), then cairo drawing the same number of check pages straight into one PDF.
// The printer is not what is measured: it drops the pages it gets (the check job's and the register's),
// keeping the first of the check job as the direct drawing's model.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/CpuTime.h"
#include "bench/PeakMemory.h"
#include "bench/checks/DirectPages.h"
#include "checks/paychecks/Paychecks.h"
#include "checks/register/Register.h"
#include "platform/data/PageCache.h"
#include "suite/posting/Posting.h"
#include "platform/data/Records.h"
#include "suite/tesdata/GLLIMITS.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/checks/paychecks/CheckRunFixture.h"

using namespace tespr;
namespace fs = std::filesystem;

namespace {

// TESPR_BENCH_EMPLOYEES sets another size (for a profile of a smaller company, or the memory run).
int employees()
{
    if (const char* n = std::getenv("TESPR_BENCH_EMPLOYEES"))
        return std::max(1, std::atoi(n));
    return std::getenv("TESPR_BENCH_SMOKE") ? 20 : 10000;
}

struct FirstPage : report::Printer {
    std::optional<report::PageMetafile> page;
    bool print(const std::vector<std::string>& files, const report::PrintJob& job) override
    {
        if (!page && !files.empty() && job.title.find("Register") == std::string::npos)
            page = report::readMetafile(files.front());
        return true;
    }
};

void copyFolder(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::copy(from, to, fs::copy_options::recursive);
}

// The company with its posted week and the register's definition, made once per process.
// TESPR_BENCH_COMPANY names a folder that keeps it between processes: the first run makes it there, later
// ones use it as it is, so that a process's peak memory is the check run's and not the posting's.
fs::path companyFolder()
{
    if (const char* kept = std::getenv("TESPR_BENCH_COMPANY"))
        return kept;
    return TestCompany::makeFolder();
}
ULong findDefinition(Session& s)
{
    for (auto& d : walk<GLLIMITS>(s, GLL::KEYLIMITID))
        if (clip(d.ReportTitle.view()) == "Check run")
            return d.LimitID;
    return 0;
}
struct Company {
    fs::path dir = companyFolder();
    bool kept = std::getenv("TESPR_BENCH_COMPANY") != nullptr;
    ULong registerDefinition = 0;
    Company()
    {
        if (kept && fs::exists(dir / "company.db")) {
            TestCompany c(dir, false);
            registerDefinition = findDefinition(c.session());
            return;
        }
        fs::create_directories(dir);
        TestCompany c(dir, false);
        c.session().currentFolder = dir;
        suiteSettings(c.session()).INIPATH = dir.string();
        seedPostedWeek(c, employees());
        Session& s = c.session();
        Alias<USERFILE> u(s);
        u.USERID = "JQ";
        if (get(u, USR::KEYUSERID) != err::None)
            throw std::runtime_error("no clerk JQ");
        u.ViewPayAmounts = 1;
        put(u);
        GLLIMITS d{};
        d.Report = "PR Check Register";
        d.ReportTitle = "Check run";
        d.USERID = "JQ";
        d.AccountFrom = "1000";
        registerDefinition = c.add(d).LimitID;
    }
    ~Company()
    {
        std::error_code ec;
        if (!kept)
            fs::remove_all(dir, ec);
    }
};
const Company& company()
{
    static const Company made;
    return made;
}

std::shared_ptr<FirstPage> lastPrinter;

// One whole check run on the company in `dir`, as the clerk runs it: the check paper loaded, every check
// printed properly, the plain paper loaded, the checks posted; then the register.
void checkRun(const fs::path& dir)
{
    TestCompany c(dir, false);
    CheckClerk jane(c.session(), "JQ");
    Session& s = c.session();
    s.currentFolder = dir;
    suiteSettings(s).INIPATH = dir.string();
    c.clock().set(Date::fromYmd(2026, 1, 12));
    if (!lastPrinter)
        lastPrinter = std::make_shared<FirstPage>();
    report::setPrinter(s, lastPrinter);
    openWindow(s, employees());
    jane.paper();
    jane.ui.expectMessage("Paycheck Printing", printedProperly, 1);
    jane.paper();
    if (runChecks(s, CheckRunKind::Print) != AfterCheckRun::Close || payrollGlobals(s).POSTTYPE != 99)
        throw std::runtime_error("the check run did not post");
    s.REPORTFILTER = std::to_string(company().registerDefinition);
    jane.ui.answerPreview(false);
    PrintPRCkRegister(s);
    jane.ui.done();
}

// Whether the pass folder holds the company a whole real pass left.
bool passDone = false;

fs::path passFolder() { return company().dir.parent_path() / (company().dir.filename().string() + "-pass"); }

void BM_CheckRun(benchmark::State& state)
{
    const fs::path dir = passFolder();
    double cpuMs = 0;   // every thread's, the timed part only
    for (auto _ : state) {
        state.PauseTiming();
        copyFolder(company().dir, dir);
        // The run's own peak, apart from what making the company took.
        bench::resetPeakMemory();
        state.counters["before_MB"] = bench::residentMB();
        state.ResumeTiming();
        const double cpu0 = bench::processCpuMs();
        checkRun(dir);
        cpuMs += bench::processCpuMs() - cpu0;
        state.PauseTiming();
        state.counters["peak_MB"] = std::max(state.counters["peak_MB"].value, bench::peakMemoryMB());
        state.ResumeTiming();
    }
    // The last pass's company stays for the raw side, which takes the pass's writes from it.
    passDone = true;
    state.counters["process_cpu_ms"] = cpuMs / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * employees());
    state.SetLabel("checks");
}
BENCHMARK(BM_CheckRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The raw side ----

struct Db {
    sqlite3* db = nullptr;
    explicit Db(const fs::path& file, int flags = SQLITE_OPEN_READWRITE)
    {
        if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file.string());
    }
    ~Db() { sqlite3_close(db); }
    void exec(const std::string& sql) const
    {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
    }
};

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// What one real pass wrote to one table, as values SQLite gave: rows added, rows changed (by _rid), rows gone.
struct TableWrites {
    std::string table;
    std::vector<std::string> columns;
    std::vector<std::string> create;   // a table the pass made: its table and indexes, as SQLite keeps them
    std::vector<std::vector<sqlite3_value*>> added, changed;
    std::vector<sqlite3_int64> removed;
    TableWrites() = default;
    TableWrites(TableWrites&&) = default;
    ~TableWrites()
    {
        for (auto* rows : {&added, &changed})
            for (auto& row : *rows)
                for (auto* v : row)
                    sqlite3_value_free(v);
    }
};

std::vector<std::vector<sqlite3_value*>> rowsOf(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
    std::vector<std::vector<sqlite3_value*>> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        for (int i = 0, n = sqlite3_column_count(st); i < n; ++i)
            row.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
    }
    sqlite3_finalize(st);
    return rows;
}

// The company's own tables (the layer's bookkeeping tables, whose names start with an underscore, are what
// raw SQLite has no need of).
std::vector<std::string> companyTables(sqlite3* db)
{
    std::vector<std::string> out;
    for (auto& row : rowsOf(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE '\\_%' "
                                "ESCAPE '\\' AND name NOT LIKE 'sqlite%'")) {
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_value_text(row[0])));
        sqlite3_value_free(row[0]);
    }
    return out;
}

// The writes of one real pass: the company before it (`before`) against the company it left (`after`).
std::vector<TableWrites> writesOfPass(const fs::path& before, const fs::path& after)
{
    Db db(after, SQLITE_OPEN_READONLY);
    db.exec("ATTACH DATABASE '" + before.string() + "' AS b");
    std::vector<TableWrites> out;
    for (const std::string& table : companyTables(db.db)) {
        TableWrites w;
        w.table = table;
        for (auto& row : rowsOf(db.db, "SELECT name FROM pragma_table_info('" + table + "')")) {
            w.columns.emplace_back(reinterpret_cast<const char*>(sqlite3_value_text(row[0])));
            sqlite3_value_free(row[0]);
        }
        if (std::find(w.columns.begin(), w.columns.end(), "_rid") == w.columns.end())
            continue;
        const std::string t = quoted(table);
        const auto before = rowsOf(db.db, "SELECT 1 FROM b.sqlite_master WHERE type = 'table' AND name = '" + table + "'");
        if (before.empty()) {
            for (auto& row : rowsOf(db.db, "SELECT sql FROM sqlite_master WHERE tbl_name = '" + table +
                                               "' AND sql IS NOT NULL ORDER BY type = 'index'")) {
                w.create.emplace_back(reinterpret_cast<const char*>(sqlite3_value_text(row[0])));
                sqlite3_value_free(row[0]);
            }
            w.added = rowsOf(db.db, "SELECT * FROM main." + t);
            out.push_back(std::move(w));
            continue;
        }
        sqlite3_value_free(before.front().front());
        w.added = rowsOf(db.db, "SELECT * FROM main." + t + " WHERE _rid NOT IN (SELECT _rid FROM b." + t + ")");
        w.changed = rowsOf(db.db, "SELECT * FROM main." + t + " EXCEPT SELECT * FROM b." + t +
                                      " EXCEPT SELECT * FROM main." + t + " WHERE _rid NOT IN (SELECT _rid FROM b." +
                                      t + ")");
        for (auto& row : rowsOf(db.db, "SELECT _rid FROM b." + t + " WHERE _rid NOT IN (SELECT _rid FROM main." + t +
                                           ")")) {
            w.removed.push_back(sqlite3_value_int64(row[0]));
            sqlite3_value_free(row[0]);
        }
        if (!w.added.empty() || !w.changed.empty() || !w.removed.empty())
            out.push_back(std::move(w));
    }
    return out;
}

void applyWrites(sqlite3* db, const TableWrites& w)
{
    auto prepare = [db](const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
        return st;
    };
    auto run = [](sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE)
            throw std::runtime_error(std::string("raw write refused: ") + sqlite3_errmsg(sqlite3_db_handle(st)));
        sqlite3_reset(st);
    };
    const std::string t = quoted(w.table);
    for (const std::string& sql : w.create)
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
    if (!w.removed.empty()) {
        sqlite3_stmt* del = prepare("DELETE FROM " + t + " WHERE _rid = ?");
        for (sqlite3_int64 rid : w.removed) {
            sqlite3_bind_int64(del, 1, rid);
            run(del);
        }
        sqlite3_finalize(del);
    }
    std::string marks, sets;
    std::size_t ridAt = 0;
    for (std::size_t i = 0; i < w.columns.size(); ++i) {
        marks += i ? ",?" : "?";
        if (w.columns[i] == "_rid")
            ridAt = i;
        else
            sets += (sets.empty() ? "" : ",") + quoted(w.columns[i]) + "=?" + std::to_string(i + 1);
    }
    if (!w.added.empty()) {
        sqlite3_stmt* ins = prepare("INSERT INTO " + t + " VALUES (" + marks + ")");
        for (const auto& row : w.added) {
            for (std::size_t i = 0; i < row.size(); ++i)
                sqlite3_bind_value(ins, int(i + 1), row[i]);
            run(ins);
        }
        sqlite3_finalize(ins);
    }
    if (!w.changed.empty()) {
        sqlite3_stmt* upd =
            prepare("UPDATE " + t + " SET " + sets + " WHERE _rid = ?" + std::to_string(ridAt + 1));
        for (const auto& row : w.changed) {
            for (std::size_t i = 0; i < row.size(); ++i)
                sqlite3_bind_value(upd, int(i + 1), row[i]);
            run(upd);
        }
        sqlite3_finalize(upd);
    }
}

// Every column of every row of a table, as the builder's reads fetch them.
std::size_t readAll(sqlite3* db, const std::string& table)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT * FROM " + quoted(table)).c_str(), -1, &st, nullptr);
    std::size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0, n = sqlite3_column_count(st); i < n; ++i)
            bytes += std::size_t(sqlite3_column_bytes(st, i)) + (sqlite3_column_type(st, i) == SQLITE_INTEGER);
    sqlite3_finalize(st);
    return bytes;
}

void BM_RawWritesAndDirectPages(benchmark::State& state)
{
    const fs::path dir = passFolder();
    // A real pass gives the model page and the writes: the real side's last one, or one run here (also
    // when an earlier repetition of this side took the pass's company away).
    if (!passDone || !lastPrinter || !lastPrinter->page || !fs::exists(dir / "company.db")) {
        copyFolder(company().dir, dir);
        checkRun(dir);
    }
    const std::vector<TableWrites> writes = writesOfPass(company().dir / "company.db", dir / "company.db");
    if (!lastPrinter || !lastPrinter->page)
        throw std::runtime_error("the check run printed no page");
    const report::PageMetafile model = *lastPrinter->page;
    std::size_t rows = 0;
    for (const TableWrites& w : writes)
        rows += w.added.size() + w.changed.size() + w.removed.size();

    const fs::path pdf = dir / "direct.pdf";
    double cpuMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        copyFolder(company().dir, dir);
        state.ResumeTiming();
        const double cpu0 = bench::processCpuMs();
        Db db(dir / "company.db");
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", tespr::data::kCompanyPageCachePragma,
                                   "PRAGMA temp_store=MEMORY", "PRAGMA wal_autocheckpoint=4000"})
            db.exec(pragma);
        std::size_t bytes = 0;
        for (const std::string& table : {schemaOf<PRTRANS>().table, schemaOf<PRDETAIL>().table,
                                         schemaOf<PRTDED>().table, schemaOf<PREMP>().table})
            bytes += readAll(db.db, table);
        benchmark::DoNotOptimize(bytes);
        db.exec("BEGIN IMMEDIATE");
        for (const TableWrites& w : writes)
            applyWrites(db.db, w);
        db.exec("COMMIT");
        bench::drawPagesDirect(model, employees(), pdf);
        cpuMs += bench::processCpuMs() - cpu0;
    }
    state.counters["process_cpu_ms"] = cpuMs / double(state.iterations());
    std::error_code ec;
    fs::remove_all(dir, ec);
    state.counters["rows_written"] = double(rows);
    state.SetItemsProcessed(state.iterations() * employees());
    state.SetLabel("checks");
}
BENCHMARK(BM_RawWritesAndDirectPages)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
