// The form of one weekly union report definition on the union families' frame: the unions with their
// names, the employees with their user-defined selection, the one period end date, the page and the SSN
// format.
#include "core/definitions/Definitions.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "reports/unions/UnionDefinitionForm.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/PRLIMITS.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

void UpdatePRWeeklyUnionReportLimits(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, unionFamily(UnionFamily::Weekly));
    Window& w = f.window();
    unionForm(f);
    std::string fromName, toName;

    auto& unions = f.group("Unions", "?GROUP4");
    w.inside(&unions);
    f.selector("?PRLIM:SELECTEDFP", PRLIM.SELECTEDFP, "UnionID", rangeUses("?PRLIM:FPFROM", "?PRLIM:FPTO"),
               "Edit Union List");
    numberRange(f, RangeFile::Unions, PRLIM.FPFROM, PRLIM.FPTO, {.from = "?PRLIM:FPFROM", .to = "?PRLIM:FPTO", .picture = "@n_3b"});
    f.text("?FromUnionName", fromName);
    f.text("?ToUnionName", toName);
    auto showNames = [&] {
        fromName = rangeDescription(s, RangeFile::Unions, PRLIM.FPFROM);
        toName = rangeDescription(s, RangeFile::Unions, PRLIM.FPTO);
    };
    // A "From" union the user takes becomes the "To" union too; both names follow.
    f.onAccepted("?PRLIM:FPFROM", [&] {
        PRLIM.FPTO = PRLIM.FPFROM;
        showNames();
        return Proceed;
    }, false);
    f.onAccepted("?PRLIM:FPTO", [&] {
        showNames();
        return Proceed;
    }, false);

    auto& employees = f.group("Employees", "?EMPLOYEEGROUP");
    w.inside(&employees);
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID",
               rangeUses("?PRLIM:EMPLOYEEFROM", "?PRLIM:EMPLOYEETO"), "Edit Employee List", true);
    numberRange(f, RangeFile::Employees, PRLIM.EMPLOYEEFROM, PRLIM.EMPLOYEETO,
                {.from = "?PRLIM:EMPLOYEEFROM", .to = "?PRLIM:EMPLOYEETO", .picture = "@n_5b"});
    f.onAccepted("?PRLIM:EMPLOYEEFROM", [&] {
        PRLIM.EMPLOYEETO = PRLIM.EMPLOYEEFROM;
        return Proceed;
    }, false);
    f.userDefinedButton();

    auto& general = f.group("General", "?GROUP1");
    w.inside(&general);
    f.prompt("Period End Date", "?PRLIM:DATEFROM:Prompt");
    f.entry("?PRLIM:DATEFROM", PRLIM.DATEFROM, "@d1b");
    calendarButton(f, "?PRLIM:DATEFROM");
    lineDateKeys(f, "?PRLIM:DATEFROM", PRLIM.DATEFROM);
    w.inside(nullptr);
    orientationOption(f, PRLIM.ORIENTATION);
    f.option("?PRLIM:INCLUDEOTHER", "Social Security Number Format", PRLIM.INCLUDEOTHER,
             {{"Full Number", "0"}, {"Last Four Digits", "1"}});
    f.onApply([&] {
        PRLIM.PRINTORDER = "E";
        showNames();
    });
    f.run();
}

} // namespace tespr
