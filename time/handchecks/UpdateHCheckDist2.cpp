// "Update Default Values" of a handwritten check's distribution line: the line's codes window with its two
// rates and the amounts withheld from the employee. Nothing is written: the line form saves the line.
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRTIMDET.h"
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

void UpdateHCheckDist2(Session& s)
{
    EditLineTaxCodes(s, s.buffer<PRTIMDET>(),
                     {.procedure = "UpdateHCheckDist2", .help = "UpdatePRTimDetDeduct", .handCheck = true});
}

} // namespace tespr
