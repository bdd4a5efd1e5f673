// Stored filters over a session's buffers, seen from code that also reads the dictionary (whose value
// type shares its name with the expression language's).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tespr {
class Session;
// The filter text with the variable LIMIT; throws when the text does not parse.
std::function<bool()> storedFilter(Session& s, const std::string& text, const int& limit);
std::optional<std::string> lookupText(Session& s, const std::string& name);
} // namespace tespr
