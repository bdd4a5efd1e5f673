// Start and stop entries of the TESGL library.
#pragma once

#include <string>

namespace tespr {

class Decimal;
class ErrorClass;
class IniManager;
class Session;

void TESGL_INIT(ErrorClass* errors, IniManager* ini);
void TESGL_KILL();

// The one writer of an account's next check (or voucher) number: stored only forward, on a fresh read,
// inside the caller's open transaction (the ledger file joins it, so it stands or falls with it), else
// in a short one of its own. A status code; a number not ahead of the stored one is no change.
int storeNextNumber(Session& s, const std::string& account, const Decimal& next, bool voucher);

} // namespace tespr
