// An employee's raise saved through the employee form, whose timesheet push rewrites the employee's
// unposted lines (1,000 of them among 20,000 of other employees), beside the raw SQLite C API doing the same
// reads and writes on the same file in one transaction: the employee row read and rewritten, each of its
// lines read whole by the employee key and rewritten whole with the new rate and amounts.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "employees/master/Employees.h"
#include "platform/data/PageCache.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

using namespace tespr;

namespace {

bool smoke() { return std::getenv("TESPR_BENCH_SMOKE") != nullptr; }
int ownLines() { return smoke() ? 50 : 1000; }
int otherLines() { return smoke() ? 200 : 20000; }
constexpr UShort employeeId = 7;
const std::string pushQuestion = "Changes have been made that can affect existing |unposted timesheets.  Would you "
                                 "like to force the |changes into those timesheets at this time?";

// One company per benchmark: the employee, its state, and the unposted lines.
struct Company {
    std::unique_ptr<TestCompany> c = std::make_unique<TestCompany>();
    double rate = 30;
    Company()
    {
        Session& s = c->session();
        s.USERID = "JQ";
        s.currentFolder = c->folder();   // the windows' settings files go there, not where the bench runs
        c->add(SYSTEMS{.COMPANYNAME = "Bench", .DEFAULTSTATE = "CA"});
        c->add(USERFILE{.USERID = "JQ", .ViewWageRates = 1, .EditEmployees = 1});
        c->add(PRSTATE{.StateID = "CA", .StateName = "California"});
        c->add(PRTAXTBL{.TABLEID = 1, .StateID = "US", .TableName = "Single"});
        c->add(PREMP{.EmployeeID = employeeId, .FirstName = "Carl", .LastName = "Penter", .FullName = "Carl Penter",
                     .Status = 1, .TaxTable = 1, .State = "CA", .FICA = 1, .LBState = "CA", .TaxState = "CA",
                     .WCompState = "CA", .UnempState = "CA", .PayPeriods = Decimal(52), .PayType = "Hourly",
                     .RegularRate = rate, .OvertimeRate = rate * 1.5});
        c->add(PREMPS{.EmployeeID = employeeId, .StateID = "CA"});
        Batch batch(*s.database());
        auto& L = s.buffer<PRTIMDET>();
        const int all = ownLines() + otherLines();
        for (int i = 0; i < all; ++i) {
            // The employee's lines spread among the others', as days of entry interleave them.
            const bool own = i % (all / ownLines()) == 0 && i / (all / ownLines()) < ownLines();
            L = PRTIMDET{.EMPLOYEEID = UShort(own ? employeeId : 100 + i % 300), .RecordType = 1, .WCState = "CA",
                         .REGRATE = rate, .OVTRATE = rate * 1.5, .REGHOURS = Decimal(8), .OVTHOURS = Decimal(1)};
            if (add<PRTIMDET>(s) != err::None)
                std::abort();
        }
    }
};

void FormSaveWithPush(benchmark::State& state)
{
    Company co;
    Session& s = co.c->session();
    for (auto _ : state) {
        co.rate += 0.25;
        ScriptUi ui;
        s.setUi(ui);
        s.buffer<PREMP>().EmployeeID = employeeId;
        if (get(s, PRE::KEYEMPLOYEEID) != err::None)
            std::abort();
        char typed[32];
        std::snprintf(typed, sizeof typed, "%.2f", co.rate);
        ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Rates").type("?PRE:REGULARRATE", typed).press("?OK");
        ui.expectMessage("Confirm Changes to Timesheets", pushQuestion, 1);
        ui.expectMessage("Changes Made", "Changes have been made to unposted timesheets for|Carl Penter. Make sure you "
                                         "print a timesheet proof |listing before posting these timesheets");
        s.GLOBALREQUEST = ChangeRecord;
        UpdatePREmp(s);
        if (s.GLOBALRESPONSE != RequestCompleted)
            std::abort();
    }
    // Every line of the employee carries the last rate: the push did rewrite them.
    int raised = 0;
    for (auto& l : walk<PRTIMDET>(s, PRTD::KEYEMPLOYEEID))
        raised += l.EMPLOYEEID == employeeId && l.REGRATE == co.rate;
    if (raised != ownLines())
        std::abort();
    state.counters["lines"] = ownLines();
}

// The same work straight on the file: the employee row and each of its lines read whole and written whole.
void RawSqliteSameWork(benchmark::State& state)
{
    Company co;
    Session& s = co.c->session();
    const auto& schema = schemaOf<PRTIMDET>();
    const auto& empSchema = schemaOf<PREMP>();
    sqlite3* db = nullptr;
    sqlite3_open_v2((co.c->folder() / "company.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, tespr::data::kCompanyPageCachePragma, nullptr, nullptr, nullptr);
    auto updateAll = [](const Schema& sc) {
        std::string sql = "UPDATE " + sc.table + " SET ";
        for (std::size_t i = 0; i < sc.columns.size(); ++i)
            sql += (i ? ", \"" : "\"") + sc.columns[i].name + "\" = ?" + std::to_string(i + 1);
        return sql + " WHERE _rid = ?" + std::to_string(sc.columns.size() + 1);
    };
    auto column = [](const Schema& sc, const char* name) { return sc.findColumn(name); };
    // The row id, then the record's columns in order (the table keeps columns of its own beside them).
    auto selectAll = [](const Schema& sc) {
        std::string sql = "SELECT _rid";
        for (const auto& c : sc.columns)
            sql += ", \"" + c.name + "\"";
        return sql + " FROM " + sc.table;
    };
    sqlite3_stmt *readEmp = nullptr, *writeEmp = nullptr, *readLines = nullptr, *writeLine = nullptr;
    sqlite3_prepare_v2(db, (selectAll(empSchema) + " WHERE EmployeeID = ?1").c_str(), -1, &readEmp, nullptr);
    sqlite3_prepare_v2(db, updateAll(empSchema).c_str(), -1, &writeEmp, nullptr);
    sqlite3_prepare_v2(db, (selectAll(schema) + " WHERE EMPLOYEEID = ?1 ORDER BY EMPLOYEEID, _rid").c_str(),
                       -1, &readLines, nullptr);
    sqlite3_prepare_v2(db, updateAll(schema).c_str(), -1, &writeLine, nullptr);
    if (!readEmp || !writeEmp || !readLines || !writeLine)
        std::abort();
    const int regRate = column(schema, "REGRATE"), regHours = column(schema, "REGHOURS"),
              regEarnings = column(schema, "RegEarnings"), ovtEarnings = column(schema, "OvtEarnings"),
              premEarnings = column(schema, "PremiumEarnings"), amount = column(schema, "AMOUNT");
    const int empRate = column(empSchema, "RegularRate");
    // Copies a row's columns from the read statement (its _rid first) into the write, the changed ones set.
    auto rewrite = [](sqlite3_stmt* read, sqlite3_stmt* write, std::size_t columns, auto&& change) {
        for (std::size_t i = 0; i < columns; ++i)
            sqlite3_bind_value(write, int(i + 1), sqlite3_column_value(read, int(i + 1)));
        sqlite3_bind_int64(write, int(columns + 1), sqlite3_column_int64(read, 0));
        change();
        if (sqlite3_step(write) != SQLITE_DONE)
            std::abort();
        sqlite3_reset(write);
    };
    for (auto _ : state) {
        co.rate += 0.25;
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int64(readEmp, 1, employeeId);
        if (sqlite3_step(readEmp) != SQLITE_ROW)
            std::abort();
        rewrite(readEmp, writeEmp, empSchema.columns.size(),
                [&] { sqlite3_bind_double(writeEmp, empRate + 1, co.rate); });
        sqlite3_reset(readEmp);
        sqlite3_bind_int64(readLines, 1, employeeId);
        int n = 0;
        while (sqlite3_step(readLines) == SQLITE_ROW) {
            const double hours = double(sqlite3_column_int64(readLines, regHours + 1)) / 100;
            const std::int64_t reg = std::llround(hours * co.rate * 100);
            const std::int64_t total = reg + sqlite3_column_int64(readLines, ovtEarnings + 1) +
                                       sqlite3_column_int64(readLines, premEarnings + 1);
            rewrite(readLines, writeLine, schema.columns.size(), [&] {
                sqlite3_bind_double(writeLine, regRate + 1, co.rate);
                sqlite3_bind_int64(writeLine, regEarnings + 1, reg);
                sqlite3_bind_int64(writeLine, amount + 1, total);
            });
            ++n;
        }
        sqlite3_reset(readLines);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (n != ownLines())
            std::abort();
    }
    sqlite3_finalize(readEmp);
    sqlite3_finalize(writeEmp);
    sqlite3_finalize(readLines);
    sqlite3_finalize(writeLine);
    sqlite3_close(db);
    (void)s;
    state.counters["lines"] = ownLines();
}

} // namespace

BENCHMARK(FormSaveWithPush)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSqliteSameWork)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
