// The timesheet batch form: the batch's name, owner and security, the defaults its timesheets and lines
// start with, and its repeating schedule. A batch renumbered here takes its timesheets, job timesheets
// and lines along, in one transaction with the batch row itself.
#include <algorithm>
#include <functional>
#include <optional>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/CompanySecrets.h"
#include "platform/window/FieldCase.h"
#include "platform/window/Form.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/CONTROL.h"
#include "suite/tesdata/EQBATCH.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/batches/BatchWork.h"
#include "time/batches/Batches.h"

namespace tespr {

namespace {

// The position of a text in this list is the value kept in PRB.Secure: 0 allows access, 1
// disallows it, 2 hides the batch. showChoices reads the text by that index and the handler of
// ?Security writes the index back, so reordering the texts would change what saved batches mean.
const std::vector<std::string> securityTexts = {"Allow access to other users", "Disallow access to other users",
                                                "Hide from other users"};

// The form, with the renumbering transaction it may have begun before the save: kept when the batch row
// is saved, rolled back when the save is refused.
class BatchFormWindow : public FormWindow {
public:
    using FormWindow::FormWindow;
    // Empty unless beforeSave has begun a renumbering. It is a member of the window, not a local
    // of the callback, because it is begun in beforeSave and ended in complete().
    std::optional<Transaction> renumbering;
    std::function<void()> opened;   // once the row is in the buffer, primed or loaded

