// The form of one certified payroll definition on the shared definitions frame: the report type, the
// pay-period end dates and starting payroll number, the employee, job, craft and cost-code selections, the
// print options, the statement of compliance, the export and its folder, and the ethnicity labels. What is
// shown and enabled follows the type and the selections. Title, owner, lock, "Load Defaults" and
// "Save and &Print" are the frame's.
#include <array>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/Messages.h"
#include "reports/certified/Certified.h"
#include "suite/tesdata/JCCODE.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

// The file's own pieces, named apart from its neighbours' in a unity build.
namespace certifiedform {

// The controls of one selection group: the range ends with their lookups, and the list button.
struct Selection {
    std::string option, from, to, listName;
    std::vector<std::string> range() const { return {from, from + ":Lookup", to, to + ":Lookup"}; }
};

const Selection kEmployees{"?PRLIM:SELECTEDEMPLOYEES", "?PRLIM:EMPLOYEEFROM", "?PRLIM:EMPLOYEETO", "EmployeeID"};
const Selection kJobs{"?PRLIM:SELECTEDJOBS", "?PRLIM:JobFrom", "?PRLIM:JobTo", "JobID"};
const Selection kCrafts{"?PRLIM:SELECTEDCERTID", "?PRLIM:CertIDFrom", "?PRLIM:CertIDTo", "CertifiedCraft"};
const Selection kCostCodes{"?PRLIM:SELECTEDCOSTCODES", "?PRLIM:CostCodeFrom", "?PRLIM:CostCodeTo", "CostCode"};

// What type 'M' disables ("Include Employee Address" stays).
const char* const kNotMonthly[] = {
    "?PRLIM:INCLUDEUNIONFRINGES", "?PRLIM:PRINTSTATEMENTOFCOMPLIANCE", "?LOC:STATEMENTOFCOMPLIANCE",
    "?PRLIM:PRINTINACTIVE",       "?PRLIM:WCREPORTTYPE",              "?PRLIM:INCLUDEFRINGES",
    "?PRLIM:INCLUDEDEDUCTIONSUMMARY", "?PRLIM:DEFERREDCOMPENSATION",  "?PRLIM:OTHERINCOME",
    "?PRLIM:INCLUDEADDRESS",      "?PRLIM:SELECTEDSTATE",             "?PRLIM:INCLUDEOTHER",
    "?PRLIM:NONTAXDEDUCTIONS"};

const char* const kLabelUses[8] = {"?LOC:Caucasian", "?LOC:Black",    "?LOC:Hispanic", "?LOC:Asian",
                                   "?LOC:NativeAmerican", "?LOC:Hawaiian", "?LOC:TwoOrMore", "?LOC:Other"};
const char* const kLabelPrompts[8] = {"Caucasian:", "African American:", "Hispanic:",        "Asian:",
                                      "Native American:", "Hawaiian / Pacific:", "Two+ Ethnicities:", "Other:"};

std::string folderTip(const std::string& folder)
{
    return "Select destination folder for exported text file\n(Currently " + folder + ")";
}

} // namespace certifiedform

