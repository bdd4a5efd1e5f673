// What the W-2 layouts and the W-3 share: the run over the saved definitions (the one REPORTFILTER names
// prints, the others only move the progress window), the print height of the single-wide and double-wide
// stock, the masking rule and the texts every box prints. Internal to reports/w2.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"

namespace tespr {

class Session;
struct PRLIMITS;

namespace w2layout {

using report::Align;
using report::Band;
using report::BandKind;
using report::Control;
using report::Rect;

// Runs one layout: `print` is called once, with the definition REPORTFILTER names, when the walk meets it.
// No such definition, or a print that placed no form, ends with "Nothing to Print..." over the employees.
report::FrameResult runLayout(Session& s, report::Report& r, std::string_view procedure,
                              const std::function<void(report::ReportFrame&, const PRLIMITS&)>& print);

// The definition's print height ("Highest" ... "Lowest", blank as "Normal"), read on its first seven
// characters; a text that names none of them is `Other`.
enum class Height { Highest, Higher, Normal, Lower, Lowest, Other };
Height printHeight(const PRLIMITS& d);

// Whether the entry's SSN prints masked: the definition asks for it, and for the single-wide and
// double-wide stock only on the employees' copies.
bool masksSsn(const PRLIMITS& d, std::string_view copyKind, bool copyKindMatters);

// A text field as it prints: clipped.
template <class T>
std::string text(const T& v)
{
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return clip(std::string_view(v));
    else
        return clip(v.view());
}

template <class T>
Decimal decimal(const T& v)
{
    if constexpr (std::is_same_v<T, Decimal>)
        return v;
    else
        return v.value();
}

// An amount: two decimals, thousands separators, blank when zero.
inline std::string amount(const Decimal& v) { return trim(format(v, "@n-15.2b")); }
// An amount that prints zero as 0.00 (the drawn W-3).
inline std::string amountOrZero(const Decimal& v) { return trim(format(v, "@n-15.2")); }

// A cell of a form: its rule (only when the form is drawn) and its caption in small type in its top left.
void cell(Band& b, Rect r, std::string_view caption, bool draw);
// A value placed in a cell's rectangle, set smaller or wrapped when it is wider, so it never leaves it.
Control& value(Band& b, std::string name, Rect r, std::function<std::string()> source, Align a = Align::Left,
               double size = 8);
// A caption of the drawn form's wording.
Control& words(Band& b, int x, int y, std::string text, double size = 7, bool bold = false, int width = 0);

// A band of empty space (SPACE, HALFSPACE, HALFINCHSPACE, PAGEBREAK's own band is none: a new page).
Band& space(report::Report& r, std::string name, int height);


// A box of a compact design (the 4-up copies): its rule and caption when `draw`, its value when `source`.
void boxed(Band& b, Rect r, std::string_view caption, bool draw, std::string name = {},
           std::function<std::string()> source = {}, Align a = Align::Left, double size = 7);
// The rectangle a value of a compact box prints in.
Rect valueRect(Rect r);

} // namespace w2layout
} // namespace tespr
