// Moments inside the SQLite database that a test makes happen at will, so that a race is the same on
// every run. Nothing outside tests sets them.
#pragma once

#include <functional>

namespace tespr::testing {

// Runs when a session opening the company has made its liveness file and not yet locked it; null for
// none. The hook may open other sessions.
void setLivenessGapHook(std::function<void()> hook);

} // namespace tespr::testing
