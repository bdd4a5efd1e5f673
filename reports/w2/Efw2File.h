// The electronic W-2 file writer, as the procedure table enters it (registerW2Exports, W2.h).
#pragma once

namespace tespr {

class Session;

// "Creating Export File": the electronic W-2 file of the W-2 definition whose id REPORTFILTER holds.
void PrintW2Mag(Session& s);

} // namespace tespr
