// The form of one proof listing definition: which references, employees, accounts, dates, jobs and
// equipment the listing takes, which kinds of lines, in which order, and its optional sections.
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeLookup.h"
#include "core/definitions/Definitions.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesjc/Tesjc.h"
#include "time/batches/BatchWork.h"
#include "time/batches/TimeProofLimits.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace proof {
namespace {

// A code field that is looked up only when it holds something: a blank bound of a range names nothing.
template <class R, class F>
Lookup rangeLookup(F& field, F R::*code, KeyRef<R> key, const char* picker)
{
    // The ordinary look-up is built first and its exists test is then wrapped: a 0 or blank field
    // passes at once, anything else goes to the original test. The field is held by reference, so
    // it must outlive the look-up; the callers pass fields of the session's PRLIMITS buffer.
    Lookup l = codeLookup(field, code, key, tableProcedure(picker));
    l.exists = [&field, inner = std::move(l.exists)](Session& s) {
        if constexpr (std::is_integral_v<F>)
            return field == 0 || inner(s);
        else
            return clip(field.view()).empty() || inner(s);
    };
    return l;
}

template <class F>
bool blank(const F& v)
{
    // The kind of value is settled at compile time: whole numbers are blank at 0, types with
    // isZero by that, dates at day number 0, and what remains must offer view() and is blank when
    // trimmed to nothing. A new field type has to fit one of these four.
    if constexpr (std::is_integral_v<F>)
        return v == 0;
    else if constexpr (requires { v.isZero(); })
        return v.isZero();
    else if constexpr (requires { v.dayNumber(); })
        return v.dayNumber() == 0;
    else
        return clip(v.view()).empty();
}

} // namespace
} // namespace proof

