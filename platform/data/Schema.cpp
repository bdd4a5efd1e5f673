// Schema lookups, clearing, and the fixed byte image of a record.
#include "platform/data/Schema.h"

#include <array>

#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Strings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tespr {

// Nibble 0 is the sign and the digits fill the rest, right-aligned. With 7 digits and 2 places,
// -123.45 has mantissa -12345 and takes 4 bytes: F0 01 23 45. An even digit count leaves one spare
// leading nibble, which holds 0. A mantissa with more digits than nibbles loses its leading ones,
// which is why misfit tests the range.
void packDecimal(const Decimal& v, int digits, int places, unsigned char* out)
{
    const int bytes = digits / 2 + 1;
    Decimal::Mantissa m = v.rescale(places).mantissa();
    const bool negative = m < 0;
    if (negative)
        m = -m;
    // Nibbles from the last: digits; the first nibble is the sign.
    for (int n = bytes * 2 - 1; n >= 1; --n) {
        int d = int(m % 10);
        m /= 10;
        // Odd nibbles are the low half of a byte, even ones the high half. Each write keeps the
        // other half, and both halves get written in the end, so the buffer need not be cleared
        // beforehand.
        unsigned char& b = out[n / 2];
        if (n % 2)
            b = (b & 0xF0) | d;
        else
            b = (b & 0x0F) | (d << 4);
    }
    out[0] = (out[0] & 0x0F) | (negative ? 0xF0 : 0x00);
}

// Reverses packDecimal: F0 01 23 45 with 2 places gives -123.45. Any nonzero sign nibble counts as
// minus, and a nibble above 9 is read as the digit 0.
Decimal unpackDecimal(const unsigned char* in, int digits, int places)
{
    const int bytes = digits / 2 + 1;
    Decimal::Mantissa m = 0;
    for (int n = 1; n < bytes * 2; ++n) {
        int d = n % 2 ? in[n / 2] & 0x0F : in[n / 2] >> 4;
        m = m * 10 + (d > 9 ? 0 : d);
    }
    if ((in[0] >> 4) != 0)
        m = -m;
    return Decimal::fromParts(m, places);
}

// 5 March 2024 becomes 05 03 E8 07, the year's low byte first. A null date is four zero bytes, the
// pattern unpackDate turns back into null.
void packDate(Date d, unsigned char* out)
{
    if (d.isNull()) {
        std::fill(out, out + 4, 0);
        return;
    }
    out[0] = static_cast<unsigned char>(d.day());
    out[1] = static_cast<unsigned char>(d.month());
    detail::putLE(out + 2, std::uint16_t(d.year()), 2);
}

Date unpackDate(const unsigned char* in)
{
    const int year = int(detail::getLE(in + 2, 2));
    if (year == 0 && in[0] == 0 && in[1] == 0)
        return Date();
    // The image has the day first, but fromMdy takes the month first, hence the swapped indexes.
    return Date::fromMdy(in[1], in[0], year);
}

// 13:45:30.25 becomes 19 1E 2D 0D in hex, smallest unit first.
void packTime(Time t, unsigned char* out)
{
    if (t.isNull()) {
        std::fill(out, out + 4, 0);
        return;
    }
    out[0] = static_cast<unsigned char>(t.hundredths());
    out[1] = static_cast<unsigned char>(t.seconds());
    out[2] = static_cast<unsigned char>(t.minutes());
    out[3] = static_cast<unsigned char>(t.hours());
}

Time unpackTime(const unsigned char* in)
{
    // Four zero bytes stand for no time, so an image of 00:00:00.00 is read as null, not as
    // midnight.
    if (!in[0] && !in[1] && !in[2] && !in[3])
        return Time();
    return Time::fromHms(in[3], in[2], in[1], in[0]);
}

