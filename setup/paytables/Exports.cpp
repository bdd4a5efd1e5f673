// The exported procedures of the deduction, fringe, union, compensation and certified tables.
#include "core/library/Library.h"
#include "setup/paytables/Codes.h"
#include "setup/paytables/Crafts.h"
#include "setup/paytables/Deductions.h"
#include "setup/paytables/Fringes.h"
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
