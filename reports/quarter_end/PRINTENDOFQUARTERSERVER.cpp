// The quarter-end dispatcher: the definition in the PRLIMITS buffer goes to the report or federal return of
// its kind (and, for a state report, of its format), called through the procedure table. Afterwards the
// state settings are checked against the copy the list took, and a state that has gone is added again.
#include <algorithm>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/quarter_end/QuarterEndLimits.h"
#include "reports/quarter_frame/QuarterEndFrame.h"
#include "suite/tesdata/PRSTATE.h"

namespace tespr {

namespace quarterenddispatch {

// What a definition runs: a report (with its PDF file) or a federal return window, and the name the repair
// message gives it.
struct Target {
    std::string procedure;      // blank: nothing runs
    std::string pdf;            // blank: a federal return, which makes no PDF of ours
    std::string name;
};

Target targetOf(const QuarterEndLimits& d)
{
    switch (d.kind()) {
    case 'F': return {"PRINTFEDENDOFQUARTER@F", "Federal Quarter End Report.pdf", "Federal End of Quarter Reports"};
    case 'L': return {"PRINTLOCALENDOFQUARTER@F", "Local Quarter End Report.pdf", "Local End of Quarter Report"};
    case '1': {
        const bool layoutOf2020 = d.year() > 2020 || (d.year() == 2020 && d.period() > 1);
        return {layoutOf2020 ? "UPDATE941LIMITS_2020@F" : "UPDATE941LIMITS@F", "", "Form 941"};
    }
    case '4': return {"UPDATE944LIMITS@F", "", "Form 944"};
    case '0': return {"UPDATE940LIMITS@F", "", "Form 940"};
    case 'S': {
        static constexpr const char* reports[] = {"PRINTSTATEENDOFQUARTER@F", "PRINTSTATEENDOFQUARTER2@F",
                                                  "PRINTSTATEENDOFQUARTER3@F", "PRINTSTATEENDOFQUARTER4@F",
                                                  "PRINTSTATEENDOFQUARTER5@F"};
        static constexpr const char* names[] = {"Standard Format State End of Quarter Report",
                                                "Earnings Register for State Tax Withholdings",
                                                "State Unemployment Quarterly Tax Report",
                                                "Employer's Quarterly Wage Report",
                                                "Health Insurance Contribution Report"};
        const int format = d.stateFormat();
        if (format < 1 || format > 5)
            return {};
        return {reports[format - 1], "State Quarter End Report.pdf", names[format - 1]};
    }
    default: return {};
    }
}

// After a report: the states of the snapshot that have gone from PRSTATE come back, in one transaction on
// the file. Only what has gone is added: the rows still there may hold changes other clerks made since
// the snapshot was taken. When the transaction cannot start, nothing is written and the clerk is told.
void repairStateSettings(Session& s, const std::string& reportName)
{
    auto gone = [&s](const PRSTATE& st) { return !exists(s, PRS::KEYSTATEID, std::string(st.StateID.view())); };
    const auto& snapshot = quarterEndDefinitions(s).StateSettingsSnapshot;
    if (std::none_of(snapshot.begin(), snapshot.end(), gone))
        return;
    Transaction t(*s.database());
    if (t.begin({schemaOf<PRSTATE>().table}, quarterEndDefinitions(s).stateRepairWait) != err::None) {
        message(s,
                "A state has gone from the State Settings file during the printing of the " + reportName +
                    ".|Another user is working with the file, so it was not repaired.|Please check the states in "
                    "State Setup.",
                "State Settings Not Repaired", Icon::Exclamation);
        return;
    }
    bool repaired = true;
    for (const PRSTATE& st : snapshot) {
        if (!gone(st))
            continue;
        Alias<PRSTATE> row(s);
        row = st;
        row.RecordID = 0;   // a number of its own: a removed row's number never comes back
        if (add(row) != err::None) {
            FileErrorMessage(s, " Adding PRState");
            repaired = false;
        }
    }
    if (t.commit() != err::None) {
        FileErrorMessage(s, " Adding PRState");
        return;
    }
    if (!repaired)
        return;
    message(s,
            "It has been determined that the State Settings file was damaged by|the printing of the " + reportName +
                ".|The State Settings file has been repaired, but Norvane would like|to know about this so we can "
                "find and fix the underlying problem.|Please call Norvane's support line and report this problem|"
                "at this time. If you are not able to do so now, please make a print|screen copy of this message "
                "and report it when convenient.",
            "Damaged File Repaired, Please Report to Norvane", Icon::Exclamation);
}

} // namespace quarterenddispatch

void PRINTENDOFQUARTERSERVER(Session& s)
{
    using namespace quarterenddispatch;
    const QuarterEndLimits definition(s.buffer<PRLIMITS>());
    const Target target = targetOf(definition);
    const bool report = !target.pdf.empty();
    // The report's run takes its heading from here: a day of 0 counts on the 12th, and a day past the
    // month's keeps the last one.
    if (auto heading = employeeCountHeading(employeeCountDay(definition.countDay())))
        quarterEndSession(s).EmployeeCountHeading = *heading;

    if (report) {
        prepareDispatch(s, target.pdf);
        if (procedureExists(s, target.procedure))
            callProcedure(s, target.procedure);
        else
            message(s, "This report is not installed.", "Quarter End Report", Icon::Exclamation);
    } else if (!target.procedure.empty()) {
        callProcedure(s, target.procedure);
    }

    repairStateSettings(s, target.name);
}

} // namespace tespr
