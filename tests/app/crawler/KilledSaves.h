// Completions killed inside their save: in a child process a window's completion (its OK, a confirmed
// Delete, its Proceed) is pressed, and the child is killed (SIGKILL) at a step of an SQLite statement
// among the steps the completion takes. Then a session opened afterwards (which recovers what the dead
// one left) and the session open all along must see the company either as it was or as the whole
// completion left it, never part of it, with no row left without its parent.
#pragma once

#include <cstdint>
#include <random>
#include <set>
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

// The completions of `exports`, each killed at the first, middle and last of its writing steps, at each
// step that commits part of it and the step after, and at `moments` more drawn from `seed` (0: at every
// step).
KilledSaves killInsideSaves(const std::vector<std::string>& exports, std::uint64_t seed, int moments);
// Those steps of a completion of `steps` writing steps whose commits fall at `commits`.
std::set<long> killSteps(long steps, const std::vector<long>& commits, int moments, std::mt19937_64& draw);

} // namespace tespr::crawler
