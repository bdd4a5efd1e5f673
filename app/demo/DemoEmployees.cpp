// The demo's employees, each added through the employee form as a clerk would: a union carpenter paid by
// the hour in California, a salaried manager in Nevada, an inactive and a terminated employee, the first
// two with their W-4 settings and Overview passwords; then the carpenter's raise, which the form's change
// history notes as an "Auto" entry.
#include <ostream>

#include "app/demo/Demo.h"
#include "employees/master/Employees.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

// Fills the employee file by driving the employee form once for each table entry whose number is
// not yet on file, then raises the carpenter's rate and checks that the change was noted. The
// struct's text fields are typed the same way for everyone; `rest` then adds an employee's own
// entries to the same form visit and scripts the windows its buttons open. Order matters: the
// clerk's rights are stored before the form is used, and change notes are switched on before the
// raise, whose success is judged by counting them.
struct DemoEmployee {
    UShort id;
    const char* first;
    const char* last;
    const char* address;
    const char* city;
    const char* state;
    const char* zip;
    std::function<void(ScriptUi&, ScriptUi::Visit&)> rest;   // what differs, from the Personal tab on
};

constexpr UShort carpenter = 101;
// Kept as text because it is typed into the form. The test for an earlier raise in demoEmployees
// compares with the same figure as a number, so the two have to change together.
constexpr const char* raisedRate = "40.25";

// The employee rights the form asks of the clerk.
int grantEmployeeRights(Session& s, std::ostream& err)
{
    // The user row must already be there: this function changes one but never adds one, and
    // demoClerk creates it without these two rights.
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    if (get(user, USR::KEYUSERID) != err::None) {
        err << "no user row for " << s.USERID << "\n";
        return 1;
    }
    // Nothing is written when both rights are on; if either is missing, both are set.
    if (user.EditEmployees && user.ViewWageRates)
        return 0;
    user.EditEmployees = 1;
    user.ViewWageRates = 1;
    if (put(user) != err::None) {
        err << "cannot give the clerk the employee rights: " << errorText(s) << "\n";
        return 1;
    }
    return 0;
}

void password(ScriptUi& ui, const char* typed)
{
    // This just queues the answers. The window is reached when the employee's visit presses
    // ?PASSWORDBUTTON, so a call here needs that press in the same entry.
    ui.on("EditOVPassword").type("?NEWPASSWORD", typed).press("OK");
}

const DemoEmployee employees[] = {
    {carpenter, "Rosa", "Alvarez", "418 Olive Ave", "Fresno", "CA", "93721",
     [](ScriptUi& ui, ScriptUi::Visit& v) {
         // The password and W-4 windows are scripted before the presses that open them are added
         // to the visit.
         password(ui, "Saw#101");
         ui.on("UpdatePREmpW4").choose("?LOC:W4Type", "1").choose("?FEDTAXTABLE", "Married").type("?PRE:FEDOTHERINCOME", "1200").press("&OK");
         v.type("?PRE:CLASSIFICATION", "Carpenter")
             .choose("?MARITALSTATUS", "Married")
             .type("?PRE:HIREDATE", "3/2/2020")
             .press("?PASSWORDBUTTON")
             .choose("?CURRENTTAB", "&Rates")
             .press("?W4BUTTON")
             .type("?PRE:WCOMP", "5403")
             .type("?PRE:DEFAULTUNION", "1")
             .type("?PRE:REGULARRATE", "38.50");
     }},
    {102, "Dana", "Whitfield", "75 Court St", "Reno", "NV", "89501",
     [](ScriptUi& ui, ScriptUi::Visit& v) {
         password(ui, "Ledger#102");
         ui.on("UpdatePREmpW4").choose("?LOC:W4Type", "1").choose("?FEDTAXTABLE", "Single").type("?PRE:FEDTOTALDEDUCTIONS", "2500").press("&OK");
         v.type("?PRE:CLASSIFICATION", "Manager")
             .type("?PRE:HIREDATE", "1/6/2014")
             .press("?PASSWORDBUTTON")
             .choose("?CURRENTTAB", "&Rates")
             .press("?W4BUTTON")
             .type("?PRE:PAYPERIODS", "26")
             .choose("?PRE:PAYTYPE", "Salary")
             .type("?PRE:YEARLYSALARY", "96000");
     }},
    {103, "Omar", "Haddad", "9 Elm St", "Clovis", "CA", "93612",
     [](ScriptUi&, ScriptUi::Visit& v) {
         // Entries 103 and 104 both choose status "0"; what sets the terminated employee apart is
         // the termination date and reason typed for 104.
         v.choose("?PRE:STATUS", "0")
             .type("?PRE:HIREDATE", "5/1/2019")
             .choose("?CURRENTTAB", "&Rates")
             .type("?PRE:REGULARRATE", "24");
     }},
    {104, "June", "Park", "220 Pine St", "Visalia", "CA", "93291",
     [](ScriptUi&, ScriptUi::Visit& v) {
         v.choose("?PRE:STATUS", "0")
             .type("?PRE:HIREDATE", "4/15/2018")
             .type("?PRE:TERMINATIONDATE", "10/31/2024")
             .type("?PRE:TERMINATIONREASON", "Moved out of state")
             .choose("?CURRENTTAB", "&Rates")
             .type("?PRE:REGULARRATE", "26");
     }},
};

