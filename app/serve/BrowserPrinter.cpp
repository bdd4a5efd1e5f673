#include "app/serve/BrowserPrinter.h"

#include "app/serve/BrowserUi.h"
#include "platform/report/Report.h"
#include "platform/runtime/Paths.h"

namespace tespr::serve {

bool BrowserPrinter::print(const std::vector<std::string>& pageFiles, const report::PrintJob& job)
{
    if (pageFiles.empty())
        return false;
    std::vector<report::PageMetafile> pages;
    for (const auto& f : pageFiles) {
        auto page = report::readMetafile(f);
        if (!page)
            return false;
        pages.push_back(std::move(*page));
    }
    // The file's own name is ours; the clerk's title only names the download.
    auto pdf = folder_ / ("print-" + std::to_string(++printed_) + ".pdf");
    if (!report::writePdf(pages, pdf.string())) {
        std::error_code ec;
        std::filesystem::remove(pdf, ec);
        return false;
    }
    ui_.offerDownload(pdf.string(), cleanFileName(job.title.empty() ? "Report" : job.title) + ".pdf");
    return true;
}

} // namespace tespr::serve
