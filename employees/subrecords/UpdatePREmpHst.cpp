// One history entry of the employee, which may also be an OSHA injury or illness case. Entries the system
// wrote ("Auto") are shown, never changed or deleted here. Form 301 prints from the stored row, so the
// print first saves this row (and nothing else); the row's id and the paper are handed to the print for
// that call alone, and no report definition is stored for it.
#include <stdexcept>

#include "core/library/Library.h"
#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/FieldCase.h"
#include "platform/window/Form.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPHST.h"

namespace tespr {

std::optional<OSHAForm301Hand>& oshaForm301Hand(Session& s) { return s.slot<std::optional<OSHAForm301Hand>>(); }

namespace employee_history {

bool automatic(const PREMPHST& h) { return equalNoCase(clip(h.Type.view()), "Auto"); }

// A failed write: the runtime's error text and what was being done.
void writeFailed(Session& s, std::string_view action)
{
    message(s, clip(errorText(s)) + std::string(action), "", Icon::Exclamation);
}

// The Form 301 hand-over lasts for its one call, however the print ends.
struct HandForCall {
    HandForCall(Session& s, OSHAForm301Hand hand) : s(s) { oshaForm301Hand(s) = std::move(hand); }
    ~HandForCall() { oshaForm301Hand(s).reset(); }
    HandForCall(const HandForCall&) = delete;
    HandForCall& operator=(const HandForCall&) = delete;
    Session& s;
};

const std::vector<std::pair<std::string, std::string>> classifications{
    {"Death", "1"}, {"Days away from work", "2"}, {"Job transfer or restriction", "3"}, {"Other recordable cases", "4"}};
const std::vector<std::pair<std::string, std::string>> injuryTypes{
    {"Injury", "I"}, {"Skin disorder", "S"}, {"Respiratory condition", "R"}, {"Poisoning", "P"},
    {"Hearing loss", "H"}, {"All other illnesses", "O"}};

std::string selectorValue(const std::vector<std::pair<std::string, std::string>>& choices, std::string_view stored)
{
    for (auto& [label, value] : choices)
        if (value == stored)
            return value;
    return {};
}

} // namespace employee_history

void UpdatePREmpHst(Session& s)
{
    namespace eh = employee_history;
    auto& PREH = s.buffer<PREMPHST>();
    auto& PRE = s.buffer<PREMP>();
    const int request = s.GLOBALREQUEST;
    const bool automatic = request != InsertRecord && eh::automatic(PREH);
    const bool displayOnly = request == ChangeRecord && automatic;

    if (request == DeleteRecord && automatic) {
        message(s, "This entry was written automatically and cannot be deleted.", "Cannot Delete", Icon::Exclamation);
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    if ((request == InsertRecord || request == DeleteRecord || (request == ChangeRecord && !automatic)) &&
        !mayChangeEmployee(s, request)) {
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }

    std::string classification = eh::selectorValue(eh::classifications, std::to_string(PREH.Classification));
    std::string injury = eh::selectorValue(eh::injuryTypes, clip(PREH.InjuryType.view()));

    auto row = makeFileSource(s, PREH);
    FormWindow w(s, "UpdatePREmpHst", "Update the PREmpHst File");
    Window& win = w.window();
    w.record(*row);
    w.captions("Adding a History Record  (New)", "Changing a History Record  (" + clip(PRE.FullName.view()) + ")");
    w.help("html/PR_Employees.htm#pr_insert_or_change_an_employee_history_record").keepsPlace();
    w.history();
    w.remembers({"?PREH:Type", "?PREH:Description", "?PREH:Description:2", "?PREH:CaseNo", "?PREH:Location",
                 "?PREH:Physician", "?PREH:Facility", "?PREH:FacilityAddress", "?PREH:FacilityCity",
                 "?PREH:FacilityState", "?PREH:FacilityZip", "?PREH:CompletedBy", "?PREH:Title", "?PREH:Phone"});
    w.onPrime([&, employee = PREH.EMPLOYEEID] {
        PREH.EMPLOYEEID = employee ? employee : PRE.EmployeeID;
        PREH.Date_ = s.clock().today();
        PREH.COMPLETIONDATE = s.clock().today();
        PREH.USERID = s.USERID;
    });

    auto& sheet = w.sheet("?Sheet");
    auto& standard = w.tab(sheet, "Standard History Entry", "?StandardTab");
    win.inside(&standard);
    w.prompt("Date");
    w.entry("?PREH:Date", PREH.Date_, "@d2");
    calendarButton(w, "?PREH:Date");
    w.prompt("Type");
    w.entry("?PREH:Type", PREH.Type, "@s10");
    FieldCasePopup(w, "?PREH:Type", "PREH:Type");
    w.prompt("New Wage");
    w.entry("?PREH:NEWWAGE", PREH.NEWWAGE, "@n-15.2");
    w.prompt("Description");
    w.entry("?PREH:Description", PREH.Description);
    FieldCasePopup(w, "?PREH:Description", "PREH:Description");
    w.prompt("Notes");
    w.text("?PREH:MEMO", PREH.MEMO);

    auto& osha = w.tab(sheet, "OSHA Reportable Injury or Illness Information", "?OSHATab");
    win.inside(&osha);
    w.prompt("Case Number from the Log");
    w.entry("?PREH:CaseNo", PREH.CaseNo);
    w.prompt("Date of injury or illness");
    w.entry("?PREH:Date:2", PREH.Date_, "@d2");
    calendarButton(w, "?PREH:Date:2");
    w.prompt("Location");
    w.entry("?PREH:Location", PREH.Location);
    w.option("?Classification", "Classify the case", classification, eh::classifications);
    w.prompt("Number of days away from work");
    w.entry("?PREH:DAYSAWAY", PREH.DAYSAWAY, "@n5");
    w.prompt("Number of days transferred or restricted");
    w.entry("?PREH:DAYSRESTRICTED", PREH.DAYSRESTRICTED, "@n5");
    w.option("?InjuryType", "Injury/Illness", injury, eh::injuryTypes);
    w.prompt("Short injury or illness description for Log");
    w.entry("?PREH:Description:2", PREH.Description);
    w.prompt("Care Provider");
    w.entry("?PREH:Physician", PREH.Physician);
    w.prompt("Facility");
    w.entry("?PREH:Facility", PREH.Facility);
    w.prompt("Address");
    w.entry("?PREH:FacilityAddress", PREH.FacilityAddress);
    w.prompt("City State Zip");
    w.entry("?PREH:FacilityCity", PREH.FacilityCity);
    w.entry("?PREH:FacilityState", PREH.FacilityState).upper();
    w.entry("?PREH:FacilityZip", PREH.FacilityZip);
    w.check("?PREH:EMERGENCYROOM", "Employee was treated in an emergency room", PREH.EMERGENCYROOM);
    w.check("?PREH:INPATIENT", "Employee was hospitalized overnight as an in-patient", PREH.INPATIENT);
    w.prompt("Time employee began to work");
    w.entry("?PREH:STARTTIME", PREH.STARTTIME, "@t7b");
    w.prompt("Time of event");
    w.entry("?PREH:EVENTTIME", PREH.EVENTTIME, "@t7b");
    w.prompt("What was the employee doing just before the incident occurred?");
    w.text("?PREH:PREINCIDENT", PREH.PREINCIDENT);
    w.prompt("What happened?");
    w.text("?PREH:WHATHAPPENED", PREH.WHATHAPPENED);
    w.prompt("What was the injury or illness?");
    w.text("?PREH:INJURYDESCRIPTION", PREH.INJURYDESCRIPTION);
    w.prompt("What object or substance directly harmed the employee?");
    w.text("?PREH:OBJECTSUBSTANCE", PREH.OBJECTSUBSTANCE);
    w.prompt("Date of death");
    w.entry("?PREH:DEATHDATE", PREH.DEATHDATE, "@d2");
    calendarButton(w, "?PREH:DEATHDATE");
    w.prompt("Name");
    w.entry("?PREH:CompletedBy", PREH.CompletedBy);
    w.prompt("Title");
    w.entry("?PREH:Title", PREH.Title);
    w.prompt("Phone");
    w.entry("?PREH:Phone", PREH.Phone, "@s14");
    w.prompt("Date");
    w.entry("?PREH:COMPLETIONDATE", PREH.COMPLETIONDATE, "@d2");
    calendarButton(w, "?PREH:COMPLETIONDATE");
    // Form 301 reads the stored row: this row is saved first, nothing else.
    auto& print = w.button("?PrintOSHA", "Print OSHA Form 301", [&] {
        const int paper = message(s, "Print on Letter (8\u00bd x 11) or Legal (8\u00bd x 14)|paper size?",
                                  "Please Select Paper Size", Icon::Question, "Letter|Legal|Cancel");
        if (paper != 1 && paper != 2)
            return;
        // Opened to view, the stored row is what shows.
        if (request != ViewRecord) {
            if (!position(On<PREMPHST>(s)) || put(On<PREMPHST>(s)) != err::None) {
                eh::writeFailed(s, " Saving PREmpHst");
                return;
            }
            if (request == ChangeRecord)
                row->watch();
        }
        if (!procedureExists(s, "PRINTOSHAFORM301@F")) {
            message(s, "OSHA Form 301 is not installed.", "Print OSHA Form 301", Icon::Exclamation);
            return;
        }
        // The row's id goes as it is and the paper with it: no definition is stored for this print.
        eh::HandForCall hand(s, OSHAForm301Hand{.historyRecord = PREH.RECORDID, .orientation = paper == 2 ? "W" : "N"});
        try {
            callProcedure(s, "PRINTOSHAFORM301@F");
        } catch (const std::exception& e) {
            message(s, std::string("OSHA Form 301 could not be printed: ") + e.what(), "Print OSHA Form 301",
                    Icon::Exclamation);
        }
    });

    win.inside(nullptr);
    w.button("?OK", "OK");
    auto& cancel = w.button("?Cancel", "Cancel");
    w.button("?Help", "Help");

    // The selectors offer no empty choice: an empty one leaves its field as stored.
    w.beforeSave([&] {
        if (!classification.empty())
            PREH.Classification = Byte(classification[0] - '0');
        if (!injury.empty())
            PREH.InjuryType = injury;
        return Proceed;
    });

    if (displayOnly) {
        win.makeReadOnly();
        w.window().control("?OK").hide();
        print.hide();
        cancel.text = "Close";
        osha.hide();
    } else if (clip(PREH.CaseNo.view()).size()) {
        sheet.selected = 2;
    }
    if (displayOnly)
        w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
            message(s, "Information is for display only, changes will not be saved", "History Record",
                    Icon::Information);
            return Proceed;
        });
    w.run();
}

} // namespace tespr
