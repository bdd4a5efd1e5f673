// The WC audit by employee (weekly columns, all five rows) of a company with 1,000,000 posted detail lines
// (500 employees, 200 weekly checks each of ten lines, each employee on one code and state of three codes
// in two states), printed straight to a printer that counts pages. Beside it, in the same run, raw SQLite
// (the C API, the layer's cache setting) scanning the same lines by the same key (pay-period end date, then
// job) over the same window and adding each line's figures to its code, state and employee. The report's
// speed as a share of the raw scan's is reported (the target is at least 0.5), and its peak memory (the
// target is under 200 MB: the process's high-water mark from just before the report's run); neither is
// asserted.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "bench/PairedRound.h"
#include "bench/QuietReport.h"
#include "bench/RawReads.h"
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/report/Frame.h"
#include "platform/session/testing/TestCompany.h"
#include "reports/wcaudit/WcAudit.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

using namespace tespr;

namespace {

constexpr int kChecksEach = 200, kLinesEach = 10;
const Date kFirstWeek = Date::fromYmd(2022, 1, 8);
int employees() { return bench::employeesWanted(500, 5); }

const char* const kCodes[] = {"5403", "5606", "8810"};
const char* const kStates[] = {"CA", "NV"};

struct Company {
    TestCompany c;
    bench::QuietUi ui;
    std::shared_ptr<bench::CountingPrinter> printer = std::make_shared<bench::CountingPrinter>();
    ULong audit = 0;

    explicit Company(int people)
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        Session& s = c.session();
        bench::quietSession(s, ui, printer);
        Batch writes(*s.database());
        c.add(SYSTEMS{.COMPANYNAME = "Demo Construction"});
        c.add(USERFILE{.USERID = "JQ", .ViewPayAmounts = 1, .ViewExecutivePayroll = 1});
        for (const char* code : kCodes)
            c.add(PRWC{.WCID = code, .Description = std::string("Code ") + code});
        for (int e = 1; e <= people; ++e)
            c.add(PREMP{.EmployeeID = UShort(e), .FirstName = "First", .LastName = "Last" + std::to_string(e),
                        .FullName = "Employee " + std::to_string(e), .Status = 1, .TaxState = "CA"});
        // As a company posts them: each week's checks of every employee, one posting after the other.
        long trans = 0;
        for (int k = 0; k < kChecksEach; ++k) {
            for (int e = 1; e <= people; ++e) {
                PRTRANS t{.TransID = Long(++trans), .EmployeeID = UShort(e), .Paid = 1, .CheckNo = std::to_string(10000 + trans)};
                t.PeriodEndDate = kFirstWeek + 7 * k;
                t.CheckDate = t.PeriodEndDate + 4;
                t.FPPosted = UShort(1 + k / 4);
                t.FPPaid = t.FPPosted;
                t.RegHours = 40;
                t.RegEarnings = Decimal(1000);
                t.GrossPay = Decimal(1000);
                c.add(t);
                for (int l = 0; l < kLinesEach; ++l) {
                    PRDETAIL d{.TransID = Long(trans), .EmployeeID = UShort(e), .RecordType = 1};
                    d.Date_ = t.PeriodEndDate - 6 + l % 7;
                    d.PeriodEndDate = t.PeriodEndDate;
                    d.DetailType = l % 3 ? "Job" : "G/L Account";
                    d.GLAccount = "5100";
                    d.JobID = l % 3 ? "CIVIC" : "";
                    d.CostCode = l % 3 ? "0100000000L" : "";
                    d.RegHours = 4;
                    d.OvtHours = l == 9 ? 1 : 0;
                    d.RegRate = 25;
                    d.RegEarnings = Decimal(100);
                    d.OvtEarnings = l == 9 ? *Decimal::parse("37.50") : Decimal(0);
                    d.WCGross = d.RegEarnings.value() + d.OvtEarnings.value();
                    d.WCState = kStates[e % 2];
                    d.WCID = kCodes[e % 3];
                    d.WCEmplrRate = 6.25;
                    d.WCEmplr = *Decimal::parse("6.25");
                    c.add(d);
                }
            }
        }
        PRLIMITS d{};
        d.Report = std::string(kWcAuditFamily);
        d.ReportTitle = "By employee";
        d.USERID = "JQ";
        d.WCREPORTTYPE = 2;
        d.DEFERREDCOMPENSATION = 1;
        d.LABOR = d.MATERIAL = d.SUBCONTRACT = d.EQUIPMENT = d.GENERAL = d.BURDEN = 1;
        d.QUARTER = 1;
        d.ORIENTATION = "P";
        audit = c.add(d).LimitID;
    }

    void print()
    {
        Session& s = c.session();
        s.REPORTFILTER = std::to_string(audit);
        definitionPrinting(s).PRINTPREVIEW = 0;
        callProcedure(s, "PRINTWCSERVER@F");
    }
};

// Raw SQLite scanning the window's lines by the period-end key and adding each one's figures to its code,
// state and employee.
struct Raw : bench::RawReader {
    sqlite3_stmt* lines;

    explicit Raw(const std::string& file) : RawReader(file)
    {
        lines = prepare("SELECT EmployeeID, RecordType, TransID, WCID, WCState, RegHours, OvtHours, PremiumHours,"
                        " RegEarnings, OvtEarnings, PremiumEarnings, Amount, WCGross, DetailType, JobID, CostCode"
                        " FROM PRDETAIL WHERE PeriodEndDate >= ? AND PeriodEndDate <= ?"
                        " ORDER BY PeriodEndDate, JobID COLLATE NOCASE");
    }
    long long run(long long& lineCount)
    {
        std::map<std::tuple<std::string, std::string, int>, std::array<long long, 5>> sums;
        sqlite3_bind_int64(lines, 1, (kFirstWeek + -6).dayNumber());
        sqlite3_bind_int64(lines, 2, (kFirstWeek + 7 * kChecksEach).dayNumber());
        lineCount = 0;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            ++lineCount;
            const int type = sqlite3_column_int(lines, 1);
            if (type > 3 && type != 6)
                continue;
            auto& s = sums[{reinterpret_cast<const char*>(sqlite3_column_text(lines, 3)),
                            reinterpret_cast<const char*>(sqlite3_column_text(lines, 4)), sqlite3_column_int(lines, 0)}];
            const long long reg = sqlite3_column_int64(lines, 5), ovt = sqlite3_column_int64(lines, 6) + sqlite3_column_int64(lines, 7);
            s[0] += reg;
            s[1] += ovt;
            s[2] += reg + ovt;
            s[3] += sqlite3_column_int64(lines, 8) + sqlite3_column_int64(lines, 9) + sqlite3_column_int64(lines, 10) +
                    sqlite3_column_int64(lines, 11);
            s[4] += sqlite3_column_int64(lines, 12);
        }
        sqlite3_reset(lines);
        long long total = 0;
        for (const auto& [key, s] : sums)
            total += s[3] + s[4];
        return total;
    }
};

void WcAuditByEmployee(benchmark::State& state)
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
            company.print();
        });
    const long pages = company.printer->pages;
    if (lines != long(employees()) * kChecksEach * kLinesEach || pages == 0)
        state.SkipWithError("the report or the raw scan missed rows");
    state.counters["lines"] = double(lines);
    state.counters["pages"] = double(pages);
    bench::pairedCounters(state, times, "report_ms", memory);
}

} // namespace

BENCHMARK(WcAuditByEmployee)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
