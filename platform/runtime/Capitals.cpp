#include "platform/runtime/Capitals.h"

#include "platform/runtime/Cp1252.h"

namespace tespr {

namespace {

// The capital of a small letter, or the letter itself. 0 for ß, which becomes two letters.
char32_t capitalOf(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if (c < 0xB5)
        return c;
    if (c == 0xDF)
        return 0;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131)
            return U'I';   // dotless i
        if (c == 0x17F)
            return U'S';   // long s
        if (c == 0x138 || c == 0x149)
            return c;   // kra and 'n have no capital
        // Pairs capital then small, but for 0139..0148 and 0179..017E, where the small one is even.
        const bool oddSmall = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddSmall ? c % 2 == 0 : c % 2 == 1)
            return c - 1;
        return c;
    }
    if (c >= 0x3B1 && c <= 0x3C9)
        return c == 0x3C2 ? 0x3A3 : c - 0x20;   // final sigma is a sigma
    switch (c) {
    case 0x3AC: return 0x386;
    case 0x3AD: return 0x388;
    case 0x3AE: return 0x389;
    case 0x3AF: return 0x38A;
    case 0x3CC: return 0x38C;
    case 0x3CD: return 0x38E;
    case 0x3CE: return 0x38F;
    default: break;
    }
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}


} // namespace

std::string capitals(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        bool whole = len != 0 && i + len <= utf8.size();
        char32_t c = whole ? char32_t(len == 1 ? b : b & (0xFF >> (len + 1))) : 0;
        for (std::size_t k = 1; whole && k < len; ++k) {
            const unsigned char n = static_cast<unsigned char>(utf8[i + k]);
            whole = (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        if (!whole) {
            out += utf8[i++];   // not UTF-8: kept as it was
            continue;
        }
        const char32_t cap = capitalOf(c);
        if (cap == 0)
            out += "SS";
        else if (cap == c)
            out.append(utf8.substr(i, len));
        else
            appendUtf8(out, cap);
        i += len;
    }
    return out;
}

} // namespace tespr
