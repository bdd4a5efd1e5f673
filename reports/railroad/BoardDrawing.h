// What the Board's forms are drawn with: a caption, a field fitted to its box, an amount blank when zero,
// the social security number as nnn-nn-nnnn, and the name of the address and earnings reports. Internal
// to reports/railroad.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace tespr::board {

inline report::Control& caption(report::Band& b, int x, int y, std::string text, double size = 7, bool bold = false)
{
    report::Control& c = b.text("", report::Rect{x, y, 0, 140}, std::move(text));
    c.font.size = size;
    c.font.bold = bold;
    return c;
}

// A column's heading held to the column: set smaller, then wrapped onto the lines below, when it is wider,
// so that it never runs into the next column's.
inline report::Control& head(report::Band& b, int x, int y, int width, std::string text, int lines = 2, double size = 6)
{
    report::Control& c = b.text("", report::Rect{x, y, width, 100 * lines}, std::move(text));
    c.font.size = size;
    c.fit = true;
    return c;
}

inline report::Control& field(report::Band& b, std::string name, report::Rect r, std::function<std::string()> v,
                              report::Align a = report::Align::Left)
{
    report::Control& c = b.text(std::move(name), r, std::move(v), a);
    c.fit = true;
    return c;
}

// The heading of a landscape Board form: approval and OMB number, the Board, the form's title, its notice
// and the note that Form G-440 goes with it.
inline void landscapeHeading(report::Band& h, const char* omb, const char* title, const char* notice)
{
    caption(h, 8500, 0, "FORM APPROVED", 6);
    caption(h, 8500, 110, omb, 6);
    caption(h, 3500, 0, "UNITED STATES OF AMERICA", 8, true);
    caption(h, 3500, 140, "RAILROAD RETIREMENT BOARD", 8, true);
    caption(h, 3700, 300, title, 11, true);
    caption(h, 0, 600, notice, 6);
    caption(h, 0, 720, "FORM G-440, REPORT SPECIFICATIONS SHEET, MUST ACCOMPANY THIS FORM.", 7, true);
}

inline std::string amount(const Decimal& v) { return trim(format(v, "@n-15.2b")); }

// Nine digits, leading zeros kept.
inline std::string ssn(long n)
{
    std::string d = std::to_string(n < 0 ? -n : n);
    d.insert(0, d.size() < 9 ? 9 - d.size() : 0, '0');
    return d.substr(0, 3) + "-" + d.substr(3, 2) + "-" + d.substr(5);
}

// Last name, ", ", first name, one blank and the middle name's first character (a blank without one).
inline std::string reportName(std::string_view last, std::string_view first, std::string_view middle)
{
    return clip(last) + ", " + clip(first) + " " + (middle.empty() ? std::string(" ") : std::string(middle.substr(0, 1)));
}

// Each row printed by the band "LINE", `at` pointing at the row the band shows.
template <class Row>
void printLines(report::ReportFrame& frame, const std::vector<Row>& rows, const Row*& at)
{
    for (const Row& r : rows) {
        at = &r;
        frame.print("LINE");
    }
}

} // namespace tespr::board
