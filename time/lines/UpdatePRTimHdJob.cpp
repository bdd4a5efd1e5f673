// The job timesheet: the hours of many employees on one job, day by day, for one pay period of a batch.
// Each line the job line form saves goes at once onto its employee's 'T' header of the batch (made when
// missing), so that no line is ever without a header; a new job timesheet that is cancelled takes its lines
// and the headers they leave empty with it, and so does a deleted one.
#include <functional>
#include <string>

#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/DetailList.h"
#include "suite/tesdata/JCCOD.h"
#include "suite/tesdata/JCCOH.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/USERFILE.h"
#include "time/lines/JobTimesheet.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

constexpr const char* jobField = "?PRTHJ:JobID";

// The job timesheet's row: deleting it, or abandoning a new one, takes its lines and the employees'
// headers they leave empty along, in one transaction.
class JobTimesheetRow : public FileSource<PRTIMHDJ> {
public:
    explicit JobTimesheetRow(Session& s) : FileSource<PRTIMHDJ>(s), s_(s) {}
    bool remove() override { return removeJobTimesheet(s_, s_.buffer<PRTIMHDJ>(), true); }
    void release() override
    {
        removeJobTimesheet(s_, s_.buffer<PRTIMHDJ>(), false);
        FileSource<PRTIMHDJ>::release();
    }

private:
    Session& s_;
};

void beep(Session& s)
{
    if (s.AUDIBLEBEEPS)
        s.ui().beep();
}

} // namespace

std::string longTimesheetDate(Date d)
{
    static const char* const days[] = {"Sunday, ", "Monday, ", "Tuesday, ", "Wednesday, ",
                                       "Thursday, ", "Friday, ", "Saturday, "};
    return days[d.weekday()] + format(d, "@d4");
}

