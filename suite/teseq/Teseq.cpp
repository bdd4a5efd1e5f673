#include "suite/teseq/Teseq.h"

#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void TESEQ_INIT(ErrorClass* errors, IniManager* ini) { recordSiblingCall("TESEQ:INIT", errors, ini); }
void TESEQ_KILL() { recordSiblingCall("TESEQ:KILL"); }

} // namespace tespr
