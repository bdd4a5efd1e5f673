// The form of a standard commission definition on the definitions frame: the employees by number, by name
// or by list, the pay-period and invoice dates, what commissions are included, the order, the page and
// the report it prints (the commission report or the employee profitability report).
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeLookup.h"
#include "reports/commission/Commission.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

void UpdateCommissionReportLimits(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, commissionFamily());
    Window& w = f.window();
    f.remembers({"?PRLIM:ReportTitle", "?PRLIM:NameFrom", "?PRLIM:NameTo"});
    // The family's defaults are the frame's; a new definition also includes every commission.
    f.onPrime([&] {
        PRLIM.INCLUDEOTHER = 1;
        PRLIM.INCLUDETAXDEFERRED = 1;
        PRLIM.INCLUDEUNIONFRINGES = 1;
    });

    EmployeeRange employees(f, PRLIM);
    employees.numbers(false);
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID", {}, "Edit Employee List", true);
    f.userDefinedButton();
    employees.names();
    f.check("?PRLIM:PRINTINACTIVE", "Print Inactive Employees", PRLIM.PRINTINACTIVE);
    f.check("?PRLIM:OTHERINCOME", "Print Executive Employees", PRLIM.OTHERINCOME);
    f.check("?PRLIM:LOCALTAX", "Only \"Mailing List\" Employees", PRLIM.LOCALTAX);

    auto& dates = f.group("Dates", "?DatesGroup");
    w.inside(&dates);
    auto datePair = [&](const std::string& box, const char* text, Byte& on, Date& from, Date& to,
                        const std::string& fromUse, const std::string& toUse) {
        std::vector<std::string> controls{fromUse + ":Prompt", fromUse, fromUse + ":Calendar",
                                          toUse + ":Prompt",   toUse,   toUse + ":Calendar"};
        f.switchBox(box, text, on, controls);
        for (auto [prompt, use, date] : {std::tuple{"From", fromUse, &from}, std::tuple{"To", toUse, &to}}) {
            f.prompt(prompt, use + ":Prompt");
            f.entry(use, *date, "@d1b");
            calendarButton(f, use);
            lineDateKeys(f, use, *date);
        }
        f.before(EventKind::Selected, toUse, [&from, &to](const UiEvent&) {
            if (!to)
                to = from;
            return Proceed;
        });
    };
    datePair("?PRLIM:SELECTEDCHECKDATES", "Selected Pay Period End Dates", PRLIM.SELECTEDCHECKDATES,
             PRLIM.CHECKDATEFROM, PRLIM.CHECKDATETO, "?PRLIM:CHECKDATEFROM", "?PRLIM:CHECKDATETO");
    datePair("?PRLIM:SELECTEDDATES", "Selected Invoice Dates", PRLIM.SELECTEDDATES, PRLIM.DATEFROM, PRLIM.DATETO,
             "?PRLIM:DATEFROM", "?PRLIM:DATETO");
    w.inside(nullptr);
    f.option("?PRLIM:PRINTORDER", "Print Order", PRLIM.PRINTORDER, {{"By Employee Name", "A"}, {"By Employee ID", "N"}});

    auto& options = f.group("Report Options", "?OptionsGroup");
    w.inside(&options);
    f.check("?PRLIM:INCLUDEOTHER", "Include Unpaid", PRLIM.INCLUDEOTHER);
    f.check("?PRLIM:INCLUDETAXDEFERRED", "Include Pending", PRLIM.INCLUDETAXDEFERRED);
    f.check("?PRLIM:INCLUDEUNIONFRINGES", "Include Paid", PRLIM.INCLUDEUNIONFRINGES);
    f.check("?PRLIM:INCLUDEFRINGES", "Print Payment Detail", PRLIM.INCLUDEFRINGES);
    f.check("?PRLIM:COLORBARS", "Readability Bars", PRLIM.COLORBARS);
    const auto showColour = barColourBox(f, PRLIM.BarColor);
    w.inside(nullptr);
    f.option("?PRLIM:ORIENTATION", "Orientation", PRLIM.ORIENTATION, {{"Portrait", "P"}, {"Landscape", "L"}});
    f.option("?PRLIM:REPORTTYPE", "Report Type", PRLIM.REPORTTYPE,
             {{"Commission Report", "C"}, {"Profitability Report", "P"}});

    // Shown and hidden after the values: at opening, after Load Defaults and as each choice changes.
    auto apply = [&] {
        employees.apply();
    };
    // The open rules hold when the form opens a definition; after Load Defaults the options stay as cleared.
    bool opened = false;
    f.onApply([&] {
        if (!opened) {
            opened = true;
            if (clip(PRLIM.REPORTTYPE.view()).empty())
                PRLIM.REPORTTYPE = "C";
            if (PRLIM.INCLUDEOTHER == 0 && PRLIM.INCLUDETAXDEFERRED == 0 && PRLIM.INCLUDEUNIONFRINGES == 0)
                PRLIM.INCLUDEOTHER = PRLIM.INCLUDETAXDEFERRED = PRLIM.INCLUDEUNIONFRINGES = 1;
            if (PRLIM.BarColor == 0)
                PRLIM.BarColor = 14155735;
            if (clip(PRLIM.ORIENTATION.view()).empty())
                PRLIM.ORIENTATION = "P";
        }
        showColour();
        apply();
    });
    for (const char* choice : {"?PRLIM:SELECTEDEMPLOYEES", "?PRLIM:PRINTORDER"})
        f.after(EventKind::Accepted, choice, [&](const UiEvent&) {
            apply();
            return Proceed;
        });
    f.run();
}

} // namespace tespr
