// The outside payroll service's employee file beside the timesheet file: new employees are added and known
// ones (by their outside number) get their names, address, phone, marital status, rate, dates and status
// brought up to date, each update with a change note. It runs at Import, after the clerk has seen the
// timesheets, all in one transaction.
#include <filesystem>
#include <map>

#include "core/library/Library.h"
#include "interfaces/imports/ImportRun.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

// The last matching name wins when several US tables share it, and 0 is the answer when none does.
std::uint16_t federalTable(Session& s, std::string_view name)
{
    std::uint16_t id = 0;
    eachRow<PRTAXTBL>(s, PRTT::KEYSTATEID, [&](PRTAXTBL& t) {
        if (equalNoCase(clip(t.TableName.view()), name))
            id = t.TABLEID;
    }, std::string("US"));
    return id;
}

// Rounds to cents as the rate comparison does, so a change note shows the amounts as they were
// compared.
std::string rateText(double rate)
{
    return clip(EDITCURRENCY(Decimal::fromDouble(rate, 2), "Amount", ""));
}

} // namespace

// Adds or updates one employee per line, inside a transaction the caller has begun. A failed write
// makes the result false but the loop goes on, so later problems are collected too. The caller has
// to roll back on false, because earlier lines are already written.
bool applyEmployeeInfo(Session& s, std::string_view text, std::vector<std::string>& problems)
{
    const std::uint16_t single = federalTable(s, "Single"), married = federalTable(s, "Married");
    // Stays blank when SYSTEMS has no row; a new employee whose line gives no state then gets no
    // PREMPS row.
    std::string defaultState;
    {
        Alias<SYSTEMS> sys(s);
        clear(sys);
        setStored(On<SYSTEMS>(sys));
        if (next(sys) == err::None)
            defaultState = clip(sys.DEFAULTSTATE.view());
    }
    const std::string user = clip(s.USERID);
    std::size_t lineNo = 0, at = 0;
    bool ok = true;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Counted before the line is read, so skipped lines count too and the messages match the
        // file's own numbering.
        ++lineNo;
        std::string why;
        auto r = readEmployeeInfoLine(line, &why);
        if (!r) {
            if (!why.empty())
                problems.push_back("Line " + std::to_string(lineNo) + ": " + why);
            continue;
        }
        Alias<PREMP> e(s);
        clear(e);
        // The outside number decides between adding and updating. A number that comes twice in the
        // file is added by its first line and updated by the second.
        e.ExternalID = r->externalId;
        const bool known = get(e, PRE::KEYEXTERNALID) == err::None;
        if (!known) {
            clear(e);
            // The next employee number after the highest in use.
            Alias<PREMP> highest(s);
            clear(highest);
            std::uint16_t number = 1;
            // Read afresh for each new employee, so rows added earlier in this run count. The
            // number has 16 bits: after 65535 the sum wraps to 0, which the next test takes as
            // none free. With no employees on file the first is 1.
            if (last(highest, PRE::KEYEMPLOYEEID) == err::None)
                number = std::uint16_t(highest.EmployeeID + 1);
            if (number == 0) {
                problems.push_back("Line " + std::to_string(lineNo) + ": no employee number is free");
                ok = false;
                continue;
            }
            e.EmployeeID = number;
            e.ExternalID = r->externalId;
            e.PayPeriods = 52;
            e.FICA = 1;
            e.EXPIRATIONWARNINGS = 1;
            e.LastName = r->lastName;
            e.FirstName = r->firstName;
            e.Middle = r->middle;
            e.FullName = r->fullName;
            e.Address1 = r->address1;
            e.Address2 = r->address2;
            e.City = r->city;
            e.State = r->state;
            e.Zip = r->zip;
            e.Phone = r->phone;
            e.Sex = r->male ? "Male" : "Female";
            // Held as a number, so leading zeros drop out: 012345678 is stored as 12345678.
            e.SSN = Long(val(r->ssn).toInt());
            e.BirthDate = r->birthDate;
            // Marital status is kept as the choice of federal tax table, here and in the update
            // below.
            e.TaxTable = r->married ? married : single;
            e.PayType = r->salaried ? "Salary" : "Hourly";
            if (r->salaried)
                e.YearlySalary = r->rate;
            else
                e.RegularRate = r->rate.toDouble();
            e.HireDate = r->hireDate;
            e.TerminationDate = r->terminationDate;
            e.Status = r->active ? 1 : 0;
            // The default fills the four state codes below, but the address State stays as the
            // line gave it.
            const std::string state = r->state.empty() ? defaultState : r->state;
            e.TaxState = state;
            e.WCompState = state;
            e.UnempState = state;
            e.LBState = state;
            if (add(e) != err::None) {
                problems.push_back("Line " + std::to_string(lineNo) + ": employee " + r->externalId + " not added (" +
                                   errorText(s) + ")");
                ok = false;
                continue;
            }
            if (!state.empty() && !exists<PREMPS>(s, PRES::KEYEMPLOYEESTATE, e.EmployeeID, state)) {
                Alias<PREMPS> es(s);
                clear(es);
                es.EmployeeID = e.EmployeeID;
                es.StateID = state;
                // The first table of the state with a nonzero id is kept; later rows are still
                // walked but change nothing.
                eachRow<PRTAXTBL>(s, PRTT::KEYSTATEID, [&](PRTAXTBL& tt) { if (!es.TaxTable) es.TaxTable = tt.TABLEID; }, state);
                if (add(es) != err::None) {
                    problems.push_back("Line " + std::to_string(lineNo) + ": state of employee " + r->externalId +
                                       " not added");
                    ok = false;
                }
            }
            continue;
        }
        std::vector<std::string> changes;
        Decimal newWage;
        // Ignores case, so a stored SMITH is left alone when the file says Smith. The entry is
        // built before the field is overwritten because it quotes the old value. This name hides
        // the file's text for the rest of the loop body, while the loop condition still sees the
        // outer one.
        auto text = [&](auto& field, const std::string& value, const char* what) {
            if (upper(clip(field.view())) != upper(value)) {
                changes.push_back(cutTo(std::string(what) + clip(field.view()) + " to " + value, 100));
                field = value;
            }
        };
        text(e.LastName, r->lastName, "Last name changed from ");
        text(e.FirstName, r->firstName, "First name changed from ");
        text(e.Address1, r->address1, "First address line changed from ");
        text(e.Address2, r->address2, "Second address line changed from ");
        text(e.City, r->city, "City changed from ");
        text(e.State, r->state, "State changed from ");
        text(e.Zip, r->zip, "Zip code changed from ");
        text(e.Phone, r->phone, "Phone code changed from ");
        if (r->married && e.TaxTable != married) {
            e.TaxTable = married;
            changes.push_back("Marital status changed to Married");
        } else if (!r->married && e.TaxTable != single) {
            e.TaxTable = single;
            changes.push_back("Marital status changed to Single");
        }
        // The stored rate is a double, so it is rounded to cents first: 12.35 held as 12.3499999
        // equals the file's 12.35 and makes no entry.
        if (Decimal::fromDouble(e.RegularRate, 2) != r->rate) {
            changes.push_back(cutTo("Regular rate changed from " + rateText(e.RegularRate) + " to " +
                                    rateText(r->rate.toDouble()), 100));
            e.RegularRate = r->rate.toDouble();
            newWage = r->rate;
        }
        // Six zeros in the file count as no change when the employee has no hire date.
        if (format(e.HireDate, "@d5b") != r->hireText && !(r->hireText == "000000" && !e.HireDate)) {
            changes.push_back("Hire date changed from " + format(e.HireDate, "@d1") + " to " + r->hireText);
            e.HireDate = r->hireDate;
        }
        // Six zeros leave a stored termination date as it is.
        if (r->terminationText != "000000" && format(e.TerminationDate, "@d5b") != r->terminationText) {
            changes.push_back("Termination date changed from " + format(e.TerminationDate, "@d1") + " to " + r->terminationText);
            e.TerminationDate = r->terminationDate;
        }
        // An active line turns every other status into 1, but an inactive line sets 0 just when
        // the stored status is 1, so a stored 2 stays 2.
        if (r->active && e.Status != 1) {
            e.Status = 1;
            changes.push_back("Set to Active");
        } else if (!r->active && e.Status == 1) {
            e.Status = 0;
            changes.push_back("Set to Inactive");
        }
        // An employee with no differences is neither rewritten nor given a note.
        if (changes.empty())
            continue;
        if (put(e) != err::None) {
            problems.push_back("Line " + std::to_string(lineNo) + ": employee " + r->externalId + " not saved (" +
                               errorText(s) + ")");
            ok = false;
            continue;
        }
        // Added in the same transaction as the update, so the change and its note are kept or
        // undone together.
        Alias<PREMPHST> note(s);
        clear(note);
        note.EMPLOYEEID = e.EmployeeID;
        note.Date_ = s.clock().today();
        note.Type = "Auto";
        // Cut to three characters here; the description carries the whole user id.
        note.USERID = cutTo(user, 3);
        // Zero unless the rate changed.
        note.NEWWAGE = newWage;
        note.Description = "Changes made by timesheet import (" + user + ")";
        std::string memo = "List of Changes:";
        for (const auto& c : changes)
            memo += "\r\n" + c;
        // Past 1000 characters the last entries are lost from the note, though the employee row
        // has those changes.
        note.MEMO = cutTo(memo, 1000);
        if (add(note) != err::None) {
            problems.push_back("Line " + std::to_string(lineNo) + ": change note of employee " + r->externalId + " not added");
            ok = false;
        }
    }
    return ok;
}

