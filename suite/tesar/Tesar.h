// Start and stop entries of the TESAR library.
#pragma once

namespace tespr {

class ErrorClass;
class IniManager;

void TESAR_INIT(ErrorClass* errors, IniManager* ini);
void TESAR_KILL();

} // namespace tespr
