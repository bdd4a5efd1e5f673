// What the reports of one saved definition share (Definitions.h).
#include "core/definitions/Definitions.h"

#include "platform/report/Walk.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

// Finds which definition a report is to print, runs the report for that one, and shortens long
// parameter lines. REPORTFILTER must hold the id as text before runDefinition is called; "12"
// gives 12, while zero or a negative number gives 0.
std::uint32_t wantedDefinition(Session& s)
{
    const auto n = wholeNumber(trim(s.REPORTFILTER));
    return n && *n > 0 ? static_cast<std::uint32_t>(*n) : 0;
}

report::FrameResult runDefinition(Session& s, report::Report& r, report::FrameOptions options,
                                  const std::function<void(report::ReportFrame&)>& work)
{
    // Read once and captured by value, so a change to REPORTFILTER during the run does not move
    // the filter.
    const std::uint32_t wanted = wantedDefinition(s);
    auto& PRLIM = s.buffer<PRLIMITS>();
    return report::runReport(
        s, r, std::move(options),
        report::primaryFile<PRLIMITS>(s, PRLIM::KEYLIMITID, [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }),
        work);
}

std::string cutListLine(std::string line, bool keepWhole)
{
    line = clip(line);
    if (utf8Length(line) < 100)
        return line;
    const std::string head(utf8Left(line, 100));
    // The byte offset after 89 characters, so multi-byte text is searched from the right place. A
    // blank as character 95 leaves 94 characters and the dots.
    const std::size_t from = utf8Left(head, 89).size();
    const std::size_t blank = head.find(' ', from);
    if (blank != std::string::npos)
        return head.substr(0, blank) + "...";
    return keepWhole ? line : head;
}

} // namespace tespr
