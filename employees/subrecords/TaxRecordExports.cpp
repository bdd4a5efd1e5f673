// The state and local tax forms and the dependant form in the procedure table, where the employee form
// finds them by name.
#include "core/library/Library.h"
#include "employees/subrecords/SubRecords.h"

namespace tespr {

void registerTaxRecordExports(ExportTable& table)
{
    table.addInternal("UpdatePREmployeeStateTax", noArguments(UpdatePREmployeeStateTax));
    table.addInternal("UpdatePREmployeeLocalTax", noArguments(UpdatePREmployeeLocalTax));
    table.addInternal("UpdatePREmpDep", noArguments(UpdatePREmpDep));
}

} // namespace tespr
