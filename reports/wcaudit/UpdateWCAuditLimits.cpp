// The form of one WC audit definition on the shared definitions frame: state, fiscal periods, dates, WC
// codes, employees, the report type and its options, orientation and readability bars, which lines count,
// jobs, cost codes and cost types. Title, owner, lock, "Load Defaults" and "Save and &Print" are the
// frame's; what is shown and enabled follows the report type, the include choice and the selections.
#include <type_traits>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/Messages.h"
#include "reports/wcaudit/WcAudit.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/JCCODE.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesjc/Tesjc.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace wcform {

std::string periodDescription(Session& s, long period)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = static_cast<UShort>(period);
    return period > 0 && get(f, GLF::KEYFISCALPERIODUP) == err::None ? clip(f.Description.view()) : std::string();
}

// The type-2 options and the type-3 option.
const char* const kEmployeeOptions[] = {"?PRLIM:INCLUDEEQUIPMENT", "?PRLIM:PRIORYEAR", "?PRLIM:DEFERREDCOMPENSATION"};
const char* const kCostTypes[] = {"?PRLIM:MATERIAL", "?PRLIM:LABOR",   "?PRLIM:SUBCONTRACT",
                                  "?PRLIM:EQUIPMENT", "?PRLIM:GENERAL", "?PRLIM:BURDEN"};

} // namespace wcform

