// The parameter lines a report prints in its page footer (the session's LIMIT lines).
#pragma once

#include <string>
#include <vector>

#include "platform/report/Frame.h"

namespace tespr::report {

// Fills the session's twelve LIMIT lines with the report's parameter lines, each cut to 100 characters;
// the ones after them are blank.
void setLimitLines(Session& s, const std::vector<std::string>& lines);

// The page footer of `width` that prints them: a rule, "Page:" and the page number, the first `limits`
// LIMIT lines down three columns and the footer message; `line` is the height of a line.
Band& limitLinesFooter(Session& s, Report& r, int width, int limits, int line);

} // namespace tespr::report
