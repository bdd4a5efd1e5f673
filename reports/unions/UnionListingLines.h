// What the weekly union report, the union transaction listing, the fringe listing and the time-off report
// share: the definition they were run for, the company's name, numbers as their export cells write them,
// list parameter lines cut at a word, and the page header and footer bands they print alike.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/Definitions.h"
#include "platform/report/Frame.h"
#include "platform/report/LimitLines.h"
#include "platform/report/Report.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {
class Session;
struct SYSTEMS;
}

namespace tespr::unionlistings {

inline constexpr int kLine = 167;

// The definition REPORTFILTER names and the run over it, the list-line cut and the LIMIT lines are the
// definitions frame's and the report frame's.
using tespr::cutListLine;
using tespr::runDefinition;
using tespr::wantedDefinition;
using report::setLimitLines;
// What each of these reports holds: its session and its report on a letter page in portrait, in the
// design font; its bands follow.
struct LetterReport {
    explicit LetterReport(Session& s);
    Session& s_;
    report::Report r_;
};
// The company record (its first row; blank when there is none).
SYSTEMS companyRecord(Session& s);

// A number as an export cell: formatted with its picture, without leading or trailing blanks.
std::string cell(const Decimal& value, std::string_view picture);
std::string cell(double value, std::string_view picture);

// A list parameter line: `head` ("Unions:"), then " (" number ") " and the member's description for each
// member of the definition's list `kind` in key order, cut as cutListLine says.
std::string listLine(Session& s, std::uint32_t limitId, const std::string& kind, const std::string& head,
                     const std::function<std::string(long)>& describe, bool keepWhole);
// What the list lines name their members by: the first and last name, the union's description (blank for
// one not on file).
std::string employeeFirstLast(Session& s, long number);
std::string unionDescription(Session& s, long number);

// The page header's common part (company name, title, run date and time, a rule) on a band `width` wide;
// answers the height it takes.
int headerTitles(report::Band& header, int width, const std::string& company, const std::string& title, Date runDate,
                 Time runTime);
// The page footer: a rule, "Page:" and the page number, `limits` parameter lines and the footer message.
report::Band& pageFooter(Session& s, report::Report& r, int width, int limits);

} // namespace tespr::unionlistings
