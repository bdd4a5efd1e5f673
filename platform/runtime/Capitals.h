// Every letter of a text in upper case, accented and non-Latin ones as well as ASCII ones: what a printed
// form shows in capitals ("JOSÉ Á. O'BRIEN-NÚÑEZ JR."). The runtime's UPPER (Strings.h) stays ASCII only,
// as keys and codes compare by it.
#pragma once

#include <string>
#include <string_view>

namespace tespr {

// Latin (with ß as SS), Greek and Cyrillic letters; everything else, and bytes that are no UTF-8, as found.
std::string capitals(std::string_view utf8);

} // namespace tespr
