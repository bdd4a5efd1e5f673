// The schema of a data file: its fields in record order with types and sizes, its keys, and the fixed
// byte image a record has in outside formats. Everything generic (tables, reading, writing, copying,
// images) works from this; nothing is written per file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"

namespace tespr {

using Byte = std::uint8_t;
using Short = std::int16_t;
using UShort = std::uint16_t;
using Long = std::int32_t;
using ULong = std::uint32_t;
using Real = double;
using SReal = float;

// CSTRING(N): N bytes in the image, the last one the terminating zero, so N - 1 characters.
template <std::size_t N>
class CStr : public Str<N - 1> {
public:
    using Str<N - 1>::Str;
    using Str<N - 1>::operator=;
};

// PSTRING(N): N bytes in the image, the first one the length, so N - 1 characters.
template <std::size_t N>
class PStr : public Str<N - 1> {
public:
    using Str<N - 1>::Str;
    using Str<N - 1>::operator=;
};

// A field's value outside its record: integers (also dates and times), reals, text and decimals.
using Value = std::variant<std::int64_t, double, std::string, Decimal>;

enum class FieldType : char {
    Byte = 'B', Short = 'S', UShort = 'U', Long = 'L', ULong = 'N', Real = 'R', SReal = 'F',
    String = 'T', CString = 'C', PString = 'P', Decimal = 'D', Date = 'd', Time = 't', Memo = 'M',
};

// MEMO: free text of any length, stored with the row but outside its fixed image (a record of "107 bytes
// plus a memo" has a 107-byte image).
class Memo {
public:
    Memo() = default;
    Memo(std::string_view text) : text_(text) {}
    Memo(const char* text) : text_(text) {}
    Memo& operator=(std::string_view text)
    {
        text_.assign(text);
        return *this;
    }
    std::string_view view() const { return text_; }
    const std::string& str() const { return text_; }
    bool empty() const { return text_.empty(); }
    friend bool operator==(const Memo& a, const Memo& b) = default;

private:
    std::string text_;
};

// How clear() fills a field: blank and zero, or the lowest or highest value the field can hold.
enum class ClearTo { Blank = 0, Lowest = -1, Highest = 1 };

// Type-erased access to one element of a field inside a record.
struct FieldOps {
    Value (*get)(const void* element);
    void (*set)(void* element, const Value& v);
    void (*clear)(void* element, ClearTo how);
    void (*toImage)(const void* element, unsigned char* out);
    void (*fromImage)(void* element, const unsigned char* in);
};

// One element of a field as the database stores it, taken straight from the record's member: a whole
// number (also a date, a time and a decimal's mantissa at the field's places), a real, or text the
// record holds (valid while the record is unchanged).
struct StoredCell {
    enum Kind : std::uint8_t { Integer, Real, Text };
    Kind kind = Integer;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view text;
};

struct Field {
    std::string name;                 // as the dictionary spells it
    FieldType type;
    int size = 0;                     // bytes of one element in the image
    int digits = 0, places = 0;       // decimals
    int count = 1;                    // elements (DIM)
    std::size_t memberOffset = 0;     // of the first element inside the C++ record
    std::size_t stride = 0;           // between elements inside the C++ record
    std::size_t imageOffset = 0;
    const FieldOps* ops = nullptr;
    // The element as stored, compiled in the record's schema source (RecordSchema.h); false where the
    // value needs the general path through Value: a NaN or a decimal past its digits (refused there with
    // the field named), a decimal too wide for a whole number. Null in schemas built otherwise.
    bool (*stored)(const void* element, StoredCell& out) = nullptr;
    // The element set from a cell as stored, of the kind its field stores (a decimal's mantissa at the
    // field's places); compiled beside `stored`, null where that is.
    void (*load)(void* element, const StoredCell& in) = nullptr;

