// "Payroll Accounts & Accrual Distribution": the payroll ledger accounts and where the employer accruals
// are charged, edited in the company record on their own and logged field by field at OK.
#include <functional>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Form.h"
#include "setup/company/CompanySetup.h"
#include "setup/company/SetupWindow.h"
#include "setup/paytables/PayTables.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

// Loads the first company record into the session's shared buffer and opens a form whose entries
// read and write that buffer directly. One table of fields drives the work: the layout, the "D"
// shorthand, the F2 key, the remembered entries and the log all walk it. Control names tie these
// parts together, so a name used in the layout has to match a table entry exactly. A text copy of
// the fields is taken before the form runs and compared by position after a save to decide what is
// logged. Handlers are attached before the form runs and refer back to the table and the copy.
constexpr const char* area = "Setup Payroll Accounts & Accruals";

// A field the window edits: its use, how it reads and is set as text, the picker's kind (none for the two
// ledger accounts, which have the ledger picker), whether "D" means "Distribute", and the start of its log
// sentence (blank: not logged).
struct AccountField {
    std::string use;
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;
    // Zero means no "..." button; other values are cast to AccrualLookupKind and handed to
    // OfficeLookupPR, so upper and lower case letters are different kinds.
    char kind = 0;
    bool distribute = false;
    std::function<std::string()> sentence;
    // False keeps F2 from opening the picker on this field, although its button still works.
    bool f2 = true;
    std::size_t width = 0;      // the characters the field holds
};

// Takes the width N from the field's own type, so the entry limit follows the record layout
// without being typed again. The accessors hold a reference to the field, which therefore has to
// outlive the entry.
template <std::size_t N>
AccountField field(std::string use, Str<N>& f, char kind, bool distribute, std::function<std::string()> sentence,
                   bool f2 = true)
{
    return {std::move(use), [&f] { return std::string(f.view()); }, [&f](const std::string& v) { f = v; }, kind,
            distribute, std::move(sentence), f2, N};
}

// Wraps constant text as a function so that it fits the same slot as the sentences built from
// titles at logging time.
std::function<std::string()> fixed(std::string text)
{
    return [text = std::move(text)] { return text; };
}

} // namespace

