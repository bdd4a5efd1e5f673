// The employee master's entries in the procedure table.
#include "core/library/Library.h"
#include "employees/master/Employees.h"

namespace tespr {

void registerEmployeeExports(ExportTable& table)
{
    table.add("UPDATEPREMP@F", noArguments(UpdatePREmp));
}

} // namespace tespr
