// Pages a second of the laser check layout over a print job of 10,000 print records (report over the
// definitions, bands, page files, the job's PDF), beside cairo drawing the texts of the same pages straight
// into a PDF.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/checks/DirectPages.h"
#include "checks/layouts/Layouts.h"
#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/report/Frame.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

using namespace tespr;

namespace {

int jobSize() { return std::getenv("TESPR_BENCH_SMOKE") ? 20 : 10000; }

// The printer is not what is measured: it takes the pages and drops them.
struct NoPrinter : report::Printer {
    bool print(const std::vector<std::string>&, const report::PrintJob&) override { return true; }
};
// Keeps the first page, the model the direct drawing repeats.
struct FirstPage : report::Printer {
    report::PageMetafile page;
    bool print(const std::vector<std::string>& files, const report::PrintJob&) override
    {
        page = *report::readMetafile(files.front());
        return true;
    }
};

struct Job {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;

    explicit Job(int records)
    {
        static const bool registered = [] {
            registerLayoutExports(ExportTable::instance());
            return true;
        }();
        (void)registered;
        s.setUi(ui);
        c.add(SYSTEMS{.COMPANYNAME = "Sierra Builders", .PRCheckFormat = "Magnetic"});
        c.add(PRLIMITS{.LimitID = 1});
        s.REPORTFILTER = "1";
        auto& m = checkModule(s);
        m.CHECKFORMAT = "Magnetic";
        m.CHECKPASS = "All";
        m.CONAME = "SIERRA BUILDERS";
        auto& PRCP = s.buffer<PRCPRINT>();
        for (int i = 0; i < records; ++i) {
            PRCP = PRCPRINT{};
            PRCP.EmployeeID = std::uint16_t(1 + i % 60000);
            PRCP.CheckNumber = std::to_string(10000 + i);
            PRCP.NetPayWTD = Decimal(500 + i % 700);
            PRCP.TaxableWTD = Decimal(800 + i % 900);
            PRCP.FullName = "EMPLOYEE " + std::to_string(i);
            PRCP.Address1 = "12 Main St";
            PRCP.Address2 = "Reno NV 89501";
            PRCP.NetAmountInWords = "Five Hundred and 00/100 Dollars";
            PRCP.MICRLine = "C0" + std::to_string(10000 + i) + "C A121000358A 123456789C";
            addPrintRecord(s);
        }
        // The records stand ready: the builder has nothing left to do.
        overrideProcedure(s, "CREATEPRCPRINT@F", noArguments([](Session&) {}));
    }
};

void BM_LaserLayoutJob(benchmark::State& state)
{
    Job job(jobSize());
    report::setPrinter(job.s, std::make_shared<NoPrinter>());
    for (auto _ : state) {
        PrintPRLaser(job.s);
        removeCheckPdfs(job.s);
    }
    state.SetItemsProcessed(state.iterations() * jobSize());
    state.SetLabel("pages");
}
BENCHMARK(BM_LaserLayoutJob)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DirectCairoChecks(benchmark::State& state)
{
    report::PageMetafile model;
    {
        Job job(1);
        auto first = std::make_shared<FirstPage>();
        report::setPrinter(job.s, first);
        PrintPRLaser(job.s);
        removeCheckPdfs(job.s);
        model = first->page;
    }
    const auto pdf = std::filesystem::temp_directory_path() / "tespr-checks-direct.pdf";
    for (auto _ : state)
        bench::drawPagesDirect(model, jobSize(), pdf);
    std::filesystem::remove(pdf);
    state.SetItemsProcessed(state.iterations() * jobSize());
    state.SetLabel("pages");
}
BENCHMARK(BM_DirectCairoChecks)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
