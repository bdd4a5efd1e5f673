#include "core/library/Library.h"
#include "reports/employee_lists/EmployeeLists.h"

namespace tespr {

void registerEmployeeListExports(ExportTable& table)
{
    // The definitions, their dispatch and the lists.
    table.add("BROWSEEMPLOYEELISTLIMITS@F", noArguments(BrowseEmployeeListLimits));
    table.addInternal("UPDATEEMPLOYEELISTLIMITS@F", noArguments(UpdateEmployeeListLimits));
    table.add("PRINTEMPLOYEELISTSERVER@F", noArguments(PRINTEMPLOYEELISTSERVER));
    table.add("PRINTEMPLOYEELISTNAMEANDNUMBER@F", noArguments(PrintEmployeeListNameandNumber));
    table.add("PRINTEMPLOYEELISTPHONE@F", noArguments(PrintEmployeeListPhone));
    table.add("PRINTEMPLOYEELISTADDRESSONLY@F", noArguments(PrintEmployeeListAddressOnly));

    // Labels, ID cards, the blank timecard and the designed list.
}

} // namespace tespr
