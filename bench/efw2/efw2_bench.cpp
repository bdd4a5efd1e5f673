// The electronic W-2 file of a company of 5,000 and of 50,000 employees, each with a year record, a state
// year record in California and a deduction's year figures, state records included: the writer reads the
// employees in name order and each year file once in its key order, writes every record, and delivers the
// file through its private work file to the definition's folder. Beside it, in the same run, raw SQLite
// (the C API, the layer's cache setting) scanning the same files for the same columns and adding them up.
// The writer should keep at least half the raw scan's speed ("speed_of_raw"), and its time per employee
// should stay the same from 5,000 to 50,000 employees ("per_employee_us" of the two sizes).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/PairedRound.h"
#include "bench/QuietReport.h"
#include "bench/RawReads.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/session/testing/TestCompany.h"
#include "reports/w2/Efw2File.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

using namespace tespr;

namespace {

constexpr int kYear = 2025;

// Answers every note and question with its first button, closes every window; shows nothing.
struct QuietUi : bench::QuietUi {
    UiEvent nextEvent(Window&, EventWait&) override { return UiEvent{.kind = EventKind::CloseWindow}; }
    void windowOpened(Window&) override {}
    void windowClosed(Window&) override {}
};

Decimal cents(long long c) { return Decimal::fromParts(c, 2); }

struct Company {
    TestCompany c;
    QuietUi ui;
    ULong definition = 0;
    std::filesystem::path target;

    explicit Company(int people)
    {
        Session& s = c.session();
        static const bool registered = (registerExports(), true);
        (void)registered;
        bench::quietSession(s, ui);
        s.currentFolder = c.folder();
        Batch writes(*s.database());
        SYSTEMS sys{.COMPANYNAME = "Demo Construction", .FedTaxID = "94-1234567"};
        sys.ADDRESS1 = "1 Main St";
        sys.CITY = "Sacramento";
        sys.STATE = "CA";
        sys.ZIP = "95814";
        sys.PHONE = "916-555-0100";
        sys.SSLIMIT = Decimal(176100);
        c.add(sys);
        c.add(USERFILE{.USERID = "JQ", .FirstName = "Jo", .LastName = "Quill"});
        c.add(PRSTATE{.StateID = "CA", .StateName = "California", .TaxID = "123-4567-8"});
        PRDED plan{.DEDNUMBER = 1, .DESCRIPTION = "401(k)", .EXEMPTFEDTAX = 1};
        plan.BOX12CODE = "D";
        c.add(plan);
        for (int e = 1; e <= people; ++e) {
            PREMP emp{.EmployeeID = UShort(e), .FirstName = "First", .LastName = "Last" + std::to_string(e)};
            emp.SSN = 100000000 + e;
            emp.Address1 = "12 Oak Street";
            emp.City = "Fresno";
            emp.State = "CA";
            emp.Zip = "93701-1234";
            c.add(emp);
            c.add(PREMPS{.EmployeeID = UShort(e), .StateID = "CA"});
            PRPRIOR p{.EmployeeID = UShort(e), .EarningsYear = kYear};
            p.YTDFedGrossUser = p.YTDSSWAGEUSER = p.YTDMCWAGEUSER = cents(5200000);
            p.YTDFedTaxUser = cents(520000);
            p.YTDSocialSecurityUser = cents(322400);
            p.YTDMedicareUser = cents(75400);
            c.add(p);
            PRPRIORS st{.EmployeeID = UShort(e), .EarningsYear = kYear, .StateID = "CA"};
            st.YTDStateGrossUser = cents(5200000);
            st.YTDStateTaxUser = cents(210000);
            st.Q4StateGrossUser = cents(1300000);
            st.Q4UnemploymentWagesUser = cents(0);
            c.add(st);
            PRPRIORD d{.EmployeeID = UShort(e), .EARNINGSYEAR = kYear, .DedNumber = Decimal(1)};
            d.YEARUSER = cents(260000);
            c.add(d);
        }
        std::filesystem::create_directories(c.folder() / "efile");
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
        return static_cast<long long>(std::filesystem::file_size(target, ec));
    }
};

// Raw SQLite scanning what the writer reads: the employees in name order, each year file in its key's
// order, every value taken from its column and added up.
struct Raw : bench::RawReader {
    sqlite3_stmt *people, *prior, *deductions, *states, *employeeStates;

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
    }
    long long run(long long& employees)
    {
        long long sum = 0;
        employees = bench::addRows(people, sum);
        for (auto* st : {prior, deductions, states, employeeStates})
            bench::addRows(st, sum);
        return sum;
    }
};

void ElectronicW2File(benchmark::State& state)
{
    const int people = bench::sized(int(state.range(0)));
    Company company(people);
    Raw raw((company.c.folder() / "company.db").string());
    constexpr int rounds = 3;
    bench::Paired times;
    long long employees = 0, bytes = 0;
    const bench::Footprint memory = bench::timeRounds(
        state, rounds, times, [&] { benchmark::DoNotOptimize(raw.run(employees)); }, [&] { bytes = company.write(); });
    // RA, RE, an RW and an RS per employee, RT, RV and RF, 514 bytes each.
    if (employees != people || bytes != 514LL * (2 * people + 5))
        state.SkipWithError("the file or the raw scan missed employees");
    state.counters["employees"] = people;
    bench::pairedCounters(state, times, "file_ms", memory);
    state.counters["per_employee_us"] = times.best(1) * 1000 / people;
}

} // namespace

BENCHMARK(ElectronicW2File)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
