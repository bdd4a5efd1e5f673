// The electronic W-2 file writer and the unemployment report with its definitions, as the procedure table
// enters them (registerW2FileExports, W2.h).
#pragma once

namespace tespr {

class Session;

// "Creating Export File": the electronic W-2 file of the W-2 definition whose id REPORTFILTER holds.
void PrintW2Mag(Session& s);

// The unemployment report of the definition whose id REPORTFILTER holds, and the list and form of the
// "Unemployment" definitions.
void PrintUnemp(Session& s);
void BrowseUnempLimits(Session& s);
void UpdateUnempLimits(Session& s);

} // namespace tespr
