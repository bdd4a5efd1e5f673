// The payables batch list both modules' pickers show (inside this folder only).
#pragma once

namespace tespr {

class Session;

// Opens the list under the caller's procedure name.
void pickAPBatch(Session& s, const char* procedure);

} // namespace tespr
