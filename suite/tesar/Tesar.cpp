#include "suite/tesar/Tesar.h"

#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void TESAR_INIT(ErrorClass* errors, IniManager* ini) { recordSiblingCall("TESAR:INIT", errors, ini); }
void TESAR_KILL() { recordSiblingCall("TESAR:KILL"); }

} // namespace tespr
