// Start and stop entries of the TESGL library.
#pragma once

namespace tespr {

class ErrorClass;
class IniManager;

void TESGL_INIT(ErrorClass* errors, IniManager* ini);
void TESGL_KILL();

} // namespace tespr
