// The certified payroll on Form WH-347 of every certified job over a posted company's job weeks, printed to a
// counting printer through the certified dispatcher as a clerk runs it from the definition list. Beside it,
// in the same run, raw SQLite (the C API, the layer's cache setting) making the same reads by the same keys:
// the jobs, each job's lines of each week through the date-and-job index, each of the week's checks by its
// id, the entries that would void it by its number and its deductions, and each employee once; every column
// the report takes added up.
//
// The company: the tests' job company (two certified jobs, three crafts, four employees, weeks of job time
// from 18 January to 8 February 2025 entered, posted and paid through the real windows and posting service,
// with a void), its employees' rows (PREMP, PRTRANS, PRDETAIL and the checks' PRTDED) copied by SQL into
// employees of new numbers, each a copy of one of the four with its checks and lines under new transaction
// and line numbers, until the company has TESPR_BENCH_EMPLOYEES (1,000 by default, 8 under
// TESPR_BENCH_SMOKE). That company is made once and copied for the run. The report's speed as a share of the
// raw side's is reported (the target is at least 0.5) with the whole process's peak memory (the target is
// under 200 MB); neither is asserted.
//
// The year (WH347Year, at 1,000 and 10,000 employees): the job company's four weeks copied by SQL twelve
// times over, each copy 28 days later (its checks, lines and deductions under new transaction and line
// numbers, its check numbers marked with the copy's), so that each employee works 52 weeks; then grown to
// the employees asked for. A year meets far more different names and figures than one month, while the
// form's captions come back on every page: the report engine must keep measuring them once.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/PairedRound.h"
#include "bench/PostedYear.h"
#include "bench/QuietReport.h"
#include "bench/RawReads.h"
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "reports/certified/Certified.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/support/JobCompany.h"

using namespace tespr;
namespace fs = std::filesystem;

namespace {

int employees() { return bench::employeesWanted(1000, 8); }

// The job weeks of the company (pay-period ends): the first the carpenter worked on CIVIC to the last.
const Date kFirstWeekEnd = Date::fromYmd(testing::jobs::year, 1, 18);
const Date kLastWeekEnd = Date::fromYmd(testing::jobs::year, testing::jobs::lastWeekMonth, testing::jobs::lastWeekDay);

// The job weeks copied: the four weeks of the company, and a year of them.
constexpr int kWeeksCopied = 4, kYearCopies = 12;
const Date kYearLastWeekEnd = kLastWeekEnd + 7 * kWeeksCopied * kYearCopies;

// The company's checks, lines and deductions copied `copies` times over, copy k `days` * k days later: its
// transaction and line numbers past the highest, a void naming its own copy's check, its check numbers with
// ".k" before any ":1" of a void, so that no copy's void meets another copy's check.
void multiplyWeeks(const fs::path& folder, int copies, int days)
{
    sqlite3* db = nullptr;
    sqlite3_open((folder / "company.db").c_str(), &db);
    const long long lastTrans = bench::number(db, "SELECT MAX(TransID) FROM PRTRANS");
    bench::exec(db, "BEGIN");
    for (const char* table : {"PRTRANS", "PRDETAIL", "PRTDED"}) {
        std::vector<std::string> columns;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, (std::string("PRAGMA table_info(\"") + table + "\")").c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        std::string names, values;
        for (const std::string& c : columns) {
            if (c == "_rid")
                continue;
            const std::string q = "\"" + c + "\"";
            std::string v = q;
            if (bench::named(c, "TransID") || bench::named(c, "Voided"))
                v = "CASE WHEN " + q + " <> 0 THEN " + q + " + k.n * " + std::to_string(lastTrans) + " ELSE 0 END";
            else if (bench::named(c, "RECORDID") || bench::named(c, "DETAILID"))
                v = q + " + k.n * " + std::to_string(bench::number(db, "SELECT MAX(" + q + ") FROM \"" + table + "\""));
            else if (bench::named(c, "Date") || bench::named(c, "CheckDate") || bench::named(c, "PeriodEndDate"))
                v = "CASE WHEN " + q + " <> 0 THEN " + q + " + k.n * " + std::to_string(days) + " ELSE 0 END";
            else if (bench::named(c, "CheckNo"))
                v = "CASE WHEN " + q + " = '' THEN '' WHEN " + q + " LIKE '%:1' THEN substr(" + q + ", 1, length(" + q +
                    ") - 2) || '.' || k.n || ':1' ELSE " + q + " || '.' || k.n END";
            names += (names.empty() ? "" : ", ") + q;
            values += (values.empty() ? "" : ", ") + v;
        }
        bench::exec(db, "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < " + std::to_string(copies) +
                            ") INSERT INTO \"" + table + "\" (" + names + ") SELECT " + values + " FROM \"" + table +
                            "\", k ORDER BY k.n");
    }
    bench::exec(db, "COMMIT");
    sqlite3_close(db);
}

// The multiplied company, made once; a copy for the run. `year`: its weeks copied over the year first.
fs::path copyOfLargeCompany(int people = employees(), bool year = false)
{
    const fs::path folder = testing::jobs::copyOfJobCompany();
    if (year)
        multiplyWeeks(folder, kYearCopies, 7 * kWeeksCopied);
    bench::growEmployees(folder, people, {"PREMP", "PRTRANS", "PRDETAIL", "PRTDED"});
    return folder;
}

// Prints straight to the printer: the preview question answered No, every other note with its first button.
struct DirectUi : bench::QuietUi {
    int message(const MessageBox& m) override { return m.text == "Do you wish to PREVIEW this Report?" ? 2 : 1; }
};

struct Company {
    TestCompany c;
    DirectUi ui;
    std::shared_ptr<bench::CountingPrinter> printer = std::make_shared<bench::CountingPrinter>();
    ULong definition = 0;

