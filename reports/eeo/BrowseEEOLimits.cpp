// The list of EEO definitions on the shared definitions frame.
#include "core/definitions/Definitions.h"
#include "reports/eeo/Eeo.h"

namespace tespr {

void BrowseEEOLimits(Session& s) { BrowseDefinitions(s, eeoFamily()); }

} // namespace tespr
