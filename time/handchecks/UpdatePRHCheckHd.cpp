// The handwritten check form: one employee's check in the open batch, with its deduction lines and its pay
// distribution lines in two lists, the withholdings as entered, the gross pay they add up to and the net
// pay worked back from the distribution. Added, changed, viewed, or made from a timesheet of the batch.
#include "time/handchecks/HandCheckForm.h"

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CalendarButton.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

// The header's row in the file: a printed new check is never released again, whatever the window does
// afterwards, since a paid check must keep its record.
class HandCheckRecord : public WrappedFormRecord {
public:
    // The flag is held by reference, not copied: printing sets it after this object is built, and
    // release() has to see its value at the moment of release. The flag's owner must therefore
    // outlive this record.
    HandCheckRecord(std::unique_ptr<FormRecord> inner, const bool& printed)
        : WrappedFormRecord(std::move(inner)), printed_(printed)
    {
    }
    void release() override
    {
        if (!printed_)
            WrappedFormRecord::release();
    }

private:
    const bool& printed_;
};

void beep(Session& s)
{
    if (s.AUDIBLEBEEPS)
        s.ui().beep();
}

// Builds the list text from the line in the session's PRTIMDET buffer, so the row being shown must
// be loaded there. Account "5010" named "Wages" gives "5010-Wages", and an account not on file
// gives "5010-". Any type other than an account or a job is shown as equipment. The result is cut
// to 30 characters.
std::string distributionText(Session& s)
{
    const PRTIMDET& d = s.buffer<PRTIMDET>();
    const std::string type = clip(d.DETAILTYPE.str());
    std::string text;
    if (type == "G/L Account") {
        Alias<GLMASTER> gl(s);
        gl.Account = d.GLAccount.str();
        const std::string name = get(gl, GLM::KEYACCOUNT) == err::None ? clip(gl.Description.str()) : std::string();
        text = clip(d.GLAccount.str()) + "-" + name;
    } else if (type == "Job") {
        text = "Job " + clip(d.JobID.str()) + "  Code " + clip(d.CostCode.str());
    } else {
        text = "Equip " + clip(d.EquipmentID.str()) + "  Category " + d.CostCategory.str();
    }
    return std::string(utf8Left(text, 30));
}

// Empties the number, the typed text and the name together so that none of them still shows a
// refused employee. With the number at 0, employeeChecks passes at once until another employee is
// entered.
void clearEmployee(HandCheckForm& f)
{
    f.PRTH.EmployeeID = 0;
    f.EnteredEmployee.clear();
    f.fullName.clear();
    f.w.window().select("?ENTEREDEMPLOYEE");
}

// Sets the match flag as well as the fields' state, so a call with true ticks it again even if the
// user had cleared it. The opening code for a saved check therefore calls this only with false.
void setFicaFields(HandCheckForm& f, bool fica)
{
    Window& win = f.w.window();
    for (const char* use : {"?PRTH:FICAMATCH", "?PRTH:SOCSEC", "?PRTH:MEDICARE"})
        win.control(use).disable(!fica);
    f.PRTH.FICAMATCH = fica ? 1 : 0;
}

} // namespace

// Looks for another check of this employee in the batch. Rows of type "T" do not count, so a
// timesheet and a check can stand side by side, and the form's own row is skipped by its
// TimesheetID. On a clash the employee is already cleared when false comes back; the caller only
// has to refuse.
bool employeeFreeInBatch(HandCheckForm& f)
{
    const PRTIMHD& h = f.PRTH;
    const auto same = rowsFrom<PRTIMHD>(
        f.s, PRTH::KEYBATCHEMPLOYEE,
        [&h](PRTIMHD& o) {
            o.BatchID = h.BatchID.str();
            o.EmployeeID = h.EmployeeID;
        },
        [&h](const PRTIMHD& o) { return o.BatchID == h.BatchID && o.EmployeeID == h.EmployeeID; });
    for (auto& o : same)
        if (o.TimesheetID != h.TimesheetID && o.TYPE != "T") {
            message(f.s, "A handcheck for Employee " + std::to_string(h.EmployeeID) + " has already been entered|" +
                             "in this batch. Please enter another employee.",
                    "Duplicate Employee", Icon::Exclamation);
            clearEmployee(f);
            return false;
        }
    return true;
}

