// The electronic W-2 file of a posted year, state records included: the writer reads the employees in name
// order and each year file once in its key order, writes every record, and delivers the file through its
// private work file to the definition's folder. Beside it, in the same run, raw SQLite (the C API, the
// layer's cache setting) scanning the same files for the same columns and adding them up. The writer should
// keep at least half the raw scan's speed ("speed_of_raw"), and its time per employee ("per_employee_us")
// should stay the same from 1,000 to 10,000 employees, with the whole process under 200 MB
// ("process_peak_MB"); none of it is asserted.
//
// The year: the tests' W-2 company (the year company's four employees, 52 weekly pay days posted and paid
// through the real windows and posting service, and two more employees in Maryland and Oklahoma with
// box-12 deductions, typed box 12, tips and allocated tips; tests/support/W2Company.h), its employees' rows
// (PREMP, PREMPS, PRPRIOR, PRPRIORS, PRPRIORD, PRPRIORL) copied by SQL into employees of new numbers until
// the company has TESPR_BENCH_EMPLOYEES (1,000 by default, 8 under TESPR_BENCH_SMOKE). That company is made
// once and copied for the run. The company record gets an EIN and every employee an SSN of his own, as a
// clerk types them before filing, so the file lists no faults.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/PairedRound.h"
#include "bench/PostedYear.h"
#include "bench/QuietReport.h"
#include "bench/RawReads.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/session/testing/TestCompany.h"
#include "reports/w2/Efw2File.h"
#include "reports/w2/W2.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/support/W2Company.h"

using namespace tespr;

namespace {

constexpr int kYear = testing::year::year;
int employees() { return bench::employeesWanted(1000, 8); }
namespace fs = std::filesystem;

// Answers every note and question with its first button, closes every window; shows nothing.
struct QuietUi : bench::QuietUi {
    UiEvent nextEvent(Window&, EventWait&) override { return UiEvent{.kind = EventKind::CloseWindow}; }
    void windowOpened(Window&) override {}
    void windowClosed(Window&) override {}
};

// The multiplied year, made once; a copy for the run, with the EIN and SSNs a filing needs.
fs::path copyOfLargeYear()
{
    const fs::path year = testing::w2co::copyOfW2Company();
    bench::execIn(year, "UPDATE SYSTEMS SET FedTaxID = '12-3456789'");
    bench::growEmployees(year, employees(),
                         {"PREMP", "PREMPS", "PRPRIOR", "PRPRIORS", "PRPRIORD", "PRPRIORL"});
    bench::execIn(year, "UPDATE PREMP SET SSN = 600000000 + EmployeeID");
    return year;
}

struct Company {
    TestCompany c;
    QuietUi ui;
    ULong definition = 0;
    fs::path target;

    Company() : c(copyOfLargeYear())
    {
        Session& s = c.session();
        static const bool registered = (registerExports(), true);
        (void)registered;
        bench::quietSession(s, ui);
        s.currentFolder = c.folder();
        c.add(USERFILE{.USERID = "JQ", .FirstName = "Jo", .LastName = "Quill", .ViewPayAmounts = 1});
        fs::create_directories(c.folder() / "efile");
        target = c.folder() / "efile" / "W2REPORT.txt";
        PRLIMITS d{};
        d.Report = "W2";
        d.ReportTitle = "Year End";
        d.USERID = "JQ";
        d.W2YEAR = kYear;
        d.NONTAXDEDUCTIONS = 1;
        d.INCLUDEOTHER = 1;
        d.QUARTER = 4;
        d.PRINTORDER = "N";
        d.ORIENTATION = "R";
        d.W2Filename = (c.folder() / "efile").string() + "^W2REPORT.txt";
        definition = c.add(d).LimitID;
    }

