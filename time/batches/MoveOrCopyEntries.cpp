// Moving or copying the chosen entries of one batch into another. Every entry goes with all that hangs on
// it (lines, a handwritten check's deductions, notes, attachments) and its job lines are put on the target
// batch's job timesheets, all in one transaction: a refusal changes nothing, and a failure midway undoes
// the whole move or copy, so that no entry is ever left half in one batch and half in the other.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/batches/BatchWork.h"
#include "time/batches/Batches.h"
#include "time/batches/ExecutiveEntries.h"

namespace tespr {

namespace moving {

namespace fs = std::filesystem;

constexpr const char* timesheetKind = "PRTimHd";

// A write that failed: the action the user is told of; everything done so far is rolled back.
struct Failed {
    std::string action;
};

void must(int rc, const char* action)
{
    if (rc != err::None)
        throw Failed{action};
}


std::string shortDate(Date d) { return clip(left(format(d, "@d1"))); }

bool sameUser(std::string_view a, std::string_view b) { return upper(clip(a)) == upper(clip(b)); }

void forgetPending(BatchModule& m)
{
    m.moveKind.clear();
    m.MoveQueue.clear();
    m.moveSourceBatch = 0;
}

// The period end date all headers of the batch share; none when it is empty or two of them differ.
Date commonEndDate(Session& s, const std::string& batch)
{
    std::optional<Date> common;
    bool differ = false;
    eachRow<PRTIMHD>(s, PRTH::KEYBATCHID, [&](const PRTIMHD& h) {
        if (!common)
            common = h.ENDDATE;
        else if (*common != h.ENDDATE)
            differ = true;
    }, batch);
    return differ || !common ? Date() : *common;
}

// Another clerk's mark on the target: asked as the entry commands ask, unless the batch is tagged here
// or the holder is no longer signed on to the company. False when the clerk cancels.
bool targetInUseAccepted(Session& s, const PRBATCH& target)
{
    const std::string holder = clip(target.INUSE.view());
    if (holder.empty() || sameUser(holder, s.USERID))
        return true;
    for (auto tag : postingGlobals(s).TAGQUE)
        if ((tag & 0xFFFF) == target.BatchID)
            return true;
    Alias<NETUSER> net(s);
    net.UserID = holder;
    net.CompanyID = s.COMPANYID;
    if (get(net, NET::KEYUSERCOMPANY) != err::None)
        return true;
    return message(s,
                   "This timesheet batch is flagged as being in use |by user " + holder +
                       ".  If you suspect that user " + holder + "|is not currently using the batch, please check.|"
                       "If you are certain there are no other users entering |or posting in this batch, you may "
                       "select Proceed.",
                   "Batch In Use", Icon::Exclamation, "&Cancel|&Proceed") == 2;
}

// The busy cursor while the rows are written.
struct BusyCursor {
    explicit BusyCursor(Session& s) : s(s) { s.ui().setCursor(Cursor::Wait); }
    ~BusyCursor() { s.ui().setCursor(Cursor::Arrow); }
    Session& s;
};

// Writes the entries into the target inside the caller's transaction.
class EntryWriter {
public:
    EntryWriter(Session& s, const PRBATCH& target, Date newEnd)
        : s_(s), target_(target), batch_(std::to_string(target.BatchID)), newEnd_(newEnd)
    {
    }

    void move(Alias<PRTIMHD>& h)
    {
        h.BatchID = batch_;
        if (newEnd_)
            h.ENDDATE = newEnd_;
        must(put(h), " Saving PRTimHd");
        for (ULong id : lineIds(h.TimesheetID)) {
            Alias<PRTIMDET> line(s_);
            line.DetailID = id;
            must(get(line, PRTD::KEYDETAILID), " Reading PRTimDet");
            retarget(line, h.ENDDATE);
            must(put(line), " Saving PRTimDet");
        }
    }

