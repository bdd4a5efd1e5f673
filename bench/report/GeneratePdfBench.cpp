// "Generate PDF File" beside the printed path, on the same page files of an 800-page list in the same run:
// the report frame's PDF writer (the generator in its status window, nobody pressing Cancel) and the
// report engine writing its PDF directly. The ratio is printed at the end (target at most 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/pdfreport/PdfReport.h"
#include "platform/report/Frame.h"
#include "platform/report/PagePdf.h"
#include "platform/report/Report.h"
#include "bench/report/ListingCells.h"
#include "platform/runtime/Clock.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/QuietUi.h"
#include "platform/window/Window.h"

using namespace tespr;

using tespr::bench::ListingColumnX;
using tespr::bench::ListingColumns;
using tespr::bench::listingCell;
using tespr::bench::listingPageFile;

namespace {

int pageCount()
{
    if (const char* n = std::getenv("TESPR_BENCH_PAGES"))
        return std::max(1, std::atoi(n));
    return std::getenv("TESPR_BENCH_SMOKE") ? 6 : 800;
}

// Nobody at the screen: every window waits for its own events, notes take their first button.
struct NobodyUi : QuietUi {
    void windowOpened(Window&) override {}
    void windowClosed(Window&) override {}
    UiEvent nextEvent(Window&, EventWait& wait) override
    {
        wait.until([] { return false; });
        return {};
    }
    void refused(Window&, const UiEvent&, const std::string&) override {}
    int message(const MessageBox&) override { return 1; }
};



// The list's pages as the engine leaves them for both paths: page files in the company folder.
struct Listing {
    TestCompany company;
    NobodyUi ui;
    report::Report report{report::Paper::letter(), report::Rect{500, 344, 7700, 10500}};
    std::vector<std::string> files;
    Listing()
    {
        Session& s = company.session();
        s.setUi(ui);
        s.setClock(std::make_shared<SystemClock>());   // the status window's ticks as a clerk waits them
        installPdfReports(s);
        report::Band& header = report.addBand("HEADER", report::BandKind::PageHeader, 400);
        const char* titles[] = {"Employee", "Name", "Hours", "Gross", "Net"};
        for (int c = 0; c < 5; ++c)
            header.text("h", {ListingColumnX[c], 0, 1100, 200}, titles[c], c >= 2 ? report::Align::Right : report::Align::Left)
                .font.bold = true;
        header.line(0, 300, 7700, 300);
        int row = 0;
        report::Band& detail = report.addBand("DETAIL", report::BandKind::Detail, 250);
        for (int c = 0; c < 5; ++c)
            detail.text("c", {ListingColumnX[c], 0, 1100, 200}, [&row, c] { return listingCell(row, c); },
                        c >= 2 ? report::Align::Decimal : report::Align::Left);
        const auto folder = company.folder() / "pages";
        std::filesystem::create_directories(folder);
        report::ReportRun run(report, [&](int page) { return listingPageFile(folder, page); });
        for (row = 1; run.page() <= pageCount(); ++row)
            run.print(detail);
        run.finish();
        files = run.pageFiles();
        for (std::size_t i = std::size_t(pageCount()); i < files.size(); ++i)
            std::filesystem::remove(files[i]);
        files.resize(std::min(files.size(), std::size_t(pageCount())));
    }
};
Listing& listing()
{
    static Listing l;
    return l;
}

void GeneratePdfFile(benchmark::State& state)
{
    Listing& l = listing();
    Session& s = l.company.session();
    const auto& write = report::reportState(s).pdfWriter;
    for (auto _ : state) {
        auto file = write(s, l.report, l.files, {.fileName = "Listing", .folder = l.company.folder().string()});
        if (!file)
            state.SkipWithError("PDF not written");
        else
            std::filesystem::remove(*file);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(l.files.size()));
}
BENCHMARK(GeneratePdfFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

void PrintedPathPdf(benchmark::State& state)
{
    Listing& l = listing();
    const std::string pdf = (l.company.folder() / "printed.pdf").string();
    for (auto _ : state)
        if (!report::writePdf(l.files, pdf))
            state.SkipWithError("PDF not written");
    std::filesystem::remove(pdf);
    state.SetItemsProcessed(state.iterations() * std::int64_t(l.files.size()));
}
BENCHMARK(PrintedPathPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

// Each side's best wall time per page; their ratio comes out of the run that measured them.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0)
                continue;
            const double perPage = r.real_accumulated_time / double(r.iterations) / double(listing().files.size());
            auto [it, fresh] = best_.emplace(r.run_name.function_name, perPage);
            if (!fresh)
                it->second = std::min(it->second, perPage);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto g = best_.find("GeneratePdfFile"), p = best_.find("PrintedPathPdf");
        if (g != best_.end() && p != best_.end() && p->second > 0)
            std::printf("%zu pages: Generate PDF File %.2f ms a page, printed path %.2f ms a page, ratio %.2f "
                        "(target at most 2)\n",
                        listing().files.size(), g->second * 1e3, p->second * 1e3, g->second / p->second);
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> best_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
