// Text is UTF-8 everywhere inside; Windows-1252 only where an outside format needs its bytes.
#pragma once

#include <string>
#include <string_view>

namespace tespr {

// Characters the code page lacks become '?'.
std::string toWindows1252(std::string_view utf8);
std::string fromWindows1252(std::string_view bytes);
// The characters of the text the code page lacks (what toWindows1252 makes '?'), each once, as found.
std::string windows1252Lacks(std::string_view utf8);
// Appends one character, encoded as UTF-8.
void appendUtf8(std::string& out, char32_t c);

} // namespace tespr
