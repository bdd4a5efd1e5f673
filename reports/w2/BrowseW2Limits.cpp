// The list of W-2 definitions on the shared definitions frame: the family's defaults, its hand-over through
// REPORTFILTER to the W-2 run.
#include "core/definitions/Definitions.h"
#include "platform/session/Session.h"
#include "reports/w2/W2Limits.h"

namespace tespr {

const DefinitionFamily& w2Family()
{
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = std::string(kW2Family);
        d.favouritesName = "P/R W2 Report";
        d.browseProcedure = "BrowseW2Limits";
        d.browseCaption = "W-2 Printing";
        d.help = "html/PR_W2_Forms_Year_End.htm";
        d.formProcedure = "UpdateW2Limits";
        d.formCaption = "W-2 Report";
        d.adding = "Adding a W-2 Report";
        d.changing = "Changing a W-2 Report";
        d.formHelp = "html/PR_W2_Forms_Year_End.htm#pr_w2_insert_or_change_a_w2_report";
        d.handOver = DefinitionFamily::HandOver::ReportFilter;
        d.print = "PRINTW2SERVER@F";
        d.form = UpdateW2Limits;
        // The year and the file name follow the clock; the form sets them on a new definition.
        d.defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& r) {
            r.SELECTEDEMPLOYEES = 0;
            r.JobTo = "Normal";
            r.PRINTORDER = "N";
            r.QUARTER = 1;
            r.STATEFEDERAL = "N";
            r.REPORTTYPE = "A";
            r.REPORTBASEDON = "N";
            r.NONTAXDEDUCTIONS = 1;
            r.ORIENTATION = "R";
        });
        return d;
    }();
    return f;
}

void BrowseW2Limits(Session& s) { BrowseDefinitions(s, w2Family()); }

} // namespace tespr
