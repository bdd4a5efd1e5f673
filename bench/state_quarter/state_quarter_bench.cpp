// The state unemployment quarterly tax report and the ICESA wage file of a posted year: the tests' year
// company (four employees, two of them in California, 52 weekly pay days entered, posted and paid through
// the real windows and posting service; tests/support/YearCompany.h), its employees' rows (PREMP, PREMPS,
// PRPRIORS, PRTRANS, PRDETAIL) copied by SQL into employees of new numbers until the company has
// TESPR_BENCH_EMPLOYEES (1,000 by default, 8 under TESPR_BENCH_SMOKE), made once per benchmark and copied
// for its run. Half of them are California's; the year has no employee deductions.
//
// The report: California's fourth quarter, run with hours and employee counts on and printed straight to
// a printer that only counts pages; it reads each California employee's state row, per-year figures,
// master row, checks and their lines by key, as the family's
// gathering does, and at printing the per-year figures and state rows again. Beside it, in the same run,
// raw SQLite (the C API, the layer's cache setting) making the same keyed reads of the same rows and
// columns and adding them up.
//
// The wage file: the company record gets an EIN and every employee an SSN of his own, as a clerk types
// them before filing. The file of California's fourth quarter: the employees in name order with their
// per-year figures, and the lines of the count-day windows with their checks' void marks, against raw
// SQLite reading the same.
//
// Each should keep at least half the raw speed ("speed_of_raw"), its time per employee the same from 1,000
// to 10,000 employees ("per_employee_us"), the whole process under 200 MB ("process_peak_MB", its peak
// from the start of the process); none of it is asserted.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/PairedRound.h"
#include "bench/PostedYear.h"
#include "bench/QuietReport.h"
#include "bench/RawReads.h"
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/report/Frame.h"
#include "platform/session/testing/TestCompany.h"
#include "reports/state_quarter_end/IcesaWageFile.h"
#include "reports/state_quarter_end/StateFamily.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/support/YearCompany.h"

using namespace tespr;

namespace {

constexpr int kYear = 2025, kQuarter = 4;
constexpr const char* kState = testing::year::firstState;

// Answers the notes (and "Replace File?" with Yes) and the wage file's save dialog; shows nothing.
struct QuietUi : bench::QuietUi {
    std::string wageFile;
    std::optional<std::string> fileDialog(const FileDialog&) override { return wageFile; }
};

// The multiplied year, made once per benchmark; a copy for the run, with the EIN and SSNs a filing needs.
std::filesystem::path copyOfLargeYear()
{
    const std::filesystem::path year = testing::year::copyOfYearCompany();
    bench::execIn(year, "UPDATE SYSTEMS SET FedTaxID = '12-3456789'");
    bench::growEmployees(year, bench::employeesWanted(1000, 8),
                         {"PREMP", "PREMPS", "PRPRIORS", "PRTRANS", "PRDETAIL"});
    bench::execIn(year, "UPDATE PREMP SET SSN = 600000000 + EmployeeID");
    return year;
}

// The definition both parts run: California's fourth quarter of the year, in name order.
PRLIMITS quarterDefinition()
{
    PRLIMITS d{};
    d.Report = "Quarter End";
    d.ReportTitle = "SUI";
    d.USERID = "JQ";
    d.STATEFEDERAL = "S";
    d.REPORTTYPE = "3";
    d.StateID = kState;
    d.QUARTER = kQuarter;
    d.W2YEAR = kYear;
    d.PRINTORDER = "N";
    return d;
}

struct Company {
    TestCompany c{copyOfLargeYear()};
    QuietUi ui;
    std::shared_ptr<bench::CountingPrinter> printer = std::make_shared<bench::CountingPrinter>();
    ULong sui = 0;

    Company()
    {
        Session& s = c.session();
        bench::quietSession(s, ui, printer);
        ui.wageFile = (c.folder() / "wages.ice").string();
        c.add(USERFILE{.USERID = "JQ", .ViewPayAmounts = 1, .ViewExecutivePayroll = 1});
        PRLIMITS d = quarterDefinition();
        d.PRIORYEAR = 0;        // no wage file after the report
        d.INCLUDEADDRESS = 1;   // hours: every check is read
        d.OTHERINCOME = 1;      // employee counts: every check's lines are read
        d.ORIENTATION = "P";
        sui = c.add(d).LimitID;
    }

    void print(ULong id)
    {
        Session& s = c.session();
        s.REPORTFILTER = std::to_string(id);
        definitionPrinting(s).PRINTPREVIEW = 0;
        PrintStateEndofQuarter3(s);
    }
};

// Raw SQLite reading what the report reads, by the same keys and with the same columns: the state's
// employees, each one's per-year figures (all his rows), master row, checks and their lines, and at printing his per-year figures and state rows again; every
// value taken from its column and added up.
struct Raw : bench::RawReader {
    sqlite3_stmt *stateRows, *prior, *employee, *checks, *lines, *printedYear, *stateRow;

