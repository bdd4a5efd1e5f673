#include "core/library/Library.h"
#include "reports/employee_lists/EmployeeLists.h"

namespace tespr {

void registerEmployeeListReportExports(ExportTable& table)
{
    // The definitions, their dispatch and the lists.
    table.add("BROWSEEMPLOYEELISTLIMITS@F", noArguments(BrowseEmployeeListLimits));
    table.addInternal("UPDATEEMPLOYEELISTLIMITS@F", noArguments(UpdateEmployeeListLimits));
    table.add("PRINTEMPLOYEELISTSERVER@F", noArguments(PRINTEMPLOYEELISTSERVER));
    table.add("PRINTEMPLOYEELIST@F", noArguments(PrintEmployeeList));
    table.add("PRINTEMPLOYEELISTNAMEANDNUMBER@F", noArguments(PrintEmployeeListNameandNumber));
    table.add("PRINTEMPLOYEELISTPHONE@F", noArguments(PrintEmployeeListPhone));
    table.add("PRINTEMPLOYEELISTADDRESSONLY@F", noArguments(PrintEmployeeListAddressOnly));

    // Labels, ID cards, the blank timecard and the designed list.
    table.add("PRAVERY5160@F", noArguments(PRAvery5160));
    table.add("PRAVERY5161@F", noArguments(PRAvery5161));
    table.add("PRAVERY5366@F", noArguments(PRAvery5366));
    table.add("PRAVERY4143@F", noArguments(PRAvery4143));
    table.add("PRAVERY5385@F", noArguments(PRAvery5385));
    table.add("PRINTTIMECARD@F", noArguments(PrintTimecard));
    table.add("PRINTIDCARDS@F", noArguments(PrintIDCards));
    table.addInternal("DESIGNIDCARDS", noArguments(DesignIDCards));
    table.add("PRINTEMPLOYEELISTQL@F", noArguments(PrintEmployeeListQL));
}

} // namespace tespr
