// The month-end dispatcher: the definition in the PRLIMITS buffer prints as the Union Labor Summary when
// its report format is "S", as the Union Detail Report otherwise, each with its PDF file name.
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

void PRINTPRUNIONSERVER(Session& s)
{
    const bool summary = clip(s.buffer<PRLIMITS>().REPORTTYPE.view()) == "S";
    prepareDispatch(s, summary ? "Union Summary Report.pdf" : "Union Report.pdf");
    report::reportState(s).PdfRequested = false;
    callProcedure(s, summary ? "PRINTPRUNIONSUMMARY@F" : "PRINTPRUNIONREPORT@F");
}

} // namespace tespr
