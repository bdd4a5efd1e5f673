// Procedures the state form and list open that are built elsewhere: the state rate forms and windows,
// the locality and province forms, and the ledger and payables pickers.
#pragma once

namespace tespr {

class Session;

void UpdatePRStWC(Session& s);
void UpdatePRStLiab(Session& s);
void IncreaseStateWC(Session& s);
void IncreaseStateLB(Session& s);
void UpdatePRStateAddWC(Session& s);
void UpdatePRLocal(Session& s);
void UpdatePRProvince(Session& s);
void BROWSEGLMASTER(Session& s);
void BROWSEAPVENDOR(Session& s);
void SelectAPBatchPR(Session& s);

} // namespace tespr
