#include "suite/tesgl/Tesgl.h"

#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void TESGL_INIT(ErrorClass* errors, IniManager* ini) { recordSiblingCall("TESGL:INIT", errors, ini); }
void TESGL_KILL() { recordSiblingCall("TESGL:KILL"); }

} // namespace tespr