    explicit Company(const fs::path& folder, Date lastWeekEnd = kLastWeekEnd) : c(folder)
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        Session& s = c.session();
        bench::quietSession(s, ui, printer);
        s.USERID = testing::jobs::clerkUser;   // the clerk who may see pay amounts
        PRLIMITS d{};
        d.Report = "Certified";
        d.ReportTitle = "Jobs WH-347";
        d.USERID = testing::jobs::clerkUser;
        d.REPORTTYPE = "W";
        d.LABOR = 3;
        d.DATEFROM = kFirstWeekEnd;
        d.DATETO = lastWeekEnd;
        d.W2YEAR = 1;
        definition = c.add(d).LimitID;
    }

    // As the definition list prints it: the definition in the buffer, its id in REPORTFILTER, the
    // dispatcher, no preview.
    void print()
    {
        Session& s = c.session();
        Alias<PRLIMITS> d(s);
        d.LimitID = definition;
        if (get(d, PRLIM::KEYLIMITID) != err::None)
            std::abort();
        s.buffer<PRLIMITS>() = d;
        s.REPORTFILTER = std::to_string(definition);
        definitionPrinting(s).PRINTPREVIEW = 0;
        printer->pages = 0;
        callProcedure(s, "PRINTCERTSERVER@F");
    }
};

// Raw SQLite making the report's reads: the active certified jobs in their order, each week's lines of each
// job by the date-and-job index; of the week's checks each one's row by its id, the entries voiding it by
// its number and its deductions; each employee's row once a run.
struct Raw : bench::RawReader {
    sqlite3_stmt *jobs, *lines, *check, *voids, *deductions, *employee;

    explicit Raw(const std::string& file) : RawReader(file)
    {
        jobs = prepare("SELECT JOBID, CertifiedJob, Active FROM JCHEADER ORDER BY JOBID COLLATE NOCASE");
        lines = prepare("SELECT TransID, EmployeeID, RecordType, Date, JobID, CostCode, CertID, RegHours, OvtHours, "
                        "PremiumHours, RegEarnings, OvtEarnings, PremiumEarnings, Amount, FRTotal, TaxableFRTotal, "
                        "FRTable FROM PRDETAIL WHERE Date >= ? AND Date <= ? AND JobID = ? "
                        "ORDER BY Date, JobID COLLATE NOCASE");
        check = prepare("SELECT CheckNo, EmployeeID, Voided, CheckDate, GrossPay, FREmpleTotal, NetPay, NonTaxPay, "
                        "Federal, SSWithheld, MCWithheld, State, Local, SDIWithheld FROM PRTRANS WHERE TransID = ?");
        voids = prepare("SELECT TransID FROM PRTRANS WHERE CheckNo = ? COLLATE NOCASE");
        deductions = prepare("SELECT DedNumber, AMOUNT FROM PRTDED WHERE TransID = ?");
        employee = prepare("SELECT FirstName, Middle, LastName, FullName, SSN, TaxTable, Sex, EthnicCode, FedExempt, "
                           "Address1, Address2, City, State, Zip, Phone, HireDate, BirthDate, Executive FROM PREMP "
                           "WHERE EmployeeID = ?");
    }