    void* element(void* record, int i = 0) const { return static_cast<char*>(record) + memberOffset + i * stride; }
    const void* element(const void* record, int i = 0) const
    {
        return static_cast<const char*>(record) + memberOffset + i * stride;
    }
    bool isText() const
    {
        return type == FieldType::String || type == FieldType::CString || type == FieldType::PString ||
               type == FieldType::Memo;
    }
};

// One column of the table: a field, or one element of an array field ("Hours_3").
struct Column {
    std::string name;
    int field = 0;
    int element = 0;
    // Where its element lies in the C++ record and its field's load, kept here for the reads that load
    // every row's cells (finishSchema); a null load takes the field's path.
    std::size_t offset = 0;
    void (*load)(void* element, const StoredCell& in) = nullptr;
};

namespace keyflags {
enum : unsigned { Unique = 1, Duplicates = 2, NoCase = 4, AutoInc = 8, Primary = 16 };
}

struct KeyPart {
    int column = 0;
    bool descending = false;
};

struct KeyDef {
    std::string name;
    unsigned flags = 0;
    std::vector<KeyPart> parts;
    bool unique() const { return flags & keyflags::Unique; }
    bool noCase() const { return flags & keyflags::NoCase; }
    bool autoInc() const { return flags & keyflags::AutoInc; }
};

struct Schema {
    std::string table;
    std::string prefix;
    std::vector<Field> fields;
    std::vector<Column> columns;
    std::vector<KeyDef> keys;
    std::size_t recordSize = 0;       // bytes of the image

    // Case-insensitive; "Hours_3" or "Hours[3]" names an element. -1 when unknown.
    int findColumn(std::string_view name) const;
    int findField(std::string_view name) const;
    int findKey(std::string_view name) const;
    // Adds a key; components name columns, a leading '-' marks a descending one. Throws on an unknown name.
    int addKey(std::string_view name, unsigned flags, std::initializer_list<const char*> components);

    // Why a value cannot be stored in a column ("PRS:Rate is not a number ..."), or "" when it fits: a
    // real must be a number and a decimal must fit its declared digits, or its byte image would lie.
    std::string misfit(int column, const Value& v) const;

    Value get(const void* record, int column) const;
    void set(void* record, int column, const Value& v) const;
    void clear(void* record, ClearTo how = ClearTo::Blank) const;
    std::string toImage(const void* record) const;
    // Fills the record from an image of recordSize bytes (shorter images leave the rest blank).
    void fromImage(void* record, std::string_view image) const;
};

// Packed decimal as the runtime stores DECIMAL(digits, places): digits/2 + 1 bytes, sign in the high
// nibble of the first byte (0 plus, 0xF minus), then the digits most significant first.
void packDecimal(const Decimal& v, int digits, int places, unsigned char* out);
Decimal unpackDecimal(const unsigned char* in, int digits, int places);
// DATE in the image: day, month, then the year as 16 bits; TIME: hundredths, seconds, minutes, hours.
void packDate(Date d, unsigned char* out);
Date unpackDate(const unsigned char* in);
void packTime(Time t, unsigned char* out);
Time unpackTime(const unsigned char* in);

namespace detail {
std::int64_t valueToInt(const Value& v);
double valueToReal(const Value& v);
std::string valueToText(const Value& v);
Decimal valueToDecimal(const Value& v);
void putLE(unsigned char* out, std::uint64_t v, int bytes);
std::uint64_t getLE(const unsigned char* in, int bytes);
void textToImage(std::string_view text, unsigned char* out, int size, FieldType type);
std::string textFromImage(const unsigned char* in, int size, FieldType type);
std::string highText(std::size_t n);
} // namespace detail

// What each C++ member type of a record is in the schema.
template <class T>
struct FieldTraits;

template <class T, FieldType Ty>
struct IntFieldTraits {
    static constexpr FieldType type = Ty;
    static constexpr int size = sizeof(T);
    static constexpr int digits = 0, places = 0;
    static Value get(const void* p) { return std::int64_t(*static_cast<const T*>(p)); }
    static void set(void* p, const Value& v) { *static_cast<T*>(p) = T(detail::valueToInt(v)); }
    static void clear(void* p, ClearTo how)
    {
        *static_cast<T*>(p) = how == ClearTo::Lowest ? std::numeric_limits<T>::lowest()
                              : how == ClearTo::Highest ? std::numeric_limits<T>::max() : T(0);
    }
    static void toImage(const void* p, unsigned char* out) { detail::putLE(out, std::uint64_t(*static_cast<const T*>(p)), size); }
    static void fromImage(void* p, const unsigned char* in) { *static_cast<T*>(p) = T(detail::getLE(in, size)); }
};
template <> struct FieldTraits<Byte> : IntFieldTraits<Byte, FieldType::Byte> {};
template <> struct FieldTraits<Short> : IntFieldTraits<Short, FieldType::Short> {};
template <> struct FieldTraits<UShort> : IntFieldTraits<UShort, FieldType::UShort> {};
template <> struct FieldTraits<Long> : IntFieldTraits<Long, FieldType::Long> {};
template <> struct FieldTraits<ULong> : IntFieldTraits<ULong, FieldType::ULong> {};

template <class T, FieldType Ty>
struct RealFieldTraits {
    static constexpr FieldType type = Ty;
    static constexpr int size = sizeof(T);
    static constexpr int digits = 0, places = 0;
    static Value get(const void* p) { return double(*static_cast<const T*>(p)); }
    static void set(void* p, const Value& v) { *static_cast<T*>(p) = T(detail::valueToReal(v)); }
    static void clear(void* p, ClearTo how)
    {
        *static_cast<T*>(p) = how == ClearTo::Lowest ? std::numeric_limits<T>::lowest()
                              : how == ClearTo::Highest ? std::numeric_limits<T>::max() : T(0);
    }
    static void toImage(const void* p, unsigned char* out)
    {
        T v = *static_cast<const T*>(p);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof(T));
        detail::putLE(out, bits, size);
    }
    static void fromImage(void* p, const unsigned char* in)
    {
        std::uint64_t bits = detail::getLE(in, size);
        T v;
        std::memcpy(&v, &bits, sizeof(T));
        *static_cast<T*>(p) = v;
    }
};
template <> struct FieldTraits<Real> : RealFieldTraits<Real, FieldType::Real> {};
template <> struct FieldTraits<SReal> : RealFieldTraits<SReal, FieldType::SReal> {};

