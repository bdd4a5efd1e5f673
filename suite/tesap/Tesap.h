// Start and stop entries of the TESAP library.
#pragma once

namespace tespr {

class ErrorClass;
class IniManager;

void TESAP_INIT(ErrorClass* errors, IniManager* ini);
void TESAP_KILL();

} // namespace tespr