void UpdateWCAuditLimits(Session& s)
{
    using namespace wcform;
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, wcAuditFamily());
    Window& w = f.window();
    f.keepsPlace();
    auto inside = [&w](Control& group) {
        group.parent = 0;
        w.inside(&group);
    };
    auto toTakesFrom = [&f](const std::string& to, std::function<void()> take) {
        f.before(EventKind::Selected, to, [take = std::move(take)](const UiEvent&) {
            take();
            return Proceed;
        });
    };
    std::string fromDescription, toDescription, jobFromName, jobToName, costFromName, costToName;

    // ---- State ----
    inside(f.group("State", "?StateGroup"));
    f.switchBox("?PRLIM:SELECTEDSTATE", "Select State:", PRLIM.SELECTEDSTATE, {"?PRLIM:StateID", "?PRLIM:StateID:Lookup"});
    f.prompt("State ID:");
    f.entry("?PRLIM:StateID", PRLIM.StateID, "@s2").upper();
    f.lookup(codeLookup(PRLIM.StateID, &PRSTATE::StateID, PRS::KEYSTATEID, tableProcedure("BROWSEPRSTATE@F")).on("?PRLIM:StateID"));

    // ---- Fiscal periods ----
    auto& periods = f.group("Fiscal Periods", "?FiscalPeriodsGroup");
    inside(periods);
    f.switchBox("?PRLIM:SELECTEDFP", "Select Fiscal Periods:", PRLIM.SELECTEDFP,
                {"?PRLIM:FPFROM", "?PRLIM:FPFROM:Lookup", "?PRLIM:FPTO", "?PRLIM:FPTO:Lookup"});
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
        f.onAccepted(use, [&s, &field, &desc] {
            desc = periodDescription(s, field);
            return Proceed;
        });
    };
    periodEntry("From:", "?PRLIM:FPFROM", PRLIM.FPFROM, fromDescription);
    periodEntry("To:", "?PRLIM:FPTO", PRLIM.FPTO, toDescription);

    // ---- Dates ----
    auto& dates = f.group("Timesheet Dates", "?DatesGroup");
    inside(dates);
    f.switchBox("?PRLIM:SELECTEDDATES", "Select Dates:", PRLIM.SELECTEDDATES,
                {"?PRLIM:DATEFROM", "?PRLIM:DATEFROM:Calendar", "?PRLIM:DATETO", "?PRLIM:DATETO:Calendar"});
    for (auto [prompt, use, date] : {std::tuple{"From:", "?PRLIM:DATEFROM", &PRLIM.DATEFROM},
                                     std::tuple{"To:", "?PRLIM:DATETO", &PRLIM.DATETO}}) {
        f.prompt(prompt);
        f.entry(use, *date, "@d1b");
        calendarButton(f, use);
        lineDateKeys(f, use, *date);
    }
    toTakesFrom("?PRLIM:DATETO", [&PRLIM] {
        if (PRLIM.DATETO.dayNumber() == 0)
            PRLIM.DATETO = PRLIM.DATEFROM;
    });

    // ---- WC codes ----
    inside(f.group("Workers Comp Codes", "?CodesGroup"));
    f.switchBox("?PRLIM:SELECTEDWCID", "Select WC Codes:", PRLIM.SELECTEDWCID,
                {"?PRLIM:WCIDFrom", "?PRLIM:WCIDFrom:Lookup", "?PRLIM:WCIDTo", "?PRLIM:WCIDTo:Lookup"});
    for (auto [prompt, use, field] : {std::tuple{"From:", "?PRLIM:WCIDFrom", &PRLIM.WCIDFrom},
                                      std::tuple{"To:", "?PRLIM:WCIDTo", &PRLIM.WCIDTo}}) {
        f.prompt(prompt);
        f.entry(use, *field, "@s8").upper();
        f.lookup(codeLookup(*field, &PRWC::WCID, PRWC_::KEYWCID, tableProcedure("BROWSEPRWC@F")).on(use));
    }
    toTakesFrom("?PRLIM:WCIDTo", [&PRLIM] {
        if (clip(PRLIM.WCIDTo.view()).empty())
            PRLIM.WCIDTo = PRLIM.WCIDFrom;
    });

    // ---- Employees ----
    inside(f.group("Employees", "?EmployeesGroup"));
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID",
               {"?PRLIM:EMPLOYEEFROM", "?PRLIM:EMPLOYEEFROM:Lookup", "?PRLIM:EMPLOYEETO", "?PRLIM:EMPLOYEETO:Lookup"},
               "Edit Employee List", true);
    for (auto [prompt, use, field] : {std::tuple{"From:", "?PRLIM:EMPLOYEEFROM", &PRLIM.EMPLOYEEFROM},
                                      std::tuple{"To:", "?PRLIM:EMPLOYEETO", &PRLIM.EMPLOYEETO}}) {
        f.prompt(prompt);
        f.entry(use, *field, "@n_5b");
        f.lookup(codeLookup(*field, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID, tableProcedure("BROWSEPREMP@F")).on(use));
    }
    toTakesFrom("?PRLIM:EMPLOYEETO", [&PRLIM] {
        if (PRLIM.EMPLOYEETO == 0)
            PRLIM.EMPLOYEETO = PRLIM.EMPLOYEEFROM;
    });
    f.userDefinedButton("PREmpUD");

    // ---- Report type and options ----
    w.inside(nullptr);
    f.option("?PRLIM:WCREPORTTYPE", "Report Type", PRLIM.WCREPORTTYPE,
             {{"WC Audit by Job", "1"}, {"WC Audit by Employee", "2"}, {"WC Audit by State", "3"},
              {"Overtime by Employee", "4"}, {"Overtime by Job", "5"}});
    f.check("?PRLIM:INCLUDEEQUIPMENT", "30 Day Version", PRLIM.INCLUDEEQUIPMENT);
    f.check("?PRLIM:PRINTINACTIVE", "Print Employee Detail", PRLIM.PRINTINACTIVE);
    f.check("?PRLIM:PRIORYEAR", "Apply Fiscal Period && Date Limits to Payment Dates", PRLIM.PRIORYEAR);
    f.check("?PRLIM:DEFERREDCOMPENSATION", "Separate Regular and Overtime Hours", PRLIM.DEFERREDCOMPENSATION);
    f.option("?PRLIM:ORIENTATION", "Orientation", PRLIM.ORIENTATION, {{"Portrait", "P"}, {"Landscape", "L"}});
    inside(f.group("Report Options", "?ReportOptionsGroup"));
    f.check("?PRLIM:COLORBARS", "Readability Bars", PRLIM.COLORBARS);
    auto& swatch = f.add(ControlType::Text, "?BarColorBox");
    f.button("?BarColor", "Bar Color...", [&] {
        if (auto chosen = s.ui().colourDialog("Readability Bar Color", PRLIM.BarColor)) {
            PRLIM.BarColor = static_cast<Long>(*chosen);
            swatch.colours.background = PRLIM.BarColor > 0 ? PRLIM.BarColor : -1;
        }
    });
    w.inside(nullptr);
    f.option("?PRLIM:QUARTER", "Include", PRLIM.QUARTER,
             {{"All Timesheets", "1"}, {"Job Timesheets", "2"}, {"Non-Job Timesheets", "3"}});

    // ---- Jobs and cost codes ----
    auto textEnd = [&]<class R, std::size_t N>(const char* prompt, const std::string& use, Str<N>& field, Str<N> R::*code,
                                               KeyRef<R> key, const char* picker, std::string& name) {
        f.prompt(prompt);
        f.entry(use, field, "@s" + std::to_string(N));
        f.text(use + ":Name", name);
        if constexpr (std::is_same_v<R, JCHEADER>)
            f.onAccepted(use, [&s, &f, use, &field] {
                const std::string typed = clip(field.view());
                if (typed.empty() || exists(s, JCH::KEYJOBID, field))
                    return Proceed;
                const std::string job = JOBFROMNAME(s, typed, 0);
                if (job.empty()) {
                    f.window().select(use);
                    return Refuse;
                }
                field = job;
                return Proceed;
            }, false);
        f.lookup(pickerLookup(
            use,
            [&field, code, picker](Session& x) {
                x.buffer<R>().*code = field;
                callProcedure(x, picker);
            },
            [&field, key](Session& x) { return clip(field.view()).empty() || exists(x, key, field); },
            [&field, code](Session& x) { field = x.buffer<R>().*code; }));
    };
    auto& jobs = f.group("Jobs", "?JobsGroup");
    inside(jobs);
    f.selector("?PRLIM:SELECTEDJOBS", PRLIM.SELECTEDJOBS, "JobID",
               {"?PRLIM:JobFrom", "?PRLIM:JobFrom:Lookup", "?PRLIM:JobTo", "?PRLIM:JobTo:Lookup"}, "Edit Job List", true);
    textEnd("From:", "?PRLIM:JobFrom", PRLIM.JobFrom, &JCHEADER::JOBID, JCH::KEYJOBID, "BROWSEJCHEADER@F", jobFromName);
    textEnd("To:", "?PRLIM:JobTo", PRLIM.JobTo, &JCHEADER::JOBID, JCH::KEYJOBID, "BROWSEJCHEADER@F", jobToName);
    toTakesFrom("?PRLIM:JobTo", [&PRLIM] {
        if (clip(PRLIM.JobTo.view()).empty())
            PRLIM.JobTo = PRLIM.JobFrom;
    });
    auto& costs = f.group("Cost Codes", "?CostCodesGroup");
    inside(costs);
    f.selector("?PRLIM:SELECTEDCOSTCODES", PRLIM.SELECTEDCOSTCODES, "CostCode",
               {"?PRLIM:CostCodeFrom", "?PRLIM:CostCodeFrom:Lookup", "?PRLIM:CostCodeTo", "?PRLIM:CostCodeTo:Lookup"},
               "Edit Cost Code List", true);
    textEnd("From:", "?PRLIM:CostCodeFrom", PRLIM.CostCodeFrom, &JCCODE::COSTCODE, JCD::KEYCOSTCODE, "BROWSEJCCODE@F", costFromName);
    textEnd("To:", "?PRLIM:CostCodeTo", PRLIM.CostCodeTo, &JCCODE::COSTCODE, JCD::KEYCOSTCODE, "BROWSEJCCODE@F", costToName);
    toTakesFrom("?PRLIM:CostCodeTo", [&PRLIM] {
        if (clip(PRLIM.CostCodeTo.view()).empty())
            PRLIM.CostCodeTo = PRLIM.CostCodeFrom;
    });
    Byte* typeFields[] = {&PRLIM.MATERIAL, &PRLIM.LABOR, &PRLIM.SUBCONTRACT, &PRLIM.EQUIPMENT, &PRLIM.GENERAL, &PRLIM.BURDEN};
    const char* typeTexts[] = {"Material", "Labor", "Subcontract", "Equipment", "General", "Burden"};
    for (int i = 0; i < 6; ++i)
        f.check(kCostTypes[i], typeTexts[i], *typeFields[i]);
    w.inside(nullptr);

    // ---- What the values show ----
    auto names = [&] {
        auto jobName = [&s](const Str<10>& id) {
            Alias<JCHEADER> j(s);
            j.JOBID = id;
            return !clip(id.view()).empty() && get(j, JCH::KEYJOBID) == err::None ? clip(j.JOBNAME.view()) : std::string();
        };
        auto costName = [&s](const Str<10>& code) {
            Alias<JCCODE> c(s);
            c.COSTCODE = code;
            return !clip(code.view()).empty() && get(c, JCD::KEYCOSTCODE) == err::None ? clip(c.DESCRIPTION.view()) : std::string();
        };
        jobFromName = jobName(PRLIM.JobFrom);
        jobToName = jobName(PRLIM.JobTo);
        costFromName = costName(PRLIM.CostCodeFrom);
        costToName = costName(PRLIM.CostCodeTo);
    };
    auto applyType = [&] {
        const int type = PRLIM.WCREPORTTYPE;
        for (const char* use : kEmployeeOptions)
            w.control(use).hide(type != 2);
        w.control("?PRLIM:PRINTINACTIVE").hide(type != 3);
        const bool payment = type == 2 && PRLIM.PRIORYEAR == 1;
        dates.text = type != 2 ? "Timesheet Dates" : payment ? "Payment Dates" : "Period End Dates";
        periods.text = payment ? "Payment Fiscal Periods" : "Fiscal Periods";
    };
    auto applyInclude = [&] {
        const bool nonJob = PRLIM.QUARTER == 3;
        if (nonJob) {
            PRLIM.SELECTEDJOBS = 0;
            PRLIM.SELECTEDCOSTCODES = 0;
            for (Byte* t : typeFields)
                *t = 0;
        }
        jobs.disable(nonJob || f.locked());
        costs.disable(nonJob || f.locked());
    };
    f.onApply([&] {
        if (PRLIM.QUARTER == 0)
            PRLIM.QUARTER = 1;
        if (clip(PRLIM.ORIENTATION.view()).empty())
            PRLIM.ORIENTATION = "P";
        if (PRLIM.BarColor == 0)
            PRLIM.BarColor = 14155735;
        if (PRLIM.WCREPORTTYPE == 0)
            PRLIM.WCREPORTTYPE = 1;
        swatch.colours.background = PRLIM.BarColor > 0 ? PRLIM.BarColor : -1;
        fromDescription = periodDescription(s, PRLIM.FPFROM);
        toDescription = periodDescription(s, PRLIM.FPTO);
        names();
        applyType();
        applyInclude();
    });
    for (const char* use : {"?PRLIM:WCREPORTTYPE", "?PRLIM:PRIORYEAR"})
        f.after(EventKind::Accepted, use, [&](const UiEvent&) {
            applyType();
            return Proceed;
        });
    f.after(EventKind::Accepted, "?PRLIM:QUARTER", [&](const UiEvent&) {
        applyInclude();
        return Proceed;
    });
    for (const char* use : {"?PRLIM:JobFrom", "?PRLIM:JobTo", "?PRLIM:CostCodeFrom", "?PRLIM:CostCodeTo"})
        f.after(EventKind::Accepted, use, [&](const UiEvent&) {
            names();
            return Proceed;
        });

    // Job timesheets alone need at least one cost type.
    bool okPass = false;
    f.completions([&] { okPass = true; });
    f.beforeWrite([&] {
        if (okPass) {
            okPass = false;
            if (PRLIM.QUARTER == 2 && WcLimits(PRLIM).costTypeLetters().empty()) {
                message(s, "If you want to print job timesheets only, you must select some cost types", "NOTE...",
                        Icon::Exclamation);
                return Refuse;
            }
        }
        return Proceed;
    });
    f.run();
}

} // namespace tespr
