// "Update Default Values" of a grid row: the line codes window over the row in edit.
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/grid/GridLines.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {

void UpdatePRTempQ2(Session& s)
{
    GridQueue* grid = timesheetModule(s).grid;
    if (!grid)
        return;
    PRTIMDET& row = grid->buffer.line;
    EditLineTaxCodes(s, row, {.procedure = "UpdatePRTempQ2", .help = "PR_Timesheets_By_Employees"});
}

} // namespace tespr
