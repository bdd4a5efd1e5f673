// The reprint's family of saved definitions ("Print Pay Stubs" rows of PRLIMITS) on the shared definitions
// frame, and its list, from which the highlighted definition prints.
#include "checks/stubs/Stubs.h"
#include "core/definitions/Definitions.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

const DefinitionFamily& payStubFamily()
{
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = "Print Pay Stubs";
        d.browseProcedure = "BrowsePrintPayStubs";
        d.browseCaption = "Reprint Paycheck Stubs";
        d.help = "html/PR_Reprint_Paycheck_Stubs.htm";
        d.formProcedure = "UpdatePrintPayStubs";
        d.formCaption = "Check Stub Reprint Report";
        d.adding = "Adding a Check Stub Reprint Report";
        d.changing = "Changing a Check Stub Reprint Report";
        d.formHelp = "html/PR_Reprint_Paycheck_Stubs.htm#InsertChange";
        d.handOver = DefinitionFamily::HandOver::ReportFilter;
        d.print = "PRINTPAYSTUBS@F";
        d.form = UpdatePrintPayStubs;
        d.duplicates = false;
        d.favourites = false;
        d.defaultsKeepLists = true;
        return d;
    }();
    return f;
}

void BrowsePrintPayStubs(Session& s) { BrowseDefinitions(s, payStubFamily()); }

} // namespace tespr