// Looks nothing up, so every readable line is listed, whether its employee is on file or not.
// Unreadable lines drop out without a message. Keys are upper case, so lookups must be too, and a
// repeated number keeps its last name.
std::map<std::string, std::string> pendingEmployees(std::string_view text)
{
    std::map<std::string, std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        if (auto r = readEmployeeInfoLine(text.substr(at, end - at)))
            out[upper(r->externalId)] = r->fullName;
        at = end + 1;
    }
    return out;
}

// The file name is derived from W2Filename, so the buffer must hold the chosen device before the
// call. A blank name ends quietly even with `tell`.
std::optional<std::string> employeeInfoText(Session& s, bool tell)
{
    const std::string name = employeeInfoFileName(clip(s.buffer<PRLIMITS>().W2Filename.view()));
    if (name.empty())
        return std::nullopt;
    std::string problem;
    auto text = readImportFile(s, name, problem);
    if (!text && tell)
        message(s, "Import File: " + name + " is unavailable.|" + problem, "Employee Info Not Imported",
                Icon::Exclamation);
    return text;
}

// Shows the first ten problems at most: of 25, the last 15 are left out. The list can be empty, as
// after a failed commit, and the first sentence then stands alone.
void tellEmployeeInfoProblems(Session& s, const std::vector<std::string>& problems)
{
    std::string shown = "The employee file was not applied; nothing was imported.";
    for (std::size_t i = 0; i < problems.size() && i < 10; ++i)
        shown += "|" + problems[i];
    message(s, shown, "Employee Info Not Imported", Icon::Exclamation);
}

void ImportEmployeeInfo(Session& s)
{
    auto text = employeeInfoText(s, true);
    if (!text)
        return;
    Transaction t(*s.database());
    std::vector<std::string> problems;
    // Names the three files applyEmployeeInfo writes; tax tables and SYSTEMS are just read. The
    // commit is tried only after it answers true.
    if (begin<PREMP, PREMPS, PREMPHST>(s, t) != err::None)
        problems.push_back("Another user is changing employees.");
    else if (applyEmployeeInfo(s, *text, problems) && t.commit() == err::None)
        return;
    // All or nothing: a file that could not be applied whole leaves the employees as they were.
    if (t.active())
        t.rollback();
    // Told after the rollback, so the transaction is not held open while the message waits for the
    // clerk.
    tellEmployeeInfoProblems(s, problems);
}

} // namespace tespr
