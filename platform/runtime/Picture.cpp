// Pictures are parsed into a small description and cached per thread; formatting and reading back both
// work from that description, so every combination of the flags behaves the same way.
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <variant>

#include "platform/runtime/Str.h"

namespace tespr {

namespace {

// Filled by parseNumber, then read by formatNumber to show a value and by readNumber to take typed
// text back. The width counts the whole result in characters: prefix, suffix, sign, '$', commas
// and point as well as digits. "n10.2" gives width 10, places 2 and grouping on.
struct NumberPic {
    std::string prefix, suffix;
    bool currency = false;
    bool currencyFirst = false;  // "$-" puts the sign after the currency sign
    char sign = 0;               // '-' leading, 't' trailing, '(' parentheses
    char fill = ' ';
    bool group = true;
    int width = 0;
    int places = 0;
    bool blankZero = false;
};

// Layout letters: m month, d day (both two digits; the first field of a form is blank-padded unless the
// picture asks for zeros), y two-digit year, Y four-digit year, A month abbreviation, N month name,
// n day without padding, k month without padding, W weekday name, '/' the separator.
struct DatePic {
    // Index into the layouts table of parseDate, 1 to 18; forms 7 and 8 also change the default
    // separator.
    int form = 0;
    // A view of a string literal in a static table, so it stays valid for as long as the cached
    // picture does.
    std::string_view layout;
    bool zero = false;
    char separator = '/';
    bool blankZero = false;
    // The widest text the layout can give, with month and weekday names counted as 9 characters:
    // "N n, Y" is 9+1+2+1+1+4 = 18. formatDate uses it for the blanks of a null date and the '#'s
    // of one it cannot show; a date with a short month name comes out shorter and is not padded.
    int width = 0;
};

// h hours 0-23, i hours 1-12 (first field: blank-padded unless zeros asked), k hours 1-12 without padding,
// m minutes, s seconds, X "AM"/"PM".
struct TimePic {
    int form = 0;
    std::string_view layout;
    bool zero = false;
    bool blankZero = false;
    int width = 0;
};

struct TextPic {
    int width = 0;
};

struct PatternPic {
    std::string pattern;
    // How many '#' and '<' the pattern holds, hence the most digits that formatting or reading
    // back accepts.
    int slots = 0;
    bool blankZero = false;
};

using Parsed = std::variant<NumberPic, DatePic, TimePic, TextPic, PatternPic>;

// Indexed by month number less one; monthByName adds the one back.
constexpr std::array<std::string_view, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                      "July",    "August",   "September", "October", "November", "December"};
// Starts with Sunday because formatDate indexes it directly with Date::weekday().
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// Being noreturn, it lets parse() end in its default case, and the checks below carry on, without
// a dummy return value.
[[noreturn]] void bad(std::string_view picture, const char* why)
{
    throw PictureError("picture \"" + std::string(picture) + "\": " + why);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The cast to unsigned char is needed because std::tolower is undefined for negative char values,
// which bytes above 127 are where char is signed.
char lowerAscii(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Reads digits from i and leaves i on the first character that is not one. With no digit there it
// returns 0 and does not complain, so callers that need a number test for a digit first. The limit
// is checked after each digit, so v is at most 2559 before the throw and cannot overflow.
int readInt(std::string_view s, std::size_t& i)
{
    int v = 0;
    while (i < s.size() && isDigit(s[i])) {
        v = v * 10 + (s[i] - '0');
        if (v > 255)
            throw PictureError("picture width too large");
        ++i;
    }
    return v;
}

// Expects i on the opening '~' and leaves it just past the closing one. There is no escape, so a
// literal cannot contain '~' itself; "~~" is an empty literal.
std::string readLiteral(std::string_view body, std::size_t& i, std::string_view picture)
{
    std::size_t end = body.find('~', i + 1);
    if (end == std::string_view::npos)
        bad(picture, "unclosed literal");
    std::string lit(body.substr(i + 1, end - i - 1));
    i = end + 1;
    return lit;
}

// Consumes b strictly from left to right: leading part, fill mark, width, '_', places, trailing
// sign or ')', suffix, 'b'. Each step moves i past what it took, so whatever is left over at the
// end is an error. The full picture is passed along for the error messages.
NumberPic parseNumber(std::string_view picture, std::string_view b)
{
    NumberPic p;
    std::size_t i = 0;
    // Leading part: literal, currency and sign in any order.
    for (bool more = true; more && i < b.size();) {
        switch (b[i]) {
        case '~': p.prefix += readLiteral(b, i, picture); break;
        // The order of the marks is remembered here: in "$-" no sign has been seen yet, so
        // currencyFirst is true; in "-$" it is false.
        case '$': p.currency = true; p.currencyFirst = p.sign == 0; ++i; break;
        case '-': p.sign = '-'; ++i; break;
        case '(': p.sign = '('; ++i; break;
        default: more = false;
        }
    }
    // A '0' is a fill mark only when another digit follows: "010" is zero fill with width 10,
    // while a lone "0" is read as the width and refused below. Each of the three fill marks also
    // turns the commas off.
    if (i < b.size() && (b[i] == '_' || b[i] == '*' || (b[i] == '0' && i + 1 < b.size() && isDigit(b[i + 1])))) {
        p.fill = b[i] == '_' ? ' ' : b[i];
        p.group = false;
        ++i;
    }
    if (i >= b.size() || !isDigit(b[i]))
        bad(picture, "number picture without a width");
    p.width = readInt(b, i);
    if (i < b.size() && b[i] == '_') {  // "n10_": ungrouped, written after the width
        p.group = false;
        ++i;
    }
    if (i < b.size() && b[i] == '.') {
        ++i;
        // A point with no digits after it gives 0 places.
        p.places = readInt(b, i);
        if (p.places > Decimal::maxPlaces)
            bad(picture, "too many places");
    }
    // A '-' after the digits is a trailing sign, stored as 't' to tell it from a leading '-'. It
    // cannot be combined with a leading '-' or '('.
    if (i < b.size() && b[i] == '-') {
        if (p.sign)
            bad(picture, "two signs");
        p.sign = 't';
        ++i;
    } else if (p.sign == '(') {
        if (i >= b.size() || b[i] != ')')
            bad(picture, "unclosed parenthesis");
        ++i;
    }
    if (i < b.size() && b[i] == '~')
        p.suffix = readLiteral(b, i, picture);
    if (i < b.size() && (b[i] == 'b' || b[i] == 'B')) {
        p.blankZero = true;
        ++i;
    }
    if (i != b.size())
        bad(picture, "unexpected characters");
    if (p.width == 0)
        bad(picture, "zero width");
    // A picture that cannot show even a zero would show every value as '#'s.
    std::size_t fixed = utf8Length(p.prefix) + utf8Length(p.suffix) + (p.currency ? 1 : 0) +
                        (p.sign == '(' ? 2 : p.sign == 't' ? 1 : 0) + 1 +
                        (p.places > 0 ? static_cast<std::size_t>(p.places) + 1 : 0);
    // The sum takes one whole digit, the point and places, and the marks a zero needs. A leading
    // '-' is not counted, as zero does not show it; parentheses count 2 because blanks hold their
    // place. "n$5.2" needs 1+1+3 = 5 and passes, "n$4.2" is refused.
    if (fixed > static_cast<std::size_t>(p.width))
        bad(picture, "wider than its width");
    return p;
}

DatePic parseDate(std::string_view picture, std::string_view b)
{
    // The position in the table is the form number. Empty entries are numbers with no layout, and
    // the check below refuses them.
    static constexpr std::array<std::string_view, 19> layouts = {
        "",      "m/d/y", "m/d/Y", "", "N n, Y", "d/m/y", "d/m/Y", "d/A/y", "d/A/Y", "y/m/d",
        "Y/m/d", "ymd",   "Ymd",   "m/y",   "m/Y",    "y/m",   "Y/m",   "k/n/Y", "W, N n, Y"};
    DatePic p;
    std::size_t i = 0;
    // A leading '0' asks for zero padding only if a digit follows: "06" is form 6 with zeros and
    // "010" form 10 with zeros, while a lone "0" is form 0 and refused.
    if (b.size() > 1 && b[0] == '0' && isDigit(b[1])) {
        p.zero = true;
        ++i;
    }
    if (i >= b.size() || !isDigit(b[i]))
        bad(picture, "date picture without a form");
    p.form = readInt(b, i);
    if (p.form < 1 || p.form > 18 || layouts[p.form].empty())
        bad(picture, "unknown date form");
    p.layout = layouts[p.form];
    // The month-abbreviation forms are separated by blanks unless the picture names a separator;
    // '_' stands for a blank. The layout keeps '/' as a placeholder, and formatDate puts the
    // separator in its place.
    p.separator = (p.form == 7 || p.form == 8) ? ' ' : '/';
    if (i < b.size() && (b[i] == '.' || b[i] == '-' || b[i] == '_')) {
        p.separator = b[i] == '_' ? ' ' : b[i];
        ++i;
    }
    if (i < b.size() && (b[i] == 'b' || b[i] == 'B')) {
        p.blankZero = true;
        ++i;
    }
    if (i != b.size())
        bad(picture, "unexpected characters");
    for (char c : p.layout)
        p.width += c == 'Y' ? 4 : c == 'N' ? 9 : c == 'W' ? 9 : c == 'A' ? 3 : (c == 'm' || c == 'd' || c == 'y' || c == 'k' || c == 'n') ? 2 : 1;
    return p;
}

TimePic parseTime(std::string_view picture, std::string_view b)
{
    // Indexed by form number, 1 to 8. Unlike dates, the ':' is written as it stands, since a time
    // picture has no separator mark.
    static constexpr std::array<std::string_view, 9> layouts = {"",        "h:m",    "hm",     "i:mX",
                                                                "h:m:s",   "hms",    "i:m:sX", "k:m X", "k:m:s X"};
    TimePic p;
    std::size_t i = 0;
    if (b.size() > 1 && b[0] == '0' && isDigit(b[1])) {
        p.zero = true;
        ++i;
    }
    if (i >= b.size() || !isDigit(b[i]))
        bad(picture, "time picture without a form");
    p.form = readInt(b, i);
    if (p.form < 1 || p.form > 8)
        bad(picture, "unknown time form");
    p.layout = layouts[p.form];
    if (i < b.size() && (b[i] == 'b' || b[i] == 'B')) {
        p.blankZero = true;
        ++i;
    }
    if (i != b.size())
        bad(picture, "unexpected characters");
    for (char c : p.layout)
        p.width += c == 'X' ? 2 : (c == ':' || c == ' ') ? 1 : 2;
    return p;
}

// Because the last p closes the pattern, the pattern may itself contain that letter. "p###-####pb"
// gives the pattern "###-####", 7 slots and blankZero.
PatternPic parsePattern(std::string_view picture, std::string_view b)
{
    // b is everything after the opening p; the pattern ends at the last p.
    std::size_t end = b.find_last_of("pP");
    if (end == std::string_view::npos)
        bad(picture, "unclosed pattern");
    PatternPic p;
    p.pattern = std::string(b.substr(0, end));
    std::string_view rest = b.substr(end + 1);
    if (rest == "b" || rest == "B")
        p.blankZero = true;
    else if (!rest.empty())
        bad(picture, "unexpected characters");
    p.slots = static_cast<int>(std::count_if(p.pattern.begin(), p.pattern.end(), [](char c) { return c == '#' || c == '<'; }));
    if (p.slots == 0)
        bad(picture, "pattern without digit places");
    return p;
}

// The leading '@' is optional and the type letter may be in either case. Every error leaves as
// PictureError with the picture as the caller wrote it.
Parsed parse(std::string_view picture)
{
    std::string_view s = picture;
    if (!s.empty() && s[0] == '@')
        s.remove_prefix(1);
    if (s.empty())
        bad(picture, "empty");
    std::string_view body = s.substr(1);
    switch (lowerAscii(s[0])) {
    case 'n': return parseNumber(picture, body);
    case 'd': return parseDate(picture, body);
    case 't': return parseTime(picture, body);
    case 'p': return parsePattern(picture, body);
    case 's': {
        std::size_t i = 0;
        // Needed because readInt would take a missing width as 0.
        if (body.empty() || !isDigit(body[0]))
            bad(picture, "text picture without a width");
        TextPic t{readInt(body, i)};
        if (i != body.size())
            bad(picture, "unexpected characters");
        return t;
    }
    default: bad(picture, "unknown picture type");
    }
}

// is_transparent, together with std::equal_to<>, lets the cache be searched by string_view, so a
// hit builds no std::string.
struct PictureHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

// The reference stays good until this thread looks up a picture that is not yet cached, since that
// may clear the map. Use it before asking for a different picture; asking again for the same one
// is a hit and changes nothing. Being per thread, the cache needs no lock.
const Parsed& cached(std::string_view picture)
{
    thread_local std::unordered_map<std::string, std::unique_ptr<const Parsed>, PictureHash, std::equal_to<>> cache;
    auto it = cache.find(picture);
    if (it != cache.end())
        return *it->second;
    // Parsing comes before the cache is touched, so a bad picture throws and leaves the cache as
    // it was. Failures are not remembered: the same bad picture is parsed again and throws again.
    auto parsed = std::make_unique<const Parsed>(parse(picture));
    if (cache.size() >= 512)  // pictures built at run time must not grow this without end
        cache.clear();
    return *cache.emplace(std::string(picture), std::move(parsed)).first->second;
}

// Marks a value that does not fit. readNumber recognises a refusal by this text, so the result
// must stay nothing but '#'.
std::string overflow(int width) { return std::string(static_cast<std::size_t>(width), '#'); }

// The cast comes before the negation: in unsigned arithmetic even the smallest mantissa, which has
// no positive counterpart, gives its right magnitude.
std::string digitsOf(Decimal::Mantissa m)
{
    std::string d;
    appendDigits(d, m < 0 ? -static_cast<unsigned __int128>(m) : static_cast<unsigned __int128>(m));
    return d;
}

std::string formatNumber(const NumberPic& p, const Decimal& value)
{
    int digits = value.integerDigits();
    if (digits > p.width || digits + p.places > 37)  // cannot fit, and would not fit the mantissa
        return overflow(p.width);
    // The zero test and the sign below both use the rescaled value. One that becomes zero at the
    // picture's places is therefore blanked under 'b', and otherwise shows no minus.
    Decimal v = value.rescale(p.places);
    if (p.blankZero && v.isZero())
        return std::string(static_cast<std::size_t>(p.width), ' ');
    bool negative = v.sign() < 0;
    // Built in place, one string and no pieces: every figure of every page and file passes here.
    std::string all = digitsOf(v.mantissa());
    const std::size_t places = static_cast<std::size_t>(p.places);
    // Makes sure that a digit stands before the point: 0.05 at two places has mantissa "5", which
    // becomes "005" and is shown as 0.05.
    if (all.size() <= places)
        all.insert(0, places + 1 - all.size(), '0');
    const std::size_t whole = all.size() - places;
    // Length of the figure with its commas and point: 1234567.89 has 7 whole digits, so 7 + 2
    // commas + 3 = 12.
    const std::size_t number = whole + (p.group ? (whole - 1) / 3 : 0) + (places > 0 ? places + 1 : 0);

    char lead[4], tail = 0;
    std::size_t leadSize = 0;
    // Parentheses leave a blank on each side of a value that is not negative, so that columns of
    // mixed signs line up. A leading '-' takes no place when it is not shown. Together with '$'
    // this puts at most two characters in lead.
    const auto sign = [&] {
        if (p.sign == '-' && negative)
            lead[leadSize++] = '-';
        else if (p.sign == '(')
            lead[leadSize++] = negative ? '(' : ' ';
    };
    if (p.currency && p.currencyFirst) {
        lead[leadSize++] = '$';
        sign();
    } else {
        sign();
        if (p.currency)
            lead[leadSize++] = '$';
    }
    if (p.sign == 't')
        tail = negative ? '-' : ' ';
    else if (p.sign == '(')
        tail = negative ? ')' : ' ';

    // Measured in characters, as the width is, because a literal may hold multi-byte UTF-8; the
    // reserve below counts bytes instead.
    const int used = static_cast<int>(utf8Length(p.prefix) + leadSize + number + (tail ? 1 : 0) + utf8Length(p.suffix));
    if (used > p.width)
        return overflow(p.width);
    const std::size_t pad = static_cast<std::size_t>(p.width - used);
    std::string out;
    out.reserve(pad + p.prefix.size() + leadSize + number + 1 + p.suffix.size());
    // Blank fill goes outside the prefix and sign, while '0' and '*' go between them and the
    // digits. For -12.5, "n-10.2" gives four blanks and "-12.50", and "n-010.2" gives
    // "-000012.50".
    if (p.fill == ' ')
        out.append(pad, ' ');
    out.append(p.prefix).append(lead, leadSize);
    if (p.fill != ' ')
        out.append(pad, p.fill);
    for (std::size_t k = 0; k < whole; ++k) {
        // A comma goes where the digits still to come are a multiple of three: in 1234567 before
        // the 2 (six left) and before the 5 (three left).
        if (p.group && k > 0 && (whole - k) % 3 == 0)
            out.push_back(',');
        out.push_back(all[k]);
    }
    if (places > 0)
        out.append(1, '.').append(all, whole, places);
    if (tail)
        out.push_back(tail);
    return out.append(p.suffix);
}

// Takes v modulo 100, which is also how a full year becomes two digits: 2005 gives "05".
std::string two(int v, char pad)
{
    std::string s = std::to_string(v % 100);
    if (s.size() < 2)
        s.insert(s.begin(), pad);
    return s;
}

// Day numbers far outside the calendar (a number shown through a date picture) have no four-digit year.
bool showableDate(Date d)
{
    static const Date first = Date::fromYmd(1, 1, 1), last = Date::fromYmd(9999, 12, 31);
    return d >= first && d <= last;
}

// Walks the layout letter by letter. A null date is blank over the full width, and a day number
// outside years 1 to 9999 becomes '#'s before ymd() is asked for.
std::string formatDate(const DatePic& p, Date d)
{
    if (d.isNull())
        return std::string(static_cast<std::size_t>(p.width), ' ');
    if (!showableDate(d))
        return overflow(p.width);
    auto ymd = d.ymd();
    int y = int(ymd.year()), m = int(unsigned(ymd.month())), day = int(unsigned(ymd.day()));
    std::string out;
    bool first = true;
    for (char c : p.layout) {
        // Only the first field may be padded with a blank: 3 April 2024 in form 1 is " 4/03/24",
        // and "04/03/24" if the picture asks for zeros. A two-digit year is zero-padded even when
        // it comes first.
        char pad = (first && !p.zero) ? ' ' : '0';
        switch (c) {
        case 'm': out += two(m, pad); break;
        case 'd': out += two(day, pad); break;
        case 'y': out += two(y, '0'); break;
        case 'Y': out += std::to_string(y); break;
        case 'A': out += upper(kMonths[m - 1].substr(0, 3)); break;
        case 'N': out += kMonths[m - 1]; break;
        case 'n': out += p.zero ? two(day, '0') : std::to_string(day); break;
        case 'k': out += p.zero ? two(m, '0') : std::to_string(m); break;
        case 'W': out += kWeekdays[d.weekday()]; break;
        case '/': out += p.separator; break;
        // The continue skips the update of first, so commas and blanks of the layout do not count
        // as a field.
        default: out += c; continue;
        }
        if (c != '/')
            first = false;
    }
    return out;
}

std::string formatTime(const TimePic& p, Time t)
{
    if (t.isNull())
        return std::string(static_cast<std::size_t>(p.width), ' ');
    if (t.value() < 0 || t.value() > Time::perDay)  // not a time of day
        return overflow(p.width);
    // On the 12-hour clock hours 0 and 12 both show as 12, told apart by AM and PM; 13 shows as 1.
    int h = t.hours(), h12 = h % 12 == 0 ? 12 : h % 12;
    std::string out;
    bool first = true;
    for (char c : p.layout) {
        char pad = (first && !p.zero) ? ' ' : '0';
        switch (c) {
        case 'h': out += two(h, pad); break;
        case 'i': out += two(h12, pad); break;
        case 'k': out += std::to_string(h12); break;
        case 'm': out += two(t.minutes(), '0'); break;
        case 's': out += two(t.seconds(), '0'); break;
        case 'X': out += h < 12 ? "AM" : "PM"; break;
        default: out += c; continue;
        }
        first = false;
    }
    return out;
}

// digits: the number's digits without a sign, "0" for zero.
std::string formatPatternDigits(const PatternPic& p, std::string digits)
{
    // Drops leading zeros but keeps one digit: "0007" becomes "7" and "000" becomes "0". Without
    // this, padded input could be taken for too many digits, and the zero test below would miss
    // "000".
    std::size_t lead = digits.find_first_not_of('0');
    digits.erase(0, lead == std::string::npos ? digits.size() - 1 : lead);
    if (p.blankZero && digits == "0")
        return std::string(p.pattern.size(), ' ');
    if (static_cast<int>(digits.size()) > p.slots)
        return overflow(static_cast<int>(p.pattern.size()));
    std::string out = p.pattern;
    int next = static_cast<int>(digits.size()) - 1;
    // Fills from the right so that the last digit lands in the last slot. Slots left over show '0'
    // for '#' and a blank for '<'; other characters stay. "1234567" in "###-##-####" gives
    // "001-23-4567".
    for (int k = static_cast<int>(out.size()) - 1; k >= 0; --k) {
        char& c = out[static_cast<std::size_t>(k)];
        if (c != '#' && c != '<')
            continue;
        if (next >= 0)
            c = digits[static_cast<std::size_t>(next--)];
        else
            c = c == '#' ? '0' : ' ';
    }
    return out;
}

// The fraction is cut, not rounded, and the sign is lost in digitsOf: -12.7 fills the pattern with
// "12".
std::string formatPattern(const PatternPic& p, const Decimal& value)
{
    return formatPatternDigits(p, digitsOf(value.truncate(0).rescale(0).mantissa()));
}

// Cuts and pads by characters, not bytes. The unsigned subtraction relies on the cut text being no
// longer than the width.
std::string formatText(const TextPic& p, std::string_view text)
{
    std::string out(utf8Left(text, static_cast<std::size_t>(p.width)));
    out.append(static_cast<std::size_t>(p.width) - utf8Length(out), ' ');
    return out;
}

// A number shown as a date or a time is a day number or a time value; one that no such value can be is
// shown as not fitting, never cut to fit.
std::optional<std::int32_t> dayOrTimeNumber(const Decimal& v)
{
    Decimal whole = v.truncate(0);
    // The range is tested while the value is still a Decimal, because a narrowing cast would turn
    // a huge number into some unrelated but plausible day.
    if (whole < Decimal(INT32_MIN) || whole > Decimal(INT32_MAX))
        return std::nullopt;
    return static_cast<std::int32_t>(whole.toInt());
}

// The common path for values that are not of the picture's own kind. Dates and times arrive here
// as plain numbers when shown through another kind of picture, and numbers turn into a date or
// time when the picture is one.
std::string formatDecimal(const Parsed& parsed, const Decimal& value)
{
    struct Visitor {
        const Decimal& v;
        std::string operator()(const NumberPic& p) const { return formatNumber(p, v); }
        std::string operator()(const DatePic& p) const
        {
            auto n = dayOrTimeNumber(v);
            return n ? formatDate(p, Date(*n)) : overflow(p.width);
        }
        std::string operator()(const TimePic& p) const
        {
            auto n = dayOrTimeNumber(v);
            return n ? formatTime(p, Time(*n)) : overflow(p.width);
        }
        std::string operator()(const TextPic& p) const { return formatText(p, v.toString()); }
        std::string operator()(const PatternPic& p) const { return formatPattern(p, v); }
    };
    return std::visit(Visitor{value}, parsed);
}

// The number a text stands for when a number picture is given text: its leading number, else zero.
Decimal leadingNumber(std::string_view text)
{
    // Reads an optional sign, then digits and points, and stops at the first other character: "12
    // Main St" gives 12 and "1,234" gives 1. What Decimal::parse refuses counts as zero.
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return Decimal();
    std::size_t e = b;
    if (e < text.size() && (text[e] == '-' || text[e] == '+'))
        ++e;
    while (e < text.size() && (isDigit(text[e]) || text[e] == '.'))
        ++e;
    return Decimal::parse(text.substr(b, e - b)).value_or(Decimal());
}

std::string_view trim(std::string_view s)
{
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Date and time text: fields in layout order, separated by anything that is not a letter or digit.
struct Scanner {
    std::string_view s;
    std::size_t i = 0;
    void skipSeparators()
    {
        while (i < s.size() && !std::isalnum(static_cast<unsigned char>(s[i])))
            ++i;
    }
    // Reads at most maxDigits digits, which splits run-together fields: "240315" read two at a
    // time is 24, 03, 15. The callers' limits of 2 and 4 also keep v far from overflow. nullopt
    // means no digit stood there.
    std::optional<int> number(std::size_t maxDigits)
    {
        skipSeparators();
        std::size_t start = i;
        int v = 0;
        while (i < s.size() && isDigit(s[i]) && i - start < maxDigits)
            v = v * 10 + (s[i++] - '0');
        if (i == start)
            return std::nullopt;
        return v;
    }
    // Returns the letters in lower case, as monthByName and the am/pm test expect; empty if no
    // letter is next.
    std::string word()
    {
        skipSeparators();
        std::string w;
        while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i])))
            w.push_back(lowerAscii(s[i++]));
        return w;
    }
    // Separators after the last field are accepted; a left-over letter or digit is not.
    bool atEnd()
    {
        skipSeparators();
        return i == s.size();
    }
};

