// The exported procedures of the tax tables.
#include "core/library/Exports.h"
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
