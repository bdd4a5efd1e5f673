// The compensation and liability code pickers, kept with the code dictionaries.
#pragma once

namespace tespr {

class Session;

void BrowsePRWC(Session& s);
void BrowsePRLiab(Session& s);

} // namespace tespr
