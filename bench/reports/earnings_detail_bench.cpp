// The earnings report of a company with 1,000,000 posted detail lines (2,000 employees, 50 checks each of
// ten lines, two deductions and a union fringe), run as its Total form with every section on: the report
// reads each employee in name order, each one's checks, lines and union rows by employee, each check's
// deductions by check, and adds them all up, printing the report's own totals only. Beside it, in the same
// run, raw SQLite (the C API, the layer's cache setting) making the same keyed reads of the same rows and
// columns and adding them up. The report must keep at least half the raw speed; its peak memory is reported with it
// (the process's high-water mark from just before the report's run).
// The Detail form prints every line (some 30,000 pages): its time is reported beside the others, per line,
// for a tenth of the company (TESPR_BENCH_DETAIL=0 leaves it out).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/PairedRound.h"
#include "bench/QuietReport.h"
#include "bench/RawReads.h"
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/report/Frame.h"
#include "platform/session/testing/TestCompany.h"
#include "reports/earnings/EarningsReport.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

using namespace tespr;

namespace {

constexpr int kChecksEach = 50, kLinesEach = 10;
int employees() { return bench::employeesWanted(2000, 20); }

struct Company {
    TestCompany c;
    bench::QuietUi ui;
    std::shared_ptr<bench::CountingPrinter> printer = std::make_shared<bench::CountingPrinter>();
    ULong totals = 0, detail = 0;

    explicit Company(int people)
    {
        Session& s = c.session();
        bench::quietSession(s, ui, printer);
        Batch writes(*s.database());
        c.add(SYSTEMS{.COMPANYNAME = "Demo Construction"});
        c.add(USERFILE{.USERID = "JQ", .ViewPayAmounts = 1, .ViewExecutivePayroll = 1});
        c.add(PRDED{.DEDNUMBER = 1, .DESCRIPTION = "Union Dues"});
        c.add(PRDED{.DEDNUMBER = 2, .DESCRIPTION = "401(k) Plan"});
        c.add(PRFRINGE{.FRINGEID = 1, .Description = "Health & Welfare"});
        for (int e = 1; e <= people; ++e)
            c.add(PREMP{.EmployeeID = UShort(e), .FirstName = "First", .LastName = "Last" + std::to_string(e),
                        .FullName = "Employee " + std::to_string(e), .Status = 1, .TaxState = "CA"});
        // As a company posts them: each week's checks of every employee, one posting after the other, so an
        // employee's checks and lines lie spread over the files.
        long trans = 0;
        for (int k = 0; k < kChecksEach; ++k) {
            for (int e = 1; e <= people; ++e) {
                PRTRANS t{.TransID = Long(++trans), .EmployeeID = UShort(e), .Paid = 1, .CheckNo = std::to_string(10000 + trans)};
                t.PeriodEndDate = Date::fromYmd(2025, 1, 4) + 7 * k;
                t.CheckDate = t.PeriodEndDate + 3;
                t.FPPosted = UShort(1 + k / 5);
                t.FPPaid = t.FPPosted;
                t.RegHours = 40;
                t.RegEarnings = Decimal(1000);
                t.GrossPay = Decimal(1000);
                t.FedWages = Decimal(1000);
                t.Federal = Decimal(100);
                t.SSWithheld = Decimal(62);
                t.MCWithheld = *Decimal::parse("14.50");
                t.State = Decimal(30);
                t.SSAccrued = Decimal(62);
                t.MCAccrued = *Decimal::parse("14.50");
                t.NetPay = *Decimal::parse("793.50");
                c.add(t);
                for (int l = 0; l < kLinesEach; ++l) {
                    PRDETAIL d{.TransID = Long(trans), .EmployeeID = UShort(e), .RecordType = 1};
                    d.Date_ = t.PeriodEndDate - 6 + l % 7;
                    d.DetailType = l % 3 ? "Job" : "G/L Account";
                    d.GLAccount = "5100";
                    d.JobID = l % 3 ? "CIVIC" : "";
                    d.CostCode = l % 3 ? "01-100" : "";
                    d.RegHours = 4;
                    d.RegRate = 25;
                    d.RegEarnings = Decimal(100);
                    d.FedWages = Decimal(100);
                    d.State = "CA";
                    d.UnempState = "CA";
                    d.WCState = "CA";
                    d.WCID = "5403";
                    d.WCEmplrRate = 6.25;
                    d.WCEmplr = *Decimal::parse("6.25");
                    d.FRTotal = *Decimal::parse("7.35");
                    d.StateWith = Decimal(3);
                    c.add(d);
                }
                c.add(PRTDED{.TransID = Long(trans), .DedNumber = 1, .AMOUNT = *Decimal::parse("9.66")});
                c.add(PRTDED{.TransID = Long(trans), .DedNumber = 2, .AMOUNT = Decimal(50), .MatchAmount = Decimal(25)});
                c.add(PRUNTRAN{.TRANSID = ULong(trans), .EMPLOYEEID = UShort(e), .FringeID = "1", .AMOUNT = *Decimal::parse("73.50")});
            }
        }
        auto definition = [&](const char* format, int lastEmployee) {
            PRLIMITS d{.PAIDEARNINGS = 1, .UNPAIDEARNINGS = 1, .SKIPNOEARNINGS = 1};
            d.Report = "Earnings Detail";
            d.ReportTitle = format;
            d.USERID = "JQ";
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
        totals = definition("T", 0);
        detail = definition("D", std::max(1, people / 10));
    }

    void print(ULong id)
    {
        Session& s = c.session();
        s.DECIMALVARIABLE = Decimal(static_cast<long long>(id));
        definitionPrinting(s).PRINTPREVIEW = 0;
        PrintPREarnings(s);
    }
};

// Raw SQLite reading what the report reads, by the same keys: employees by name, each one's checks, each
// check's lines, deductions and fringes, every value taken from its column and added up.
struct Raw : bench::RawReader {
    sqlite3_stmt *people, *checks, *lines, *deductions, *fringes;

