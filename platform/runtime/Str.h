// Fixed-size text fields. A record's STRING(N) holds at most N characters; a longer value is cut, as the
// runtime's fixed strings are, and trailing blanks mean nothing: "AB" and "AB   " are the same value.
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace tespr {

// Characters (not bytes) in a UTF-8 text.
std::size_t utf8Length(std::string_view text);
// The first n characters of a UTF-8 text.
std::string_view utf8Left(std::string_view text, std::size_t n);
// The text without its trailing blanks.
std::string_view clipView(std::string_view text);

template <std::size_t N>
class Str {
public:
    static constexpr std::size_t capacity = N;

    Str() = default;
    Str(std::string_view text) { assign(text); }
    Str(const char* text) { assign(text ? std::string_view(text) : std::string_view()); }
    Str(const std::string& text) { assign(text); }
    template <std::size_t M>
    Str(const Str<M>& other) { assign(other.view()); }

    Str& operator=(std::string_view text) { assign(text); return *this; }
    Str& operator=(const char* text) { assign(text ? std::string_view(text) : std::string_view()); return *this; }
    Str& operator=(const std::string& text) { assign(text); return *this; }
    template <std::size_t M>
    Str& operator=(const Str<M>& other) { assign(other.view()); return *this; }

    // The value without trailing blanks.
    const std::string& str() const { return value_; }
    std::string_view view() const { return value_; }
    operator std::string_view() const { return value_; }
    const char* c_str() const { return value_.c_str(); }
    bool empty() const { return value_.empty(); }
    // The value padded with blanks to N characters, as the runtime holds it.
    std::string padded() const { return value_ + std::string(N - utf8Length(value_), ' '); }
    void clear() { value_.clear(); }

    friend bool operator==(const Str& a, const Str& b) { return a.value_ == b.value_; }
    friend bool operator==(const Str& a, std::string_view b) { return a.value_ == clipView(b); }
    friend bool operator==(const Str& a, const char* b) { return a == std::string_view(b ? b : ""); }
    friend std::strong_ordering operator<=>(const Str& a, const Str& b) { return a.value_.compare(b.value_) <=> 0; }
    friend std::strong_ordering operator<=>(const Str& a, std::string_view b)
    {
        return std::string_view(a.value_).compare(clipView(b)) <=> 0;
    }

private:
    void assign(std::string_view text) { value_.assign(clipView(utf8Left(text, N))); }
    std::string value_;
};

template <std::size_t N, std::size_t M>
bool operator==(const Str<N>& a, const Str<M>& b) { return a.view() == b.view(); }

template <std::size_t N>
std::string operator+(const Str<N>& a, std::string_view b) { return a.str() + std::string(b); }
template <std::size_t N>
std::string operator+(std::string_view a, const Str<N>& b) { return std::string(a) + b.str(); }

} // namespace tespr

template <std::size_t N>
struct std::hash<tespr::Str<N>> {
    std::size_t operator()(const tespr::Str<N>& s) const noexcept { return std::hash<std::string>()(s.str()); }
};
