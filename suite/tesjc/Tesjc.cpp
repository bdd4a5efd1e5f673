#include "suite/tesjc/Tesjc.h"

#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void TESJC_INIT(ErrorClass* errors, IniManager* ini) { recordSiblingCall("TESJC:INIT", errors, ini); }
void TESJC_KILL() { recordSiblingCall("TESJC:KILL"); }

} // namespace tespr
