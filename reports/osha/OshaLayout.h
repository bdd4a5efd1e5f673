// Where the OSHA forms place their boxes (thousandths of an inch from the printable area's top-left, the
// area a quarter inch in from the paper's edges), after the published forms' layouts.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/report/Report.h"
#include "reports/osha/Osha.h"

namespace tespr::osha {

inline constexpr int kMargin = 250;

// ---- Form 300 (landscape) ----
inline constexpr int kLogHeadTop = 1300;
inline constexpr int kLogLinesTop = 2150;
inline constexpr int kLogLine = 300;
inline constexpr int kLogFooterTop = 7000;

struct LogColumn {
    std::string use;        // "?DQCASENO"
    std::string heading;
    int x = 0, width = 0;
    std::function<std::string(const OshaLogLine&)> value;
    std::function<bool(const PREMPHST&)> tick;
    std::function<long(const OshaCaseTotals&)> total;
    bool right = false;
};
// The columns (A) to (M)(6) across a page `width` wide.
std::vector<LogColumn> logColumns(int width);
// The boxes above the columns: "?SYS:COMPANYNAME", "?SYS:CITY", "?SYS:STATE", "?YEARSTRING".
report::Rect logHeaderBox(int width, const std::string& use);

// ---- Form 300A and Form 301 (portrait, 8000 wide) ----
// The boxes of the summary's fields by their field names ("?GRANDG", "?HOURSLASTYEAR", ...).
const std::map<std::string, report::Rect>& summaryBoxes();
// The boxes of the incident report's fields ("?PRE:FullName", "?PREH:CaseNo", "?MALE", ...).
const std::map<std::string, report::Rect>& incidentBoxes();

// Where a field's text stands inside its captioned box.
inline report::Rect inner(report::Rect r) { return {r.x + 40, r.y + 130, r.width - 80, r.height - 150}; }
// Where a text stands in a cell of the log.
inline report::Rect cell(report::Rect r) { return {r.x + 30, r.y + 70, r.width - 60, r.height - 120}; }
// The agency's mark drawn in `r`.
void drawMark(report::Band& b, report::Rect r);

} // namespace tespr::osha
