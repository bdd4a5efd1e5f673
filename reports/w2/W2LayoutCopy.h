// One copy of Form W-2 as the published form arranges its boxes, at any width: the rules and captions
// when the copy is drawn on blank paper, the values of the entry shown in their boxes. The single-wide,
// double-wide and self-mailer layouts are made of it. Internal to reports/w2.
#pragma once

#include <functional>
#include <string>

#include "platform/report/Frame.h"

#include "platform/report/Report.h"
#include "reports/w2/W2Figures.h"

namespace tespr::w2layout {

struct CopyStyle {
    bool splitName = true;     // box e as first name and initial, last name and suffix
    bool box9 = false;
    bool box13 = true;
    bool control = true;       // box d
    bool stateTwoRows = false; // boxes 15 and 16 on a row, 17 to 20 on the row beneath, per line
};

// The height the copy's boxes take (the drawn form's captions below them come on top).
int copyHeight(const CopyStyle& style);

// The copy's rules and captions, its top-left corner at (x, y) of the band.
void drawCopy(report::Band& b, int x, int y, int width, const CopyStyle& style);
// The values of `e` in the copy's boxes; the sources read `e` when the band prints.
void placeCopy(report::Band& b, int x, int y, int width, const CopyStyle& style, const w2::W2Entry& e);

// The box-12 code as it prints: three characters.
std::string box12Code(const Str<10>& code);

} // namespace tespr::w2layout

namespace tespr::w2layout {

// One half of a double-wide sheet: where it runs across the 14 in page and how its copy is arranged.
struct Half {
    int x = 0, width = 0;
    CopyStyle style;
};

// The double-wide stock (14 x 11 in, two entries a page, both halves of an entry in one band): only the
// print height "Lower" moves the forms, 0.125 in down; the half-inch gap follows the first form of a page
// (double-wide standard) or the second (self-mailer).
void printDoubleWide(Session& s, std::string_view procedure, const Half& left, const Half& right, bool selfMailer);

} // namespace tespr::w2layout

namespace tespr::w2layout {

// The pieces the two 4-up designs share. A compact box-12 cell: its rule, caption and the code's divider
// when drawn (`e` null), else line i's code and amount, `top` below the cell's top.
void compactBox12(report::Band& b, report::Rect r, int i, std::string_view firstCaption, const w2::W2Entry* e, int top);
// Box 14's four lines in a compact box, `step` apart from `first` below its top.
void compactBox14(report::Band& b, report::Rect r, const w2::W2Entry& e, int first, int step);
// Walks the run's forms for one print, first to last: `shown` takes each entry (with the masked SSN when
// `mask`) before `print` runs with the count of forms printed before it; a cancel ends the walk.
void eachForm(report::ReportFrame& f, const w2::W2Data& m, bool mask, w2::W2Entry& shown,
              const std::function<void(int n)>& print);
// Prints each entry of the queue four times, one page per entry; the SSN is masked whenever the definition
// asks, whatever the copy kind.
void printFourCopies(Session& s, report::Report& r, std::string_view procedure, report::Band& detail,
                     w2::W2Entry& shown);

} // namespace tespr::w2layout
