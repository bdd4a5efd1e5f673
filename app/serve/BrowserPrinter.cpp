#include "app/serve/BrowserPrinter.h"

#include "app/serve/BrowserUi.h"
#include "platform/report/PagePdf.h"
#include "platform/runtime/Paths.h"

namespace tespr::serve {

bool BrowserPrinter::print(const std::vector<std::string>& pageFiles, const report::PrintJob& job)
{
    if (pageFiles.empty())
        return false;
    // The file's own name is ours; the clerk's title only names the download. Each page is read as it is
    // drawn, so a long report's pages are never all in memory at once.
    auto pdf = folder_ / ("print-" + std::to_string(++printed_) + ".pdf");
    if (!report::writePdf(pageFiles, pdf.string())) {
        std::error_code ec;
        std::filesystem::remove(pdf, ec);
        return false;
    }
    ui_.offerDownload(pdf.string(), cleanFileName(job.title.empty() ? "Report" : job.title) + ".pdf");
    return true;
}

} // namespace tespr::serve
