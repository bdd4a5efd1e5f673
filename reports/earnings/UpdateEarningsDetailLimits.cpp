// The form of one earnings definition on the shared definitions frame: the employees, payment status,
// order, orientation and format, the fiscal periods and dates, what the detail formats include and their
// states, the job and equipment settings of the transaction distribution and the notes of the payroll
// summary. Which groups show follows the format. Title, owner, lock, "Load Defaults" and "Save and &Print"
// are the frame's.
#include <type_traits>
#include <utility>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeLookup.h"
#include "reports/earnings/EarningsDefinitions.h"
#include "suite/tesdata/DROPLIST.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesjc/Tesjc.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

// The file's own pieces, named apart from its neighbours' in a unity build.
namespace earningsform {

// "All" and the site's values of a drop list, as the transaction distribution's settings offer them.
std::vector<std::string> dropListChoices(Session& s, const char* fieldName)
{
    std::vector<std::string> choices{"All"};
    eachRow(s, DPL::KEYFIELDNAME, [&](const DROPLIST& d) { choices.push_back(cutTo(clip(d.STRINGVAL.view()), 30)); },
            std::string(fieldName));
    return choices;
}

// The ledger's first and last fiscal period numbers in file order; none when the ledger has no periods.
std::optional<std::pair<long, long>> periodBounds(Session& s)
{
    Alias<GLFISCAL> f(s);
    setStored(On<GLFISCAL>(f));
    std::optional<std::pair<long, long>> bounds;
    while (next(f) == err::None) {
        if (!bounds)
            bounds = {f.FiscalPeriod, f.FiscalPeriod};
        bounds->second = f.FiscalPeriod;
    }
    return bounds;
}

std::string periodDescription(Session& s, long period)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = static_cast<UShort>(period);
    return period > 0 && get(f, GLF::KEYFISCALPERIODUP) == err::None ? clip(f.Description.view()) : std::string();
}

// A state code held in the first two characters of a field, looked up in the states and picked from them.
template <std::size_t N>
Lookup stateLookup(Str<N>& field)
{
    return pickerLookup(
        {}, tableProcedure("BROWSEPRSTATE@F"),
        [&field](Session& s) { return exists(s, PRS::KEYSTATEID, cutTo(field.view(), 2)); },
        [&field](Session& s) { field = s.buffer<PRSTATE>().StateID.view(); });
}

} // namespace earningsform

