// Snapshots and their diffs as JSON text, for a renderer in another process (a browser). Kept apart from
// Snapshot.h so that windows do not pull in the JSON library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tespr {

struct WindowSnapshot;
struct WindowDiff;
enum class Key;

// Enums go out by name ("Entry", "F10"); optional window fields of a diff appear only when they changed.
std::string toJson(const WindowSnapshot& s);
std::string toJson(const WindowDiff& d);
const char* keyName(Key k);
// The key a name of keyName() stands for; nothing for a name no key has.
std::optional<Key> keyFromName(std::string_view name);

} // namespace tespr
