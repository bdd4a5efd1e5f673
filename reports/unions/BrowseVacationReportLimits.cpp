// The list of saved time-off report definitions: add, change and delete
// through the family's form, duplicate, favourites and print, on the definitions frame.
#include "core/definitions/Definitions.h"
#include "reports/unions/UnionDefinitionForm.h"
#include "reports/unions/Unions.h"

namespace tespr {

void BrowseVacationReportLimits(Session& s) { BrowseDefinitions(s, unionFamily(UnionFamily::TimeOff)); }

} // namespace tespr
