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
#include "reports/commission/CommissionForms.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace commissionform {

// An employee as the name range shows him: last name, ", ", first name, " ", middle name.
std::string rangeName(const PREMP& e)
{
    return cutTo(clip(e.LastName.view()) + ", " + clip(e.FirstName.view()) + " " + clip(e.Middle.view()), 50);
}

} // namespace commissionform

void UpdateCommissionReportLimits(Session& s)
{
    using namespace commissionform;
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

    const std::vector<std::string> idControls{"?EmpFromPrompt", "?PRLIM:EMPLOYEEFROM", "?CALLLOOKUP:EMPLOYEEFROM",
                                              "?EmpToPrompt", "?PRLIM:EMPLOYEETO", "?CALLLOOKUP:EMPLOYEETO"};
    const std::vector<std::string> nameControls{"?NameFromPrompt", "?PRLIM:NameFrom", "?CALLLOOKUP:NameFrom",
                                                "?NameToPrompt", "?PRLIM:NameTo", "?CALLLOOKUP:NameTo"};
    auto& idGroup = f.group("Employees", "?EmployeeIDGroup");
    w.inside(&idGroup);
    auto idField = [&](const char* prompt, const std::string& promptUse, const std::string& use,
                       const std::string& lookup, UShort& id) {
        f.prompt(prompt, promptUse);
        f.entry(use, id, "@n_5b");
        f.lookup(codeLookup(id, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID, tableProcedure("BROWSEPREMP@F")).on(use, lookup));
    };
    idField("From", idControls[0], idControls[1], idControls[2], PRLIM.EMPLOYEEFROM);
    idField("To", idControls[3], idControls[4], idControls[5], PRLIM.EMPLOYEETO);
    w.inside(nullptr);
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID", {}, "Edit Employee List", true);
    f.userDefinedButton();
    auto& nameGroup = f.group("Employee Names", "?EmployeeNameGroup");
    w.inside(&nameGroup);
    // A name's picker opens on the employee of its side's number; a picked employee sets both.
    auto nameField = [&](const char* prompt, const std::string& promptUse, const std::string& use,
                         const std::string& lookup, UShort& id, Str<50>& name) {
        f.prompt(prompt, promptUse);
        f.entry(use, name);
        f.button(lookup, "...", [&s, &f, id = &id, name = &name] {
            Alias<PREMP> at(s);
            at.EmployeeID = *id;
            if (get(at, PRE::KEYEMPLOYEEID) == err::None)
                s.buffer<PREMP>() = at;
            if (!f.pick("BROWSEPREMP@F"))
                return;
            *id = s.buffer<PREMP>().EmployeeID;
            *name = rangeName(s.buffer<PREMP>());
        });
        f.onKey(Key::F2, [&w, &f, use, lookup] {
            if (w.focus() == use)
                f.press(lookup);
        });
    };
    nameField("From", nameControls[0], nameControls[1], nameControls[2], PRLIM.EMPLOYEEFROM, PRLIM.NameFrom);
    nameField("To", nameControls[3], nameControls[4], nameControls[5], PRLIM.EMPLOYEETO, PRLIM.NameTo);
    w.inside(nullptr);
    // Entering an empty "To" (or its picker) takes the "From" employee, by number and by name.
    for (const std::string& to : {idControls[4], idControls[5], nameControls[4], nameControls[5]}) {
        const bool byName = to == nameControls[4] || to == nameControls[5];
        f.before(EventKind::Selected, to, [&PRLIM, byName](const UiEvent&) {
            if (byName ? clip(PRLIM.NameTo.view()).empty() : PRLIM.EMPLOYEETO == 0) {
                PRLIM.EMPLOYEETO = PRLIM.EMPLOYEEFROM;
                PRLIM.NameTo = PRLIM.NameFrom.view();
            }
            return Proceed;
        });
    }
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
    const auto showColour = barColourBox(f, PRLIM);
    w.inside(nullptr);
    f.option("?PRLIM:ORIENTATION", "Orientation", PRLIM.ORIENTATION, {{"Portrait", "P"}, {"Landscape", "L"}});
    f.option("?PRLIM:REPORTTYPE", "Report Type", PRLIM.REPORTTYPE,
             {{"Commission Report", "C"}, {"Profitability Report", "P"}});

    // Shown and hidden after the values: at opening, after Load Defaults and as each choice changes.
    auto apply = [&] {
        const bool byNumber = clip(PRLIM.PRINTORDER.view()) == "N";
        idGroup.hide(!byNumber);
        nameGroup.hide(byNumber);
        for (const auto* group : {&idControls, &nameControls})
            for (const std::string& u : *group)
                w.control(u).hide(PRLIM.SELECTEDEMPLOYEES != 1);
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
