// The general-liability dispatcher: the definition REPORTFILTER names is read by its id first, its
// parameter lines and user-defined switch go to the liability module for the run, the PDF gets a name of
// its own in the clerk's folder, and the report of the definition's type is called.
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/liability/Liability.h"

namespace tespr {

std::vector<std::string> lbParameterLines(Session& s, const PRLIMITS& row, bool* userDefined)
{
    // The WC lines of the same fields, with the liability family's labels: the first line, one "Dates: "
    // label for every report type and the code range's label.
    std::vector<std::string> lines = wcParameterLines(s, lbLimits(row), userDefined);
    const std::pair<std::string_view, std::string_view> labels[] = {
        {"Timesheet Dates: ", "Dates: "},
        {"Period End Dates: ", "Dates: "},
        {"Workers Comp Craft Codes: ", "General Liability Craft Codes: "},
    };
    if (!lines.empty())
        lines.front() = "Payroll > Reports > General Liability Audit";
    for (auto& line : lines)
        for (auto [from, to] : labels)
            if (line.starts_with(from)) {
                line = cutTo(std::string(to) + line.substr(from.size()), 100);
                break;
            }
    return lines;
}

void PRINTLBSERVER(Session& s)
{
    // The stored row decides, not whatever a caller left in the buffer.
    const auto definition = readWcDefinition(s, definitionIdOfFilter(s), kLbAuditFamily);
    if (!definition) {
        message(s, "The report definition could not be found.", "General Liability Audit", Icon::Exclamation);
        s.GLOBALRESPONSE = 2;
        return;
    }
    s.buffer<PRLIMITS>() = definition->row;
    auto& module = lbAuditModule(s);
    module = AuditModule{};
    bool userDefined = false;
    const auto lines = lbParameterLines(s, definition->row, &userDefined);
    std::copy(lines.begin(), lines.end(), module.LimitLines.begin());
    module.EmployeeUDActive = userDefined;

    const char* procedure = nullptr;
    switch (definition->type()) {
    case 1: procedure = "PRINTLBAUDITJOB@F"; break;
    case 2: procedure = "PRINTLBAUDITEMPLOYEE@F"; break;
    case 3: procedure = "PRINTLBAUDITSTATE@F"; break;
    case 4: procedure = "PRINTLBAUDITOVEREMPLOYEE@F"; break;
    case 5: procedure = "PRINTLBAUDITOVERJOB@F"; break;
    default: return;
    }
    prepareDispatch(s, "");
    s.PDFFILENAME = reservePdfName(s, "General Liability Audit Report.pdf");
    module.reservedPdf = s.PDFFILENAME;
    if (!procedureExists(s, procedure)) {
        message(s, "This report is not installed.", "General Liability Audit", Icon::Exclamation);
        releaseUnusedPdf(module);
        s.GLOBALRESPONSE = 2;
        return;
    }
    callProcedure(s, procedure);
    releaseUnusedPdf(lbAuditModule(s));
}

} // namespace tespr
