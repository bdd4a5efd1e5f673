// Start and stop entries of the TESEQ library.
#pragma once

namespace tespr {

class ErrorClass;
class IniManager;

void TESEQ_INIT(ErrorClass* errors, IniManager* ini);
void TESEQ_KILL();

} // namespace tespr
