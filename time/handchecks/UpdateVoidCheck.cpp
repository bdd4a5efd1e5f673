// The voided check form: one 'V' header in the open batch naming a printed check of an employee, what becomes
// of its timesheets and why, shown with everything the check paid so that the clerk sees it is the right
// one. The header is saved inside a transaction that checks again that no other void names the check.
#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>

#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Form.h"
#include "platform/window/ListRows.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

// Marks an entry that names nobody, as distinct from 0, which means no employee was entered.
// takeEmployee answers it by opening the employee browse, and saving refuses it.
constexpr UShort noSuchEmployee = 65532;

// What the form shows of the chosen check.
struct CheckShown {
    Date checkDate, periodEnd;
    Byte postings = 0;
    // Sums over all postings of the check; total is always reg + ovt + premium. The window's
    // entries are bound to these fields, so the object is reset by assignment and never replaced
    // by another.
    Decimal reg, ovt, premium, total, taxable, nonTax, net, federal, ss, mc, state, local, sdi;
};

// The header is written only while no other void names the check: checked again under the file's lock.
class VoidHeaderRecord : public WrappedFormRecord {
public:
    // Works on the session's shared PRTIMHD buffer, the same one the form edits. stillFree is
    // called while the transaction is open and must tell the user itself why it returns false.
    VoidHeaderRecord(Session& s, std::function<bool()> stillFree)
        : WrappedFormRecord(makeFileSource(s, s.buffer<PRTIMHD>())), s_(s), stillFree_(std::move(stillFree))
    {
    }
    // Insert and update both go through guarded, so changing an existing void is checked as
    // strictly as adding one.
    SaveResult insert() override { return guarded([&] { return WrappedFormRecord::insert(); }); }
    SaveResult update() override { return guarded([&] { return WrappedFormRecord::update(); }); }

private:
    template <class Write>
    SaveResult guarded(Write write)
    {
        // The order matters: the file is locked first, then the check is tested, then the header
        // written. Testing before the lock would let another clerk name the same check between the
        // test and the write.
        Transaction t(*s_.database());
        if (begin<PRTIMHD>(s_, t) != err::None) {
            message(s_, errorText(s_) + " Saving PRTimHd", "File Error", Icon::Exclamation);
            return SaveResult::Refused;
        }
        // No message here, since the callback has already shown one. The return leaves the
        // transaction uncommitted.
        if (!stillFree_())
            return SaveResult::Refused;
        const SaveResult r = write();
        // Only a Saved result is committed; any other result of the write goes back unchanged. A
        // failed commit is turned into Refused, so the form does not take the header as stored.
        if (r == SaveResult::Saved && t.commit() != err::None) {
            message(s_, errorText(s_) + " Saving PRTimHd", "File Error", Icon::Exclamation);
            return SaveResult::Refused;
        }
        return r;
    }

    Session& s_;
    std::function<bool()> stillFree_;
};

class VoidCheckWindow : public FormWindow {
public:
    using FormWindow::FormWindow;
    std::string batchTitle;
    bool init() override
    {
        if (!FormWindow::init())
            return false;
        // Appended after the base init has succeeded, to the caption it leaves in place.
        window().caption += batchTitle;
        return true;
    }
};

// Describes where a detail line was charged, such as "Job 1204 310" for job 1204 and cost code
// 310. A DetailType other than the three tested gives an empty text.
std::string distributionText(const PRDETAIL& d)
{
    const std::string kind = clip(d.DetailType.str());
    if (kind == "Job")
        return "Job " + clip(d.JobID.str()) + " " + clip(d.CostCode.str());
    if (kind == "G/L Account")
        return "Account " + clip(d.GLAccount.str());
    if (kind == "Equipment")
        return "Equipment " + clip(d.EquipmentID.str()) + " " + clip(d.CostCategory.str());
    return {};
}

} // namespace

