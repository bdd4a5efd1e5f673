// The list of saved month-end union definitions: add, change and delete through the family's form, duplicate,
// favourites and print through the dispatcher, which picks the detail or the summary report.
#include "core/definitions/Definitions.h"
#include "reports/unions/UnionDefinitionForm.h"
#include "reports/unions/Unions.h"

namespace tespr {

void BrowsePRUnionReportLimits(Session& s) { BrowseDefinitions(s, unionFamily(UnionFamily::MonthEnd)); }

} // namespace tespr
