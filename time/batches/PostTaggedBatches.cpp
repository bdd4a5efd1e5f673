// "Post Tagged Batches": the checks before a posting, the posting mark, the hand-off of the tagged batches
// to the posting service and the upkeep after a posting it kept.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Ui.h"
#include "platform/window/Messages.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/batches/BatchWork.h"
#include "time/batches/PostingChecks.h"
#include "suite/posting/Posting.h"

namespace tespr {

namespace {

// Takes a payroll posting from the clerk's command to its closing message in one straight run:
// PostTaggedBatches calls the checks in turn, and the first that fails or is declined ends the
// command before anything is posted. The checks reach the timesheets through taggedBatches,
// headersOf and linesOf, which lead from the tag list in the posting globals down to the single
// lines. After the checks a posting mark is taken, a MarkRelease object takes charge of it, and
// the posting service is called by name. POSTTYPE in the payroll globals carries the request to
// the service and the outcome back.
constexpr const char* productName = "Tessaro";
constexpr std::size_t reminderWidth = 1000;

// Narrows each tag to its low 16 bits, the width headersOf takes, and keeps the order of TAGQUE. A
// tag of 12 stays 12, while 65539 (0x10003) comes out as 3.
std::vector<std::uint16_t> taggedBatches(Session& s)
{
    std::vector<std::uint16_t> out;
    for (std::uint32_t tag : postingGlobals(s).TAGQUE)
        out.push_back(static_cast<std::uint16_t>(tag & 0xFFFF));
    return out;
}

// The entries of a batch in batch key order.
std::vector<PRTIMHD> headersOf(Session& s, std::uint16_t batch)
{
    std::vector<PRTIMHD> out;
    Alias<PRTIMHD> h(s);
    // The prefix holds the walk to one batch; without it the loop would run on into the batches
    // that follow in the key. The batch goes in as text, so 12 becomes "12", while linesOf gives
    // its timesheet number as an integer.
    h.fileBuffer().prefix = {std::to_string(batch)};
    set(h, PRTH::KEYBATCHID);
    while (next(h) == err::None)
        out.push_back(h);
    return out;
}

std::vector<PRTIMDET> linesOf(Session& s, const PRTIMHD& h)
{
    std::vector<PRTIMDET> out;
    Alias<PRTIMDET> l(s);
    l.fileBuffer().prefix = {std::int64_t(h.TimesheetID)};
    set(l, PRTD::KEYTIMESHEETID);
    while (next(l) == err::None)
        out.push_back(l);
    return out;
}

// Answers nullopt when no employee has this number. The callers treat that differently:
// executiveRefused and employeesAndPeriods pass over the timesheet, while commissionReminder keeps
// the entry with a blank name.
std::optional<PREMP> employee(Session& s, std::uint32_t id)
{
    Alias<PREMP> e(s);
    e.EmployeeID = static_cast<UShort>(id);
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        return std::nullopt;
    return static_cast<PREMP&>(e);
}

SYSTEMS company(Session& s)
{
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    // Without a company record the caller gets a cleared one, so the settings tested later, such
    // as CREATEAPINVOICE, read as switched off.
    if (next(sys) != err::None)
        clear(sys);
    return sys;
}

// The message box beeps first when the user wants audible beeps.
void refuseForRights(Session& s, const std::string& text)
{
    message(s, text, "Access Denied", Icon::Hand);
}

// A private folder for the downloaded files, removed with everything in it.
struct DownloadFolder {
    DownloadFolder()
    {
        // mkdtemp writes the generated name over the six X characters, so it needs a writable
        // string and not a literal. When it fails, path stays empty, and januaryReminder takes
        // that as a reason to go without the reminder.
        std::string pattern = (processTempFolder() / "federal-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~DownloadFolder()
    {
        // With an error_code a failed removal is reported there instead of being thrown. An
        // exception leaving a destructor would end the program.
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// In January: the published federal values compared with the company's Social Security wage limit. False
// when the clerk cancels the posting.
bool januaryReminder(Session& s)
{
    // The reminder is advice and does not hold up a posting by itself: another month, no server,
    // no folder or no download each return true, and the posting goes on.
    const Date today = s.clock().today();
    if (today.month() != 1)
        return true;
    const std::string server = federalValuesServer(s);
    if (server.empty())
        return true;
    DownloadFolder folder;
    if (folder.path.empty())
        return true;
    const auto link = folder.path / "zlink.zw";
    // This first file only shows whether the server delivers; its content is not read here, and
    // when it does not arrive the second download is not tried.
    DownloadUrlToFile(s, link.string(), server + "/zlink.zw");
    if (!std::filesystem::exists(link))
        return true;
    const auto values = folder.path / "FedTax.ini";
    DownloadUrlToFile(s, values.string(), server + "/FedTax.ini");

    const SYSTEMS sys = company(s);
    const IniFile published(values);
    // Missing keys fall back to values that keep the reminder quiet. The limit defaults to the
    // company's own, so the comparison below finds them equal. With a company limit of 100000, a
    // published 105000 and an effective day already reached, the clerk is asked; if the effective
    // day is still ahead, he is not.
    const long long effective = published.getInt("Federal Taxes", "Effective Date Code", 0);
    const Decimal limit = published.getDecimal("Federal Taxes", "Social Security Wage Limit", sys.SSLIMIT.value());
    if (today.dayNumber() < effective || limit == sys.SSLIMIT.value())
        return true;

    std::string text = "Have you updated your Federal Tax Withholding Tables |for the " +
                       std::to_string(today.year()) + " tax year? |" +
                       "If you have not, please go to Setup > Accounting Options >|";
    if (payrollGlobals(s).COUNTRY != "Canada")
        text += std::string("Payroll Options > Federal Taxes and click the 'Automatic|") + "Update button. |" +
                "You should also check to make sure your state tax tables|" + "are current.";
    else
        text += std::string("Payroll Options > Federal Taxes and make any necessary |") + "changes.|" +
                "You should also check to make sure your provincial tax |" + "tables are current.";
    return message(s, text, "Federal Tax Withholding Table Reminder", Icon::Exclamation,
                   "Continue|Cancel Posting") == 1;
}

bool mayPost(Session& s, const USERFILE& user)
{
    if (!user.PostPayrollTimesheets) {
        refuseForRights(s, "This user is not allowed to post payroll timesheets.");
        return false;
    }
    if (!user.ViewWageRates) {
        refuseForRights(s, "This user is not allowed to view employee rate |information, and therefore is also "
                           "disallowed |from posting payroll timesheets.");
        return false;
    }
    return true;
}

// With nothing tagged the highlighted batch is tagged (the tag command's owner rule and in-use warning).
bool tagHighlighted(Session& s, const BatchWindowLink& window)
{
    if (!postingGlobals(s).TAGQUE.empty())
        return true;
    const auto& PRB = s.buffer<PRBATCH>();
    // No highlighted batch is not a refusal here. The tag list stays empty, and PostTaggedBatches
    // tells the clerk so when it tests the list next.
    if (PRB.BatchID == 0)
        return true;
    // Only a batch marked Secure is held to its owner; others may be tagged by another user. The
    // user ids are compared without regard to case or trailing blanks, so "JB " and "jb" are the
    // same owner.
    if (!equalNoCase(clip(PRB.UserID.view()), clip(s.USERID)) && PRB.Secure) {
        message(s, "This batch can only be tagged by user " + clip(PRB.UserID.view()) + ".", "Unable to Tag Batch",
                Icon::Exclamation);
        return false;
    }
    ToggleBatchTag(s, window);
    return true;
}

// The first remittance setting of the posting whose payables batch another clerk has open.
std::optional<BusyAPBatch> busyPayablesBatch(Session& s, const SYSTEMS& sys)
{
    // The open payables batches are gathered first, keyed by number. Each remittance setting then
    // costs one lookup, and when no batch is open the walk through the tagged timesheets is not
    // needed.
    std::map<std::uint32_t, std::string> busy;
    Alias<APBATCH> ap(s);
    set(ap.fileBuffer(), -1);
    while (next(ap) == err::None)
        if (!clip(ap.InUse.view()).empty())
            busy.emplace(ap.BATCHID, clip(ap.InUse.view()));
    if (busy.empty())
        return std::nullopt;
    std::optional<BusyAPBatch> found;
    // Keeps the first clash and ignores later ones, so the order of the calls below decides which
    // batch the clerk is told about. A vendor or batch of 0 counts as not set: vendor 40 with
    // batch 0 is passed over.
    auto check = [&](std::uint32_t vendor, std::uint32_t batch) {
        if (found || vendor == 0 || batch == 0)
            return;
        if (auto it = busy.find(batch); it != busy.end())
            found = BusyAPBatch{batch, it->second};
    };
    if (sys.CREATEAPINVOICE) {
        check(sys.FEDTAXVENDORID, sys.FEDTAXBATCH);
        check(sys.SSVENDORID, sys.SSBATCH);
        check(sys.MCVENDORID, sys.MCBATCH);
        check(sys.FEDUNEMPVENDORID, sys.FEDUNEMPBATCH);
    }
    // Collected over all the tagged batches before any lookup, so each state's settings are read
    // once however many lines name it. The vector keeps the states in the order they first appear,
    // which is also the order they are checked in.
    std::vector<std::string> states;
    std::set<std::uint32_t> employees;
    for (auto batch : taggedBatches(s))
        for (auto& h : headersOf(s, batch))
            for (auto& line : linesOf(s, h)) {
                const std::string state = clip(line.State.view());
                if (!state.empty() && std::find(states.begin(), states.end(), state) == states.end())
                    states.push_back(state);
                employees.insert(line.EMPLOYEEID);
            }
    for (auto& state : states) {
        Alias<PRSTATE> st(s);
        st.StateID = state;
        if (get(st, PRS::KEYSTATEID) != err::None)
            continue;
        check(st.TAXVENDORID, st.TAXBATCH);
        check(st.WCVENDORID, st.WCBATCH);
        check(st.LBVENDORID, st.LBBATCH);
        check(st.UNEMPVENDORID, st.UNEMPBATCH);
        check(st.SDIVENDORID, st.SDIBATCH);
    }
    Alias<PREMPD> ded(s);
    set(ded.fileBuffer(), -1);
    // Testing found before next means that no deduction is read once a clash is known. The file is
    // walked whole, so the employees set picks out the people who have lines in this posting.
    while (!found && next(ded) == err::None)
        if (employees.count(ded.EmployeeID)) {
            check(ded.VENDORID, ded.APBATCHID);
            check(ded.MATCHVENDORID, ded.MATCHAPBATCHID);
        }
    return found;
}

bool executiveRefused(Session& s)
{
    // A user with the EXECPR right skips the reading of the timesheets altogether. For the others
    // the first executive found ends the search, and the message names the user but not the
    // employee.
    if (userRights(s).EXECPR)
        return false;
    for (auto batch : taggedBatches(s))
        for (auto& h : headersOf(s, batch))
            if (auto e = employee(s, h.EmployeeID); e && e->Executive) {
                refuseForRights(s, "User " + clip(s.USERID) + " is not authorized to post executive timesheets.");
                return true;
            }
    return false;
}

// Inactive and terminated employees, then batches holding more than one period end. False: the clerk
// stopped the posting.
bool employeesAndPeriods(Session& s)
{
    // Only one batch is remembered, the last with mixed period ends, and it is asked about after
    // all the employee questions. If batches 4 and 7 are both mixed, the question names 7.
    std::optional<std::uint16_t> mismatch;
    for (auto batch : taggedBatches(s)) {
        std::optional<Date> previous;
        for (auto& h : headersOf(s, batch)) {
            // Each header is compared with the one before it in the same batch. Because previous
            // starts empty for each batch, batch 4 ending on the 7th and batch 5 ending on the
            // 14th raise no question.
            if (previous && *previous != h.ENDDATE)
                mismatch = batch;
            previous = h.ENDDATE;
            auto e = employee(s, h.EmployeeID);
            // Only Status 0 leads to a question, and it is asked for each such timesheet, so an
            // employee with two timesheets is asked about twice. TerminationDate then chooses
            // between the two wordings. Any answer but the first button stops the posting.
            if (!e || e->Status != 0)
                continue;
            const std::string who = "This posting includes a timesheet for employee " + std::to_string(h.EmployeeID) +
                                    " (" + clip(e->FullName.view()) + ")|";
            const std::string question = "Do you wish to continue with this timesheet posting?";
            const int answer =
                e->TerminationDate
                    ? message(s, who + "who was terminated on " + trim(format(e->TerminationDate, "@d4")) + ".|" + question,
                              "Terminated Employee Found", Icon::Question, "&Yes|&No", 2)
                    : message(s, who + "who has been marked as Inactive.|" + question, "Inactive Employee Found",
                              Icon::Question, "&Yes|&No", 2);
            if (answer != 1)
                return false;
        }
    }
    if (!mismatch)
        return true;
    return message(s,
                   std::string(productName) + " has found that batch " + std::to_string(*mismatch) + " contains |" +
                       "timesheets with different pay period ending dates.  |" +
                       "Are you sure you want to proceed with the posting?",
                   "Confirm Period End Date Mismatch", Icon::Question, "&Yes|&No") == 1;
}

// An employee as the reminder lists him, identified by his number. The unpaid amount is summed
// only after the list is complete, and sortName is filled only for the employee tab.
struct CommissionReminder {
    std::uint32_t employee = 0;
    std::string name;
    Decimal unpaid;
    std::string sortName;
};

// False when the clerk cancels to add unpaid commissions first.
bool commissionReminder(Session& s, EntryTab tab)
{
    std::vector<CommissionReminder> list;
    auto add = [&](std::uint32_t id, bool sorted) {
        // An employee with timesheets in several batches gets one entry; a second would list the
        // same commissions again.
        if (std::any_of(list.begin(), list.end(), [&](auto& c) { return c.employee == id; }))
            return;
        auto e = employee(s, id);
        CommissionReminder c{id, e ? clip(e->FullName.view()) : std::string(), Decimal(), {}};
        // Padding each part to 20 characters keeps the last name in charge of the order. Run
        // together without it, LEE ZOE would come after LEEDS AMY, because Z follows D in the
        // fourth place.
        if (sorted && e)
            c.sortName = padTo(e->LastName.view(), 20) + padTo(e->FirstName.view(), 20) + padTo(e->Middle.view(), 20);
        list.push_back(std::move(c));
    };
    for (auto batch : taggedBatches(s)) {
        if (tab == EntryTab::Employee) {
            for (auto& h : headersOf(s, batch))
                add(h.EmployeeID, true);
            continue;
        }
        Alias<PRTIMHDJ> job(s);
        job.fileBuffer().prefix = {std::to_string(batch)};
        set(job, PRTHJ::KEYBATCHID);
        while (next(job) == err::None) {
            Alias<PRTIMDET> l(s);
            l.fileBuffer().prefix = {std::int64_t(job.JOBTIMESHEETID)};
            set(l, PRTD::KEYJOBTIMESHEETID);
            while (next(l) == err::None)
                add(l.EMPLOYEEID, false);
        }
    }
    // On the job tab each sortName is empty, so all entries compare equal and the stable sort
    // leaves them in the order their lines were read.
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.sortName < b.sortName; });
    for (auto& c : list) {
        Alias<ARINVC> ar(s);
        ar.fileBuffer().prefix = {std::int64_t(c.employee)};
        set(ar, ARIC::KEYEMPLOYEEID);
        while (next(ar) == err::None)
            if (ar.Paid == 0 && ar.TIMHDID == 0)
                c.unpaid = c.unpaid + ar.COMMISSIONAMOUNT.value();
    }
    // Goes by the sum, not by whether entries exist: open commissions of 50 and -50 cancel out and
    // drop the employee from the list.
    std::erase_if(list, [](auto& c) { return c.unpaid == Decimal(0); });
    if (list.empty())
        return true;
    std::string text = "The following employees have unpaid commissions in the|indicated amounts:||";
    for (auto& c : list)
        text += "(" + std::to_string(c.employee) + ") " + c.name + ": " +
                clip(cutTo(EDITCURRENCY(c.unpaid, "Amount", ""), 32)) + "|";
    // The list is cut before the closing sentence is added, so a long list loses its tail but the
    // clerk still reads what he can do about it.
    text = cutTo(text, reminderWidth) + "|" + "You may cancel this posting and add these commissions at|" +
           "this time if you choose.";
    return message(s, text, "Unpaid Commission Reminder", Icon::Exclamation, "Continue|Cancel") == 1;
}

// Lets the mark go however the command ends.
struct MarkRelease {
    Session& s;
    // True while the destructor still has a mark to release.
    bool armed = true;
    ~MarkRelease()
    {
        if (armed)
            releasePosting(s);
    }
    void now()
    {
        // Disarmed before the release is tried. If the release fails, the clerk gets one file
        // message and the destructor does not repeat the attempt.
        armed = false;
        if (releasePosting(s) != err::None)
            FileErrorMessage(s, " Saving NetUser");
    }
};

} // namespace

// Run by the posting service through the upkeep hook, which PostTaggedBatches sets for the length
// of the posting call only.
void afterPostingUpkeep(Session& s)
{
    RollForwardRepeatingBatches(s);
    payrollGlobals(s).POSTTYPE = 0;
    RebuildJobTimesheetHeaders(s);
    UpdateJobLastPayrollDates(s);
}

// The tagged batches as the clerk reads them: "batch 3" or "batches 1, 2 and 5".
static std::string taggedBatchesText(const std::vector<std::uint32_t>& tags)
{
    std::string text = tags.size() == 1 ? "batch " : "batches ";
    // The last tag is tested before the comma case, so with two tags the second gets " and ": 3
    // and 7 give "batches 3 and 7". The caller has already turned away an empty list.
    for (std::size_t i = 0; i < tags.size(); ++i)
        text += (i == 0 ? "" : i + 1 == tags.size() ? " and " : ", ") + std::to_string(tags[i]);
    return text;
}

void PostTaggedBatches(Session& s, const BatchWindowLink& window)
{
    if (!januaryReminder(s))
        return;

    Alias<USERFILE> user(s);
    user.USERID = clip(s.USERID);
    // A user without a record gets a cleared one, whose posting right is off, so mayPost refuses
    // him.
    if (get(user, USR::KEYUSERID) != err::None)
        clear(user);
    if (!mayPost(s, user))
        return;

    // The batch is tagged first, so that the payables check below sees what will be posted.
    if (!tagHighlighted(s, window))
        return;
    auto& g = postingGlobals(s);
    if (g.TAGQUE.empty()) {
        message(s, "No batch is tagged, so there is nothing to post.", "Post Tagged Batches", Icon::Exclamation);
        return;
    }

    const SYSTEMS sys = company(s);
    // Needs the tags to be settled, since it reads the states and employees of the tagged batches
    // to know which payables settings matter.
    if (auto busy = busyPayablesBatch(s, sys)) {
        ShowAPBatchInUse(s, *busy);
        return;
    }
    // Refused before any question names an employee the clerk may not see.
    if (executiveRefused(s))
        return;
    if (!employeesAndPeriods(s))
        return;
    // The list is built only when the company setting is exactly 1. A window that supplies no
    // entryTab is treated as showing the employee tab.
    if (sys.WARNUNPAIDCOMMISSION == 1 &&
        !commissionReminder(s, window.entryTab ? window.entryTab() : EntryTab::Employee))
        return;

    // Every check passed: the clerk says the word before anything is posted (asked before the mark, so that
    // no other clerk is held off while this one makes up his mind).
    const std::string batches = taggedBatchesText(g.TAGQUE);
    // Without clerkAsked there is neither this question nor the closing message. The batch text is
    // built before the posting because the closing message uses it again, whatever the posting
    // does to TAGQUE.
    if (window.clerkAsked &&
        message(s, "The timesheets of " + batches + " will be posted.|Do you wish to post them now?",
                "Post Tagged Batches", Icon::Question, "&Yes|&No", 2) != 1)
        return;

    const PostingMark mark = markPosting(s, postingTimesheetsActivity);
    if (mark.busy) {
        message(s, busyText(s, *mark.busy), "Please Wait ...", Icon::Exclamation);
        return;
    }
    // Also covers a mark that could not be committed; markPosting has then let its lock-table mark
    // go, so trying again is possible.
    if (!mark.started) {
        message(s, "Another station is starting a posting at this moment.|Please try again shortly.",
                "Please Wait ...", Icon::Exclamation);
        return;
    }
    // Created only after the two refusals above. A refused command holds no mark, and releasing
    // there could clear the activity of the same user's other session, which is the one posting.
    MarkRelease release{s};
    if (!mark.saved)
        FileErrorMessage(s, " Saving NetUser");

    if (user.BackupBeforePosting)
        callProcedure(s, "PREPOSTBACKUP@F");
    CheckVoidPeriods(s);
    payrollGlobals(s).POSTTYPE = 1;
    // POSTTYPE and the upkeep hook must both be set before the service is called. The hook is
    // taken back right after, so that no other use of the service finds it.
    g.upkeep = afterPostingUpkeep;
    callProcedure(s, "POSTINGCONTROL@F");
    g.upkeep = nullptr;

    // Remembered in a variable because POSTTYPE is put back to 0 just below, while the closing
    // message still depends on the outcome. Any value but 99 leaves the window as it is, with no
    // refresh and no untagging.
    const bool posted = payrollGlobals(s).POSTTYPE == 99;
    if (posted) {
        payrollGlobals(s).POSTTYPE = 0;
        if (window.refreshAll)
            window.refreshAll();
        if (window.pressLater)
            window.pressLater("?DASUNTAGALL");
    }
    release.now();
    // Told once the posting is kept and the mark is gone, so that nobody waits on the clerk reading it.
    if (posted && window.clerkAsked)
        message(s, "The timesheets of " + batches + " have been posted.", "Posting Complete", Icon::Information);
}

} // namespace tespr
