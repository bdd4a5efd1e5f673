// The "LB Audit" definition family, its list on the shared definitions frame, the family's module data and
// the selection its reports apply (the audit frame's, on the liability fields of the lines).
#include "core/definitions/Definitions.h"
#include "platform/runtime/Clock.h"
#include "platform/session/Session.h"
#include "reports/liability/Liability.h"
#include "suite/tesdata/PRDETAIL.h"

namespace tespr {

namespace lbdefinitions {

// A slot of its own, so that the WC module and this one never share their lines.
struct Module {
    AuditModule audit;
};

} // namespace lbdefinitions

AuditModule& lbAuditModule(Session& s) { return s.slot<lbdefinitions::Module>().audit; }

WcLimits lbLimits(const PRLIMITS& row, Date today)
{
    WcLimits d(row);
    if (d.row.SELECTEDDATES == 1 && d.row.DATETO.dayNumber() == 0 && today.dayNumber() != 0)
        d.row.DATETO = today + 1000;
    if (d.row.SELECTEDFP == 1 && d.row.FPTO == 0)
        d.row.FPTO = 57599;
    // Ranges only; the switches of the WC family the liability form does not offer stay off.
    if (d.row.SELECTEDJOBS != 1)
        d.row.SELECTEDJOBS = 0;
    if (d.row.SELECTEDCOSTCODES != 1)
        d.row.SELECTEDCOSTCODES = 0;
    d.row.PRIORYEAR = 0;
    d.row.COLORBARS = 0;
    return d;
}

LineSelection lbSelection(Session& s, const AuditRun& run)
{
    const WcLimits d = lbLimits(run.definition, s.clock().today());
    return LineSelection(s, d, {&PRDETAIL::LiabID, &PRDETAIL::LBState},
                         d.type() == 2 ? AuditDates::PeriodEnd : AuditDates::LineDate, AuditPeriods::Posted,
                         run.module.EmployeeUDActive);
}

const DefinitionFamily& lbAuditFamily()
{
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = std::string(kLbAuditFamily);
        d.favouritesName = "P/R Gen Liability Audit Report";
        d.browseProcedure = "BrowseLBAuditLimits";
        d.browseCaption = "General Liability Audit";
        d.help = "html/PR_General_Liability_Audit.htm";
        d.formProcedure = "UpdateLBAuditLimits";
        d.formCaption = "LB Audit Report";
        d.adding = "Adding a General Liability Audit Report";
        d.changing = "Changing a Gen Liability Audit Report";
        d.formHelp = "html/PR_General_Liability_Audit.htm#pr_general_liability_audit_insert_or_change_a_gla_report";
        d.handOver = DefinitionFamily::HandOver::ReportFilter;
        d.print = "PRINTLBSERVER@F";
        d.form = UpdateLBAuditLimits;
        // "Load Defaults" leaves the employee list as it is.
        d.defaultsKeepLists = true;
        d.defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& r) {
            r.LABOR = r.MATERIAL = r.SUBCONTRACT = r.EQUIPMENT = r.GENERAL = r.BURDEN = 1;
            r.WCREPORTTYPE = 1;
            r.QUARTER = 1;
            r.ORIENTATION = "P";
        });
        return d;
    }();
    return f;
}

void BrowseLBAuditLimits(Session& s) { BrowseDefinitions(s, lbAuditFamily()); }

} // namespace tespr
