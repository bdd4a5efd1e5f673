// Pickers over the files of the sibling modules (ledger, payables, job cost) that payroll windows call.
// Each is opened with GLOBALREQUEST 4, answers 1 with the chosen row left in the file's buffer, or 2.
#pragma once

namespace tespr {

class Session;

void BROWSEGLMASTER(Session& s);   // ledger accounts
void BROWSEAPVENDOR(Session& s);   // payables vendors
void BROWSEAPBATCH(Session& s);    // payables invoice batches
void SELECTAPBATCH(Session& s);    // the same, as the ledger module offers it
void BROWSEJCHEADER(Session& s);   // jobs
// Payables invoice batches with the number of invoices in each (exported as SELECTAPBATCHPR).
void SelectAPBatchPR(Session& s);

// The payables batch list both modules' pickers show, opened under the caller's procedure name.
void pickAPBatch(Session& s, const char* procedure);

} // namespace tespr
