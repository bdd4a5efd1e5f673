// "Update Default Values" of a line form: the tax and accrual codes of the line in the PRTIMDET buffer.
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRTIMDET.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

void UpdatePRTimDetDaily2(Session& s)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    EditLineTaxCodes(s, PRTD, {.procedure = "UpdatePRTimDetDaily2", .help = "UpdatePRTimDetDeduct"});
}

} // namespace tespr