    bool init() override
    {
        // The base class goes first, so that the handler finds the row in its buffer; when the
        // base refuses to open, the handler is not run on a row that was never loaded.
        const bool ok = FormWindow::init();
        if (ok && opened)
            opened();
        return ok;
    }

protected:
    bool complete() override
    {
        // The base saves the row, or refuses to, while the transaction is still open. Its result
        // then decides for the moved entries as well, so the batch and its timesheets cannot end
        // up under different numbers because a save was refused.
        const bool saved = FormWindow::complete();
        if (renumbering && renumbering->active()) {
            if (saved)
                renumbering->commit();
            else
                renumbering->rollback();
        }
        // Cleared after either outcome, so that the next attempt to save starts without a finished
        // transaction in it.
        renumbering.reset();
        return saved;
    }
};

bool holdsEntriesOrJobHeaders(Session& s, UShort batch)
{
    // Both header files are searched by the number as text: batch 12 is looked for as "12". One
    // header of either sort is enough for true.
    const std::string text = std::to_string(batch);
    return exists(s, PRTH::KEYBATCHID, text) || exists(s, PRTHJ::KEYBATCHID, text);
}

// Timesheet headers, their lines and job timesheet headers of batch `from` go to batch `to`. A failed
// save is told and the walk goes on.
void moveEntries(Session& s, UShort from, UShort to)
{
    const std::string oldText = std::to_string(from), newText = std::to_string(to);
    // The ids are collected before anything is saved. The walk runs along the batch key, and
    // saving a new batch number into a row moves it within that very key, so changing rows during
    // the walk could disturb it.
    std::vector<ULong> headers;
    for (auto& h : walk<PRTIMHD>(s, PRTH::KEYBATCHID).where(&PRTIMHD::BatchID, Condition::Eq, oldText))
        headers.push_back(h.TimesheetID);
    for (ULong id : headers) {
        // The lines are found through their timesheet, again as a list of ids first, and then read
        // one at a time by their own key.
        std::vector<ULong> lines;
        for (auto& l : walk<PRTIMDET>(s, PRTD::KEYTIMESHEETID).where(&PRTIMDET::TIMESHEETID, Condition::Eq, std::int64_t(id)))
            lines.push_back(l.DetailID);
        for (ULong line : lines) {
            Alias<PRTIMDET> l(s);
            l.DetailID = line;
            // A line that has gone since the list was made, or that carries another batch number
            // than its header did, is left as it is.
            if (get(l, PRTD::KEYDETAILID) == err::None && l.BatchID == from) {
                l.BatchID = to;
                if (put(l) != err::None)
                    FileErrorMessage(s, " Saving PRTimDet");
            }
        }
        Alias<PRTIMHD> h(s);
        h.TimesheetID = id;
        if (get(h, PRTH::KEYTIMESHEETID) != err::None)
            continue;
        // The headers hold the batch number as text, while the lines above hold it as a number;
        // hence the two forms of the same value.
        h.BatchID = newText;
        if (put(h) != err::None)
            FileErrorMessage(s, " Saving PRTimHd");
    }
    // Job timesheet headers are a separate file with a batch key of their own, and get the same
    // treatment: collect, read again by id, save.
    std::vector<ULong> jobHeaders;
    for (auto& j : walk<PRTIMHDJ>(s, PRTHJ::KEYBATCHID).where(&PRTIMHDJ::BATCHID, Condition::Eq, oldText))
        jobHeaders.push_back(j.JOBTIMESHEETID);
    for (ULong id : jobHeaders) {
        Alias<PRTIMHDJ> j(s);
        j.JOBTIMESHEETID = id;
        if (get(j, PRTHJ::KEYJOBTIMESHEETID) != err::None)
            continue;
        j.BATCHID = newText;
        if (put(j) != err::None)
            FileErrorMessage(s, " Saving PRTimHdJ");
    }
}

// The installation's system password against what was typed, letter case ignored. A kept password is
// checked against its hash; one stored plain is compared without an early exit. Neither is kept or shown.
bool systemPasswordMatches(Session& s, const std::string& typed)
{
    Alias<CONTROL> ctrl(s);
    clear(ctrl);
    // The settings are taken from the first row in stored order; with no row to read, no password
    // matches.
    setStored(On<CONTROL>(ctrl));
    if (next(ctrl) != err::None)
        return false;
    const std::string stored = ctrl.SystemPassword.str();
    // What was typed is trimmed, cut to 20 characters and put in upper case before either
    // comparison, so the hash has to be one of the upper case form.
    const std::string entered = upper(cutTo(clip(typed), 20));
    if (SecretStore::isMarker(stored)) {
        try {
            return companySecrets(s).checkPassword(stored, entered);
        } catch (const SecretStoreError&) {
            // A failure of the secret store counts as a wrong password, not as an error passed up
            // to the form.
            return false;
        }
    }
    const std::string want = upper(clip(stored));
    // A difference in length is noted first, since the loop runs over the stored text alone:
    // stored "ABC" against typed "ABCD" agrees in all three places compared, yet diff starts at 1
    // and the answer is false. A shorter entry is filled up with zeros.
    unsigned diff = want.size() == entered.size() ? 0u : 1u;
    for (std::size_t i = 0; i < want.size(); ++i)
        diff |= unsigned(static_cast<unsigned char>(want[i]) ^ static_cast<unsigned char>(i < entered.size() ? entered[i] : 0));
    // An empty stored password matches nothing, not even an empty entry.
    return diff == 0 && !want.empty();
}

} // namespace

void UpdatePRBatch(Session& s)
{
    auto& PRB = s.buffer<PRBATCH>();
    auto& EQB = s.buffer<EQBATCH>();
    const bool generic = genericVariant(s) != 0;
    bool premiumTracked = false;
    {
        // The company row is read through an alias, which leaves the session's own SYSTEMS buffer
        // untouched. Without a row premium time counts as not tracked, and its check box stays
        // disabled.
        Alias<SYSTEMS> company(s);
        clear(company);
        setStored(On<SYSTEMS>(company));
        premiumTracked = next(company) == err::None && company.TRACKPREMIUM != 0;
    }

    // Screen values without a field of their own type in the row: two texts stand for numeric
    // fields and are translated in showChoices and on the way back. The password is never part of
    // the row.
    std::string security, sortOrder, password;
    UShort openedNumber = PRB.BatchID;

    BatchFormWindow w(s, "UpdatePRBatch", "View Record");
    w.record(PRB).okClosesView().confirmDelete(false);   // the batch list asked already
    w.captions("Adding a Timesheet Batch", "Changing a Timesheet Batch");
    w.help("html/PR_Timesheet_Batch.htm").keepsPlace();
    w.history();
    w.remembers({"?PRB:Description", "?PRB:UserID"});
    w.calls({SelectEQBatch});
    w.onPrime([&] {
        PRB.DEFAULTTIMESHEETTYPE = "D";
        PRB.UserID = s.USERID;
        PRB.ALLOWOVERTIME = 1;
        PRB.REINSERT = 1;
        PRB.FILTERCOSTCODES = 1;
        if (generic)
            PRB.DEFAULTDETAILTYPE = "G/L Account";
        // A new batch is offered the first equipment log batch in stored order. When there is none
        // the field keeps its value.
        Alias<EQBATCH> firstLog(s);
        clear(firstLog);
        setStored(On<EQBATCH>(firstLog));
        if (next(firstLog) == err::None)
            PRB.EQUIPMENTLOGBATCH = firstLog.BATCHID;
    });

    auto& fields = w.group("", "?FieldGroup");
    w.window().inside(&fields);
    w.prompt("Batch ID:");
    w.entry("?PRB:BatchID", PRB.BatchID, "@n6b");
    w.prompt("User ID:");
    w.entry("?PRB:UserID", PRB.UserID).upper();
    w.prompt("Description:");
    w.entry("?PRB:Description", PRB.Description);
    FieldCasePopup(w, "?PRB:Description", "PRB:Description");
    w.prompt("Security:");
    w.dropList("?Security", security, securityTexts);
    w.prompt("Default Detail Type:");
    w.dropList("?PRB:DEFAULTDETAILTYPE", PRB.DEFAULTDETAILTYPE,
               generic ? std::vector<std::string>{"G/L Account", "Equipment"}
                       : std::vector<std::string>{"Job", "G/L Account", "Equipment"});
    w.option("?PRB:DEFAULTTIMESHEETTYPE", "Default Timesheet Type", PRB.DEFAULTTIMESHEETTYPE,
             {{"Single Day", "D"}, {"Weekly", "W"}, {"Bi-Weekly", "B"}, {"Salary", "S"}, {"Other Pay", "O"},
              {"One-Time Deductions", "E"}});
    w.option("?PRB:DEFAULTTIMESHEETDATE", "Default Date for Daily Timesheets", PRB.DEFAULTTIMESHEETDATE,
             {{"Today's Date", "0"}, {"Pay Period End Date", "1"}, {"Previous Timesheet", "2"}});
    w.prompt("Detail Sort Order:");
    w.dropList("?DetailSortOrder", sortOrder, {"Timesheet Date", "Distribution"});
    w.check("?PRB:REINSERT", "Repetitive Insert", PRB.REINSERT);
    w.check("?PRB:REMEMBERJOBID", "Remember Job Number from Previous Timesheet", PRB.REMEMBERJOBID).hide(generic);
    w.check("?PRB:ALLOWOVERTIME", "Allow Entry of Overtime Hours", PRB.ALLOWOVERTIME);
    w.check("?PRB:ALLOWPREMIUMTIME", "Allow Entry of Premium Hours", PRB.ALLOWPREMIUMTIME).disable(!premiumTracked);
    w.check("?PRB:WARNALREADYENTERED", "Warn of Timesheets Already Entered", PRB.WARNALREADYENTERED);
    w.check("?PRB:CHANGEDEFAULTSTATE", "Allow Changing Default State", PRB.CHANGEDEFAULTSTATE);
    w.check("?PRB:WARNOVERBUDGET", "Warn of Over Budget Timesheets", PRB.WARNOVERBUDGET).hide(generic);
    w.check("?PRB:FILTERCOSTCODES", "Filter Cost Code Lookup to Labor codes only", PRB.FILTERCOSTCODES).hide(generic);
    w.prompt("Equipment Usage Log Batch:");
    w.entry("?PRB:EQUIPMENTLOGBATCH", PRB.EQUIPMENTLOGBATCH, "@n6b");
    Lookup usageLog;
    usageLog.field = "?PRB:EQUIPMENTLOGBATCH";
    usageLog.picker = [&](Session& x) {
        // The typed number goes into the EQBATCH buffer first, where the picker can find it; take
        // copies the picked number back from the same buffer.
        EQB.BATCHID = PRB.EQUIPMENTLOGBATCH;
        SelectEQBatch(x);
    };
    usageLog.exists = [&](Session& x) {
        // 0 means no equipment log batch and is accepted without a look-up.
        if (PRB.EQUIPMENTLOGBATCH == 0)
            return true;
        EQB.BATCHID = PRB.EQUIPMENTLOGBATCH;
        return get(x, EQB::KEYBATCHID) == err::None;
    };
    usageLog.take = [&](Session&) { PRB.EQUIPMENTLOGBATCH = EQB.BATCHID; };
    w.lookup(std::move(usageLog));
    w.check("?PRB:REPEATING", "Repeating Batch", PRB.REPEATING);
    w.option("?PRB:FREQUENCYTYPE", "Frequency", PRB.FREQUENCYTYPE,
             {{"Every number of days", "0"}, {"Twice per month", "1"}, {"Once per month", "2"}});
    w.prompt("Days:");
    w.entry("?PRB:FREQUENCY", PRB.FREQUENCY, "@n3");
    w.prompt("Date of Last Posting:");
    w.entry("?PRB:DATELASTPOSTING", PRB.DATELASTPOSTING, "@d1").readonly();
    w.window().inside(nullptr);

    w.button("?OverrideSecurity", "Override Security Setting", [&] {
         Window& win = w.window();
         win.control("?PasswordPrompt").show();
         win.control("?SystemPassword").show();
         win.control("?Go").show();
         win.select("?SystemPassword");
     }).hide();
    w.prompt("Enter System Password:", "?PasswordPrompt").hide();
    w.entry("?SystemPassword", password).mask().hide();
    w.button("?Go", "Go", [&] {
         // The password field presses this button when it is accepted. During OK's pass over the
         // fields that must not bring up the password message, so nothing happens then.
         if (w.inOkPass())
             return;
         Window& win = w.window();
         const bool right = systemPasswordMatches(s, password);
         // The typed text is wiped as soon as it has been compared, whatever the answer.
         password.clear();
         if (!right) {
             message(s, "Please enter the correct System Password.", "Incorrect Password", Icon::Exclamation);
             win.select("?SystemPassword");
             return;
         }
         // The override lasts until takeRow runs again: a reload of the row works the lock out
         // afresh.
         win.control("?FieldGroup").enable();
         for (const char* use : {"?PasswordPrompt", "?SystemPassword", "?Go", "?OverrideSecurity"})
             win.control(use).hide();
     }).hide();
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help").showsOnly();

    auto showChoices = [&] {
        // A value beyond the three texts shows as blank. The handler of ?Security then finds no
        // matching text and leaves the stored value alone.
        security = PRB.Secure < securityTexts.size() ? securityTexts[PRB.Secure] : std::string();
        sortOrder = PRB.DETAILSORTORDER ? "Distribution" : "Timesheet Date";
    };
    // Everything that depends on the row as opened; again after "Record Changed" reloaded it.
    auto takeRow = [&] {
        showChoices();
        openedNumber = PRB.BatchID;
        Window& win = w.window();
        // When changing, the number is closed to editing once timesheets or job timesheets use it.
        // A batch being added is not tested.
        if (w.request() == ChangeRecord)
            win.control("?PRB:BatchID").disable(holdsEntriesOrJobHeaders(s, PRB.BatchID));
        // The fields are locked for a user other than the owner, compared without regard to case,
        // when Secure is 1 or 2. With Secure 0 everyone may edit, and the owner is never locked
        // out.
        const bool locked = !equalNoCase(clip(PRB.UserID.view()), clip(s.USERID)) && PRB.Secure != 0;
        win.control("?FieldGroup").disable(locked);
        win.control("?OverrideSecurity").hide(!locked);
    };
    w.opened = takeRow;
    w.afterReload(takeRow);

    w.onAccepted("?Security", [&] {
        for (std::size_t i = 0; i < securityTexts.size(); ++i)
            if (security == securityTexts[i])
                PRB.Secure = Byte(i);
        return Proceed;
    });
    w.onAccepted("?SystemPassword", [&] {
        w.press("?Go");
        return Proceed;
    }, false);
    w.beforeSave([&] {
        if (PRB.BatchID == 0) {
            // Entries name their batch by its number; 0 would name none.
            message(s, "Please enter a batch number from 1 to 65535.", "Batch Number Required", Icon::Exclamation);
            w.window().select("?PRB:BatchID");
            return Refuse;
        }
        PRB.DETAILSORTORDER = sortOrder == "Distribution" ? 1 : 0;
        // If the highest SortID is 12 the new batch gets 13; in an empty file it stays 0. A SortID
        // that is already set is kept.
        if (w.request() == InsertRecord && PRB.SortID == 0) {
            // A new batch goes to the end of the order; the reorder needs each batch in its own place.
            Alias<PRBATCH> lastOne(s);
            clear(lastOne, ClearTo::Highest);
            if (last(lastOne, PRB::KeySortID) == err::None)
                PRB.SortID = lastOne.SortID + 1;
        }
        // An insert has no entries to take along, and an unchanged number moves nothing.
        if (w.request() != ChangeRecord || PRB.BatchID == openedNumber)
            return Proceed;
        const auto& others = batchModule(s).OtherBatchIDs;
        const bool taken = std::find(others.begin(), others.end(), PRB.BatchID) != others.end() ||
                           exists(s, PRB::KEYBATCHID, PRB.BatchID);
        // A number another batch has: the save below is refused and nothing moves.
        if (taken)
            return Proceed;
        // The list names the batch file and the three files moveEntries writes; a further file
        // written there has to be added here. When the transaction cannot begin, the member is
        // emptied, so that complete() has nothing to end, and the form stays open.
        w.renumbering.emplace(*s.database());
        if (w.renumbering->begin({schemaOf<PRBATCH>().table, schemaOf<PRTIMHD>().table, schemaOf<PRTIMHDJ>().table,
                                  schemaOf<PRTIMDET>().table}) != err::None) {
            w.renumbering.reset();
            message(s, "Another user is working in the timesheets of this batch.  The batch number was not changed.",
                    "Batch Number Not Changed", Icon::Exclamation);
            return Refuse;
        }
        // Runs after begin and before the batch row is saved, which puts the moved entries and the
        // row under the one transaction that complete() ends.
        moveEntries(s, openedNumber, PRB.BatchID);
        return Proceed;
    });
    // From here on the saved number is the starting point. Otherwise a second save in the same
    // window would take the number as changed once more and look for entries under the old one.
    w.afterSave([&] { openedNumber = PRB.BatchID; });
    w.run();
}

} // namespace tespr
