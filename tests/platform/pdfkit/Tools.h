// Test helpers: running the PDF command-line tools, a temporary folder, and small generated fixtures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tespr::pdf::test {

struct ToolResult {
    int exitCode = -1;
    std::string out;   // standard output and standard error together
};

// Runs a program found on PATH with an argument list (no shell).
ToolResult runTool(const std::vector<std::string>& args);

// pdftotext of pages first..last (0 = the whole file), UTF-8.
std::string pdfText(const std::filesystem::path& file, int first = 0, int last = 0,
                    const std::string& password = "");
// The page texts of a file, one entry per page, as pdftotext reads them (trailing blanks dropped).
std::vector<std::string> pageTexts(const std::filesystem::path& file, const std::string& password = "");
int npages(const std::filesystem::path& file, const std::string& password = "");
// qpdf --check passes (exit 0: no errors, no warnings).
bool qpdfCheck(const std::filesystem::path& file, const std::string& password = "");

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A letter-size PDF with one page per text, each text drawn near the top of its page.
std::filesystem::path makeTextPdf(const std::filesystem::path& file, const std::vector<std::string>& pageTexts);
// Pages cairo writes straight into PDF bytes (as a report's runs are), one text near the top of each.
std::string cairoPdf(const std::vector<std::string>& texts, double width = 612, double height = 792);
// A PNG of w x h pixels, a filled rectangle on white.
std::filesystem::path makePng(const std::filesystem::path& file, int w, int h);

} // namespace tespr::pdf::test