// The employee, from typed text, the name list or the browse, ends in PRTH.EmployeeID and goes
// through takeEmployee, which fills the check list. Choosing a check runs loadCheckTotals. OK runs
// beforeSave, then the guarded write, then the after-OK step that undoes the preparation if
// nothing was saved. The lambdas share the locals by reference, so all of them must outlive
// w.run().
void UpdateVoidCheck(Session& s)
{
    auto& PRTH = s.buffer<PRTIMHD>();
    auto& PRB = s.buffer<PRBATCH>();
    auto& PRE = s.buffer<PREMP>();
    auto& module = timesheetModule(s);
    const int request = s.GLOBALREQUEST;
    // Copied because pickBatch uses the shared PRB buffer for its lookup and can leave another
    // batch in it. The later test against the open batch must not follow that change.
    const UShort openBatch = PRB.BatchID;

    std::string entered, nameChoice, checkNo;
    CheckShown shown;
    std::vector<VoidCheckRow> checks;
    // Runs parallel to the name list: the id at a position belongs to the name at the same
    // position, so both must be filled together and never sorted apart.
    std::vector<UShort> nameIds;
    bool saving = false;            // OK passed its checks: the final accept pass must not reload the check
    // True only when the number came from the typed entry. The inactive-employee notice depends on
    // it, so picks from the list or browse do not raise it.
    bool typedEmployee = false;
    ULong ownId = 0;                // the header's number before the check number may replace it
    // Declared empty because the buttons below capture them by reference; they are filled further
    // down, before the window runs.
    std::function<void()> lookupEmployee, lookupBatch;

    VoidHeaderRecord record(s, [&] {
        // Uses ownId and not PRTH.TimesheetID, which beforeSave may already have replaced by the
        // check number. Otherwise the void being changed could count as another void that names
        // the check.
        const VoidClaims claims = voidClaims(s, ownId);
        if (checkVoidable(s, PRTH.EmployeeID, checkNo, claims))
            return true;
        message(s, "Check " + clip(checkNo) + " can no longer be voided: it was voided, or another void names "
                   "it.",
                "Unable to Void", Icon::Exclamation);
        return false;
    });
    VoidCheckWindow w(s, "UpdateVoidCheck", "Voided Check");
    w.batchTitle = " in Batch (" + std::to_string(openBatch) + ") " + clip(PRB.Description.str());
    w.record(record).captions("Adding a Voided Check", "Changing a Voided Check").okClosesView().history();
    w.help("html/PR_Hand_and_Voided_Checks.htm#pr_insert_a_voided_check_screen").keepsPlace();
    w.remembers({"?EnteredEmployee", "?PRTH:EmployeeID", "?PRTH:VoidReason"});

    w.prompt("Employee");
    w.entry("?EnteredEmployee", entered, "@s10");
    w.entry("?PRTH:EmployeeID", PRTH.EmployeeID, "@n_5").hide();
    w.button("?LookupEmployee", "...", [&] { lookupEmployee(); });
    std::vector<std::string> names;
    {
        // Read in name order, which becomes the order of the drop list.
        Alias<PREMP> e(s);
        set(e.fileBuffer(), PRE::KEYEMPLOYEENAME.index);
        while (next(e) == err::None) {
            names.push_back(clip(e.FullName.str()));
            nameIds.push_back(e.EmployeeID);
        }
    }
    w.dropList("?PRE:FULLNAME", nameChoice, names);
    // Up and Down in the name list go through its names: they never take the focus out of it, so the list
    // a name search dropped stays where the user picks.
    w.before(EventKind::AlertKey, "?PRE:FULLNAME",
             [](const UiEvent& e) { return e.key == Key::Down || e.key == Key::Up ? Refuse : Proceed; });
    w.prompt("Check No.");
    auto& checkList = w.dropList("?CHECKNO", checkNo, {});
    w.prompt("Check Date:");
    w.entry("?CHECKDATE", shown.checkDate, "@d1b").readonly();
    w.prompt("Period End:");
    w.entry("?PAYPERIODEND", shown.periodEnd, "@d1b").readonly();
    w.prompt("# of Postings:");
    w.entry("?NUMBEROFPOSTINGS", shown.postings, "@n3").readonly();
    // Pairs each control with the field it shows, so that one loop can create all the entries.
    const std::pair<const char*, Decimal*> totals[] = {
        {"?TOTALREGHOURS", &shown.reg},   {"?TOTALOVTHOURS", &shown.ovt},  {"?TOTALPREMIUMHOURS", &shown.premium},
        {"?TOTALHOURS", &shown.total},    {"?TAXABLEGROSS", &shown.taxable}, {"?NONTAXGROSS", &shown.nonTax},
        {"?NETCHECKAMT", &shown.net},     {"?TOTALFEDERAL", &shown.federal}, {"?TOTALSS", &shown.ss},
        {"?TOTALMC", &shown.mc},          {"?TOTALSTATE", &shown.state},   {"?TOTALLOCAL", &shown.local},
        {"?TOTALSDI", &shown.sdi}};
    // The six withholding totals are narrower than the hours and pay.
    for (auto& [use, value] : totals) {
        const std::string_view u = use;
        // The picture is chosen by control name: "?TOTALSS" gets the narrower one, while
        // "?TOTALHOURS" ends in HOURS and "?TAXABLEGROSS" lacks the prefix, so both get the wider
        // one. A new total needs a name that fits this test.
        const bool withholding = u.starts_with("?TOTAL") && !u.ends_with("HOURS");
        w.entry(use, *value, withholding ? "@n-19.2" : "@n-21.2").readonly();
    }
    ListRows deductions(w, "?LIST4", {{.header = "Deduction", .picture = "@s20"}, {.header = "Amount", .picture = "@n-21.2"}});
    ListRows distribution(w, "?LIST1", {{.header = "Date", .picture = "@d1b"}, {.header = "Hours", .picture = "@n-18.2"},
                                        {.header = "Distribution"}, {.header = "Amount", .picture = "@n-21.2"}});

    // The codes steer other code: C hides the reason, S requires VOIDBATCH and tests that batch,
    // and O tests the batch the check was posted from.
    w.option("?PRTH:VOIDTYPE", "", PRTH.VOIDTYPE, {{"Void Both Check and Timesheets", "B"}, {"Void Check Only", "C"},
                                                   {"Void Both Check and Timesheets and Place Unposted Timesheets in Original Batches", "O"},
                                                   {"Void Both Check and Timesheets and Place Unposted Timesheets in Batch:", "S"}});
    w.entry("?PRTH:VOIDBATCH", PRTH.VOIDBATCH, "@n_5b");
    w.button("?LookupBatch", "...", [&] { lookupBatch(); });
    auto& reasonPrompt = w.prompt("Reason for Void:", "?PRTH:VoidReason:Prompt");
    auto& reason = w.entry("?PRTH:VoidReason", PRTH.VoidReason, "@s30");
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help");

    // Empties the chosen check and its details but not the list of checks to choose from; callers
    // run loadEmployeeChecks afterwards for that.
    auto clearShown = [&] {
        shown = CheckShown{};
        checkNo.clear();
        deductions.clear();
        deductions.show();
        distribution.clear();
        distribution.show();
    };
    // LoadEmployeeChecks: the employee's printed checks that no void names yet.
    auto loadEmployeeChecks = [&] {
        checks.clear();
        if (PRTH.EmployeeID != 0) {
            // The header's own number is passed so that the check this void already names still
            // counts as available to it.
            const VoidClaims claims = voidClaims(s, PRTH.TimesheetID);
            Alias<PRTRANS> t(s);
            t.EmployeeID = PRTH.EmployeeID;
            // The lowest possible TransID places the read before the employee's first posting, so
            // none is missed. The loop then ends at the first row of another employee.
            t.TransID = std::numeric_limits<Long>::min();
            setAt(t.fileBuffer(), PRTR::KEYEMPLOYEEID.index);
            while (next(t) == err::None && t.EmployeeID == PRTH.EmployeeID) {
                if (t.Paid == 0 || !voidable(s, t, claims))
                    continue;
                // One check can have several postings, so each goes through the merge by check
                // number and date instead of straight into the list.
                mergeCheckNumber(checks, clip(t.CheckNo.str()), t.CheckDate);
            }
            // Newest checks come first; the stable sort keeps checks of one date in the order they
            // were read.
            std::stable_sort(checks.begin(), checks.end(),
                             [](const VoidCheckRow& a, const VoidCheckRow& b) { return a.checkDate > b.checkDate; });
        }
        // Runs for employee 0 too, which is how refusing an employee empties the list.
        checkList.choices.clear();
        for (auto& c : checks)
            checkList.choices.push_back(c.checkNo);
    };
    // LoadCheckTotals: every posting of the chosen check, added up.
    auto loadCheckTotals = [&] {
        shown = CheckShown{};
        deductions.clear();
        distribution.clear();
        struct Ded {
            UShort number;
            std::string name;
            Decimal amount;
        };
        std::vector<Ded> deds;
        std::vector<std::tuple<Date, Decimal, std::string, Decimal>> lines;
        Alias<PRTRANS> t(s);
        t.EmployeeID = PRTH.EmployeeID;
        t.CheckNo = checkNo;
        setAt(t.fileBuffer(), PRTR::KEYEMPLOYEECHECK.index);
        // The read starts at the key and has no end of its own, so employee and check number are
        // compared on every row. Case and trailing blanks are ignored in the number.
        while (next(t) == err::None && t.EmployeeID == PRTH.EmployeeID &&
               upper(clip(t.CheckNo.str())) == upper(clip(checkNo))) {
            shown.checkDate = t.CheckDate;
            // Postings may cover different periods, and the latest end date is shown.
            shown.periodEnd = std::max(shown.periodEnd, t.PeriodEndDate);
            ++shown.postings;
            shown.reg = shown.reg + Decimal(t.RegHours);
            shown.ovt = shown.ovt + Decimal(t.OvtHours);
            shown.premium = shown.premium + Decimal(t.PremiumHours);
            shown.total = shown.reg + shown.ovt + shown.premium;
            shown.net = shown.net + Decimal(t.NetPay);
            shown.taxable = shown.taxable + Decimal(t.GrossPay);
            shown.nonTax = shown.nonTax + Decimal(t.NonTaxPay);
            shown.federal = shown.federal + Decimal(t.Federal);
            shown.ss = shown.ss + Decimal(t.SSWithheld);
            shown.mc = shown.mc + Decimal(t.MCWithheld);
            shown.state = shown.state + Decimal(t.State);
            shown.local = shown.local + Decimal(t.Local);
            shown.sdi = shown.sdi + Decimal(t.SDIWithheld);
            Alias<PRTDED> d(s);
            // The prefix confines the read to this posting's deductions, so the loop below needs
            // no test on TransID.
            d.fileBuffer().prefix = {View<PRTDED>::fieldValue(t.TransID)};
            set(d.fileBuffer(), PRTRD::KEYTRANSID.index);
            while (next(d) == err::None) {
                // Deductions are merged by number across postings: number 3 at 25.00 in each of
                // two postings shows once, as 50.00. The name is therefore looked up only when a
                // number first appears.
                auto it = std::find_if(deds.begin(), deds.end(), [&](const Ded& x) { return x.number == d.DedNumber; });
                if (it != deds.end()) {
                    it->amount = it->amount + Decimal(d.AMOUNT);
                    continue;
                }
                Alias<PRDED> name(s);
                name.DEDNUMBER = d.DedNumber;
                // A deduction no longer on file still gets its row with an empty name, so its
                // amount is not lost from the list.
                deds.push_back({d.DedNumber,
                                get(name, PRD::KEYDEDNUMBER) == err::None ? clip(name.ABBREVIATION.str()) : "",
                                Decimal(d.AMOUNT)});
            }
            Alias<PRDETAIL> l(s);
            l.fileBuffer().prefix = {View<PRDETAIL>::fieldValue(t.TransID)};
            set(l.fileBuffer(), PRDET::KEYTRANSID.index);
            // Distribution lines are not merged; each detail row stays a line of its own, with its
            // three kinds of hours added together.
            while (next(l) == err::None)
                lines.emplace_back(l.Date_, Decimal(l.RegHours) + Decimal(l.OvtHours) + Decimal(l.PremiumHours),
                                   distributionText(l), Decimal(l.Amount));
        }
        std::stable_sort(deds.begin(), deds.end(), [](const Ded& a, const Ded& b) { return a.number < b.number; });
        for (auto& d : deds)
            deductions.add({.values = {d.name, d.amount}});
        deductions.show();
        deductions.selectFirst();
        // Orders the lines of all postings by date. Lines of one date keep the order in which they
        // were read.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
        // The date goes into the list as its day number, which the column's date picture turns
        // back into a date.
        for (auto& [date, hours, text, amount] : lines)
            distribution.add({.values = {std::int64_t(date.dayNumber()), hours, text, amount}});
        distribution.show();
        distribution.selectFirst();
    };

    // Taking an employee, whichever way the number came.
    std::function<void()> takeEmployee;
    // A cancelled lookup or a refused employee puts the focus back in the employee entry; the entry's own
    // accept must then not move it on.
    bool stayOnEntry = false;
    // Only sets the flag and the focus. The entry's accept handler reads the flag afterwards and
    // answers Refuse, so a caller has nothing else to do.
    auto backToEntry = [&] {
        stayOnEntry = true;
        w.window().select("?EnteredEmployee");
    };
    auto pickEmployee = [&] {
        // The browse starts from the current employee, or from 0 when the typed text named nobody,
        // so the marker value never reaches it.
        PRE.EmployeeID = PRTH.EmployeeID == noSuchEmployee ? 0 : PRTH.EmployeeID;
        s.GLOBALREQUEST = SelectRecord;
        callProcedure(s, "BROWSEPREMP@F");
        if (s.GLOBALRESPONSE != RequestCompleted) {
            backToEntry();
            return false;
        }
        PRTH.EmployeeID = PRE.EmployeeID;
        typedEmployee = false;
        // Runs the same tests on the picked employee as on a typed one. If that employee is not on
        // file, takeEmployee opens the browse again, until a valid pick or a cancel.
        takeEmployee();
        return true;
    };
    takeEmployee = [&] {
        // clearShown below would blank the check number that OK has just accepted.
        if (saving)
            return;
        clearShown();
        loadEmployeeChecks();
        // A typed name is replaced by the number found. For the marker value the typed text stays,
        // so the user can correct it.
        if (PRTH.EmployeeID != 0 && PRTH.EmployeeID != noSuchEmployee)
            entered = std::to_string(PRTH.EmployeeID);
        if (PRTH.EmployeeID == 0)
            return;
        Alias<PREMP> e(s);
        e.EmployeeID = PRTH.EmployeeID;
        if (PRTH.EmployeeID == noSuchEmployee || get(e, PRE::KEYEMPLOYEEID) != err::None) {
            pickEmployee();
            return;
        }
        // The inactive and executive tests below apply only while a new void is being entered, not
        // to changes and not during the OK pass.
        if (w.request() != InsertRecord || w.inOkPass())
            return;
        // Copied into the shared PREMP buffer so that other users of that buffer see the employee
        // just taken.
        PRE = static_cast<PREMP&>(e);
        nameChoice = clip(e.FullName.str());
        if (typedEmployee && e.Status == 0) {
            if (s.AUDIBLEBEEPS)
                s.ui().beep();
            message(s, "This employee has been marked Inactive.  Timesheets cannot be entered for inactive employees.",
                    "Inactive Employee", Icon::Exclamation);
            backToEntry();
        }
        // Without the EXECPR right nothing of the executive may stay on the window. The id is set
        // to 0 before the checks are loaded again, so that load leaves the list empty.
        if (e.Executive == 1 && userRights(s).EXECPR == 0) {
            if (s.AUDIBLEBEEPS)
                s.ui().beep();
            message(s, "User " + s.USERID + " is not authorized to void checks for this executive.", "Access Denied",
                    Icon::Exclamation);
            PRE.FullName = "";
            nameChoice.clear();
            entered.clear();
            PRTH.EmployeeID = 0;
            clearShown();
            loadEmployeeChecks();
            backToEntry();
        }
    };
    // The typed text: an employee number, or the start of a last name.
    auto resolveTyped = [&] {
        const std::string text = clip(entered);
        typedEmployee = true;
        // An empty or blank entry passes this test too and becomes employee 0, which clears the
        // form without opening the browse.
        if (std::all_of(entered.begin(), entered.end(), [](char c) { return c == ' ' || (c >= '0' && c <= '9'); })) {
            // A number longer than any employee's names no one.
            unsigned long n = 0;
            // from_chars does not skip leading blanks, so parsing starts at the first digit. On
            // overflow it leaves n unchanged, so n is set by hand to a value the next test
            // rejects.
            if (const auto from = text.find_first_not_of(' '); from != std::string::npos)
                if (std::from_chars(text.data() + from, text.data() + text.size(), n).ec == std::errc::result_out_of_range)
                    n = 65536;
            // Narrowing to UShort without this test would wrap: 70000 would become employee 4464.
            // Instead it becomes the marker value.
            PRTH.EmployeeID = n > 65535 ? noSuchEmployee : UShort(n);
            takeEmployee();
            return;
        }
        Alias<PREMP> e(s);
        e.LastName = text;
        // Starts at the first last name not below the typed text and reads on while names begin
        // with it, ignoring case. "smi" thus counts Smiley and Smith and stops at Snow.
        setAt(e.fileBuffer(), PRE::KEYEMPLOYEENAME.index);
        int matches = 0;
        UShort firstMatch = 0;
        while (next(e) == err::None && upper(left(e.LastName.str(), text.size())) == upper(text)) {
            if (matches++ == 0)
                firstMatch = e.EmployeeID;
        }
        // The first match in name order is taken at once; with several, the user moves on from
        // there in the name list. No match opens the browse.
        PRTH.EmployeeID = matches ? firstMatch : noSuchEmployee;
        takeEmployee();
        // takeEmployee may have reset the employee to 0 or replaced it by one from the browse. The
        // focus moves to the name list only if the match still stands.
        if (matches && PRTH.EmployeeID == firstMatch) {
            w.window().select("?PRE:FULLNAME");
            if (matches > 1)
                w.post(UiEvent{.kind = EventKind::AlertKey, .control = "?PRE:FULLNAME", .key = Key::Down});
        }
    };
    w.onAccepted("?EnteredEmployee", [&] {
        if (w.inOkPass())
            return Proceed;
        // Cleared before each attempt, or a refusal from an earlier entry would block a good one.
        stayOnEntry = false;
        resolveTyped();
        return stayOnEntry ? Refuse : Proceed;
    });
    w.onKey(Key::F2, [&] {
        if (w.window().focus() == "?EnteredEmployee")
            w.press("?LookupEmployee");
    });
    lookupEmployee = [&] {
        if (w.request() != ViewRecord)
            pickEmployee();
    };
    w.onAccepted("?PRE:FULLNAME", [&] {
        if (w.inOkPass())
            return Proceed;
        auto it = std::find(names.begin(), names.end(), nameChoice);
        if (it == names.end())
            return Proceed;
        // The position in names is the position in nameIds, so the id needs no lookup by name.
        PRTH.EmployeeID = nameIds[std::size_t(it - names.begin())];
        typedEmployee = false;
        takeEmployee();
        return Proceed;
    });
    w.onAccepted("?CHECKNO", [&] {
        // During the OK pass the totals are already shown, and without an employee there is no
        // check to read.
        if (!saving && PRTH.EmployeeID != 0)
            loadCheckTotals();
        return Proceed;
    });
    auto showReason = [&] {
        const bool hide = PRTH.VOIDTYPE == "C";
        reason.hide(hide);
        reasonPrompt.hide(hide);
    };
    w.onAccepted("?PRTH:VOIDTYPE", [&] {
        showReason();
        return Proceed;
    });
    // Leaves VOIDBATCH as it was when the lookup is cancelled; the false result lets the entry's
    // handler keep the focus there.
    auto pickBatch = [&] {
        PRB.BatchID = PRTH.VOIDBATCH;
        s.GLOBALREQUEST = SelectRecord;
        callProcedure(s, "SELECTVOIDBATCH@F");
        if (s.GLOBALRESPONSE != RequestCompleted)
            return false;
        PRTH.VOIDBATCH = PRB.BatchID;
        return true;
    };
    w.onAccepted("?PRTH:VOIDBATCH", [&] {
        // Zero is let through here because only type S needs a batch; beforeSave asks for it then.
        if (w.inOkPass() || PRTH.VOIDBATCH == 0)
            return Proceed;
        if (exists(s, PRB::KEYBATCHID, PRTH.VOIDBATCH))
            return Proceed;
        return pickBatch() ? Proceed : Refuse;
    });
    lookupBatch = [&] {
        if (w.request() != ViewRecord)
            pickBatch();
    };

    w.onPrime([&] {
        PRTH.TYPE = "V";
        PRTH.BatchID = std::to_string(openBatch);
        PRTH.VOIDTYPE = "B";
    });
    // Missing fields are refused first, by moving the focus without a message. The batch tests
    // follow, and only when all have passed is the header given its check number and id, so a
    // refusal changes neither.
    w.beforeSave([&] {
        if (PRTH.EmployeeID == 0 || PRTH.EmployeeID == noSuchEmployee) {
            w.window().select("?EnteredEmployee");
            return Refuse;
        }
        if (clip(checkNo).empty()) {
            w.window().select("?CHECKNO");
            return Refuse;
        }
        if (PRTH.VOIDTYPE == "S" && PRTH.VOIDBATCH == 0) {
            w.window().select("?PRTH:VOIDBATCH");
            return Refuse;
        }
        // Any header of the employee in the batch but the one being saved.
        auto taken = [&](const std::string& batch) {
            Alias<PRTIMHD> h(s);
            // The batch number is matched as text, since BatchID is stored that way, and together
            // with the employee it limits the read to that employee's headers in that batch.
            h.fileBuffer().prefix = {std::string(batch), std::int64_t(PRTH.EmployeeID)};
            set(h.fileBuffer(), PRTH::KEYBATCHEMPLOYEE.index);
            while (next(h) == err::None)
                if (h.TimesheetID != PRTH.TimesheetID)
                    return true;
            return false;
        };
        // Clears the batch and puts the focus on it. The argument, "selected" or "original", only
        // changes the wording.
        auto refuseBatch = [&](const char* which) {
            message(s, std::string("A timesheet for this employee already exists |in the ") + which +
                           " batch. Please select a different batch.",
                    "Invalid Timesheet Batch", Icon::Information);
            PRTH.VOIDBATCH = 0;
            w.window().select("?PRTH:VOIDBATCH");
            return Refuse;
        };
        // The open batch holds this void itself: its timesheets cannot go there, whether the void is new or
        // being changed.
        if (PRTH.VOIDTYPE == "S" && (PRTH.VOIDBATCH == openBatch || taken(std::to_string(PRTH.VOIDBATCH))))
            return refuseBatch("selected");
        if (PRTH.VOIDTYPE == "O") {
            // The original batch is taken from the posting found under this employee and check
            // number. If none is found, there is no batch to test and the save goes on.
            Alias<PRTRANS> t(s);
            t.EmployeeID = PRTH.EmployeeID;
            t.CheckNo = checkNo;
            if (get(t, PRTR::KEYEMPLOYEECHECK) == err::None && taken(clip(t.BatchID.str())))
                return refuseBatch("original");
        }
        PRTH.CheckNo = checkNo;
        // Set only once, so a second OK after a refused save still knows the header by its first
        // number.
        if (ownId == 0)
            ownId = PRTH.TimesheetID;
        // The id is replaced only when the function returns one; otherwise the header keeps the
        // number it has.
        if (module.CheckNoAsTimesheetID)
            if (auto id = checkNumberAsTimesheetId(s, checkNo, ownId))
                PRTH.TimesheetID = *id;
        // Set only after every refusal above, because while it is true takeEmployee and the check
        // list no longer react.
        saving = true;
        if (w.request() == InsertRecord)
            module.BatchListRefresh = true;
        return Proceed;
    });
    // A refused save (another void got there first) lets the accept steps reload again.
    bool saved = false;
    w.afterSave([&] { saved = true; });
    // Undoes what beforeSave prepared when nothing was stored. If header 310 was renumbered to
    // 5021 and the save refused, it is 310 again, and the next OK starts from the same state as
    // the first.
    w.after(EventKind::Accepted, "?OK", [&](const UiEvent&) {
        if (!saved) {
            saving = false;
            if (ownId != 0)
                PRTH.TimesheetID = ownId;
        }
        return Proceed;
    });

    // A stored void is shown without going through takeEmployee, which would blank its check
    // number. The number must be set before loadCheckTotals, which reads by it.
    if (request != InsertRecord) {
        ownId = PRTH.TimesheetID;
        checkNo = clip(PRTH.CheckNo.str());
        loadEmployeeChecks();
        if (std::find(checkList.choices.begin(), checkList.choices.end(), checkNo) == checkList.choices.end())
            checkList.choices.push_back(checkNo);     // its own header names it
        loadCheckTotals();
        entered = std::to_string(PRTH.EmployeeID);
    }
    // Gives a header stored without a type the same default as a new one, so the option always
    // shows a choice.
    if (clip(PRTH.VOIDTYPE.str()).empty())
        PRTH.VOIDTYPE = "B";
    // The accept handler runs only when the user changes the type, so the reason field is set here
    // for the type the form opens with.
    showReason();
    w.run();
}

} // namespace tespr
