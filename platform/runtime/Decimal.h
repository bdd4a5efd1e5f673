// Exact decimal numbers for money, hours and rates: a 128-bit mantissa and a number of places, up to 31
// digits and 16 places, as the runtime's packed decimals. No double ever holds money.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tespr {

class Decimal {
public:
    using Mantissa = __int128;
    static constexpr int maxPlaces = 16;
    static constexpr int maxDigits = 31;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : m_(v) {}
    constexpr Decimal(long v) : m_(v) {}
    constexpr Decimal(long long v) : m_(v) {}
    constexpr Decimal(unsigned v) : m_(v) {}
    constexpr Decimal(unsigned long v) : m_(v) {}
    constexpr Decimal(unsigned long long v) : m_(v) {}
    // "123.45", "-0.5", "+7", " 12 " (blanks around are allowed). Throws std::invalid_argument otherwise.
    explicit Decimal(std::string_view text);
    static std::optional<Decimal> parse(std::string_view text);
    // A double rounded to the given places (for REAL fields and outside numbers, never for arithmetic).
    static Decimal fromDouble(double v, int places = maxPlaces);
    static constexpr Decimal fromParts(Mantissa mantissa, int places)
    {
        Decimal d;
        d.m_ = mantissa;
        d.places_ = places;
        return d;
    }

    Mantissa mantissa() const { return m_; }
    int places() const { return places_; }
    int sign() const { return m_ > 0 ? 1 : (m_ < 0 ? -1 : 0); }
    bool isZero() const { return m_ == 0; }
    // Digits before the point.
    int integerDigits() const;

    // Rounded half away from zero to `places` places (the storing rule); never adds places.
    Decimal round(int places) const;
    Decimal truncate(int places) const;
    // The same value held with exactly `places` places (rounding half away from zero if fewer).
    Decimal rescale(int places) const;
    // Trailing zero places removed.
    Decimal normalized() const;
    Decimal abs() const { return m_ < 0 ? -*this : *this; }

    // The runtime's plain conversion: no trailing zeros, no grouping ("6.2", "137700", "-0.05").
    std::string toString() const;
    double toDouble() const;
    // The integer part (cut toward zero).
    long long toInt() const;

    Decimal operator-() const { return fromParts(-m_, places_); }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Division to 16 places, rounded, trailing zeros removed; use div() to name the places.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return compare(a, b) <=> 0; }

private:
    static int compare(const Decimal& a, const Decimal& b);
    Mantissa m_ = 0;
    int places_ = 0;
};

// a / b rounded half away from zero to `places` places. Throws std::domain_error on division by zero.
Decimal div(const Decimal& a, const Decimal& b, int places);

// A record's DECIMAL(Digits, Places): every value stored is rounded half away from zero to its places.
template <int Digits, int Places>
class Dec {
public:
    static_assert(Places >= 0 && Places <= Decimal::maxPlaces && Digits <= Decimal::maxDigits && Places <= Digits);
    static constexpr int digits = Digits;
    static constexpr int places = Places;

    Dec() = default;
    // A value already at the field's places (every stored one) is taken as it is.
    Dec(const Decimal& v) : v_(v.places() == Places ? v : v.rescale(Places)) {}
    Dec(int v) : v_(Decimal(v).rescale(Places)) {}
    Dec(long long v) : v_(Decimal(v).rescale(Places)) {}
    Dec& operator=(const Decimal& v)
    {
        v_ = v.places() == Places ? v : v.rescale(Places);
        return *this;
    }
    Dec& operator=(int v) { v_ = Decimal(v).rescale(Places); return *this; }
    Dec& operator+=(const Decimal& b) { return *this = v_ + b; }
    Dec& operator-=(const Decimal& b) { return *this = v_ - b; }

    operator const Decimal&() const { return v_; }
    const Decimal& value() const { return v_; }
    bool isZero() const { return v_.isZero(); }
    std::string toString() const { return v_.toString(); }

    friend bool operator==(const Dec& a, const Dec& b) { return a.v_ == b.v_; }
    friend bool operator==(const Dec& a, const Decimal& b) { return a.v_ == b; }
    friend bool operator==(const Dec& a, int b) { return a.v_ == Decimal(b); }
    friend std::strong_ordering operator<=>(const Dec& a, const Dec& b) { return a.v_ <=> b.v_; }
    friend std::strong_ordering operator<=>(const Dec& a, const Decimal& b) { return a.v_ <=> b; }
    friend std::strong_ordering operator<=>(const Dec& a, int b) { return a.v_ <=> Decimal(b); }

private:
    Decimal v_ = Decimal::fromParts(0, Places);
};

// The decimal digits of a magnitude appended to `out`, without printf (every money figure a report or a
// file shows passes here).
void appendDigits(std::string& out, unsigned __int128 magnitude);

inline namespace literals {
// 12.34_d
Decimal operator""_d(const char* text);
}

} // namespace tespr
