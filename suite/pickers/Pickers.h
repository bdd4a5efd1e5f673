// Pickers over the files of the sibling modules (ledger, payables, job cost) that payroll windows call.
// Each is opened with GLOBALREQUEST 4, answers 1 with the chosen row left in the file's buffer, or 2.
#pragma once

#include "platform/window/Browse.h"

namespace tespr {

class Session;

void BROWSEGLMASTER(Session& s);   // ledger accounts
void BROWSEAPVENDOR(Session& s);   // payables vendors
void BROWSEAPBATCH(Session& s);    // payables invoice batches
void SELECTAPBATCH(Session& s);    // the same, as the ledger module offers it
void BROWSEJCHEADER(Session& s);   // jobs
// Payables invoice batches with the number of invoices in each (exported as SELECTAPBATCHPR).
void SelectAPBatchPR(Session& s);

// A list that only picks: no add, change or delete, and no Help button (F1 still shows its help).
class PickerWindow : public BrowseWindow {
public:
    using BrowseWindow::BrowseWindow;

    bool init() override
    {
        BrowseWindow::init();
        for (const char* use : {"?Insert", "?Change", "?Delete", "?Help"})
            window().control(use).hide();
        return true;
    }
};

} // namespace tespr
