#include "suite/tesm2/Tesm2.h"

#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void TESM2_INIT(ErrorClass* errors, IniManager* ini) { recordSiblingCall("TESM2:INIT", errors, ini); }
void TESM2_KILL() { recordSiblingCall("TESM2:KILL"); }

} // namespace tespr
