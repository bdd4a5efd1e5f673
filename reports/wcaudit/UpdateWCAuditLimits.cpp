// The form of one WC audit definition on the shared definitions frame: state, fiscal periods, dates, WC
// codes, employees, the report type and its options, orientation and readability bars, which lines count,
// jobs, cost codes and cost types. Title, owner, lock, "Load Defaults" and "Save and &Print" are the
// frame's; what is shown and enabled follows the report type, the include choice and the selections.
#include <memory>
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

// Looks the period up through an Alias instead of s.buffer<GLFISCAL>(), the buffer that the period
// lookup button uses to pass its choice back. A period of zero or less returns an empty string
// without a read, and so does a period that get does not find.
std::string periodDescription(Session& s, long period)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = static_cast<UShort>(period);
    return period > 0 && get(f, GLF::KEYFISCALPERIODUP) == err::None ? clip(f.Description.view()) : std::string();
}

// The type-2 options and the type-3 option.
const char* const kEmployeeOptions[] = {"?PRLIM:INCLUDEEQUIPMENT", "?PRLIM:PRIORYEAR", "?PRLIM:DEFERREDCOMPENSATION"};
// The order matters: UpdateWCAuditLimits walks this list by index beside its field and caption
// arrays, so entry 0 must stay Material in each of the three.
const char* const kCostTypes[] = {"?PRLIM:MATERIAL", "?PRLIM:LABOR",   "?PRLIM:SUBCONTRACT",
                                  "?PRLIM:EQUIPMENT", "?PRLIM:GENERAL", "?PRLIM:BURDEN"};

} // namespace wcform

// Fills just the values that are still unset, so a stored choice survives. A new row with QUARTER
// 0, a blank ORIENTATION and WCREPORTTYPE 0 becomes all timesheets, portrait, WC Audit by Job. It
// has to run before code that branches on these fields.
void fillAuditFormDefaults(PRLIMITS& row)
{
    if (row.QUARTER == 0)
        row.QUARTER = 1;
    if (clip(row.ORIENTATION.view()).empty())
        row.ORIENTATION = "P";
    if (row.WCREPORTTYPE == 0)
        row.WCREPORTTYPE = 1;
}

// Switches off the job and cost code selections and the six cost type flags. The From and To
// values stay in the row; just the switches that put them to use are cleared.
void clearJobLimits(PRLIMITS& row)
{
    row.SELECTEDJOBS = 0;
    row.SELECTEDCOSTCODES = 0;
    row.LABOR = row.MATERIAL = row.SUBCONTRACT = row.EQUIPMENT = row.GENERAL = row.BURDEN = 0;
}

void requireCostTypesForJobLines(DefinitionForm& f)
{
    // The flag is shared by two handlers that outlive this call, hence the shared pointer. The
    // completion handler raises it and the write check consumes it, so a write that no completion
    // preceded passes without the cost type test.
    auto okPass = std::make_shared<bool>(false);
    f.completions([okPass] { *okPass = true; });
    f.beforeWrite([&f, okPass] {
        // The flag drops before the test, so a refused write leaves nothing behind; the next
        // attempt is tested again once a completion raises it.
        if (*okPass) {
            *okPass = false;
            Session& s = f.session();
            const auto& PRLIM = s.buffer<PRLIMITS>();
            // QUARTER 2 is the "Job Timesheets" choice. With 1 or 3 an empty set of cost types is
            // accepted.
            if (PRLIM.QUARTER == 2 && WcLimits(PRLIM).costTypeLetters().empty()) {
                message(s, "If you want to print job timesheets only, you must select some cost types", "NOTE...",
                        Icon::Exclamation);
                return Refuse;
            }
        }
        return Proceed;
    });
}

// Asks missingSelection about the row as it stands at write time. When it reports something, the
// form is pointed at the control concerned and the write is refused; otherwise the write goes on.
void requireChosenSelections(DefinitionForm& f)
{
    f.beforeWrite([&f] {
        if (auto missing = missingSelection(f.session().buffer<PRLIMITS>())) {
            f.refuseAt(missing->control, missing->text, kMissingSelectionCaption);
            return Refuse;
        }
        return Proceed;
    });
}

// Makes the group the container for the controls added next. Its parent is zeroed first, so it
// carries none even when it was declared while another group was still current. Call it before
// adding the group's controls.
void insideAuditGroup(Window& w, Control& group)
{
    group.parent = 0;
    w.inside(&group);
}

