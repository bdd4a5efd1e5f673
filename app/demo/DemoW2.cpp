// The year closed as a clerk closes it: a W-2 definition added in the W-2 list's form (Copy A single wide on
// blank paper, the employees' copies four to a page, the W-3, and the electronic file with its contact) and
// run from the list. The demo's printer leaves the forms as PDFs in the "Printed" folder; the electronic
// file is written in the company folder.
#include <filesystem>
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "app/demo/PrintedFiles.h"
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;

constexpr const char* w2Title = "Demo year-end W-2s";
constexpr const char* fileName = "W2REPORT.txt";
constexpr const char* contactEmail = "payroll@tessarodemo.example";

} // namespace

int demoW2(Session& s, std::ostream& out, std::ostream& err)
{
    const auto period = demoPaidPeriod(s);
    if (!period) {
        err << "the year: no paid checks to report\n";
        return 1;
    }
    const std::string year = std::to_string(period->year);
    if (demoDefinitionExists(s, "W2", w2Title)) {
        out << "W-2s of " << year << ": kept\n";
        return 0;
    }
    const fs::path efw2 = s.currentFolder / fileName;
    PrintedSince printed(s);
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    ui.on("BrowseW2Limits").press("?Insert").pick(w2Title).press("?Print").press("?Close");
    ui.on("PrintW2Server");   // the run's progress window
    ui.on("UpdateW2Limits")
        .type("?PRLIM:ReportTitle", w2Title)
        .type("?PRLIM:W2YEAR", year)
        .choose("?PRLIM:REPORTTYPE", "A")
        .choose("?PRLIM:STATEFEDERAL", "A")
        .choose("?PRLIM:REPORTBASEDON", "A")
        .choose("?Sheet", "Electronic Filing")
        .type("?PRLIM:INCLUDEGL", "1")
        .type("?LOC:FOLDERNAME", s.currentFolder.string())
        .type("?LOC:FILENAME", fileName)
        .type("?PERSONALIDENTIFICATIONNUMBER", "TD24DEMO")
        .type("?PRLIM:FILENAME", demoSigner)
        .type("?PRLIM:NAMETO", demoSignerTitle)
        .type("?PRLIM:FIELDLIST", contactEmail)
        .choose("?PREFERREDMETHOD", "1")
        .type("?RETURNEMAIL", contactEmail)
        .press("?OK");
    // Copy A, the employees' copies and the W-3, each told before it prints and printed from its preview.
    ui.expectMessage("W-2 Printing for IRS", "W-2 forms for distribution to the IRS will now|be printed for all  "
                                             "employees.|Please load the printer with blank paper.");
    ui.answerPreview(true);
    ui.expectMessage("W-2 Printing for IRS", "W-2 forms for distribution to employees will now|be printed for all  "
                                             "employees.|Please load the printer with blank paper.");
    ui.answerPreview(true);
    ui.expectMessage("About to Print W-3 Form", "The Form W-3 will now be printed.  Please insert a|blank sheet of "
                                                "paper into the printer before proceeding.");
    ui.answerPreview(true);
    ui.on("PrintW2Mag");
    ui.expectMessage("Reminder", "Electronic file was saved as: " + efw2.string() +
                                     ".|This file can now be uploaded to the Social Security Administration.");
    ui.expectMessage("Electronic File Creation", "Electronic file creation is now complete. Before submitting|your "
                                                 "file, you may want to test your file report using the |AccuWage "
                                                 "program.");
    if (!clerk.run([](Session& x) { callProcedure(x, "BROWSEW2LIMITS@F"); }, 0, RequestCancelled, "W-2 run", err))
        return 1;
    const auto files = printed.files();
    if (files.empty()) {
        err << "the W-2 run printed nothing\n";
        return 1;
    }
    for (const auto& f : files)
        out << "W-2 forms of " << year << ": " << f.string() << "\n";
    if (!fs::exists(efw2)) {
        err << "the electronic W-2 file was not written to " << efw2.string() << "\n";
        return 1;
    }
    out << "electronic W-2 file of " << year << ": " << efw2.string() << "\n";
    return 0;
}

} // namespace tespr
