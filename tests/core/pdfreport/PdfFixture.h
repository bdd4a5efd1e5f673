// Shared pieces of the PDF report tests: a session on a fixed clock with a scripted Ui and a recording
// shell, a scratch folder, page files made by the report engine, and the outside PDF tools as oracles.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Shell.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"

namespace tespr::test {

struct PdfFixture {
    PdfFixture();
    ~PdfFixture();

    std::filesystem::path folder;
    Session s;
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(Date::fromYmd(2026, 3, 2));
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    ScriptUi ui;

    // Page files of a report of `pages` pages, each showing "Page n" and the given line.
    std::vector<std::string> reportPages(int pages, const std::string& line = "Payroll Register");
    // One page per line, each showing that line.
    std::vector<std::string> reportPages(const std::vector<std::string>& lines);
    // One timer tick of the status window per action.
    ScriptUi::Visit& ticks(ScriptUi::Visit& v, int n);
    std::string path(const std::string& name) const { return (folder / name).string(); }
};

// Runs a program with arguments (no shell) and answers its exit code and standard output.
struct ToolResult {
    int exitCode = -1;
    std::string out;
};
ToolResult runTool(const std::vector<std::string>& argv);
std::string pdfText(const std::string& pdf);
int pdfPages(const std::string& pdf);

} // namespace tespr::test
