// Fields of the files written for other programs and texts read from them (CSV, fixed-width and
// tab-separated records): one rule for every exporter and importer, so that no record ever splits, no
// field is cut inside a character, and a byte-order mark is no part of the first field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tespr {

// The text with tabs, line breaks and other control characters replaced by blanks.
std::string recordText(std::string_view text);
// recordText, cut to `width` characters (never inside one) and filled with blanks to that width.
std::string fixedField(std::string_view text, std::size_t width);
// The text without the UTF-8 byte-order mark a spreadsheet may put first.
std::string_view withoutByteOrderMark(std::string_view text);

} // namespace tespr
