// The state unemployment quarterly tax report, and the ICESA wage file it writes, of a company of 1,000 and
// of 10,000 California employees,
// each with a quarter of weekly checks (13 checks of two lines each), run with hours and employee counts on
// and printed straight to a printer that only counts pages: the report reads each employee's state row,
// per-year figures, master row, checks and their lines by key, as the family's gathering does, and prints
// one line per employee. Beside it, in the same run, raw SQLite (the C API, the layer's cache setting)
// making the same keyed reads of the same rows and columns and adding them up (an employee's checks and
// their lines each read by his key, as the report reads them). The report must keep at
// least half the raw speed, and its time per employee must stay the same from 1,000 to 10,000 employees
// (the "per_employee_us" counters of the two sizes).
//
// The ICESA wage file of a posted year, apart: the tests' year company (four employees, two of them in
// California, 52 weekly pay days entered, posted and paid through the real windows and posting service;
// tests/support/YearCompany.h), its employees' rows (PREMP, PREMPS, PRPRIORS, PRTRANS, PRDETAIL) copied by
// SQL into employees of new numbers until the company has TESPR_BENCH_EMPLOYEES (1,000 by default, 8 under
// TESPR_BENCH_SMOKE), made once and copied for the run; the company record gets an EIN and every employee an
// SSN of his own, as a clerk types them before filing. The file of California's fourth quarter: the
// employees in name order with their per-year figures, and the lines of the count-day windows with their
// checks' void marks, against raw SQLite reading the same. The file should keep at least half the raw
// speed ("speed_of_raw"), its time per employee the same from 1,000 to 10,000 employees, the whole process
// under 200 MB ("process_peak_MB"); none of it is asserted.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <map>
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
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/support/YearCompany.h"

using namespace tespr;

namespace {

constexpr int kWeeks = 13, kLinesEach = 2, kYear = 2025;

// Answers the notes (and "Replace File?" with Yes) and the wage file's save dialog; shows nothing.
struct QuietUi : bench::QuietUi {
    std::string wageFile;
    std::optional<std::string> fileDialog(const FileDialog&) override { return wageFile; }
};

Decimal cents(long long c) { return Decimal::fromParts(c, 2); }

struct Company {
    TestCompany c;
    QuietUi ui;
    std::shared_ptr<bench::CountingPrinter> printer = std::make_shared<bench::CountingPrinter>();
    ULong sui = 0;

