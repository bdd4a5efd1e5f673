// A week's posting of a company of 10,000 hourly employees with five timesheet lines each, gross to net in
// one transaction, beside the raw SQLite C API inserting the rows that posting writes (transactions, lines,
// deductions, year figures, ledger) in one transaction on the same machine in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "tests/suite/posting/PayFixture.h"

using namespace tespr;
namespace fs = std::filesystem;

namespace {

// TESPR_BENCH_EMPLOYEES sets another size (for a profile of a smaller company, or the cost per employee
// at 1,000 and 60,000: employee numbers are 16 bits, so 65,535 is the largest company).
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

// The tables a posting writes rows into.
std::vector<std::string> writtenTables()
{
    return {schemaOf<PRTRANS>().table,  schemaOf<PRDETAIL>().table, schemaOf<PRTDED>().table,
            schemaOf<PRTFRNG>().table,  schemaOf<PRUNTRAN>().table, schemaOf<PRPRIOR>().table,
            schemaOf<PRPRIORS>().table, schemaOf<PRPRIORD>().table, schemaOf<GLTRANS>().table,
            schemaOf<GLBAL>().table};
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
        TestCompany c(posted, false);
        postingGlobals(c.session()).TAGQUE = {1};
        c.session().POSTTYPE = 1;
        POSTINGCONTROL(c.session());
        if (c.session().POSTTYPE != 99)
            std::abort();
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

void LayerPostsAWeek(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = TestCompany::makeFolder();
        copyFolder(companies().before, folder);
        auto c = std::make_unique<TestCompany>(folder);
        Session& s = c->session();
        postingGlobals(s).TAGQUE = {1};
        s.POSTTYPE = 1;
        state.ResumeTiming();
        POSTINGCONTROL(s);
        state.PauseTiming();
        if (s.POSTTYPE != 99)
            state.SkipWithError("the posting failed");
        // The posting wrote what the raw inserts write: a transaction, its lines and its deduction per
        // employee, and the week's timesheets left the batch.
        const long n = employees();
        if (records<PRTRANS>(s) != n || records<PRDETAIL>(s) != n * linesEach || records<PRTDED>(s) != n ||
            records<PRTIMHD>(s) != 0)
            state.SkipWithError("the posting did not write the week");
        long rows = 0;
        for (auto count : {records<PRTRANS>(s), records<PRDETAIL>(s), records<PRTDED>(s), records<PRTFRNG>(s),
                           records<PRUNTRAN>(s), records<PRPRIOR>(s), records<PRPRIORS>(s), records<PRPRIORD>(s),
                           records<GLTRANS>(s), records<GLBAL>(s)})
            rows += long(count);
        state.counters["rows"] = double(rows);
        c.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * employees());
}

void RawInsertsTheSameRowsInOneTransaction(benchmark::State& state)
{
    sqlite3* src = nullptr;
    sqlite3_open_v2((companies().posted / "company.db").c_str(), &src, SQLITE_OPEN_READONLY, nullptr);
    std::vector<std::unique_ptr<bench::RawRows>> tables;
    long total = 0;
    for (const auto& name : writtenTables()) {
        tables.push_back(std::make_unique<bench::RawRows>(src, name));
        total += long(tables.back()->rows.size());
    }
    sqlite3_close(src);

    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = TestCompany::makeFolder();
        copyFolder(companies().before, folder);
        sqlite3* db = nullptr;
        sqlite3_open_v2((folder / "company.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& t : tables)
            if (!t->insertAll(db))
                state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        std::error_code ec;
        fs::remove_all(folder, ec);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(total);
    state.SetItemsProcessed(state.iterations() * employees());
}

} // namespace

BENCHMARK(RawInsertsTheSameRowsInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LayerPostsAWeek)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
