// The tax-forms export's procedures in the procedure table.
#include "core/library/Library.h"
#include "interfaces/taxforms/TaxForms.h"

namespace tespr {

void registerTaxFormsExports(ExportTable& table)
{
    table.add("BROWSEAATRIX@F", noArguments(BrowseAatrix));
    table.add("UPDATEAATRIX@F", noArguments(UpdateAatrix));
    table.add("SETUPAATRIX@F", noArguments(SetupAatrix));
    table.addInternal("AatrixExport", noArguments(AatrixExport));
}

} // namespace tespr
