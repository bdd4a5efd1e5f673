// The WC audit dispatcher: the definition REPORTFILTER names is read by its id first, its parameter lines
// and user-defined switch go to the family's module for the run, the PDF gets a name of its own in the
// clerk's folder, and the report of the definition's type is called through the procedure table.
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/wcaudit/WcAudit.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRSTATE.h"

namespace tespr {

namespace wcserver {

std::string number(long n) { return std::to_string(n); }

// "Jobs:" and each member of the list, in key order.
std::string listLine(Session& s, const WcLimits& d, std::string prefix, std::string_view kind, bool numeric)
{
    std::string line = std::move(prefix);
    eachRow(
        s, LL::KEYLIMIT,
        [&](const LIMLIST& m) {
            line = clip(line) + " " + (numeric ? trim(format(static_cast<long long>(m.NumericValue), "@n_7")) : clip(m.StringValue.view()));
        },
        std::string(kLimitFile), d.id(), std::string(kind));
    return shortenListLine(line);
}

std::string periodText(Session& s, UShort period)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = period;
    return get(f, GLF::KEYFISCALPERIODDOWN) == err::None ? clip(f.Label.view()) : std::string();
}

std::string dateText(Date d) { return clip(format(d, "@d01")); }

} // namespace wcserver

std::string shortenListLine(std::string line)
{
    line = clip(line);
    if (utf8Length(line) <= 99)
        return line;
    const std::string head(utf8Left(line, 100));
    const std::size_t from = utf8Left(head, 89).size();
    const std::size_t blank = head.find(' ', from);
    return blank == std::string::npos ? head : head.substr(0, blank) + "...";
}

std::vector<std::string> wcParameterLines(Session& s, const WcLimits& d, bool* userDefined)
{
    using namespace wcserver;
    const PRLIMITS& r = d.row;
    std::vector<std::string> lines{"Payroll > Reports > Workers Compensation Audit",
                                   "Report Title: " + clip(r.ReportTitle.view())};
    if (d.jobSelector() == 1)
        lines.push_back("Jobs: " + clip(r.JobFrom.view()) + " TO " + clip(r.JobTo.view()));
    else if (d.jobSelector() == 2)
        lines.push_back(listLine(s, d, "Jobs:", "JobID", false));
    if (d.costCodeSelector() == 1)
        lines.push_back("Cost Codes: " + clip(r.CostCodeFrom.view()) + " TO " + clip(r.CostCodeTo.view()));
    else if (d.costCodeSelector() == 2)
        lines.push_back(listLine(s, d, "Cost Codes:", "CostCode", false));
    if (d.stateSelected()) {
        Alias<PRSTATE> st(s);
        st.StateID = d.state();
        const std::string name = get(st, PRS::KEYSTATEID) == err::None ? clip(st.StateName.view()) : std::string();
        lines.push_back("State: " + d.state() + " - " + name);
    }
    if (d.periodsSelected()) {
        if (r.FPFROM == r.FPTO)
            lines.push_back("Fiscal Period (" + number(r.FPFROM) + ")" + periodText(s, r.FPFROM));
        else
            lines.push_back("Fiscal Periods from (" + number(r.FPFROM) + ")" + periodText(s, r.FPFROM) + " to (" +
                            number(r.FPTO) + ")" + periodText(s, r.FPTO));
    }
    if (d.datesSelected()) {
        const std::string label = d.type() != 2 ? "Timesheet Dates: " : d.paymentDates() ? "Payment Dates: " : "Period End Dates: ";
        lines.push_back(label + dateText(r.DATEFROM) + " TO " + dateText(r.DATETO));
    }
    if (d.codesSelected())
        lines.push_back("Workers Comp Craft Codes: " + clip(r.WCIDFrom.view()) + " TO " + clip(r.WCIDTo.view()));
    if (d.include() == WcInclude::JobOnly)
        lines.emplace_back("Include: Job Timesheets Only");
    else if (d.include() == WcInclude::NonJobOnly)
        lines.emplace_back("Include: Non-Job Timesheets Only");
    const std::string letters = d.costTypeLetters();
    if (letters.empty()) {
        if (r.QUARTER == 1)
            lines.emplace_back("Cost Types: None");
    } else if (letters != "LMSEGB") {
        lines.push_back("Cost Types: " + letters);
    }
    if (executivesExcluded(s))
        lines.emplace_back(kExecutivesExcluded);
    if (d.employeeSelector() == 1)
        lines.push_back("Employees: " + number(d.employeeFrom()) + " TO " + number(d.employeeTo()));
    else if (d.employeeSelector() == 2)
        lines.push_back(listLine(s, d, "Employees:", "EmployeeID", true));
    const auto userLines = userDefinedLimitLines(s, d.id());
    lines.insert(lines.end(), userLines.begin(), userLines.end());
    if (userDefined)
        *userDefined = !userLines.empty();
    if (lines.size() > 14)
        lines.resize(14);
    for (auto& line : lines)
        line = cutTo(line, 100);
    return lines;
}