void UpdateEarningsDetailLimits(Session& s)
{
    using namespace earningsform;
    auto& PRLIM = s.buffer<PRLIMITS>();
    auto& PRE = s.buffer<PREMP>();
    DefinitionForm f(s, earningsFamily());
    Window& win = f.window();
    f.history();
    f.remembers({"?PRLIM:ReportTitle", "?PRLIM:NameFrom", "?PRLIM:NameTo", "?PRLIM:JobFrom", "?PRLIM:JobTo",
                 "?PRLIM:EquipmentFrom", "?PRLIM:EquipmentTo"});
    // A right click on an entry offers Copy, Cut and Paste.
    f.before(EventKind::AlertKey, {}, [&f](const UiEvent& e) {
        if (e.key != Key::MouseRight)
            return Proceed;
        return EntryEditPopup(f, e.x, e.y, "") >= 0 ? Refuse : Proceed;
    });

    // What the window shows beside the record: the notes of the payroll summary, the distribution's
    // classification and class code, and the fiscal periods' descriptions.
    Str<290> notes;
    std::string classification = "All", classCode = "All";
    std::string postedFromDesc, postedToDesc, paidFromDesc, paidToDesc;
    const std::vector<std::string> classifications = dropListChoices(s, "JCH Classification");
    const std::vector<std::string> classCodes = dropListChoices(s, "EQH Class Code");
    auto formatIs = [&PRLIM](std::string_view codes) {
        const std::string code = clip(PRLIM.LABELFORMAT.view());
        return code.size() == 1 && codes.find(code[0]) != std::string_view::npos;
    };
    // The stored values as the form shows them; runs first on opening, after Load Defaults and a reload.
    f.onApply([&] {
        if (!formatIs("DSTMA"))
            PRLIM.LABELFORMAT = "D";
        if (clip(PRLIM.ORIENTATION.view()).empty())
            PRLIM.ORIENTATION = "P";
        if (formatIs("M"))
            notes = PRLIM.FieldList.padded() + PRLIM.Filename.padded() + PRLIM.W2Filename.padded() + PRLIM.Groups.padded();
        auto chosen = [](const std::vector<std::string>& choices, std::string_view stored) {
            for (const auto& c : choices)
                if (c == clip(stored))
                    return c;
            return choices.front();
        };
        classification = chosen(classifications, PRLIM.W2Filename.view());
        classCode = chosen(classCodes, PRLIM.FieldList.view());
        postedFromDesc = periodDescription(s, PRLIM.FPFROM);
        postedToDesc = periodDescription(s, PRLIM.FPTO);
        paidFromDesc = periodDescription(s, long(PRLIM.REFFROM.value().toInt()));
        paidToDesc = periodDescription(s, long(PRLIM.REFTO.value().toInt()));
    });

    // An empty "To" takes its "From" when the user enters it.
    auto toTakesFrom = [&f](const std::string& to, std::function<void()> take) {
        f.before(EventKind::Selected, to, [take = std::move(take)](const UiEvent&) {
            take();
            return Proceed;
        });
    };
    // A group of the window itself, holding the controls built after it until the next one.
    auto inside = [&win](Control& group) {
        group.parent = 0;
        win.inside(&group);
    };

    // ---- Employees ----
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID",
               {"?PRLIM:EMPLOYEEFROM", "?PRLIM:EMPLOYEEFROM:Lookup", "?PRLIM:EMPLOYEETO", "?PRLIM:EMPLOYEETO:Lookup",
                "?PRLIM:NameFrom", "?PRLIM:NameFrom:Lookup", "?PRLIM:NameTo", "?PRLIM:NameTo:Lookup"});
    auto employeeToTakesFrom = [&PRLIM] {
        if (PRLIM.EMPLOYEETO == 0 && clip(PRLIM.NameTo.view()).empty()) {
            PRLIM.EMPLOYEETO = PRLIM.EMPLOYEEFROM;
            PRLIM.NameTo = PRLIM.NameFrom.view();
        }
    };
    inside(f.group("Employees", "?EmployeesByNumber"));
    f.prompt("From:");
    f.entry("?PRLIM:EMPLOYEEFROM", PRLIM.EMPLOYEEFROM, "@n_5b");
    f.lookup(codeLookup(PRLIM.EMPLOYEEFROM, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID, tableProcedure("BROWSEPREMP@F"))
                 .on("?PRLIM:EMPLOYEEFROM"));
    f.prompt("To:");
    f.entry("?PRLIM:EMPLOYEETO", PRLIM.EMPLOYEETO, "@n_5b");
    f.lookup(codeLookup(PRLIM.EMPLOYEETO, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID, tableProcedure("BROWSEPREMP@F"),
                        {.beforePick = employeeToTakesFrom})
                 .on("?PRLIM:EMPLOYEETO"));
    toTakesFrom("?PRLIM:EMPLOYEETO", employeeToTakesFrom);

    // The name pickers start at the employee of the matching number and take name and number only from a
    // picked employee.
    inside(f.group("Employees", "?EmployeesByName"));
    auto namePicker = [&](const std::string& use, UShort& number, Str<50>& name, bool to) {
        f.entry(use, name);
        f.button(use + ":Lookup", "...", [&, to] {
            if (to)
                employeeToTakesFrom();
            PRE.EmployeeID = number;
            if (!f.pick("BROWSEPREMP@F"))
                return;
            name = PRE.FullName.view();
            number = PRE.EmployeeID;
        });
        f.onKey(Key::F2, [&f, use] {
            if (f.window().focus() == use)
                f.press(use + ":Lookup");
        });
    };
    f.prompt("From:");
    namePicker("?PRLIM:NameFrom", PRLIM.EMPLOYEEFROM, PRLIM.NameFrom, false);
    f.prompt("To:");
    namePicker("?PRLIM:NameTo", PRLIM.EMPLOYEETO, PRLIM.NameTo, true);
    toTakesFrom("?PRLIM:NameTo", employeeToTakesFrom);
    win.inside(nullptr);
    f.check("?PRLIM:PRINTINACTIVE", "Print Inactive Employees", PRLIM.PRINTINACTIVE);
    f.userDefinedButton();

    inside(f.group("Payment Status"));
    f.check("?PRLIM:PAIDEARNINGS", "Print Paid Earnings", PRLIM.PAIDEARNINGS);
    f.check("?PRLIM:UNPAIDEARNINGS", "Print Unpaid Earnings", PRLIM.UNPAIDEARNINGS);
    inside(f.group("Print Order"));
    f.option("?PRLIM:PRINTORDER", "", PRLIM.PRINTORDER, {{"By Employee Name", "A"}, {"By Employee ID", "N"}});
    win.inside(nullptr);
    f.check("?PRLIM:LOCALTAX", "New Page per Employee", PRLIM.LOCALTAX);
    inside(f.group("Orientation"));
    f.option("?PRLIM:ORIENTATION", "", PRLIM.ORIENTATION, {{"Portrait", "P"}, {"Landscape", "L"}});
    inside(f.group("Format"));
    f.option("?PRLIM:LABELFORMAT", "", PRLIM.LABELFORMAT,
             {{"Detail", "D"}, {"Summary", "S"}, {"Grand Totals", "T"}, {"Transaction Distribution", "A"},
              {"QVL Summary", "M"}});
    // The payroll summary is offered only where the site asks for it; a definition of it opens all the same.
    win.control("?PRLIM:LABELFORMAT:M").hide(!siteOption(s, "ShowQVLSummary"));
    win.inside(nullptr);
    f.check("?PRLIM:NONTAXDEDUCTIONS", "Simplified", PRLIM.NONTAXDEDUCTIONS);

    // ---- Fiscal periods and dates ----
    // A period entry: only the ledger's periods, its description refreshed as it changes, its picker.
    // (The posted pair holds period numbers, the paid pair the same numbers as decimals.)
    auto periodEntry = [&]<class F>(const std::string& use, F& field, std::string& desc, Byte& selected) {
        auto number = [&field] {
            if constexpr (std::is_integral_v<F>)
                return long(field);
            else
                return long(field.value().toInt());
        };
        f.spin(use, field, "@n5");
        f.text(use + ":Description", desc);
        f.button(use + ":Lookup", "...", [&s, &f, &field, &desc, number] {
            s.buffer<GLFISCAL>().FiscalPeriod = static_cast<UShort>(number());
            if (!f.pick("BROWSEGLFISCAL@F"))
                return;
            const UShort picked = s.buffer<GLFISCAL>().FiscalPeriod;
            if constexpr (std::is_integral_v<F>)
                field = picked;
            else
                field = Decimal(static_cast<long long>(picked));
            desc = periodDescription(s, picked);
        });
        f.onKey(Key::F2, [&f, use] {
            if (f.window().focus() == use)
                f.press(use + ":Lookup");
        });
        f.onAccepted(use, [&s, &desc, &selected, number] {
            const long n = number();
            if (selected == 1)
                if (auto bounds = periodBounds(s); bounds && (n < bounds->first || n > bounds->second)) {
                    message(s, "The fiscal period must lie between " + std::to_string(bounds->first) + " and " +
                                   std::to_string(bounds->second) + ".",
                            "Fiscal Period", Icon::Exclamation);
                    return Refuse;
                }
            desc = periodDescription(s, n);
            return Proceed;
        });
    };
    // A switched range of fiscal periods in a group of its own.
    auto periodRange = [&]<class F>(const char* group, const char* groupUse, const char* box, Byte& selected,
                                    const std::string& from, F& fromField, std::string& fromDesc, const std::string& to,
                                    F& toField, std::string& toDesc) {
        inside(f.group(group, groupUse));
        f.switchBox(box, "Select Fiscal Periods:", selected, {from, from + ":Lookup", to, to + ":Lookup"});
        f.prompt("From:");
        periodEntry(from, fromField, fromDesc, selected);
        f.prompt("To:");
        periodEntry(to, toField, toDesc, selected);
    };
    periodRange("Fiscal Period Posted", "?FiscalPeriodPostedGroup", "?PRLIM:SELECTEDFP", PRLIM.SELECTEDFP,
                "?PRLIM:FPFROM", PRLIM.FPFROM, postedFromDesc, "?PRLIM:FPTO", PRLIM.FPTO, postedToDesc);

    auto dateEntry = [&](const std::string& use, Date& date) {
        f.entry(use, date, "@d1b");
        calendarButton(f, use);
        lineDateKeys(f, use, date);
    };
    // A switched range of dates; an empty "To" takes the "From" when the user enters it.
    auto dateRange = [&](const char* group, const char* groupUse, const char* box, Byte& selected, const std::string& from,
                         Date& fromDate, const std::string& to, Date& toDate) {
        inside(f.group(group, groupUse));
        f.switchBox(box, "Select Dates:", selected, {from, from + ":Calendar", to, to + ":Calendar"});
        f.prompt("From:");
        dateEntry(from, fromDate);
        f.prompt("To:");
        dateEntry(to, toDate);
        toTakesFrom(to, [&fromDate, &toDate] {
            if (toDate.dayNumber() == 0)
                toDate = fromDate;
        });
    };
    dateRange("Pay Period Ending Dates", "", "?PRLIM:SELECTEDDATES", PRLIM.SELECTEDDATES, "?PRLIM:DATEFROM",
              PRLIM.DATEFROM, "?PRLIM:DATETO", PRLIM.DATETO);
    dateRange("Check Dates", "?CheckDatesGroup", "?PRLIM:SELECTEDCHECKDATES", PRLIM.SELECTEDCHECKDATES,
              "?PRLIM:CHECKDATEFROM", PRLIM.CHECKDATEFROM, "?PRLIM:CHECKDATETO", PRLIM.CHECKDATETO);

    inside(f.group("Special for QVL Summary Report", "?QVLGroup"));
    f.prompt("Notes:");
    f.entry("?LOC:NOTES", notes);
    f.prompt("Payroll Paid Date:");
    dateEntry("?PayrollPaidDate", PRLIM.CHECKDATETO);

    // ---- The transaction distribution's settings ----
    inside(f.group("Report Settings", "?ReportSettingsGroup"));
    // A job typed by part of its name becomes that job's id before it is looked up.
    auto jobEntry = [&](const std::string& use, Str<10>& field) {
        f.entry(use, field, "@s10");
        f.onAccepted(use, [&s, &f, use, &field] {
            const std::string typed = clip(field.view());
            if (typed.empty())
                return Proceed;
            Window& w = f.window();
            const auto& c = w.control(use);
            const std::string job = JOBFROMNAME(s, typed, (w.at.x + c.at.x + 5) + (w.at.y + c.at.y + 30) / 1000.0);
            if (job.empty()) {
                w.select(use);
                return Refuse;
            }
            field = job;
            return Proceed;
        }, false);
        f.lookup(codeLookup(field, &JCHEADER::JOBID, JCH::KEYJOBID, tableProcedure("BROWSEJCHEADER@F")).on(use));
    };
    auto equipmentEntry = [&](const std::string& use, Str<10>& field) {
        f.entry(use, field, "@s10");
        f.lookup(codeLookup(field, &EQHEADER::EquipmentID, EQH::KEYEQUIPMENTID, tableProcedure("BROWSEEQHEADER@F"))
                     .on(use));
    };
    f.selector("?PRLIM:SELECTEDJOBS", PRLIM.SELECTEDJOBS, "JobID",
               {"?PRLIM:JobFrom", "?PRLIM:JobFrom:Lookup", "?PRLIM:JobTo", "?PRLIM:JobTo:Lookup"}, "Edit Job List",
               true);
    win.control("?PRLIM:SELECTEDJOBS:0").text = "All Jobs";
    f.prompt("From:");
    jobEntry("?PRLIM:JobFrom", PRLIM.JobFrom);
    f.prompt("To:");
    jobEntry("?PRLIM:JobTo", PRLIM.JobTo);
    f.prompt("Classification:");
    f.dropList("?Classification", classification, classifications);
    f.selector("?PRLIM:SELECTEDEQUIPMENT", PRLIM.SELECTEDEQUIPMENT, "EquipmentID",
               {"?PRLIM:EquipmentFrom", "?PRLIM:EquipmentFrom:Lookup", "?PRLIM:EquipmentTo",
                "?PRLIM:EquipmentTo:Lookup"},
               "Edit Equipment List", true);
    win.control("?PRLIM:SELECTEDEQUIPMENT:0").text = "All Equipment";
    f.prompt("From:");
    equipmentEntry("?PRLIM:EquipmentFrom", PRLIM.EquipmentFrom);
    f.prompt("To:");
    equipmentEntry("?PRLIM:EquipmentTo", PRLIM.EquipmentTo);
    f.prompt("Class Code:");
    f.dropList("?ClassCode", classCode, classCodes);
    f.check("?PRLIM:WCREPORTTYPE", "Print GL Account Distributions", PRLIM.WCREPORTTYPE);
    f.check("?PRLIM:INCLUDEPERSONALDATA", "New Page for Each Job / Equipment", PRLIM.INCLUDEPERSONALDATA);

    // ---- What the detail formats include ----
    inside(f.group("Data to Include", "?DataGroup"));
    for (auto [use, text, field] :
         {std::tuple{"?PRLIM:INCLUDEADDRESSINFO", "Employee Address ", &PRLIM.INCLUDEADDRESSINFO},
          {"?PRLIM:INCLUDEFRINGES", "Fringe Benefits", &PRLIM.INCLUDEFRINGES},
          {"?PRLIM:INCLUDEOTHER", "Other Accruals", &PRLIM.INCLUDEOTHER},
          {"?PRLIM:DEFERREDCOMPENSATION", "Payroll Detail", &PRLIM.DEFERREDCOMPENSATION},
          {"?PRLIM:INCLUDEDEDUCTIONSUMMARY", "Deductions", &PRLIM.INCLUDEDEDUCTIONSUMMARY},
          {"?PRLIM:PRIORYEAR", "Include Non-Taxable Pay in Gross", &PRLIM.PRIORYEAR},
          {"?PRLIM:OTHERINCOME", "Social Security Number", &PRLIM.OTHERINCOME},
          {"?PRLIM:BURDEN", "Time Off Accruals", &PRLIM.BURDEN},
          {"?PRLIM:SELECTEDWCID", "Employee Count (Full/Part Time)", &PRLIM.SELECTEDWCID}})
        f.check(use, text, *field);

    inside(f.group("State", "?StateGroup"));
    auto stateEntry = [&](const char* box, const char* text, Byte& selected, const std::string& use, auto& field) {
        f.switchBox(box, text, selected, {use, use + ":Lookup"});
        f.entry(use, field, "@s2").upper();
        f.lookup(stateLookup(field).on(use));
    };
    stateEntry("?PRLIM:SELECTEDSTATE", "Select State of Residence:", PRLIM.SELECTEDSTATE, "?PRLIM:StateID",
               PRLIM.StateID);
    stateEntry("?PRLIM:INCLUDEUNIONFRINGES", "Select Tax State (Detail):", PRLIM.INCLUDEUNIONFRINGES,
               "?PRLIM:AccountFrom", PRLIM.AccountFrom);
    stateEntry("?PRLIM:INCLUDETAXDEFERRED", "Select Unemp State (Detail):", PRLIM.INCLUDETAXDEFERRED,
               "?PRLIM:AccountTo", PRLIM.AccountTo);
    toTakesFrom("?PRLIM:AccountTo", [&PRLIM] {
        if (clip(PRLIM.AccountTo.view()).empty())
            PRLIM.AccountTo = cutTo(PRLIM.AccountFrom.view(), 2);
    });
    stateEntry("?PRLIM:INCLUDELOCALITYSUMMARY", "Select Work Comp State (Detail):", PRLIM.INCLUDELOCALITYSUMMARY,
               "?PRLIM:Groups", PRLIM.Groups);
    win.inside(nullptr);

    inside(f.group("Transaction Print Order"));
    f.option("?PRLIM:W2YEAR", "", PRLIM.W2YEAR, {{"Newest to Oldest", "0"}, {"Oldest to Newest", "1"}});
    periodRange("Fiscal Period Paid", "?FiscalPeriodPaidGroup", "?PRLIM:SELECTEDREF", PRLIM.SELECTEDREF,
                "?PRLIM:REFFROM", PRLIM.REFFROM, paidFromDesc, "?PRLIM:REFTO", PRLIM.REFTO, paidToDesc);
    win.inside(nullptr);

    // ---- What shows for the format and the print order ----
    auto showForFormat = [&] {
        const bool detail = formatIs("DST"), distribution = formatIs("A"), summary = formatIs("M");
        win.control("?DataGroup").hide(!detail);
        win.control("?StateGroup").hide(!detail);
        for (const char* use : {"?FiscalPeriodPostedGroup", "?FiscalPeriodPaidGroup", "?CheckDatesGroup"})
            win.control(use).hide(summary);
        win.control("?QVLGroup").hide(!summary);
        win.control("?ReportSettingsGroup").hide(!distribution);
    };
    auto showForOrder = [&] {
        const bool byNumber = clip(PRLIM.PRINTORDER.view()) == "N";
        win.control("?EmployeesByNumber").hide(!byNumber);
        win.control("?EmployeesByName").hide(byNumber);
    };
    f.onApply(showForFormat);
    f.onApply(showForOrder);
    f.onAccepted("?PRLIM:LABELFORMAT", [&] {
        showForFormat();
        return Proceed;
    }, false);
    f.onAccepted("?PRLIM:PRINTORDER", [&] {
        showForOrder();
        return Proceed;
    }, false);

    f.completions([&] {
        if (clip(PRLIM.PRINTORDER.view()) == "N" && PRLIM.SELECTEDEMPLOYEES == 1 && PRLIM.EMPLOYEETO < PRLIM.EMPLOYEEFROM)
            std::swap(PRLIM.EMPLOYEEFROM, PRLIM.EMPLOYEETO);
        if (formatIs("M")) {
            const std::string text = notes.padded();
            PRLIM.FieldList = sub(text, 1, 100);
            PRLIM.Filename = sub(text, 101, 100);
            PRLIM.W2Filename = sub(text, 201, 60);
            PRLIM.Groups = sub(text, 261, 30);
        } else if (formatIs("A")) {
            PRLIM.W2Filename = classification;
            PRLIM.FieldList = classCode;
        } else {
            PRLIM.FieldList = "";
            PRLIM.Filename = "";
            PRLIM.W2Filename = "";
        }
    });
    f.run();
}

} // namespace tespr