// Runs take just before the To control is selected and lets the event proceed whatever take did.
// The function is moved into the handler because it is needed long after this call returns.
void toTakesFrom(DefinitionForm& f, const std::string& to, std::function<void()> take)
{
    f.before(EventKind::Selected, to, [take = std::move(take)](const UiEvent&) {
        take();
        return Proceed;
    });
}

// Offers the From value as the To value for jobs and cost codes. With JobFrom "1005" and a blank
// JobTo, entering JobTo makes it "1005", a range of one job; a JobTo that is already filled is
// left alone. The handlers hold row by reference, so it must outlive the form's run.
void jobRangesTakeFrom(DefinitionForm& f, PRLIMITS& row)
{
    toTakesFrom(f, "?PRLIM:JobTo", [&row] {
        if (clip(row.JobTo.view()).empty())
            row.JobTo = row.JobFrom;
    });
    toTakesFrom(f, "?PRLIM:CostCodeTo", [&row] {
        if (clip(row.CostCodeTo.view()).empty())
            row.CostCodeTo = row.CostCodeFrom;
    });
}

// Registers the rule for changes of the include choice and also returns it, so the caller can
// apply the same rule when the form's values are first shown. The group pointers are copied into
// the rule and must stay valid while the form runs.
std::function<void()> nonJobTimesheetsRule(DefinitionForm& f, std::vector<Control*> jobGroups)
{
    auto apply = [&f, jobGroups = std::move(jobGroups)] {
        auto& row = f.session().buffer<PRLIMITS>();
        const bool nonJob = row.QUARTER == 3;
        if (nonJob)
            clearJobLimits(row);
        // The lock is part of the condition because this call sets the state both ways: without
        // it, going from "Non-Job Timesheets" back to another choice would enable the groups on a
        // locked definition.
        for (Control* group : jobGroups)
            group->disable(nonJob || f.locked());
    };
    f.after(EventKind::Accepted, "?PRLIM:QUARTER", [apply](const UiEvent&) {
        apply();
        return Proceed;
    });
    return apply;
}

// Refreshes both period descriptions from the row. Needed whenever the row's values arrive by
// another way than the period controls, whose own handlers update one description each.
void AuditFormGroups::showPeriods(Session& s)
{
    const auto& PRLIM = s.buffer<PRLIMITS>();
    periodFrom = wcform::periodDescription(s, PRLIM.FPFROM);
    periodTo = wcform::periodDescription(s, PRLIM.FPTO);
}

