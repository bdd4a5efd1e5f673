// Start and stop entries of the TESAR library.
#pragma once

namespace tespr {

class ErrorClass;
class IniManager;

class Session;

// The customer picker, opened with GLOBALREQUEST 4; GLOBALRESPONSE 1 with the customer left in the ARCUST
// buffer, or 2 with the buffer as it was.
void BROWSEARCUST(Session& s);

void TESAR_INIT(ErrorClass* errors, IniManager* ini);
void TESAR_KILL();

} // namespace tespr
