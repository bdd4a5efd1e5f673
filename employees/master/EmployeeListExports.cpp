// The employee list's entries in the procedure table.
#include "employees/master/EmployeeList.h"

#include "core/library/Library.h"

namespace tespr {

void registerEmployeeListExports(ExportTable& table)
{
    table.add("BROWSEPREMP@F", noArguments(BrowsePREmp));
    table.add("SELECTSUPER@F", noArguments(SelectSuper));
    table.add("TOGGLEEASYAUTOENTRYPR@F", noArguments(TOGGLEEASYAUTOENTRYPR));
    table.addInternal("SEARCHPREMP@F", noArguments(SearchPREmp));
}

} // namespace tespr
