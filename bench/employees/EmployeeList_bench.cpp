// The employee list opened and paged to its end over companies of 10,000 and 65,535 employees (employee
// numbers are 16-bit, so no company holds 100,000), beside raw SQLite reading the same pages by the same
// key. Items are pages, so the time per page shows whether paging stays flat as the file grows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "employees/master/Employees.h"
#include "platform/data/PageCache.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/USERFILE.h"
#include "platform/session/testing/TestCompany.h"

using namespace tespr;

namespace {

constexpr long pageRows = 10;

// Smoke runs divide by 100 in whole numbers: 10,000 becomes 100 and 65,535 becomes 655, which
// still leaves a short last page.
long employees(long wanted) { return std::getenv("TESPR_BENCH_SMOKE") ? wanted / 100 : wanted; }

const char* const lastNames[] = {"Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis",
                                 "Rodriguez", "Martinez", "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson"};

// One company per size, made once.
TestCompany& company(long n)
{
    // Keyed by the employee count and kept for the whole process, so both benchmarks read the same
    // company file at a given size.
    static std::map<long, std::unique_ptr<TestCompany>> made;
    auto& c = made[n];
    if (!c) {
        c = std::make_unique<TestCompany>();
        Session& s = c->session();
        c->add(USERFILE{.USERID = "JQ", .EditEmployees = 1});
        Batch batch(*s.database());
        auto& PRE = s.buffer<PREMP>();
        for (long i = 1; i <= n; ++i) {
            clear(On<PREMP>(s));
            // Numbers run from 1 to n. 65,535 is the largest that fits; 65,536 would wrap to 0.
            PRE.EmployeeID = UShort(i);
            // Fifteen surnames repeat through the company (i = 1 gives Johnson, i = 15 gives
            // Smith), so the key order often falls to the first name, where as text First10 comes
            // before First2.
            PRE.LastName = lastNames[i % 15];
            PRE.FirstName = "First" + std::to_string(i);
            PRE.FullName = PRE.FirstName.str() + " " + PRE.LastName.str();
            PRE.Status = 1;
            PRE.SSN = Long(100000000 + i);
            const std::string number = std::to_string(i);
            PRE.Email = "e" + number + "@example.com";
            if (add(On<PREMP>(s)))
                std::abort();
        }
    }
    return *c;
}

// The visit is scripted with the clock stopped; only the BrowsePREmp call, which plays it from
// opening to Close, is meant to be timed.
void LayerListPagedToTheEnd(benchmark::State& state)
{
    const long n = employees(state.range(0));
    TestCompany& c = company(n);
    Session& s = c.session();
    s.USERID = "JQ";
    s.currentFolder = c.folder();   // the list keeps its flags there
    // Rounded up: 655 employees make 66 pages, the last holding 5 rows.
    const long pages = (n + pageRows - 1) / pageRows;
    static ScriptUi ui;   // outlives the session's use of it
    s.setUi(ui);
    for (auto _ : state) {
        state.PauseTiming();
        auto& visit = ui.on("BrowsePREmp");
        // Starts at 1 because opening the list already shows the first page, so 66 pages need 65
        // page-downs.
        for (long p = 1; p < pages; ++p)
            visit.send(UiEvent{.kind = EventKind::AlertKey, .control = "?Browse:1", .key = Key::PageDown});
        long shownLast = 0;
        // The check runs inside BrowsePREmp and writes to shownLast by reference. A value still 0
        // afterwards means the check never ran or the last page was empty.
        visit.check([&](Window& w) { shownLast = long(w.control("?Browse:1").rows.size()); }).press("Close");
        state.ResumeTiming();
        s.GLOBALREQUEST = 0;
        BrowsePREmp(s);
        state.PauseTiming();
        if (!ui.refusals.empty() || shownLast == 0)
            state.SkipWithError("the list did not page");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * pages);
    state.counters["employees"] = double(n);
}

// The same pages by the same key order, each read whole, continuing after the last row of the page before.
void RawPagesToTheEnd(benchmark::State& state)
{
    const long n = employees(state.range(0));
    TestCompany& c = company(n);
    records<PREMP>(c.session());
    sqlite3* db = nullptr;
    sqlite3_open_v2((c.folder() / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, tespr::data::kCompanyPageCachePragma, nullptr, nullptr, nullptr);
    // The row id ends the order so that employees with equal names still have one fixed sequence;
    // without it a page break between them could skip rows.
    const std::string order = "\"LastName\" COLLATE NOCASE, \"FirstName\" COLLATE NOCASE, \"Middle\" COLLATE NOCASE, "
                              "\"Suffix\" COLLATE NOCASE, _rid";
    // The collation on the values lets SQLite search the index for the whole row value.
    const std::string after = "(\"LastName\", \"FirstName\", \"Middle\", \"Suffix\", _rid) > (? COLLATE NOCASE, "
                              "? COLLATE NOCASE, ? COLLATE NOCASE, ? COLLATE NOCASE, ?)";
    sqlite3_stmt *firstPage = nullptr, *nextPage = nullptr;
    sqlite3_prepare_v2(db, ("SELECT * FROM \"PREMP\" ORDER BY " + order + " LIMIT 10").c_str(), -1, &firstPage, nullptr);
    sqlite3_prepare_v2(db, ("SELECT * FROM \"PREMP\" WHERE " + after + " ORDER BY " + order +
                            " LIMIT 10").c_str(), -1, &nextPage, nullptr);
    // An error set before the loop makes the library run no iterations, so a null statement is
    // never stepped.
    if (!firstPage || !nextPage)
        state.SkipWithError(sqlite3_errmsg(db));
    const long pages = (n + pageRows - 1) / pageRows;
    for (auto _ : state) {
        long read = 0;
        std::int64_t bytes = 0;
        std::string last[4];
        std::int64_t lastId = 0;
        sqlite3_stmt* st = firstPage;
        // SELECT * returns columns in table order, so the four key columns are located by name.
        int keyColumn[4] = {-1, -1, -1, -1};
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            for (int k = 0; k < 4; ++k) {
                static const char* names[] = {"LastName", "FirstName", "Middle", "Suffix"};
                if (std::string_view(sqlite3_column_name(st, i)) == names[k])
                    keyColumn[k] = i;
            }
        for (long p = 0; p < pages && st; ++p) {
            long inPage = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                const int columns = sqlite3_column_count(st);
                // Asking for the length of each column makes SQLite read the whole row, not just
                // its key.
                for (int i = 0; i < columns; ++i)
                    bytes += sqlite3_column_bytes(st, i);
                // Relies on _rid being the table's first column; the next page continues from this
                // value.
                lastId = sqlite3_column_int64(st, 0);
                // SQLite's text pointer lasts only until the next step or reset, so the text is
                // copied.
                for (int k = 0; k < 4; ++k)
                    last[k] = reinterpret_cast<const char*>(sqlite3_column_text(st, keyColumn[k]));
                ++inPage;
                ++read;
            }
            // A stepped statement must be reset before it takes new bindings, and from the second
            // page on the same statement is reused.
            sqlite3_reset(st);
            if (inPage == 0)
                break;
            st = nextPage;
            // SQLITE_TRANSIENT makes SQLite keep its own copy, needed because last is overwritten
            // while this statement is still stepping.
            for (int k = 0; k < 4; ++k)
                sqlite3_bind_text(st, k + 1, last[k].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 5, lastId);
        }
        sqlite3_reset(nextPage);
        if (read != n)
            state.SkipWithError("the pages missed rows");
        benchmark::DoNotOptimize(bytes);
    }
    // Statements go before the connection, since sqlite3_close refuses to close while any remain.
    sqlite3_finalize(firstPage);
    sqlite3_finalize(nextPage);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * pages);
    state.counters["employees"] = double(n);
}

} // namespace

BENCHMARK(RawPagesToTheEnd)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(LayerListPagedToTheEnd)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
