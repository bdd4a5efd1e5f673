#pragma once

#include <string>
#include <string_view>

#include "setup/taxtables/TaxTables.h"   // stateNameOf

namespace tespr {

class Session;
class ExportTable;

// Whether a state code is a Canadian province; only a whole code counts ("CM" is not one).
bool isProvinceCode(std::string_view code);

// The states (or a Canadian company's provinces), also the state picker.
void BrowsePRState(Session& s);
// The provinces alone (the host may open it).
void BrowsePRProvince(Session& s);
// The form on one state row.
void UpdatePRState(Session& s);

void registerStateTaxExports(ExportTable& table);

} // namespace tespr
