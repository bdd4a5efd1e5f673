#include "reports/health_coverage/CoveragePrint.h"

#include "reports/federal_returns/FederalReturns.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/session/Session.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::coverage_print {

namespace {

const report::Font captionFont{.family = "Arial Narrow", .size = 6.5};
const report::Font valueFont{.family = "Arial", .size = 9};

} // namespace

const std::array<const char*, 13> monthHeads{"All 12 Months", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void field(Band& b, std::string name, Rect r, std::string caption, std::function<std::string()> value)
{
    b.box(r);
    heading(b, {r.x + 40, r.y + 25, r.width - 80, 110}, std::move(caption));
    auto& v = b.text(std::move(name), {r.x + 60, r.y + r.height - 230, r.width - 120, 190}, std::move(value));
    v.font = valueFont;
    v.fit = true;
}

void cell(Band& b, std::string name, Rect r, std::function<std::string()> value)
{
    b.box(r);
    auto& v = b.text(std::move(name), {r.x + 20, r.y + (r.height - 170) / 2, r.width - 40, 170}, std::move(value),
                     report::Align::Center);
    v.font = report::Font{.family = "Arial", .size = 8};
    v.fit = true;
}

void heading(Band& b, Rect r, std::string text, double size, bool bold)
{
    auto& c = b.text("", r, std::move(text));
    c.font = captionFont;
    c.font.size = size;
    c.font.bold = bold;
    c.fit = true;
}

void check(Band& b, std::string name, Rect r, std::function<bool()> on)
{
    const int side = std::min(r.height, r.width) - 60;
    b.checkBox(std::move(name), {r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side}, std::move(on));
}

void formFrame(Band& b, const FormHead& h, int width, int height, const std::uint16_t& year)
{
    auto& code = b.text("FORMCODE", {300, 150, 1500, 220}, [&year, c = h.formCode] {
        const std::string y = std::to_string(year % 100 + 100).substr(1);
        return c + y;
    });
    code.font = report::Font{.family = std::string(report::MicrFace), .size = 10};
    auto& form = b.text("", {300, 380, 1200, 300}, "Form " + h.form);
    form.font = report::Font{.family = "Arial", .size = 14, .bold = true};
    auto& yearText = b.text("FORMYEAR", {1550, 430, 700, 250}, [&year] { return "(" + std::to_string(year) + ")"; });
    yearText.font = report::Font{.family = "Arial", .size = 9};
    heading(b, {300, 700, 2000, 110}, "Department of the Treasury");
    heading(b, {300, 810, 2000, 110}, "Internal Revenue Service");
    auto& title = b.text("", {2400, 380, width - 5200, 320}, h.title, report::Align::Center);
    title.font = report::Font{.family = "Arial", .size = 12, .bold = true};
    title.fit = true;
    heading(b, {2400, 720, width - 5200, 120},
            "Go to www.irs.gov/Form" + h.form.substr(0, 4) + h.form.substr(5) + " for instructions and the latest "
            "information.");
    if (h.voidBoxes) {
        b.checkBox("VOID", {width - 2600, 420, 120, 120}, [] { return false; });
        heading(b, {width - 2450, 420, 500, 120}, "VOID");
        b.checkBox("CORRECTED", {width - 2600, 600, 120, 120}, [] { return false; });
        heading(b, {width - 2450, 600, 800, 120}, "CORRECTED");
    }
    heading(b, {width - 1700, 380, 1400, 120}, h.omb);
    auto& yearBox = b.text("YEARBOX", {width - 1700, 520, 1400, 350}, [&year] { return std::to_string(year); },
                           report::Align::Center);
    yearBox.font = report::Font{.family = "Arial", .size = 20, .bold = true};
    b.line(300, 950, width - 300, 950, 20);
    heading(b, {300, height - 450, 4500, 120},
            "For Privacy Act and Paperwork Reduction Act Notice, see separate instructions.", 6.5, true);
    heading(b, {width / 2, height - 450, 1500, 120}, h.catalogue);
    auto& foot = b.text("", {width - 2300, height - 450, 2000, 150},
                        std::function<std::string()>([&year, f = h.form] {
                            return "Form " + f + " (" + std::to_string(year) + ")";
                        }),
                        report::Align::Right);
    foot.font = report::Font{.family = "Arial Narrow", .size = 7, .bold = true};
}

std::string dateText(Date d)
{
    return d.dayNumber() ? format(d, "@d2") : std::string();
}

void coveredGrid(Band& b, int top, int firstLine, std::function<const std::vector<CoveredLine>&()> lines)
{
    heading(b, {540, top + 40, 2000, 110}, "(a) Name of covered individual(s)");
    heading(b, {2640, top + 40, 1000, 110}, "(b) SSN");
    heading(b, {3740, top + 40, 950, 220}, "(c) DOB (If SSN is not available)");
    heading(b, {4720, top + 40, 460, 220}, "(d) Covered all 12 months");
    heading(b, {5240, top + 40, 2900, 110}, "(e) Months of coverage");
    b.box({300, top, 7900, 450});
    for (int m = 1; m <= 12; ++m)
        heading(b, {5200 + (m - 1) * 250 + 30, top + 300, 220, 110}, monthHeads[m]);
    for (int i = 0; i < static_cast<int>(coveredLines); ++i) {
        const int y = top + 450 + i * 400;
        const std::size_t n = i;
        auto item = [lines, n] { return n < lines().size() ? &lines()[n] : nullptr; };
        // The line's number in a column of its own at the grid's left: left of the grid it would stand in
        // the quarter inch a printer does not print.
        b.box({300, y, 200, 400});
        heading(b, {330, y + 140, 150, 110}, std::to_string(firstLine + i));
        cell(b, "COVEREDNAME" + std::to_string(i + 1), {500, y, 2100, 400},
             [item] { auto* l = item(); return l ? l->name : std::string(); });
        cell(b, "COVEREDSSN" + std::to_string(i + 1), {2600, y, 1100, 400},
             [item] { auto* l = item(); return l ? l->ssn : std::string(); });
        cell(b, "COVEREDDOB" + std::to_string(i + 1), {3700, y, 1000, 400},
             [item] { auto* l = item(); return l && l->ssn.empty() ? dateText(l->birthDate) : std::string(); });
        b.box({4700, y, 500, 400});
        check(b, "COVEREDALL" + std::to_string(i + 1), {4700, y, 500, 400},
              [item] { auto* l = item(); return l && l->allYear; });
        for (int m = 0; m < 12; ++m) {
            b.box({5200 + m * 250, y, 250, 400});
            check(b, "COVERED" + std::to_string(i + 1) + "_" + std::to_string(m + 1), {5200 + m * 250, y, 250, 400},
                  [item, m] { auto* l = item(); return l && !l->allYear && l->months[m]; });
        }
    }
}

report::FrameResult runCoveragePrint(Session& s, report::Report& r, const std::string& job,
                                     const std::function<void(report::ReportFrame&)>& pages)
{
    bool started = false;
    bool printed = false;
    report::PrimaryFile company{
        .name = "Systems",
        .count = [&s] { return static_cast<long long>(records<SYSTEMS>(s)); },
        .next = [&s, started]() mutable {
            if (!started) {
                started = true;
                setStored(On<SYSTEMS>(s));
            }
            return next<SYSTEMS>(s);
        },
    };
    // The federal forms' frame in its coverage mode: always previewed, no PDF, e-mail or export.
    return printFederalForm(s, r, {.procedure = job, .pdfName = {}, .coverage = true, .walk = company},
                            [&](FederalFormRun& run) {
                                // Every page prints on the first company record; a second record adds nothing.
                                if (printed)
                                    return;
                                printed = true;
                                pages(run.frame);
                            });
}

} // namespace tespr::coverage_print