// Two-digit years 00 to 49 are 2000 to 2049, and 50 to 99 are 1950 to 1999.
int windowYear(int yy) { return yy < 50 ? 2000 + yy : 1900 + yy; }

// Expects lower case and takes a beginning of the name, so "sep", "sept" and "september" are all
// 9. Three letters are the least that tell the months apart: "ju" could be June or July.
std::optional<int> monthByName(std::string_view w)
{
    if (w.size() < 3)
        return std::nullopt;
    for (std::size_t k = 0; k < kMonths.size(); ++k) {
        std::string name(kMonths[k]);
        for (char& c : name)
            c = lowerAscii(c);
        if (name.compare(0, w.size(), w) == 0)
            return static_cast<int>(k) + 1;
    }
    return std::nullopt;
}

std::optional<Date> readDate(const DatePic& p, std::string_view text)
{
    // Blank text is a successful answer, a default Date; nullopt is kept for text that cannot be
    // read.
    if (trim(text).empty())
        return Date();
    bool packed = p.layout.find('/') == std::string_view::npos && p.layout.find(' ') == std::string_view::npos;
    Scanner sc{text};
    int y = -1, m = -1, d = -1;
    for (char c : p.layout) {
        std::optional<int> v;
        switch (c) {
        case 'm': case 'k': v = sc.number(2); if (!v) return std::nullopt; m = *v; break;
        case 'd': case 'n': v = sc.number(2); if (!v) return std::nullopt; d = *v; break;
        case 'y': case 'Y': {
            // Separators are skipped before the position is noted, so that sc.i - start below
            // counts just the digits typed.
            std::size_t start = (sc.skipSeparators(), sc.i);
            v = sc.number(c == 'y' ? 2 : 4);
            if (!v)
                return std::nullopt;
            // Up to two digits typed are put in a century even where the layout shows four:
            // "3/4/24" under m/d/Y is 2024. The run-together Ymd layout is left out of this, as
            // its year must be typed in full.
            y = (sc.i - start <= 2 && !(packed && c == 'Y')) ? windowYear(*v) : *v;
            break;
        }
        case 'A': case 'N': v = monthByName(sc.word()); if (!v) return std::nullopt; m = *v; break;
        // The weekday is passed over without being compared with the date.
        case 'W': sc.word(); break;
        default: break;
        }
    }
    if (!sc.atEnd())
        return std::nullopt;
    // Layouts of month and year have no day field; they read as the first of the month.
    if (d < 0)
        d = 1;
    // The month is tested before the day so that daysInMonth is asked about a real month.
    if (y < 1801 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
        return std::nullopt;
    return Date::fromMdy(m, d, y);
}

std::optional<Time> readTime(const TimePic& p, std::string_view text)
{
    if (trim(text).empty())
        return Time();
    if (p.layout.find(':') == std::string_view::npos) {
        // hhmm and hhmmss have no separators: the digits count from the right.
        std::string digits(trim(text));
        std::size_t want = p.layout.size() * 2;
        // One digit may be missing, the leading zero of the hour: under "hm", "930" becomes "0930"
        // and reads as 9:30, while "93" is refused. The digits-only test also means that std::stoi
        // below cannot throw.
        if (digits.size() > want || digits.size() + 1 < want ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        digits.insert(0, want - digits.size(), '0');
        int h = std::stoi(digits.substr(0, 2)), m = std::stoi(digits.substr(2, 2));
        int s = want == 6 ? std::stoi(digits.substr(4, 2)) : 0;
        if (h > 23 || m > 59 || s > 59)
            return std::nullopt;
        return Time::fromHms(h, m, s);
    }
    Scanner sc{text};
    int h = 0, m = 0, s = 0;
    bool twelve = false;
    std::string marker;
    for (char c : p.layout) {
        std::optional<int> v;
        switch (c) {
        case 'h': case 'i': case 'k':
            v = sc.number(2);
            if (!v) return std::nullopt;
            h = *v;
            twelve = c != 'h';
            break;
        case 'm': v = sc.number(2); if (!v) return std::nullopt; m = *v; break;
        case 's': v = sc.number(2); if (!v) return std::nullopt; s = *v; break;
        case 'X': marker = sc.word(); break;
        default: break;
        }
    }
    if (!sc.atEnd() || m > 59 || s > 59)
        return std::nullopt;
    if (twelve) {
        // On the 12-hour clock the marker must be typed, since without it the hour is ambiguous.
        if (h < 1 || h > 12 || (marker != "am" && marker != "pm"))
            return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon is added: 12 am is 0, 12 pm is 12, 3
        // pm is 15.
        h = h % 12 + (marker == "pm" ? 12 : 0);
    } else if (h > 23) {
        return std::nullopt;
    }
    return Time::fromHms(h, m, s);
}

// Typed text is taken only when the picture can show it: a sign needs the picture's sign place, a sign
// stands only before or after the number (or as parentheses round it), and the value must fit the width.
std::optional<Decimal> readNumber(const NumberPic& p, std::string_view text)
{
    // Literals go first, one occurrence each, while the text still has its blanks: a literal may
    // contain blanks, or digits that would otherwise join the number.
    std::string s(text);
    for (const std::string* lit : {&p.prefix, &p.suffix})
        if (!lit->empty())
            if (auto at = s.find(*lit); at != std::string::npos)
                s.erase(at, lit->size());
    // Blank text reads as zero. Text that holds nothing but a '$' gets past this test and is
    // refused below.
    if (s.find_first_not_of(' ') == std::string::npos)
        return Decimal();
    std::erase_if(s, [](char c) { return c == ' ' || c == '$'; });
    if (s.empty())
        return std::nullopt;
    bool negative = false;
    // One sign is taken off here. A second one, as in "-5-", stays in the text and is refused by
    // the character loop.
    if (s.size() > 1 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = s.substr(1, s.size() - 2);
    } else if (s.front() == '-' || s.back() == '-') {
        negative = true;
        s.erase(s.front() == '-' ? 0 : s.size() - 1, 1);
    } else if (s.front() == '+') {
        s.erase(0, 1);
    }
    // The style of the sign need not match the picture's: "(5)" is taken by a picture with a
    // leading '-'.
    if (negative && p.sign == 0)
        return std::nullopt;
    std::string clean;
    for (char c : s) {
        if (isDigit(c) || c == '.')
            clean.push_back(c);
        else if (c != ',')
            return std::nullopt;
    }
    auto v = Decimal::parse(clean);
    if (!v)
        return std::nullopt;
    Decimal value = negative ? -*v : *v;
    // Formatting is itself the test of fit, so typing accepts exactly what showing can display.
    // The value returned is the one typed, not the one rescaled for this test.
    std::string shown = formatNumber(p, value);
    if (shown.find_first_not_of('#') == std::string::npos)
        return std::nullopt;
    return value;
}

// A picture of the wrong kind is an error in the calling code and throws, whereas unreadable text
// comes back from the deformat functions as nullopt. The reference points into the cache and has
// the lifetime described there.
template <class T>
const T& expect(std::string_view picture)
{
    const Parsed& p = cached(picture);
    if (auto* t = std::get_if<T>(&p))
        return *t;
    throw PictureError("picture \"" + std::string(picture) + "\" does not fit this kind of value");
}

} // namespace

std::string format(const Decimal& value, std::string_view picture) { return formatDecimal(cached(picture), value); }

std::string format(long long value, std::string_view picture) { return formatDecimal(cached(picture), Decimal(value)); }

std::string format(double value, std::string_view picture)
{
    const Parsed& parsed = cached(picture);
    // Infinity and NaN have no decimal form and must be caught before log10 and the conversion to
    // int. pictureWidth looks up the same picture, so parsed stays valid.
    if (!std::isfinite(value))
        return overflow(pictureWidth(picture));
    // Enough places to round the way the value reads in decimal, within the 31 digits.
    double magnitude = std::fabs(value);
    // Counts the digits before the point: 1234.5 has log10 of about 3.09, giving 4. Magnitudes
    // below 1 count as one digit, which also keeps zero away from log10.
    int whole = magnitude < 1 ? 1 : static_cast<int>(std::log10(magnitude)) + 1;
    if (whole > Decimal::maxDigits)
        return overflow(pictureWidth(picture));
    // Ten places where there is room, fewer for large values: 4 whole digits leave 10 places, 25
    // leave 31-1-25 = 5, and 31 leave none.
    int places = std::clamp(Decimal::maxDigits - 1 - whole, 0, 10);
    return formatDecimal(parsed, Decimal::fromDouble(value, places).normalized());
}

// A date picture gets the Date itself, so a null date shows as blanks. Pictures of other kinds
// show its day number.
std::string format(Date value, std::string_view picture)
{
    const Parsed& parsed = cached(picture);
    if (auto* d = std::get_if<DatePic>(&parsed))
        return formatDate(*d, value);
    return formatDecimal(parsed, Decimal(value.dayNumber()));
}

std::string format(Time value, std::string_view picture)
{
    const Parsed& parsed = cached(picture);
    if (auto* t = std::get_if<TimePic>(&parsed))
        return formatTime(*t, value);
    return formatDecimal(parsed, Decimal(value.value()));
}

std::string format(std::string_view text, std::string_view picture)
{
    const Parsed& parsed = cached(picture);
    if (auto* t = std::get_if<TextPic>(&parsed))
        return formatText(*t, text);
    if (auto* p = std::get_if<PatternPic>(&parsed)) {
        // The digits go straight to the pattern: they may be more than a number holds.
        std::string digits;
        // Punctuation in the text is dropped, so "12-34" fills the pattern as "1234". Text without
        // digits counts as "0", which 'b' then blanks.
        for (char c : text)
            if (isDigit(c))
                digits.push_back(c);
        return formatPatternDigits(*p, digits.empty() ? "0" : digits);
    }
    return formatDecimal(parsed, leadingNumber(text));
}

std::optional<Decimal> deformatNumber(std::string_view text, std::string_view picture)
{
    return readNumber(expect<NumberPic>(picture), text);
}

std::optional<Date> deformatDate(std::string_view text, std::string_view picture)
{
    return readDate(expect<DatePic>(picture), text);
}

std::optional<Time> deformatTime(std::string_view text, std::string_view picture)
{
    return readTime(expect<TimePic>(picture), text);
}

// Returns the digits as text, so leading zeros survive: "001-23-4567" gives "001234567". Blanks
// and characters found in the pattern are skipped wherever they stand, and fewer digits than
// slots, even none, are accepted.
std::optional<std::string> deformatPattern(std::string_view text, std::string_view picture)
{
    const PatternPic& p = expect<PatternPic>(picture);
    std::string digits;
    for (char c : text) {
        if (isDigit(c))
            digits.push_back(c);
        else if (c != ' ' && p.pattern.find(c) == std::string::npos)
            return std::nullopt;
    }
    if (static_cast<int>(digits.size()) > p.slots)
        return std::nullopt;
    return digits;
}

// Looks at one letter without parsing, so it does not throw and does not tell whether the picture
// is valid. The letter after the first '@' counts, or the first character if there is no '@'; ""
// and "@" give 's'.
char pictureKind(std::string_view picture)
{
    const auto at = picture.find('@');
    const std::size_t kind = at == std::string_view::npos ? 0 : at + 1;
    return kind < picture.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(picture[kind]))) : 's';
}

// Throws PictureError for a picture that cannot be parsed, as formatting with it would. For a
// pattern the width is the length of the text between the p's.
int pictureWidth(std::string_view picture)
{
    struct Visitor {
        int operator()(const NumberPic& p) const { return p.width; }
        int operator()(const DatePic& p) const { return p.width; }
        int operator()(const TimePic& p) const { return p.width; }
        int operator()(const TextPic& p) const { return p.width; }
        int operator()(const PatternPic& p) const { return static_cast<int>(p.pattern.size()); }
    };
    return std::visit(Visitor{}, cached(picture));
}

} // namespace tespr
