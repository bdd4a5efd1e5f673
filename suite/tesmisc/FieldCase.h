// The suite's memory of how each text field's letters are cased.
#pragma once

#include <string>
#include <string_view>

namespace tespr {

class Session;

// "000" + key answers the remembered style ("DEF", "CAP" or "UPR"), or blank when none is; a style + key
// remembers that style for the key.
std::string GETCASE(Session& s, std::string_view request);

} // namespace tespr
