// Snapshots and their diffs as JSON text, for a renderer in another process (a browser). Kept apart from
// Snapshot.h so that windows do not pull in the JSON library.
#pragma once

#include <string>

namespace tespr {

struct WindowSnapshot;
struct WindowDiff;
enum class Key;

// Enums go out by name ("Entry", "F10"); optional window fields of a diff appear only when they changed.
std::string toJson(const WindowSnapshot& s);
std::string toJson(const WindowDiff& d);
const char* keyName(Key k);

} // namespace tespr
