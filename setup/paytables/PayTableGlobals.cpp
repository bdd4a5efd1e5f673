// The data library's globals that other subsystems reach through the pay tables' public header.
#include "platform/session/Session.h"
#include "setup/paytables/Crafts.h"
#include "setup/paytables/Deductions.h"

namespace tespr {

int& genericVariant(Session& s) { return s.slot<ProductVariant>().GENERIC; }
int& premiumTracking(Session& s) { return s.slot<PremiumTracking>().TRACKPREMIUM; }

} // namespace tespr
