// The quarter closed as a clerk closes it, each through a quarter-end definition added in the definition
// list's form and printed from the list: the federal quarter-end report, Form 941 for the quarter, Form 940
// for the year (each return signed in its own window) and California's unemployment report of the quarter
// with its ICESA wage file. The demo's printer leaves each printout as a PDF in the "Printed" folder.
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/demo/Demo.h"
#include "app/demo/PrintedFiles.h"
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;

struct QuarterDefinition {
    const char* title;
    const char* kind;          // the form's report type
    const char* what;          // as the demo's output names it
    // The state, format and wage file of a state report; the return window's visit and answers.
    std::function<void(ScriptUi::Visit&)> more;
    std::function<void(ScriptUi&, Session&)> printed;
    bool ofTheYear = false;    // a return of the whole year, named by its year alone
};

} // namespace

int demoQuarterEnd(Session& s, std::ostream& out, std::ostream& err)
{
    const auto period = demoPaidPeriod(s);
    if (!period) {
        err << "the quarter: no paid checks to report\n";
        return 1;
    }
    const std::string year = std::to_string(period->year), quarter = std::to_string(period->quarter);
    const std::string icesa = (s.currentFolder / (year + " WAGES QTR " + quarter + ".ICE")).string();

    const std::vector<QuarterDefinition> definitions{
        {"Demo federal quarter end", "F", "federal quarter-end report", {},
         [](ScriptUi& ui, Session&) { ui.answerPreview(true); }},
        {"Demo Form 941", "1", "Form 941", {},
         [](ScriptUi& ui, Session&) {
             ui.on("Update941Limits_2020")
                 .choose("?Sheet", "Parts 4-5")
                 .type("?PRINTEDNAMETITLE", demoSigner)
                 .type("?SIGNERTITLE", demoSignerTitle)
                 .type("?SIGNERPHONE", demoPhone)
                 .press("?PRINT")
                 .press("?CLOSE");
             ui.answerPreview(true);
             ui.expectMessage("Remember to Verify",
                              "Before filing this 941 Form with the IRS, |make sure you verify the printed numbers "
                              "|against your Federal End of Quarter Report.");
         }},
        {"Demo Form 940", "0", "Form 940", {},
         [](ScriptUi& ui, Session&) {
             ui.on("Update940Limits")
                 .choose("?SHEET1", "Part 6 - 7")
                 .type("?PART7_NAME", demoSigner)
                 .type("?PART7_TITLE", demoSignerTitle)
                 .type("?PART7_PHONE", demoPhone)
                 .press("?PRINT")
                 .press("?CLOSE");
             ui.answerPreview(true);
         },
         true},
        {"Demo California unemployment", "S", "California unemployment report",
         [](ScriptUi::Visit& v) {
             v.type("?PRLIM:StateID", "CA").choose("?PRLIM:REPORTTYPE", "3").type("?PRLIM:PRIORYEAR", "1");
         },
         [&](ScriptUi& ui, Session& x) {
             ui.answerPreview(true);
             ui.answerFile(icesa);
             ui.expectMessage("Export File Created", "The program has created a file called " +
                                                        fs::path(icesa).filename().string() + "|located in the " +
                                                        x.currentFolder.string() + " folder.");
         }},
    };

    for (const QuarterDefinition& d : definitions) {
        const std::string named = std::string(d.what) + (d.ofTheYear ? "" : " of quarter " + quarter) +
                                  " of " + year;
        if (demoDefinitionExists(s, "Quarter End", d.title)) {
            out << named << ": kept\n";
            continue;
        }
        PrintedSince printed(s);
        ScriptedClerk clerk(s);
        auto& ui = clerk.script();
        ui.on("BrowseQuarterEndLimits").press("?Insert").pick(d.title).press("?Print").press("?Close");
        auto& form = ui.on("UpdateQuarterEndLimits")
                         .type("?PRLIM:ReportTitle", d.title)
                         .choose("?PRLIM:STATEFEDERAL", d.kind);
        if (d.more)
            d.more(form);
        form.choose("?PRLIM:QUARTER", quarter).type("?PRLIM:W2YEAR", year).press("?OK");
        d.printed(ui, s);
        if (!clerk.run([](Session& x) { callProcedure(x, "BROWSEQUARTERENDLIMITS@F"); }, 0, RequestCancelled, d.what, err))
            return 1;
        const auto files = printed.files();
        if (files.empty()) {
            err << d.what << ": nothing was printed\n";
            return 1;
        }
        for (const auto& f : files)
            out << named << ": " << f.string() << "\n";
    }
    if (!fs::exists(icesa)) {
        err << "the ICESA wage file was not written to " << icesa << "\n";
        return 1;
    }
    out << "ICESA wage file of California, quarter " << quarter << " of " << year << ": " << icesa << "\n";
    return 0;
}

} // namespace tespr
