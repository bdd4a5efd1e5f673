// Localities (local income taxes of a state) and the province form.
#pragma once

#include "setup/taxtables/TaxTables.h"

namespace tespr {

// UpdatePRLocal (TaxTables.h): the form on one locality, opened by the state form.

// Every locality of every state by code; also the locality picker.
void BrowsePRLocal(Session& s);
// The form on one province row, opened by the state list of a Canadian company.
void UpdatePRProvince(Session& s);

void registerLocalityExports(ExportTable& table);

} // namespace tespr
