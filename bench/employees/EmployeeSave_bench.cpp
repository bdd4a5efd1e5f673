// An employee's raise saved through the employee form, whose timesheet push rewrites the employee's 1,000
// unposted lines, beside raw SQLite doing the same reads and writes in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <memory>

#include "core/library/Library.h"
#include "employees/master/Employees.h"
#include "platform/data/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/PayTables.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

using namespace tespr;

namespace {

long lineCount() { return std::getenv("TESPR_BENCH_SMOKE") ? 20 : 1000; }

// A company with one hourly employee and their unposted lines; other employees' lines around them.
std::unique_ptr<TestCompany> company()
{
    auto c = std::make_unique<TestCompany>();
    Session& s = c->session();
    c->add(SYSTEMS{.COMPANYNAME = "Bench", .DEFAULTSTATE = "CA", .LOGEMPLOYEECHANGES = 1});
    c->add(USERFILE{.USERID = "JQ", .ViewWageRates = 1, .EditEmployees = 1});
    c->add(PRSTATE{.StateID = "CA", .StateName = "California"});
    c->add(PRTAXTBL{.TABLEID = 2, .StateID = "US", .TableName = "Single"});
    c->add(PREMP{.EmployeeID = 7, .FirstName = "Carl", .LastName = "Penter", .FullName = "Carl Penter", .Status = 1,
                 .TaxTable = 2, .FICA = 1, .TaxState = "CA", .WCompState = "CA", .UnempState = "CA",
                 .PayPeriods = Decimal(52), .PayType = "Hourly", .RegularRate = 30, .OvertimeRate = 45,
                 .PremiumRate = 60});
    c->add(PREMPS{.EmployeeID = 7, .StateID = "CA"});
    Batch batch(*s.database());
    for (long i = 0; i < lineCount(); ++i) {
        c->add(PRTIMDET{.EMPLOYEEID = 7, .RecordType = 1, .REGRATE = 30, .REGHOURS = Decimal(8)});
        c->add(PRTIMDET{.EMPLOYEEID = 8, .RecordType = 1, .REGRATE = 30, .REGHOURS = Decimal(8)});
    }
    return c;
}

void FormSaveWithTimesheetPush(benchmark::State& state)
{
    registerTaxTableExports(ExportTable::instance());
    registerPayTableExports(ExportTable::instance());
    auto c = company();
    Session& s = c->session();
    s.USERID = "JQ";
    s.currentFolder = c->folder();
    static ScriptUi ui;
    s.setUi(ui);
    const std::string question = "Changes have been made that can affect existing |unposted timesheets.  Would you "
                                 "like to force the |changes into those timesheets at this time?";
    long raise = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string rate = std::to_string(31 + raise++ % 50);
        ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Rates").type("?PRE:REGULARRATE", rate).press("?OK");
        ui.expectMessage("Confirm Changes to Timesheets", question, 1);
        ui.expectMessage("Changes Made", "Changes have been made to unposted timesheets for|Carl Penter. Make sure "
                                         "you print a timesheet proof |listing before posting these timesheets");
        s.buffer<PREMP>().EmployeeID = 7;
        if (get(s, PRE::KEYEMPLOYEEID) != err::None)
            state.SkipWithError("no employee");
        s.GLOBALREQUEST = 2;
        state.ResumeTiming();
        UpdatePREmp(s);
        state.PauseTiming();
        ui.done();
        if (s.GLOBALRESPONSE != 1)
            state.SkipWithError("the save did not complete");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lineCount());
}

// The same work by hand: the employee read and written, its lines read by employee and each rewritten
// with the new rate and earnings, in one transaction.
void RawSaveWithTimesheetPush(benchmark::State& state)
{
    auto c = company();
    records<PRTIMDET>(c->session());
    sqlite3* db = nullptr;
    sqlite3_open_v2((c->folder() / "company.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    sqlite3_stmt *readEmployee = nullptr, *writeEmployee = nullptr, *readLines = nullptr, *writeLine = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM \"PREMP\" WHERE \"EmployeeID\" = 7", -1, &readEmployee, nullptr);
    sqlite3_prepare_v2(db, "UPDATE \"PREMP\" SET \"RegularRate\" = ? WHERE _rid = ?", -1, &writeEmployee, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM \"PRTIMDET\" WHERE \"EMPLOYEEID\" = 7 ORDER BY \"EMPLOYEEID\", _rid", -1,
                       &readLines, nullptr);
    sqlite3_prepare_v2(db, "UPDATE \"PRTIMDET\" SET \"REGRATE\" = ?, \"RegEarnings\" = ? WHERE _rid = ?", -1,
                       &writeLine, nullptr);
    if (!readEmployee || !writeEmployee || !readLines || !writeLine)
        state.SkipWithError(sqlite3_errmsg(db));
    int hoursColumn = -1;
    for (int i = 0; readLines && i < sqlite3_column_count(readLines); ++i)
        if (std::string_view(sqlite3_column_name(readLines, i)) == "REGHOURS")
            hoursColumn = i;
    long raise = 0;
    for (auto _ : state) {
        const double rate = 31 + raise++ % 50;
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        std::int64_t employeeRow = 0;
        if (sqlite3_step(readEmployee) == SQLITE_ROW)
            employeeRow = sqlite3_column_int64(readEmployee, 0);
        sqlite3_reset(readEmployee);
        sqlite3_bind_double(writeEmployee, 1, rate);
        sqlite3_bind_int64(writeEmployee, 2, employeeRow);
        sqlite3_step(writeEmployee);
        sqlite3_reset(writeEmployee);
        std::vector<std::pair<std::int64_t, std::int64_t>> lines;   // row, hours in hundredths
        while (sqlite3_step(readLines) == SQLITE_ROW)
            lines.emplace_back(sqlite3_column_int64(readLines, 0), sqlite3_column_int64(readLines, hoursColumn));
        sqlite3_reset(readLines);
        for (auto [row, hours] : lines) {
            sqlite3_bind_double(writeLine, 1, rate);
            sqlite3_bind_int64(writeLine, 2, std::int64_t(double(hours) * rate));
            sqlite3_bind_int64(writeLine, 3, row);
            if (sqlite3_step(writeLine) != SQLITE_DONE)
                state.SkipWithError("a line write failed");
            sqlite3_reset(writeLine);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (long(lines.size()) != lineCount())
            state.SkipWithError("the lines were not all read");
    }
    for (auto* st : {readEmployee, writeEmployee, readLines, writeLine})
        sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * lineCount());
}

} // namespace

BENCHMARK(RawSaveWithTimesheetPush)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FormSaveWithTimesheetPush)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
