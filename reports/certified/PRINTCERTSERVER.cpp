// The certified dispatcher: the definition in the PRLIMITS buffer goes to the monthly progress report (type
// 'M') or to the certified payroll report (every other type), called through the procedure table, with the
// report's PDF name set, no e-mail and no PDF asked for yet.
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/certified/Certified.h"

namespace tespr {

void PRINTCERTSERVER(Session& s)
{
    const CertifiedLimits definition(s.buffer<PRLIMITS>());
    const bool monthly = definition.type() == CertifiedReportType::MonthlyProgress;
    prepareDispatch(s, monthly ? "Monthly Progress Report.pdf" : "Payroll Certification Report.pdf");
    report::reportState(s).PdfRequested = false;
    const char* procedure = monthly ? "PRINTMONTHLYPROGRESSREPORT@F" : "PRINTCERTIFIEDREPORTLAND@F";
    if (!procedureExists(s, procedure)) {
        message(s, "This report is not installed.", "Payroll Certification Report", Icon::Exclamation);
        return;
    }
    callProcedure(s, procedure);
}

} // namespace tespr
