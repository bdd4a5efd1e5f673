// Start and stop entries of the TESM2 library.
#pragma once

namespace tespr {

class ErrorClass;
class IniManager;

void TESM2_INIT(ErrorClass* errors, IniManager* ini);
void TESM2_KILL();

} // namespace tespr