    explicit Raw(const std::string& file) : RawReader(file)
    {
        people = prepare("SELECT EmployeeID, LastName, FirstName, Middle, Suffix, Status, Executive, TaxState, FullName "
                         "FROM PREMP ORDER BY LastName COLLATE NOCASE, FirstName COLLATE NOCASE, Middle COLLATE NOCASE, "
                         "Suffix COLLATE NOCASE");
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
        deductions = prepare("SELECT DedNumber, AMOUNT, MatchAmount FROM PRTDED WHERE TransID = ?");
        fringes = prepare("SELECT FringeID, AMOUNT, TRANSID FROM PRUNTRAN WHERE EMPLOYEEID = ? ORDER BY POSTINGDATE");
    }
    long long run(long long& lineCount)
    {
        long long sum = 0;
        lineCount = 0;
        while (sqlite3_step(people) == SQLITE_ROW) {
            for (int i = 1; i < sqlite3_column_count(people); ++i)
                sum += sqlite3_column_bytes(people, i);
            sqlite3_bind_int64(checks, 1, sqlite3_column_int64(people, 0));
            std::vector<long long> ids;
            while (sqlite3_step(checks) == SQLITE_ROW) {
                ids.push_back(sqlite3_column_int64(checks, 0));
                for (int i = 1; i < sqlite3_column_count(checks); ++i)
                    sum += sqlite3_column_int64(checks, i);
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
    Company company(employees());
    Raw raw((company.c.folder() / "company.db").string());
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
    if (lines != long(employees()) * kChecksEach * kLinesEach || pages == 0)
        state.SkipWithError("the report or the raw reads missed rows");
    state.counters["lines"] = double(lines);
    bench::pairedCounters(state, times, "report_ms", memory);
    state.counters["detail_us_per_line"] = detailMs * 1000 / (double(lines) / 10);
}

} // namespace

BENCHMARK(EarningsDetailReport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
