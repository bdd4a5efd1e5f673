// The run the W-2 layouts and the W-3 share, and the cells their forms are made of.
#include "reports/w2/W2LayoutFrame.h"

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/report/Walk.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PREMP.h"
#include "reports/w2/W2Limits.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr::w2layout {

report::FrameResult runLayout(Session& s, report::Report& r, std::string_view procedure,
                              const std::function<void(report::ReportFrame&, const PRLIMITS&)>& print)
{
    // The id is read once: a filter that names no number matches no definition.
    const auto id = wholeNumber(clip(s.REPORTFILTER));
    const ULong wanted = static_cast<ULong>(id && *id > 0 ? *id : 0);
    // The walk reads through an alias: the definition in the session's buffer stays as the run left it.
    Alias<PRLIMITS> d(s);
    bool started = false;
    report::PrimaryFile definitions{
        .name = "PRLimits",
        .count = [&s] { return static_cast<long long>(records<PRLIMITS>(s)); },
        .next = [&] {
            if (!started) {
                started = true;
                set(d, PRLIM::KEYLIMITID);
            }
            return next(d);
        },
        .test = [&] { return wanted != 0 && d.LimitID == wanted ? 0 : 2; },
    };
    report::FrameOptions options{
        // The clerk's name of what prints (the name its PDF takes), not the layout's procedure.
        .title = procedure == "PrintW3" ? "W3 Report" : "W2 Report",
        .askPreview = false,
        .preview = definitionPrinting(s).PRINTPREVIEW != 0,
        .emptyCheck = [&s] { return static_cast<long long>(records<PREMP>(s)); },
        .keepDesignFont = true,
        .designFont = "Arial",
    };
    // The forms fill no text lines.
    options.offerExport = false;
    return report::runReport(s, r, std::move(options), definitions,
                             [&](report::ReportFrame& frame) { print(frame, d); });
}

Height printHeight(const PRLIMITS& d)
{
    const std::string h = clip(std::string_view(W2Limits(d).printHeight()).substr(0, 7));
    if (h == "Normal")
        return Height::Normal;
    if (h == "Highest")
        return Height::Highest;
    if (h == "Higher")
        return Height::Higher;
    if (h == "Lower")
        return Height::Lower;
    if (h == "Lowest")
        return Height::Lowest;
    return Height::Other;
}

bool masksSsn(const PRLIMITS& d, std::string_view copyKind, bool copyKindMatters)
{
    return W2Limits(d).maskSsn() && (!copyKindMatters || clip(copyKind) == "Emp");
}

void cell(Band& b, Rect r, std::string_view caption, bool draw)
{
    if (!draw)
        return;
    b.box(r);
    if (!caption.empty()) {
        Control& c = b.text("", Rect{r.x + 30, r.y + 15, r.width - 60, 110}, std::string(caption));
        c.font.size = 5.5;
        c.fit = true;
    }
}

Control& value(Band& b, std::string name, Rect r, std::function<std::string()> source, Align a, double size)
{
    Control& c = b.text(std::move(name), r, std::move(source), a);
    // The narrow face keeps the longest names and addresses whole in the narrow boxes of a half sheet.
    c.font.family = "Arial Narrow";
    c.font.size = size;
    c.fit = true;
    return c;
}

Control& words(Band& b, int x, int y, std::string text, double size, bool bold, int width)
{
    Control& c = b.text("", Rect{x, y, width, int(size * 20)}, std::move(text));
    c.font.size = size;
    c.font.bold = bold;
    c.fit = width > 0;
    return c;
}

Band& space(report::Report& r, std::string name, int height)
{
    Band& b = r.addBand(std::move(name), BandKind::Detail, height);
    b.text("", Rect{0, 0, 100, height}, " ");
    return b;
}

} // namespace tespr::w2layout

namespace tespr::w2layout {

Rect valueRect(Rect r)
{
    const int top = r.height >= 260 ? 110 : 90;
    return Rect{r.x + 30, r.y + top, r.width - 60, std::max(100, r.height - top - 10)};
}

void boxed(Band& b, Rect r, std::string_view caption, bool draw, std::string name, std::function<std::string()> source,
           Align a, double size)
{
    cell(b, r, caption, draw);
    if (source)
        value(b, std::move(name), valueRect(r), std::move(source), a, size);
}

} // namespace tespr::w2layout
