// Keeps the job timesheet headers in line with the job lines: the job lines of the timesheet in the
// PRTIMHD buffer find (or get) their batch's header for their job, and the headers of the batches concerned
// that no line refers to any more go. The batches concerned are that timesheet's and the tagged ones (a
// posting just made); headers of other batches, which other clerks may be filling, are left alone.
#include <chrono>
#include <set>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "time/batches/BatchWork.h"

namespace tespr {

void RebuildJobTimesheetHeaders(Session& s)
{
    const PRTIMHD header = s.buffer<PRTIMHD>();
    const std::string batch = clip(header.BatchID.view());

    Transaction t(*s.database());
    const bool begun =
        t.begin({schemaOf<PRTIMHDJ>().table, schemaOf<PRTIMDET>().table}, std::chrono::seconds(5)) == err::None;

    if (header.TimesheetID != 0 && !batch.empty()) {
        Alias<PRTIMDET> l(s);
        l.fileBuffer().prefix = {std::int64_t(header.TimesheetID)};
        set(l, PRTD::KEYTIMESHEETID);
        while (next(l) == err::None) {
            if (clip(l.DETAILTYPE.view()) != "Job")
                continue;
            Alias<PRTIMHDJ> j(s);
            j.BATCHID = batch;
            j.JobID = l.JobID;
            if (get(j, PRTHJ::KEYBATCHJOB) != err::None) {
                // A new header takes the file's next number, which no other clerk's header can take too.
                clear(j);
                j.BATCHID = batch;
                j.JobID = l.JobID;
                j.ENDDATE = header.ENDDATE;
                if (add(j) != err::None) {
                    FileErrorMessage(s, " Inserting PRTimHdJ");
                    continue;
                }
            }
            if (l.JOBTIMESHEETID == j.JOBTIMESHEETID)
                continue;
            l.JOBTIMESHEETID = j.JOBTIMESHEETID;
            if (put(l) != err::None)
                FileErrorMessage(s, " Saving PRTimDet");
        }
    }

    std::set<std::string> concerned;
    if (!batch.empty())
        concerned.insert(batch);
    for (std::uint32_t tag : postingGlobals(s).TAGQUE)
        concerned.insert(std::to_string(tag & 0xFFFF));
    for (const std::string& b : concerned) {
        std::vector<std::uint32_t> unused;
        Alias<PRTIMHDJ> j(s);
        j.fileBuffer().prefix = {b};
        set(j, PRTHJ::KEYBATCHID);
        while (next(j) == err::None) {
            Alias<PRTIMDET> l(s);
            l.JOBTIMESHEETID = j.JOBTIMESHEETID;
            if (get(l, PRTD::KEYJOBTIMESHEETID) != err::None)
                unused.push_back(j.JOBTIMESHEETID);
        }
        for (std::uint32_t id : unused) {
            Alias<PRTIMHDJ> gone(s);
            gone.JOBTIMESHEETID = id;
            if (get(gone, PRTHJ::KEYJOBTIMESHEETID) == err::None && del(gone) != err::None)
                FileErrorMessage(s, " Deleting PRTimHdJ");
        }
    }
    if (begun)
        t.commit();
}

} // namespace tespr
