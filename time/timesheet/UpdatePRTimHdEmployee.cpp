// The timesheet form's employee entry: a number, the start of a last name, the picker or the name drop
// list, and the checks a new timesheet's employee passes (inactive, executive, other batches, this batch,
// expiring documents).
#include <cctype>

#include "core/library/Library.h"
#include "platform/data/Session.h"
#include "platform/runtime/Strings.h"
#include "platform/window/DetailList.h"
#include "suite/tesdata/EXPIRE.h"
#include "time/timesheet/PayPackage.h"
#include "time/timesheet/TimesheetForm.h"

namespace tespr {

bool fetchEmployee(Session& s, UShort id)
{
    // No employee answers to the number an unmatched entry leaves, nor to anything above it.
    if (id == 0 || id >= noEmployee)
        return false;
    s.buffer<PREMP>().EmployeeID = id;
    return get(s, PRE::KEYEMPLOYEEID) == err::None;
}

void loadEmployeeNames(TimesheetForm& f)
{
    f.names.assign(1, EmployeeNameRow{});
    for (auto& e : walk<PREMP>(f.s, PRE::KEYEMPLOYEENAME))
        if (e.Status != 0)
            f.names.push_back({e.FullName.str(), e.EmployeeID});
    std::vector<std::string> choices;
    for (auto& n : f.names)
        choices.push_back(n.fullName);
    f.w.window().control("?LOCALEMPLOYEENAME").choices = std::move(choices);
}

void switchToTimesheetEntry(TimesheetForm& f, bool on)
{
    Window& win = f.w.window();
    f.sheet->disable(!on);
    win.control("?TOTALSGROUP").disable(!on);
    win.control("?OK").disable(!on);
    if (f.lines && !f.lines->list().buttons().insert.empty())
        win.control(f.lines->list().buttons().insert).disable(!on);
    for (const char* use : {"?ENTEREDEMPLOYEE", "?CALLLOOKUP", "?LOCALEMPLOYEENAME"})
        win.control(use).disable(on);
    f.employeeMissing = !on;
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
    f.ENTEREDEMPLOYEE.clear();
    f.PRTH.EmployeeID = 0;
    switchToTimesheetEntry(f, false);
    f.w.window().select("?ENTEREDEMPLOYEE");
    return Refuse;
}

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
    if (PRTH.EmployeeID == 0) {
        f.w.window().select("?ENTEREDEMPLOYEE");
        return Refuse;
    }
    bool found = fetchEmployee(s, PRTH.EmployeeID);
    if (!found) {
        if (picked)
            return backToEmployeeEntry(f);
        // Nobody has the number: the picker, starting there.
        s.buffer<PREMP>().EmployeeID = PRTH.EmployeeID >= noEmployee ? 0 : PRTH.EmployeeID;
        if (f.w.run(1, SelectRecord) != RequestCompleted)
            return backToEmployeeEntry(f);
        PRTH.EmployeeID = s.buffer<PREMP>().EmployeeID;
        return employeeChecks(f, true);
    }
    const PREMP e = s.buffer<PREMP>();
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
            if (o.TimesheetID == PRTH.TimesheetID)
                continue;
            if (o.BatchID != PRTH.BatchID)
                elsewhere.push_back(o.BatchID.str());
            else
                here = true;
        }
        if (s.buffer<PRBATCH>().WARNALREADYENTERED == 1 && !elsewhere.empty()) {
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
    switchToTimesheetEntry(f, true);
    showTotals(f);
    showImportantNotes(s, e.EmployeeID);
    if (adding && e.DEFAULTPAYPAK != 0)
        retrievePayPackage(f, SalaryTab);
    return Proceed;
}

bool typedNumber(std::string_view text)
{
    for (char c : text.substr(0, std::min<std::size_t>(10, text.size())))
        if (c != ' ' && c != '\0' && !std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The employee by number or by the start of a last name.
Reply employeeEntered(TimesheetForm& f)
{
    Session& s = f.s;
    const std::string typed(clipView(utf8Left(f.ENTEREDEMPLOYEE, 10)));
    f.severalNames = false;
    if (typed.empty())
        return Refuse;
    if (typedNumber(typed)) {
        // Anything above the largest employee number matches nobody; it never wraps onto an employee.
        const unsigned long n = std::strtoul(typed.c_str(), nullptr, 10);
        f.PRTH.EmployeeID = n >= noEmployee ? noEmployee : static_cast<UShort>(n);
        return employeeChecks(f);
    }
    const std::string wanted = upper(typed);
    int matches = 0;
    std::optional<PREMP> first;
    for (auto& e : walk<PREMP>(s, PRE::KEYEMPLOYEENAME)) {
        const std::string last = upper(e.LastName.str());
        if (e.Status == 0 || last < wanted)
            continue;
        if (last.rfind(wanted, 0) != 0)
            break;
        if (++matches == 1)
            first = e;
    }
    if (matches == 0) {
        f.PRTH.EmployeeID = noEmployee;
        return employeeChecks(f);
    }
    f.PRTH.EmployeeID = first->EmployeeID;
    f.ENTEREDEMPLOYEE = std::to_string(first->EmployeeID);
    f.LOCALEMPLOYEENAME = first->FullName.str();
    if (matches == 1)
        return employeeChecks(f);
    // Several: the user picks one from the drop list.
    f.severalNames = true;
    f.w.window().select("?LOCALEMPLOYEENAME");
    return Proceed;
}

} // namespace

void addEmployeeEvents(TimesheetForm& f)
{
    FormWindow& w = f.w;
    w.after(EventKind::Accepted, "?ENTEREDEMPLOYEE", [&f](const UiEvent&) {
        return f.w.inOkPass() ? Proceed : employeeEntered(f);
    });
    w.after(EventKind::Accepted, "?LOCALEMPLOYEENAME", [&f](const UiEvent&) {
        if (f.w.inOkPass())
            return Proceed;
        auto row = std::find_if(f.names.begin(), f.names.end(),
                                [&f](const EmployeeNameRow& r) { return r.fullName == f.LOCALEMPLOYEENAME; });
        if (row == f.names.end() || row->id == 0)
            return Refuse;
        f.PRTH.EmployeeID = row->id;
        f.ENTEREDEMPLOYEE = std::to_string(row->id);
        f.severalNames = false;
        return employeeChecks(f);
    });
    auto lookup = [&f] {
        Session& s = f.s;
        s.buffer<PREMP>().EmployeeID = f.PRTH.EmployeeID >= noEmployee ? 0 : f.PRTH.EmployeeID;
        if (f.w.run(1, SelectRecord) != RequestCompleted)
            return;
        f.PRTH.EmployeeID = s.buffer<PREMP>().EmployeeID;
        employeeChecks(f, true);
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
    if (wrote != 0) {
        f.sheet->selected = wrote == 1 ? SalaryTab : wrote == 2 ? OtherPayTab : bothTab;
        f.changedMark = true;
    }
    showTab(f);
    showTotals(f);
}

} // namespace tespr
