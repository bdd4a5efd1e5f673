// The exported dialogs of the employee form: the W-4 settings and the Overview password.
#include "core/library/Library.h"
#include "employees/master/EmployeeAudit.h"

namespace tespr {

void registerEmployeeAuditExports(ExportTable& table)
{
    table.add("UPDATEPREMPW4@F", noArguments(UpdatePREmpW4));
    table.add("EDITOVPASSWORD@F", noArguments(EditOVPassword));
}

} // namespace tespr
