// A control's display and typed input through its picture and case, and the picture hook.
#include "platform/window/Control.h"

#include "platform/runtime/Picture.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tespr {

namespace {

// Bound dates and times travel as their day number and hundredths of a second.
std::string formatBound(std::string_view value, std::string_view picture)
{
    switch (pictureKind(picture)) {
    case 'd': case 't': {
        auto n = wholeNumber(value);
        if (!n)
            return std::string(value);
        if (pictureKind(picture) == 'd')
            return format(Date(static_cast<std::int32_t>(*n)), picture);
        return format(Time(static_cast<std::int32_t>(*n)), picture);
    }
    default:
        return format(value, picture);
    }
}

std::optional<std::string> deformatBound(std::string_view text, std::string_view picture)
{
    switch (pictureKind(picture)) {
    case 'n':
        if (auto d = deformatNumber(text, picture))
            return d->toString();
        return std::nullopt;
    case 'd':
        if (auto d = deformatDate(text, picture))
            return std::to_string(d->dayNumber());
        return std::nullopt;
    case 't':
        if (auto t = deformatTime(text, picture))
            return std::to_string(t->value());
        return std::nullopt;
    case 'p':
        return deformatPattern(text, picture);
    default:
        return std::string(text);
    }
}

PictureConverter& converter()
{
    static PictureConverter c{formatBound, deformatBound};
    return c;
}

std::string applyCase(std::string_view typed, Case c)
{
    std::string out(typed);
    if (c == Case::Upper) {
        for (auto& ch : out)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    } else if (c == Case::Capitalise) {
        bool start = true;
        for (auto& ch : out) {
            auto u = static_cast<unsigned char>(ch);
            if (std::isalpha(u)) {
                ch = static_cast<char>(start ? std::toupper(u) : std::tolower(u));
                start = false;
            } else {
                start = std::isspace(u) || ch == '-' || ch == '.';
            }
        }
    }
    return out;
}
} // namespace

bool fitsDecimalField(const Decimal& d, int digits, int places)
{
    return d.round(places).integerDigits() <= digits - places;
}

std::optional<long long> wholeNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty())
        return 0;
    if (text.front() == '+')
        text.remove_prefix(1);
    long long n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return n;
}

void setPictureConverter(PictureConverter c) { converter() = std::move(c); }
const PictureConverter& pictureConverter() { return converter(); }

std::string Control::display() const
{
    if (!value)
        return text;
    if (masked)
        return std::string(clipView(value.get()).size(), '*');
    if (picture.empty())
        return value.get();
    return pictureConverter().format(value.get(), picture);
}

bool Control::accept(std::string_view typed)
{
    if (!value) {
        text = std::string(typed);
        return true;
    }
    if (type == ControlType::Check) {
        bool on = typed == onValue || typed == "1" || typed == "on";
        return value.set(on ? onValue : offValue);
    }
    if (type == ControlType::DropList && std::find(choices.begin(), choices.end(), typed) == choices.end())
        return false;
    std::string cased = applyCase(typed, textCase);
    if (picture.empty())
        return value.set(cased);
    auto raw = pictureConverter().deformat(cased, picture);
    return raw && value.set(*raw);
}

bool Control::editable() const
{
    switch (type) {
    case ControlType::Entry: case ControlType::Spin: case ControlType::Text: case ControlType::Check:
    case ControlType::Option: case ControlType::DropList: case ControlType::Combo:
        return usable() && !readOnly;
    default:
        return false;
    }
}

} // namespace tespr
