// The form of one time-off report definition on the union families' frame: the employees, inactive
// employees and those without time off, the page, the readability bars and their colour, the accrual
// settings, the timesheet dates and the three kinds reported, titled as the company names them.
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "reports/unions/UnionDefinitionForm.h"
#include "reports/unions/UnionListingLines.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

void UpdateVacationReportLimits(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, unionFamily(UnionFamily::TimeOff));
    Window& w = f.window();
    unionForm(f);

    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID",
               rangeUses("?PRLIM:EMPLOYEEFROM", "?PRLIM:EMPLOYEETO"), "Edit Employee List", true);
    auto& employees = f.group("Employees", "?EMPLOYEEGROUP");
    w.inside(&employees);
    numberRange(f, RangeFile::Employees, PRLIM.EMPLOYEEFROM, PRLIM.EMPLOYEETO,
                {.from = "?PRLIM:EMPLOYEEFROM", .to = "?PRLIM:EMPLOYEETO", .picture = "@n_5b"});
    w.inside(nullptr);
    f.check("?PRLIM:INCLUDEPERSONALDATA", "Include Employees with", PRLIM.INCLUDEPERSONALDATA);
    f.add(ControlType::Text, "?NoTimeOffText", "no Time Off taken");
    f.check("?PRLIM:PRINTINACTIVE", "Include Inactive Employees", PRLIM.PRINTINACTIVE);
    orientationOption(f, PRLIM.ORIENTATION);

    auto& options = f.group("Options", "?GROUP1");
    w.inside(&options);
    f.check("?PRLIM:COLORBARS", "Readability Bars", PRLIM.COLORBARS);
    auto& swatch = f.add(ControlType::Text, "?COLORBOX");
    auto showColour = [&] { swatch.colours.background = PRLIM.BarColor > 0 ? PRLIM.BarColor : -1; };
    f.button("?COLORREGION", "Bar Color...", [&] {
        if (auto chosen = s.ui().colourDialog("Readability Bar Color", PRLIM.BarColor))
            PRLIM.BarColor = static_cast<Long>(*chosen);
        showColour();
    });
    f.check("?PRLIM:INCLUDEUNIONFRINGES", "Include Accrual Settings", PRLIM.INCLUDEUNIONFRINGES);

    auto& dates = f.group("Timesheet Dates", "?GROUP2");
    w.inside(&dates);
    // Either end may stay open: the "To" date does not take the "From" date.
    for (auto [prompt, use, date] : {std::tuple{"From", std::string("?PRLIM:DATEFROM"), &PRLIM.DATEFROM},
                                     std::tuple{"To", std::string("?PRLIM:DATETO"), &PRLIM.DATETO}}) {
        f.prompt(prompt, use + ":Prompt");
        f.entry(use, *date, "@d1b");
        calendarButton(f, use);
        lineDateKeys(f, use, *date);
    }

    // The kinds, as the company titles them.
    const SYSTEMS sys = unionlistings::companyRecord(s);
    auto titled = [](const Str<20>& title, const char* builtIn) {
        const std::string t = clip(title.view());
        return t.empty() ? std::string(builtIn) : t;
    };
    auto& kinds = f.group("Data to Include", "?GROUP3");
    w.inside(&kinds);
    f.check("?PRLIM:INCLUDEFRINGES", titled(sys.VacationTitle, "Vacation"), PRLIM.INCLUDEFRINGES);
    f.check("?PRLIM:INCLUDEOTHER", titled(sys.SickTitle, "Sick Pay"), PRLIM.INCLUDEOTHER);
    f.check("?PRLIM:INCLUDETAXDEFERRED", titled(sys.PensionTitle, "Pension"), PRLIM.INCLUDETAXDEFERRED);
    w.inside(nullptr);

    f.onApply([&] {
        if (PRLIM.BarColor == 0)
            PRLIM.BarColor = 14155735;
        showColour();
    });
    f.run();
}

} // namespace tespr
