// An empty weekly timecard to fill in by hand: job, cost code and description with seven day columns,
// total, rate, amount and the foreman's initials, a totals row, the employee's certification and a
// signature line. It prints no data.
#include <string>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/session/Session.h"
#include "platform/window/Ui.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace employeelists {

namespace {

using report::Align;
using report::Rect;

constexpr int kLeft = 10, kRight = 7489;
constexpr int kTableTop = 2000, kTableBottom = 6000, kRow = 250;

struct Column {
    int from, to;
    const char* heading;
};
constexpr Column kColumns[] = {
    {10, 677, "JOB ID"},   {677, 1479, "COST CODE"}, {1479, 2615, "DESCRIPTION"}, {2615, 2990, nullptr},
    {2990, 3365, nullptr}, {3365, 3740, nullptr},    {3740, 4115, nullptr},       {4115, 4490, nullptr},
    {4490, 4865, nullptr}, {4865, 5240, nullptr},    {5240, 5740, "TOTAL"},       {5740, 6240, "RATE"},
    {6240, 6990, "AMOUNT"}, {6990, 7489, nullptr},
};

void timecardForm(report::Band& form, const std::array<std::string, 7>& days)
{
    for (int y = kTableTop; y <= kTableBottom; y += kRow)
        form.line(kLeft, y, kRight, y);
    // The inner column rules; the amount column's two run on past the totals row.
    for (std::size_t i = 1; i < std::size(kColumns); ++i) {
        const int x = kColumns[i].from;
        form.line(x, kTableTop, x, x == 6240 || x == 6990 ? 7000 : kTableBottom);
    }
    for (int y : {6250, 6500, 6750, 7000})
        form.line(6240, y, 7490, y);
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
        const Rect cell{kColumns[i].from, kTableTop + 40, kColumns[i].to - kColumns[i].from, 170};
        if (kColumns[i].heading)
            form.text("?HEADING" + std::to_string(i + 1), cell, std::string(kColumns[i].heading), Align::Center);
    }
    for (std::size_t d = 0; d < 7; ++d) {
        const Column& c = kColumns[3 + d];
        form.text("?DAY" + std::to_string(d + 1), Rect{c.from, kTableTop + 40, c.to - c.from, 170},
                  std::function<std::string()>([&days, d] { return days[d]; }), Align::Center);
    }
    auto& foreman = form.text("?FOREMAN", Rect{6990, kTableTop + 10, 499, 110}, std::string("FOREMAN"), Align::Center);
    foreman.font.size = 7;
    auto& initial = form.text("?INITIAL", Rect{6990, kTableTop + 120, 499, 110}, std::string("INITIAL"), Align::Center);
    initial.font.size = 7;
    auto& totals = form.text("?TOTALS", Rect{1823, 5750 + 40, 700, 170}, std::string("TOTALS"));
    totals.font.bold = true;

    // The dashed rule inside the amount column: underscores and blanks turned a quarter turn, from the
    // totals' rows up to below the headings' row, never over "AMOUNT".
    std::string dashes;
    for (int i = 0; i < 51; ++i)
        dashes += i == 0 ? "_" : " _";
    form.rotated("?DASHES", 6375 + 219, 2250 + 4760, 90, dashes);

    form.text("?CERTIFY1", Rect{125, 6396, 5000, 170}, std::string("I certify that the above is correct and due me and when paid"));
    form.text("?CERTIFY2", Rect{125, 6563, 5000, 170}, std::string("in full will be in full payment of all monies due me to date."));
    form.line(94, 7385, 94 + 2927, 7385);
    form.text("?SIGNED", Rect{104, 7417, 800, 170}, std::string("SIGNED"));
}

} // namespace

void printBlankTimecard(Session& s)
{
    report::Report r(report::Paper::letter(), Rect{500, 500, 7500, 10000});
    r.defaultFont = report::Font{"Arial Narrow", 10};
    std::array<std::string, 7> DAY{};   // the day headings stay blank: the card is dated by hand
    report::Band& form = r.addBand("PAGEFORM", report::BandKind::PageForm, 10000);
    timecardForm(form, DAY);
    report::Band& detail = r.addBand("DETAIL", report::BandKind::Detail, 0);

    // The definitions walked only drive the progress; one empty band opens the one page, also when there
    // are no definitions at all.
    // Unlike the other reports this one asks whether to preview, with a Cancel that ends the run.
    const char* question = "Do you wish to PREVIEW this Report?";
    const char* caption = "Preview";
    const report::FrameServices services = report::frameServices();
    report::FrameTexts own;
    own.AskPrvwDialogText = question;
    own.AskPrvwDialogTitle = caption;
    const report::FrameTexts& t = services.loadTexts ? services.loadTexts(s, question, caption, "", "CPCSRPTS.INI") : own;
    const int answer = s.ui().message({.text = t.AskPrvwDialogText, .caption = t.AskPrvwDialogTitle, .icon = Icon::Question,
                                       .buttons = t.ButtonYesNoCancel, .defaultButton = 1});
    if (answer != 1 && answer != 2) {
        s.GLOBALRESPONSE = 2;
        return;
    }

    bool printed = false;
    report::runReport(s, r,
                      {.title = "Blank Timecard", .askPreview = false, .preview = answer == 1, .keepDesignFont = true,
                       .designFont = "Arial Narrow", .designSize = 10},
                      report::primaryFile<PRLIMITS>(s, PRLIM::KEYLIMITID, {}, true),
                      [&](report::ReportFrame& f) {
                          if (!printed)
                              f.print(detail);
                          printed = true;
                      });
}

} // namespace employeelists

void PrintTimecard(Session& s) { employeelists::printBlankTimecard(s); }

} // namespace tespr