    explicit Raw(const std::string& file) : RawReader(file)
    {
        stateRows = prepare("SELECT EmployeeID, StateID, MTDStateGross, MTDStateTax, MTDStateOtherPay, "
                            "MTDStateNonTaxableDed, MTDDisability, MTDUnemploymentWages FROM PREMPS WHERE StateID = '" +
                            std::string(kState) + "' COLLATE NOCASE ORDER BY StateID COLLATE NOCASE, _rid");
        std::string year = "EmployeeID, StateID, EarningsYear";
        for (const char* figure : {"StateGross", "StateTax", "StateOtherPay", "StateNonTaxableDed", "StateTaxableAccrual",
                                   "Disability", "UnemploymentWages"}) {
            for (int q = 1; q <= 4; ++q)
                year += ", Q" + std::to_string(q) + figure + "User";
            year += std::string(", YTD") + figure + "User";
        }
        prior = prepare("SELECT " + year + " FROM PRPRIORS WHERE EmployeeID = ? ORDER BY StateID COLLATE NOCASE, EarningsYear");
        employee = prepare("SELECT EmployeeID, FirstName, LastName, Middle, Suffix, Status, SSN, TaxState, PayPeriods, Sex, "
                           "Executive FROM PREMP WHERE EmployeeID = ?");
        checks = prepare("SELECT TransID, EmployeeID, Paid, Voided, PeriodEndDate, CheckDate, FPPaid, RegHours, OvtHours, "
                         "PremiumHours, StateWages FROM PRTRANS WHERE EmployeeID = ? ORDER BY _rid");
        lines = prepare("SELECT TransID, EmployeeID, State, UnempState, StateWith, LocWith, Loc2With, StateWages, "
                        "StateUnempWages, SDIWithheld FROM PRDETAIL WHERE EmployeeID = ? ORDER BY _rid");
        printedYear = prepare("SELECT EmployeeID, StateID, EarningsYear, Q1StateGrossUser, Q2StateGrossUser, "
                              "Q3StateGrossUser, Q4StateGrossUser, YTDStateGrossUser, YTDStateNonTaxableDedUser FROM "
                              "PRPRIORS WHERE EmployeeID = ? ORDER BY StateID COLLATE NOCASE, EarningsYear");
        stateRow = prepare("SELECT EmployeeID, StateID FROM PREMPS WHERE EmployeeID = ? ORDER BY StateID COLLATE NOCASE");
    }
    // Every row of a statement bound to one value, its columns added up; the rows.
    static long long take(sqlite3_stmt* st, long long& sum, long long key, long long second = -1)
    {
        sqlite3_bind_int64(st, 1, key);
        if (second >= 0)
            sqlite3_bind_int64(st, 2, second);
        return bench::addRows(st, sum);
    }
    long long run(long long& checkCount)
    {
        long long sum = 0;
        checkCount = 0;
        std::vector<long long> ids;
        while (sqlite3_step(stateRows) == SQLITE_ROW) {
            ids.push_back(sqlite3_column_int64(stateRows, 0));
            sum += bench::columnSum(stateRows, 1);
        }
        sqlite3_reset(stateRows);
        for (long long id : ids) {
            take(prior, sum, id);
            take(employee, sum, id);
            checkCount += take(checks, sum, id);
            take(lines, sum, id);
        }
        for (long long id : ids) {
            take(printedYear, sum, id);
            take(stateRow, sum, id);
        }
        return sum;
    }
};

// Raw SQLite reading what the wage file reads, a walk of each file: the lines of the count days by their
// period end and job, the voided checks between the lowest and highest of those lines' checks, the
// employees in name order and every per-year row in its key's order.
struct RawIcesa : bench::RawReader {
    sqlite3_stmt *windowLines, *voided, *people, *priors;

