// Joining and protecting a generated report of 100 pages (5 under the smoke run).
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "platform/pdfkit/PdfKit.h"

namespace {

namespace fs = std::filesystem;
using namespace tespr::pdf;

// Only the presence of TESPR_BENCH_SMOKE counts, so setting it to 0 still gives 5 pages.
int pages() { return std::getenv("TESPR_BENCH_SMOKE") ? 5 : 100; }

// Each benchmark builds its own workspace before its timed loop, so writing the source report is
// not measured; the output files land in the same folder and go with it.
struct Workspace {
    fs::path dir;
    fs::path report;

    Workspace()
    {
        // mkdtemp replaces the six X characters in place, so the path has to sit in a writable
        // string.
        std::string tmpl = (fs::temp_directory_path() / "pdfkit-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data()))
            throw std::runtime_error("mkdtemp failed");
        dir = tmpl;
        report = dir / "report.pdf";
        CreateOptions options;
        options.info.title = "Payroll Register";
        PageDocument doc(options);
        for (int p = 1; p <= pages(); ++p)
            doc.addPage(612, 792, [p](cairo_t* cr) {
                cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
                cairo_set_font_size(cr, 9);
                for (int line = 0; line < 60; ++line) {
                    // Baselines run from 40 to 40 + 59 * 12 = 748 points, which keeps all 60 lines
                    // on the 792-point page.
                    cairo_move_to(cr, 36, 40 + line * 12);
                    const std::string text = "Page " + std::to_string(p) + " employee " + std::to_string(line) +
                                             "   Gross 1,234.56   Federal 123.45   Net 987.65";
                    cairo_show_text(cr, text.c_str());
                }
            });
        if (Status s = doc.write(report); !s.ok())
            throw std::runtime_error(s.message);
    }
    ~Workspace()
    {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_MergeTwoReports(benchmark::State& state)
{
    Workspace w;
    for (auto _ : state)
        if (Status s = mergeFiles({{w.report, {}}, {w.report, {}}}, w.dir / "merged.pdf"); !s.ok())
            state.SkipWithError(s.message.c_str());
    // The report goes in twice, so a full run counts 2 * 100 = 200 pages per iteration.
    state.SetItemsProcessed(state.iterations() * 2 * pages());
}
BENCHMARK(BM_MergeTwoReports)->Unit(benchmark::kMillisecond);

void BM_EncryptReport(benchmark::State& state)
{
    Workspace w;
    const int bits = int(state.range(0));
    for (auto _ : state) {
        // A new document per iteration puts opening, encrypting and saving all in the measured
        // time.
        PdfDocument doc;
        Status s = doc.open(w.report);
        // Each step runs only if the one before succeeded, so s keeps the first failure for the
        // message below.
        if (s.ok())
            s = doc.encrypt(Encryption{"4711", "owner", {}, bits});
        if (s.ok())
            s = doc.save(w.dir / "protected.pdf");
        if (!s.ok())
            state.SkipWithError(s.message.c_str());
    }
    state.SetItemsProcessed(state.iterations() * pages());
}
BENCHMARK(BM_EncryptReport)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Font caches live for the whole process; release them so that leak checks see only real leaks.
    cairo_debug_reset_static_data();
    // Cairo is reset first because its cached fonts can still hold Fontconfig objects.
    FcFini();
}