// The company keeps a change history note for every OK of the employee form, set in the payroll options.
int keepChangeHistory(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    // Reading the company record fills the SYSTEMS buffer, which the test below looks at and the
    // setup form then opens on in ChangeRecord mode.
    if (!readCompanyRecord(s)) {
        err << "no company record for the change history setting\n";
        return 1;
    }
    if (s.buffer<SYSTEMS>().LOGEMPLOYEECHANGES == 1)
        return 0;
    // The doubled ampersand in the tab's name is the Windows way to write one literal "&" in a
    // caption, where a single one marks the access key.
    clerk.script()
        .on("UpdatePRSetup")
        .choose("?Sheet", "Postings && Paychecks")
        .choose("?SYS:LOGEMPLOYEECHANGES", "1")
        .press("?OK");
    if (!clerk.run(UpdatePRSetup, ChangeRecord, RequestCompleted, "change history setting", err))
        return 1;
    out << "payroll options: a note for every change of an employee\n";
    return 0;
}

bool loadEmployee(Session& s, UShort id)
{
    // On success the row stays in the session's buffer, which the raise depends on: it tests the
    // rate there and then opens the form on that record.
    s.buffer<PREMP>().EmployeeID = id;
    return get(s, PRE::KEYEMPLOYEEID) == err::None;
}

int autoNotes(Session& s, UShort id)
{
    // Walks the whole history file and adds 1 for a row that matches both the employee and the
    // type, 0 for others.
    int n = 0;
    for (auto& h : walk<PREMPHST>(s, PREH::KEYRECORDID))
        n += h.EMPLOYEEID == id && h.Type == "Auto";
    return n;
}

} // namespace

int demoEmployees(Session& s, std::ostream& out, std::ostream& err)
{
    if (grantEmployeeRights(s, err) != 0)
        return 1;
    ScriptedClerk clerk(s);
    if (keepChangeHistory(s, clerk, out, err) != 0)
        return 1;
    // The check is made per employee, so a run that stopped after the second one goes on with the
    // third.
    for (auto& e : employees) {
        const std::string name = std::string(e.first) + " " + e.last;
        if (loadEmployee(s, e.id)) {
            out << "employee " << e.id << " " << name << ": kept\n";
            continue;
        }
        auto& ui = clerk.script();
        // `v` refers to the queued visit itself, so what `rest` adds follows these fields, and ?OK
        // has to be pressed last.
        auto& v = ui.on("UpdatePREmp")
                      .type("?PRE:EMPLOYEEID", std::to_string(e.id))
                      .type("?PRE:FIRSTNAME", e.first)
                      .type("?PRE:LASTNAME", e.last)
                      .type("?PRE:ADDRESS1", e.address)
                      .type("?PRE:CITY", e.city)
                      .type("?PRE:STATE", e.state)
                      .type("?PRE:ZIP", e.zip)
                      .choose("?CURRENTTAB", "&Personal");
        e.rest(ui, v);
        v.press("?OK");
        // The failed lookup left the employee number in the buffer; clearing it lets the insert
        // start from an empty record, with the number coming from the form.
        clear(On<PREMP>(s));
        if (!clerk.run(UpdatePREmp, InsertRecord, RequestCompleted, "employee", err))
            return 1;
        out << "employee " << e.id << " " << name << ": added\n";
    }

    // The carpenter's raise, changed in the form: its OK writes the change history's note.
    if (!loadEmployee(s, carpenter))
        return 1;
    // The rate was loaded just above. A new carpenter has 38.50, below 40.25, so the raise goes
    // ahead; after it the test holds and the next run keeps it. A rate already higher is not
    // lowered.
    if (s.buffer<PREMP>().RegularRate >= 40.25) {
        out << "raise for employee " << carpenter << ": kept\n";
        return 0;
    }
    // Counted before the form opens, since the check afterwards is on the difference: 1 note
    // before must become 2. Comparing with a fixed total would fail if earlier changes had left
    // notes.
    const int before = autoNotes(s, carpenter);
    clerk.script().on("UpdatePREmp").choose("?CURRENTTAB", "&Rates").type("?PRE:REGULARRATE", raisedRate).press("?OK");
    if (!clerk.run(UpdatePREmp, ChangeRecord, RequestCompleted, "raise", err))
        return 1;
    if (autoNotes(s, carpenter) != before + 1) {
        err << "the raise wrote no Auto note\n";
        return 1;
    }
    out << "raise for employee " << carpenter << ": regular rate " << raisedRate << ", Auto note written\n";
    return 0;
}

} // namespace tespr
