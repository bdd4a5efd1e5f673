// Pages a second for a text-heavy listing page: through the engine (band layout, metafile written and read
// back, rendered into a PDF) beside cairo drawing the same texts straight into a PDF.
#include <benchmark/benchmark.h>

#include <cairo-pdf.h>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <pango/pangocairo.h>
#include <string>
#include <ctime>
#include <unistd.h>
#include <vector>

#include "platform/report/Report.h"
#include "bench/report/ListingCells.h"

using namespace tespr::report;

using tespr::bench::ListingColumnX;
using tespr::bench::ListingColumns;
using tespr::bench::listingCell;
using tespr::bench::listingPageFile;

namespace {

// Detail rows in one page. The variable only has to be set, whatever its value. Both page benches
// call this, so both draw the same 205 texts: 5 headings and 40 rows of 5 cells, or 25 with 4
// rows.
int rowsPerPage() { return std::getenv("TESPR_BENCH_SMOKE") ? 4 : 40; }



struct Scratch {
    std::string dir;
    Scratch()
    {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a pointer to the literal.
        char pattern[] = "/tmp/tespr-report-bench-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    // rmdir removes only an empty folder, so each bench deletes its page files and PDF itself.
    // Scratch is declared first in each bench and therefore destroyed last.
    ~Scratch() { ::rmdir(dir.c_str()); }
};

// Each iteration prints one page to a metafile, reads it back, renders it and deletes it. The PDF
// surface stays open over all iterations and gathers their pages, so opening and finishing the PDF
// are not timed.
void BM_EnginePage(benchmark::State& state)
{
    Scratch scratch;
    Report report(Paper::letter(), Rect{500, 344, 7700, 10500});
    Band& header = report.addBand("HEADER", BandKind::PageHeader, 400);
    for (int c = 0; c < 5; ++c)
        header.text("h", {ListingColumnX[c], 0, 1100, 200}, ListingColumns[c], c >= 2 ? Align::Right : Align::Left).font.bold = true;
    header.line(0, 300, 7700, 300);
    // The detail cells hold a reference to this variable, and the printing loop sets it before
    // each print.
    int row = 0;
    Band& detail = report.addBand("DETAIL", BandKind::Detail, 250);
    for (int c = 0; c < 5; ++c)
        detail.text("c", {ListingColumnX[c], 0, 1100, 200}, [&row, c] { return listingCell(row, c); }, c >= 2 ? Align::Decimal : Align::Left);

    const std::string pdf = scratch.dir + "/engine.pdf";
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        ReportRun run(report, [&](int page) { return listingPageFile(scratch.dir, page); });
        // Assigns the outer row. A new variable declared in the loop would leave the cells reading
        // 0 for each line.
        for (row = 1; row <= rowsPerPage(); ++row)
            run.print(detail);
        run.finish();
        for (const std::string& f : run.pageFiles()) {
            renderPage(*readMetafile(f), cr);
            cairo_show_page(cr);
            // Deleted inside the timed loop, so this cost counts towards the engine's page too.
            std::remove(f.c_str());
        }
    }
    // The context holds its own reference to the surface, so cairo finishes the PDF only after
    // both are released.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    std::remove(pdf.c_str());
    // One iteration counts as one page. That holds while the bands fit the frame: 400 for the
    // header and 40 rows of 250 make 10400 of 10500, so a 41st row would not fit.
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("pages");
}
BENCHMARK(BM_EnginePage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Draws the listing with one Pango layout whose text and font are replaced as it goes, with no
// bands and no metafile between. Positions are in the same units as the engine's bands.
void BM_DirectCairoPage(benchmark::State& state)
{
    Scratch scratch;
    const std::string pdf = scratch.dir + "/direct.pdf";
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* regular = pango_font_description_from_string("Arial 8");
    PangoFontDescription* bold = pango_font_description_from_string("Arial Bold 8");
    // For right-aligned text x is the right edge, and the text starts its own width to the left:
    // with x at 5800 and a width of 300 it starts at 5500. Pango gives sizes in units of
    // PANGO_SCALE, hence the division. Otherwise w stays 0 and x is the left edge.
    auto show = [&](double x, double y, const std::string& s, bool right) {
        pango_layout_set_text(layout, s.c_str(), int(s.size()));
        int w = 0;
        if (right)
            pango_layout_get_size(layout, &w, nullptr);
        cairo_move_to(cr, x - (right ? double(w) / PANGO_SCALE : 0), y);
        pango_cairo_show_layout(cr, layout);
    };
    for (auto _ : state) {
        // Paired with the restore at the end of the iteration. Without it the scale would multiply
        // up, and the second page would be drawn at 0.072 of the first.
        cairo_save(cr);
        // Turns thousandths of an inch into PDF points: 8500 by 11000 becomes the 612 by 792 of
        // the surface.
        cairo_scale(cr, 0.072, 0.072);
        // The layout has to be told of the changed scale before it measures or draws.
        pango_cairo_update_layout(cr, layout);
        pango_layout_set_font_description(layout, bold);
        for (int c = 0; c < 5; ++c)
            show(500 + ListingColumnX[c] + (c >= 2 ? 1100 : 0), 344, ListingColumns[c], c >= 2);
        // The header's rule in page coordinates: 344 + 300 down, and from 500 to 500 + 7700
        // across.
        cairo_move_to(cr, 500, 644);
        cairo_line_to(cr, 8200, 644);
        cairo_stroke(cr);
        pango_layout_set_font_description(layout, regular);
        // Row 1 lands at 994 and row 40 at 10744, still inside the page height of 11000.
        for (int row = 1; row <= rowsPerPage(); ++row)
            for (int c = 0; c < 5; ++c)
                show(500 + ListingColumnX[c] + (c >= 2 ? 1100 : 0), 744 + row * 250, listingCell(row, c), c >= 2);
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    pango_font_description_free(regular);
    pango_font_description_free(bold);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    std::remove(pdf.c_str());
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("pages");
}
BENCHMARK(BM_DirectCairoPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// A long report written as one PDF, its pages drawn on one core and on every core this process may use
// (run it pinned: `taskset -c 2-7` gives six), in the same run. The helpers live as long as the process:
// the first repetition on every core also starts them. The ratio takes each side's best of five: single
// runs on a shared machine vary by a fifth with the cores the scheduler hands out.
void BM_LongReportPdf(benchmark::State& state)
{
    Scratch scratch;
    const int pageCount = std::getenv("TESPR_BENCH_SMOKE") ? 12 : 1000;
    // The pages are made and read into memory before timing starts, so the loop measures only the
    // writing of the PDF.
    std::vector<PageMetafile> pages;
    {
        Report report(Paper::letter(), Rect{500, 344, 7700, 10500});
        int row = 0;
        Band& detail = report.addBand("DETAIL", BandKind::Detail, 250);
        for (int c = 0; c < 5; ++c)
            detail.text("c", {ListingColumnX[c], 0, 1100, 200}, [&row, c] { return listingCell(row, c); }, c >= 2 ? Align::Right : Align::Left);
        ReportRun run(report, [&](int page) { return listingPageFile(scratch.dir, page); });
        // Stops once the run has moved past the last wanted page, so a page beyond pageCount has
        // been started by then.
        for (row = 1; run.page() <= pageCount; ++row)
            run.print(detail);
        run.finish();
        for (const std::string& f : run.pageFiles()) {
            // Drops what lies beyond pageCount, so the page total matches the items counted below.
            // The file is still deleted either way.
            if (int(pages.size()) < pageCount)
                pages.push_back(*readMetafile(f));
            std::remove(f.c_str());
        }
    }
    // Argument 0 stands for as many threads as renderThreads() gives; any other value is the
    // thread count itself.
    const int threads = state.range(0) ? int(state.range(0)) : renderThreads();
    const std::string pdf = scratch.dir + "/long.pdf";
    // The CPU time of all threads: beside the wall time it tells contention from cores taken by others.
    auto processCpu = [] {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
    };
    const double cpuBefore = processCpu();
    for (auto _ : state)
        if (!writePdf(pages, pdf, threads))
            state.SkipWithError("PDF not written");
    state.counters["process_cpu_s"] = processCpu() - cpuBefore;
    std::remove(pdf.c_str());
    state.SetItemsProcessed(state.iterations() * pageCount);
    // RatioReporter looks this counter up by name to print the thread count beside the ratio.
    state.counters["threads"] = threads;
}
BENCHMARK(BM_LongReportPdf)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

// Keeps each benchmark's best wall time per iteration, so that the ratios the targets are set in come out
// of the run that measured them.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Prints the runs as usual, then folds each into the best time under its name. Repetitions of
    // a benchmark share a name, so the smallest of them remains.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Aggregate rows such as mean and median are not measurements of their own, and zero
            // iterations would divide by zero below.
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0)
                continue;
            // A benchmark without arguments keeps the trailing slash, as in "BM_EnginePage/"; with
            // one it reads "BM_LongReportPdf/0". The lookups in Finalize depend on this form.
            const std::string name = r.run_name.function_name + "/" + r.run_name.args;
            const double perIteration = r.real_accumulated_time / double(r.iterations);
            // emplace leaves an existing entry alone, and only then is the smaller time taken.
            auto [it, fresh] = best_.emplace(name, perIteration);
            if (!fresh)
                it->second = std::min(it->second, perIteration);
            if (auto t = r.counters.find("threads"); t != r.counters.end())
                threads_[name] = int(t->second.value);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Divides a's best time by b's, so 10 s against 2 s prints 5.00. Prints nothing when
        // either was not run, for example when a filter left it out.
        auto ratio = [&](const std::string& a, const std::string& b, const char* what) {
            const auto x = best_.find(a), y = best_.find(b);
            if (x != best_.end() && y != best_.end() && y->second > 0)
                std::printf("%s: %.2f\n", what, x->second / y->second);
        };
        ratio("BM_EnginePage/", "BM_DirectCairoPage/", "page through the engine / cairo direct (target at most 1)");
        if (auto all = threads_.find("BM_LongReportPdf/0"); all != threads_.end()) {
            const std::string what = "long report on one core / on " + std::to_string(all->second) +
                                     " (target at least 5 on 8)";
            ratio("BM_LongReportPdf/1", "BM_LongReportPdf/0", what.c_str());
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> best_;
    std::map<std::string, int> threads_;
};

} // namespace

// Written out in place of BENCHMARK_MAIN so that the runs go to RatioReporter.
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
