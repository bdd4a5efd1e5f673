// The pieces a federal form is drawn from on blank paper: the form's printed wording, a box with the value
// printed in it, an amount's box, a check box's mark. Internal to reports/federal_returns.
#pragma once

#include <functional>
#include <string>

#include "platform/report/Report.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"

namespace tespr::formdrawing {

using report::Align;
using report::Band;
using report::Control;
using report::Rect;

inline Control& caption(Band& b, int x, int y, std::string text, int width = 0, double size = 8, bool bold = false)
{
    Control& c = b.text("", Rect{x, y, width, 150}, std::move(text));
    c.font.size = size;
    c.font.bold = bold;
    c.fit = width > 0;
    return c;
}

inline Control& valueIn(Band& b, std::string name, Rect r, std::function<std::string()> value, Align a = Align::Left)
{
    b.box(r);
    Control& c = b.text(std::move(name), Rect{r.x + 40, r.y + 60, r.width - 80, 150}, std::move(value), a);
    c.fit = true;
    return c;
}

// An amount with the picture the form prints it in ("@n-15.2" prints 0.00, "@n-15.2b" leaves 0 blank).
template <class A>
Control& amountIn(Band& b, std::string name, Rect r, const A& v, std::string picture = "@n-15.2")
{
    return valueIn(b, std::move(name), r, [&v, picture] { return trim(format(v.value(), picture)); }, Align::Right);
}

inline Control& markIn(Band& b, std::string name, Rect r, std::function<bool()> marked)
{
    b.box(r);
    return b.text(std::move(name), Rect{r.x, r.y + 30, r.width, 150},
                  std::function<std::string()>([marked = std::move(marked)] { return marked() ? "X" : " "; }),
                  Align::Center);
}

template <std::size_t N>
std::function<std::string()> textOf(const Str<N>& v)
{
    return [&v] { return clip(v.view()); };
}

inline std::function<std::string()> dateOf(const Date& d)
{
    return [&d] { return d.dayNumber() == 0 ? std::string() : trim(format(d, "@d1")); };
}

// Every "????" of a text replaced by the year.
inline std::string withYear(std::string text, const std::string& year)
{
    for (auto at = text.find("????"); at != std::string::npos; at = text.find("????", at + year.size()))
        text.replace(at, 4, year);
    return text;
}

} // namespace tespr::formdrawing
