// The list of saved employee-list definitions: add, change and delete through the family's form,
// duplicate, favourites and print through the dispatcher.
#include "core/definitions/Definitions.h"
#include "reports/employee_lists/EmployeeListDefinition.h"
#include "reports/employee_lists/EmployeeLists.h"

namespace tespr {

void BrowseEmployeeListLimits(Session& s) { BrowseDefinitions(s, employeelists::employeeListFamily()); }

} // namespace tespr
