// Procedures the deduction form opens that are built elsewhere: the payables batch pickers.
#pragma once

namespace tespr {

class Session;

// The payroll's payables batch picker (leaves the batch in the APBATCH buffer).
void SelectAPBatchPR(Session& s);
// The ledger library's payables batch picker (leaves the batch in the APBATCH buffer).
void SELECTAPBATCH(Session& s);

} // namespace tespr
