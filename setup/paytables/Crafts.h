// Certified payroll codes, billing crafts and billing craft tables: the lists, pickers and forms.
#pragma once

#include <string>

#include "setup/paytables/PayTables.h"

namespace tespr {

class Session;
class ExportTable;

// Whether premium hours are tracked (TRACKPREMIUM of the data library: 1 = tracked).
struct PremiumTracking {
    int TRACKPREMIUM = 0;
};

void BrowsePRCert(Session& s);
void BrowsePRBCraft(Session& s);
void BrowsePRCTable(Session& s);
void UpdatePRCTable(Session& s);
void UpdatePRCTDet(Session& s);
void BrowsePRCTDet(Session& s);
void BrowsePRUnHd(Session& s);

void registerCraftTableExports(ExportTable& table);

} // namespace tespr
