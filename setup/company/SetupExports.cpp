// The payroll setup window's exports.
#include "core/library/Library.h"
#include "setup/company/CompanySetup.h"

namespace tespr {

void registerCompanySetupExports(ExportTable& table) { table.add("UPDATEPRSETUP@F", noArguments(UpdatePRSetup)); }

} // namespace tespr