    // The file written; its size in bytes.
    long long write()
    {
        Session& s = c.session();
        s.REPORTFILTER = std::to_string(definition);
        PrintW2Mag(s);
        std::error_code ec;
        return static_cast<long long>(fs::file_size(target, ec));
    }
    // The RW records of the file written.
    long long employeeRecords() const
    {
        std::ifstream in(target, std::ios::binary);
        long long n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.rfind("RW", 0) == 0;
        return n;
    }
};

// Raw SQLite scanning what the writer reads: the employees in name order, each year file in its key's
// order, every value taken from its column and added up.
struct Raw : bench::RawReader {
    sqlite3_stmt *people, *prior, *deductions, *states, *employeeStates, *locals;

    explicit Raw(const std::string& file) : RawReader(file)
    {
        people = prepare("SELECT EmployeeID, FirstName, LastName, Middle, Suffix, SSN, Address1, Address2, City, State, "
                         "Zip, StateExempt, Executive, W213a, W213b, W213c FROM PREMP ORDER BY LastName COLLATE NOCASE, "
                         "FirstName COLLATE NOCASE, Middle COLLATE NOCASE, Suffix COLLATE NOCASE, _rid");
        prior = prepare("SELECT EmployeeID, EarningsYear, YTDFedGrossUser, YTDFedTaxUser, YTDOtherPayUser, "
                        "YTDSocialSecurityUser, YTDMedicareUser, YTDNonSSUser, YTDNonMCUser, YTDSSTipsUser, YTDSSWAGEUSER, "
                        "YTDMCWAGEUSER, W28, W210, W211, W212aCode, W212AAMOUNT, W212bCode, W212BAMOUNT, W212cCode, "
                        "W212CAMOUNT, W212dCode, W212DAMOUNT FROM PRPRIOR ORDER BY EmployeeID, EarningsYear, _rid");
        deductions = prepare("SELECT EmployeeID, EARNINGSYEAR, DedNumber, YEARUSER, MATCHYEARUSER FROM PRPRIORD ORDER BY "
                             "EmployeeID, EARNINGSYEAR, _rid");
        states = prepare("SELECT EmployeeID, EarningsYear, StateID, YTDStateGrossUser, YTDStateNonTaxableDedUser, "
                         "YTDStateTaxableAccrualUser, YTDStateTaxUser, Q1StateGrossUser, Q2StateGrossUser, Q3StateGrossUser, "
                         "Q4StateGrossUser, Q1UnemploymentWagesUser, Q2UnemploymentWagesUser, Q3UnemploymentWagesUser, "
                         "Q4UnemploymentWagesUser FROM PRPRIORS ORDER BY EmployeeID, EarningsYear, _rid");
        employeeStates = prepare("SELECT EmployeeID, StateID FROM PREMPS ORDER BY EmployeeID, _rid");
        locals = prepare("SELECT EmployeeID, EarningsYear, LocalityID, YTDLocalGrossUser, YTDLocalTaxUser FROM PRPRIORL "
                         "ORDER BY EmployeeID, EarningsYear, _rid");
    }
    long long run(long long& employees)
    {
        long long sum = 0;
        employees = bench::addRows(people, sum);
        for (auto* st : {prior, deductions, states, locals, employeeStates})
            bench::addRows(st, sum);
        return sum;
    }
};

void ElectronicW2File(benchmark::State& state)
{
    Company company;
    const long long bytes = company.write();   // the layer makes any table the year never had first
    Raw raw((company.c.folder() / "company.db").string());
    constexpr int rounds = 3;
    bench::Paired times;
    long long people = 0, written = bytes;
    const bench::Footprint memory = bench::timeRounds(
        state, rounds, times, [&] { benchmark::DoNotOptimize(raw.run(people)); }, [&] { written = company.write(); });
    // Every employee has pay of the year: one RW each, and records of 512 characters and CR LF.
    if (bytes == 0 || written != bytes || bytes % 514 != 0 || company.employeeRecords() != people)
        state.SkipWithError("the file or the raw scan missed employees");
    if (!company.c.session().slot<EFileErrorListing>().errors.empty())
        state.SkipWithError("the file listed faults");
    state.counters["employees"] = double(people);
    bench::pairedCounters(state, times, "file_ms", memory);
    state.counters["per_employee_us"] = times.best(1) * 1000 / double(people);
}

} // namespace

BENCHMARK(ElectronicW2File)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
