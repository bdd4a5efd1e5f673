// The exported procedures of the deduction, fringe, union, compensation and certified tables.
#include "core/library/Exports.h"
#include "setup/paytables/PayTables.h"

namespace tespr {

void registerPayTableExports(ExportTable& table)
{
    registerCodeTableExports(table);
    registerCraftTableExports(table);
    registerDeductionExports(table);
    registerFringeExports(table);
}

} // namespace tespr
