// The printer of a clerk at a browser: the pages become one PDF in the clerk's private folder, which the
// clerk's Ui offers the browser to take; the browser prints it.
#pragma once

#include <atomic>
#include <filesystem>

#include "platform/report/Frame.h"

namespace tespr::serve {

class BrowserUi;

class BrowserPrinter : public report::Printer {
public:
    BrowserPrinter(BrowserUi& ui, std::filesystem::path folder) : ui_(ui), folder_(std::move(folder)) {}
    // One set of pages: copies and collation are the browser's print dialog's.
    bool print(const std::vector<std::string>& pageFiles, const report::PrintJob& job) override;

private:
    BrowserUi& ui_;
    std::filesystem::path folder_;
    std::atomic<int> printed_{0};
};

} // namespace tespr::serve
