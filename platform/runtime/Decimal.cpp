// Decimal arithmetic on a 128-bit mantissa. Products and quotients are formed exactly and only then
// rounded, half away from zero, so that a stored amount never depends on the order of rounding.
#include "platform/runtime/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace tespr {

namespace {

using M = Decimal::Mantissa;

constexpr M pow10(int n)
{
    M r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

const M kLimit = pow10(Decimal::maxDigits + 6); // mantissas stay well inside 128 bits

// q = round(a * 10^shift / b), half away from zero; b != 0. Long division keeps every step in range.
M divideRounded(M a, M b, int shift)
{
    bool negative = (a < 0) != (b < 0);
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (shift < 0) {
        if (b > kLimit) { // scale the numerator down instead, rounding at the end is still exact enough
            a /= 10;
        } else {
            b *= 10;
        }
        ++shift;
    }
    M q = a / b;
    M r = a % b;
    for (int i = 0; i < shift; ++i) {
        if (q > kLimit)
            throw std::overflow_error("decimal overflow");
        r *= 10;
        q = q * 10 + r / b;
        r %= b;
    }
    if (r * 2 >= b)
        ++q;
    return negative ? -q : q;
}

void checkRange(M m)
{
    if (m > kLimit || m < -kLimit)
        throw std::overflow_error("decimal overflow");
}

} // namespace

std::optional<Decimal> Decimal::parse(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    M m = 0;
    int places = 0, digits = 0;
    bool point = false, any = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        any = true;
        if (point) {
            if (places == maxPlaces) { // more places than a decimal holds: round on the next digit
                if (c >= '5') ++m;
                break;
            }
            ++places;
        }
        if (m != 0 || c != '0') ++digits;
        if (digits > maxDigits)
            return std::nullopt;
        m = m * 10 + (c - '0');
    }
    if (!any)
        return std::nullopt;
    return fromParts(negative ? -m : m, places);
}

Decimal::Decimal(std::string_view text)
{
    auto d = parse(text);
    if (!d)
        throw std::invalid_argument("not a number: " + std::string(text));
    *this = *d;
}

Decimal Decimal::fromDouble(double v, int places)
{
    if (!std::isfinite(v))
        throw std::invalid_argument("not a finite number");
    // The double's exact value rounded to the places, as printf's "%.*f" gives it.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, places);
    if (r.ec != std::errc())
        throw std::invalid_argument("too large a number");
    return Decimal(std::string_view(buf, std::size_t(r.ptr - buf))).normalized();
}

int Decimal::integerDigits() const
{
    M a = m_ < 0 ? -m_ : m_;
    a /= pow10(places_);
    int n = 0;
    while (a > 0) {
        ++n;
        a /= 10;
    }
    return n;
}

Decimal Decimal::round(int places) const
{
    if (places < 0) places = 0;
    if (places >= places_)
        return *this;
    return fromParts(divideRounded(m_, pow10(places_ - places), 0), places);
}

Decimal Decimal::truncate(int places) const
{
    if (places < 0) places = 0;
    if (places >= places_)
        return *this;
    return fromParts(m_ / pow10(places_ - places), places);
}

Decimal Decimal::rescale(int places) const
{
    if (places < places_)
        return round(places);
    if (places == places_)
        return *this;   // most amounts are kept at the places they are asked in
    M m;
    if (__builtin_mul_overflow(m_, pow10(places - places_), &m))
        throw std::overflow_error("decimal overflow");
    checkRange(m);
    return fromParts(m, places);
}

Decimal Decimal::normalized() const
{
    Decimal d = *this;
    while (d.places_ > 0 && d.m_ % 10 == 0) {
        d.m_ /= 10;
        --d.places_;
    }
    return d;
}

std::string Decimal::toString() const
{
    const Decimal d = normalized();
    std::string out;
    if (d.m_ < 0)
        out.push_back('-');
    const std::size_t from = out.size();
    appendDigits(out, d.m_ < 0 ? -static_cast<unsigned __int128>(d.m_) : static_cast<unsigned __int128>(d.m_));
    if (d.places_ > 0) {
        const std::size_t places = std::size_t(d.places_);
        if (out.size() - from <= places)
            out.insert(from, places + 1 - (out.size() - from), '0');
        out.insert(out.size() - places, 1, '.');
    }
    return out;
}

void appendDigits(std::string& out, unsigned __int128 magnitude)
{
    // 128-bit division is slow: 19 digits at a time, the last of them in 64 bits.
    constexpr std::uint64_t chunk = 10000000000000000000ull;   // 10^19
    char digits[24];
    if (magnitude < chunk) {
        const auto end = std::to_chars(digits, digits + sizeof digits, std::uint64_t(magnitude)).ptr;
        out.append(digits, std::size_t(end - digits));
        return;
    }
    appendDigits(out, magnitude / chunk);
    const auto end = std::to_chars(digits, digits + sizeof digits, std::uint64_t(magnitude % chunk)).ptr;
    out.append(std::size_t(19 - (end - digits)), '0').append(digits, std::size_t(end - digits));
}

