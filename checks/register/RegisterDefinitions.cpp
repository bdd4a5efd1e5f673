// The check register's family of saved definitions ("PR Check Register" rows of GLLIMITS, deduction lists
// owned "GLLimits") on the shared definitions frame, and its list, from which a definition prints.
#include "checks/register/Register.h"
#include "core/definitions/Definitions.h"

namespace tespr {

const DefinitionFamily& checkRegisterFamily()
{
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.file = DefinitionFile::GLLimits;
        d.report = "PR Check Register";
        d.favouritesName = "P/R Check Register";
        d.browseProcedure = "BrowsePRCheckRegisterLimits";
        d.browseCaption = "Payroll Check Register Listing";
        d.help = "html/PR_Check_Register_Listing.htm";
        d.formProcedure = "UpdatePRCheckRegisterLimits";
        d.formCaption = "Update the GLLimits File";
        d.adding = "Adding a PR Check Register Report";
        d.changing = "Changing a PR Check Register Report";
        d.formHelp = "html/PR_Check_Register_Listing.htm#pr_insert_or_change_a_payroll_check_register_report_screen";
        d.handOver = DefinitionFamily::HandOver::ReportFilter;
        d.print = "PRINTPRCKREGISTER@F";
        d.form = UpdatePRCheckRegisterLimits;
        // A copy starts without a deduction list; Load Defaults clears the switch and leaves the list.
        d.duplicatesLists = false;
        d.defaultsKeepLists = true;
        d.closeCompletes = true;
        d.notices = Icon::Information;
        d.confirms = Icon::Exclamation;
        d.uses = {.title = "?GLL:REPORTTITLE",
                  .owner = "?GLL:USERID",
                  .lock = "?GLL:LOCKED",
                  .loadDefaults = "?DEFAULTS",
                  .saveAndPrint = "?PRINT",
                  .locator = "?LOC:LOCATOR",
                  .favourite = "?MEMORIZE",
                  .duplicate = "?DUPLICATE",
                  .print = "?PRINT"};
        return d;
    }();
    return f;
}

void BrowsePRCheckRegisterLimits(Session& s) { BrowseDefinitions(s, checkRegisterFamily()); }

} // namespace tespr