    explicit Company(int people)
    {
        Session& s = c.session();
        bench::quietSession(s, ui, printer);
        Batch writes(*s.database());
        ui.wageFile = (c.folder() / "wages.ice").string();
        SYSTEMS sys{.COMPANYNAME = "Demo Construction", .CurrentFP = Decimal(3), .FedTaxID = "94-1234567"};
        sys.ADDRESS1 = "1 Main St";
        sys.CITY = "Sacramento";
        sys.STATE = "CA";
        sys.ZIP = "95814";
        sys.PHONE = "916-555-0100";
        c.add(sys);
        c.add(USERFILE{.USERID = "JQ", .ViewPayAmounts = 1, .ViewExecutivePayroll = 1});
        c.add(PRSTATE{.StateID = "CA", .StateName = "California", .TaxID = "123-4567-8", .UnempEmployerRate = 3.4,
                      .UnempWageLimit = Decimal(7000)});
        for (int m = 1; m <= 12; ++m)
            c.add(GLFISCAL{.FiscalPeriod = UShort(m), .Label = "P" + std::to_string(m),
                           .StartDate = Date::fromYmd(kYear, m, 1), .EndDate = Date::fromYmd(kYear + m / 12, m % 12 + 1, 1) - 1,
                           .Quarter = Byte((m - 1) / 3 + 1)});
        // As a company posts them: each week's checks of every employee, one posting after the other, so an
        // employee's checks and lines lie spread over the files.
        long trans = 0;
        for (int e = 1; e <= people; ++e) {
            c.add(PREMP{.EmployeeID = UShort(e), .FirstName = "First", .LastName = "Last" + std::to_string(e),
                        .Status = 1, .SSN = 100000000 + e, .TaxState = "CA", .PayPeriods = Decimal(52)});
            c.add(PREMPS{.EmployeeID = UShort(e), .StateID = "CA"});
            PRPRIORS p{.EmployeeID = UShort(e), .EarningsYear = kYear, .StateID = "CA"};
            p.Q1StateGross = p.Q1StateGrossUser = p.YTDStateGross = p.YTDStateGrossUser = cents(kWeeks * 100000LL);
            p.Q1StateTax = p.Q1StateTaxUser = cents(kWeeks * 3000LL);
            p.Q1UnemploymentWages = p.Q1UnemploymentWagesUser = cents(700000);
            p.Q1Disability = p.Q1DisabilityUser = cents(kWeeks * 1200LL);
            c.add(p);
        }
        for (int k = 0; k < kWeeks; ++k)
            for (int e = 1; e <= people; ++e) {
                const Date day = Date::fromYmd(kYear, 1, 3) + 7 * k;
                PRTRANS t{.TransID = Long(++trans), .EmployeeID = UShort(e), .Paid = 1, .PeriodEndDate = day};
                t.FPPaid = UShort(day.month());
                t.CheckDate = day;
                t.RegHours = Decimal(40);
                t.GrossPay = t.StateWages = cents(100000);
                c.add(t);
                for (int l = 0; l < kLinesEach; ++l) {
                    PRDETAIL d{.TransID = Long(trans), .EmployeeID = UShort(e), .RecordType = 3, .PeriodEndDate = day};
                    d.State = "CA";
                    d.UnempState = "CA";
                    d.StateWages = cents(50000);
                    d.StateWith = cents(1500);
                    d.SDIWithheld = cents(600);
                    c.add(d);
                }
            }
        PRLIMITS d{};
        d.PRIORYEAR = 0;
        d.Report = "Quarter End";
        d.ReportTitle = "SUI";
        d.USERID = "JQ";
        d.STATEFEDERAL = "S";
        d.REPORTTYPE = "3";
        d.StateID = "CA";
        d.QUARTER = 1;
        d.W2YEAR = kYear;
        d.PRINTORDER = "N";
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

// Raw SQLite reading what the report reads, by the same keys: the state's employees, each one's per-year
// figures, master row, checks and their lines, and at printing the per-year figures and state row again;
// every value taken from its column and added up.
struct Raw : bench::RawReader {
    sqlite3_stmt *stateRows, *prior, *employee, *checks, *lines, *printedYear, *stateRow;

    explicit Raw(const std::string& file) : RawReader(file)
    {
        stateRows = prepare("SELECT EmployeeID, MTDStateGross, MTDStateTax, MTDDisability, MTDUnemploymentWages FROM PREMPS "
                            "WHERE StateID = 'CA' COLLATE NOCASE ORDER BY StateID COLLATE NOCASE, _rid");
        prior = prepare("SELECT Q1StateGrossUser, Q1StateTaxUser, Q1UnemploymentWagesUser, Q1DisabilityUser, "
                        "YTDStateGrossUser, Q2StateGrossUser, Q3StateGrossUser, Q4StateGrossUser FROM PRPRIORS WHERE "
                        "EmployeeID = ? AND StateID = 'CA' COLLATE NOCASE AND EarningsYear = ?");
        employee = prepare("SELECT FirstName, LastName, Middle, Suffix, SSN, Status, Executive, PayPeriods, Sex FROM PREMP "
                           "WHERE EmployeeID = ?");
        checks = prepare("SELECT TransID, Paid, Voided, PeriodEndDate, CheckDate, FPPaid, RegHours, OvtHours, PremiumHours, "
                         "StateWages FROM PRTRANS WHERE EmployeeID = ? ORDER BY TransID");
        lines = prepare("SELECT TransID, State, UnempState, StateWith, LocWith, Loc2With, StateWages, StateUnempWages, "
                        "SDIWithheld FROM PRDETAIL WHERE EmployeeID = ?");
        printedYear = prepare("SELECT Q1StateGrossUser, Q2StateGrossUser, Q3StateGrossUser, Q4StateGrossUser, "
                              "YTDStateGrossUser, YTDStateNonTaxableDedUser FROM PRPRIORS WHERE EmployeeID = ? AND "
                              "StateID = 'CA' COLLATE NOCASE AND EarningsYear = ?");
        stateRow = prepare("SELECT 1 FROM PREMPS WHERE EmployeeID = ? AND StateID = 'CA' COLLATE NOCASE");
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
            for (int i = 1; i < sqlite3_column_count(stateRows); ++i)
                sum += sqlite3_column_int64(stateRows, i);
        }
        sqlite3_reset(stateRows);
        for (long long id : ids) {
            take(prior, sum, id, kYear);
            take(employee, sum, id);
            checkCount += take(checks, sum, id);
            take(lines, sum, id);
        }
        for (long long id : ids) {
            take(printedYear, sum, id, kYear);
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
    const int people = bench::sized(int(state.range(0)));
    Company company(people);
    Raw raw((company.c.folder() / "company.db").string());
    constexpr int rounds = 5;
    bench::Paired times;
    long long checks = 0;
    // A first pass of each warms the caches: each side then reads a company already in memory.
    raw.run(checks);
    company.print(company.sui);
    bench::Footprint memory;
    long pages = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            company.printer->pages = 0;
            bench::timeRound(times, [&] { benchmark::DoNotOptimize(raw.run(checks)); },
                             [&] { company.print(company.sui); }, round == 0 ? &memory : nullptr);
            pages = company.printer->pages;
        }
    }
    if (checks != long(people) * kWeeks || pages == 0)
        state.SkipWithError("the report or the raw reads missed rows");
    state.counters["employees"] = people;
    state.counters["pages"] = double(pages);
    bench::pairedCounters(state, times, "report_ms", memory);
    state.counters["per_employee_us"] = times.best(1) * 1000 / people;
}

constexpr int kIcesaQuarter = 4;

// The multiplied year, made once; a copy for the run, with the EIN and SSNs a filing needs.
std::filesystem::path copyOfLargeYear()
{
    const std::filesystem::path year = testing::year::copyOfYearCompany();
    bench::execIn(year, "UPDATE SYSTEMS SET FedTaxID = '12-3456789'");
    bench::growEmployees(year, bench::employeesWanted(1000, 8),
                         {"PREMP", "PREMPS", "PRPRIORS", "PRTRANS", "PRDETAIL"});
    bench::execIn(year, "UPDATE PREMP SET SSN = 600000000 + EmployeeID");
    return year;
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
        definition.Report = "Quarter End";
        definition.ReportTitle = "SUI";
        definition.USERID = "JQ";
        definition.STATEFEDERAL = "S";
        definition.REPORTTYPE = "3";
        definition.StateID = testing::year::firstState;
        definition.QUARTER = kIcesaQuarter;
        definition.W2YEAR = kYear;
        definition.PRINTORDER = "N";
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
    RawIcesa raw(file, kIcesaQuarter);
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

BENCHMARK(SuiQuarterReport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(IcesaWageFileOfAYear)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
