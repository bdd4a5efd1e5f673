// The employee-list dispatcher: the definition in the PRLIMITS buffer prints as labels or ID cards on its
// stock, or as one of the four lists its data boxes choose, each with its PDF file name.
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/employee_lists/EmployeeListDefinition.h"
#include "reports/employee_lists/EmployeeLists.h"

namespace tespr {

void PRINTEMPLOYEELISTSERVER(Session& s)
{
    using namespace employeelists;
    const EmployeeListDefinition d(s.buffer<PRLIMITS>());
    const Dispatch run = d.dispatch();
    prepareDispatch(s, run.pdfName);
    if (!d.printLabels())
        report::reportState(s).PdfRequested = false;
    // A stock without a layout would print nothing without a word.
    if (run.procedure.empty()) {
        const std::string code = d.stock().empty() ? std::string("(none)") : d.stock();
        message(s, "There is no label layout for the label format " + code +
                    ".|Choose a label format with \"Select Label Format\".",
                "Label Format", Icon::Exclamation);
        s.GLOBALRESPONSE = 2;
        return;
    }
    if (!procedureExists(s, run.procedure)) {
        message(s, "This report is not installed.", "Employee Listings", Icon::Exclamation);
        s.GLOBALRESPONSE = 2;
        return;
    }
    if (run.definitionInFilter)
        s.REPORTFILTER = std::to_string(d.id());
    callProcedure(s, run.procedure);
}

} // namespace tespr
