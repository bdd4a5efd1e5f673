// Stand-ins for the federal tab and the built-in pay types while their own sources are not in the tree;
// each goes away by itself as soon as its header is there.
#include "setup/company/SetupJoins.h"

namespace tespr {

#if !__has_include("setup/company/FederalValues.h")
std::shared_ptr<void> attachFederalTab(Session&, FormWindow&) { return nullptr; }
#endif

#if !__has_include("setup/company/PayTypes.h")
void EnsureBuiltInOtherPayTypes(Session&) {}
#endif

} // namespace tespr
