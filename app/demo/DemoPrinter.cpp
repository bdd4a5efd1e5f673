// The demo's printer: each print job becomes a PDF file in the company's "Printed" folder, named after the
// job and numbered, so that what the clerk printed can be looked at after the demo.
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

#include "app/demo/Demo.h"
#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;

class FolderPrinter : public report::Printer {
public:
    explicit FolderPrinter(fs::path folder) : folder_(std::move(folder)) {}

    bool print(const std::vector<std::string>& pageFiles, const report::PrintJob& job) override
    {
        std::vector<report::PageMetafile> pages;
        for (const auto& f : pageFiles) {
            auto page = report::readMetafile(f);
            if (!page)
                return false;
            pages.push_back(std::move(*page));
        }
        std::error_code ec;
        fs::create_directories(folder_, ec);
        std::string name;
        for (char c : job.title)
            name += std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' ? c : '_';
        if (name.empty())
            name = "Printout";
        fs::path file;
        for (int n = 1; fs::exists(file = folder_ / (name + " " + std::to_string(n) + ".pdf")); ++n) {
        }
        return report::writePdf(pages, file.string());
    }

private:
    fs::path folder_;
};

} // namespace

std::filesystem::path demoPrintedFolder(Session& s) { return s.currentFolder / "Printed"; }

void installDemoPrinter(Session& s) { report::setPrinter(s, std::make_shared<FolderPrinter>(demoPrintedFolder(s))); }

} // namespace tespr
