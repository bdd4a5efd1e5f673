// The workers' compensation audit of the paid week as a clerk prints it: a definition added in the audit
// list's form (the audit by employee over the week's timesheet dates) and
// printed from the list. The demo's printer leaves the report as a PDF in the "Printed" folder.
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

constexpr const char* auditTitle = "Demo workers' compensation audit";

} // namespace

int demoWcAudit(Session& s, std::ostream& out, std::ostream& err)
{
    const auto period = demoPaidPeriod(s);
    if (!period) {
        err << "the workers' compensation audit: no paid checks to report\n";
        return 1;
    }
    const Date end = period->periodEnd;
    const std::string from = trim(format(end - 6, "@d1")), to = trim(format(end, "@d1"));
    if (demoDefinitionExists(s, "WC Audit", auditTitle)) {
        out << "workers' compensation audit of " << from << " to " << to << ": kept\n";
        return 0;
    }
    PrintedSince printed(s);
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    ui.on("BrowseWCAuditLimits").press("?Insert").pick(auditTitle).press("?Print").press("?Close");
    ui.on("UpdateWCAuditLimits")
        .type("?PRLIM:ReportTitle", auditTitle)
        .choose("?PRLIM:WCREPORTTYPE", "2")
        .type("?PRLIM:SELECTEDDATES", "1")
        .type("?PRLIM:DATEFROM", from)
        .type("?PRLIM:DATETO", to)
        .press("?OK");
    ui.answerPreview(true);
    if (!clerk.run([](Session& x) { callProcedure(x, "BROWSEWCAUDITLIMITS@F"); }, 0, RequestCancelled,
                   "workers' compensation audit", err))
        return 1;
    const auto files = printed.files();
    if (files.empty()) {
        err << "the workers' compensation audit printed nothing\n";
        return 1;
    }
    for (const auto& f : files)
        out << "workers' compensation audit of " << from << " to " << to << ": " << f.string() << "\n";
    return 0;
}

} // namespace tespr
