// Completions killed inside their save: in a child process a window's completion (its OK, a confirmed
// Delete, its Proceed) is pressed, and the child is killed (SIGKILL) at a step of an SQLite statement
// among the steps the completion takes. Then a session opened afterwards (which recovers what the dead
// one left) and the session open all along must see the company either as it was or as the whole
// completion left it, never part of it, with no row left without its parent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/app/crawler/Crawl.h"

namespace tespr::crawler {

struct KilledSaves {
    int completions = 0;    // completions found
    int writing = 0;        // those that wrote
    int killed = 0;         // kills inside a save
    std::vector<Failure> failures;
};

// The completions of `exports`, each killed at `moments` of its writing steps drawn from `seed` (0: at
// every one).
KilledSaves killInsideSaves(const std::vector<std::string>& exports, std::uint64_t seed, int moments);

} // namespace tespr::crawler
