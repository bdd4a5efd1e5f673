// The runtime's text functions. Positions and lengths count characters (UTF-8), 1-based as the runtime
// counts them; blanks are the only padding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Decimal.h"

namespace tespr {

// Without trailing blanks.
std::string clip(std::string_view text);
// Without leading and trailing blanks, cut to at most max characters.
std::string trim(std::string_view text, std::size_t max = std::string_view::npos);
// Leading blanks moved to the end (same length), or the text without leading blanks cut or padded to n.
std::string left(std::string_view text);
std::string left(std::string_view text, std::size_t n);
// Trailing blanks moved to the front, or the text without trailing blanks right-aligned in n (cut on the left).
std::string right(std::string_view text);
std::string right(std::string_view text, std::size_t n);
// ASCII case only, as the runtime's UPPER and LOWER.
std::string upper(std::string_view text);
std::string lower(std::string_view text);
// Whether two texts are equal ignoring ASCII case (names, codes and field labels).
bool equalNoCase(std::string_view a, std::string_view b);
// Whether the text holds a control character (below a blank, or DEL): a text handed to another service as a
// value refuses these, as a line break could start a header or a clause there.
bool hasControlCharacters(std::string_view text);
// Characters from `start` (1-based; a negative start counts from the end, -1 the last), at most `length`.
// Positions outside the text give nothing.
std::string sub(std::string_view text, long start, long length);
// Where `needle` first occurs in `text`, looking only at positions start, start + step, start + 2*step ...
// The result is the number of that step (1 the first), which for step 1 is the position; 0 when absent.
long instring(std::string_view needle, std::string_view text, long step = 1, long start = 1);
// Whether the text (blanks around allowed) is a number: sign, digits, one point.
bool numeric(std::string_view text);
// The text repeated to n characters.
std::string all(std::string_view text, std::size_t n);
// Length in characters.
std::size_t len(std::string_view text);
// The text cut to at most n characters, never inside one: what fits a field or a column of n characters.
std::string cutTo(std::string_view text, std::size_t n);
// The text cut or padded with blanks to exactly n characters (leading blanks kept): a fixed-width part of a
// composed key or hand-over text.
std::string padTo(std::string_view text, std::size_t n);
// The runtime's conversion of a number to text without a picture: no grouping, no trailing zeros ("40",
// "7.5", "-0.05"); a REAL shows at most 15 significant digits, so 0.1 + 0.2 reads "0.3".
std::string plain(const Decimal& value);
std::string plain(double value);
// The number at the start of a text (blanks, sign, digits and point; "12abc" is 12, "abc" is 0).
Decimal val(std::string_view text);

} // namespace tespr
