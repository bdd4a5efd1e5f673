// "Update Default Values" of a grid row: the line codes window over the row in edit. The row's job is read
// for the billing craft picker, which lists the crafts of that job's table only.
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/data/Session.h"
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
    std::string craftTable;
    if (!row.JobID.empty()) {
        Alias<JCHEADER> job(s);
        job.JOBID = row.JobID;
        if (get(job, JCH::KEYJOBID) == err::None)
            craftTable = job.BillingCraftTable.str();
    }
    dataArguments(s).JOBFIELD = row.JobID.str();
    s.slot<JobCraftPick>() = {row.JobID.str(), craftTable};
    EditLineTaxCodes(s, row, {.procedure = "UpdatePRTempQ2", .help = "PR_Timesheets_By_Employees"});
}

} // namespace tespr