namespace {

// The checks of an employee number accepted in any of the employee fields.
Reply employeeChecks(HandCheckForm& f)
{
    Session& s = f.s;
    PRTIMHD& PRTH = f.PRTH;
    const bool adding = f.request == InsertRecord;
    if (PRTH.EmployeeID == 0)
        return Proceed;
    // Checked only when adding: a saved check keeps its employee, whose fields are disabled when
    // the form opens.
    if (adding && !employeeFreeInBatch(f))
        return Refuse;
    // An unknown number opens the pick list. The picked employee goes through this function again
    // from the top, so the duplicate, inactive and executive checks apply to the pick as well.
    // Closing the list without a pick refuses the entry.
    if (!fetchEmployee(s, PRTH.EmployeeID)) {
        const auto picked = pickEmployee(f.w, PRTH.EmployeeID);
        if (!picked || !fetchEmployee(s, *picked)) {
            f.w.window().select("?ENTEREDEMPLOYEE");
            return Refuse;
        }
        PRTH.EmployeeID = *picked;
        f.EnteredEmployee = std::to_string(PRTH.EmployeeID);
        return employeeChecks(f);
    }
    // A copy, because showHandCheckTotals below fetches the employee into the same buffer again.
    const PREMP e = s.buffer<PREMP>();
    // Applies to new checks only, so a check saved before the employee became inactive can still
    // be changed. The number stays in the field here, and only the focus goes back.
    if (adding && e.Status == 0) {
        beep(s);
        message(s, "This employee has been marked Inactive.  Timesheets |cannot be entered for inactive employees.",
                "Inactive Employee", Icon::Exclamation);
        f.w.window().select("?ENTEREDEMPLOYEE");
        return Refuse;
    }
    setFicaFields(f, e.FICA != 0);
    f.fullName = e.FullName.str();
    showHandCheckTotals(f);
    if (adding && e.Executive == 1 && !userRights(s).EXECPR) {
        beep(s);
        message(s, "User " + s.USERID + " is not authorized to insert |handchecks for this executive.", "Access Denied",
                Icon::Exclamation);
        // Unlike the inactive case, this refusal removes the employee, since the name and totals
        // have already been put on the form by now.
        clearEmployee(f);
        return Refuse;
    }
    f.EnteredEmployee = std::to_string(e.EmployeeID);
    return Proceed;
}

// An employee number, or the start of a last name: the first employee matched is taken at once and the
// focus goes to the name list, where several matched names are offered for the pick.
Reply employeeEntered(HandCheckForm& f)
{
    const TypedEmployee typed = typedEmployee(f.s, f.EnteredEmployee, false);
    f.PRTH.EmployeeID = typed.id;
    f.severalNamesMatched = typed.matches > 1;
    // No name matched: the id is checked just as it came back, and an id of 0 passes without any
    // look-up.
    if (typed.matches == 0)
        return employeeChecks(f);
    f.EnteredEmployee = std::to_string(typed.id);
    const Reply r = employeeChecks(f);
    // The list is offered only after the checks pass; after a refusal the focus has to stay where
    // employeeChecks put it.
    if (r == Proceed)
        offerMatchingNames(f.w, "?PRE:FULLNAME");
    return r;
}

} // namespace

