// The processing window opened on 500 batches with 20,000 entries in the highlighted one, every entry
// tagged from the list's menu and the window closed, beside raw SQLite reading the same rows (the batches
// in their order, the batch's entries with their employees and lines) and tagging every entry as the
// window keeps its tags. The window's settings go to the company's folder.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>

#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/USERFILE.h"
#include "time/batches/Batches.h"

using namespace tespr;

namespace {

long scaled(long wanted) { return std::getenv("TESPR_BENCH_SMOKE") ? wanted / 100 : wanted; }
const long batchCount = 500, entryCount = 20000;

TestCompany& company()
{
    static std::unique_ptr<TestCompany> c;
    if (!c) {
        c = std::make_unique<TestCompany>();
        Session& s = c->session();
        s.currentFolder = c->folder();   // the window's settings files go there, not where the bench runs
        c->add(USERFILE{.USERID = "JQ", .EnterHandchecks = 1, .EnterVoids = 1});
        Batch batch(*s.database());
        for (long e = 1; e <= 500; ++e)
            c->add(PREMP{.EmployeeID = UShort(e), .LastName = "Last" + std::to_string(e),
                         .FullName = "Employee " + std::to_string(e)});
        for (long b = 1; b <= scaled(batchCount); ++b)
            c->add(PRBATCH{.BatchID = UShort(b), .UserID = "JQ", .Description = "Week " + std::to_string(b),
                           .SortID = ULong(b)});
        for (long i = 1; i <= scaled(entryCount); ++i) {
            const auto h = c->add(PRTIMHD{.EmployeeID = UShort(i % 500 + 1), .BatchID = "1", .TYPE = "T"});
            c->add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .EMPLOYEEID = h.EmployeeID, .BatchID = 1, .RecordType = 1});
        }
    }
    return *c;
}

void WindowOpenedAndEveryEntryTagged(benchmark::State& state)
{
    TestCompany& c = company();
    Session& s = c.session();
    s.USERID = "JQ";
    static ScriptUi ui;
    s.setUi(ui);
    for (auto _ : state) {
        std::size_t shown = 0;
        ui.on("BrowsePRBatch")
            .click("?LIST", Key::MouseRight)
            .check([&](Window& w) { shown = w.control("?LIST").rows.size(); })
            .press("?CLOSE");
        ui.answerPopup(9);     // Select All
        BrowsePRBatch(s);
        if (shown != std::size_t(scaled(entryCount)))
            state.SkipWithError("the entries were not all listed");
    }
    state.counters["entries"] = double(scaled(entryCount));
}

void RawReadOfTheSameRows(benchmark::State& state)
{
    TestCompany& c = company();
    sqlite3* db = nullptr;
    sqlite3_open_v2((c.folder() / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *batches = nullptr, *entries = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM \"PRBATCH\" ORDER BY \"SortID\"", -1, &batches, nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT h.*, e.\"FullName\", (SELECT COUNT(*) FROM \"PRTIMDET\" d WHERE d.\"TIMESHEETID\" = "
                       "h.\"TimesheetID\" AND d.\"RecordType\" BETWEEN 3 AND 5) FROM \"PRTIMHD\" h LEFT JOIN \"PREMP\" e "
                       "ON e.\"EmployeeID\" = h.\"EmployeeID\" WHERE h.\"BatchID\" = '1' ORDER BY h.\"TimesheetID\"",
                       -1, &entries, nullptr);
    if (!batches || !entries)
        state.SkipWithError(sqlite3_errmsg(db));
    for (auto _ : state) {
        // Every entry tagged, as the window's Select All keeps its tags: a set of the entries' numbers.
        std::set<std::uint64_t> tags;
        long rows = 0;
        for (sqlite3_stmt* st : {batches, entries}) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++rows;
                if (st == entries)
                    tags.insert(std::uint64_t(sqlite3_column_int64(st, 0)));
            }
            sqlite3_reset(st);
        }
        if (tags.size() != std::size_t(scaled(entryCount)))
            state.SkipWithError("the raw side did not tag every entry");
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(tags);
    }
    sqlite3_finalize(batches);
    sqlite3_finalize(entries);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(WindowOpenedAndEveryEntryTagged)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RawReadOfTheSameRows)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
