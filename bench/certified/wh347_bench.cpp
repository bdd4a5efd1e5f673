// The certified payroll on Form WH-347 for one job with 500 workers over 52 weeks (26,000 checks, each of
// five days on the job under one of three crafts, with two deductions), printed to a counting printer
// through the certified dispatcher as a clerk runs it from the definition list. Beside it, in the same run,
// raw SQLite (the C API, the layer's cache setting) scanning the same posted lines: the job's lines by date
// through the date-and-job index, each line's check by its id and each check's deductions, every column
// the report needs taken and added up. The report must keep at least half the raw speed; its peak memory
// is reported with it (the process's high-water mark from just before the report's run).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "bench/CpuTime.h"
#include "bench/PeakMemory.h"
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/report/Frame.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

using namespace tespr;

namespace {

constexpr int kDaysEach = 5;
const char* const kCrafts[] = {"CARP", "LAB", "OPER"};

// TESPR_BENCH_WORKERS and TESPR_BENCH_WEEKS set another size (for a profile of a smaller job).
int sizeOf(const char* name, int full, int smoke)
{
    if (const char* n = std::getenv(name))
        return std::max(1, std::atoi(n));
    return std::getenv("TESPR_BENCH_SMOKE") ? smoke : full;
}
int workers() { return sizeOf("TESPR_BENCH_WORKERS", 500, 10); }
int weeks() { return sizeOf("TESPR_BENCH_WEEKS", 52, 2); }

const Date kFirstWeekEnd = Date::fromYmd(2025, 1, 4);

// Answers every question with its first button and prints what a preview would show.
struct QuietUi : ScriptUi {
    int message(const MessageBox&) override { return 1; }
    void progress(const ProgressView&) override {}
    void progress(const std::string&, int) override {}
    bool preview(const std::string&, const std::vector<std::string>&, const PreviewToolbar&, PreviewToolbar&) override
    {
        return true;
    }
};

struct CountingPrinter : report::Printer {
    long pages = 0;
    bool print(const std::vector<std::string>& files, const report::PrintJob&) override
    {
        pages += long(files.size());
        return true;
    }
};

struct Company {
    TestCompany c;
    QuietUi ui;
    std::shared_ptr<CountingPrinter> printer = std::make_shared<CountingPrinter>();
    ULong definition = 0;

    Company(int people, int weekCount)
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        Session& s = c.session();
        s.setUi(ui);
        s.USERID = "JQ";
        userRights(s).EXECPR = 1;
        report::setPrinter(s, printer);
        Batch writes(*s.database());
        c.add(SYSTEMS{.COMPANYNAME = "Demo Construction", .ADDRESS1 = "1 Yard Rd", .CITY = "Fresno", .STATE = "CA",
                      .ZIP = "93721", .FedTaxID = "12-3456789"});
        c.add(USERFILE{.USERID = "JQ", .ViewPayAmounts = 1, .ViewExecutivePayroll = 1});
        c.add(PRDED{.DEDNUMBER = 1, .DESCRIPTION = "Union Dues", .ABBREVIATION = "DUES"});
        c.add(PRDED{.DEDNUMBER = 2, .DESCRIPTION = "401(k) Plan", .ABBREVIATION = "401K"});
        c.add(JCHEADER{.JOBID = "BRIDGE", .JOBNAME = "River Bridge", .Active = 1, .CertifiedJob = 1, .PayrollNumber = 1,
                       .ProjectID = "RB-1"});
        for (const char* craft : kCrafts) {
            c.add(PRCERT{.CertifiedID = craft, .Description = std::string(craft) + " Journeyman", .REGULARRATE = 40,
                         .OVERTIMERATE = 60, .PREMIUMRATE = 80});
            c.add(JCWAGE{.JOBID = "BRIDGE", .CERTID = craft, .REGULARRATE = 40, .OVERTIMERATE = 60, .PREMIUMRATE = 80});
        }
        for (int e = 1; e <= people; ++e)
            c.add(PREMP{.EmployeeID = UShort(e), .FirstName = "First", .LastName = "Last" + std::to_string(e),
                        .FullName = "Worker " + std::to_string(e), .Status = 1, .SSN = 100000000 + e,
                        .TaxState = "CA"});
        // Each week's checks of every worker, one posting after the other, as a company posts them.
        long trans = 0;
        for (int k = 0; k < weekCount; ++k) {
            const Date end = kFirstWeekEnd + 7 * k;
            for (int e = 1; e <= people; ++e) {
                PRTRANS t{.TransID = Long(++trans), .EmployeeID = UShort(e), .Paid = 1,
                          .CheckNo = std::to_string(10000 + trans)};
                t.PeriodEndDate = end;
                t.CheckDate = end + 3;
                t.RegHours = 8 * kDaysEach;
                t.RegEarnings = Decimal(1600);
                t.GrossPay = Decimal(1600);
                t.FedWages = Decimal(1600);
                t.Federal = Decimal(160);
                t.SSWithheld = Decimal("99.20");
                t.MCWithheld = Decimal("23.20");
                t.State = Decimal(48);
                t.NetPay = Decimal("1219.60");
                c.add(t);
                for (int d = 0; d < kDaysEach; ++d) {
                    PRDETAIL l{.TransID = Long(trans), .EmployeeID = UShort(e), .RecordType = 1};
                    l.Date_ = end - 5 + d;
                    l.PeriodEndDate = end;
                    l.DetailType = "Job";
                    l.JobID = "BRIDGE";
                    l.CostCode = "01-100";
                    l.CertID = kCrafts[e % 3];
                    l.RegHours = 8;
                    l.RegRate = 40;
                    l.RegEarnings = Decimal(320);
                    l.FedWages = Decimal(320);
                    l.State = "CA";
                    c.add(l);
                }
                c.add(PRTDED{.TransID = Long(trans), .DedNumber = 1, .AMOUNT = Decimal("19.20")});
                c.add(PRTDED{.TransID = Long(trans), .DedNumber = 2, .AMOUNT = Decimal(50)});
            }
        }
        PRLIMITS d{};
        d.Report = "Certified";
        d.ReportTitle = "Bridge WH-347";
        d.USERID = "JQ";
        d.REPORTTYPE = "W";
        d.DATEFROM = kFirstWeekEnd;
        d.DATETO = kFirstWeekEnd + 7 * (weekCount - 1);
        d.SELECTEDJOBS = 1;
        d.JobFrom = "BRIDGE";
        d.JobTo = "BRIDGE";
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
        callProcedure(s, "PRINTCERTSERVER@F");
    }
};

