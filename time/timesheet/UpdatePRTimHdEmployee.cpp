// The timesheet form's employee entry: a number, the start of a last name, the picker or the name drop
// list, and the checks a new timesheet's employee passes (inactive, executive, other batches, this batch,
// expiring documents).
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/DetailList.h"
#include "suite/tesdata/EXPIRE.h"
#include "time/timesheet/PayPackage.h"
#include "time/timesheet/TimesheetForm.h"

namespace tespr {

// Reads the employee into the session's PREMP buffer, where callers then take the name and
// settings. The two reserved numbers, 0 and noEmployee, are refused before the buffer is touched;
// a number not on file has already been put into it when false comes back.
bool fetchEmployee(Session& s, std::uint16_t id)
{
    // No employee answers to the number an unmatched entry leaves; the numbers above it are employees'.
    if (id == 0 || id == noEmployee)
        return false;
    s.buffer<PREMP>().EmployeeID = id;
    return get(s, PRE::KEYEMPLOYEEID) == err::None;
}

namespace {

// Looks at the first ten characters and lets blanks and zero bytes pass, so "12 " is a number and
// "12a" is not. An empty text also counts as a number.
bool typedNumber(std::string_view text)
{
    for (char c : text.substr(0, std::min<std::size_t>(10, text.size())))
        if (c != ' ' && c != '\0' && !std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

// Turns what was typed into an employee number. Digits are taken as the number itself, with 0
// matches and no look at the file; other text is the start of a last name, answered with the first
// match and how many there are.
TypedEmployee typedEmployee(Session& s, std::string_view typed, bool activeOnly)
{
    const std::string text(clipView(utf8Left(typed, 10)));
    if (typedNumber(text)) {
        const unsigned long n = std::strtoul(text.c_str(), nullptr, 10);
        // Numbers too large are brought down to noEmployee before the cast. Cut to 16 bits, 65540
        // would otherwise turn into 4 and name a different employee.
        return {n >= noEmployee ? noEmployee : static_cast<std::uint16_t>(n), 0};
    }
    const std::string wanted = upper(text);
    TypedEmployee found{noEmployee, 0};
    // The walk goes by name, which lets it stop at the first last name past the wanted start. For
    // "sm" it passes over SLOAN, counts SMALL and SMITH, and ends at SNOW. Both sides are in
    // capitals, so case does not matter.
    for (auto& e : walk<PREMP>(s, PRE::KEYEMPLOYEENAME)) {
        const std::string last = upper(e.LastName.str());
        if ((activeOnly && e.Status == 0) || last < wanted)
            continue;
        if (last.rfind(wanted, 0) != 0)
            break;
        // The id stays that of the first match. Without a match it remains noEmployee, which
        // fetchEmployee refuses.
        if (++found.matches == 1)
            found.id = e.EmployeeID;
    }
    return found;
}

// Opens the window's run 1, so the calling form must have registered the employee picker there.
// The list starts at the given number, or at 0 for noEmployee. The choice comes back in the PREMP
// buffer, and nothing is returned unless the picker completed.
std::optional<std::uint16_t> pickEmployee(FormWindow& w, std::uint16_t from)
{
    Session& s = w.session();
    s.buffer<PREMP>().EmployeeID = from == noEmployee ? 0 : from;
    if (w.run(1, SelectRecord) != RequestCompleted)
        return std::nullopt;
    return s.buffer<PREMP>().EmployeeID;
}

// Fills the drop list and returns the same rows with their numbers, in name order. The caller has
// to keep the rows, since the control holds only the names. With activeOnly a row without an
// employee comes first.
std::vector<EmployeeNameRow> fillEmployeeNames(FormWindow& w, const std::string& list, bool activeOnly)
{
    std::vector<EmployeeNameRow> rows;
    if (activeOnly)
        rows.emplace_back();
    for (auto& e : walk<PREMP>(w.session(), PRE::KEYEMPLOYEENAME))
        if (!activeOnly || e.Status != 0)
            rows.push_back({e.FullName.str(), e.EmployeeID});
    std::vector<std::string> choices;
    for (auto& n : rows)
        choices.push_back(n.fullName);
    w.window().control(list).choices = std::move(choices);
    return rows;
}

// Finds the number behind a chosen name. Two employees with the same full name cannot be told
// apart here: the first row wins. A name not in the rows gives 0.
std::uint16_t employeeNamed(const std::vector<EmployeeNameRow>& rows, std::string_view fullName)
{
    auto row = std::find_if(rows.begin(), rows.end(),
                            [fullName](const EmployeeNameRow& r) { return r.fullName == fullName; });
    return row == rows.end() ? 0 : row->id;
}

void offerMatchingNames(FormWindow& w, const std::string& list)
{
    w.window().select(list);
}

void loadEmployeeNames(TimesheetForm& f)
{
    f.names = fillEmployeeNames(f.w, "?LOCALEMPLOYEENAME", true);
}

void focusShownList(TimesheetForm& f)
{
    Window& win = f.w.window();
    // The first list that is usable and on a reachable tab gets the focus. If there is none, the
    // focus stays where it is.
    for (auto& c : win.controls())
        if (c.type == ControlType::List && c.usable() && win.reachable(c)) {
            win.select(c.use);
            return;
        }
}

// Switches between the form's two states: choosing the employee (off), or working on lines, totals
// and OK (on). Each state disables the controls of the other, so the employee cannot be changed
// under lines already entered.
void switchToTimesheetEntry(TimesheetForm& f, bool on)
{
    Window& win = f.w.window();
    f.sheet->disable(!on);
    win.control("?TOTALSGROUP").disable(!on);
    win.control("?OK").disable(!on);
    // The Insert button lies outside the sheet and has to be switched on its own, provided the
    // list exists and has one.
    if (f.lines && !f.lines->list().buttons().insert.empty())
        win.control(f.lines->list().buttons().insert).disable(!on);
    for (const char* use : {"?ENTEREDEMPLOYEE", "?CALLLOOKUP", "?LOCALEMPLOYEENAME"})
        win.control(use).disable(on);
    f.employeeMissing = !on;
    // The header is done with: the clerk goes on in the lines, not in a field he can no longer use.
    if (on)
        focusShownList(f);
}

namespace {

void beep(Session& s)
{
    if (s.AUDIBLEBEEPS)
        s.ui().beep();
}

// Back to employee entry: the typed employee cleared and selected again.
Reply backToEmployeeEntry(TimesheetForm& f)
{
    // The number is cleared along with the text, so the refused employee does not stay in the
    // header. Refuse is returned to let a failed check end with this one call.
    f.ENTEREDEMPLOYEE.clear();
    f.PRTH.EmployeeID = 0;
    switchToTimesheetEntry(f, false);
    f.w.window().select("?ENTEREDEMPLOYEE");
    return Refuse;
}

// Gives a batch as "(12) description", with at most 30 characters of the description. For a batch
// not on file only the number is shown.
std::string batchText(Session& s, std::string_view batchId)
{
    Alias<PRBATCH> b(s);
    b.BatchID = static_cast<UShort>(std::atoi(std::string(batchId).c_str()));
    const std::string description = get(b, PRB::KEYBATCHID) == err::None ? b.Description.str() : std::string();
    return "(" + std::string(clipView(batchId)) + ") " + std::string(utf8Left(description, 30));
}

// The checks of an accepted employee number; Proceed switches to timesheet entry.
Reply employeeChecks(TimesheetForm& f, bool picked = false)
{
    Session& s = f.s;
    PRTIMHD& PRTH = f.PRTH;
    const bool adding = f.request == InsertRecord;
    // No number at all: the entry field is selected again without a message.
    if (PRTH.EmployeeID == 0) {
        f.w.window().select("?ENTEREDEMPLOYEE");
        return Refuse;
    }
    bool found = fetchEmployee(s, PRTH.EmployeeID);
    if (!found) {
        // An employee that came from the picker but cannot be read leads back to the entry. This
        // keeps the call below, which passes true, from opening the picker a second time.
        if (picked)
            return backToEmployeeEntry(f);
        // Nobody has the number: the picker, starting there.
        const auto picked = pickEmployee(f.w, PRTH.EmployeeID);
        if (!picked)
            return backToEmployeeEntry(f);
        PRTH.EmployeeID = *picked;
        return employeeChecks(f, true);
    }
    // A copy, because the messages, notes and package window further down may move the PREMP
    // buffer.
    const PREMP e = s.buffer<PREMP>();
    // These checks are for new timesheets only; an existing one remains open to change even if its
    // employee has since become inactive.
    if (adding) {
        if (e.Status == 0) {
            beep(s);
            message(s, "This employee has been marked Inactive.  Timesheets cannot be entered for inactive employees.",
                    "Inactive Employee", Icon::Exclamation);
            return backToEmployeeEntry(f);
        }
        if (e.Executive == 1 && !userRights(s).EXECPR) {
            beep(s);
            message(s, "User " + s.USERID + " is not authorized to insert timesheets for this executive.",
                    "Access Denied", Icon::Exclamation);
            return backToEmployeeEntry(f);
        }
        const std::string who = "Employee (" + std::to_string(e.EmployeeID) + ") " + e.FullName.str();
        std::vector<std::string> elsewhere;
        bool here = false;
        for (auto& o : employeeHeaders(s, e.EmployeeID)) {
            // The timesheet being entered may itself be among the employee's headers and must not
            // count as a duplicate.
            if (o.TimesheetID == PRTH.TimesheetID)
                continue;
            if (o.BatchID != PRTH.BatchID)
                elsewhere.push_back(o.BatchID.str());
            else
                here = true;
        }
        if (s.buffer<PRBATCH>().WARNALREADYENTERED == 1 && !elsewhere.empty()) {
            // The current batch is kept and put back around the texts, which read other batches.
            // Timesheets elsewhere only bring a message; entry goes on.
            const PRBATCH batch = s.buffer<PRBATCH>();
            if (elsewhere.size() == 1) {
                message(s, "A timesheet for " + who + "|has already been entered in batch " + batchText(s, elsewhere[0]) + ".",
                        "Timesheet Already Entered", Icon::Information);
            } else {
                std::string text = "Timesheets for " + who + "|have already been entered in the following batches:";
                for (auto& b : elsewhere)
                    text += "|" + batchText(s, b);
                message(s, text, "Timesheets Already Entered", Icon::Information);
            }
            s.buffer<PRBATCH>() = batch;
        }
        if (here) {
            if (ask(s, "A timesheet for " + who + "|has already been entered in this batch.|" +
                           "Would you like to edit this employee's timesheet?",
                    "Confirm Edit")) {
                // Agreeing to edit gives up this new timesheet: the form closes as cancelled and
                // leaves the employee's number in DECIMALVARIABLE. Declining returns to the
                // employee entry.
                s.DECIMALVARIABLE = Decimal(int(e.EmployeeID));
                f.w.close(RequestCancelled);
                return Refuse;
            }
            return backToEmployeeEntry(f);
        }
        if (e.EXPIRATIONWARNINGS == 1 && !ExpiringDocumentsAccepted(f.s, e))
            return backToEmployeeEntry(f);
    }
    ApplyPayType(f);
    f.ENTEREDEMPLOYEE = std::to_string(e.EmployeeID);
    f.LOCALEMPLOYEENAME = e.FullName.str();
    // From here the employee is accepted. The tabs are enabled before the totals are shown and
    // before a pay package may select one of them.
    switchToTimesheetEntry(f, true);
    showTotals(f);
    showImportantNotes(s, e.EmployeeID);
    if (adding && e.DEFAULTPAYPAK != 0) {
        // A new timesheet for an employee with a default package is offered it at once. The focus
        // is set again afterwards, because the package can change the tab.
        retrievePayPackage(f, SalaryTab);
        focusShownList(f);
    }
    return Proceed;
}

// The employee by number or by the start of a last name.
Reply employeeEntered(TimesheetForm& f)
{
    f.severalNames = false;
    if (clipView(f.ENTEREDEMPLOYEE).empty())
        return Refuse;
    const TypedEmployee typed = typedEmployee(f.s, f.ENTEREDEMPLOYEE, true);
    f.PRTH.EmployeeID = typed.id;
    // A number (0 matches) and a single name go straight to the checks. So does a name nobody has:
    // its noEmployee is not found, and the picker opens from the start.
    if (typed.matches < 2)
        return employeeChecks(f);
    // Several: the user picks one from the drop list.
    f.ENTEREDEMPLOYEE = std::to_string(typed.id);
    if (fetchEmployee(f.s, typed.id))
        f.LOCALEMPLOYEENAME = f.s.buffer<PREMP>().FullName.str();
    // The first match is filled in only as a starting point. The checks wait until a name is
    // accepted in the drop list.
    f.severalNames = true;
    offerMatchingNames(f.w, "?LOCALEMPLOYEENAME");
    return Proceed;
}

} // namespace

void addEmployeeEvents(TimesheetForm& f)
{
    FormWindow& w = f.w;
    w.after(EventKind::Accepted, "?ENTEREDEMPLOYEE", [&f](const UiEvent&) {
        // During the OK pass the entry is not checked again, so saving does not bring the picker
        // or the messages back.
        return f.w.inOkPass() ? Proceed : employeeEntered(f);
    });
    w.after(EventKind::Accepted, "?LOCALEMPLOYEENAME", [&f](const UiEvent&) {
        if (f.w.inOkPass())
            return Proceed;
        const std::uint16_t id = employeeNamed(f.names, f.LOCALEMPLOYEENAME);
        // 0 means the text matches no row, and the header keeps the employee it had.
        if (id == 0)
            return Refuse;
        f.PRTH.EmployeeID = id;
        f.ENTEREDEMPLOYEE = std::to_string(id);
        f.severalNames = false;
        return employeeChecks(f);
    });
    auto lookup = [&f] {
        if (auto picked = pickEmployee(f.w, f.PRTH.EmployeeID)) {
            f.PRTH.EmployeeID = *picked;
            // True marks the number as picked, so a failure returns to the entry instead of
            // opening the picker again.
            employeeChecks(f, true);
        }
    };
    w.button("?CALLLOOKUP", "...", lookup);
    w.onKey(Key::F2, [&f] {
        if (f.w.window().focus() == "?ENTEREDEMPLOYEE")
            f.w.press("?CALLLOOKUP");
    });
}

void retrievePayPackage(TimesheetForm& f, int bothTab)
{
    Session& s = f.s;
    if (!procedureExists(s, "SELECTPAYPAK@F"))
        return;
    // The package window reads the timesheet's employee from its buffer.
    if (!fetchEmployee(s, f.PRTH.EmployeeID))
        return;
    f.w.run(tableProcedure("SELECTPAYPAK@F"), NoRequest);
    const int wrote = payPackage(s).PayPakResult;
    // 1 shows Salary, 2 shows Other Pay, and any other result but 0 shows the tab the caller asked
    // for. With 0 nothing was written and the tab stays.
    if (wrote != 0) {
        f.sheet->selected = wrote == 1 ? SalaryTab : wrote == 2 ? OtherPayTab : bothTab;
        f.changedMark = true;
    }
    // Done whatever the result, so the list and the totals agree with the lines now stored.
    showTab(f);
    showTotals(f);
}

void viewStandardDeductions(TimesheetForm& f)
{
    Session& s = f.s;
    // The popup lists the employee in the PREMP buffer, which other windows may have moved.
    if (!fetchEmployee(s, f.PRTH.EmployeeID))
        return;
    // Called directly: a viewed timesheet hands on its view, in which the popup opens no form.
    s.GLOBALREQUEST = f.request == ViewRecord ? ViewRecord : NoRequest;
    StDedPopup(s);
    // The globals are cleared after the popup, so that its request and response are not taken for
    // those of this form. The list and totals are then read again.
    s.GLOBALREQUEST = NoRequest;
    s.GLOBALRESPONSE = 0;
    f.lines->refresh();
    showTotals(f);
}

} // namespace tespr