namespace detail {

// A real is cut toward zero, 2.9 to 2 and -2.9 to -2. Text that does not parse as a number counts
// as 0 instead of raising an error. The integer, date and time setters all come through here.
std::int64_t valueToInt(const Value& v)
{
    if (auto* i = std::get_if<std::int64_t>(&v))
        return *i;
    if (auto* r = std::get_if<double>(&v))
        return std::int64_t(*r);
    if (auto* d = std::get_if<Decimal>(&v))
        return d->toInt();
    // The numeric kinds have returned by now, so text is the one alternative left for the get.
    auto parsed = Decimal::parse(std::get<std::string>(v));
    return parsed ? parsed->toInt() : 0;
}

double valueToReal(const Value& v)
{
    if (auto* i = std::get_if<std::int64_t>(&v))
        return double(*i);
    if (auto* r = std::get_if<double>(&v))
        return *r;
    if (auto* d = std::get_if<Decimal>(&v))
        return d->toDouble();
    auto parsed = Decimal::parse(std::get<std::string>(v));
    return parsed ? parsed->toDouble() : 0.0;
}

// Dates and times travel as integers in a Value, so they come out as their plain number, not as a
// formatted date or time.
std::string valueToText(const Value& v)
{
    if (auto* i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    // std::to_string would print 2.5 as 2.500000, so a real goes through Decimal.
    if (auto* r = std::get_if<double>(&v))
        return Decimal::fromDouble(*r).normalized().toString();
    if (auto* d = std::get_if<Decimal>(&v))
        return d->toString();
    return std::get<std::string>(v);
}

Decimal valueToDecimal(const Value& v)
{
    if (auto* i = std::get_if<std::int64_t>(&v))
        return Decimal(static_cast<long long>(*i));
    if (auto* r = std::get_if<double>(&v))
        return Decimal::fromDouble(*r);
    if (auto* d = std::get_if<Decimal>(&v))
        return *d;
    return Decimal::parse(std::get<std::string>(v)).value_or(Decimal());
}

// Bits above the requested width are dropped, so a Short of -2, widened to 64 bits, is stored as
// FE FF. getLE reads that back as 65534, and the cast to Short makes it -2 again.
void putLE(unsigned char* out, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint64_t getLE(const unsigned char* in, int bytes)
{
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= std::uint64_t(in[i]) << (8 * i);
    // Sign-extend is left to the caller's cast to its own width.
    return v;
}

void textToImage(std::string_view text, unsigned char* out, int size, FieldType type)
{
    // Converted before any cutting, because sizes count code page bytes: an accented letter takes
    // two bytes in UTF-8 but one in the image, and a cut in UTF-8 could split it.
    std::string bytes = toWindows1252(text);
    if (type == FieldType::String) {
        bytes.resize(std::min<std::size_t>(bytes.size(), size));
        std::fill(out, out + size, ' ');
        std::copy(bytes.begin(), bytes.end(), out);
    } else if (type == FieldType::CString) {
        // One byte less than the size, so that a zero always remains after the text.
        bytes.resize(std::min<std::size_t>(bytes.size(), size - 1));
        std::fill(out, out + size, 0);
        std::copy(bytes.begin(), bytes.end(), out);
    } else {
        bytes.resize(std::min<std::size_t>(bytes.size(), size - 1));
        std::fill(out, out + size, ' ');
        // The length byte says where the text ends, so the blanks after it are mere filling: "abc"
        // in 5 bytes is 3, a, b, c, blank.
        out[0] = static_cast<unsigned char>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), out + 1);
    }
}

std::string textFromImage(const unsigned char* in, int size, FieldType type)
{
    const char* p = reinterpret_cast<const char*>(in);
    if (type == FieldType::String)
        return fromWindows1252(clipView(std::string_view(p, size)));
    // With no zero in the field, find returns its end and the whole field is taken.
    if (type == FieldType::CString)
        return fromWindows1252(std::string_view(p, std::find(p, p + size, '\0') - p));
    // The length byte is capped to the field: a 200 in a 10-byte field reads 9 characters, not
    // bytes of the next field.
    return fromWindows1252(std::string_view(p + 1, std::min<int>(in[0], size - 1)));
}

std::string highText(std::size_t n)
{
    // U+00FF is the highest character of the code page the images use.
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += "\xC3\xBF";
    return out;
}

std::vector<std::string> splitNames(std::string_view names)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    // The last part sets start to one past the size, which ends the loop. " Id, Date_ ,,Name"
    // gives Id, Date and Name; empty parts are skipped, so they take up no position in the result.
    while (start <= names.size()) {
        std::size_t comma = names.find(',', start);
        if (comma == std::string_view::npos)
            comma = names.size();
        std::string_view part = names.substr(start, comma - start);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front())))
            part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back())))
            part.remove_suffix(1);
        // A member whose field name is a C++ type or keyword carries a trailing '_' (Date_ is "Date").
        if (part.size() > 1 && part.back() == '_')
            part.remove_suffix(1);
        if (!part.empty())
            out.emplace_back(part);
        start = comma + 1;
    }
    return out;
}