void UpdateCertifiedLimits(Session& s)
{
    using namespace certifiedform;
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, certifiedFamily());
    Window& w = f.window();
    f.keepsPlace();
    f.history();
    f.remembers({"?PRLIM:ReportTitle", "?PRLIM:JobFrom", "?PRLIM:JobTo", "?PRLIM:CertIDFrom", "?PRLIM:CertIDTo",
                 "?PRLIM:CostCodeFrom", "?PRLIM:CostCodeTo", kLabelUses[0], kLabelUses[1], kLabelUses[2],
                 kLabelUses[3], kLabelUses[4], kLabelUses[5], kLabelUses[6], kLabelUses[7]});
    // A right click on an entry offers Copy, Cut and Paste.
    f.before(EventKind::AlertKey, {}, [&f](const UiEvent& e) {
        if (e.key != Key::MouseRight)
            return Proceed;
        return EntryEditPopup(f, e.x, e.y, "") >= 0 ? Refuse : Proceed;
    });
    auto enable = [&w, &f](const std::string& use, bool on) { w.control(use).disable(!on || f.locked()); };
    const auto today = [&s] { return s.clock().today(); };

    // What the window keeps beside the record.
    std::string statement = complianceFormText(0);
    std::array<std::string, 8> labels;
    Date shownFrom;
    bool opened = false;

    // A new definition: a certification report of today.
    f.onPrime([&] {
        PRLIM.REPORTTYPE = "C";
        PRLIM.DATEFROM = today();
        PRLIM.DATETO = today();
    });

    // ---- Report type and dates ----
    f.option("?PRLIM:REPORTTYPE", "Report Type", PRLIM.REPORTTYPE,
             {{"Certification Report", "C"}, {"Monthly Progress Report", "M"}, {"Form WH-347", "W"}});
    f.group("Pay Period End Dates", "?DatesGroup");
    auto dateEntry = [&](const char* prompt, const std::string& use, Date& date) {
        f.prompt(prompt);
        f.entry(use, date, "@d1b");
        calendarButton(f, use);
        lineDateKeys(f, use, date);
    };
    dateEntry("From:", "?PRLIM:DATEFROM", PRLIM.DATEFROM);
    dateEntry("To:", "?PRLIM:DATETO", PRLIM.DATETO);
    f.prompt("Starting Payroll Number:", "?StartingPayrollPrompt");
    f.entry("?PRLIM:W2YEAR", PRLIM.W2YEAR, "@n4b");
    f.check("?PRLIM:INCLUDEJOBS", "This is the FINAL payroll", PRLIM.INCLUDEJOBS);

    // ---- Selections ----
    auto selection = [&](const char* title, const Selection& sel, std::uint8_t& var, const char* listText) {
        f.group(title, sel.option + ":Group");
        f.selector(sel.option, var, sel.listName, sel.range(), listText, true);
    };
    // An empty To takes its From when the clerk enters it.
    auto toTakesFrom = [&f]<class T>(const std::string& to, T& toField, T& fromField) {
        f.before(EventKind::Selected, to, [&toField, &fromField](const UiEvent&) {
            if (clip(toField.view()).empty())
                toField = fromField;
            return Proceed;
        });
    };

    selection("Employees", kEmployees, PRLIM.SELECTEDEMPLOYEES, "Edit Employee List");
    f.prompt("From:");
    f.entry(kEmployees.from, PRLIM.EMPLOYEEFROM, "@n_5b");
    f.lookup(codeLookup(PRLIM.EMPLOYEEFROM, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID, tableProcedure("BROWSEPREMP@F"))
                 .on(kEmployees.from));
    f.prompt("To:");
    f.entry(kEmployees.to, PRLIM.EMPLOYEETO, "@n_5b");
    f.lookup(codeLookup(PRLIM.EMPLOYEETO, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID, tableProcedure("BROWSEPREMP@F"))
                 .on(kEmployees.to));
    f.userDefinedButton("PREmpUD");

    selection("Jobs", kJobs, PRLIM.SELECTEDJOBS, "Edit Job List");
    f.rangeEnd("From:", kJobs.from, PRLIM.JobFrom, &JCHEADER::JOBID, JCH::KEYJOBID, "BROWSEJCHEADER@F");
    f.rangeEnd("To:", kJobs.to, PRLIM.JobTo, &JCHEADER::JOBID, JCH::KEYJOBID, "BROWSEJCHEADER@F");
    toTakesFrom(kJobs.to, PRLIM.JobTo, PRLIM.JobFrom);
    f.userDefinedButton("JCHeaderUD");
    f.check("?PRLIM:LOCALTAX", "Include Inactive Jobs", PRLIM.LOCALTAX);
    f.check("?PRLIM:COLORBARS", "Include Closed Jobs", PRLIM.COLORBARS);

    selection("Certified Crafts", kCrafts, PRLIM.SELECTEDCERTID, "Edit Certified Craft List");
    f.rangeEnd("From:", kCrafts.from, PRLIM.CertIDFrom, &PRCERT::CertifiedID, PRC::KEYCERTIFIEDID, "BROWSEPRCERT@F");
    f.rangeEnd("To:", kCrafts.to, PRLIM.CertIDTo, &PRCERT::CertifiedID, PRC::KEYCERTIFIEDID, "BROWSEPRCERT@F");
    toTakesFrom(kCrafts.to, PRLIM.CertIDTo, PRLIM.CertIDFrom);

    selection("Cost Codes", kCostCodes, PRLIM.SELECTEDCOSTCODES, "Edit Cost Code List");
    f.rangeEnd("From:", kCostCodes.from, PRLIM.CostCodeFrom, &JCCODE::COSTCODE, JCD::KEYCOSTCODE, "BROWSEJCCODE@F");
    f.rangeEnd("To:", kCostCodes.to, PRLIM.CostCodeTo, &JCCODE::COSTCODE, JCD::KEYCOSTCODE, "BROWSEJCCODE@F");
    toTakesFrom(kCostCodes.to, PRLIM.CostCodeTo, PRLIM.CostCodeFrom);

    // ---- Print options ----
    f.group("Options", "?OptionsGroup");
    f.prompt("Display Pay Rates With");
    f.spin("?PRLIM:LABOR", PRLIM.LABOR, "@n1");
    f.prompt("Digits Past the Decimal");
    f.check("?PRLIM:PRINTINACTIVE", "Print Jobs on which No Work has\nbeen performed this week", PRLIM.PRINTINACTIVE);
    f.check("?PRLIM:WCREPORTTYPE", "Print Company Address on Each Page Header", PRLIM.WCREPORTTYPE);
    f.check("?PRLIM:INCLUDEFRINGES", "Include Itemized Fringe Benefits", PRLIM.INCLUDEFRINGES);
    f.check("?PRLIM:INCLUDEDEDUCTIONSUMMARY", "Include Itemized Deductions", PRLIM.INCLUDEDEDUCTIONSUMMARY);
    // Stored inverted: checked (address printed) is 0.
    f.check("?PRLIM:INCLUDEADDRESSINFO", "Include Employee Address", PRLIM.INCLUDEADDRESSINFO, "0", "1");
    f.check("?PRLIM:DEFERREDCOMPENSATION", "Include Employee Phone Number", PRLIM.DEFERREDCOMPENSATION);
    f.check("?PRLIM:OTHERINCOME", "Include Employee Hire Date", PRLIM.OTHERINCOME);
    f.check("?PRLIM:INCLUDEADDRESS", "Include Employee Date of Birth", PRLIM.INCLUDEADDRESS);
    f.check("?PRLIM:SELECTEDSTATE", "Separate Premium Earnings", PRLIM.SELECTEDSTATE);
    f.check("?PRLIM:INCLUDEOTHER", "Omit Check Information", PRLIM.INCLUDEOTHER);
    f.check("?PRLIM:NONTAXDEDUCTIONS", "Include Weekday Labels", PRLIM.NONTAXDEDUCTIONS);
    f.option("?PRLIM:INCLUDEUNIONFRINGES", "Fringe Benefits in Pay Rate", PRLIM.INCLUDEUNIONFRINGES,
             {{"Include Fringes in Pay Rate", "1"}, {"Separate Fringes Rate from Pay Rate", "2"},
              {"Do not show Fringes in Pay Rate", "0"}});
    f.option("?PRLIM:PRIORYEAR", "Employee Identification", PRLIM.PRIORYEAR,
             {{"Employee ID", "1"}, {"Full SSN", "0"}, {"Masked SSN", "2"}});

    // ---- Statement of compliance ----
    f.check("?PRLIM:PRINTSTATEMENTOFCOMPLIANCE", "Print Statement of Compliance using:",
            PRLIM.PRINTSTATEMENTOFCOMPLIANCE);
    f.dropList("?LOC:STATEMENTOFCOMPLIANCE", statement,
               {complianceFormText(0), complianceFormText(1), complianceFormText(2), complianceFormText(3)});
    f.button("?StandardDeductions", "Standard Deductions",
             [&f] { f.run(tableProcedure("UPDATECERTLIMITSSELECTDEDUCTIONS@F"), ChangeRecord); });

    // ---- Export ----
    f.option("?PRLIM:MATERIAL", "File Export", PRLIM.MATERIAL,
             {{"Do not export data file", "0"}, {"Export CSV file", "1"}, {"XML (CA DIR)", "2"},
              {"XML (AASHTO)", "3"}});
    f.button("?ExportFolder", "...", [&] {
        const std::string current = CertifiedLimits(PRLIM).exportFolder();
        auto chosen = s.ui().folderDialog("Select a Folder for File Export", current);
        if (!chosen)
            return;
        std::string folder = *chosen;
        while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
            folder.pop_back();
        if (len(folder) > PRLIM.W2Filename.capacity) {
            message(s, "The folder name is too long for this report.|Please choose a folder with a shorter path.",
                    "Select a Folder for File Export", Icon::Exclamation);
            return;
        }
        PRLIM.W2Filename = folder;
        w.control("?ExportFolder").tip = folderTip(folder);
    });
    f.button("?Benefits", "Benefits", [&f] { f.run(tableProcedure("BROWSEBENEFITPROGRAMS@F"), ChangeRecord); })
        .withTip("Manage a list of Benefit Programs\nto be included in this XML file.");

    // ---- Ethnicity labels ----
    f.group("Alternate Ethnicity Labels", "?LabelsGroup");
    for (std::size_t i = 0; i < labels.size(); ++i) {
        f.prompt(kLabelPrompts[i]);
        f.entry(kLabelUses[i], labels[i], i == 7 ? "@s10" : "@s20");
    }

    // ---- What the type, the dates and the choices show ----
    auto applyDates = [&] {
        const bool monthly = CertifiedLimits(PRLIM).type() == CertifiedReportType::MonthlyProgress;
        enable("?PRLIM:W2YEAR", !monthly && PRLIM.DATEFROM.dayNumber() != PRLIM.DATETO.dayNumber());
    };
    auto applyStatement = [&] {
        const bool monthly = CertifiedLimits(PRLIM).type() == CertifiedReportType::MonthlyProgress;
        enable("?LOC:STATEMENTOFCOMPLIANCE", !monthly && PRLIM.PRINTSTATEMENTOFCOMPLIANCE == 1);
    };
    auto applyType = [&] {
        const bool monthly = CertifiedLimits(PRLIM).type() == CertifiedReportType::MonthlyProgress;
        for (const char* use : kNotMonthly)
            enable(use, !monthly);
        w.control("?StandardDeductions").hide(CertifiedLimits(PRLIM).type() != CertifiedReportType::WH347);
        applyDates();
        applyStatement();
    };
    // The stored values as the form shows them: at opening, after "Load Defaults" and a reload.
    f.onApply([&] {
        if (PRLIM.LABOR == 0)
            PRLIM.LABOR = 3;
        if (clip(PRLIM.REPORTTYPE.view()).empty())
            PRLIM.REPORTTYPE = "C";
        // The labels and the statement's text are the window's: "Load Defaults" and a reload keep them.
        if (!opened) {
            labels = unpackEthnicityLabels(PRLIM);
            statement = complianceFormText(PRLIM.GENERAL);
            if (statement.empty())
                statement = complianceFormText(0);
            opened = true;
        }
        shownFrom = PRLIM.DATEFROM;
        const std::string folder = CertifiedLimits(PRLIM).exportFolder();
        w.control("?ExportFolder").tip = folder.empty() ? "Select destination folder for exported text file"
                                                        : folderTip(folder);
        applyType();
    });
    f.onLoadDefaults([&] {
        PRLIM.DATEFROM = today();
        PRLIM.DATETO = today();
    });
    f.after(EventKind::Accepted, "?PRLIM:REPORTTYPE", [&](const UiEvent&) {
        applyType();
        return Proceed;
    });
    f.after(EventKind::Accepted, "?PRLIM:PRINTSTATEMENTOFCOMPLIANCE", [&](const UiEvent&) {
        applyStatement();
        return Proceed;
    });

    // Entering a blank From gives today; a changed From is copied into To; entering a blank To takes From.
    f.before(EventKind::Selected, "?PRLIM:DATEFROM", [&](const UiEvent&) {
        if (PRLIM.DATEFROM.dayNumber() == 0)
            PRLIM.DATEFROM = today();
        return Proceed;
    });
    f.before(EventKind::Selected, "?PRLIM:DATETO", [&](const UiEvent&) {
        if (PRLIM.DATETO.dayNumber() == 0)
            PRLIM.DATETO = PRLIM.DATEFROM;
        return Proceed;
    });
    f.onAccepted("?PRLIM:DATEFROM", [&] {
        if (PRLIM.DATEFROM.dayNumber() != shownFrom.dayNumber())
            PRLIM.DATETO = PRLIM.DATEFROM;
        shownFrom = PRLIM.DATEFROM;
        applyDates();
        return Proceed;
    }, false);
    f.onAccepted("?PRLIM:DATETO", [&] {
        applyDates();
        return Proceed;
    }, false);
    for (const char* use : {"?PRLIM:DATEFROM:Calendar", "?PRLIM:DATETO:Calendar"})
        f.after(EventKind::Accepted, use, [&](const UiEvent&) {
            if (PRLIM.DATEFROM.dayNumber() != shownFrom.dayNumber()) {
                PRLIM.DATETO = PRLIM.DATEFROM;
                shownFrom = PRLIM.DATEFROM;
            }
            applyDates();
            return Proceed;
        });

    // ---- OK and "Save and Print" ----
    // At OK (and only there) the frame runs the completions right before the checks of a write, so the
    // OK's own checks and work come first there, before the dates change.
    bool okPass = false;
    f.completions([&] { okPass = true; });
    f.beforeWrite([&] {
        const CertifiedLimits d(PRLIM);
        if (okPass) {
            okPass = false;
            const bool range = PRLIM.DATEFROM.dayNumber() != PRLIM.DATETO.dayNumber();
            if (d.type() == CertifiedReportType::Certification && range) {
                if (d.jobSelector() == 0 || (d.jobSelector() == 1 && d.jobFrom() != d.jobTo())) {
                    message(s,
                            "If the report is being printed for a range of Period Ending |Dates, it can only be "
                            "printed for one job at a time. Please |select just one job.",
                            "Select Only One Job", Icon::Exclamation);
                    return Refuse;
                }
                if (d.jobSelector() == 1 && PRLIM.W2YEAR == 0) {
                    message(s,
                            "If the report is being printed for a range of Period Ending |Dates, you must supply the "
                            "Payroll Number for the pay period.",
                            "Set Payroll Number", Icon::Exclamation);
                    return Refuse;
                }
            }
            packEthnicityLabels(PRLIM, labels);
            if (PRLIM.DATEFROM.dayNumber() != 0 && PRLIM.DATETO.dayNumber() == 0)
                PRLIM.DATETO = PRLIM.DATEFROM;
        }
        if (auto code = complianceFormCode(statement))
            PRLIM.GENERAL = static_cast<Byte>(*code);
        applyWeekRule(PRLIM);
        return Proceed;
    });
    f.run();
}

} // namespace tespr
