// The deduction family of saved definitions ("Deduction Report" rows of PRLIMITS) on the shared definitions
// frame: its list, its defaults, and its print, which sends a 401(k) export definition to the 401(k) rows
// and every other to the deduction report.
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "reports/earnings/DeductionReports.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace deductionfamily {

// What a new definition and "Load Defaults" share; a new one also takes this year and qualifying wages (the
// form's own priming).
void commonDefaults(PRLIMITS& d)
{
    d.OTHERINCOME = 1;
    d.PRINTINACTIVE = 1;
    d.PRINTORDER = "A";
    d.BarColor = kLightGreenBars;
}

} // namespace deductionfamily

const DefinitionFamily& deductionReportFamily()
{
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = kDeductionFamily;
        d.favouritesName = "P/R Deduction Report";
        d.browseProcedure = "BrowseDeductionReportLimits";
        d.browseCaption = "Payroll Deduction Report";
        d.help = "html/PR_Deduction_Report.htm";
        d.formProcedure = "UpdateDeductionReportLimits";
        d.formCaption = "Deduction Report";
        d.adding = "Adding a Deduction Report";
        d.changing = "Changing a Deduction Report";
        d.formHelp = "html/pr_deduction_report.htm#pr_dr_addchange";
        d.handOver = DefinitionFamily::HandOver::ReportFilter;
        d.print = "PRINTDEDUCTIONDEFINITION";
        d.form = UpdateDeductionReportLimits;
        d.defaults = std::function<void(PRLIMITS&)>(deductionfamily::commonDefaults);
        return d;
    }();
    return f;
}

void BrowseDeductionReportLimits(Session& s) { BrowseDefinitions(s, deductionReportFamily()); }

void printDeductionDefinition(Session& s)
{
    callProcedure(s, s.buffer<PRLIMITS>().INCLUDEOTHER == Export401k ? "VIEW401KEXPORTFILE@F" : "PRINTDEDUCTIONREPORT@F");
}

} // namespace tespr
