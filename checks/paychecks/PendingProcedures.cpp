// Procedures of this module not written yet; each is removed from here when its own file lands.
#include "checks/paychecks/Paychecks.h"
#include "checks/paychecks/PaycheckWork.h"

namespace tespr {

void CREATEPRCPRINT(Session&) {}
void CREATEPRCPRINTSAVED(Session&) {}
void PRINTCHECKSERVER(Session&) {}
void PRINTALIGNMENTPRCHECK(Session&) {}
void SwapPaperWindow(Session&) {}
void DDepPaperWindow(Session&) {}
std::string GETPAYPERIODDISPLAY(Session&, Date, std::uint8_t) { return {}; }
void CheckReprintWindow(Session&) {}

} // namespace tespr