// Builds the groups for state, periods, dates, codes and employees. The two group pointers in g
// are set here, so the caller may use them only afterwards. Controls and handlers keep references
// to g's description strings, so g must live as long as the form runs. codes supplies the caption,
// switch text and lookup of the code range, and inDates may add controls at the top of the dates
// group.
void addAuditFormGroups(DefinitionForm& f, AuditFormGroups& g, const AuditFormCodes& codes, bool employeeListHides,
                        const std::function<void()>& inDates)
{
    using namespace wcform;
    Session& s = f.session();
    auto& PRLIM = s.buffer<PRLIMITS>();
    Window& w = f.window();

    // ---- State ----
    insideAuditGroup(w, f.group("State", "?StateGroup"));
    f.switchBox("?PRLIM:SELECTEDSTATE", "Select State:", PRLIM.SELECTEDSTATE, {"?PRLIM:StateID", "?PRLIM:StateID:Lookup"});
    f.prompt("State ID:");
    f.entry("?PRLIM:StateID", PRLIM.StateID, "@s2").upper();
    f.lookup(codeLookup(PRLIM.StateID, &PRSTATE::StateID, PRS::KEYSTATEID, tableProcedure("BROWSEPRSTATE@F")).on("?PRLIM:StateID"));

    // ---- Fiscal periods ----
    g.periods = &f.group("Fiscal Periods", "?FiscalPeriodsGroup");
    insideAuditGroup(w, *g.periods);
    f.switchBox("?PRLIM:SELECTEDFP", "Select Fiscal Periods:", PRLIM.SELECTEDFP,
                {"?PRLIM:FPFROM", "?PRLIM:FPFROM:Lookup", "?PRLIM:FPTO", "?PRLIM:FPTO:Lookup"});
    // The handlers capture field and desc by reference. Both are reference parameters, so the
    // handlers bind to the row's field and g's string and stay valid after periodEntry returns.
    auto periodEntry = [&](const char* prompt, const std::string& use, UShort& field, std::string& desc) {
        f.prompt(prompt);
        f.spin(use, field, "@n5");
        f.text(use + ":Description", desc);
        f.button(use + ":Lookup", "...", [&s, &f, &field, &desc] {
            // The GLFISCAL buffer carries the value both ways: the current period goes in before
            // the pick and the chosen one is read back after it. If the pick is abandoned, the
            // field and its description stay as they were.
            s.buffer<GLFISCAL>().FiscalPeriod = field;
            if (!f.pick("BROWSEGLFISCAL@F"))
                return;
            field = s.buffer<GLFISCAL>().FiscalPeriod;
            desc = periodDescription(s, field);
        });
        f.onAccepted(use, [&s, &field, &desc] {
            // An unknown period is not refused here; its description just goes blank.
            desc = periodDescription(s, field);
            return Proceed;
        });
    };
    periodEntry("From:", "?PRLIM:FPFROM", PRLIM.FPFROM, g.periodFrom);
    periodEntry("To:", "?PRLIM:FPTO", PRLIM.FPTO, g.periodTo);

    // ---- Dates ----
    g.dates = &f.group("Timesheet Dates", "?DatesGroup");
    insideAuditGroup(w, *g.dates);
    // An empty function is allowed and means the caller has nothing to add.
    if (inDates)
        inDates();
    f.switchBox("?PRLIM:SELECTEDDATES", "Select Dates:", PRLIM.SELECTEDDATES,
                {"?PRLIM:DATEFROM", "?PRLIM:DATEFROM:Calendar", "?PRLIM:DATETO", "?PRLIM:DATETO:Calendar"});
    for (auto [prompt, use, date] : {std::tuple{"From:", "?PRLIM:DATEFROM", &PRLIM.DATEFROM},
                                     std::tuple{"To:", "?PRLIM:DATETO", &PRLIM.DATETO}}) {
        f.prompt(prompt);
        f.entry(use, *date, "@d1b");
        calendarButton(f, use);
        lineDateKeys(f, use, *date);
    }
    toTakesFrom(f, "?PRLIM:DATETO", [&PRLIM] {
        // Day number 0 counts as no date, so a To date that was already entered is kept.
        if (PRLIM.DATETO.dayNumber() == 0)
            PRLIM.DATETO = PRLIM.DATEFROM;
    });

    // ---- The family's codes ----
    insideAuditGroup(w, f.group(codes.group, "?CodesGroup"));
    f.switchBox("?PRLIM:SELECTEDWCID", codes.select, PRLIM.SELECTEDWCID,
                {"?PRLIM:WCIDFrom", "?PRLIM:WCIDFrom:Lookup", "?PRLIM:WCIDTo", "?PRLIM:WCIDTo:Lookup"});
    for (auto [prompt, use, field] : {std::tuple{"From:", "?PRLIM:WCIDFrom", &PRLIM.WCIDFrom},
                                      std::tuple{"To:", "?PRLIM:WCIDTo", &PRLIM.WCIDTo}}) {
        f.prompt(prompt);
        f.entry(use, *field, "@s8").upper();
        // The caller decides which table the code is looked up in; this function only passes on
        // the field and the control name.
        codes.lookup(f, *field, use);
    }
    toTakesFrom(f, "?PRLIM:WCIDTo", [&PRLIM] {
        if (clip(PRLIM.WCIDTo.view()).empty())
            PRLIM.WCIDTo = PRLIM.WCIDFrom;
    });

    // ---- Employees ----
    insideAuditGroup(w, f.group("Employees", "?EmployeesGroup"));
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID",
               {"?PRLIM:EMPLOYEEFROM", "?PRLIM:EMPLOYEEFROM:Lookup", "?PRLIM:EMPLOYEETO", "?PRLIM:EMPLOYEETO:Lookup"},
               "Edit Employee List", employeeListHides);
    for (auto [prompt, use, field] : {std::tuple{"From:", "?PRLIM:EMPLOYEEFROM", &PRLIM.EMPLOYEEFROM},
                                      std::tuple{"To:", "?PRLIM:EMPLOYEETO", &PRLIM.EMPLOYEETO}}) {
        f.prompt(prompt);
        f.entry(use, *field, "@n_5b");
        f.lookup(codeLookup(*field, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID, tableProcedure("BROWSEPREMP@F")).on(use));
    }
    toTakesFrom(f, "?PRLIM:EMPLOYEETO", [&PRLIM] {
        // Zero counts as not entered, as a blank does for the text ranges.
        if (PRLIM.EMPLOYEETO == 0)
            PRLIM.EMPLOYEETO = PRLIM.EMPLOYEEFROM;
    });
    f.userDefinedButton("PREmpUD");
}

