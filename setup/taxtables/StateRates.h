// The states' compensation and liability rates: the rate forms, the lookups over all states, the rate
// increase and the additional hourly compensation of a state.
#pragma once

#include "setup/taxtables/TaxTables.h"

namespace tespr {

// UpdatePRStWC and UpdatePRStLiab (TaxTables.h): the forms of one rate row, opened by the state and
// province forms' rate lists.

// Every rate of the state in the buffer changed by one percent; the caller refreshes its list afterwards.
void IncreaseStateWC(Session& s);
void IncreaseStateLB(Session& s);

// The additional hourly compensation of the state in the buffer, edited there; the caller saves the state.
void UpdatePRStateAddWC(Session& s);

// Read-only lists of every state's rates (exported).
void BrowsePRWCState(Session& s);
void BrowsePRLBState(Session& s);

void registerStateRateExports(ExportTable& table);

} // namespace tespr
