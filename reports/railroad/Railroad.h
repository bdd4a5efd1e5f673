// The railroad retirement reports: the saved railroad definitions (Form CT-1, DC-1 and the Board's
// BA-3, BA-6a and BA-11) and the CT-1 setup. Other subsystems reach them through the procedure table.
#pragma once

namespace tespr {

class Session;
class ExportTable;

// Enters the railroad browse and the CT-1 setup in the procedure table.
void registerRailroadExports(ExportTable& table);

// The list of railroad definitions (BROWSERRLIMITS@F), caption "Railroad Reports".
void BrowseRRLimits(Session& s);

} // namespace tespr
