// The employee change history: one automatic "Auto" note per OK of the employee form, listing in words
// what changed since the form opened the employee, or summing up a new employee. The company's setting
// decides whether a note is never written, always, or after asking. The questions come before the save's
// transaction; the writes go into it (writeEmployeeChanges), so a failed save leaves no note behind.
#include "employees/master/EmployeeAudit.h"

#include <algorithm>

#include "employees/master/EmployeeNoteTexts.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace employee_audit {

// Starts at the employee's place in the key and stops at the first row of another employee or at a
// failed read. An employee without lines gives an empty list. The rows are copies, read through an
// alias so that the session's own PREMPD buffer is not used.
std::vector<PREMPD> employeeLines(Session& s, UShort employee)
{
    std::vector<PREMPD> lines;
    Alias<PREMPD> d(s);
    d.EmployeeID = employee;
    setAt(d, PRED::KEYEMPLOYEEID);
    while (next(d) == err::None && d.EmployeeID == employee)
        lines.push_back(d);
    return lines;
}

std::optional<PRDED> deductionCode(Session& s, UShort number)
{
    Alias<PRDED> d(s);
    d.DEDNUMBER = number;
    if (get(d, PRD::KEYDEDNUMBER) != err::None)
        return std::nullopt;
    // Copies the plain record out, since the alias ends with this function.
    return static_cast<PRDED&>(d);
}

// A line whose code is gone is still called a deduction.
LineKind lineKind(Session& s, UShort number)
{
    auto code = deductionCode(s, number);
    if (code && code->ACCRUAL == 1)
        return {"Accrual", "accrued"};
    return {};
}

std::string taxTableName(Session& s, UShort id)
{
    Alias<PRTAXTBL> t(s);
    t.TABLEID = id;
    return get(t, PRTT::KEYTABLEID) == err::None ? clip(t.TableName.view()) : "None";
}

// The company record as it stands now: another user may have changed the setting since it was read.
const SYSTEMS& readCompany(Session& s)
{
    // This is the session's own buffer, so the returned reference stays valid after the call, but
    // a later read into that buffer changes what it shows.
    auto& SYS = s.buffer<SYSTEMS>();
    clear(On<SYSTEMS>(s));
    setStored(On<SYSTEMS>(s));
    next(On<SYSTEMS>(s));
    return SYS;
}

bool askAddNote(Session& s, const std::string& text)
{
    return message(s, text, "Add Note?", Icon::Exclamation, "&Yes|&No") == 1;
}

PREMPHST autoNote(Session& s, UShort employee)
{
    PREMPHST h{};
    h.EMPLOYEEID = employee;
    h.Date_ = s.clock().today();
    h.Type = "Auto";
    h.USERID = s.USERID;
    return h;
}

// Picks the one figure that fits the pay type; an unlisted pay type gives an empty Decimal. The
// hourly and commission rates are doubles and are brought to two decimals here.
Decimal newEmployeeWage(const PREMP& e)
{
    const std::string payType = clip(e.PayType.view());
    if (payType == "Hourly")
        return Decimal::fromDouble(e.RegularRate, 2);
    if (payType == "Salary")
        return e.YearlySalary;
    if (payType == "Commission")
        return Decimal::fromDouble(e.CommissionRate, 2);
    return {};
}

// The direct-deposit lines a switched-off direct deposit leaves with a rate: offered to be set to zero.
void offerZeroDirectDeposit(Session& s, std::vector<PREMPD>& lines, EmployeeChanges& out)
{
    std::string list;
    std::vector<ULong> ids;
    for (auto& l : lines) {
        auto code = deductionCode(s, l.DedNumber);
        // Lines already at zero are passed over, so the question appears only when there is a rate
        // to clear.
        if (!code || code->DIRECTDEPOSIT != 1 || l.RATE == 0)
            continue;
        list += "    Deduction: " + clip(code->DESCRIPTION.view()) +
                ", Rate: " + clip(left(format(l.RATE, "@n$-15.2"))) + "|";
        ids.push_back(l.RECORDID);
    }
    if (ids.empty())
        return;
    // Only the text shown is cut; ids still holds every line found, and Yes applies to all of
    // them.
    list = cutTo(list, 254);
    const std::string text =
        "During this session you elected to turn off Direct Deposit for this|employee. The system has detected "
        "that the following deductions |are set up for direct deposit as well:||" +
        list + "|" + "Do you want to \"Turn Off\" these deductions by seting their |deduction rate to zero?";
    if (message(s, text, "Turn Off Direct Deposit Deductions?", Icon::Exclamation, "&Yes|&No") != 1)
        return;
    // Nothing is stored yet: writeEmployeeChanges puts the zeros into the file during the save.
    out.zeroRates = ids;
    // The note compares the lines as they will be stored.
    for (auto& l : lines)
        if (std::find(ids.begin(), ids.end(), l.RECORDID) != ids.end())
            l.RATE = 0;
}

} // namespace employee_audit

// Must be taken before the form stores any change, because the lines are read from the file here
// and LogEmployeeChanges later compares them with the lines stored then.
EmployeeOpening takeEmployeeOpening(Session& s, const PREMP& employee, std::string eeoText)
{
    return {employee, employee_audit::employeeLines(s, employee.EmployeeID), std::move(eeoText)};
}