// Must run before addKey, which looks names up in the columns built here. Each column copies its
// field's load, so a load set on a field afterwards does not reach the column.
void finishSchema(Schema& s, std::string_view)
{
    std::size_t offset = 0;
    s.columns.clear();
    for (std::size_t f = 0; f < s.fields.size(); ++f) {
        Field& field = s.fields[f];
        field.imageOffset = offset;
        // A Long, three Shorts and a Date start at 0, 4 and 10, for a record size of 14. A memo
        // has size 0 and moves nothing.
        offset += std::size_t(field.size) * field.count;
        // Names count from 1 while the element index counts from 0: Hours_3 is element 2.
        for (int e = 0; e < field.count; ++e)
            s.columns.push_back({field.count > 1 ? field.name + "_" + std::to_string(e + 1) : field.name, int(f), e,
                                 field.memberOffset + std::size_t(e) * field.stride, field.load});
    }
    s.recordSize = offset;
}

} // namespace detail

int Schema::findColumn(std::string_view name) const
{
    std::string n(name);
    // Rewrites "Hours[3]" as "Hours_3", the form in which finishSchema names the columns.
    if (auto open = n.find('['); open != std::string::npos && n.back() == ']')
        n = n.substr(0, open) + "_" + n.substr(open + 1, n.size() - open - 2);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (equalNoCase(columns[i].name, n))
            return int(i);
    // An array named without an element is its first element.
    int f = findField(n);
    if (f >= 0)
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].field == f)
                return int(i);
    return -1;
}

// The result indexes fields, not columns; the two numberings part after the first array field.
int Schema::findField(std::string_view name) const
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (equalNoCase(fields[i].name, name))
            return int(i);
    return -1;
}

int Schema::findKey(std::string_view name) const
{
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (equalNoCase(keys[i].name, name))
            return int(i);
    return -1;
}

// The key is stored only once every component is resolved, so a throw leaves the schema's keys as
// they were. Returns the new key's index.
int Schema::addKey(std::string_view name, unsigned flags, std::initializer_list<const char*> components)
{
    KeyDef k;
    k.name = std::string(name);
    k.flags = flags;
    for (std::string_view c : components) {
        KeyPart part;
        if (!c.empty() && c.front() == '-') {
            part.descending = true;
            c.remove_prefix(1);
        } else if (!c.empty() && c.front() == '+') {
            c.remove_prefix(1);
        }
        part.column = findColumn(c);
        if (part.column < 0)
            throw std::logic_error("key " + k.name + " of " + table + " names no field " + std::string(c));
        k.parts.push_back(part);
    }
    keys.push_back(std::move(k));
    return int(keys.size()) - 1;
}