// Builds the whole form first and runs it last. The handlers work directly on the shared PRLIMITS
// buffer and on this function's locals by reference, so these must stay in scope until run
// returns.
void UpdateWCAuditLimits(Session& s)
{
    using namespace wcform;
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, wcAuditFamily());
    Window& w = f.window();
    f.keepsPlace();
    std::string jobFromName, jobToName, costFromName, costToName;

    AuditFormGroups groups;
    addAuditFormGroups(f, groups,
                       {.group = "Workers Comp Codes",
                        .select = "Select WC Codes:",
                        .lookup = [](DefinitionForm& form, Str<8>& field, const std::string& use) {
                            form.lookup(codeLookup(field, &PRWC::WCID, PRWC_::KEYWCID, tableProcedure("BROWSEPRWC@F")).on(use));
                        }},
                       true);
    // Kept so that applyType can change the two group captions; the pointers are valid only after
    // addAuditFormGroups has set them.
    auto& periods = *groups.periods;
    auto& dates = *groups.dates;

    // ---- Report type and options ----
    w.inside(nullptr);
    f.option("?PRLIM:WCREPORTTYPE", "Report Type", PRLIM.WCREPORTTYPE,
             {{"WC Audit by Job", "1"}, {"WC Audit by Employee", "2"}, {"WC Audit by State", "3"},
              {"Overtime by Employee", "4"}, {"Overtime by Job", "5"}});
    // Go by the captions here, not the field names: this form stores "30 Day Version" in
    // INCLUDEEQUIPMENT, "Print Employee Detail" in PRINTINACTIVE and the include choice in
    // QUARTER.
    f.check("?PRLIM:INCLUDEEQUIPMENT", "30 Day Version", PRLIM.INCLUDEEQUIPMENT);
    f.check("?PRLIM:PRINTINACTIVE", "Print Employee Detail", PRLIM.PRINTINACTIVE);
    f.check("?PRLIM:PRIORYEAR", "Apply Fiscal Period && Date Limits to Payment Dates", PRLIM.PRIORYEAR);
    f.check("?PRLIM:DEFERREDCOMPENSATION", "Separate Regular and Overtime Hours", PRLIM.DEFERREDCOMPENSATION);
    f.option("?PRLIM:ORIENTATION", "Orientation", PRLIM.ORIENTATION, {{"Portrait", "P"}, {"Landscape", "L"}});
    insideAuditGroup(w, f.group("Report Options", "?ReportOptionsGroup"));
    f.check("?PRLIM:COLORBARS", "Readability Bars", PRLIM.COLORBARS);
    auto& swatch = f.add(ControlType::Text, "?BarColorBox");
    f.button("?BarColor", "Bar Color...", [&] {
        // Cancelling the dialog yields no value and leaves both the row and the swatch unchanged.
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
        // Only job ranges accept a name in place of an ID. The handler copies use because the
        // callers pass literals, and the temporary string made from one is gone once the call
        // ends.
        if constexpr (std::is_same_v<R, JCHEADER>)
            f.onAccepted(use, [&s, &f, use, &field] {
                const std::string typed = clip(field.view());
                // A blank or an existing job ID is taken as typed. Anything else goes to
                // JOBFROMNAME: an empty answer puts the cursor back and refuses the entry,
                // otherwise the ID it returns replaces the typed text.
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
        // The three callbacks cover one lookup: copy the field into the record buffer and open the
        // picker, accept a blank or a code that exists, and copy the picked code back. R and N
        // follow from the member and key passed in, so one lambda serves both JCHEADER and JCCODE.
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
    insideAuditGroup(w, jobs);
    f.selector("?PRLIM:SELECTEDJOBS", PRLIM.SELECTEDJOBS, "JobID",
               {"?PRLIM:JobFrom", "?PRLIM:JobFrom:Lookup", "?PRLIM:JobTo", "?PRLIM:JobTo:Lookup"}, "Edit Job List", true);
    textEnd("From:", "?PRLIM:JobFrom", PRLIM.JobFrom, &JCHEADER::JOBID, JCH::KEYJOBID, "BROWSEJCHEADER@F", jobFromName);
    textEnd("To:", "?PRLIM:JobTo", PRLIM.JobTo, &JCHEADER::JOBID, JCH::KEYJOBID, "BROWSEJCHEADER@F", jobToName);
    auto& costs = f.group("Cost Codes", "?CostCodesGroup");
    insideAuditGroup(w, costs);
    f.selector("?PRLIM:SELECTEDCOSTCODES", PRLIM.SELECTEDCOSTCODES, "CostCode",
               {"?PRLIM:CostCodeFrom", "?PRLIM:CostCodeFrom:Lookup", "?PRLIM:CostCodeTo", "?PRLIM:CostCodeTo:Lookup"},
               "Edit Cost Code List", true);
    textEnd("From:", "?PRLIM:CostCodeFrom", PRLIM.CostCodeFrom, &JCCODE::COSTCODE, JCD::KEYCOSTCODE, "BROWSEJCCODE@F", costFromName);
    textEnd("To:", "?PRLIM:CostCodeTo", PRLIM.CostCodeTo, &JCCODE::COSTCODE, JCD::KEYCOSTCODE, "BROWSEJCCODE@F", costToName);
    jobRangesTakeFrom(f, PRLIM);
    // Must keep the order of kCostTypes and typeTexts. The checks are added while the Cost Codes
    // group is current, which makes them part of a group that the include rule disables.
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
    // Hiding an option does not clear its value, so PRIORYEAR can still be 1 after the type moves
    // away from 2; the payment test therefore checks both. Type 2 with PRIORYEAR 1 shows "Payment
    // Dates" and "Payment Fiscal Periods", type 2 without it "Period End Dates" and "Fiscal
    // Periods", and type 3 "Timesheet Dates" and "Fiscal Periods" whatever PRIORYEAR holds.
    auto applyType = [&] {
        const int type = PRLIM.WCREPORTTYPE;
        for (const char* use : kEmployeeOptions)
            w.control(use).hide(type != 2);
        w.control("?PRLIM:PRINTINACTIVE").hide(type != 3);
        const bool payment = type == 2 && PRLIM.PRIORYEAR == 1;
        dates.text = type != 2 ? "Timesheet Dates" : payment ? "Payment Dates" : "Period End Dates";
        periods.text = payment ? "Payment Fiscal Periods" : "Fiscal Periods";
    };
    // Has to follow the creation of both groups, since it takes their addresses.
    const auto applyInclude = nonJobTimesheetsRule(f, {&jobs, &costs});
    f.onApply([&] {
        // Defaults come first because applyType and applyInclude branch on WCREPORTTYPE and
        // QUARTER. A new row with type 0 is thus shown as type 1, with the options of types 2 and
        // 3 hidden.
        fillAuditFormDefaults(PRLIM);
        // Zero counts as no colour chosen and is replaced in the row itself, so the default is
        // stored along with the definition if it is saved.
        if (PRLIM.BarColor == 0)
            PRLIM.BarColor = 14155735;
        swatch.colours.background = PRLIM.BarColor > 0 ? PRLIM.BarColor : -1;
        groups.showPeriods(s);
        names();
        applyType();
        applyInclude();
    });
    // These two fields are the inputs of applyType, so a change to either can alter the captions.
    for (const char* use : {"?PRLIM:WCREPORTTYPE", "?PRLIM:PRIORYEAR"})
        f.after(EventKind::Accepted, use, [&](const UiEvent&) {
            applyType();
            return Proceed;
        });
    for (const char* use : {"?PRLIM:JobFrom", "?PRLIM:JobTo", "?PRLIM:CostCodeFrom", "?PRLIM:CostCodeTo"})
        f.after(EventKind::Accepted, use, [&](const UiEvent&) {
            // Runs after the entry is accepted, when a typed job name has already been replaced by
            // its ID, so the lookup finds the job.
            names();
            return Proceed;
        });

    requireCostTypesForJobLines(f);
    requireChosenSelections(f);
    f.run();
}

} // namespace tespr
