// The earnings family of saved definitions ("Earnings Detail" rows of PRLIMITS) on the shared definitions
// frame: its defaults, its hand-over through DECIMALVARIABLE to its dispatcher, and its list, in which
// Shift+F6 starts the earnings detail repair.
#include "core/definitions/Definitions.h"
#include "reports/earnings/EarningsDefinitions.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

const DefinitionFamily& earningsFamily()
{
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = "Earnings Detail";
        d.favouritesName = "P/R Earnings Detail Report";
        d.browseProcedure = "BrowseEarningsDetailLimits";
        d.browseCaption = "Earnings Detail Report";
        d.help = "html/PR_Earnings_Detail.htm";
        d.formProcedure = "UpdateEarningsDetailLimits";
        d.formCaption = "Update Limits for Employee Earnings Report";
        d.adding = "Adding an Earnings Detail Report";
        d.changing = "Changing an Earnings Detail Report";
        d.formHelp = "html/PR_Earnings_Detail.htm#pr_insert_or_change_an_earnings_detail_report";
        d.handOver = DefinitionFamily::HandOver::DecimalVariable;
        d.print = "PRINTPREARNINGSSERVER@F";
        d.form = UpdateEarningsDetailLimits;
        d.defaults = [](PRLIMITS& r) {
            r.PAIDEARNINGS = 1;
            r.UNPAIDEARNINGS = 1;
            r.SKIPNOEARNINGS = 1;
            r.PRINTINACTIVE = 1;
            r.PRINTORDER = "A";
            r.LABELFORMAT = "D";
            r.W2Filename = "All";
            r.WCREPORTTYPE = 1;
        };
        d.fullHeight = true;
        d.chords = {{Key::F6, {.shift = true}, RepairEarningsDetail}};
        return d;
    }();
    return f;
}

void BrowseEarningsDetailLimits(Session& s) { BrowseDefinitions(s, earningsFamily()); }

} // namespace tespr