// Only reals and decimals are tested; other types always get an empty answer. An infinite real
// passes, since only NaN is refused.
std::string Schema::misfit(int column, const Value& v) const
{
    const Column& c = columns[column];
    const Field& f = fields[c.field];
    auto name = [&] {
        std::string n = (prefix.empty() ? table : prefix) + ":" + f.name;
        if (f.count > 1)
            n += "[" + std::to_string(c.element + 1) + "]";
        return n;
    };
    if (f.type == FieldType::Real || f.type == FieldType::SReal) {
        if (std::isnan(detail::valueToReal(v)))
            return name() + " is not a number (NaN) and cannot be stored";
    } else if (f.type == FieldType::Decimal) {
        const Decimal d = detail::valueToDecimal(v);
        // Most values have no more places than the field: they fit when their digits do, which needs no
        // rescaling (a wide multiply) to tell. Anything else is worked out in full below.
        static const auto powers = [] {
            std::array<Decimal::Mantissa, 39> p{};
            p[0] = 1;
            for (std::size_t i = 1; i < p.size(); ++i)
                p[i] = p[i - 1] * 10;
            return p;
        }();
        // Rescaling would multiply the mantissa by 10 to the shift, so it is compared with a limit
        // smaller by that factor. For 7 digits and 2 places, 1234.5 has shift 1, and 12345 is
        // below 10^6, so it fits.
        if (const int shift = f.places - d.places(); shift >= 0 && f.digits >= shift && f.digits - shift < int(powers.size())) {
            const Decimal::Mantissa held = d.mantissa();
            if ((held < 0 ? -held : held) < powers[std::size_t(f.digits - shift)])
                return {};
        }
        // The same rescale as in packDecimal, so the test sees the very mantissa the image would
        // get. With 7 digits the limit is 10,000,000, which makes 9,999,999 the largest held.
        Decimal::Mantissa m = d.rescale(f.places).mantissa();
        if (m < 0)
            m = -m;
        Decimal::Mantissa limit = 1;
        for (int i = 0; i < f.digits; ++i)
            limit *= 10;
        if (m >= limit)
            return name() + " cannot hold " + d.toString() + ": it has " + std::to_string(f.digits) + " digits, " +
                   std::to_string(f.places) + " of them decimal places";
    }
    return {};
}

// The column must be a valid index: the -1 of a failed findColumn has to be caught before calling
// this or set.
Value Schema::get(const void* record, int column) const
{
    const Column& c = columns[column];
    const Field& f = fields[c.field];
    return f.ops->get(f.element(record, c.element));
}

// Converts the value to the member's type without asking misfit.
void Schema::set(void* record, int column, const Value& v) const
{
    const Column& c = columns[column];
    const Field& f = fields[c.field];
    f.ops->set(f.element(record, c.element), v);
}

void Schema::clear(void* record, ClearTo how) const
{
    for (const Field& f : fields)
        for (int e = 0; e < f.count; ++e)
            f.ops->clear(f.element(record, e), how);
}

std::string Schema::toImage(const void* record) const
{
    std::string image(recordSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(image.data());
    // Elements are read at the C++ stride but written at the image size, so padding between
    // members never reaches the image.
    for (const Field& f : fields)
        for (int e = 0; e < f.count; ++e)
            f.ops->toImage(f.element(record, e), out + f.imageOffset + std::size_t(e) * f.size);
    return image;
}

void Schema::fromImage(void* record, std::string_view image) const
{
    std::string full(image.substr(0, recordSize));
    // A short image is completed from the image of a cleared record, because blank is not zero
    // bytes everywhere: String fields are filled with spaces. Clearing also empties memos, which a
    // full-length image leaves untouched.
    if (full.size() < recordSize) {
        clear(record);
        std::string blank = toImage(record);
        full += blank.substr(full.size());
    }
    auto* in = reinterpret_cast<const unsigned char*>(full.data());
    for (const Field& f : fields)
        for (int e = 0; e < f.count; ++e)
            f.ops->fromImage(f.element(record, e), in + f.imageOffset + std::size_t(e) * f.size);
}

} // namespace tespr
