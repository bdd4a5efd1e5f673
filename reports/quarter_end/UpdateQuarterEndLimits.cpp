// The form of one quarter-end definition on the shared definitions frame: what it runs (the federal report, a
// federal return, a state report in one of five formats, the local report) and with which options, the
// employees, the period, the readability bars, and the state wage-file export. What is enabled follows the
// kind and the format. Title, owner, lock, "Load Defaults" and "Save and &Print" are the frame's.
#include <optional>
#include <utility>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/Messages.h"
#include "reports/quarter_end/QuarterEndLimits.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"

namespace tespr {

// The file's own pieces, named apart from its neighbours' in a unity build.
namespace quarterendform {

// An employee as a range end shows him: last name, ", ", first name, " ", middle name.
std::string rangeName(const PREMP& e)
{
    return cutTo(clip(clip(e.LastName.view()) + ", " + clip(e.FirstName.view()) + " " + clip(e.Middle.view())), 50);
}

// The ledger's first and last fiscal period numbers; none when the ledger has no periods.
std::optional<std::pair<long, long>> periodBounds(Session& s)
{
    Alias<GLFISCAL> f(s);
    if (first(f, GLF::KEYFISCALPERIODUP) != err::None)
        return std::nullopt;
    const long low = f.FiscalPeriod;
    if (last(f, GLF::KEYFISCALPERIODUP) != err::None)
        return std::nullopt;
    return std::pair{low, long(f.FiscalPeriod)};
}

std::string periodDescription(Session& s, long period)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = static_cast<UShort>(period);
    return period > 0 && get(f, GLF::KEYFISCALPERIODUP) == err::None ? cutTo(clip(f.Description.view()), 15)
                                                                    : std::string();
}

// The wage files the export writes are those of these states; without an employee set up in one or pay
// filed in one (its year figures, which the posting writes whether or not the employee has a state row
// there), there is nothing to export.
bool anyWageFileState(Session& s)
{
    for (const char* state : {"FL", "MA", "OK"}) {
        if (exists(s, PRES::KEYSTATEID, std::string(state)))
            return true;
        for ([[maybe_unused]] auto& p :
             walk(s, PRPS::KEYEMPLOYEESTATEYEAR).where(&PRPRIORS::StateID, Condition::Eq, std::string(state)))
            return true;
    }
    return false;
}

} // namespace quarterendform