    void copy(const Alias<PRTIMHD>& h)
    {
        const ULong from = h.TimesheetID;
        const auto lines = lineIds(from);
        std::vector<ULong> notes, images, deductions;
        eachRow<NOTES>(s_, NOTE::KEYENTITYID, [&](const NOTES& n) { notes.push_back(n.RECORDID); },
                       timesheetKind, std::to_string(from));
        eachRow<IMAGES>(s_, IMG::KEYTYPENUMERICID, [&](const IMAGES& i) { images.push_back(i.RECORDID); },
                        timesheetKind, Long(from));
        eachRow<PRHCKDET>(s_, PRHCD::KEYTIMESHEETID, [&](const PRHCKDET& d) { deductions.push_back(d.RECORDID); },
                          Long(from));

        Alias<PRTIMHD> copy(s_);
        static_cast<PRTIMHD&>(copy) = h;
        copy.TimesheetID = 0;    // numbered by the file
        copy.BatchID = batch_;
        if (newEnd_)
            copy.ENDDATE = newEnd_;
        must(add(copy), " Inserting PRTimHd");
        const ULong to = copy.TimesheetID;

        for (ULong id : lines) {
            Alias<PRTIMDET> line(s_);
            line.DetailID = id;
            must(get(line, PRTD::KEYDETAILID), " Reading PRTimDet");
            line.TIMESHEETID = Long(to);
            line.DetailID = 0;
            retarget(line, copy.ENDDATE);
            must(add(line), " Inserting PRTimDet");
        }
        for (ULong id : notes) {
            Alias<NOTES> note(s_);
            note.RECORDID = id;
            must(get(note, NOTE::KEYRECORDID), " Reading Notes");
            note.RECORDID = 0;
            note.ENTITYID = std::to_string(to);
            must(add(note), " Inserting Notes");
        }
        for (ULong id : images)
            copyAttachment(id, to);
        for (ULong id : deductions) {
            Alias<PRHCKDET> d(s_);
            d.RECORDID = id;
            must(get(d, PRHCD::KEYRECORDID), " Reading PRHCkDet");
            d.RECORDID = 0;
            d.TIMESHEETID = Long(to);
            must(add(d), " Inserting PRHCkDet");
        }
    }

    // The source batch's job timesheets that moved lines left without any line.
    void dropLeftJobTimesheets()
    {
        for (ULong id : leftJobs_) {
            Alias<PRTIMDET> line(s_);
            line.JOBTIMESHEETID = id;
            if (get(line, PRTD::KEYJOBTIMESHEETID) == err::None)
                continue;
            Alias<PRTIMHDJ> job(s_);
            job.JOBTIMESHEETID = id;
            if (get(job, PRTHJ::KEYJOBTIMESHEETID) == err::None && clip(job.BATCHID.view()) != batch_)
                must(del(job), " Deleting PRTimHdJ");
        }
    }

    // The copies' stored attachment files, removed again when the copy is undone.
    void removeStoredCopies()
    {
        auto& IMG = s_.buffer<IMAGES>();
        const IMAGES kept = IMG;
        for (ULong id : storedImages_) {
            IMG.RECORDID = id;
            REMOVEIMAGEFILE(s_);
        }
        IMG = kept;
    }

private:
    std::vector<ULong> lineIds(ULong timesheet)
    {
        std::vector<ULong> ids;
        eachRow<PRTIMDET>(s_, PRTD::KEYTIMESHEETID, [&](const PRTIMDET& d) { ids.push_back(d.DetailID); },
                          Long(timesheet));
        return ids;
    }

    // A line in its new batch: the batch number it carries, and a job line onto the target's job timesheet
    // of its job.
    void retarget(Alias<PRTIMDET>& line, Date end)
    {
        line.BatchID = target_.BatchID;
        const bool jobLine = line.JOBTIMESHEETID != 0 || clip(line.DETAILTYPE.view()) == "Job";
        if (!jobLine)
            return;
        std::string job = clip(line.JobID.view());
        if (job.empty() && line.JOBTIMESHEETID != 0) {
            Alias<PRTIMHDJ> old(s_);
            old.JOBTIMESHEETID = line.JOBTIMESHEETID;
            if (get(old, PRTHJ::KEYJOBTIMESHEETID) == err::None)
                job = clip(old.JobID.view());
        }
        if (line.JOBTIMESHEETID != 0)
            leftJobs_.insert(line.JOBTIMESHEETID);
        line.JOBTIMESHEETID = job.empty() ? 0 : targetJobTimesheet(job, end, line.Date_);
    }

