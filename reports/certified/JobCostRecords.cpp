// The one write certified payroll makes to a job while it reports: a certified job's first payroll number.
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "reports/certified/Certified.h"
#include "suite/tesdata/JCHEADER.h"

namespace tespr {

bool numberFirstPayroll(Session& s, JCHEADER& job)
{
    Alias<JCHEADER> row(s);
    // A second try covers a clerk who wrote the row between our read and our write.
    for (int attempt = 0; attempt < 2; ++attempt) {
        row.JOBID = job.JOBID;
        if (get(row, JCH::KEYJOBID) != err::None)
            return job.PayrollNumber > 0;
        if (row.PayrollNumber != 0) {
            job = row;
            return true;
        }
        const int held = hold(On<JCHEADER>(row));
        if (held == err::RecordHeld) {
            // Another clerk holds the job (numbering it, or raising its number): his write stands, ours
            // would undo it.
            row.JOBID = job.JOBID;
            if (get(row, JCH::KEYJOBID) == err::None)
                job = row;
            return job.PayrollNumber > 0;
        }
        row.PayrollNumber = 1;
        const int rc = put(row);
        release(On<JCHEADER>(row));
        if (rc == err::None) {
            job = row;
            return true;
        }
        if (rc != err::RecordChanged) {
            FileErrorMessage(s, " Saving JCHeader");
            return false;
        }
    }
    row.JOBID = job.JOBID;
    if (get(row, JCH::KEYJOBID) == err::None)
        job = row;
    return job.PayrollNumber > 0;
}

} // namespace tespr