void UpdatePRTimHdJob(Session& s)
{
    auto& PRTHJ = s.buffer<PRTIMHDJ>();
    auto& PRTD = s.buffer<PRTIMDET>();
    auto& JCH = s.buffer<JCHEADER>();
    auto& tm = timesheetModule(s);
    const int request = s.GLOBALREQUEST;
    const std::string batch = PRTHJ.BATCHID.view().empty() ? std::to_string(s.buffer<PRBATCH>().BatchID)
                                                           : PRTHJ.BATCHID.str();
    const std::string batchText = " in Batch (" + batch + ") " + s.buffer<PRBATCH>().Description.str();

    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    const bool seesPay = get(user, USR::KEYUSERID) == err::None && user.ViewPayAmounts == 1;
    tm.BatchListRefresh = true;

    JobTimesheetRow row(s);
    FormWindow w(s, "UpdatePRTimHdJob", "Update the PRTimHdJ File");
    w.record(row).okClosesView();
    w.captions("Adding a Job Timesheet" + batchText, "Changing a Job Timesheet" + batchText);
    w.help("html/PR_Timesheets_By_Job.htm").keepsPlace();
    w.history();
    w.calls({tableProcedure("BROWSEJCHEADER@F"), tableProcedure("UpdatePRTimDetJob")});
    w.onPrime([&] { PRTHJ.BATCHID = batch; });

    std::string LONGTIMESHEETDATE;
    auto showTimesheetDay = [&] { LONGTIMESHEETDATE = longTimesheetDate(PRTHJ.LastTimesheetDate); };

    w.prompt("Job");
    w.entry(jobField, PRTHJ.JobID, "@s10");
    std::function<void()> pickJob;
    w.button("?PRTHJ:JobID:Lookup", "...", [&] { pickJob(); }).linkTo(w.window().control(jobField));
    w.text("?JobName", JCH.JOBNAME);
    w.prompt("Period Ending Date");
    w.entry("?PRTHJ:ENDDATE", PRTHJ.ENDDATE, "@d2").tip = "Pay Period Ending Date";
    calendarButton(w, "?PRTHJ:ENDDATE");
    w.prompt("Timesheet Date");
    w.entry("?PRTHJ:LastTimesheetDate", PRTHJ.LastTimesheetDate, "@d2");
    calendarButton(w, "?PRTHJ:LastTimesheetDate");
    w.text("?LONGTIMESHEETDATE", LONGTIMESHEETDATE);

    // The lines of the timesheet date; a new one carries that date, which the line form does not set.
    DetailList lines(
        w, PRTD, PRTD::KEYJOBTIMESHEETID,
        {.name = "Lines",
         .keys = {parentKey(PRTD.JOBTIMESHEETID, PRTHJ.JOBTIMESHEETID)},
         .form = [&](Session& session) {
             const int lineRequest = session.GLOBALREQUEST;
             const Long had = lineRequest == InsertRecord ? 0 : PRTD.TIMESHEETID;
             callProcedure(session, "UpdatePRTimDetJob");
             if (session.GLOBALRESPONSE != RequestCompleted)
                 return;
             // A saved line is on its timesheet already; the line form deletes a saved line the user
             // emptied of hours, and the header it leaves empty goes.
             Alias<PRTIMDET> stored(session);
             stored.DetailID = PRTD.DetailID;
             if (lineRequest == DeleteRecord || get(stored, PRTD::KEYDETAILID) != err::None)
                 dropEmptyHeader(session, PRTHJ, had);
             if (lineRequest == InsertRecord && tm.AddAgainFlag)
                 w.press("?Insert");
         },
         .buttons = browseButtons(),
         .withParent = false},     // a cancelled new timesheet takes its lines through its row
        {BrowseColumn("Employee", PRTD.EMPLOYEEID, "@n_5"),
         BrowseColumn::computed("Name", [&] {
             Alias<PREMP> e(s);
             e.EmployeeID = PRTD.EMPLOYEEID;
             return get(e, PRE::KEYEMPLOYEEID) == err::None ? e.FullName.str() : std::string();
         }, "@s30"),
         BrowseColumn::computed("Cost Code", [&] {
             // A change order shows after the cost code.
             std::string shown(clipView(PRTD.CostCode.view()));
             if (PRTD.CODID == 0)
                 return shown;
             Alias<JCCOD> item(s);
             item.CODID = static_cast<std::int32_t>(PRTD.CODID);
             Alias<JCCOH> order(s);
             if (get(item, COD::KEYCODID) == err::None) {
                 order.COID = item.COID;
                 if (get(order, COH::KEYCOID) == err::None)
                     shown += " " + std::string(clipView(order.ChangeOrder.view()));
             }
             return shown;
         }, "@s25"),
         BrowseColumn("Reg Hours", PRTD.REGHOURS, "@n-8.2b"),
         BrowseColumn("Ovt Hours", PRTD.OVTHOURS, "@n-8.2b"),
         BrowseColumn::computed("Gross Pay", [&] {
             return format(seesPay ? Decimal(PRTD.RegEarnings) + Decimal(PRTD.OvtEarnings) : Decimal(), "@n-10.2b");
         })});
    lines.filter([&] { return PRTD.Date_ == PRTHJ.LastTimesheetDate; });
    lines.onPrime([&] { PRTD.Date_ = PRTHJ.LastTimesheetDate; });
    lines.list().beforeInsert([&] {
        tm.AddAgainFlag = true;
        return Proceed;
    });
    if (request != ViewRecord)
        for (Key k : {Key::Insert, Key::AltI})
            w.onKey(k, [&] { w.press("?Insert"); });

    // The job: a short id is filled out with zeros, one not on file opens the picker; a closed job is
    // refused, an inactive one kept only when the user says so, and a job is entered once per batch.
    std::string inactiveAllowed;
    auto refuseJob = [&] {
        PRTHJ.JobID = "";
        w.window().select(jobField);
        return Refuse;
    };
    auto checkJob = [&]() -> Reply {
        std::string job = clip(PRTHJ.JobID.view());
        const bool okPass = w.inOkPass();
        if (!okPass && !job.empty() && payrollGlobals(s).JOBIDLEN > 0 && job.size() < std::size_t(payrollGlobals(s).JOBIDLEN))
            PRTHJ.JobID = job = job + std::string(std::size_t(payrollGlobals(s).JOBIDLEN) - job.size(), '0');
        JCH.JOBID = job;
        if (!okPass && !job.empty() && get(s, JCH::KEYJOBID) != err::None) {
            if (w.run(1, SelectRecord) != RequestCompleted) {
                w.window().select(jobField);
                return Refuse;
            }
            PRTHJ.JobID = job = clip(JCH.JOBID.view());
        }
        if (job.empty())
            return Proceed;
        JCH.JOBID = job;
        get(s, JCH::KEYJOBID);
        if (JCH.Closed == 1) {
            beep(s);
            message(s, "Job " + job + " is closed to new transactions, please select a different Job ID.",
                    "Job is Closed", Icon::Exclamation);
            return refuseJob();
        }
        if (JCH.Active == 0 && inactiveAllowed != job) {
            beep(s);
            if (!ask(s, "Job " + job + " has been marked 'Inactive', are you sure you want to assign this timesheet "
                        "to this job", "Assign to Inactive Job?", 1))
                return refuseJob();
            inactiveAllowed = job;
        }
        if (w.request() == InsertRecord) {
            bool taken = false;
            Alias<PRTIMHDJ> other(s);
            other.fileBuffer().prefix = {PRTHJ.BATCHID.str(), job};
            set(other, PRTHJ::KEYBATCHJOB);
            while (!taken && next(other) == err::None)
                taken = other.JOBTIMESHEETID != PRTHJ.JOBTIMESHEETID;
            if (taken) {
                beep(s);
                message(s, "Job " + job + " already exists in this batch, changes made to this job should be made "
                           "in that batch item .", "Job already in batch", Icon::Exclamation);
                return refuseJob();
            }
        }
        w.window().control("?Insert").enable();
        if (!okPass)
            ShowImportantNotes(s, job);
        return Proceed;
    };
    w.onAccepted(jobField, checkJob);
    pickJob = [&] {
        JCH.JOBID = PRTHJ.JobID;
        if (w.run(1, SelectRecord) != RequestCompleted)
            return;
        PRTHJ.JobID = JCH.JOBID;
        checkJob();
        lines.refresh();
    };
    w.onAccepted("?PRTHJ:LastTimesheetDate", [&] {
        if (!w.inOkPass()) {
            showTimesheetDay();
            lines.refresh();
        }
        return Proceed;
    });

    // OK with no job or no line does nothing; otherwise every line is put on its employee's timesheet once
    // more (lines another clerk moved meanwhile) before the header is kept.
    w.beforeSave([&] {
        if (PRTHJ.JobID.view().empty() || lines.list().page().empty())
            return Refuse;
        // Two clerks may have started a job timesheet of one job at once: the first to save keeps it.
        if (w.request() == InsertRecord && !claimJob(s, PRTHJ))
            return Refuse;
        if (!AttachLinesToTimesheets(s, PRTHJ))
            return Refuse;
        tm.PERIODENDDATE = PRTHJ.ENDDATE;
        return Proceed;
    });

    // The dates a job timesheet opens with; a timesheet date long before the period end is taken as stale.
    w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
        const Date today = s.clock().today();
        if (PRTHJ.ENDDATE.dayNumber() == 0)
            PRTHJ.ENDDATE = tm.PERIODENDDATE.dayNumber() != 0 ? tm.PERIODENDDATE : today;
        if (PRTHJ.LastTimesheetDate.dayNumber() == 0 ||
            PRTHJ.LastTimesheetDate.dayNumber() < PRTHJ.ENDDATE.dayNumber() - 15)
            PRTHJ.LastTimesheetDate = PRTHJ.ENDDATE.dayNumber() > 0 ? PRTHJ.ENDDATE : today;
        showTimesheetDay();
        if (w.request() == ViewRecord)
            w.window().caption += batchText;
        if (w.request() == ChangeRecord) {
            w.window().control(jobField).disable();
            w.window().control("?PRTHJ:JobID:Lookup").disable();
        } else if (w.request() == InsertRecord) {
            w.window().control("?Insert").disable();
        }
        JCH.JOBID = PRTHJ.JobID;
        if (PRTHJ.JobID.view().empty() || get(s, JCH::KEYJOBID) != err::None)
            JCH.JOBNAME = "";
        return Proceed;
    });
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    w.run();
}

} // namespace tespr