double Decimal::toDouble() const
{
    return std::strtod(toString().c_str(), nullptr);
}

long long Decimal::toInt() const
{
    M whole = m_ / pow10(places_);
    if (whole > M(INT64_MAX) || whole < M(INT64_MIN))
        throw std::overflow_error("decimal too large for an integer");
    return static_cast<long long>(whole);
}

// Whole parts first, then the fractions at the finer scale: scaling a whole mantissa up to the other's
// places could leave the 128 bits (1e23 against 1e-16 needs 40 digits).
int Decimal::compare(const Decimal& a, const Decimal& b)
{
    if (a.places_ == b.places_)   // most figures compared are of the same field or kind
        return a.m_ < b.m_ ? -1 : (a.m_ > b.m_ ? 1 : 0);
    const M pa = pow10(a.places_), pb = pow10(b.places_);
    const M wa = a.m_ / pa, wb = b.m_ / pb;
    if (wa != wb)
        return wa < wb ? -1 : 1;
    M fa = a.m_ % pa, fb = b.m_ % pb;
    if (a.places_ < b.places_)
        fa *= pow10(b.places_ - a.places_);
    else if (b.places_ < a.places_)
        fb *= pow10(a.places_ - b.places_);
    return fa < fb ? -1 : (fa > fb ? 1 : 0);
}

// Held at the finer operand's places when the sum fits there; otherwise places are given up (rounding the
// finer operand) before any integer digit would be.
Decimal operator+(const Decimal& a, const Decimal& b)
{
    // Most sums are of amounts at the same places: nothing to align or round.
    if (M r; a.places_ == b.places_ && !__builtin_add_overflow(a.m_, b.m_, &r) && r <= kLimit && r >= -kLimit)
        return Decimal::fromParts(r, a.places_);
    const Decimal& fine = a.places_ >= b.places_ ? a : b;
    const Decimal& coarse = a.places_ >= b.places_ ? b : a;
    for (int p = fine.places_; p >= coarse.places_; --p) {
        M y, r;
        if (__builtin_mul_overflow(coarse.m_, pow10(p - coarse.places_), &y) || y > kLimit || y < -kLimit)
            continue;
        if (__builtin_add_overflow(fine.round(p).m_, y, &r) || r > kLimit || r < -kLimit)
            continue;
        return Decimal::fromParts(r, p);
    }
    throw std::overflow_error("decimal overflow");
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b)
{
    Decimal x = a.normalized(), y = b.normalized();
    M r;
    // A product too wide for the mantissa loses places beyond the sixteen kept, never integer digits.
    while (__builtin_mul_overflow(x.m_, y.m_, &r) || r > kLimit * 10 || r < -kLimit * 10) {
        if (x.places_ == 0 && y.places_ == 0)
            throw std::overflow_error("decimal overflow");
        if (x.places_ >= y.places_)
            x = x.round(x.places_ - 1);
        else
            y = y.round(y.places_ - 1);
    }
    Decimal d = Decimal::fromParts(r, x.places_ + y.places_);
    if (d.places_ > Decimal::maxPlaces)
        d = d.round(Decimal::maxPlaces);
    checkRange(d.m_);
    return d;
}

Decimal div(const Decimal& a, const Decimal& b, int places)
{
    if (b.isZero())
        throw std::domain_error("division by zero");
    // a/b = (ma / mb) * 10^(pb - pa); to `places` places: round(ma * 10^(places + pb - pa) / mb).
    return Decimal::fromParts(divideRounded(a.mantissa(), b.mantissa(), places + b.places() - a.places()),
                              places);
}

Decimal operator/(const Decimal& a, const Decimal& b)
{
    // By a power of ten (a percentage's hundred): the same digits with the point moved, the value the long
    // division below gives, without it. Taken only where that division would not overflow on the way.
    if (b.m_ > 0) {
        int k = 0;
        M m = b.m_;
        while (m % 10 == 0) {
            m /= 10;
            ++k;
        }
        const int moved = a.places_ + k - b.places_;
        if (m == 1 && k >= b.places_ && moved <= Decimal::maxPlaces) {
            const M room = kLimit / pow10(Decimal::maxPlaces - moved);
            if (a.m_ <= room && a.m_ >= -room)
                return Decimal::fromParts(a.m_, moved).normalized();
        }
    }
    return div(a, b, Decimal::maxPlaces).normalized();
}

Decimal operator%(const Decimal& a, const Decimal& b)
{
    if (b.isZero())
        throw std::domain_error("division by zero");
    int p = std::max(a.places_, b.places_);
    return Decimal::fromParts(a.rescale(p).m_ % b.rescale(p).m_, p);
}

inline namespace literals {
Decimal operator""_d(const char* text) { return Decimal(std::string_view(text)); }
}

} // namespace tespr
