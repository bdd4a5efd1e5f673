// The pieces the union listings and the time-off report share (UnionListingLines.h).
#include "reports/unions/UnionListingLines.h"

#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Control.h"
#include "core/definitions/Definitions.h"
#include "platform/report/Walk.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::unionlistings {

using report::Align;
using report::Rect;

std::uint32_t wantedDefinition(Session& s)
{
    const auto n = wholeNumber(trim(s.REPORTFILTER));
    return n && *n > 0 ? static_cast<std::uint32_t>(*n) : 0;
}

report::FrameResult runDefinition(Session& s, report::Report& r, report::FrameOptions options,
                                  const std::function<void(report::ReportFrame&)>& work)
{
    const std::uint32_t wanted = wantedDefinition(s);
    auto& PRLIM = s.buffer<PRLIMITS>();
    return report::runReport(
        s, r, std::move(options),
        report::primaryFile<PRLIMITS>(s, PRLIM::KEYLIMITID, [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }),
        work);
}

LetterReport::LetterReport(Session& s) : s_(s), r_(report::Paper::letter(), report::Rect{500, 500, 7500, 10000})
{
    r_.defaultFont = report::Font{"Arial Narrow", 8};
}

std::string listLine(Session& s, std::uint32_t limitId, const std::string& kind, const std::string& head,
                     const std::function<std::string(long)>& describe, bool keepWhole)
{
    std::string line = head;
    eachRow(s, LL::KEYLIMIT, [&](const LIMLIST& m) {
        line += " (" + std::to_string(m.NumericValue) + ") " + describe(m.NumericValue);
    }, std::string(kLimitFile), limitId, kind);
    return cutListLine(line, keepWhole);
}

std::string employeeFirstLast(Session& s, long number)
{
    Alias<PREMP> e(s);
    e.EmployeeID = static_cast<UShort>(number);
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        clear(e);
    return clip(e.FirstName.view()) + " " + clip(e.LastName.view());
}

std::string unionDescription(Session& s, long number)
{
    Alias<PRUNHD> u(s);
    u.UNIONID = static_cast<UShort>(number);
    return get(u, PRUH::KEYUNIONID) == err::None ? clip(u.Description.view()) : std::string();
}

SYSTEMS companyRecord(Session& s)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        clear(sys);
    return static_cast<SYSTEMS&>(sys);
}

std::string cell(const Decimal& value, std::string_view picture) { return trim(format(value, picture)); }
std::string cell(double value, std::string_view picture) { return trim(format(value, picture)); }

std::string cutListLine(std::string line, bool keepWhole)
{
    line = clip(line);
    if (utf8Length(line) < 100)
        return line;
    const std::string head(utf8Left(line, 100));
    const std::size_t from = utf8Left(head, 89).size();
    const std::size_t blank = head.find(' ', from);
    if (blank != std::string::npos)
        return head.substr(0, blank) + "...";
    return keepWhole ? line : head;
}

void setLimitLines(Session& s, const std::vector<std::string>& lines)
{
    auto& limit = report::reportState(s).LIMIT;
    for (std::size_t i = 0; i < limit.size(); ++i)
        limit[i] = i < lines.size() ? cutTo(lines[i], 100) : std::string();
}

int headerTitles(report::Band& header, int width, const std::string& company, const std::string& title, Date runDate,
                 Time runTime)
{
    header.box(Rect{0, 0, width, 560}, std::nullopt, false).name = "?HEADERSHADING";
    header.text("?COMPANYNAME", Rect{0, 20, width - 1600, 250}, company).font.size = 12;
    header.text("?REPORTTITLE", Rect{0, 270, width - 1600, 250}, title).font.size = 12;
    header.text("?REPORTRUNDATE", Rect{width - 1500, 20, 1500, kLine}, format(runDate, "@d1"), Align::Right);
    header.text("?REPORTRUNTIME", Rect{width - 1500, 20 + kLine, 1500, kLine}, format(runTime, "@t3"), Align::Right);
    header.line(0, 540, width, 540);
    return 560;
}

report::Band& pageFooter(Session& s, report::Report& r, int width, int limits)
{
    const int rows = (limits + 2) / 3;
    auto& footer = r.addBand("FOOTER", report::BandKind::PageFooter, (rows + 2) * kLine + 40);
    footer.line(0, 20, width, 20);
    footer.text("?PAGEPROMPT", Rect{width - 1100, 40, 450, kLine}, std::string("Page:"), Align::Right);
    footer.pageNumberText("?REPORTPAGENO", Rect{width - 600, 40, 600, kLine},
                          [](int page) { return format(page, "@n4"); });
    const int column = width / 3;
    for (int i = 0; i < limits; ++i)
        footer.text("?LIMIT" + std::to_string(i + 1),
                    Rect{(i / rows) * column, 40 + kLine + (i % rows) * kLine, column - 40, kLine},
                    [&s, i] { return report::reportState(s).LIMIT[std::size_t(i)]; })
            .fit = true;
    footer.text("?REPORTFOOTERMESSAGE", Rect{0, 40 + (rows + 1) * kLine, width, kLine}, std::string(), Align::Center);
    return footer;
}

} // namespace tespr::unionlistings