    // The target batch's job timesheet of the job, made when it has none; the file numbers a new one, so
    // that two clerks never share a number.
    ULong targetJobTimesheet(const std::string& job, Date end, Date day)
    {
        if (auto it = jobs_.find(job); it != jobs_.end())
            return it->second;
        ULong found = 0;
        eachRow<PRTIMHDJ>(s_, PRTHJ::KEYBATCHJOB, [&](const PRTIMHDJ& j) {
            if (!found)
                found = j.JOBTIMESHEETID;
        }, batch_, job);
        if (!found) {
            Alias<PRTIMHDJ> j(s_);
            clear(j);
            j.BATCHID = batch_;
            j.JobID = job;
            j.ENDDATE = end;
            j.LastTimesheetDate = day;
            j.JOBTIMESHEETID = 0;
            must(add(j), " Inserting PRTimHdJ");
            found = j.JOBTIMESHEETID;
        }
        jobs_[job] = found;
        return found;
    }

    // The row of the attachment for the copy, and a stored copy of its file under the file's own name.
    void copyAttachment(ULong id, ULong to)
    {
        Alias<IMAGES> source(s_);
        source.RECORDID = id;
        must(get(source, IMG::KEYRECORDID), " Reading Images");
        auto& IMG = s_.buffer<IMAGES>();
        const IMAGES kept = IMG;
        IMG = source;
        const std::string extracted = EXTRACTIMAGEFILE(s_);

        Alias<IMAGES> copy(s_);
        static_cast<IMAGES&>(copy) = source;
        copy.RECORDID = 0;
        copy.NUMERICID = Long(to);
        const int rc = add(copy);
        bool stored = true;
        if (rc == err::None) {
            storedImages_.push_back(copy.RECORDID);
            IMG = copy;
            if (extracted.empty())
                STOREIMAGEFILE(s_);   // the source has no stored copy: the original file, if it is still there
            else
                stored = storeUnderName(extracted, fs::path(source.FILENAME.str()).filename().string());
        }
        IMG = kept;
        if (!extracted.empty()) {
            std::error_code ec;
            fs::remove(extracted, ec);
        }
        must(rc, " Inserting Images");
        if (!stored)
            throw Failed{" Storing Images"};
    }

