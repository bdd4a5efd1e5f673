// "Payroll Forms": the tax-forms export definitions ("Aatrix" rows of PRLIMITS) on the shared definitions
// frame. Adding and changing need the forms program's list of forms; "&Print" runs the export.
#include <fstream>

#include "core/library/Library.h"
#include "interfaces/taxforms/TaxForms.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Paths.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "core/definitions/Definitions.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

std::filesystem::path taxFormsListFile(Session& s)
{
    // A data folder no clerk's path may reach has no list to read.
    const ClerkPath folder = taxFormsDataFolder(s, readTaxFormsFolders(s).data);
    return folder ? folder.path / "forms.txt" : std::filesystem::path();
}

const DefinitionFamily& taxFormsFamily()
{
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = "Aatrix";
        d.favouritesName = "P/R Aatrix Payroll Forms";
        d.browseProcedure = "BrowseAatrix";
        d.browseCaption = "Payroll Forms";
        d.help = "html/PR_Generate_Forms.htm";
        d.formProcedure = "UpdateAatrix";
        d.formCaption = "View Record";
        d.adding = "Adding a Form";
        d.changing = "Changing a Form";
        d.formHelp = "html/PR_Generate_Forms.htm#pr_gf_insert";
        d.print = "AatrixExport";
        d.form = UpdateAatrix;
        d.duplicates = false;
        d.formLoadDefaults = false;
        d.formSaveAndPrint = false;
        d.defaults = [](PRLIMITS& l) { l.REPORTTYPE = "F"; };
        d.mayEdit = [](Session& s) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(taxFormsListFile(s), ec))
                return true;
            message(s,
                    "Either Aatrix Software has not been installed on this machine or is not properly configured.",
                    "Aatrix Configuration Error", Icon::Information);
            return false;
        };
        d.buttons.push_back({"?Configure", "Configure Aatrix Interface", SetupAatrix});
        return d;
    }();
    return f;
}

void BrowseAatrix(Session& s)
{
    // Both folder keys exist once the browse has been opened.
    writeTaxFormsFolders(s, readTaxFormsFolders(s));
    BrowseDefinitions(s, taxFormsFamily());
}

} // namespace tespr
