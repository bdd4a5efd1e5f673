// The drawing both health-coverage prints share: a captioned box with its value, a grid cell, a check box,
// the fixed texts of a form's head and foot, and the run of the report frame that always previews and
// offers no export, PDF or e-mail.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "reports/health_coverage/CoverageForms.h"

namespace tespr {

class Session;

namespace coverage_print {

using report::Band;
using report::Rect;

// Every page is a letter sheet upright; the bands fill it.
inline constexpr int pageWidth = 8500, pageHeight = 11000;

// A box with its caption in small type at the top and its value below it, cut to the box's width.
void field(Band& b, std::string name, Rect r, std::string caption, std::function<std::string()> value);
// A cell of a grid: an outline and the value centred in it.
void cell(Band& b, std::string name, Rect r, std::function<std::string()> value);
// A caption alone (a column or row heading).
void heading(Band& b, Rect r, std::string text, double size = 6.5, bool bold = false);
// A square check box of the size of the cell's height, centred in the cell.
void check(Band& b, std::string name, Rect r, std::function<bool()> on);

// "All 12 Months", then "Jan" to "Dec".
extern const std::array<const char*, 13> monthHeads;
// A date as the forms print it; blank for no date.
std::string dateText(Date d);
// The covered-individuals grid of both statements: its heading row at `top`, then six lines numbered from
// `firstLine` (name, SSN, date of birth when there is no SSN, all 12 months, each month).
void coveredGrid(Band& b, int top, int firstLine, std::function<const std::vector<CoveredLine>&()> lines);

struct FormHead {
    std::string form;           // "1095-C"
    std::string title;          // "Employer-Provided Health Insurance Offer and Coverage"
    std::string formCode;       // "6001": followed by the year's last two digits
    std::string omb;            // "OMB No. 1545-2251"
    std::string catalogue;      // "Cat. No. 60705M"
    bool voidBoxes = true;      // the VOID and CORRECTED boxes (never checked)
};
// The head and foot of a page `width` wide and `height` high, with the year beside the form name.
void formFrame(Band& b, const FormHead& h, int width, int height, const std::uint16_t& year);

// Runs the pages through the report frame on the company record: every page prints on its first record,
// and the previewer opens without export, PDF or e-mail, titled `job` ("Forms 1095-C and 1094-C"). Answers
// what the frame answered.
report::FrameResult runCoveragePrint(Session& s, report::Report& r, const std::string& job,
                                     const std::function<void(report::ReportFrame&)>& pages);

} // namespace coverage_print
} // namespace tespr