void UpdateQuarterEndLimits(Session& s)
{
    using namespace quarterendform;
    auto& PRLIM = s.buffer<PRLIMITS>();
    auto& PRE = s.buffer<PREMP>();
    DefinitionForm f(s, quarterEndFamily());
    Window& w = f.window();
    f.history();
    f.remembers({"?PRLIM:ReportTitle", "?PRLIM:StateID", "?PRLIM:NameFrom", "?PRLIM:NameTo"});
    // A right click on an entry offers Copy, Cut and Paste.
    f.before(EventKind::AlertKey, {}, [&f](const UiEvent& e) {
        if (e.key != Key::MouseRight)
            return Proceed;
        return EntryEditPopup(f, e.x, e.y, "") >= 0 ? Refuse : Proceed;
    });
    // A control the kind or format rules switch: never usable on another user's locked definition.
    auto enable = [&w, &f](const std::string& use, bool on) { w.control(use).disable(!on || f.locked()); };
    auto inside = [&w](Control& group) {
        group.parent = 0;
        w.inside(&group);
    };

    std::string fromDesc, toDesc;
    auto kind = [&PRLIM] { return QuarterEndLimits(PRLIM).kind(); };

    f.option("?PRLIM:ORIENTATION", "Orientation", PRLIM.ORIENTATION, {{"Portrait", "P"}, {"Landscape", "L"}});
    f.option("?PRLIM:STATEFEDERAL", "Report Type", PRLIM.STATEFEDERAL,
             {{"Federal Quarter End Report", "F"}, {"Federal Form 941", "1"}, {"Federal Form 944", "4"},
              {"Federal Form 940", "0"}, {"State", "S"}, {"Local", "L"}});

    f.prompt("State ID:", "?StateIDPrompt");
    f.entry("?PRLIM:StateID", PRLIM.StateID, "@s2").upper();
    f.lookup(codeLookup(PRLIM.StateID, &PRSTATE::StateID, PRS::KEYSTATEID, tableProcedure("BROWSEPRSTATE@F"))
                 .on("?PRLIM:StateID"));

    // The localities of a local report: each one picked is added after ", ".
    f.prompt("Localities:", "?LocalitiesPrompt");
    f.entry("?PRLIM:W2Filename", PRLIM.W2Filename)
        .withTip("Enter the selected localities separated by commas, or leave blank for all localities.");
    f.button("?PRLIM:W2Filename:Lookup", "...", [&] {
        if (!f.pick("BROWSEPRLOCAL@F"))
            return;
        const std::string picked = clip(s.buffer<PRLOCAL>().LocalID.view());
        const std::string shown = clip(PRLIM.W2Filename.view());
        const std::string localities = shown.empty() ? picked : shown + ", " + picked;
        // A locality cut short would select another one.
        if (len(localities) > PRLIM.W2Filename.capacity) {
            message(s, "The locality " + picked + " does not fit in the localities of this report.", "Localities",
                    Icon::Exclamation);
            return;
        }
        PRLIM.W2Filename = localities;
    });
    f.onKey(Key::F2, [&w, &f] {
        if (w.focus() == "?PRLIM:W2Filename")
            f.press("?PRLIM:W2Filename:Lookup");
    });

    f.check("?PRLIM:INCLUDETAXDEFERRED", "Include Tax Deferred Deductions in Gross", PRLIM.INCLUDETAXDEFERRED);
    f.check("?PRLIM:LABOR", "Year to Date is Current for Selected Quarter", PRLIM.LABOR);
    f.check("?PRLIM:OTHERINCOME", "Include Employee Counts", PRLIM.OTHERINCOME);
    f.prompt("Day:", "?DayPrompt");
    f.spin("?PRLIM:NONTAXDEDUCTIONS", PRLIM.NONTAXDEDUCTIONS, "@n2b");
    f.onAccepted("?PRLIM:NONTAXDEDUCTIONS", [&] {
        if (PRLIM.NONTAXDEDUCTIONS <= 31)
            return Proceed;
        message(s, "The day must lie between 1 and 31.", "Day", Icon::Exclamation);
        return Refuse;
    });
    f.check("?PRLIM:MATERIAL", "Calculate Social Security && Medicare Wages", PRLIM.MATERIAL);
    f.check("?PRLIM:INCLUDEOTHER", "Warn of Social Security Variance", PRLIM.INCLUDEOTHER);

    // ---- Employees ----
    const std::string nameFrom = "?PRLIM:NameFrom", nameTo = "?PRLIM:NameTo";
    inside(f.group("Employee Names", "?EmployeeNamesGroup"));
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID",
               {nameFrom, nameFrom + ":Lookup", nameTo, nameTo + ":Lookup"});
    auto toTakesFrom = [&PRLIM] {
        if (clip(PRLIM.NameTo.view()).empty()) {
            PRLIM.NameTo = PRLIM.NameFrom.view();
            PRLIM.EMPLOYEETO = PRLIM.EMPLOYEEFROM;
        }
    };
    // A range end: picked from the employees (only a picked employee changes it), or typed as an employee
    // number, which becomes that employee's name; an unknown number clears it.
    auto rangeEnd = [&](const char* prompt, const std::string& use, Str<50>& name, UShort& id, bool to) {
        f.prompt(prompt);
        f.entry(use, name);
        f.button(use + ":Lookup", "...", [&, to] {
            if (to)
                toTakesFrom();
            PRE.EmployeeID = id;
            if (!f.pick("BROWSEPREMP@F"))
                return;
            name = rangeName(PRE);
            id = PRE.EmployeeID;
        });
        f.onKey(Key::F2, [&w, &f, use] {
            if (w.focus() == use)
                f.press(use + ":Lookup");
        });
        f.onAccepted(use, [&s, &name, &id] {
            const std::string typed = trim(name.view());
            if (typed.empty() || typed.find_first_not_of("0123456789") != std::string::npos)
                return Proceed;
            Alias<PREMP> e(s);
            const Decimal number = val(typed);
            e.EmployeeID = static_cast<UShort>(number <= Decimal(65535) ? number.toInt() : 0);
            if (number <= Decimal(65535) && get(e, PRE::KEYEMPLOYEEID) == err::None) {
                name = rangeName(e);
                id = e.EmployeeID;
            } else {
                name = "";
                id = 0;
            }
            return Proceed;
        }, false);
    };
    rangeEnd("From:", nameFrom, PRLIM.NameFrom, PRLIM.EMPLOYEEFROM, false);
    rangeEnd("To:", nameTo, PRLIM.NameTo, PRLIM.EMPLOYEETO, true);
    f.before(EventKind::Selected, nameTo, [toTakesFrom](const UiEvent&) {
        toTakesFrom();
        return Proceed;
    });
    w.inside(nullptr);
    f.check("?PRLIM:PRINTINACTIVE", "Print Inactive Employees", PRLIM.PRINTINACTIVE);
    f.userDefinedButton();
    f.option("?PRLIM:PRINTORDER", "Sort by:", PRLIM.PRINTORDER, {{"Name", "N"}, {"Employee ID", "I"}, {"SSN", "S"}});

    // ---- The period ----
    f.prompt("Year:", "?YearPrompt");
    f.spin("?PRLIM:W2YEAR", PRLIM.W2YEAR, "@n_4");
    f.option("?PRLIM:QUARTER", "Date Range to Print", PRLIM.QUARTER,
             {{"Quarter 1 (January-March)", "1"}, {"Quarter 2 (April-June)", "2"}, {"Quarter 3 (July-September)", "3"},
              {"Quarter 4 (October-December)", "4"}, {"Current Month to Date", "5"}, {"Fiscal Period Range:", "6"}});
    inside(f.group("", "?FiscalPeriodGroup"));
    // A fiscal period: only the ledger's periods, its description beside it, its picker.
    auto periodEntry = [&](const char* prompt, const std::string& use, UShort& field, std::string& desc) {
        f.prompt(prompt);
        f.spin(use, field, "@n5");
        f.text(use + ":Description", desc);
        f.button(use + ":Lookup", "...", [&s, &f, &field, &desc] {
            s.buffer<GLFISCAL>().FiscalPeriod = field;
            if (!f.pick("BROWSEGLFISCAL@F"))
                return;
            field = s.buffer<GLFISCAL>().FiscalPeriod;
            desc = periodDescription(s, field);
        });
        f.onKey(Key::F2, [&w, &f, use] {
            if (w.focus() == use)
                f.press(use + ":Lookup");
        });
        f.onAccepted(use, [&s, &PRLIM, &field, &desc] {
            // Only a range of fiscal periods uses them.
            if (auto bounds = periodBounds(s); PRLIM.QUARTER == 6 && field != 0 && bounds &&
                                               (field < bounds->first || field > bounds->second)) {
                message(s, "The fiscal period must lie between " + std::to_string(bounds->first) + " and " +
                               std::to_string(bounds->second) + ".",
                        "Fiscal Period", Icon::Exclamation);
                return Refuse;
            }
            desc = periodDescription(s, field);
            return Proceed;
        });
    };
    periodEntry("From:", "?PRLIM:FPFROM", PRLIM.FPFROM, fromDesc);
    periodEntry("To:", "?PRLIM:FPTO", PRLIM.FPTO, toDesc);
    w.inside(nullptr);

    // ---- State and local options ----
    f.option("?PRLIM:REPORTTYPE", "State Report Format", PRLIM.REPORTTYPE,
             {{"Standard Format", "1"}, {"Earnings Register for State Tax Withholdings", "2"},
              {"State Unemployment Quarterly Tax Report", "3"}, {"Employer's Quarterly Wage Report", "4"},
              {"Health Insurance Contribution Report   Annual Limit:", "5"}});
    f.entry("?PRLIM:REFFROM", PRLIM.REFFROM, "@n12.2");
    f.check("?PRLIM:INCLUDEGL", "Show Wages for All States", PRLIM.INCLUDEGL);
    f.check("?PRLIM:BURDEN", "Include 401k in State Gross Wages", PRLIM.BURDEN);
    f.check("?PRLIM:WCREPORTTYPE", "Exclude Section 125 Deductions from Gross", PRLIM.WCREPORTTYPE);
    f.check("?PRLIM:INCLUDEADDRESS", "Include Hours", PRLIM.INCLUDEADDRESS);
    // The unemployment report's wage file for the agency, written after the report.
    f.check("?PRLIM:PRIORYEAR", "Write ICESA Wage File", PRLIM.PRIORYEAR);

    // ---- Readability bars ----
    inside(f.group("Options", "?OptionsGroup"));
    f.check("?PRLIM:COLORBARS", "Readability Bars", PRLIM.COLORBARS);
    auto& swatch = f.add(ControlType::Text, "?BarColorBox");
    auto showColour = [&] { swatch.colours.background = PRLIM.BarColor > 0 ? PRLIM.BarColor : -1; };
    // The region over the colour box picks the colour.
    f.button("?BarColorRegion", "", [&] {
        if (auto chosen = s.ui().colourDialog("Readability Bar Color", PRLIM.BarColor)) {
            PRLIM.BarColor = static_cast<Long>(*chosen);
            showColour();
        }
    }).withTip("Readability Bar Color");
    w.inside(nullptr);

    // The state wage files of the definition's year and period; offered only where an employee works in a
    // state that has one.
    f.button("?Export", "Export", [&s] {
        if (!procedureExists(s, "EXPORTSTATEEOQ@F")) {
            message(s, "The state wage-file export is not installed.", "Export", Icon::Exclamation);
            return;
        }
        callProcedure(s, "EXPORTSTATEEOQ@F");
    }).hide(!anyWageFileState(s));

    // ---- What the kind, the format and the choices enable ----
    auto applyFormat = [&] {
        const char k = kind();
        const int format = QuarterEndLimits(PRLIM).stateFormat();
        const bool stateOrLocal = k == 'S' || k == 'L';
        enable("?PRLIM:REFFROM", stateOrLocal && format == 5);
        enable("?PRLIM:BURDEN", stateOrLocal && format == 3);
        enable("?PRLIM:INCLUDEADDRESS", stateOrLocal && format == 3);
        enable("?PRLIM:PRIORYEAR", k == 'S' && format == 3);
    };
    auto applyKind = [&] {
        const char k = kind();
        const bool stateOrLocal = k == 'S' || k == 'L';
        for (const char* use : {"?StateIDPrompt", "?PRLIM:StateID", "?PRLIM:StateID:Lookup", "?PRLIM:REPORTTYPE",
                                "?PRLIM:INCLUDEGL"})
            enable(use, stateOrLocal);
        enable("?PRLIM:WCREPORTTYPE", k == 'S');
        for (const char* use : {"?LocalitiesPrompt", "?PRLIM:W2Filename", "?PRLIM:W2Filename:Lookup"})
            enable(use, k == 'L');
        // The local report runs by calendar quarter only.
        if (k == 'L' && PRLIM.QUARTER > 4)
            PRLIM.QUARTER = 1;
        for (const char* use : {"?PRLIM:QUARTER:5", "?PRLIM:QUARTER:6", "?FiscalPeriodGroup"})
            enable(use, k != 'L');
        const bool returnForm = k == '1' || k == '0';
        enable("?PRLIM:OTHERINCOME", !returnForm);
        enable("?EmployeeNamesGroup", !returnForm);
        enable("?PRLIM:MATERIAL", k == 'F');
        enable("?PRLIM:INCLUDEOTHER", k == 'F');
        applyFormat();
    };
    auto applyChoices = [&] {
        const bool counting = PRLIM.OTHERINCOME == 1 && !w.control("?PRLIM:OTHERINCOME").disabled;
        enable("?DayPrompt", counting);
        enable("?PRLIM:NONTAXDEDUCTIONS", counting);
        const bool quarter = PRLIM.QUARTER >= 1 && PRLIM.QUARTER <= 4;
        w.control("?YearPrompt").hide(!quarter);
        w.control("?PRLIM:W2YEAR").hide(!quarter);
    };
    // The stored values as the form shows them: at opening, after "Load Defaults" and a reload.
    f.onApply([&] {
        const Date today = s.clock().today();
        if (clip(PRLIM.STATEFEDERAL.view()).empty())
            PRLIM.STATEFEDERAL = "F";
        // A definition without a period (a new one, or after "Load Defaults") reports the last quarter ended.
        if (PRLIM.QUARTER == 0) {
            const QuarterOfYear q = lastEndedQuarter(today);
            PRLIM.QUARTER = static_cast<Byte>(q.quarter);
            PRLIM.W2YEAR = static_cast<UShort>(q.year);
        }
        if (PRLIM.W2YEAR == 0)
            PRLIM.W2YEAR = static_cast<UShort>(today.year());
        if (clip(PRLIM.ORIENTATION.view()).empty())
            PRLIM.ORIENTATION = "P";
        if (PRLIM.NONTAXDEDUCTIONS == 0)
            PRLIM.NONTAXDEDUCTIONS = 12;
        if (clip(PRLIM.PRINTORDER.view()).empty())
            PRLIM.PRINTORDER = "N";
        if (PRLIM.BarColor == 0)
            PRLIM.BarColor = kQuarterEndBarColour;
        showColour();
        fromDesc = periodDescription(s, PRLIM.FPFROM);
        toDesc = periodDescription(s, PRLIM.FPTO);
        applyKind();
        applyChoices();
    });
    for (const char* choice : {"?PRLIM:STATEFEDERAL", "?PRLIM:REPORTTYPE", "?PRLIM:OTHERINCOME", "?PRLIM:QUARTER"})
        f.after(EventKind::Accepted, choice, [&](const UiEvent&) {
            applyKind();
            applyChoices();
            return Proceed;
        });

    // A health insurance report needs its state, and a range of fiscal periods both its ends: nothing is said,
    // the focus goes there. (The same holds before "Save and &Print" prints the definition.)
    f.beforeWrite([&] {
        const QuarterEndLimits d(PRLIM);
        if ((d.kind() == 'S' || d.kind() == 'L') && d.stateFormat() == 5 && d.state().empty()) {
            w.select("?PRLIM:StateID");
            return Refuse;
        }
        if (d.period() == 6 && (d.fiscalFrom() == 0 || d.fiscalTo() == 0)) {
            w.select(d.fiscalFrom() == 0 ? "?PRLIM:FPFROM" : "?PRLIM:FPTO");
            return Refuse;
        }
        return Proceed;
    });
    f.run();
}

} // namespace tespr
