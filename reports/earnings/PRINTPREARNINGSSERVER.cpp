// The earnings family's dispatcher: the definition in the PRLIMITS buffer goes to the report of its format,
// called through the procedure table, with the earnings PDF name set and no e-mail asked for. The
// transaction distribution and the payroll summary name their own PDF files.
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/earnings/EarningsDefinitions.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

void PRINTPREARNINGSSERVER(Session& s)
{
    prepareDispatch(s, "Earnings Detail Report.pdf");
    const std::string format = clip(s.buffer<PRLIMITS>().LABELFORMAT.view()).substr(0, 1);
    const char* report = format == "M"   ? "PRINTQVLEARNINGS@F"
                         : format == "A" ? "PRINTTRANSDISTRIBUTION@F"
                                         : "PRINTPREARNINGS@F";
    if (!procedureExists(s, report)) {
        message(s, "This report is not installed.", "Earnings Detail Report", Icon::Exclamation);
        return;
    }
    callProcedure(s, report);
}

} // namespace tespr