    // Stores the written-out file for the IMAGES buffer's row under `name`, from a private folder removed
    // after.
    bool storeUnderName(const std::string& extracted, std::string name)
    {
        auto& IMG = s_.buffer<IMAGES>();
        std::string folder = (fs::temp_directory_path() / "tespr-attach-XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            return false;
        if (name.empty() || name == "." || name == "..")
            name = fs::path(extracted).filename().string();
        std::error_code ec;
        const fs::path named = fs::path(folder) / name;
        bool stored = fs::copy_file(extracted, named, ec);
        if (stored) {
            const auto original = IMG.FILENAME;
            IMG.FILENAME = named.string();
            stored = STOREIMAGEFILE(s_, {named});   // this run's own copy, moved in
            IMG.FILENAME = original;
        }
        fs::remove_all(folder, ec);
        return stored;
    }

    Session& s_;
    const PRBATCH& target_;
    std::string batch_;
    Date newEnd_;
    std::map<std::string, ULong> jobs_;
    std::set<ULong> leftJobs_;
    std::vector<ULong> storedImages_;
};

void moveOrCopy(Session& s, std::uint16_t targetBatch, const BatchWindowLink& window)
{
    auto& m = batchModule(s);
    if (m.MoveQueue.empty()) {
        forgetPending(m);
        return;
    }
    const bool copying = m.moveKind == "Copy";
    const std::string op = copying ? "Copy" : "Move";
    const std::string verb = copying ? "copy" : "move";

    Alias<PRBATCH> target(s);
    target.BatchID = targetBatch;
    if (get(target, PRB::KEYBATCHID) != err::None) {
        message(s, "Batch " + std::to_string(targetBatch) + " is no longer on file.", "Cannot " + op,
                Icon::Exclamation);
        forgetPending(m);
        return;
    }
    const std::string batch = std::to_string(targetBatch);

    if (target.Secure != 0 && !sameUser(target.UserID.view(), s.USERID)) {
        message(s, "The target batch is a secure batch belonging|to user " + clip(target.UserID.view()) +
                       ". Please drag to another batch.",
                "Secure Batch", Icon::Exclamation);
        forgetPending(m);
        return;
    }

    // The selected headers as they are now, in the order of the selection.
    std::vector<PRTIMHD> chosen;
    std::set<UShort> employees;
    for (auto& e : m.MoveQueue) {
        Alias<PRTIMHD> h(s);
        h.TimesheetID = e.MQTIMESHEETID;
        if (get(h, PRTH::KEYTIMESHEETID) == err::None)
            chosen.push_back(h);
        employees.insert(e.MQEMPLOYEEID);
    }
    for (auto& h : chosen)
        employees.insert(h.EmployeeID);

    // Executives' entries are refused before anything names an employee.
    for (UShort e : employees)
        if (executiveRefused(s, e)) {
            refuseExecutive(s, verb + " executive payroll entries.");
            forgetPending(m);
            return;
        }

    std::optional<UShort> present;
    eachRow<PRTIMHD>(s, PRTH::KEYBATCHID, [&](const PRTIMHD& h) {
        if (!present && employees.count(h.EmployeeID))
            present = h.EmployeeID;
    }, batch);
    if (present) {
        Alias<PREMP> e(s);
        e.EmployeeID = *present;
        get(e, PRE::KEYEMPLOYEEID);
        message(s, "A timesheet for " + clip(e.FullName.view()) + " already|exists in the target batch. You cannot have |"
                   "more than one timesheet for an employee in|a batch.",
                "Employee Already Exists", Icon::Exclamation);
        forgetPending(m);
        return;
    }

    if (target.REPEATING) {
        for (auto& h : chosen)
            if (h.TYPE == std::string_view("V") || h.TYPE == std::string_view("S")) {
                if (s.AUDIBLEBEEPS)
                    s.ui().beep();
                message(s, "Voids cannot be " + std::string(copying ? "copied" : "moved") + " into a Repeating Batch.",
                        "Cannot " + op + " Void", Icon::Exclamation);
                return;   // the selection waits for a Paste on another batch
            }
    }

    if (!targetInUseAccepted(s, target)) {
        forgetPending(m);
        return;
    }

    Date newEnd;
    const Date common = commonEndDate(s, batch);
    if (common && !chosen.empty() && common != chosen.front().ENDDATE) {
        const bool one = m.MoveQueue.size() == 1;
        const std::string subject = one ? "The timesheet you are " + std::string(copying ? "copying" : "moving") + " has"
                                        : "The timesheets you are " + std::string(copying ? "copying" : "moving") + " have";
        if (message(s, "The timesheets in the target batch have pay period end date of|" + shortDate(common) + ". " +
                           subject + " a pay period end date|of " + shortDate(chosen.front().ENDDATE) +
                           ". Would you like to change the pay period to match|the target batch?",
                    "Change Period End Date?", Icon::Question, "&Yes|&No") == 1)
            newEnd = common;
    }

    {
        BusyCursor busy(s);
        Transaction t(*s.database());
        if (int rc = t.begin({schemaOf<PRTIMHD>().table, schemaOf<PRTIMDET>().table, schemaOf<PRHCKDET>().table,
                              schemaOf<NOTES>().table, schemaOf<IMAGES>().table, schemaOf<PRTIMHDJ>().table})) {
            message(s, err::text(rc) + " Saving PRTimHd", "Cannot " + op, Icon::Hand);
            forgetPending(m);
            return;
        }
        EntryWriter writer(s, target, newEnd);
        try {
            for (auto& e : m.MoveQueue) {
                Alias<PRTIMHD> h(s);
                h.TimesheetID = e.MQTIMESHEETID;
                must(get(h, PRTH::KEYTIMESHEETID), " Reading PRTimHd");
                if (copying)
                    writer.copy(h);
                else
                    writer.move(h);
            }
            writer.dropLeftJobTimesheets();
            must(t.commit(), " Saving PRTimHd");
        } catch (const Failed& failed) {
            const std::string text = errorText(s) + failed.action;
            t.rollback();
            writer.removeStoredCopies();
            message(s, text, "Cannot " + op, Icon::Hand);
            forgetPending(m);
            if (window.refreshAll)
                window.refreshAll();
            return;
        }
    }

    if (window.refreshAll)
        window.refreshAll();
    else if (window.refreshBatches)
        window.refreshBatches();
    if (window.pressLater)
        window.pressLater("?DASUNTAGALL");
    forgetPending(m);
}

} // namespace moving

void MoveOrCopyEntries(Session& s, std::uint16_t targetBatch, const BatchWindowLink& window)
{
    moving::moveOrCopy(s, targetBatch, window);
}

} // namespace tespr