template <class S, std::size_t Chars, int Size, FieldType Ty>
struct TextFieldTraits {
    static constexpr FieldType type = Ty;
    static constexpr int size = Size;
    static constexpr int digits = 0, places = 0;
    static Value get(const void* p) { return static_cast<const S*>(p)->str(); }
    static void set(void* p, const Value& v) { *static_cast<S*>(p) = detail::valueToText(v); }
    static void clear(void* p, ClearTo how)
    {
        *static_cast<S*>(p) = how == ClearTo::Highest ? detail::highText(Chars) : std::string();
    }
    static void toImage(const void* p, unsigned char* out) { detail::textToImage(static_cast<const S*>(p)->view(), out, Size, Ty); }
    static void fromImage(void* p, const unsigned char* in) { *static_cast<S*>(p) = detail::textFromImage(in, Size, Ty); }
};
template <std::size_t N> struct FieldTraits<Str<N>> : TextFieldTraits<Str<N>, N, int(N), FieldType::String> {};
template <std::size_t N> struct FieldTraits<CStr<N>> : TextFieldTraits<CStr<N>, N - 1, int(N), FieldType::CString> {};
template <std::size_t N> struct FieldTraits<PStr<N>> : TextFieldTraits<PStr<N>, N - 1, int(N), FieldType::PString> {};

template <int D, int P>
struct FieldTraits<Dec<D, P>> {
    static constexpr FieldType type = FieldType::Decimal;
    static constexpr int size = D / 2 + 1;
    static constexpr int digits = D, places = P;
    static Value get(const void* p) { return static_cast<const Dec<D, P>*>(p)->value(); }
    static void set(void* p, const Value& v) { *static_cast<Dec<D, P>*>(p) = detail::valueToDecimal(v); }
    static void clear(void* p, ClearTo how)
    {
        if (how == ClearTo::Blank) {
            *static_cast<Dec<D, P>*>(p) = Dec<D, P>();   // zero at its places, with no rescale
            return;
        }
        Decimal::Mantissa m = 1;
        for (int i = 0; i < D; ++i)
            m *= 10;
        m -= 1;
        if (how == ClearTo::Lowest)
            m = -m;
        *static_cast<Dec<D, P>*>(p) = Decimal::fromParts(m, P);
    }
    static void toImage(const void* p, unsigned char* out) { packDecimal(static_cast<const Dec<D, P>*>(p)->value(), D, P, out); }
    static void fromImage(void* p, const unsigned char* in) { *static_cast<Dec<D, P>*>(p) = unpackDecimal(in, D, P); }
};

