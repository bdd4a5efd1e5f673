// "Unemployment Reports": the family's definitions, from which one prints.
#include "core/definitions/Definitions.h"
#include "reports/w2/Unemployment.h"

namespace tespr {

void BrowseUnempLimits(Session& s) { BrowseDefinitions(s, unemploymentFamily()); }

} // namespace tespr
