// OSHA Form 300, the log of work-related injuries and illnesses, on legal or letter paper turned
// landscape: one page band per thirteen cases of the year, with the page's own totals at its foot.
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/osha/Osha.h"
#include "reports/osha/OshaLayout.h"
#include "reports/osha/OshaRun.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace oshaform300 {

using report::Align;
using report::Rect;

struct Establishment {
    std::string name, city, state;
};

Establishment establishment(Session& s)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        return {};
    return {clip(sys.COMPANYNAME.view()), clip(sys.CITY.view()), clip(sys.STATE.view())};
}

void print(Session& s, bool legal, const char* procedure)
{
    const report::Paper paper = legal ? report::Paper::legal() : report::Paper::letter();
    const int width = paper.height - 2 * osha::kMargin;
    report::Report r(paper, Rect{osha::kMargin, osha::kMargin, width, paper.width - 2 * osha::kMargin}, true);
    r.defaultFont = report::Font{.family = "Arial", .size = 7};
    const auto cols = osha::logColumns(width);

    // What the page band shows: the page's lines, their totals, and the page texts.
    std::vector<OshaLogLine> page;
    OshaCaseTotals pageTotals;
    Establishment where;
    std::string yearString;

    auto& b = r.addBand("FORMBAND", report::BandKind::Detail, paper.width - 2 * osha::kMargin);
    osha::formHeading(b, width, "300", "Log of Work-Related Injuries and Illnesses", true);
    osha::smallPrint(b, Rect{0, 760, width / 2, 420}, std::string("You must record information about every work-related death and about every "
                                       "work-related injury or illness that involves loss of consciousness, restricted "
                                       "work activity or job transfer, days away from work, or medical treatment beyond "
                                       "first aid. Attention: This form contains information relating to employee health "
                                       "and must be used in a manner that protects the confidentiality of employees to "
                                       "the extent possible while the information is being used for occupational safety "
                                       "and health purposes."), 6);
    for (auto& [use, caption] : {std::pair{"?SYS:COMPANYNAME", "Establishment name"}, {"?SYS:CITY", "City"},
                                 {"?SYS:STATE", "State"}}) {
        const Rect box = osha::logHeaderBox(width, use);
        osha::captionBox(b, box, caption);
    }
    osha::field(b, "?SYS:COMPANYNAME", osha::inner(osha::logHeaderBox(width, "?SYS:COMPANYNAME")), [&] { return where.name; });
    osha::field(b, "?SYS:CITY", osha::inner(osha::logHeaderBox(width, "?SYS:CITY")), [&] { return where.city; });
    osha::field(b, "?SYS:STATE", osha::inner(osha::logHeaderBox(width, "?SYS:STATE")), [&] { return where.state; });
    osha::field(b, "?YEARSTRING", osha::logHeaderBox(width, "?YEARSTRING"), [&] { return yearString; }, Align::Right).font.bold = true;
    b.text("?PAGENUMBER", Rect{width - 1500, osha::kLogFooterTop + 700, 1500, 160}, std::string());

    // Column headings.
    for (const auto& c : cols) {
        b.box(Rect{c.x, osha::kLogHeadTop, c.width, osha::kLogLinesTop - osha::kLogHeadTop});
        b.multiLine("", Rect{c.x + 20, osha::kLogHeadTop + 20, c.width - 40, osha::kLogLinesTop - osha::kLogHeadTop - 40},
                    [t = c.heading] { return t; })
            .font.size = 5.5;
    }
    // The lines: columns A to F as text, G to J and 1 to 6 ticked, K and L as day counts.
    for (int i = 0; i < kOshaLogLinesPerPage; ++i) {
        const int y = osha::kLogLinesTop + i * osha::kLogLine;
        auto line = [&page, i]() -> const OshaLogLine* { return i < int(page.size()) ? &page[std::size_t(i)] : nullptr; };
        for (const auto& c : cols) {
            const Rect box{c.x, y, c.width, osha::kLogLine};
            b.box(box);
            const std::string n = c.use + ":" + std::to_string(i + 1);
            if (c.tick) {
                osha::tick(b, n, box, [line, t = c.tick] { return line() && t(line()->history); }).name = n;
            } else {
                osha::field(b, n, osha::cell(box), [line, v = c.value] { return line() ? v(*line()) : std::string(); },
                            c.right ? Align::Right : Align::Left);
            }
        }
    }
    // Page totals.
    const int totalsY = osha::kLogLinesTop + kOshaLogLinesPerPage * osha::kLogLine + 40;
    b.text("", Rect{cols[6].x - 1200, totalsY + 40, 1150, 160}, std::string("Page totals"), Align::Right).font.bold = true;
    for (const auto& c : cols) {
        if (!c.total)
            continue;
        const Rect box{c.x, totalsY, c.width, osha::kLogLine};
        b.box(box);
        osha::field(b, c.use + ":TOTAL", osha::cell(box), [&pageTotals, t = c.total] { return std::to_string(t(pageTotals)); },
                    Align::Center);
    }
    b.text("", Rect{cols[6].x, totalsY + osha::kLogLine + 40, width - cols[6].x, 160},
           std::string("Be sure to transfer these totals to the Summary page (Form 300A) before you post it."));
    osha::smallPrint(b, Rect{0, osha::kLogFooterTop, width / 2, 500}, std::string("Public reporting burden for this collection of information is estimated to "
                                       "average 14 minutes per response, including time to review the instructions, "
                                       "search and gather the data needed, and complete and review the collection of "
                                       "information."), 5.5);
    b.text("?REPORTFOOTERMESSAGE", Rect{0, osha::kLogFooterTop + 700, width - 1600, 160},
           std::string());

    osha::runForm(s, r, procedure, "OSHA Form 300.pdf",
                  [&](report::ReportFrame& f, const OshaLimits& d, bool userDefined, const OshaPrintRequest&) {
                      yearString = "Year " + std::to_string(d.year());
                      where = establishment(s);
                      if (d.reportType() != "300")
                          return;
                      const auto lines = oshaLogCases(s, d, userDefined);
                      const long long pages = (static_cast<long long>(lines.size()) + kOshaLogLinesPerPage - 1) / kOshaLogLinesPerPage;
                      f.expect(pages);
                      for (std::size_t at = 0; at < lines.size(); at += kOshaLogLinesPerPage) {
                          if (f.cancelled())
                              return;
                          page.assign(lines.begin() + long(at),
                                      lines.begin() + long(std::min(lines.size(), at + kOshaLogLinesPerPage)));
                          pageTotals = oshaTotals(page);
                          f.print(b);
                          f.record();
                      }
                  });
}

} // namespace oshaform300

void PrintOSHAForm300(Session& s) { oshaform300::print(s, true, "PrintOSHAForm300"); }
void PrintOSHAForm300Letter(Session& s) { oshaform300::print(s, false, "PrintOSHAForm300Letter"); }

} // namespace tespr
