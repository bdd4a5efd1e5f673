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
    return report::limitLinesFooter(s, r, width, limits, kLine);
}

} // namespace tespr::unionlistings
