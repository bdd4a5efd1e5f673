// The list of quarter-end definitions on the shared definitions frame: the family's defaults, its hand-over
// through REPORTFILTER, and the federal return keys of the list. Each opening takes the copy of the state
// settings that the dispatcher checks the file against after a report.
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/quarter_end/QuarterEndLimits.h"
#include "reports/quarter_frame/QuarterEndFrame.h"

namespace tespr {

const DefinitionFamily& quarterEndFamily()
{
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = std::string(kQuarterEndFamily);
        d.favouritesName = "P/R End of Quarter Report";
        d.browseProcedure = "BrowseQuarterEndLimits";
        d.browseCaption = "Quarter End Reports";
        d.help = "html/PR_Quarter_End_Reports.htm";
        d.formProcedure = "UpdateQuarterEndLimits";
        d.formCaption = "Quarter End Report";
        d.adding = "Adding a Quarter End Report";
        d.changing = "Changing a Quarter End Report";
        d.formHelp = "html/PR_Quarter_End_Reports.htm#pr_insert_or_change_a_quarter_end_report_";
        d.handOver = DefinitionFamily::HandOver::ReportFilter;
        d.print = "PRINTQUARTERENDDEFINITION";
        d.form = UpdateQuarterEndLimits;
        // A new definition and "Load Defaults"; the form adds the period of the day (its clock) and fills
        // what a stored definition may leave blank.
        d.defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& r) {
            r.STATEFEDERAL = "F";
            r.PRINTINACTIVE = 1;
            r.REPORTTYPE = "1";
            r.BarColor = kQuarterEndBarColour;
            r.REFFROM = kHealthAnnualLimit;
        });
        // The federal return keys open their windows without the highlighted definition.
        d.chords = {
            {Key::F5, {.shift = true}, tableProcedure("UPDATE941LIMITS@F")},
            {Key::F8, {.shift = true}, tableProcedure("PRINT940@F")},
            {Key::F12, {.shift = true}, tableProcedure("PRINT940EZ@F")},
        };
        return d;
    }();
    return f;
}

void printQuarterEndDefinition(Session& s)
{
    callProcedure(s, "PRINTENDOFQUARTERSERVER@F");
    if (!quarterEndSession(s).futaOverLimit.empty() && procedureExists(s, "ADJUSTFUTA@F"))
        callProcedure(s, "ADJUSTFUTA@F");
}

void BrowseQuarterEndLimits(Session& s)
{
    // The copy the dispatcher checks the state settings against after each report, retaken at each opening.
    takeStateSettingsSnapshot(s);
    BrowseDefinitions(s, quarterEndFamily());
}

} // namespace tespr
