// Printers: the system's spooler through `lp`, and a recording one for tests.
#include <filesystem>

#include "platform/report/Frame.h"
#include "platform/report/PagePdf.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Shell.h"
#include "platform/session/Session.h"

namespace tespr::report {

bool SystemPrinter::print(const std::vector<std::string>& pageFiles, const PrintJob& job)
{
    if (pageFiles.empty() || job.copies < 1)
        return false;
    auto pdf = uniqueTempFile("print", ".pdf");
    // Each page is read as it is drawn: a long job's pages are never all in memory.
    bool ok = writePdf(pageFiles, pdf.string());
    if (ok) {
        // The title is the user's text: it goes as one argument, never through a shell.
        auto r = shell_.run("lp", {"-n", std::to_string(job.copies), "-o",
                                   job.collate ? "collate=true" : "collate=false", "-t", job.title, "--",
                                   pdf.string()},
                            true);
        ok = r.started && r.exitCode && *r.exitCode == 0;
    }
    // lp has handed the file to the spooler once it returns.
    std::error_code ec;
    std::filesystem::remove(pdf, ec);
    return ok;
}

bool RecordingPrinter::print(const std::vector<std::string>& pageFiles, const PrintJob& job)
{
    Printed p{job, {}};
    for (const auto& f : pageFiles) {
        auto page = readMetafile(f);
        if (!page)
            return false;
        p.pages.push_back(std::move(*page));
    }
    if (!accepts)
        return false;
    jobs.push_back(std::move(p));
    return true;
}

namespace {
struct PrinterSlot {
    std::shared_ptr<Printer> printer;
};
} // namespace

Printer& printer(Session& s)
{
    auto& slot = s.slot<PrinterSlot>();
    if (!slot.printer)
        slot.printer = std::make_shared<SystemPrinter>(s.shell());
    return *slot.printer;
}

void setPrinter(Session& s, std::shared_ptr<Printer> p) { s.slot<PrinterSlot>().printer = std::move(p); }

} // namespace tespr::report
