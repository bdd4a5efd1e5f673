// The exported procedures of the tax tables.
#include "core/library/Library.h"
#include "setup/taxtables/FederalTaxes.h"
#include "setup/taxtables/Localities.h"
#include "setup/taxtables/StateRates.h"
#include "setup/taxtables/StateTaxes.h"
#include "setup/taxtables/TaxTableForms.h"
#include "setup/taxtables/TaxTables.h"

namespace tespr {

void registerTaxTableExports(ExportTable& table)
{
    registerFederalTaxExports(table);
    registerStateTaxExports(table);
    registerStateRateExports(table);
    registerTaxTableFormExports(table);
    registerLocalityExports(table);
}

} // namespace tespr
