// A timesheet file of 10,000 records on disk read, checked and imported into a batch (headers and lines in
// one transaction, each line through the line library's rules), beside the raw SQLite C API inserting the
// same header and line rows, every column, in one transaction on a file with the same tables and indexes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/RawRows.h"
#include "interfaces/imports/ImportRun.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"

using namespace tespr;

namespace {

int recordCount() { return std::getenv("TESPR_BENCH_SMOKE") ? 200 : 10000; }
constexpr int crew = 50;

std::string fileText()
{
    std::string text;
    for (int i = 0; i < recordCount(); ++i)
        text += std::to_string(100 + i % crew) + ",01/0" + std::to_string(5 + (i / crew) % 5) + "/2025," +
                std::to_string(2 + i % 5) + ",5000\n";
    return text;
}

// The crew, the account and a comma device reading the file written into the company folder.
PRLIMITS seed(TestCompany& c, const std::string& text)
{
    c.add(GLMASTER{.Account = "5000", .Description = "Wages"});
    for (int e = 0; e < crew; ++e) {
        PREMP emp{.EmployeeID = UShort(100 + e), .FullName = "Crew " + std::to_string(e), .Status = 1};
        emp.RegularRate = 24.5 + e % 4;
        emp.OvertimeRate = emp.RegularRate * 1.5;
        c.add(emp);
    }
    const std::filesystem::path file = c.folder() / "crew-clock.csv";
    std::ofstream(file, std::ios::binary) << text;
    PRLIMITS d{};
    d.Report = kTimesheetDevice;
    d.ReportTitle = "Crew clock";
    d.W2Filename = file.string();
    d.REPORTTYPE = "C";
    d.JobFrom = "MM/DD/YYYY";
    d.LABOR = 1;
    setDeviceFieldList(d, decodeFieldList("E00D00R00G00"));
    return c.add(d);
}

bool import(Session& s, const PRLIMITS& device)
{
    TimesheetPreview preview;
    return ReadTimesheetFile(s, device, preview) && preview.records.size() == std::size_t(recordCount()) &&
           WriteImportedTimesheets(s, device, preview, 1, Date::fromYmd(2025, 1, 11));
}

void LayerImportsTenThousandRecords(benchmark::State& state)
{
    const std::string text = fileText();
    ScriptUi ui;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<TestCompany>();
        Session& s = c->session();
        s.setUi(ui);
        const PRLIMITS device = seed(*c, text);
        records<PRTIMHD>(s);
        records<PRTIMDET>(s);
        state.ResumeTiming();
        if (!import(s, device))
            state.SkipWithError("import failed");
        state.PauseTiming();
        if (records<PRTIMHD>(s) != crew || records<PRTIMDET>(s) != recordCount())
            state.SkipWithError("headers or lines missing");
        c.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * recordCount());
}

// The header and line rows one import stores, read back; the tables are then emptied before each round so
// that the raw inserts go into the same tables and indexes.
struct StoredRows {
    std::filesystem::path folder = TestCompany::makeFolder();
    std::unique_ptr<bench::RawRows> headers, lines;

    StoredRows()
    {
        {
            TestCompany c(folder, false);
            ScriptUi ui;
            c.session().setUi(ui);
            if (!import(c.session(), seed(c, fileText())))
                std::abort();
        }
        sqlite3* db = open();
        headers = std::make_unique<bench::RawRows>(db, schemaOf<PRTIMHD>().table, bench::columnNames(schemaOf<PRTIMHD>()));
        lines = std::make_unique<bench::RawRows>(db, schemaOf<PRTIMDET>().table, bench::columnNames(schemaOf<PRTIMDET>()));
        sqlite3_close(db);
        if (int(headers->rows.size()) != crew || int(lines->rows.size()) != recordCount())
            std::abort();
    }
    ~StoredRows()
    {
        headers.reset();
        lines.reset();
        std::filesystem::remove_all(folder);
    }
    sqlite3* open() const { return bench::openRaw(folder); }
};

void RawSqliteInsertsSameRows(benchmark::State& state)
{
    StoredRows stored;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = stored.open();
        sqlite3_exec(db, ("DELETE FROM " + stored.headers->table + "; DELETE FROM " + stored.lines->table).c_str(),
                     nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (!stored.headers->insertAll(db) || !stored.lines->insertAll(db))
            state.SkipWithError("insert failed");
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("commit failed");
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * recordCount());
}

} // namespace

// The daily and weekly overtime conversion alone over many employees and days: linear in the records, so
// ten times the records take about ten times as long.
void ConvertOvertimeOfManyEmployeeDays(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<ImportRecord> records(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        records[std::size_t(i)].IQEMPLOYEEID = std::uint16_t(1 + i % 5000);
        records[std::size_t(i)].IQDATE = Date::fromYmd(2025, 1, 1) + i / 5000;
        records[std::size_t(i)].IQREGHRS = Decimal(9);
    }
    for (auto _ : state) {
        std::vector<ImportRecord> work = records;
        ConvertOvertime(work, true, true, Date::fromYmd(2025, 1, 7));
        benchmark::DoNotOptimize(work.data());
    }
    state.SetComplexityN(n);
}

BENCHMARK(LayerImportsTenThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawSqliteInsertsSameRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ConvertOvertimeOfManyEmployeeDays)
    ->Arg(std::getenv("TESPR_BENCH_SMOKE") ? 1000 : 10000)
    ->Arg(std::getenv("TESPR_BENCH_SMOKE") ? 10000 : 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