// Works out every displayed total afresh from the saved deduction and distribution rows plus the
// header amounts on the form. It changes form fields but none of the header's, so it can run after
// any entry or list refill. It also loads the check's employee into the PREMP buffer.
void showHandCheckTotals(HandCheckForm& f)
{
    Session& s = f.s;
    const Long id = Long(f.PRTH.TimesheetID);
    f.DEDTOTAL = Decimal();
    for (auto& row : checkDeductionRows(s, id)) {
        Alias<PRDED> ded(s);
        ded.DEDNUMBER = row.DEDNUMBER;
        // Employer accruals are listed but not withheld; a deduction no longer on file counts as withheld.
        if (get(ded, PRD::KEYDEDNUMBER) == err::None && ded.ACCRUAL != 0)
            continue;
        f.DEDTOTAL += row.AMOUNT.value();
    }
    // Reset before adding, since this runs many times on one form and would otherwise count the
    // lines again on each call.
    f.DISTTOTAL = f.EMPLOYEEPAIDSUTA = f.EMPLOYEEPAIDWC = f.EMPLOYEEPAIDLB = Decimal();
    for (auto& l : checkLines(s, id)) {
        f.DISTTOTAL += l.AMOUNT.value();
        f.EMPLOYEEPAIDSUTA += l.SUTAWITHHELD.value();
        f.EMPLOYEEPAIDWC += l.WCWITHHELD.value();
        f.EMPLOYEEPAIDLB += l.LBWITHHELD.value();
    }
    const PRTIMHD& h = f.PRTH;
    // Gross is built up from net pay and not from the distribution: net 800, federal 100, social
    // security 60 and deductions 40 give 1,000. It can differ from DISTTOTAL while amounts are
    // being entered.
    f.GROSSPAY = h.NETPAY.value() + h.FEDERAL.value() + h.STATE.value() + h.LOCAL.value() + h.SOCSEC.value() +
                 h.MEDICARE.value() + h.TIER2.value() + h.SDI.value() + f.DEDTOTAL + f.EMPLOYEEPAIDWC +
                 f.EMPLOYEEPAIDLB + f.EMPLOYEEPAIDSUTA;
    // If the employee is not found, the name already shown stays.
    if (fetchEmployee(s, h.EmployeeID))
        f.fullName = s.buffer<PREMP>().FullName.str();
}

// The first call brings the deduction and distribution totals up to date for the subtraction; the
// second reworks gross pay from the new net. With lines of 1,000, federal 100, social security 60
// and deductions 40, net becomes 800 and gross comes back to 1,000, equal to the distribution. A
// net amount typed by hand is overwritten.
void recalcNetPay(HandCheckForm& f)
{
    showHandCheckTotals(f);
    const PRTIMHD& h = f.PRTH;
    f.PRTH.NETPAY = f.DISTTOTAL - (h.FEDERAL.value() + h.STATE.value() + h.LOCAL.value() + h.SOCSEC.value() +
                                   h.MEDICARE.value() + h.TIER2.value() + h.SDI.value() + f.DEDTOTAL +
                                   f.EMPLOYEEPAIDSUTA + f.EMPLOYEEPAIDWC + f.EMPLOYEEPAIDLB);
    showHandCheckTotals(f);
}

// Warns about a check number already in use but lets the user keep it. Posted checks are searched
// first, then the handwritten checks still in batches. A blank number passes, and false means the
// number was cleared and the focus put back on it.
bool checkNumberAccepted(HandCheckForm& f)
{
    Session& s = f.s;
    const std::string number = clip(f.PRTH.CheckNo.str());
    if (number.empty())
        return true;
    std::string where;
    // The key search starts from the number as the field stores it, while the comparison uses
    // trimmed text and ignores case.
    const std::string stored = f.PRTH.CheckNo.str();
    const auto posted = rowsFrom<PRTRANS>(
        s, PRTR::KEYCHECKNO, [&stored](PRTRANS& t) { t.CheckNo = stored; },
        [&number](const PRTRANS& t) { return equalNoCase(clip(t.CheckNo.str()), number); });
    // A voided posted check does not block its number, so the search goes on past it to any later
    // row with the same number.
    for (auto& t : posted)
        if (t.Voided == 0) {
            where = "has already been posted.";
            break;
        }
    if (where.empty()) {
        // The condition accepts every row, so this reads headers of all batches; the number may be
        // on a check outside the open one. Timesheets and the form's own row are passed over.
        const auto all = rowsFrom<PRTIMHD>(
            s, PRTH::KEYTIMESHEETID, [](PRTIMHD&) {}, [](const PRTIMHD&) { return true; });
        for (auto& h : all) {
            if (h.TYPE != "H" || h.TimesheetID == f.PRTH.TimesheetID || !equalNoCase(clip(h.CheckNo.str()), number))
                continue;
            where = "has already been entered on the handcheck of|Employee " + std::to_string(h.EmployeeID) +
                    " in batch " + clip(h.BatchID.str()) + ".";
            break;
        }
    }
    if (where.empty())
        return true;
    // Only answer 1, Yes, keeps the number. Any other answer blanks it.
    if (message(s, "Check Number " + number + " " + where + "  |Are you sure you want to use this check number?",
                "Duplicate Check Number Warning", Icon::Exclamation, "&Yes|&No", 2) == 1)
        return true;
    f.PRTH.CheckNo = std::string();
    f.w.window().select("?PRTH:CHECKNO");
    return false;
}

