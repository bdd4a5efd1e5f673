// The earnings report over a posted year, run as its Total form with every section on: the report reads
// each employee in name order, each one's checks by employee, their lines, deductions and union rows by
// check, and adds them all up, printing the report's own totals only. Beside it, in the same run, raw
// SQLite (the C API, the layer's cache setting) making the same keyed reads of the same rows and columns
// and adding them up. The Detail form prints every line: its time is reported beside the others, per
// line, for a tenth of the company (TESPR_BENCH_DETAIL=0 leaves it out).
//
// The year: the tests' audit company (tests/support/AuditCompany.h: posted through the real windows and
// posting service, fourteen months of pay on job and ledger lines, deductions, union fringes, salary and a
// void), its employees' rows (PREMP, PRTRANS, PRDETAIL, PRTDED by check, PRUNTRAN) copied by SQL into
// employees of new numbers (bench/PostedYear.h) until the company has TESPR_BENCH_EMPLOYEES (1,000 by
// default, 8 under TESPR_BENCH_SMOKE). That company is made once and copied for the run. The report's
// speed as a share of the raw side's is reported (the target is at least 0.5) with the whole process's
// peak memory (the target is under 200 MB); neither is asserted.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/PairedRound.h"
#include "bench/PostedYear.h"
#include "bench/QuietReport.h"
#include "bench/RawReads.h"
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/session/testing/TestCompany.h"
#include "reports/earnings/EarningsReport.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/support/AuditCompany.h"

using namespace tespr;
namespace fs = std::filesystem;

namespace {

int employees() { return bench::employeesWanted(1000, 8); }

// The multiplied year, made once; a copy for the run.
fs::path copyOfLargeYear()
{
    const fs::path year = testing::audit::copyOfAuditCompany();
    bench::growEmployees(year, employees(),
                         {"PREMP", "PRTRANS", "PRDETAIL", "PRTDED", "PRUNTRAN"});
    return year;
}

struct Company {
    fs::path folder = copyOfLargeYear();
    TestCompany c{folder};
    bench::QuietUi ui;
    std::shared_ptr<bench::CountingPrinter> printer = std::make_shared<bench::CountingPrinter>();
    ULong totals = 0, detail = 0;

    Company()
    {
        Session& s = c.session();
        bench::quietSession(s, ui, printer);
        s.USERID = testing::posted::clerkUser;
        s.currentFolder = c.folder();   // settings files go there, not where the bench runs
        suiteSettings(s).INIPATH = c.folder().string();
        c.clock().set(Date::fromYmd(testing::audit::lastYear, 2, 20));
        auto definition = [&](const char* format, int lastEmployee) {
            PRLIMITS d{.PAIDEARNINGS = 1, .UNPAIDEARNINGS = 1, .SKIPNOEARNINGS = 1};
            d.Report = "Earnings Detail";
            d.ReportTitle = format;
            d.USERID = testing::posted::clerkUser;
            d.PRINTORDER = "A";
            d.PRINTINACTIVE = 1;
            d.LABELFORMAT = format;
            d.DEFERREDCOMPENSATION = 1;
            d.INCLUDEDEDUCTIONSUMMARY = 1;
            d.INCLUDEOTHER = 1;
            d.INCLUDEFRINGES = 1;
            d.BURDEN = 1;
            d.SELECTEDWCID = 1;
            if (lastEmployee) {
                d.SELECTEDEMPLOYEES = 1;
                d.PRINTORDER = "N";
                d.EMPLOYEEFROM = 1;
                d.EMPLOYEETO = UShort(lastEmployee);
            }
            return c.add(d).LimitID;
        };
        sqlite3* db = bench::openReadOnly((folder / "company.db").string());
        const long long lowest = bench::number(db, "SELECT MIN(EmployeeID) FROM PREMP");
        const long long highest = bench::number(db, "SELECT MAX(EmployeeID) FROM PREMP");
        sqlite3_close(db);
        totals = definition("T", 0);
        detail = definition("D", int(lowest + std::max(1LL, (highest - lowest) / 10)));
    }

    void print(ULong id)
    {
        Session& s = c.session();
        s.DECIMALVARIABLE = Decimal(static_cast<long long>(id));
        definitionPrinting(s).PRINTPREVIEW = 0;
        PrintPREarnings(s);
    }
};

// Raw SQLite reading what the report reads, by the same keys: employees by name, each one's checks by
// employee, his lines and union rows by employee, each check's deductions, every value taken from its column and added up.
struct Raw : bench::RawReader {
    sqlite3_stmt *people, *checks, *lines, *deductions, *fringes;