void PRINTWCSERVER(Session& s)
{
    // The stored row decides, not whatever a caller left in the buffer.
    const auto definition = readWcDefinition(s, definitionIdOfFilter(s));
    if (!definition) {
        message(s, "The report definition could not be found.", "Workers Compensation Audit", Icon::Exclamation);
        s.GLOBALRESPONSE = 2;
        return;
    }
    // What the definition's form refuses at OK is refused here too: Save and Print and the list's Print
    // reach the dispatcher without OK, and an audit missing its report type or its cost types prints
    // nothing a clerk could file.
    if (definition->type() < 1 || definition->type() > 5) {
        message(s, "The report definition names no report type.|Choose one of the five audit reports in the "
                   "definition, then print it.",
                "Workers Compensation Audit", Icon::Exclamation);
        s.GLOBALRESPONSE = 2;
        return;
    }
    if (auto missing = missingSelection(definition->row)) {
        message(s, missing->text, kMissingSelectionCaption, Icon::Exclamation);
        s.GLOBALRESPONSE = 2;
        return;
    }
    if (definition->row.QUARTER == 2 && definition->costTypeLetters().empty()) {
        message(s, "If you want to print job timesheets only, you must select some cost types", "NOTE...",
                Icon::Exclamation);
        s.GLOBALRESPONSE = 2;
        return;
    }
    s.buffer<PRLIMITS>() = definition->row;
    auto& module = wcAuditModule(s);
    module = AuditModule{};
    bool userDefined = false;
    const auto lines = wcParameterLines(s, *definition, &userDefined);
    std::copy(lines.begin(), lines.end(), module.LimitLines.begin());
    module.EmployeeUDActive = userDefined;
    module.CostTypeLetters = definition->costTypeLetters();

    const char* procedure = nullptr;
    switch (definition->type()) {
    case 1: procedure = "PRINTWCAUDITJOB@F"; break;
    case 2: procedure = definition->thirtyDayVersion() ? "PRINTWCAUDITEMPLOYEE6@F" : "PRINTWCAUDITEMPLOYEE@F"; break;
    case 3: procedure = "PRINTWCAUDITSTATE@F"; break;
    case 4: procedure = "PRINTWCAUDITOVEREMPLOYEE@F"; break;
    case 5: procedure = "PRINTWCAUDITOVERJOB@F"; break;
    }
    const bool overtime = definition->type() >= 4;
    prepareDispatch(s, "");
    s.PDFFILENAME = reservePdfName(s, overtime ? "Overtime Report.pdf" : "Workers Comp Audit Report.pdf");
    module.reservedPdf = s.PDFFILENAME;
    if (!procedureExists(s, procedure)) {
        message(s, "This report is not installed.", "Workers Compensation Audit", Icon::Exclamation);
        releaseUnusedPdf(module);
        s.GLOBALRESPONSE = 2;
        return;
    }
    callProcedure(s, procedure);
    releaseUnusedPdf(wcAuditModule(s));
}

} // namespace tespr