void UpdateTimeProofLimits(Session& s)
{
    // The controls below are bound straight to the fields of this buffer, so what the user types
    // is in the row at once and the rules on this form can change it in place.
    auto& PRLIM = s.buffer<PRLIMITS>();
    const bool generic = genericVariant(s) != 0;
    DefinitionForm f(s, timeProofFamily());
    f.history();
    f.remembers({"?PRLIM:ReportTitle", "?PRLIM:AccountFrom", "?PRLIM:AccountTo", "?PRLIM:JobFrom", "?PRLIM:JobTo",
                 "?PRLIM:EquipmentFrom", "?PRLIM:EquipmentTo"});

    // An empty "To" takes its "From" when the user leaves it.
    auto toTakesFrom = [&f](const std::string& to, auto& toValue, auto& fromValue) {
        // With From 100 and To blank, leaving To makes it 100, a range of one value. A To that is
        // filled stays as typed, even if it is lower than From, and with both blank To remains
        // blank. The fields are captured by reference, the function that registers the handler
        // having long returned when it runs.
        f.onAccepted(to, [&toValue, &fromValue] {
            if (proof::blank(toValue))
                toValue = fromValue;
            return Proceed;
        }, false);
    };

    f.group("Reference Numbers");
    // The box is given the names of the controls that depend on it, prompts included; a control
    // added to this range has to be added to the list as well.
    f.switchBox("?PRLIM:SELECTEDREF", "Select Ref:", PRLIM.SELECTEDREF,
                {"?RefFromPrompt", "?PRLIM:REFFROM", "?RefToPrompt", "?PRLIM:REFTO"});
    f.prompt("From:", "?RefFromPrompt");
    f.entry("?PRLIM:REFFROM", PRLIM.REFFROM, "@n_7b");
    f.prompt("To:", "?RefToPrompt");
    f.entry("?PRLIM:REFTO", PRLIM.REFTO, "@n_7b");
    toTakesFrom("?PRLIM:REFTO", PRLIM.REFTO, PRLIM.REFFROM);

    f.group("Employees");
    // The look-up buttons of both bounds are listed too, under the field's name followed by
    // ":Lookup".
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID",
               {"?EmpFromPrompt", "?PRLIM:EMPLOYEEFROM", "?PRLIM:EMPLOYEEFROM:Lookup", "?EmpToPrompt",
                "?PRLIM:EMPLOYEETO", "?PRLIM:EMPLOYEETO:Lookup"},
               "Edit Employee List");
    f.prompt("From:", "?EmpFromPrompt");
    f.entry("?PRLIM:EMPLOYEEFROM", PRLIM.EMPLOYEEFROM, "@n_5b");
    f.lookup(proof::rangeLookup(PRLIM.EMPLOYEEFROM, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID, "BROWSEPREMP@F").on("?PRLIM:EMPLOYEEFROM"));
    f.prompt("To:", "?EmpToPrompt");
    f.entry("?PRLIM:EMPLOYEETO", PRLIM.EMPLOYEETO, "@n_5b");
    // Registered ahead of the field's look-up, so that an empty To is filled from From before it
    // is checked.
    toTakesFrom("?PRLIM:EMPLOYEETO", PRLIM.EMPLOYEETO, PRLIM.EMPLOYEEFROM);
    f.lookup(proof::rangeLookup(PRLIM.EMPLOYEETO, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID, "BROWSEPREMP@F").on("?PRLIM:EMPLOYEETO"));

    f.group("Items to Include", "?ItemsGroup");
    f.check("?PRLIM:INCLUDEGL", "Include G/L Accounts", PRLIM.INCLUDEGL);
    f.check("?PRLIM:INCLUDEJOBS", "Include Jobs", PRLIM.INCLUDEJOBS);
    f.check("?PRLIM:INCLUDEEQUIPMENT", "Include Equipment", PRLIM.INCLUDEEQUIPMENT);
    // The field's name does not tell its use on this form: PRIORYEAR holds the choice of standard
    // deductions, and LOCALTAX below that of the missing employee list. Go by the captions when
    // reading these fields for the listing.
    f.check("?PRLIM:PRIORYEAR", "Include Standard Deductions", PRLIM.PRIORYEAR);
    f.check("?PRLIM:LOCALTAX", "Missing Employee List", PRLIM.LOCALTAX);

    f.group("Overhead Accounts");
    f.check("?PRLIM:SELECTEDACCOUNTS", "Select Accounts:", PRLIM.SELECTEDACCOUNTS);
    f.prompt("From:", "?AccountFromPrompt");
    f.entry("?PRLIM:AccountFrom", PRLIM.AccountFrom, "@s12");
    f.lookup(proof::rangeLookup(PRLIM.AccountFrom, &GLMASTER::Account, GLM::KEYACCOUNT, "BROWSEGLMASTER@F").on("?PRLIM:AccountFrom"));
    f.prompt("To:", "?AccountToPrompt");
    f.entry("?PRLIM:AccountTo", PRLIM.AccountTo, "@s12");
    toTakesFrom("?PRLIM:AccountTo", PRLIM.AccountTo, PRLIM.AccountFrom);
    f.lookup(proof::rangeLookup(PRLIM.AccountTo, &GLMASTER::Account, GLM::KEYACCOUNT, "BROWSEGLMASTER@F").on("?PRLIM:AccountTo"));

    f.group("Timesheet Dates");
    f.switchBox("?PRLIM:SELECTEDDATES", "Select Dates:", PRLIM.SELECTEDDATES,
                {"?DateFromPrompt", "?PRLIM:DATEFROM", "?PRLIM:DATEFROM:Calendar", "?DateToPrompt", "?PRLIM:DATETO",
                 "?PRLIM:DATETO:Calendar"});
    f.prompt("From:", "?DateFromPrompt");
    // Each date has three helpers tied to the control by name: the entry, its calendar button and
    // the date keys. The button's own name, with ":Calendar", appears in the switch box's list
    // above.
    f.entry("?PRLIM:DATEFROM", PRLIM.DATEFROM, "@d1b");
    calendarButton(f, "?PRLIM:DATEFROM");
    lineDateKeys(f, "?PRLIM:DATEFROM", PRLIM.DATEFROM);
    f.prompt("To:", "?DateToPrompt");
    f.entry("?PRLIM:DATETO", PRLIM.DATETO, "@d1b");
    calendarButton(f, "?PRLIM:DATETO");
    lineDateKeys(f, "?PRLIM:DATETO", PRLIM.DATETO);
    toTakesFrom("?PRLIM:DATETO", PRLIM.DATETO, PRLIM.DATEFROM);

    f.group("Timesheet Print Order");
    // The letter is what the row stores. "E" is the one a new definition starts with, and the "J"
    // choice is hidden further down when generic is set.
    f.option("?PRLIM:PRINTORDER", "", PRLIM.PRINTORDER,
             {{"Employee ID Order", "I"}, {"Employee Name Order", "E"}, {"Entry Order", "N"}, {"Job ID Order", "J"}});

    // A job typed by part of its name becomes that job's id before it is looked up.
    auto jobByName = [&s, &f](const std::string& use, Str<10>& field) {
        f.onAccepted(use, [&s, &f, use, &field] {
            // An empty field is let through, since a blank bound is allowed and there is no name
            // to search for.
            const std::string typed = clip(field.view());
            if (typed.empty())
                return Proceed;
            Window& win = f.window();
            const auto& c = win.control(use);
            // The place for the job list is packed into one number: x before the decimal point, y
            // in thousandths after it. Window at 40,30 and field at 60,100 give 105 + 160 / 1000 =
            // 105.160. The y part has to stay below 1000, or it would spill into x.
            const std::string job = JOBFROMNAME(s, typed, (win.at.x + c.at.x + 5) + (win.at.y + c.at.y + 30) / 1000.0);
            // No job came back: the typed text stays, the field gets the focus again, and Refuse
            // stops the acceptance.
            if (job.empty()) {
                win.select(use);
                return Refuse;
            }
            field = job;
            return Proceed;
        }, false);
    };
    f.group("Jobs", "?JobsGroup");
    f.check("?PRLIM:SELECTEDJOBS", "Select Jobs:", PRLIM.SELECTEDJOBS);
    f.prompt("From:", "?JobFromPrompt");
    f.entry("?PRLIM:JobFrom", PRLIM.JobFrom, "@s10");
    jobByName("?PRLIM:JobFrom", PRLIM.JobFrom);
    f.lookup(proof::rangeLookup(PRLIM.JobFrom, &JCHEADER::JOBID, JCH::KEYJOBID, "BROWSEJCHEADER@F").on("?PRLIM:JobFrom"));
    f.prompt("To:", "?JobToPrompt");
    f.entry("?PRLIM:JobTo", PRLIM.JobTo, "@s10");
    // Three steps hang on this field and their order matters: an empty To is filled from From, a
    // name is turned into a job id, and then the id is looked up.
    toTakesFrom("?PRLIM:JobTo", PRLIM.JobTo, PRLIM.JobFrom);
    jobByName("?PRLIM:JobTo", PRLIM.JobTo);
    f.lookup(proof::rangeLookup(PRLIM.JobTo, &JCHEADER::JOBID, JCH::KEYJOBID, "BROWSEJCHEADER@F").on("?PRLIM:JobTo"));

    f.group("Equipment", "?EquipmentGroup");
    f.check("?PRLIM:SELECTEDEQUIPMENT", "Select Equipment:", PRLIM.SELECTEDEQUIPMENT);
    f.prompt("From:", "?EquipmentFromPrompt");
    f.entry("?PRLIM:EquipmentFrom", PRLIM.EquipmentFrom, "@s10");
    f.lookup(proof::rangeLookup(PRLIM.EquipmentFrom, &EQHEADER::EquipmentID, EQH::KEYEQUIPMENTID, "BROWSEEQHEADER@F")
                 .on("?PRLIM:EquipmentFrom"));
    f.prompt("To:", "?EquipmentToPrompt");
    f.entry("?PRLIM:EquipmentTo", PRLIM.EquipmentTo, "@s10");
    toTakesFrom("?PRLIM:EquipmentTo", PRLIM.EquipmentTo, PRLIM.EquipmentFrom);
    f.lookup(proof::rangeLookup(PRLIM.EquipmentTo, &EQHEADER::EquipmentID, EQH::KEYEQUIPMENTID, "BROWSEEQHEADER@F")
                 .on("?PRLIM:EquipmentTo"));

    f.group("Detail Print Order");
    // Another field whose name differs from its use here: OTHERINCOME keeps the detail order, "0"
    // for entry and "1" for date. INCLUDEOTHER below keeps the choice to hide employee rates.
    f.option("?PRLIM:OTHERINCOME", "", PRLIM.OTHERINCOME, {{"Entry Order", "0"}, {"Date Order", "1"}});
    f.check("?PRLIM:INCLUDEOTHER", "Hide Employee Rates", PRLIM.INCLUDEOTHER);

    // An "Include" box that is off clears its selection and range; a "Select" box that is off only
    // disables its range.
    struct Kind {
        // One row of the table that drives the boxes. The two Byte references point into the
        // PRLIMITS buffer, so apply reads and clears the definition itself; range names the six
        // controls that go dark together.
        const char* include;
        Byte& included;
        const char* select;
        Byte& selected;
        std::vector<std::string> range;
        std::function<void()> clearRange;
    };
    // The handlers hold a reference to this table, so it has to stay alive until f.run() returns.
    const std::vector<Kind> kinds{
        {"?PRLIM:INCLUDEGL", PRLIM.INCLUDEGL, "?PRLIM:SELECTEDACCOUNTS", PRLIM.SELECTEDACCOUNTS,
         {"?AccountFromPrompt", "?PRLIM:AccountFrom", "?PRLIM:AccountFrom:Lookup", "?AccountToPrompt",
          "?PRLIM:AccountTo", "?PRLIM:AccountTo:Lookup"},
         [&PRLIM] { PRLIM.AccountFrom = "", PRLIM.AccountTo = ""; }},
        {"?PRLIM:INCLUDEJOBS", PRLIM.INCLUDEJOBS, "?PRLIM:SELECTEDJOBS", PRLIM.SELECTEDJOBS,
         {"?JobFromPrompt", "?PRLIM:JobFrom", "?PRLIM:JobFrom:Lookup", "?JobToPrompt", "?PRLIM:JobTo",
          "?PRLIM:JobTo:Lookup"},
         [&PRLIM] { PRLIM.JobFrom = "", PRLIM.JobTo = ""; }},
        {"?PRLIM:INCLUDEEQUIPMENT", PRLIM.INCLUDEEQUIPMENT, "?PRLIM:SELECTEDEQUIPMENT", PRLIM.SELECTEDEQUIPMENT,
         {"?EquipmentFromPrompt", "?PRLIM:EquipmentFrom", "?PRLIM:EquipmentFrom:Lookup", "?EquipmentToPrompt",
          "?PRLIM:EquipmentTo", "?PRLIM:EquipmentTo:Lookup"},
         [&PRLIM] { PRLIM.EquipmentFrom = "", PRLIM.EquipmentTo = ""; }},
    };
    Window& win = f.window();
    auto apply = [&win, &kinds, &f] {
        for (const auto& k : kinds) {
            // A definition that is merely viewed must not be altered, so clearing is skipped then
            // and the controls are still disabled. The clearing comes before the tests below,
            // which read the cleared selection.
            if (k.included != 1 && f.request() != ViewRecord) {
                k.selected = 0;
                k.clearRange();
            }
            // With INCLUDEJOBS 1 and SELECTEDJOBS 0 the select box can be used, the six range
            // controls are disabled, and JobFrom and JobTo keep their values. With INCLUDEJOBS 0
            // all seven are disabled and the range is emptied.
            win.control(k.select).disable(k.included != 1);
            for (const auto& use : k.range)
                win.control(use).disable(k.included != 1 || k.selected != 1);
        }
    };
    f.onApply(apply);
    // Accepting either box of a pair runs the rule for all three kinds. It only disables and
    // clears, so running it again changes nothing further.
    for (const auto& k : kinds)
        for (const char* use : {k.include, k.select})
            f.after(EventKind::Accepted, use, [apply](const UiEvent&) {
                apply();
                return Proceed;
            });

    // Without job cost the job and equipment choices are not offered.
    if (generic) {
        // Controls are picked by name, and the search is case sensitive: "Job" finds
        // ?PRLIM:JobFrom but not ?PRLIM:SELECTEDJOBS, which is why that one is named in full. A
        // new job or equipment control needs a name that one of these tests catches.
        for (auto& c : win.controls()) {
            const bool jobPart = c.use == "?ItemsGroup" || c.use == "?JobsGroup" || c.use == "?EquipmentGroup" ||
                                 c.use == "?PRLIM:PRINTORDER:J" || c.use.starts_with("?PRLIM:INCLUDE") ||
                                 c.use.find("Job") != std::string::npos || c.use.find("Equipment") != std::string::npos ||
                                 c.use == "?PRLIM:SELECTEDJOBS" || c.use == "?PRLIM:SELECTEDEQUIPMENT";
            // The prefix ?PRLIM:INCLUDE also fits INCLUDEOTHER, which on this form hides employee
            // rates and has nothing to do with jobs, so it is exempted. The INCLUDEGL box does go:
            // accounts need no choice when the other kinds are not offered.
            if (jobPart && c.use != "?PRLIM:INCLUDEOTHER")
                c.hide();
        }
    }
    f.run();
}

} // namespace tespr
