// The form of one weekly union report definition: the unions, the employees with their user-defined
// selection, the one period end date, the page and the SSN format. Title, owner, lock, "Load Defaults" and
// "Save and &Print" are the definitions frame's.
#include "core/definitions/Definitions.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/unions/UnionListingFields.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRUNHD.h"

namespace tespr {

namespace weeklyunionform {

std::string unionName(Session& s, UShort number)
{
    Alias<PRUNHD> u(s);
    u.UNIONID = number;
    return number != 0 && get(u, PRUH::KEYUNIONID) == err::None ? clip(u.Description.view()) : std::string();
}

void run(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, weeklyUnionReportFamily());
    std::string fromName, toName;
    std::vector<std::string> unionControls, employeeControls;

    auto& unions = f.group("Unions", "?GROUP4");
    f.window().inside(&unions);
    f.selector("?PRLIM:SELECTEDFP", PRLIM.SELECTEDFP, "UnionID", {}, "Edit Union List");
    unionlistings::codeRange(f, "FP", PRLIM.FPFROM, PRLIM.FPTO, &PRUNHD::UNIONID, PRUH::KEYUNIONID, "BROWSEPRUNHD@F",
                             "@n_3b", false, unionControls);
    f.text("?FromUnionName", fromName);
    f.text("?ToUnionName", toName);
    f.window().inside(nullptr);
    auto showNames = [&] {
        fromName = unionName(s, PRLIM.FPFROM);
        toName = unionName(s, PRLIM.FPTO);
    };
    // A "From" union taken by the user becomes the "To" union too.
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
    f.window().inside(&employees);
    unionlistings::codeRange(f, "EMPLOYEE", PRLIM.EMPLOYEEFROM, PRLIM.EMPLOYEETO, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID,
                             "BROWSEPREMP@F", "@n_5b", true, employeeControls);
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID", employeeControls, "Edit Employee List", true);
    f.onAccepted("?PRLIM:EMPLOYEEFROM", [&] {
        PRLIM.EMPLOYEETO = PRLIM.EMPLOYEEFROM;
        return Proceed;
    }, false);
    f.userDefinedButton();
    f.window().inside(nullptr);
    // The unions' range controls follow the selector as every form's do.
    f.onApply([&] {
        for (const std::string& u : unionControls)
            f.window().control(u).disable(PRLIM.SELECTEDFP != 1 || f.locked());
    });
    f.after(EventKind::Accepted, "?PRLIM:SELECTEDFP", [&](const UiEvent&) {
        for (const std::string& u : unionControls)
            f.window().control(u).disable(PRLIM.SELECTEDFP != 1 || f.locked());
        return Proceed;
    });

    auto& general = f.group("General", "?GROUP1");
    f.window().inside(&general);
    f.prompt("Period End Date", "?PRLIM:DATEFROM:Prompt");
    f.entry("?PRLIM:DATEFROM", PRLIM.DATEFROM, "@d1b");
    calendarButton(f, "?PRLIM:DATEFROM", "?POPCALENDAR");
    lineDateKeys(f, "?PRLIM:DATEFROM", PRLIM.DATEFROM);
    f.window().inside(nullptr);
    f.option("?PRLIM:ORIENTATION", "Orientation", PRLIM.ORIENTATION, {{"Portrait", "P"}, {"Landscape", "L"}});
    f.option("?PRLIM:INCLUDEOTHER", "Social Security Number Format", PRLIM.INCLUDEOTHER,
             {{"Full Number", "0"}, {"Last Four Digits", "1"}});
    f.onApply([&] {
        if (clip(PRLIM.ORIENTATION.view()).empty())
            PRLIM.ORIENTATION = "P";
        PRLIM.PRINTORDER = "E";
        showNames();
    });
    f.run();
}

} // namespace weeklyunionform

void UpdatePRWeeklyUnionReportLimits(Session& s) { weeklyunionform::run(s); }

} // namespace tespr