    long long run(long long& lineCount, Date lastWeekEnd = kLastWeekEnd)
    {
        long long sum = 0;
        lineCount = 0;
        std::vector<std::string> jobIds;
        while (sqlite3_step(jobs) == SQLITE_ROW)
            if (sqlite3_column_int(jobs, 1) != 0 && sqlite3_column_int(jobs, 2) != 0)
                jobIds.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(jobs, 0)));
        sqlite3_reset(jobs);
        std::unordered_set<std::int64_t> employeesRead;
        std::unordered_set<std::int64_t> checks;
        std::unordered_set<std::string> numbers;
        for (const std::string& job : jobIds)
            for (Date end = kFirstWeekEnd; end <= lastWeekEnd; end = end + 7) {
                checks.clear();
                numbers.clear();
                sqlite3_bind_int64(lines, 1, (end - 6).dayNumber());
                sqlite3_bind_int64(lines, 2, end.dayNumber());
                sqlite3_bind_text(lines, 3, job.c_str(), -1, SQLITE_STATIC);
                while (sqlite3_step(lines) == SQLITE_ROW) {
                    ++lineCount;
                    sum += bench::columnSum(lines);
                    const std::int64_t id = sqlite3_column_int64(lines, 0);
                    if (checks.insert(id).second) {
                        sqlite3_bind_int64(check, 1, id);
                        if (sqlite3_step(check) == SQLITE_ROW) {
                            sum += bench::columnSum(check);
                            const std::string number = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                            if (!number.empty() && numbers.insert(number).second) {
                                const std::string voiding = number + ":1";
                                sqlite3_bind_text(voids, 1, voiding.c_str(), -1, SQLITE_TRANSIENT);
                                bench::addRows(voids, sum);
                            }
                        }
                        sqlite3_reset(check);
                        sqlite3_bind_int64(deductions, 1, id);
                        bench::addRows(deductions, sum);
                    }
                    if (employeesRead.insert(sqlite3_column_int64(lines, 1)).second) {
                        sqlite3_bind_int64(employee, 1, sqlite3_column_int64(lines, 1));
                        bench::addRows(employee, sum);
                    }
                }
                sqlite3_reset(lines);
            }
        return sum;
    }
};

// The report and its raw side over the company of `folder`, to the week ending `lastWeekEnd`.
void measure(benchmark::State& state, const fs::path& folder, Date lastWeekEnd, int rounds)
{
    Company company(folder, lastWeekEnd);
    Raw raw((folder / "company.db").string());
    bench::Paired times;
    long long lines = 0;
    const bench::Footprint memory = bench::timeRounds(
        state, rounds, times, [&] { benchmark::DoNotOptimize(raw.run(lines, lastWeekEnd)); }, [&] { company.print(); });
    const long pages = company.printer->pages;
    if (lines == 0 || pages == 0)
        state.SkipWithError("the report printed nothing or the raw scan read no lines");
    sqlite3* db = bench::openReadOnly((folder / "company.db").string());
    state.counters["employees"] = double(bench::number(db, "SELECT COUNT(*) FROM PREMP"));
    sqlite3_close(db);
    state.counters["lines"] = double(lines);
    state.counters["pages"] = double(pages);
    bench::pairedCounters(state, times, "report_ms", memory);
}

void WH347Report(benchmark::State& state) { measure(state, copyOfLargeCompany(), kLastWeekEnd, 3); }

// The year's 52 weeks at the employees the argument names (8 under TESPR_BENCH_SMOKE).
void WH347Year(benchmark::State& state)
{
    measure(state, copyOfLargeCompany(bench::sized(int(state.range(0)), 8), true), kYearLastWeekEnd, 2);
}

} // namespace

BENCHMARK(WH347Report)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(WH347Year)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
