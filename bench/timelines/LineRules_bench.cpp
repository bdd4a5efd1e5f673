// The line rules of 100,000 lines: each line takes the defaults of its job and cost code (employee codes
// and state rates, shift, prevailing floor, fringe table) and its earnings, as a line form does when a cost
// code is chosen and the hours are accepted; beside it the earnings alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSHIFT.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRUNTABL.h"
#include "time/lines/TimesheetLines.h"

using namespace tespr;

namespace {

// Any value of TESPR_BENCH_SMOKE, even an empty one, picks 500. The loops below call this in their
// conditions, so the environment is looked up again for each line.
int lines() { return std::getenv("TESPR_BENCH_SMOKE") ? 500 : 100000; }
constexpr int jobs = 20, codes = 10;

struct Company {
    std::unique_ptr<TestCompany> c = std::make_unique<TestCompany>();
    Company()
    {
        Session& s = c->session();
        c->add(PRSTATE{.StateID = "CA", .UnempEmployerRate = 3.4});
        c->add(PRSTWC{.STATEID = "CA", .WCID = "8810", .EMPLOYERRATE = 1.5});
        c->add(PRSTLIAB{.STATEID = "CA", .LBID = "GL1", .EMPLOYERRATE = 0.7});
        c->add(PRSHIFT{.ShiftID = "N", .TYPE = 1, .PERCENT = 10});
        c->add(PRUNTABL{.TABLEID = 9, .REGULARRATE = 27, .OVERTIMERATE = 40.5});
        // Odd jobs are certified, and the CARP rates run 24, 25, 26, 27 and start over: J6 is not
        // certified and pays 26.
        for (int j = 0; j < jobs; ++j) {
            const std::string job = "J" + std::to_string(j);
            c->add(JCHEADER{.JOBID = job, .Active = 1, .CertifiedJob = Byte(j % 2), .TaxState = "CA"});
            c->add(JCWAGE{.JOBID = job, .CERTID = "CARP", .REGULARRATE = Real(24 + j % 4), .OVERTIMERATE = 36,
                          .FRINGETABLE = 9});
            // Codes 0, 3, 6 and 9 of each job name fringe table 9, the other six table 0. The
            // texts 100L to 109L must be built as in the timed loop, or its lines would name cost
            // codes that have no record.
            for (int k = 0; k < codes; ++k)
                c->add(JCCOST{.RECORDID = job + "-" + std::to_string(k), .JOBID = job,
                              .COSTCODE = std::to_string(100 + k) + "L", .WCID = "8810",
                              .FRINGETABLE = Short(k % 3 == 0 ? 9 : 0)});
        }
        // The employee is filled into the session's PREMP buffer; no PREMP row is added. His codes
        // repeat the keys of the rows added above.
        auto& PRE = s.buffer<PREMP>();
        PRE = PREMP{.EmployeeID = 7, .FullName = "Ann Lee"};
        PRE.RegularRate = 22;
        PRE.OvertimeRate = 33;
        PRE.TaxState = PRE.UnempState = PRE.WCompState = PRE.LBState = "CA";
        PRE.WComp = "8810";
        PRE.Liability = "GL1";
        PRE.Certified = "CARP";
        PRE.Shift = "N";
    }
};

void BM_LineRulesAndEarnings(benchmark::State& state)
{
    Company co;
    Session& s = co.c->session();
    PRTIMDET line{};
    for (auto _ : state) {
        for (int i = 0; i < lines(); ++i) {
            const std::string job = std::to_string(i % jobs);
            line.JobID = "J" + job;
            line.CostCode = std::to_string(100 + i % codes) + "L";
            ApplyCostCodeDefaults(s, line);
            // The hours are set anew for each line because the line is reused; the earnings come
            // last, being worked out from them.
            line.REGHOURS = Decimal(8);
            line.OVTHOURS = Decimal(i % 3);
            ComputeLineEarnings(line);
            benchmark::DoNotOptimize(line.RegEarnings);
        }
    }
    state.SetItemsProcessed(state.iterations() * lines());
}
BENCHMARK(BM_LineRulesAndEarnings)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EarningsOnly(benchmark::State& state)
{
    PRTIMDET line{};
    // Rates with this many decimals give products that are not whole cents: 7 hours at 13.333 make
    // 93.331.
    line.REGRATE = 13.333;
    line.OVTRATE = 19.9995;
    for (auto _ : state) {
        for (int i = 0; i < lines(); ++i) {
            line.REGHOURS = Decimal(i % 12);
            line.OVTHOURS = Decimal(i % 3);
            ComputeLineEarnings(line);
            benchmark::DoNotOptimize(line.RegEarnings);
        }
    }
    state.SetItemsProcessed(state.iterations() * lines());
}
BENCHMARK(BM_EarningsOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
