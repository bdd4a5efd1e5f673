#include "suite/tesap/Tesap.h"

#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void TESAP_INIT(ErrorClass* errors, IniManager* ini) { recordSiblingCall("TESAP:INIT", errors, ini); }
void TESAP_KILL() { recordSiblingCall("TESAP:KILL"); }

} // namespace tespr
