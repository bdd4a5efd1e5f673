#include "core/library/Library.h"
#include "employees/subrecords/SubRecords.h"

namespace tespr {

void registerEmployeeDeductionExports(ExportTable& table)
{
    table.add("UPDATEPREMPLOYEEDEDUCTION@F", noArguments(UpdatePREmployeeDeduction));
    table.add("UPDATEVACATION@F", noArguments(UpdateVacation));
    // The employee form's "Time Off Accruals" command.
    table.add("EDITTIMEOFFACCRUALS@F", noArguments(EditTimeOffAccruals));
}

} // namespace tespr
