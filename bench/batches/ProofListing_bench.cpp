// The timesheet proof listing of one batch of 10,000 and of 50,000 employees (a timesheet of five lines
// each, every part of the listing asked for), printed straight to a printer that only counts the pages:
// the listing must grow with the entries, not with their square (growth at most 5.5). Employee numbers
// are 16 bits, so 50,000 employees is near the largest company.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "bench/CpuTime.h"
#include "bench/PeakMemory.h"
#include "bench/QuietReport.h"
#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/report/Frame.h"
#include "platform/window/ScriptUi.h"
#include "core/definitions/Definitions.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "time/batches/Batches.h"
#include "time/batches/BatchWork.h"

using namespace tespr;

namespace {

constexpr int linesEach = 5;

long scaled(long wanted) { return std::getenv("TESPR_BENCH_SMOKE") ? wanted / 100 : wanted; }

struct Listing {
    TestCompany c;
    ScriptUi ui;
    std::shared_ptr<bench::CountingPrinter> printer = std::make_shared<bench::CountingPrinter>();
    ULong definition = 0;

    explicit Listing(long employees)
    {
        Session& s = c.session();
        s.setUi(ui);
        s.USERID = "JQ";
        userRights(s).EXECPR = 1;
        report::setPrinter(s, printer);
        c.clock().set(Date::fromYmd(2025, 1, 15), Time::fromHms(9, 0));
        Batch writes(*s.database());
        c.add(SYSTEMS{.COMPANYNAME = "Demo Construction", .REGULARHOURLIMIT = Decimal(40)});
        c.add(USERFILE{.USERID = "JQ", .ViewPayAmounts = 1, .ViewExecutivePayroll = 1});
        c.add(PRBATCH{.BatchID = 1, .Description = "Week 1"});
        for (long e = 1; e <= employees; ++e) {
            PREMP emp{.EmployeeID = UShort(e), .FirstName = "First", .LastName = "Last" + std::to_string(e),
                      .FullName = "Employee " + std::to_string(e), .Status = 1};
            emp.PayPeriods = Decimal(52);
            c.add(emp);
            const ULong id = c.add(PRTIMHD{.EmployeeID = UShort(e), .BatchID = "1",
                                           .ENDDATE = Date::fromYmd(2025, 1, 11), .TYPE = "T"}).TimesheetID;
            for (int l = 1; l <= linesEach; ++l) {
                PRTIMDET d{.TIMESHEETID = Long(id), .InputOrder = Short(l), .RecordType = 1,
                           .DETAILTYPE = l == 5 ? "Job" : "G/L Account", .GLAccount = "5000",
                           .JobID = l == 5 ? "100" : "", .CostCode = l == 5 ? "01-100" : ""};
                d.Date_ = Date::fromYmd(2025, 1, 5 + l);
                d.REGHOURS = Decimal(8);
                d.REGRATE = 25;
                d.RegEarnings = Decimal(200);
                c.add(d);
            }
        }
        PRLIMITS d{.INCLUDEGL = 1, .INCLUDEJOBS = 1, .INCLUDEEQUIPMENT = 1};
        d.Report = "Timesheet Proof";
        d.ReportTitle = "Weekly";
        d.USERID = "JQ";
        d.PRINTORDER = "E";
        definition = c.add(d).LimitID;
    }

    void print()
    {
        Session& s = c.session();
        s.REPORTFILTER = std::to_string(definition);
        definitionPrinting(s).PRINTPREVIEW = 0;
        postingGlobals(s).TAGQUE = {1};
        PrintTimeProof(s);
    }
};

// The two sizes printed in turn, three rounds (the process's CPU time, its page-drawing threads too). A
// round prints the small listing five times for each print of the large one, so that both spans are about
// as long and meet the machine alike. The growth is the median of the rounds' growths (the large print's
// time over a fifth of the five small ones'), beside the ratio of each size's best.
void ProofListingGrowth(benchmark::State& state)
{
    static const bool registered = (registerBatchExports(ExportTable::instance()), true);
    (void)registered;
    Listing small(scaled(10000)), large(scaled(50000));
    constexpr int rounds = 3, smallEach = 5;
    bench::Paired times;
    long pages[2] = {0, 0};
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            double from = bench::processCpuMs();
            for (int i = 0; i < smallEach; ++i) {
                small.printer->pages = 0;
                small.print();
            }
            const double smallMs = (bench::processCpuMs() - from) / smallEach;
            pages[0] = small.printer->pages;
            // The large listing's own peak, apart from the companies the setup built.
            if (round == 0) {
                bench::resetPeakMemory();
                state.counters["before_MB"] = bench::residentMB();
            }
            large.printer->pages = 0;
            from = bench::processCpuMs();
            large.print();
            times.add(smallMs, bench::processCpuMs() - from);
            if (round == 0)
                state.counters["peak_MB"] = bench::peakMemoryMB();
            pages[1] = large.printer->pages;
        }
    }
    if (pages[0] == 0 || pages[1] == 0)
        state.SkipWithError("nothing was printed");
    state.counters["ms_10000"] = times.best(0);
    state.counters["ms_50000"] = times.best(1);
    state.counters["growth"] = times.medianRatio();
    state.counters["growth_of_best"] = times.ratioOfBest();
    state.counters["pages_50000"] = double(pages[1]);
}

} // namespace

BENCHMARK(ProofListingGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