void UpdatePRAccounts(Session& s)
{
    auto& SYS = s.buffer<SYSTEMS>();
    // Set before the form is built, so that the form works as a change of the existing record and
    // not as an insert.
    s.GLOBALREQUEST = ChangeRecord;
    clear(On<SYSTEMS>(s));
    setStored(On<SYSTEMS>(s));
    // A failed read is reported but does not stop the procedure; the form still opens on whatever
    // the buffer holds.
    if (next(On<SYSTEMS>(s)) != err::None)
        message(s, errorText(s) + " Getting Next Systems", "");

    FormWindow w(s, "UpdatePRAccounts", "Payroll Accounts & Accrual Distribution");
    w.record(SYS).captions("Payroll Accounts & Accrual Distribution", "Payroll Accounts & Accrual Distribution");
    w.help("html/SU_Miscellaneous_Payroll.htm");
    w.keepsPlace();
    w.history(Key::CtrlQuote);
    auto& win = w.window();

    // The log's titles are the site's names of its time-off classes; the prompts show the company's own.
    auto office = [](const std::string* title) {
        // Keeps a pointer and reads the title when the sentence is asked for, after the save. A
        // title of "Vacation" gives "Changed Office Vacation Account from ".
        return [title] { return "Changed Office " + clip(*title) + " Account from "; };
    };
    auto job = [](const std::string* title) {
        return [title] { return "Changed Job " + clip(*title) + " Account from "; };
    };
    // The order matters after this point: the saved copy is matched to these entries by index.
    // Handlers also keep references to the elements, so nothing may be added or removed once the
    // layout begins. The second accounts of the special pay classes carry an empty sentence and so
    // stay out of the log.
    std::vector<AccountField> fields = {
        field("?SYS:PRChecking", SYS.PRChecking, 0, false, fixed("Changed Payroll Checking Account from ")),
        field("?SYS:WagesPayable", SYS.WagesPayable, 0, false, fixed("Changed Wages Payable Account from ")),
        field("?SYS:PremiumEarnings", SYS.PremiumEarnings, 'O', true, fixed("Changed Premium Earnings Account from ")),
        field("?SYS:OfficeAccrualsFICA", SYS.OfficeAccrualsFICA, 'O', true,
              fixed("Changed Office Accruals FICA Distribution from ")),
        field("?SYS:OfficeAccrualsUnemployement", SYS.OfficeAccrualsUnemployement, 'O', true,
              fixed("Changed Office Accruals Unemployment Distribution from ")),
        field("?SYS:OfficeAccrualsWorkComp", SYS.OfficeAccrualsWorkComp, 'O', true,
              fixed("Changed Office Accruals Workers Comp Distribution from ")),
        field("?SYS:OfficeAccrualsLiability", SYS.OfficeAccrualsLiability, 'O', true,
              fixed("Changed Office Accruals Liability Distribution from ")),
        field("?SYS:OfficeAccrualsMatch", SYS.OfficeAccrualsMatch, 'O', true,
              fixed("Changed Office Accruals Deduction Matching Distribution from ")),
        field("?SYS:UnionAccrualsNonJob", SYS.UnionAccrualsNonJob, 'O', true,
              fixed("Changed Office Accruals Union Distribution from ")),
        field("?SYS:EquipmentAccrualsFICA", SYS.EquipmentAccrualsFICA, 'O', true,
              fixed("Changed Equipment Accruals FICA Distribution from ")),
        field("?SYS:EquipmentAccrualsUnemployment", SYS.EquipmentAccrualsUnemployment, 'O', true,
              fixed("Changed Equipment Accruals Unemployment Distribution from ")),
        field("?SYS:EquipmentAccrualsWorkComp", SYS.EquipmentAccrualsWorkComp, 'O', true,
              fixed("Changed Equipment Accruals Workers Comp Distribution from ")),
        field("?SYS:EquipmentAccrualsLiability", SYS.EquipmentAccrualsLiability, 'O', true,
              fixed("Changed Equipment Accruals Liability Distribution from ")),
        field("?SYS:EquipmentAccrualsMatch", SYS.EquipmentAccrualsMatch, 'O', true,
              fixed("Changed Equipment Accruals Deduction Matching Distribution from ")),
        field("?SYS:FieldAccrualsFICA", SYS.FieldAccrualsFICA, 'F', true, fixed("Changed Job Accruals FICA Distribution from ")),
        field("?SYS:FieldAccrualsUnemployment", SYS.FieldAccrualsUnemployment, 'F', true,
              fixed("Changed Job Accruals Unemployment Distribution from ")),
        field("?SYS:FieldAccrualsWorkComp", SYS.FieldAccrualsWorkComp, 'F', true,
              fixed("Changed Job Accruals Workers Comp Distribution from ")),
        field("?SYS:FieldAccrualsLiability", SYS.FieldAccrualsLiability, 'F', true,
              fixed("Changed Job Accruals Liability Distribution from ")),
        field("?SYS:FieldAccrualsMatch", SYS.FieldAccrualsMatch, 'F', true,
              fixed("Changed Job Accruals Deduction Matching Distribution from ")),
        field("?SYS:UnionAccruals", SYS.UnionAccruals, 'F', true, fixed("Changed Job Accruals Union Distribution from ")),
        field("?SYS:VacationPay", SYS.VacationPay, 'P', false, office(&payrollGlobals(s).VACATIONTITLE)),
        field("?SYS:SickPay", SYS.SickPay, 'P', false, office(&payrollGlobals(s).SICKTITLE)),
        field("?SYS:PensionPay", SYS.PensionPay, 'P', false, office(&payrollGlobals(s).PENSIONTITLE)),
        field("?SYS:VacationPay2", SYS.VacationPay2, 'P', false, {}),
        field("?SYS:SickPay2", SYS.SickPay2, 'P', false, {}),
        field("?SYS:PensionPay2", SYS.PensionPay2, 'P', false, {}),
        field("?SYS:VacationPayCostCode", SYS.VacationPayCostCode, 'p', false, job(&payrollGlobals(s).VACATIONTITLE), false),
        field("?SYS:SickPayCostCode", SYS.SickPayCostCode, 'p', false, job(&payrollGlobals(s).SICKTITLE), false),
        field("?SYS:PensionPayCostCode", SYS.PensionPayCostCode, 'p', false, job(&payrollGlobals(s).PENSIONTITLE), false),
    };
    std::vector<std::string> uses;
    for (auto& f : fields)
        uses.push_back(f.use);
    w.remembers(uses);

    // Finds an entry by its exact control name and returns a reference into the table. An unknown
    // name throws while the window is being built, so a mismatch between layout and table shows at
    // opening and not at save.
    auto entry = [&](const std::string& use) -> AccountField& {
        for (auto& f : fields)
            if (f.use == use)
                return f;
        throw std::logic_error("UpdatePRAccounts: no field " + use);
    };
    // Adds the entry control for one table row, binds it through the row's accessors and, where
    // the row has a picker kind, adds its button. The control lands in whichever group is current
    // at the time of the call.
    auto place = [&](const std::string& use) {
        auto& f = entry(use);
        auto& c = w.add(ControlType::Entry, f.use);
        // Typing past the field's width is refused, as every bound text field does.
        c.value = Binding{f.read,
                          [&f](std::string_view t) {
                              // The length is counted in characters after clipping, not in bytes.
                              // With a width of 12, twelve characters pass and thirteen return
                              // false, leaving the stored value as it was.
                              if (utf8Length(clipView(t)) > f.width)
                                  return false;
                              f.write(std::string(t));
                              return true;
                          },
                          f.width};
        // The picture is chosen by name and kind, separately from the width limit.
        // "?SYS:VacationPayCostCode" gets "@s14" through its name and "?SYS:UnionAccruals" through
        // kind 'F', while "?SYS:FieldAccrualsMatch" is the exception of that kind and gets "@s12".
        c.picture = f.use == "?SYS:PremiumEarnings" || f.use.find("CostCode") != std::string::npos ||
                            (f.kind == 'F' && f.use != "?SYS:FieldAccrualsMatch")
                        ? "@s14"
                        : "@s12";
        // The ":Lookup" suffix is also how the F2 handler finds this button, so both places have
        // to agree.
        if (f.kind)
            w.button(f.use + ":Lookup", "...", [&w, &s, &f] {
                // The picker is given the current text and its answer replaces the field, after
                // which the field is selected again.
                f.write(OfficeLookupPR(s, static_cast<AccrualLookupKind>(f.kind), f.read()));
                w.window().select(f.use);
            });
    };

    w.group("General");
    w.prompt("Payroll Checking");
    w.lookup(ledgerAccount(SYS.PRChecking).on("?SYS:PRChecking"));
    w.prompt("Wages Payable");
    w.lookup(ledgerAccount(SYS.WagesPayable).on("?SYS:WagesPayable"));
    w.prompt("Premium Pay");
    place("?SYS:PremiumEarnings");

    w.group("Expense Distribution for Payroll Accruals");
    // Each name also forms the prompt's control name, such as "?FICA:Prompt", which the railroad
    // relabelling below relies on. The order has to match the field lists of the columns, since
    // these prompts label them row by row.
    const char* rows[] = {"FICA", "Unemployment", "Workers Comp", "Liability", "Deduction Matching", "Union"};
    for (auto row : rows)
        w.prompt(row, std::string("?") + row + ":Prompt");
    w.group("For time charged to GL Accounts", "?OfficeColumn");
    for (auto use : {"?SYS:OfficeAccrualsFICA", "?SYS:OfficeAccrualsUnemployement", "?SYS:OfficeAccrualsWorkComp",
                     "?SYS:OfficeAccrualsLiability", "?SYS:OfficeAccrualsMatch", "?SYS:UnionAccrualsNonJob"})
        place(use);
    w.group("For time charged to Equipment", "?EquipmentColumn");
    // One field fewer than the other columns: there is no union distribution for equipment, so the
    // last row stays empty here.
    for (auto use : {"?SYS:EquipmentAccrualsFICA", "?SYS:EquipmentAccrualsUnemployment",
                     "?SYS:EquipmentAccrualsWorkComp", "?SYS:EquipmentAccrualsLiability",
                     "?SYS:EquipmentAccrualsMatch"})
        place(use);
    // The job-side fields sit in their groups, which the product without job cost hides whole.
    auto& jobColumn = w.group("For time charged to Jobs", "?JobColumn");
    win.inside(&jobColumn);
    for (auto use : {"?SYS:FieldAccrualsFICA", "?SYS:FieldAccrualsUnemployment", "?SYS:FieldAccrualsWorkComp",
                     "?SYS:FieldAccrualsLiability", "?SYS:FieldAccrualsMatch", "?SYS:UnionAccruals"})
        place(use);
    // Ends the nesting before the next group is added; otherwise the special pay controls would be
    // placed in the job column and hidden with it.
    win.inside(nullptr);

    w.group("Special Pay");
    w.prompt("GL Account 1");
    w.prompt("GL Account 2");
    // The fixed name builds the control names and the title supplies the visible text. With the
    // title "PTO", the first row reads "PTO Pay" but still uses "?SYS:VacationPay" and
    // "?SYS:VacationPay2".
    const std::pair<const char*, Str<20>*> classes[] = {
        {"Vacation", &SYS.VacationTitle}, {"Sick", &SYS.SickTitle}, {"Pension", &SYS.PensionTitle}};
    for (auto& [name, title] : classes) {
        w.prompt(clip(title->str()) + " Pay", std::string("?") + name + "Pay:Prompt");
        place(std::string("?SYS:") + name + "Pay");
        place(std::string("?SYS:") + name + "Pay2");
    }
    // The cost codes are placed in a second pass over the classes so that they sit in a group of
    // their own, which can be hidden without touching the GL accounts.
    auto& specialPayJobs = w.group("Job Cost Code", "?SpecialPayJobGroup");
    win.inside(&specialPayJobs);
    for (auto& [name, title] : classes)
        place(std::string("?SYS:") + name + "PayCostCode");
    win.inside(nullptr);
    // Hiding affects only the controls. The job fields remain in the table, and nothing here
    // clears their stored values.
    if (genericVariant(s) != 0) {
        jobColumn.hide();
        specialPayJobs.hide();
    }

    w.button("?Training", "Play training video", [&] {
        callProcedure(s, "PLAYTRAINING@F*c", {std::string("SUPR")});
    });
    w.button("?OK", "&OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help");

    // Changes only the labels; the same fields hold the distributions. It has to follow the
    // creation of the prompts it looks up.
    if (SYS.PAYROLLTYPE == 1) {
        win.control("?FICA:Prompt").text = "RR Tax";
        win.control("?Unemployment:Prompt").text = "RUIA";
    }

    // "D" alone is the short way to type "Distribute".
    for (auto& f : fields)
        if (f.distribute)
            w.after(EventKind::Accepted, f.use, [&f](const UiEvent&) {
                // The whole clipped entry has to be the single letter, so "d" becomes "Distribute"
                // while "Dist" or an account starting with D stays as typed.
                if (const std::string v = clip(f.read()); v == "D" || v == "d")
                    f.write("Distribute");
                return Proceed;
            });
    entryEditMenu(w);
    // F2 presses the picker's button; the ledger accounts have theirs from the lookup frame.
    w.onKey(Key::F2, [&] {
        // The job cost codes have a picker but are excluded by their f2 flag, so the key does
        // nothing on them here.
        for (auto& f : fields)
            if (f.kind && f.f2 && win.focus() == f.use)
                w.press(f.use + ":Lookup");
    });

    std::vector<std::string> before;
    // Rebuilds the copy from empty in table order, which keeps before[i] paired with fields[i]
    // however often it is called.
    auto takeCopy = [&] {
        before.clear();
        for (auto& f : fields)
            before.push_back(f.read());
    };
    takeCopy();
    // After "Record Changed" the stored row is shown: changes are told from it, not from the opening.
    w.afterReload(takeCopy);
    w.beforeSave([&] {
        // Runs before the row is written, so a blank default state is stored as the company's
        // state: with STATE "OH", DEFAULTSTATE becomes "OH". A default already entered is kept.
        if (clipView(SYS.DEFAULTSTATE.view()).empty())
            SYS.DEFAULTSTATE = SYS.STATE;
        premiumTracking(s) = SYS.TRACKPREMIUM;
        return Proceed;
    });
    w.afterSave([&] {
        // Field changes are logged only at activity level 2.
        if (payrollGlobals(s).LOGUSERACTIVITY != 2)
            return;
        // Compares text with text, so a field changed and then changed back gives no line.
        // Checking going from "1000" to "1010" logs "Changed Payroll Checking Account from 1000 to
        // 1010".
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (const std::string now = fields[i].read(); fields[i].sentence && now != before[i])
                logActivity(s, area, fields[i].sentence() + clip(before[i]) + " to " + now);
    });
    w.run();
}

} // namespace tespr
