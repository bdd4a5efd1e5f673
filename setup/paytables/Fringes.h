// The fringe benefit dictionary, the union fringe tables and their fringe lines.
#pragma once

#include <string>

#include "setup/paytables/PayTables.h"

namespace tespr {

class Session;
class ExportTable;
struct PRUNDET;

// The dictionary's list, also its picker (GLOBALREQUEST 4 leaves the chosen fringe in the PRFRINGE buffer).
void BrowsePRFringe(Session& s);
// The form of one union fringe table with its fringe lines; job-specific when REPORTFILTER says so.
void UpdatePRUnTabl(Session& s);
// The form of one fringe line of a table (opened only by the table form).
void UpdatePRUnDet(Session& s);

// Fills the session's copy list afresh: every table in union order, each followed by its fringe lines.
void gatherFringeCopyList(Session& s);
// How a line's rates read in the table form's list ("$2.500 per Hour Worked").
std::string fringeRateText(const PRUNDET& line);

void registerFringeExports(ExportTable& table);

} // namespace tespr
