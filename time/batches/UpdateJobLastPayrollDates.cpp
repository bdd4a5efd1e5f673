// After a posting: each job the posting charged gets its last payroll date raised to the latest date of
// the posted work; a job that a voided transaction of the posting touches has it worked out again from its
// posted lines that stand. The posting is the one the posting service reports it kept.
#include <chrono>
#include <map>

#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Ui.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRTRANS.h"
#include "time/batches/BatchWork.h"

namespace tespr {

namespace {

struct JobEntry {
    std::string job;
    Date date;
    std::uint32_t voided = 0;
};

Date lineDate(Date date, Date periodEnd) { return date.isNull() ? periodEnd : date; }

// The latest date of the job's posted lines whose transaction is not voided; no date when none has one.
Date latestStandingDate(Session& s, const std::string& job)
{
    Date latest;
    Alias<PRDETAIL> d(s);
    d.fileBuffer().prefix = {job};
    set(d, PRDET::KEYJOBID);
    while (next(d) == err::None) {
        Alias<PRTRANS> t(s);
        t.TransID = d.TransID;
        if (get(t, PRTR::KEYTRANSID) != err::None || t.Voided != 0)
            continue;
        latest = std::max(latest, lineDate(d.Date_, d.PeriodEndDate));
    }
    return latest;
}

} // namespace

void UpdateJobLastPayrollDates(Session& s)
{
    const long journal = postingGlobals(s).postedJournal;
    if (journal == 0)
        return;
    s.ui().setCursor(Cursor::Wait);

    std::map<std::string, JobEntry> jobs;   // by job number, without regard to case
    Alias<PRTRANS> t(s);
    t.fileBuffer().prefix = {std::int64_t(journal)};
    set(t, PRTR::KEYPOSTEDJOURNAL);
    while (next(t) == err::None) {
        Alias<PRDETAIL> d(s);
        d.fileBuffer().prefix = {std::int64_t(t.TransID)};
        set(d, PRDET::KEYTRANSID);
        while (next(d) == err::None) {
            if (clip(d.DetailType.view()) != "Job")
                continue;
            const std::string job = clip(d.JobID.view());
            auto [it, added] = jobs.try_emplace(upper(job), JobEntry{job});
            if (added) {
                Alias<JCHEADER> j(s);
                j.JOBID = job;
                if (get(j, JCH::KEYJOBID) == err::None)
                    it->second.date = j.LASTPAYROLLDATE;
                it->second.voided = t.Voided;
            } else if (t.Voided != 0) {
                it->second.voided = t.Voided;
            }
            if (it->second.voided == 0)
                it->second.date = std::max(it->second.date, lineDate(d.Date_, t.PeriodEndDate));
        }
    }

    Transaction tx(*s.database());
    const bool begun = tx.begin({schemaOf<JCHEADER>().table}, std::chrono::seconds(5)) == err::None;
    for (auto& [key, entry] : jobs) {
        Alias<JCHEADER> j(s);
        j.JOBID = entry.job;
        if (get(j, JCH::KEYJOBID) != err::None)
            continue;
        const Date date = entry.voided ? latestStandingDate(s, entry.job) : entry.date;
        if (date.isNull() || (!entry.voided && j.LASTPAYROLLDATE >= date))
            continue;
        j.LASTPAYROLLDATE = date;
        if (put(j) != err::None)
            FileErrorMessage(s, " Saving JCHeader");
    }
    if (begun)
        tx.commit();
    s.ui().setCursor(Cursor::Arrow);
}

} // namespace tespr
