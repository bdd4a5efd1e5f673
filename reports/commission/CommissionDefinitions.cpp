// The commission family's list of saved definitions: both kinds in one browse, the form of the highlighted
// row's kind, and the print of the report the definition names. The managers' rate rows go with their
// definition when it is deleted (the file's ownership rule) and are not copied by Duplicate.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "reports/commission/Commission.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace commissiondefinitions {

inline constexpr long kLightGreen = 14155735;

bool isKind(const PRLIMITS& d, std::string_view kind) { return upper(clip(d.Report.view())) == upper(kind); }

// A new definition and "Load Defaults" (the frame keeps id, kind, title and owner).
void standardDefaults(PRLIMITS& d)
{
    d.PRINTORDER = "A";
    d.PRINTINACTIVE = 1;
    d.REPORTTYPE = "C";
    d.OTHERINCOME = 1;
    d.BarColor = kLightGreen;
}
void profitShareDefaults(PRLIMITS& d) { d.BarColor = kLightGreen; }

// The browse's form: on Add the clerk chooses the kind; otherwise the kind of the row decides.
void definitionForm(Session& s)
{
    if (s.GLOBALREQUEST == InsertRecord) {
        const int answer = message(s, "Add a standard commission report or a customized|Profit Sharing report?",
                                   "Select Report Type", Icon::Question, "&Standard|&Profit Sharing|&Cancel");
        if (answer == 1)
            UpdateCommissionReportLimits(s);
        else if (answer == 2)
            UpdateCommissionProfitShareReport(s);
        else
            s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    if (isKind(s.buffer<PRLIMITS>(), kCommissionReport))
        UpdateCommissionReportLimits(s);
    else
        UpdateCommissionProfitShareReport(s);
}


DefinitionFamily base()
{
    DefinitionFamily d;
    d.favouritesName = "P/R Commission Report";
    d.browseProcedure = "BrowseCommissionReportLimits";
    d.browseCaption = "Commission Report";
    d.help = "html/pr_commissions_report.htm";
    d.handOver = DefinitionFamily::HandOver::ReportFilter;
    d.print = "PRINTCOMMISSIONDEFINITION";
    // A copy takes the definition's lists; a profit-sharing copy starts without managers.
    d.duplicatesLists = true;
    return d;
}

} // namespace commissiondefinitions

const DefinitionFamily& commissionFamily()
{
    using namespace commissiondefinitions;
    static const DefinitionFamily f = [] {
        DefinitionFamily d = base();
        d.report = std::string(kCommissionReport);
        d.alsoLists = {std::string(kProfitShareReport)};
        d.formProcedure = "UpdateCommissionReportLimits";
        d.formCaption = "Commission Report";
        d.adding = "Adding a Commission Report";
        d.changing = "Changing a Commission Report";
        d.formHelp = "html/pr_commissions_report.htm#pr_cmr_addchange";
        d.form = definitionForm;
        d.defaults = std::function<void(PRLIMITS&)>(standardDefaults);
        return d;
    }();
    return f;
}

const DefinitionFamily& profitShareFamily()
{
    using namespace commissiondefinitions;
    static const DefinitionFamily f = [] {
        DefinitionFamily d = base();
        d.report = std::string(kProfitShareReport);
        d.formProcedure = "UpdateCommissionProfitShareReport";
        d.formCaption = "Profit Sharing Report";
        d.adding = "Adding a Profit Sharing Report";
        d.changing = "Changing a Profit Sharing Report";
        d.formHelp = "html/pr_commissions_report.htm";
        d.form = definitionForm;
        d.defaults = std::function<void(PRLIMITS&)>(profitShareDefaults);
        return d;
    }();
    return f;
}

void printCommissionDefinition(Session& s)
{
    const std::string report = commissionReportProcedure(s);
    if (!procedureExists(s, report)) {
        message(s, "This report cannot be printed in this version.", "Commission Report", Icon::Exclamation);
        return;
    }
    callProcedure(s, report);
}

void BrowseCommissionReportLimits(Session& s) { BrowseDefinitions(s, commissionFamily()); }

std::string commissionReportProcedure(Session& s)
{
    const PRLIMITS& d = s.buffer<PRLIMITS>();
    if (!commissiondefinitions::isKind(d, kCommissionReport))
        return "PRINTCOMMISSIONPROFITSHAREREPORT@F";
    return upper(clip(d.REPORTTYPE.view())) == "P" ? "PRINTEMPLOYEEPROFITREPORT@F" : "PRINTCOMMISSIONREPORT@F";
}

} // namespace tespr