    explicit Raw(const std::string& file) : RawReader(file)
    {
        // Whole rows, as the report reads its employees.
        people = prepare("SELECT EmployeeID, * FROM PREMP ORDER BY LastName COLLATE NOCASE, FirstName COLLATE NOCASE, "
                         "Middle COLLATE NOCASE, Suffix COLLATE NOCASE");
        checks = prepare("SELECT TransID, Paid, PeriodEndDate, CheckDate, FPPosted, FPPaid, CheckNo, GrossPay, RegHours, "
                         "OvtHours, PremiumHours, RegEarnings, OvtEarnings, PremiumEarnings, NonTaxPay, FedWages, Federal, "
                         "SSWithheld, MCWithheld, State, Local, SDIWithheld, NetPay, SSAccrued, MCAccrued, WCAccrued, "
                         "LiabAccrued, FedUnemp, StateUnempAccr, VacationHours, SickHours, PensionHours, VacationPay, "
                         "SickPay, PensionPay, VacationAccrued, SickAccrued, PensionAccrued, Voided "
                         "FROM PRTRANS WHERE EmployeeID = ? ORDER BY TransID");
        lines = prepare("SELECT RecordType, Date, DetailType, GLAccount, JobID, CostCode, EquipmentID, CostCategory, "
                        "RegHours, RegRate, OvtHours, OvtRate, PremiumHours, PremiumRate, CertID, WCID, WCState, "
                        "WCEmplrRate, AddWCEmplr, State, UnempState, StateWith, LocWith, Loc2With, SSAccrual, FedUnempAccr, "
                        "StateUnempAccr, MCAccrual, WCEmplr, LBEmplr, FRTotal, AddWCEmple, MatchAmount, FRTable, FedWages, "
                        "StateUnempWith, WCEmple, LBEmple, SDIWithheld, Description, RegEarnings, OvtEarnings, "
                        "PremiumEarnings, Amount, TransID FROM PRDETAIL WHERE EmployeeID = ?");
        deductions = prepare("SELECT * FROM PRTDED WHERE TransID = ?");
        fringes = prepare("SELECT * FROM PRUNTRAN WHERE EMPLOYEEID = ?");
    }
    long long run(long long& lineCount)
    {
        long long sum = 0;
        lineCount = 0;
        std::vector<long long> ids;
        while (sqlite3_step(people) == SQLITE_ROW) {
            sum += bench::columnSum(people, 1);
            sqlite3_bind_int64(checks, 1, sqlite3_column_int64(people, 0));
            ids.clear();
            while (sqlite3_step(checks) == SQLITE_ROW) {
                ids.push_back(sqlite3_column_int64(checks, 0));
                sum += bench::columnSum(checks, 1);
            }
            sqlite3_reset(checks);
            for (auto* st : {lines, fringes})
                sqlite3_bind_int64(st, 1, sqlite3_column_int64(people, 0));
            lineCount += bench::addRows(lines, sum);
            bench::addRows(fringes, sum);
            for (long long id : ids) {
                sqlite3_bind_int64(deductions, 1, id);
                bench::addRows(deductions, sum);
            }
        }
        sqlite3_reset(people);
        return sum;
    }
};

void EarningsDetailReport(benchmark::State& state)
{
    Company company;
    Raw raw((company.folder / "company.db").string());
    constexpr int rounds = 5;
    bench::Paired times;
    long long lines = 0;
    const bench::Footprint memory = bench::timeRounds(
        state, rounds, times, [&] { benchmark::DoNotOptimize(raw.run(lines)); },
        [&] {
            company.printer->pages = 0;
            company.print(company.totals);
        });
    const long pages = company.printer->pages;
    double detailMs = 0;
    const char* withDetail = std::getenv("TESPR_BENCH_DETAIL");
    if (!withDetail || std::string(withDetail) != "0") {
        const double from = bench::processCpuMs();
        company.print(company.detail);
        detailMs = bench::processCpuMs() - from;
    }
    if (lines == 0 || pages == 0)
        state.SkipWithError("the report or the raw reads read no lines");
    state.counters["employees"] = double(employees());
    state.counters["lines"] = double(lines);
    state.counters["report_us_per_employee"] = times.best(1) * 1000 / employees();
    bench::pairedCounters(state, times, "report_ms", memory);
    state.counters["detail_us_per_line"] = detailMs * 1000 / (double(lines) / 10);
}

} // namespace

BENCHMARK(EarningsDetailReport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
