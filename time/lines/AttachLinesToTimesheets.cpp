// A job timesheet's lines on their employees' timesheets. The header of an employee is looked for and made
// inside the transaction that writes the line, with the file's own numbering, so that two clerks saving
// lines of one employee at once share one header; only 'T' headers are ever used or removed, and only
// those of the job timesheet's batch.
#include <memory>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/data/File.h"
#include "platform/session/Session.h"
#include "platform/window/Form.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "time/lines/JobTimesheet.h"

namespace tespr {

namespace {

// A write that failed: the action the user is told of; the transaction is rolled back.
struct AttachFailed {
    std::string action;
};

// The form's own save was refused (and told by the form): the transaction is rolled back quietly.
struct SaveUndone {};

// A line that may not be saved as it stands: rolled back, then told.
struct LineRefused {
    std::string text, caption;
};

void must(int rc, const char* action)
{
    if (rc != err::None)
        throw AttachFailed{action};
}


bool isBatchTimesheet(const PRTIMHD& h, const PRTIMHDJ& job)
{
    return h.TYPE == std::string_view("T") && h.BatchID == job.BATCHID.view();
}

// The employee's 'T' header of the batch, made when there is none; a handwritten or voided check's header
// of the same employee is passed over, as its lines are kept elsewhere.
Long headerOf(Session& s, const PRTIMHDJ& job, UShort employee)
{
    Long found = 0;
    eachRow<PRTIMHD>(s, PRTH::KEYBATCHEMPLOYEE, [&](const PRTIMHD& h) {
        if (!found && isBatchTimesheet(h, job))
            found = Long(h.TimesheetID);
    }, job.BATCHID.str(), employee);
    if (found)
        return found;
    Alias<PRTIMHD> h(s);
    clear(h);
    h.EmployeeID = employee;
    h.BatchID = job.BATCHID;
    h.ENDDATE = job.ENDDATE;
    h.TYPE = "T";
    h.TimesheetID = 0;     // numbered by the file
    must(add(h), " Inserting PRTimHd");
    return Long(h.TimesheetID);
}

// Removes each header of `left` that is a 'T' header of the batch without a line.
void dropEmpty(Session& s, const PRTIMHDJ& job, const std::set<Long>& left)
{
    for (Long id : left) {
        if (id <= 0)
            continue;
        Alias<PRTIMHD> h(s);
        h.TimesheetID = ULong(id);
        if (get(h, PRTH::KEYTIMESHEETID) != err::None || !isBatchTimesheet(h, job))
            continue;
        Alias<PRTIMDET> line(s);
        line.TIMESHEETID = id;
        const int rc = get(line, PRTD::KEYTIMESHEETID);
        if (rc == err::None)
            continue;
        if (rc != err::RecordNotFound && rc != err::RecordNotAvailable)
            throw AttachFailed{" Reading PRTimDet"};
        must(del(h), " Deleting PRTimHd");
    }
}

// Puts the line (in `line`) on its employee's header; answers the header it had before when it moved.
Long attach(Session& s, const PRTIMHDJ& job, Alias<PRTIMDET>& line)
{
    const Long header = headerOf(s, job, line.EMPLOYEEID);
    if (line.TIMESHEETID == header)
        return 0;
    const Long before = line.TIMESHEETID;
    line.TIMESHEETID = header;
    must(put(line), " Saving PRTimDet");
    return before;
}

// Runs `work` in one transaction over the time files; a failure is told and undone.
template <class F>
bool inTransaction(Session& s, F work)
{
    Transaction t(*s.database());
    if (int rc = t.begin({schemaOf<PRTIMHDJ>().table, schemaOf<PRTIMHD>().table, schemaOf<PRTIMDET>().table})) {
        message(s, err::text(rc) + " Saving PRTimDet", "", Icon::Hand);
        return false;
    }
    try {
        work();
        must(t.commit(), " Saving PRTimDet");
    } catch (const AttachFailed& failed) {
        const std::string text = errorText(s) + failed.action;
        t.rollback();
        message(s, text, "", Icon::Hand);
        return false;
    } catch (const SaveUndone&) {
        t.rollback();
        return false;
    } catch (const LineRefused& refused) {
        t.rollback();
        message(s, refused.text, refused.caption, Icon::Exclamation);
        return false;
    }
    return true;
}

// The row of a line form (the PRTIMDET buffer), saved in one transaction over the headers and lines: `place`
// puts the line on its timesheet first (or refuses), given the header the stored line is on now (0 for a
// new line's reservation), and `settle` follows the save with that header.
class LineRecord : public WrappedFormRecord {
public:
    LineRecord(Session& s, std::unique_ptr<FormRecord> inner, std::function<void(Long)> place,
               std::function<void(Long)> settle)
        : WrappedFormRecord(std::move(inner)), s_(s), place_(std::move(place)), settle_(std::move(settle))
    {
    }
    SaveResult insert() override { return onTimesheet([this] { return WrappedFormRecord::insert(); }); }
    SaveResult update() override { return onTimesheet([this] { return WrappedFormRecord::update(); }); }

private:
    template <class F>
    SaveResult onTimesheet(F save)
    {
        auto& PRTD = s_.buffer<PRTIMDET>();
        const Long had = PRTD.TIMESHEETID;
        SaveResult result = SaveResult::Refused;
        const bool done = inTransaction(s_, [&] {
            Long before = 0;
            if (PRTD.DetailID != 0) {
                Alias<PRTIMDET> stored(s_);
                stored.DetailID = PRTD.DetailID;
                if (get(stored, PRTD::KEYDETAILID) == err::None)
                    before = stored.TIMESHEETID;
            }
            place_(before);
            result = save();
            if (result != SaveResult::Saved)
                throw SaveUndone{};
            if (settle_)
                settle_(before);
        });
        if (done)
            return SaveResult::Saved;
        PRTD.TIMESHEETID = had;
        return result == SaveResult::Saved ? SaveResult::Refused : result;
    }