    RawIcesa(const std::string& file, int quarter) : RawReader(file)
    {
        std::string days;
        for (int m = 3 * quarter - 2; m <= 3 * quarter; ++m)
            for (int d = 12; d <= 18; ++d)
                days += (days.empty() ? "" : ", ") + std::to_string(Date::fromYmd(kYear, m, d).dayNumber());
        const std::string lines = "SELECT TransID, EmployeeID, PeriodEndDate, JobID FROM PRDETAIL WHERE PeriodEndDate IN (" +
                                  days + ") ORDER BY PeriodEndDate, JobID COLLATE NOCASE, _rid";
        windowLines = prepare(lines);
        voided = prepare("SELECT TransID, Voided FROM PRTRANS WHERE TransID BETWEEN ? AND ? AND Voided <> 0 "
                         "ORDER BY TransID");
        people = prepare("SELECT EmployeeID, FirstName, LastName, Middle, Suffix, SSN, Executive FROM PREMP "
                         "ORDER BY LastName COLLATE NOCASE, FirstName COLLATE NOCASE, Middle COLLATE NOCASE, "
                         "Suffix COLLATE NOCASE, _rid");
        priors = prepare("SELECT EmployeeID, StateID, EarningsYear, Q1StateGrossUser, Q2StateGrossUser, "
                         "Q3StateGrossUser, Q4StateGrossUser FROM PRPRIORS ORDER BY EmployeeID, StateID COLLATE "
                         "NOCASE, EarningsYear");
    }
    long long run(long long& employees)
    {
        long long sum = 0, lowest = std::numeric_limits<long long>::max(), highest = 0;
        while (sqlite3_step(windowLines) == SQLITE_ROW) {
            const long long trans = sqlite3_column_int64(windowLines, 0);
            lowest = std::min(lowest, trans);
            highest = std::max(highest, trans);
            sum += bench::columnSum(windowLines, 1);
        }
        sqlite3_reset(windowLines);
        Raw::take(voided, sum, lowest, highest);
        employees = bench::addRows(people, sum);
        bench::addRows(priors, sum);
        return sum;
    }
};

void SuiQuarterReport(benchmark::State& state)
{
    Company company;
    const std::string file = (company.c.folder() / "company.db").string();
    long long people = 0, inState = 0, expectedChecks = 0;
    {
        sqlite3* db = bench::openReadOnly(file);
        people = bench::number(db, "SELECT COUNT(*) FROM PREMP");
        const std::string ofState = "(SELECT EmployeeID FROM PREMPS WHERE StateID = '" + std::string(kState) + "')";
        inState = bench::number(db, "SELECT COUNT(*) FROM PREMP WHERE EmployeeID IN " + ofState);
        expectedChecks = bench::number(db, "SELECT COUNT(*) FROM PRTRANS WHERE EmployeeID IN " + ofState);
        sqlite3_close(db);
    }
    Raw raw(file);
    constexpr int rounds = 5;
    bench::Paired times;
    long long checks = 0;
    long pages = 0;
    const bench::Footprint memory = bench::timeRounds(
        state, rounds, times, [&] { benchmark::DoNotOptimize(raw.run(checks)); },
        [&] {
            company.printer->pages = 0;
            company.print(company.sui);
            pages = company.printer->pages;
        });
    if (checks != expectedChecks || checks == 0 || pages == 0)
        state.SkipWithError("the report or the raw reads missed rows");
    state.counters["employees"] = double(people);
    state.counters["in_state"] = double(inState);
    state.counters["pages"] = double(pages);
    bench::pairedCounters(state, times, "report_ms", memory);
    state.counters["per_employee_us"] = times.best(1) * 1000 / double(people);
}

struct IcesaCompany {
    TestCompany c{copyOfLargeYear()};
    QuietUi ui;
    PRLIMITS definition{};

    IcesaCompany()
    {
        Session& s = c.session();
        bench::quietSession(s, ui);
        ui.wageFile = (c.folder() / "wages.ice").string();
        c.add(USERFILE{.USERID = "JQ", .ViewPayAmounts = 1, .ViewExecutivePayroll = 1});
        definition = quarterDefinition();
        definition.PRIORYEAR = 1;
    }
    int write() { return IcesaWageFile(c.session(), definition, false); }
    // The employee records of the file written.
    long long employeeRecords() const
    {
        std::ifstream in(ui.wageFile, std::ios::binary);
        long long n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.rfind("S", 0) == 0;
        return n;
    }
};

void IcesaWageFileOfAYear(benchmark::State& state)
{
    IcesaCompany company;
    int written = company.write();   // the layer makes any table the year never had first
    const std::string file = (company.c.folder() / "company.db").string();
    RawIcesa raw(file, kQuarter);
    long long filed = 0;
    {
        sqlite3* db = bench::openReadOnly(file);
        filed = bench::number(db, "SELECT COUNT(*) FROM PRPRIORS WHERE StateID = 'CA' AND EarningsYear = " +
                                      std::to_string(kYear) + " AND (Q1StateGrossUser <> 0 OR Q2StateGrossUser <> 0 OR "
                                      "Q3StateGrossUser <> 0 OR Q4StateGrossUser <> 0)");
        sqlite3_close(db);
    }
    constexpr int rounds = 5;
    bench::Paired times;
    long long people = 0;
    const bench::Footprint memory = bench::timeRounds(
        state, rounds, times, [&] { benchmark::DoNotOptimize(raw.run(people)); },
        [&] { written = std::max(written, company.write()); });
    if (written != 0)
        state.SkipWithError("the wage file was not written");
    else if (filed == 0 || company.employeeRecords() != filed)
        state.SkipWithError("the wage file or the raw reads missed employees");
    state.counters["employees"] = double(people);
    state.counters["filed"] = double(filed);
    bench::pairedCounters(state, times, "file_ms", memory);
    state.counters["per_employee_us"] = times.best(1) * 1000 / double(people);
}

} // namespace

BENCHMARK(SuiQuarterReport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(IcesaWageFileOfAYear)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