template <>
struct FieldTraits<Date> {
    static constexpr FieldType type = FieldType::Date;
    static constexpr int size = 4;
    static constexpr int digits = 0, places = 0;
    static Value get(const void* p) { return std::int64_t(static_cast<const Date*>(p)->dayNumber()); }
    static void set(void* p, const Value& v) { *static_cast<Date*>(p) = Date(std::int32_t(detail::valueToInt(v))); }
    static void clear(void* p, ClearTo how) { *static_cast<Date*>(p) = Date(how == ClearTo::Highest ? 2994626 : 0); }
    static void toImage(const void* p, unsigned char* out) { packDate(*static_cast<const Date*>(p), out); }
    static void fromImage(void* p, const unsigned char* in) { *static_cast<Date*>(p) = unpackDate(in); }
};

template <>
struct FieldTraits<Time> {
    static constexpr FieldType type = FieldType::Time;
    static constexpr int size = 4;
    static constexpr int digits = 0, places = 0;
    static Value get(const void* p) { return std::int64_t(static_cast<const Time*>(p)->value()); }
    static void set(void* p, const Value& v) { *static_cast<Time*>(p) = Time(std::int32_t(detail::valueToInt(v))); }
    static void clear(void* p, ClearTo how) { *static_cast<Time*>(p) = Time(how == ClearTo::Highest ? Time::perDay : 0); }
    static void toImage(const void* p, unsigned char* out) { packTime(*static_cast<const Time*>(p), out); }
    static void fromImage(void* p, const unsigned char* in) { *static_cast<Time*>(p) = unpackTime(in); }
};

// Nothing in the image: the memo lives only in the row.
template <>
struct FieldTraits<Memo> {
    static constexpr FieldType type = FieldType::Memo;
    static constexpr int size = 0;
    static constexpr int digits = 0, places = 0;
    static Value get(const void* p) { return static_cast<const Memo*>(p)->str(); }
    static void set(void* p, const Value& v) { *static_cast<Memo*>(p) = detail::valueToText(v); }
    static void clear(void* p, ClearTo) { *static_cast<Memo*>(p) = std::string_view(); }
    static void toImage(const void*, unsigned char*) {}
    static void fromImage(void*, const unsigned char*) {}
};

template <class T>
inline constexpr FieldOps fieldOpsOf{&FieldTraits<T>::get, &FieldTraits<T>::set, &FieldTraits<T>::clear,
                                     &FieldTraits<T>::toImage, &FieldTraits<T>::fromImage};

namespace detail {
template <class T>
struct ArrayOf {
    using element = T;
    static constexpr int count = 1;
};
template <class T, std::size_t N>
struct ArrayOf<std::array<T, N>> {
    using element = T;
    static constexpr int count = int(N);
};

// A field of the schema from a member of a sample record.
template <class M>
Field makeField(std::string name, const void* record, const M& member)
{
    using E = typename ArrayOf<M>::element;
    using Tr = FieldTraits<E>;
    Field f;
    f.name = std::move(name);
    f.type = Tr::type;
    f.size = Tr::size;
    f.digits = Tr::digits;
    f.places = Tr::places;
    f.count = ArrayOf<M>::count;
    f.memberOffset = std::size_t(reinterpret_cast<const char*>(&member) - static_cast<const char*>(record));
    f.stride = sizeof(E);
    f.ops = &fieldOpsOf<E>;
    return f;
}

// Lays out fields, columns and image offsets once the fields are known.
void finishSchema(Schema& s, std::string_view names);
std::vector<std::string> splitNames(std::string_view names);
} // namespace detail

} // namespace tespr