// Asks and composes but writes no employee data; the result goes to writeEmployeeChanges. A
// setting of 0 returns at once, before the direct-deposit question too; 1 makes the note without
// asking; any other value asks first. Declining the note still returns the rates the user agreed
// to zero.
EmployeeChanges LogEmployeeChanges(Session& s, const EmployeeChangeAudit& audit)
{
    namespace ea = employee_audit;
    EmployeeChanges out;
    const SYSTEMS& SYS = ea::readCompany(s);
    const int setting = SYS.LOGEMPLOYEECHANGES;
    if (setting == 0)
        return out;
    const PREMP& now = *audit.now;
    NoteWords words{
        .taxTableName = [&s](UShort id) { return ea::taxTableName(s, id); },
        .ratesAsChanges = SYS.LogRatesAsChanges != 0,
        .timeOffTitles = {SYS.VacationTitle.str(), SYS.SickTitle.str(), SYS.PensionTitle.str()},
        .eeoBefore = audit.opened ? audit.opened->eeoText : std::string(),
        .eeoNow = audit.eeoText,
        .userFieldLabels = audit.userFieldLabels,
    };

    // Without an opening there is nothing to compare, so the employee is summed up as a new one.
    if (audit.newEmployee || !audit.opened) {
        if (setting != 1 && !ea::askAddNote(s, "Add a note describing settings assigned|to this new Employee?"))
            return out;
        PREMPHST h = ea::autoNote(s, now.EmployeeID);
        h.NEWWAGE = ea::newEmployeeWage(now);
        h.Description = "New Employee entered by " + s.USERID;
        h.MEMO = newEmployeeSummary(now, ea::employeeLines(s, now.EmployeeID), words);
        out.note = h;
        return out;
    }

    const PREMP& old = audit.opened->employee;
    std::vector<PREMPD> lines = ea::employeeLines(s, now.EmployeeID);
    // Comes before the comparison because it may set rates in lines to zero, which the line groups
    // below must report.
    if (old.DirectDeposit == 1 && now.DirectDeposit == 0)
        ea::offerZeroDirectDeposit(s, lines, out);

    NoteMemo memo;
    bool started = false;
    Decimal newWage;
    // Writes the heading and picks the new wage once, whichever kind of change comes first. If
    // both pay figures changed, the yearly salary wins: a rate going from 15 to 16 and a salary
    // from 0 to 40000 give 40000.
    auto start = [&] {
        if (started)
            return;
        started = true;
        if (now.RegularRate != old.RegularRate)
            newWage = Decimal::fromDouble(now.RegularRate, 2);
        if (now.YearlySalary != old.YearlySalary)
            newWage = now.YearlySalary;
        memo.text = "List of Changes:";
    };
    if (std::string fields = employeeFieldChanges(old, now, words); !fields.empty()) {
        start();
        memo.append(fields);
    }
    if (std::string timeOff = timeOffChanges(old, now, words); !timeOff.empty()) {
        start();
        memo.append(timeOff);
    }
    // A line group starts the note itself when nothing else changed: no heading, no new wage.
    auto group = [&](const std::string& text) {
        if (!started) {
            started = true;
            memo.append(text);
        } else {
            memo.append(std::string(noteCRLF) + std::string(noteCRLF) + text);
        }
    };
    // A working copy from which each matched line is struck, so what remains at the end was
    // removed. Striking also pairs off repeated codes: with 5, 5, 7 before and 5, 8 now, the first
    // 5 is compared, 8 is added, and the second 5 and 7 are reported as removed.
    std::vector<PREMPD> before = audit.opened->deductions;
    for (auto& line : lines) {
        const LineKind kind = ea::lineKind(s, line.DedNumber);
        auto match = std::find_if(before.begin(), before.end(),
                                  [&](const PREMPD& b) { return b.DedNumber == line.DedNumber; });
        if (match == before.end()) {
            group(addedLineGroup(line, kind));
            continue;
        }
        if (std::string changed = changedLineGroup(*match, line, kind); !changed.empty())
            group(changed);
        before.erase(match);
    }
    for (auto& gone : before)
        group(removedLineText(gone, ea::lineKind(s, gone.DedNumber)));

    if (!started)
        return out;
    if (setting != 1 && !ea::askAddNote(s, "Add a note describing changes to this Employee?"))
        return out;
    PREMPHST h = ea::autoNote(s, now.EmployeeID);
    h.NEWWAGE = newWage;
    h.Description = "Changes to Employee (by " + s.USERID + ")";
    h.MEMO = memo.text;
    out.note = h;
    return out;
}

// Zeroes the agreed rates, then adds the note. The first failure stops the work and returns its
// code, with failedAt naming the step for the message; undoing earlier writes is left to the
// caller's transaction.
int writeEmployeeChanges(Session& s, EmployeeChanges& changes)
{
    changes.failedAt.clear();
    for (ULong id : changes.zeroRates) {
        Alias<PREMPD> d(s);
        d.RECORDID = id;
        if (get(d, PRED::KEYRECORDID) != err::None)
            continue;   // removed meanwhile: nothing left to zero
        // The row was just read again, so only the rate changes and other fields keep their stored
        // values.
        d.RATE = 0;
        if (int rc = put(d)) {
            changes.failedAt = " Saving PREmpD";
            return rc;
        }
    }
    if (!changes.note)
        return err::None;
    Alias<PREMPHST> h(s);
    h = *changes.note;
    // Cleared so that the note goes in as a new row, even if an earlier call already left a number
    // in changes.note.
    h.RECORDID = 0;
    if (int rc = add(h)) {
        changes.failedAt = " Inserting PREmpHst";
        return rc;
    }
    changes.note->RECORDID = h.RECORDID;
    return err::None;
}

} // namespace tespr
