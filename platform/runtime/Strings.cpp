/*
 * Cuts, pads, searches and converts UTF-8 text, keeping no state between calls. Functions that cut
 * or pad by characters measure with utf8Length and utf8Left; those that must reach a character by
 * its number build a charStarts table and turn positions into byte offsets. Blanks, digits and
 * signs are tested byte by byte, which works because UTF-8 uses no byte below 0x80 inside a longer
 * character.
 */
#include "platform/runtime/Strings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/runtime/Str.h"

namespace tespr {

namespace {

// Byte offsets where each character starts, plus the end.
std::vector<std::size_t> charStarts(std::string_view text)
{
    // For "aé" the offsets are 0, 1 and 3: character k, from 0, spans at[k] to at[k + 1], and the
    // size less one is the character count.
    std::vector<std::size_t> at;
    at.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            at.push_back(i);
    at.push_back(text.size());
    return at;
}

std::string_view ltrimView(std::string_view text)
{
    std::size_t b = text.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string_view() : text.substr(b);
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// Trailing NUL bytes go too, as clipView drops them; trim takes off blanks alone.
std::string clip(std::string_view text) { return std::string(clipView(text)); }

std::string left(std::string_view text)
{
    // A blank is one byte, so the bytes lost in front are the blanks owed at the end.
    std::string_view t = ltrimView(text);
    return std::string(t) + std::string(text.size() - t.size(), ' ');
}

std::string left(std::string_view text, std::size_t n)
{
    // utf8Left leaves at most n characters, so the unsigned subtraction below cannot wrap.
    std::string out(utf8Left(ltrimView(text), n));
    out.append(n - utf8Length(out), ' ');
    return out;
}

std::string right(std::string_view text)
{
    std::string_view t = clipView(text);
    return std::string(text.size() - t.size(), ' ') + std::string(t);
}

std::string right(std::string_view text, std::size_t n)
{
    std::string_view t = clipView(text);
    std::size_t chars = utf8Length(t);
    // With "abcde" and n = 3 the cut is at starts[2], giving "cde"; n = 0 reads the end offset and
    // gives "".
    if (chars >= n) {
        auto starts = charStarts(t);
        return std::string(t.substr(starts[chars - n]));
    }
    return std::string(n - chars, ' ') + std::string(t);
}

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string upper(std::string_view text)
{
    std::string r(text);
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string lower(std::string_view text)
{
    std::string r(text);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return r;
}

std::string sub(std::string_view text, long start, long length)
{
    auto starts = charStarts(text);
    long chars = static_cast<long>(starts.size()) - 1;
    // In a text of 5 characters -1 becomes 5, the last; -7 becomes -1, still ahead of the text.
    if (start < 0)
        start = chars + start + 1;
    // The end is counted from the unraised start, so positions ahead of the text use up length:
    // start 0 with length 2 gives the first character alone.
    long from = std::max(start, 1L);
    // One past the last; compared before adding so that a huge length cannot overflow.
    long to = (length <= 0) ? start : (length > chars + 1 - start ? chars + 1 : start + length);
    if (from >= to)
        return {};
    return std::string(text.substr(starts[from - 1], starts[to - 1] - starts[from - 1]));
}

long instring(std::string_view needle, std::string_view text, long step, long start)
{
    if (needle.empty() || step < 1 || start < 1)
        return 0;
    auto starts = charStarts(text);
    long chars = static_cast<long>(starts.size()) - 1;
    // "FEB" in "JANFEBMAR" with step 3 is tried at positions 1 and 4 and found on the second try,
    // so the answer is 2.
    for (long pos = start, n = 1; pos <= chars; pos += step, ++n) {
        if (text.substr(starts[pos - 1]).substr(0, needle.size()) == needle)
            return n;
        // Stops before the addition, so a huge step cannot overflow pos.
        if (step > chars - pos)
            break;
    }
    return 0;
}

bool numeric(std::string_view text)
{
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return false;
    std::string_view t = text.substr(b, text.find_last_not_of(' ') - b + 1);
    if (t[0] == '-' || t[0] == '+')
        t.remove_prefix(1);
    // One digit is required: "-" and "." fail, while "5." and ".5" pass.
    bool digit = false, point = false;
    for (char c : t) {
        if (isAsciiDigit(c))
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

std::string all(std::string_view text, std::size_t n)
{
    if (text.empty())
        return std::string(n, ' ');
    auto starts = charStarts(text);
    std::size_t chars = starts.size() - 1;
    std::string out;
    for (std::size_t k = 0; k < n; ++k) {
        // Starts over after the last character: "ab" to 5 characters gives "ababa".
        std::size_t c = k % chars;
        out.append(text.substr(starts[c], starts[c + 1] - starts[c]));
    }
    return out;
}

std::string plain(const Decimal& value) { return value.toString(); }

std::string plain(double value)
{
    if (!std::isfinite(value))
        return "0";
    double magnitude = std::fabs(value);
    // Digits before the point; a value below 1 counts as one, which also keeps zero away from
    // log10. 1234.5 has 4, leaving 11 places.
    int whole = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    if (whole > Decimal::maxDigits)
        return std::to_string(value);  // far beyond any amount; the digits are noise anyway
    int places = std::clamp(15 - whole, 0, 15);
    return Decimal::fromDouble(value, places).normalized().toString();
}

std::size_t len(std::string_view text) { return utf8Length(text); }

std::string cutTo(std::string_view text, std::size_t n) { return std::string(utf8Left(text, n)); }

std::string padTo(std::string_view text, std::size_t n)
{
    std::string out(utf8Left(text, n));
    out.append(n - utf8Length(out), ' ');
    return out;
}

Decimal val(std::string_view text)
{
    std::string_view t = ltrimView(text);
    std::size_t e = 0;
    if (e < t.size() && (t[e] == '-' || t[e] == '+'))
        ++e;
    bool point = false;
    // A second point ends the number, so "1.2.3" reads as 1.2; a prefix that Decimal::parse
    // refuses becomes zero.
    while (e < t.size() && (isAsciiDigit(t[e]) || (t[e] == '.' && !point))) {
        point = point || t[e] == '.';
        ++e;
    }
    return Decimal::parse(t.substr(0, e)).value_or(Decimal());
}

std::string trim(std::string_view text, std::size_t max)
{
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    std::string_view t = text.substr(b, text.find_last_not_of(' ') - b + 1);
    return std::string(utf8Left(t, max));
}

bool hasControlCharacters(std::string_view text)
{
    // The bytes of longer UTF-8 characters start at 0x80, so accented letters pass; tabs and line
    // breaks count as control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

} // namespace tespr