// Builds the form around the session's header buffer, wires the fields and both lists to the
// shared HandCheckForm, then runs it. Most work that depends on the loaded check waits for the
// window-opened event at the end.
void UpdatePRHCheckHd(Session& s)
{
    auto& PRTH = s.buffer<PRTIMHD>();
    auto& PRHCD = s.buffer<PRHCKDET>();
    auto& PRTD = s.buffer<PRTIMDET>();
    // Copied on entry, so the batch number and description used throughout stay those of the batch
    // the form was opened from.
    const PRBATCH batch = s.buffer<PRBATCH>();
    auto& module = timesheetModule(s);
    // Kept in a constant because the global is zeroed next and is also used to pass requests to
    // other windows. The handlers below test this copy.
    const int request = s.GLOBALREQUEST;
    s.GLOBALREQUEST = 0;
    s.GLOBALRESPONSE = 0;

    FormWindow w(s, "UpdatePRHCheckHd", "Update the PRTimHd File");
    HandCheckForm f{s, w, PRTH, request};
    // A timesheet opened here is converted at once: the conversion is the form's until its OK. A new
    // check holds its lines as any new parent; a printed check stands from its print on.
    if (request == ChangeRecord && PRTH.TYPE == "T")
        w.provisional();
    Window& win = w.window();
    s.GLOBALREQUEST = request;
    auto source = makeFileSource(s, PRTH);
    // The plain pointer is taken before the move, which leaves source empty. The record then owns
    // the object, so watchHeader may be called only while the record exists.
    auto* header = source.get();
    HandCheckRecord record(std::move(source), f.printed);
    f.watchHeader = [header] { header->watch(); };
    w.record(record);
    w.help("html/PR_Hand_and_Voided_Checks.htm#pr_insert_or_change_a_handcheck_").keepsPlace();
    w.history();
    w.remembers({"?ENTEREDEMPLOYEE", "?PRTH:CHECKNO"});
    w.okClosesView();
    // Type "H" is what checkNumberAccepted looks for in other headers. The batch number is stored
    // as text, the form in which employeeFreeInBatch compares it.
    w.onPrime([&] {
        PRTH.TYPE = "H";
        PRTH.FICAMATCH = 1;
        PRTH.BatchID = std::to_string(batch.BatchID);
    });

    // The order matters: the buffer is cleared, the position is set from it, and only then does
    // next read the company row. The copy keeps its settings for the rest of the form.
    clear(On<SYSTEMS>(s));
    setStored(On<SYSTEMS>(s));
    next(On<SYSTEMS>(s));
    const SYSTEMS SYS = s.buffer<SYSTEMS>();
    const bool railroad = SYS.PAYROLLTYPE == 1;

    // Employee.
    w.prompt("Employee ID", "?ENTEREDEMPLOYEE:PROMPT");
    // A text field, since a last name may be typed as well as a number. The numeric EmployeeID
    // entry is hidden and receives the result.
    w.entry("?ENTEREDEMPLOYEE", f.EnteredEmployee, "@s10");
    w.entry("?PRTH:EMPLOYEEID", PRTH.EmployeeID, "@n_5b").hide().tip = "Employee ID Number";
    w.button("?CALLLOOKUP", "...", [&f] {
        const auto picked = pickEmployee(f.w, f.PRTH.EmployeeID);
        if (!picked)
            return;
        f.PRTH.EmployeeID = *picked;
        f.EnteredEmployee = std::to_string(f.PRTH.EmployeeID);
        // The reply is not needed: on a refusal employeeChecks has already moved the focus.
        employeeChecks(f);
    });
    w.dropList("?PRE:FULLNAME", f.fullName, {});
    // Field checks are skipped during the OK pass, so their messages and pick lists do not come up
    // again then. handCheckOkChecks decides before the save.
    w.after(EventKind::Accepted, "?ENTEREDEMPLOYEE", [&f](const UiEvent&) {
        return f.w.inOkPass() ? Proceed : employeeEntered(f);
    });
    w.after(EventKind::Accepted, "?PRE:FULLNAME", [&f](const UiEvent&) {
        if (f.w.inOkPass())
            return Proceed;
        // An id of 0 means the name is not in the list, and the entry is refused with the employee
        // unchanged. A name found settles an earlier entry that matched several people.
        const UShort id = employeeNamed(f.names, f.fullName);
        if (id == 0)
            return Refuse;
        f.PRTH.EmployeeID = id;
        f.EnteredEmployee = std::to_string(id);
        f.severalNamesMatched = false;
        return employeeChecks(f);
    });
    w.after(EventKind::Accepted, "?PRTH:EMPLOYEEID", [&f](const UiEvent&) {
        return f.w.inOkPass() ? Proceed : employeeChecks(f);
    });
    w.onKey(Key::F2, [&f] {
        if (f.w.window().focus() == "?ENTEREDEMPLOYEE")
            f.w.press("?CALLLOOKUP");
    });

    // Check number and dates.
    w.prompt("Check #", "?PRTH:CHECKNO:PROMPT");
    w.entry("?PRTH:CHECKNO", PRTH.CheckNo, "@s10").tip = "Handcheck Number";
    w.after(EventKind::Accepted, "?PRTH:CHECKNO", [&f](const UiEvent&) {
        // In the OK pass the left side is already true, so the duplicate search and its question
        // are not run.
        return f.w.inOkPass() || checkNumberAccepted(f) ? Proceed : Refuse;
    });
    w.prompt("Check Date", "?PRTH:CHECKDATE:PROMPT");
    w.spin("?PRTH:CHECKDATE", PRTH.CHECKDATE, "@d1b").tip = "Date of Hand Check";
    calendarButton(w, "?PRTH:CHECKDATE", "?POPCALENDAR");
    w.prompt("Pay Period Ending Date", "?PRTH:ENDDATE:PROMPT");
    w.spin("?PRTH:ENDDATE", PRTH.ENDDATE, "@d1b");
    calendarButton(w, "?PRTH:ENDDATE", "?POPCALENDAR:2");
    lineDateKeys(w, "?PRTH:CHECKDATE", PRTH.CHECKDATE);
    lineDateKeys(w, "?PRTH:ENDDATE", PRTH.ENDDATE);
    w.after(EventKind::Selected, "?PRTH:CHECKDATE", [&](const UiEvent&) {
        if (request != ViewRecord && PRTH.CHECKDATE.dayNumber() == 0)
            PRTH.CHECKDATE = s.clock().today();
        return Proceed;
    });
    // The period end takes the check date, not today, when it is entered blank. If the check date
    // is blank too, it stays blank.
    w.after(EventKind::Selected, "?PRTH:ENDDATE", [&](const UiEvent&) {
        if (request != ViewRecord && PRTH.ENDDATE.dayNumber() == 0)
            PRTH.ENDDATE = PRTH.CHECKDATE;
        return Proceed;
    });

    // Withholdings and deductions.
    auto& withholdings = w.group("Withholdings/Deductions", "?WITHHOLDINGS");
    win.inside(&withholdings);
    struct Amount {
        const char* use;
        const char* prompt;
        Dec<15, 2>* field;
    };
    const Amount amounts[] = {{"?PRTH:NETPAY", "Net Pay", &PRTH.NETPAY},
                              {"?PRTH:FEDERAL", "Federal", &PRTH.FEDERAL},
                              {"?PRTH:STATE", "State", &PRTH.STATE},
                              {"?PRTH:LOCAL", "Local", &PRTH.LOCAL},
                              {"?PRTH:SOCSEC", railroad ? "Tier I" : "Social Security", &PRTH.SOCSEC},
                              {"?PRTH:MEDICARE", "Medicare", &PRTH.MEDICARE},
                              {"?PRTH:SDI", "State Disability", &PRTH.SDI},
                              {"?PRTH:TIER2", "Tier II", &PRTH.TIER2}};
    // Tier II is told apart by its field's address and hidden unless the payroll type is railroad.
    // Hiding does not take it out of the totals: a stored amount still counts in gross and net.
    for (const auto& a : amounts) {
        w.prompt(a.prompt, std::string(a.use) + ":PROMPT").hide(a.field == &PRTH.TIER2 && !railroad);
        w.entry(a.use, *a.field, "@n-21.2b").hide(a.field == &PRTH.TIER2 && !railroad);
        w.after(EventKind::Accepted, a.use, [&f](const UiEvent&) {
            if (!f.w.inOkPass())
                showHandCheckTotals(f);
            return Proceed;
        });
    }
    win.control("?PRTH:NETPAY").tip = "Hand Check Net Pay";

    DetailSetup deductionSetup{
        .name = "BROWSE:2",
        .keys = {parentKey(PRHCD.TIMESHEETID, [&PRTH] { return std::to_string(PRTH.TimesheetID); })},
        .form = [](Session& ss) { callProcedure(ss, "UpdatePRHCkDet"); },
        .buttons = {{"Insert", "?INSERT", "Add"}, {"Change", "?CHANGE", "Change"}, {"Delete", "?DELETE", "Delete"}},
        .withParent = false};
    f.deductions = std::make_shared<DetailList>(
        w, PRHCD, PRHCD::KEYTIMESHEETID, std::move(deductionSetup),
        std::vector<BrowseColumn>{BrowseColumn("Description", PRHCD.DESCRIPTION),
                                  BrowseColumn("Amount", PRHCD.AMOUNT, "@n-15.2")});
    f.deductions->onPrime([&PRHCD, &PRTH] { PRHCD.EmployeeID = PRTH.EmployeeID; });
    // Each refill of the list recalculates the totals, so a line added, changed or deleted shows
    // in them once the list is read again.
    f.deductions->list().onFilled([&f] { showHandCheckTotals(f); });
    if (request != ViewRecord)
        w.button("?RETRIEVE", "Retrieve", [&f] { retrieveStandardDeductions(f); }).tip =
            "Retrieve Employee Standard Deductions";
    w.prompt("Total", "?DEDTOTAL:PROMPT");
    w.text("?DEDTOTAL", f.DEDTOTAL).withPicture("@n-21.2");
    w.prompt("Gross Pay", "?GROSSPAY:PROMPT");
    w.text("?GROSSPAY", f.GROSSPAY).withPicture("@n-21.2");
    if (request != ViewRecord)
        w.button("?RECALC", "Recalc", [&f] { recalcNetPay(f); }).tip =
            "Recalculate Net Pay from Pay Distribution less Total Deductions";
    // These three are sums of the distribution lines held on the form, not header fields. They are
    // read-only because showHandCheckTotals would overwrite anything typed here.
    for (auto [use, prompt, value] : {std::tuple{"?EMPLOYEEPAIDSUTA", "State Unemployment", &f.EMPLOYEEPAIDSUTA},
                                      std::tuple{"?EMPLOYEEPAIDLB", "General Liability", &f.EMPLOYEEPAIDLB},
                                      std::tuple{"?EMPLOYEEPAIDWC", "Workers Comp", &f.EMPLOYEEPAIDWC}}) {
        w.prompt(prompt, std::string(use) + ":PROMPT");
        auto& c = w.entry(use, *value, "@n-21.2b");
        c.readonly();
        c.tip = "This amount is entered through the pay distribution lines";
    }
    win.inside(nullptr);

    // Pay distribution.
    auto& distributionGroup = w.group("Pay Distribution", "?DISTRIBUTION");
    win.inside(&distributionGroup);
    DetailSetup distributionSetup{
        .name = "BROWSE:6",
        .keys = {parentKey(PRTD.TIMESHEETID, [&PRTH] { return std::to_string(PRTH.TimesheetID); })},
        .form = [](Session& ss) { callProcedure(ss, "UpdateHCheckDist"); },
        .buttons = {{"Insert", "?INSERT:2", "&Add"}, {"Change", "?CHANGE:2", "&Change"}, {"Delete", "?DELETE:2", "&Delete"}},
        .withParent = false};
    f.distribution = std::make_shared<DetailList>(
        w, PRTD, PRTD::KEYTIMESHEETID, std::move(distributionSetup),
        std::vector<BrowseColumn>{BrowseColumn::computed("Distribution", [&s] { return distributionText(s); }),
                                  BrowseColumn("Amount", PRTD.AMOUNT, "@n-15.2")});
    // The line form primes the record type and employee again, but its own priming sets no batch
    // number; that comes from here.
    f.distribution->onPrime([&PRTD, &PRTH, &batch] {
        PRTD.RecordType = 2;
        PRTD.EMPLOYEEID = PRTH.EmployeeID;
        PRTD.BatchID = batch.BatchID;
    });
    f.distribution->list().onFilled([&f] { showHandCheckTotals(f); });
    w.prompt("Total", "?DISTTOTAL:PROMPT");
    w.text("?DISTTOTAL", f.DISTTOTAL).withPicture("@n-21.2");
    win.inside(nullptr);
    w.check("?PRTH:FICAMATCH",
            railroad ? "Force Employer Paid Tier I Amounts to Match Entered Amounts"
                     : "Force Employer Paid FICA Amounts to Match Entered Amounts",
            PRTH.FICAMATCH);

    const bool printsChecks = mayPrintChecks(s);
    // When viewing, the button is not created at all; otherwise it exists but is hidden from users
    // who may not print. Code naming "?PRINT" has to allow for both.
    if (request != ViewRecord)
        w.button("?PRINT", "&Print Check", [&f] { printHandCheck(f); }).hide(!printsChecks);
    w.button("?OK", "&OK");
    w.button("?Cancel", "Cancel");
    // Esc is Cancel, except where a timesheet was converted: that window gives up only by being closed,
    // which puts the timesheet back.
    w.onKey(Key::Esc, [&f] {
        // Tested when the key is pressed, since the conversion happens only after the window has
        // opened.
        if (!f.convertedFromTimesheet)
            f.w.press("?Cancel");
    });
    w.button("?HELP", "&Help", [&] { s.ui().showHelp(windowSettings(s).helpName, win.helpFile); });
    for (Key k : {Key::Insert, Key::AltI})
        w.onKey(k, [&f] {
            // Both keys add a distribution line, not a deduction. The button is looked up first,
            // so the key does nothing when it is absent or cannot be used.
            if (const Control* b = f.w.window().find("?INSERT:2"); b && b->usable())
                f.w.press("?INSERT:2");
        });
    w.calls({tableProcedure("BROWSEPREMP@F"), tableProcedure("UpdatePRHCkDet"), tableProcedure("UpdateHCheckDist")});
    // A line form closed, or a lookup: the lists are read again and the totals follow.
    w.after(EventKind::Accepted, "", [&f](const UiEvent&) {
        if (!f.w.inOkPass())
            showHandCheckTotals(f);
        return Proceed;
    });

    w.beforeSave([&f] { return handCheckOkChecks(f) ? Proceed : Refuse; });
    w.afterSave([&module, request] {
        // Only a new check sets the refresh flag, and only after its save has gone through.
        if (request == InsertRecord)
            module.BatchListRefresh = true;
    });

    // The order counts here. A timesheet is converted before the lists are read, so they show the
    // lines as the conversion left them, and the totals come after both lists. A viewed timesheet
    // is never converted.
    w.onPrivate(windowOpenedEvent, [&] {
        f.names = fillEmployeeNames(f.w, "?PRE:FULLNAME", false);
        if (request != InsertRecord && PRTH.TYPE == "T" && request != ViewRecord)
            convertTimesheet(f);
        if (request == ChangeRecord || request == ViewRecord) {
            f.EnteredEmployee = std::to_string(PRTH.EmployeeID);
            for (const char* use : {"?ENTEREDEMPLOYEE", "?PRTH:EMPLOYEEID", "?CALLLOOKUP", "?PRE:FULLNAME"})
                win.control(use).disable();
            // The employee must be fetched before the buffer's FICA flag is read. Viewing is left
            // out because setFicaFields also changes the header's match flag.
            if (fetchEmployee(s, PRTH.EmployeeID) && s.buffer<PREMP>().FICA == 0 && request == ChangeRecord)
                setFicaFields(f, false);
        }
        f.deductions->refresh();
        f.distribution->refresh();
        showHandCheckTotals(f);
        const std::string verb = request == InsertRecord   ? "Adding a Handcheck"
                                 : request == ChangeRecord ? "Changing a Handcheck"
                                                           : "View Record";
        win.caption = verb + " in Batch (" + std::to_string(batch.BatchID) + ") " + batch.Description.str();
        if (request == InsertRecord)
            win.select("?ENTEREDEMPLOYEE");
    });

    w.run();
    // A viewed check reports a cancelled request however the window was closed, so the caller
    // never sees it as completed.
    if (request == ViewRecord)
        s.GLOBALRESPONSE = RequestCancelled;
}

} // namespace tespr
