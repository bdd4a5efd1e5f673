// The check run's print job for a company of 10,000 employees whose week is posted: the print records built
// from the posted transactions, the laser layout's pages, the job's PDF and its split into one PDF per
// check, in the run's transaction (rolled back after each pass, so every pass prints the same unpaid week).
// Beside it, in the same run, the floor it is held to: raw SQLite reading the rows the builder reads and
// cairo drawing the same number of check pages straight into one PDF.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/checks/DirectPages.h"
#include "checks/paychecks/Paychecks.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/checks/paychecks/CheckRunFixture.h"

using namespace tespr;
namespace fs = std::filesystem;

namespace {

// TESPR_BENCH_EMPLOYEES sets another size (for a profile of a smaller company).
int employees()
{
    if (const char* n = std::getenv("TESPR_BENCH_EMPLOYEES"))
        return std::max(1, std::atoi(n));
    return std::getenv("TESPR_BENCH_SMOKE") ? 20 : 10000;
}

// The printer is not what is measured: it drops the pages, keeping the first as the direct drawing's model.
struct FirstPage : report::Printer {
    std::optional<report::PageMetafile> page;
    bool print(const std::vector<std::string>& files, const report::PrintJob&) override
    {
        if (!page && !files.empty())
            page = report::readMetafile(files.front());
        return true;
    }
};

// The company with its posted week, made once per process.
struct Company {
    fs::path dir = TestCompany::makeFolder();
    Company()
    {
        TestCompany c(dir, false);
        c.session().currentFolder = dir;
        suiteSettings(c.session()).INIPATH = dir.string();
        seedPostedWeek(c, employees());
    }
    ~Company()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};
const Company& company()
{
    static const Company made;
    return made;
}

std::shared_ptr<FirstPage> lastPrinter;

// One pass of the print job, as the check run makes it once the paper is loaded.
void printJob(Session& s)
{
    Transaction run(*s.database());
    if (run.begin(checkRunFiles()) != err::None)
        throw std::runtime_error("the run's files are locked");
    postingGlobals(s).checkRun = &run;
    openWindow(s, employees());
    auto& m = checkModule(s);
    m.pay = std::move(m.unpaid);
    m.unpaid.clear();
    s.DECIMALVARIABLE = Decimal(0);
    PRINTCHECKSERVER(s);
    removeCheckPdfs(s);
    run.rollback();
    postingGlobals(s).checkRun = nullptr;
}

void BM_CheckRunPrintJob(benchmark::State& state)
{
    TestCompany c(company().dir, false);
    CheckClerk jane(c.session(), "JQ");
    Session& s = c.session();
    s.currentFolder = company().dir;
    suiteSettings(s).INIPATH = company().dir.string();
    c.clock().set(Date::fromYmd(2026, 1, 12));
    lastPrinter = std::make_shared<FirstPage>();
    report::setPrinter(s, lastPrinter);
    for (auto _ : state)
        printJob(s);
    state.SetItemsProcessed(state.iterations() * employees());
    state.SetLabel("checks");
}
BENCHMARK(BM_CheckRunPrintJob)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every column of every row of a table, as the builder's reads fetch them.
std::size_t readAll(sqlite3* db, const std::string& table)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &st, nullptr);
    std::size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0, n = sqlite3_column_count(st); i < n; ++i)
            bytes += std::size_t(sqlite3_column_bytes(st, i)) + (sqlite3_column_type(st, i) == SQLITE_INTEGER);
    sqlite3_finalize(st);
    return bytes;
}

void BM_RawReadAndDirectPages(benchmark::State& state)
{
    // The model page: the first page the layout printed, or one printed here when run alone.
    if (!lastPrinter || !lastPrinter->page) {
        TestCompany c(company().dir, false);
        CheckClerk jane(c.session(), "JQ");
        c.session().currentFolder = company().dir;
        suiteSettings(c.session()).INIPATH = company().dir.string();
        c.clock().set(Date::fromYmd(2026, 1, 12));
        lastPrinter = std::make_shared<FirstPage>();
        report::setPrinter(c.session(), lastPrinter);
        printJob(c.session());
    }
    const report::PageMetafile model = *lastPrinter->page;
    const fs::path pdf = company().dir / "direct.pdf";
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2((company().dir / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::size_t bytes = 0;
        for (const std::string& table : {schemaOf<PRTRANS>().table, schemaOf<PRDETAIL>().table,
                                         schemaOf<PRTDED>().table, schemaOf<PREMP>().table})
            bytes += readAll(db, table);
        sqlite3_close(db);
        benchmark::DoNotOptimize(bytes);
        bench::drawPagesDirect(model, employees(), pdf);
    }
    fs::remove(pdf);
    state.SetItemsProcessed(state.iterations() * employees());
    state.SetLabel("checks");
}
BENCHMARK(BM_RawReadAndDirectPages)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
