// The form of one stub reprint definition: which posted checks are reprinted (employees, check numbers,
// check dates) and how the stubs are laid out (a page per employee, the pay-period text).
#include "checks/stubs/Stubs.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeLookup.h"
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

// Edits one stub reprint definition through controls bound straight to the fields of the session's
// PRLIMITS buffer. Some of those fields hold other things than their names say: the account pair
// holds check numbers, PRIORYEAR the page-per-employee choice and QUARTER the pay-period text.
// Controls, lookups and handlers are registered first and f.run() then works the form, so whatever
// the handlers refer to has to live until it returns.
void UpdatePrintPayStubs(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, payStubFamily());
    f.history();
    f.remembers({"?PRLIM:ReportTitle", "?PRLIM:AccountFrom", "?PRLIM:AccountTo"});

    // A "To" that gets the focus while empty takes its "From".
    auto toTakesFrom = [&f](const std::string& to, auto& toValue, auto& fromValue, auto isEmpty) {
        // The handler fires during f.run(), after this helper has returned, so it holds the two
        // fields by reference and its own copy of isEmpty. With a From of 120, an empty To becomes
        // 120 on focus, while a To of 150 stays; once filled, To does not follow a later change of
        // From.
        f.after(EventKind::Selected, to, [&toValue, &fromValue, isEmpty](const UiEvent&) {
            if (isEmpty(toValue))
                toValue = fromValue;
            return Proceed;
        });
    };

    f.group("Employees", "?EMPLOYEEGROUP");
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID",
               {"?EmpFromPrompt", "?PRLIM:EMPLOYEEFROM", "?CALLLOOKUP:EMPLOYEEFROM", "?EmpToPrompt",
                "?PRLIM:EMPLOYEETO", "?CALLLOOKUP:EMPLOYEETO"},
               "Edit Employee List");
    f.prompt("From", "?EmpFromPrompt");
    f.entry("?PRLIM:EMPLOYEEFROM", PRLIM.EMPLOYEEFROM, "@n_5b");
    f.lookup(codeLookup(PRLIM.EMPLOYEEFROM, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID, tableProcedure("BROWSEPREMP@F"))
                 .on("?PRLIM:EMPLOYEEFROM", "?CALLLOOKUP:EMPLOYEEFROM"));
    f.prompt("To", "?EmpToPrompt");
    f.entry("?PRLIM:EMPLOYEETO", PRLIM.EMPLOYEETO, "@n_5b");
    f.lookup(codeLookup(PRLIM.EMPLOYEETO, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID, tableProcedure("BROWSEPREMP@F"))
                 .on("?PRLIM:EMPLOYEETO", "?CALLLOOKUP:EMPLOYEETO"));
    toTakesFrom("?PRLIM:EMPLOYEETO", PRLIM.EMPLOYEETO, PRLIM.EMPLOYEEFROM, [](UShort v) { return v == 0; });

    f.group("Check Numbers", "?GROUP7");
    f.switchBox("?PRLIM:SELECTEDACCOUNTS", "Select Check Numbers:", PRLIM.SELECTEDACCOUNTS,
                {"?CheckFromPrompt", "?PRLIM:AccountFrom", "?CheckToPrompt", "?PRLIM:AccountTo"});
    f.prompt("From", "?CheckFromPrompt");
    f.entry("?PRLIM:AccountFrom", PRLIM.AccountFrom, "@s12");
    f.prompt("To", "?CheckToPrompt");
    f.entry("?PRLIM:AccountTo", PRLIM.AccountTo, "@s12");
    // Emptiness depends on the type: 0 for an employee number, day number 0 for a date, and here
    // text with nothing left after clipping, so a field of blanks counts as empty.
    toTakesFrom("?PRLIM:AccountTo", PRLIM.AccountTo, PRLIM.AccountFrom,
                [](const Str<12>& v) { return clip(v.view()).empty(); });

    f.group("Check Dates", "?GROUP1");
    f.switchBox("?PRLIM:SELECTEDCHECKDATES", "Select Dates:", PRLIM.SELECTEDCHECKDATES,
                {"?DateFromPrompt", "?PRLIM:CHECKDATEFROM", "?PRLIM:CHECKDATEFROM:Calendar", "?DateToPrompt",
                 "?PRLIM:CHECKDATETO", "?PRLIM:CHECKDATETO:Calendar"});
    f.prompt("From", "?DateFromPrompt");
    f.entry("?PRLIM:CHECKDATEFROM", PRLIM.CHECKDATEFROM, "@d1b");
    calendarButton(f, "?PRLIM:CHECKDATEFROM");
    lineDateKeys(f, "?PRLIM:CHECKDATEFROM", PRLIM.CHECKDATEFROM);
    f.prompt("To", "?DateToPrompt");
    f.entry("?PRLIM:CHECKDATETO", PRLIM.CHECKDATETO, "@d1b");
    calendarButton(f, "?PRLIM:CHECKDATETO");
    lineDateKeys(f, "?PRLIM:CHECKDATETO", PRLIM.CHECKDATETO);
    toTakesFrom("?PRLIM:CHECKDATETO", PRLIM.CHECKDATETO, PRLIM.CHECKDATEFROM,
                [](const Date& d) { return d.dayNumber() == 0; });

    f.group("Report Options", "?GROUP2");
    f.check("?PRLIM:PRIORYEAR", "New page for each employee", PRLIM.PRIORYEAR);
    f.option("?PRLIM:QUARTER", "", PRLIM.QUARTER,
             {{"Print Period End Date", "0"}, {"Print Range of Pay Dates", "1"}});

    // The modify date tells when the period-text choice last changed: saving anything else keeps it.
    const Date modifiedAtOpen = PRLIM.MODIFYDATE;
    bool periodTextChanged = false;
    // The flag records that the choice was accepted, not that its value differs: going to "1" and
    // back to "0" still dates the definition today.
    f.onAccepted("?PRLIM:QUARTER", [&] {
        periodTextChanged = true;
        PRLIM.MODIFYDATE = s.clock().today();
        return Proceed;
    }, false);
    // If the choice was not touched, a new definition gets a blank date and an existing one gets
    // back the date it opened with. One dated 3 March whose title is edited on 10 May keeps 3
    // March; changing the period text that day makes it 10 May.
    f.completions([&] {
        if (!periodTextChanged)
            PRLIM.MODIFYDATE = f.request() == InsertRecord ? Date() : modifiedAtOpen;
    });
    f.run();
}

} // namespace tespr
