// Moments inside the SQLite database that a test makes happen at will, so that a race is the same on
// every run. Nothing outside tests sets them.
#pragma once

#include <cstdint>
#include <functional>

namespace tespr::testing {

// Runs when a session opening the company has made its liveness file and not yet locked it; null for
// none. The hook may open other sessions.
void setLivenessGapHook(std::function<void()> hook);

// What the company databases of this process do while counted: SQLite commits, the steps of SQLite's
// statements (their work, which grows with the rows they pass over), and the rows of the files read. A
// test asks how the work of a verb grows with the rows it touches, which no timing could tell reliably.
struct DatabaseWork {
    std::uint64_t commits = 0;
    std::uint64_t steps = 0;
    std::uint64_t rows = 0;
};
// Counts into `work` until called again with null.
void countDatabaseWork(DatabaseWork* work);

// Runs before each step of the company databases' statements in this process (and each statement run
// whole, BEGIN and COMMIT among them), with its SQL; null for none. A test kills its process there, inside
// a save.
void setStepHook(void (*hook)(const char* sql));

} // namespace tespr::testing
