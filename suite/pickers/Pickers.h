// Pickers over the files of the sibling modules (ledger, payables, job cost) that payroll windows call.
// Each is opened with GLOBALREQUEST 4, answers 1 with the chosen row left in the file's buffer, or 2.
#pragma once

#include <cstdint>

#include "platform/runtime/Str.h"
#include "platform/window/Form.h"

namespace tespr {

class Session;

void BROWSEGLMASTER(Session& s);   // ledger accounts
void BROWSEGLFISCAL(Session& s);   // fiscal periods, latest first
void BROWSEAPVENDOR(Session& s);   // payables vendors
void BROWSEAPBATCH(Session& s);    // payables invoice batches
void SELECTAPBATCH(Session& s);    // the same, as the ledger module offers it
void BROWSEJCHEADER(Session& s);   // jobs
void BROWSEJCCODE(Session& s);     // job cost codes; opens on the code in the buffer
// Payables invoice batches with the number of invoices in each (exported as SELECTAPBATCHPR).
void SelectAPBatchPR(Session& s);

// The lookups of code fields over these pickers, for a form's `w.lookup(ledgerAccount(PRS.TaxAccount).on(use))`:
// the picker opens on the field's code and a pick copies its code back. A blank account that is not
// required, and a vendor or batch of 0, name none and are not looked up. Without a field of the window's
// own, the lookup makes the entry with the picture given here.
Lookup ledgerAccount(Str<12>& field);
Lookup payablesVendor(std::uint32_t& field, std::string picture = "@n6b");
// `picker` is the batch list the form offers: BROWSEAPBATCH, SELECTAPBATCH or SelectAPBatchPR.
Lookup payablesBatch(std::uint16_t& field, std::string picture = "@n4b", Procedure picker = BROWSEAPBATCH);

} // namespace tespr