// Raw SQLite reading the posted lines the WH-347 is made of, by the same keys.
struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt *lines = nullptr, *check = nullptr, *deductions = nullptr;

    explicit Raw(const std::string& file)
    {
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);   // as the layer's connection
        prepare(lines, "SELECT TransID, EmployeeID, RecordType, Date, PeriodEndDate, JobID, CostCode, CertID, RegHours, "
                       "OvtHours, PremiumHours, RegEarnings, OvtEarnings, PremiumEarnings, Amount, FRTotal, "
                       "TaxableFRTotal, FRTable FROM PRDETAIL WHERE Date >= ? AND Date <= ? AND JobID = ? "
                       "ORDER BY Date, JobID COLLATE NOCASE");
        prepare(check, "SELECT CheckNo, Voided, CheckDate, GrossPay, NetPay, NonTaxPay, Federal, SSWithheld, "
                       "MCWithheld, State, Local, SDIWithheld FROM PRTRANS WHERE TransID = ?");
        prepare(deductions, "SELECT DedNumber, AMOUNT FROM PRTDED WHERE TransID = ?");
    }
    ~Raw()
    {
        for (auto* st : {lines, check, deductions})
            sqlite3_finalize(st);
        sqlite3_close(db);
    }
    void prepare(sqlite3_stmt*& st, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            std::abort();
    }
    static void take(sqlite3_stmt* st, long long& sum)
    {
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                sum += sqlite3_column_type(st, i) == SQLITE_TEXT ? sqlite3_column_bytes(st, i) : sqlite3_column_int64(st, i);
        sqlite3_reset(st);
    }
    long long run(int weekCount, long long& lineCount)
    {
        long long sum = 0;
        lineCount = 0;
        std::set<long long> checks;
        sqlite3_bind_int64(lines, 1, (kFirstWeekEnd - 6).dayNumber());
        sqlite3_bind_int64(lines, 2, (kFirstWeekEnd + 7 * (weekCount - 1)).dayNumber());
        sqlite3_bind_text(lines, 3, "BRIDGE", -1, SQLITE_STATIC);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            ++lineCount;
            for (int i = 0; i < sqlite3_column_count(lines); ++i)
                sum += sqlite3_column_type(lines, i) == SQLITE_TEXT ? sqlite3_column_bytes(lines, i)
                                                                      : sqlite3_column_int64(lines, i);
            const long long id = sqlite3_column_int64(lines, 0);
            sqlite3_bind_int64(check, 1, id);
            take(check, sum);
            if (checks.insert(id).second) {
                sqlite3_bind_int64(deductions, 1, id);
                take(deductions, sum);
            }
        }
        sqlite3_reset(lines);
        return sum;
    }
};

void WH347Report(benchmark::State& state)
{
    Company company(workers(), weeks());
    Raw raw((company.c.folder() / "company.db").string());
    constexpr int rounds = 3;
    bench::Paired times;
    long long lines = 0;
    // A first pass of each warms the caches: each side then reads a company already in memory.
    raw.run(weeks(), lines);
    company.print();
    double peak = 0, before = 0;
    long pages = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            double from = bench::processCpuMs();
            benchmark::DoNotOptimize(raw.run(weeks(), lines));
            const double rawMs = bench::processCpuMs() - from;
            if (round == 0) {
                bench::resetPeakMemory();
                before = bench::residentMB();
            }
            company.printer->pages = 0;
            from = bench::processCpuMs();
            company.print();
            times.add(rawMs, bench::processCpuMs() - from);
            if (round == 0)
                peak = bench::peakMemoryMB();
            pages = company.printer->pages;
        }
    }
    if (lines != long(workers()) * weeks() * kDaysEach || pages == 0)
        state.SkipWithError("the report printed nothing or the raw scan missed lines");
    state.counters["lines"] = double(lines);
    state.counters["pages"] = double(pages);
    state.counters["raw_ms"] = times.best(0);
    state.counters["report_ms"] = times.best(1);
    // The report's speed as a share of the raw scan's (1 = as fast): the median of the rounds' ratios.
    state.counters["speed_of_raw"] = 1 / times.medianRatio();
    state.counters["speed_of_raw_best"] = 1 / times.ratioOfBest();
    state.counters["before_MB"] = before;
    state.counters["peak_MB"] = peak;
}

} // namespace

BENCHMARK(WH347Report)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
