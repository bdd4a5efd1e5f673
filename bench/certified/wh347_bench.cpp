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

// The multiplied company, made once; a copy for the run.
fs::path copyOfLargeCompany()
{
    const fs::path folder = testing::jobs::copyOfJobCompany();
    bench::growEmployees(folder, employees(), {"PREMP", "PRTRANS", "PRDETAIL", "PRTDED"});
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

    explicit Company(const fs::path& folder) : c(folder)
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
        d.DATETO = kLastWeekEnd;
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

    long long run(long long& lineCount)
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
            for (Date end = kFirstWeekEnd; end <= kLastWeekEnd; end = end + 7) {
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

void WH347Report(benchmark::State& state)
{
    const fs::path folder = copyOfLargeCompany();
    Company company(folder);
    Raw raw((folder / "company.db").string());
    constexpr int rounds = 3;
    bench::Paired times;
    long long lines = 0;
    const bench::Footprint memory = bench::timeRounds(
        state, rounds, times, [&] { benchmark::DoNotOptimize(raw.run(lines)); }, [&] { company.print(); });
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

} // namespace

BENCHMARK(WH347Report)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
