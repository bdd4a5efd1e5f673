// The certified job's week reported as a clerk reports it: a certified definition added in the certified
// list's form (Form WH-347 for the week the check paid, with the WH-347 statement of compliance) and printed
// from the list. The demo's printer leaves the report as a PDF in the "Printed" folder.
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "app/demo/PrintedFiles.h"
#include "core/library/Library.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"

namespace tespr {

namespace {

constexpr const char* certifiedTitle = "Demo WH-347 of job CIVIC";

} // namespace

int demoCertified(Session& s, std::ostream& out, std::ostream& err)
{
    const auto period = demoPaidPeriod(s);
    if (!period) {
        err << "the certified report: no paid checks to report\n";
        return 1;
    }
    const std::string ending = trim(format(period->periodEnd, "@d1"));
    if (demoDefinitionExists(s, "Certified", certifiedTitle)) {
        out << "certified payroll report of the week ending " << ending << ": kept\n";
        return 0;
    }
    PrintedSince printed(s);
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    ui.on("BrowseCertifiedLimits").press("?Insert").pick(certifiedTitle).press("?PRINT").press("?Close");
    ui.on("UpdateCertifiedLimits")
        .type("?PRLIM:ReportTitle", certifiedTitle)
        .choose("?PRLIM:REPORTTYPE", "W")
        .type("?PRLIM:DATEFROM", ending)
        .type("?PRLIM:DATETO", ending)
        .type("?PRLIM:PRINTSTATEMENTOFCOMPLIANCE", "1")
        .choose("?LOC:STATEMENTOFCOMPLIANCE", "WH-347")
        .press("?OK");
    // The report, then its statement of compliance, each previewed and printed.
    for (int printout = 0; printout < 2; ++printout) {
        ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
        ui.answerPreview(true);
    }
    // The week printed, the job's payroll number goes up for the next one.
    ui.on("UpdatePayrollNumber").choose("?INCREMENTTYPE", "0").press("?Continue");
    if (!clerk.run([](Session& x) { callProcedure(x, "BROWSECERTIFIEDLIMITS@F"); }, 0, RequestCancelled,
                   "certified payroll report", err))
        return 1;
    const auto files = printed.files();
    if (files.empty()) {
        err << "the certified payroll report printed nothing\n";
        return 1;
    }
    for (const auto& f : files)
        out << "certified payroll report (WH-347 with its statement) of the week ending " << ending << ": "
            << f.string() << "\n";
    return 0;
}

} // namespace tespr
