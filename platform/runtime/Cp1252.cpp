// Windows-1252 for the outside formats that need bytes (record images, page metafiles, fixed-width files).
#include "platform/runtime/Cp1252.h"

#include <algorithm>
#include <iterator>

namespace tespr {

namespace {

// Windows-1252's 0x80..0x9F; 0 where the code page leaves a hole.
constexpr char32_t cp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

} // namespace

// The lead byte tells the length and each later byte carries six bits: U+20AC goes out as E2 82
// AC. The caller must pass a real code point, as none is checked here.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string toWindows1252(std::string_view utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char b = utf8[i];
        char32_t c;
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        // A stray byte, or a sequence the text ends inside, becomes one '?' and moves on by a
        // single byte, so the loop never reads past the end.
        if (len == 1 || i + len > utf8.size()) {
            c = b < 0x80 ? b : U'?';
            len = 1;
        } else {
            // Keeps the lead byte's payload bits: for length 3 the mask is 0xFF >> 4, or 0x0F.
            c = b & (0xFF >> (len + 1));
            for (int k = 1; k < len; ++k)
                c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += len;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += char(c);
            continue;
        }
        // The position in the table gives the byte: U+20AC at 0 becomes 0x80, U+0178 at 31 becomes
        // 0x9F.
        auto* hit = std::find(std::begin(cp1252High), std::end(cp1252High), c);
        out += hit != std::end(cp1252High) && c != 0 ? char(0x80 + (hit - std::begin(cp1252High))) : '?';
    }
    return out;
}

// Converts one character at a time, since a lone "?" coming back marks one the code page lacks. A
// "?" in the text itself is left out, and a repeated character is listed once.
std::string windows1252Lacks(std::string_view utf8)
{
    std::string lacking;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = 1;
        while (i + len < utf8.size() && (static_cast<unsigned char>(utf8[i + len]) & 0xC0) == 0x80)
            ++len;
        const std::string_view one = utf8.substr(i, len);
        i += len;
        if (one != "?" && toWindows1252(one) == "?" && lacking.find(one) == std::string::npos)
            lacking.append(one);
    }
    return lacking;
}

std::string fromWindows1252(std::string_view bytes)
{
    std::string out;
    for (unsigned char b : bytes) {
        char32_t c = b;
        // Only 0x80 to 0x9F differ from Unicode's numbering. A hole such as 0x81 reads as '?', so
        // it does not survive a round trip.
        if (b >= 0x80 && b < 0xA0)
            c = cp1252High[b - 0x80] ? cp1252High[b - 0x80] : U'?';
        appendUtf8(out, c);
    }
    return out;
}

} // namespace tespr