    Session& s_;
    std::function<void(Long)> place_, settle_;
};

} // namespace

bool AttachLinesToTimesheets(Session& s, const PRTIMHDJ& job)
{
    return inTransaction(s, [&] {
        // The ids first: writing a line while walking its key would move the walk.
        std::vector<ULong> ids;
        eachRow<PRTIMDET>(s, PRTD::KEYJOBTIMESHEETID, [&](const PRTIMDET& d) { ids.push_back(d.DetailID); },
                          job.JOBTIMESHEETID);
        std::set<Long> left;
        for (ULong id : ids) {
            Alias<PRTIMDET> line(s);
            line.DetailID = id;
            if (get(line, PRTD::KEYDETAILID) != err::None)
                continue;     // deleted by another clerk meanwhile
            if (Long before = attach(s, job, line))
                left.insert(before);
        }
        dropEmpty(s, job, left);
    });
}

std::unique_ptr<FormRecord> jobLineRecord(Session& s, std::unique_ptr<FormRecord> inner)
{
    auto job = std::make_shared<PRTIMHDJ>();
    return std::make_unique<LineRecord>(
        s, std::move(inner),
        [&s, job](Long) {
            *job = s.buffer<PRTIMHDJ>();
            auto& PRTD = s.buffer<PRTIMDET>();
            PRTD.TIMESHEETID = headerOf(s, *job, PRTD.EMPLOYEEID);
        },
        [&s, job](Long before) {
            if (before != s.buffer<PRTIMDET>().TIMESHEETID)
                dropEmpty(s, *job, {before});
        });
}

std::unique_ptr<FormRecord> timesheetLineRecord(Session& s, std::unique_ptr<FormRecord> inner)
{
    return std::make_unique<LineRecord>(
        s, std::move(inner),
        [&s](Long) {
            // Another clerk may have deleted the timesheet while the line was open: its line is not kept
            // without it. Read under the transaction, which the delete of a timesheet also takes.
            Alias<PRTIMHD> h(s);
            h.TimesheetID = ULong(s.buffer<PRTIMDET>().TIMESHEETID);
            if (h.TimesheetID == 0 || get(h, PRTH::KEYTIMESHEETID) != err::None)
                throw LineRefused{"The timesheet of this line was deleted by another user while the line was "
                                  "open.  The line cannot be saved.",
                                  "Timesheet Deleted"};
        },
        std::function<void(Long)>());
}

bool dropEmptyHeader(Session& s, const PRTIMHDJ& job, Long header)
{
    if (header <= 0)
        return true;
    return inTransaction(s, [&] { dropEmpty(s, job, {header}); });
}

bool claimJob(Session& s, const PRTIMHDJ& job)
{
    bool taken = false;
    const bool done = inTransaction(s, [&] {
        eachRow<PRTIMHDJ>(s, PRTHJ::KEYBATCHJOB, [&](const PRTIMHDJ& other) {
            taken = taken || other.JOBTIMESHEETID != job.JOBTIMESHEETID;
        }, job.BATCHID.str(), job.JobID.str());
        if (taken)
            return;
        // Through the form's own buffer, so that the form's save that follows finds the row as this left it;
        // a form given up takes the claim back with the rest of its work.
        must(put(On<PRTIMHDJ>(s)), " Saving PRTimHdJ");
    });
    if (taken) {
        if (s.AUDIBLEBEEPS)
            s.ui().beep();
        const std::string id = job.JobID.str();
        message(s, "Job " + id + " already exists in this batch, changes made to this job should be made in that "
                   "batch item .", "Job already in batch", Icon::Exclamation);
    }
    return done && !taken;
}

bool removeJobTimesheet(Session& s, const PRTIMHDJ& job, bool withHeader)
{
    return inTransaction(s, [&] {
        std::vector<ULong> ids;
        std::set<Long> left;
        eachRow<PRTIMDET>(s, PRTD::KEYJOBTIMESHEETID, [&](const PRTIMDET& d) {
            ids.push_back(d.DetailID);
            left.insert(d.TIMESHEETID);
        }, job.JOBTIMESHEETID);
        for (ULong id : ids) {
            Alias<PRTIMDET> line(s);
            line.DetailID = id;
            if (get(line, PRTD::KEYDETAILID) == err::None)
                must(del(line), " Deleting PRTimDet");
        }
        dropEmpty(s, job, left);
        if (withHeader) {
            Alias<PRTIMHDJ> row(s);
            row.JOBTIMESHEETID = job.JOBTIMESHEETID;
            if (get(row, PRTHJ::KEYJOBTIMESHEETID) == err::None)
                must(del(row), " Deleting PRTimHdJ");
        }
    });
}

} // namespace tespr
