// Display pictures: how a value is turned into text for a field, a report or an export line, and read back.
// A picture is parsed once (and cached); one it does not understand throws PictureError, never a guess.
//   @n  numbers: [~lit~][$][-|(][0|_|*]width[_][.places][-|)][~lit~][b]  grouped by commas unless `0` or `_`
//   @d  dates:   [0]form[. - _ separator][b]   forms 1, 2, 4 to 18
//   @t  times:   [0]form[b]                    forms 1 to 8
//   @s  text:    width
//   @p  pattern: p<digits # or <, other characters literal>p[b]
// A number picture without a sign place shows the magnitude only; `b` blanks a field whose value rounds to
// zero; no date and no time (0) show as blanks. A field that does not fit its width shows as '#'s.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class PictureError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

std::string format(const Decimal& value, std::string_view picture);
std::string format(long long value, std::string_view picture);
inline std::string format(int value, std::string_view picture) { return format(static_cast<long long>(value), picture); }
// REAL values are taken to the places the picture shows, rounded half away from zero.
std::string format(double value, std::string_view picture);
std::string format(Date value, std::string_view picture);
std::string format(Time value, std::string_view picture);
// Text: @s cuts or pads; a number or pattern picture reads the text as a number first.
std::string format(std::string_view text, std::string_view picture);
inline std::string format(const char* text, std::string_view picture) { return format(std::string_view(text), picture); }
inline std::string format(const std::string& text, std::string_view picture) { return format(std::string_view(text), picture); }

// An amount's text by one picture, for a control that prints band after band: most amounts on a page are
// zeros or the amount the same control showed last, so a zero's text is made once and the last text is
// kept (a picture the formatter does not know throws here, where the control is made).
class FigureText {
public:
    explicit FigureText(std::string picture) : picture_(std::move(picture)), zero_(format(Decimal(), picture_)) {}
    const std::string& operator()(const Decimal& v) const
    {
        if (v.isZero())
            return zero_;
        // The same digits and places: a value compared without scaling either one.
        if (!known_ || v.mantissa() != last_.mantissa() || v.places() != last_.places()) {
            lastText_ = format(v, picture_);
            last_ = v;
            known_ = true;
        }
        return lastText_;
    }

private:
    std::string picture_, zero_;
    mutable Decimal last_;
    mutable std::string lastText_;
    mutable bool known_ = false;
};

// Reading back. Blank text reads as zero / no date / no time; text that does not fit gives std::nullopt.
std::optional<Decimal> deformatNumber(std::string_view text, std::string_view picture);
// Two-digit years fall in 1950 to 2049.
std::optional<Date> deformatDate(std::string_view text, std::string_view picture);
std::optional<Time> deformatTime(std::string_view text, std::string_view picture);
// The digits a pattern placed ("123-45-6789" gives "123456789").
std::optional<std::string> deformatPattern(std::string_view text, std::string_view picture);

// The width in characters of what format() gives for the picture.
int pictureWidth(std::string_view picture);

// The picture's kind in lower case: 'n', 'e', 'd', 't', 'p', 's' ...; the letter after '@' (or the first
// letter when there is none); 's' for an empty picture.
char pictureKind(std::string_view picture);

} // namespace tespr
