// Procedures the state form and list open that are built elsewhere: the state rate forms and windows,
// the tax table form, and the ledger and payables pickers; the locality and province forms and the
// payroll batch picker come with their own headers.
#pragma once

#include "setup/taxtables/Localities.h"
#include "suite/pickers/Pickers.h"

namespace tespr {

class Session;

void UpdatePRStWC(Session& s);
void UpdatePRStLiab(Session& s);
void IncreaseStateWC(Session& s);
void IncreaseStateLB(Session& s);
void UpdatePRStateAddWC(Session& s);
void UpdatePRTaxTbl(Session& s);
void BROWSEGLMASTER(Session& s);
void BROWSEAPVENDOR(Session& s);

} // namespace tespr
