// Start and stop entries of the TESJC library.
#pragma once

namespace tespr {

class ErrorClass;
class IniManager;

void TESJC_INIT(ErrorClass* errors, IniManager* ini);
void TESJC_KILL();

} // namespace tespr
