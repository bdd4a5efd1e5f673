// The timesheet windows' shared values, kept in the session.
#include "time/lines/TimesheetLines.h"

#include <algorithm>

#include "platform/session/Session.h"

namespace tespr {

TimesheetModule& timesheetModule(Session& s) { return s.slot<TimesheetModule>(); }

bool TimesheetModule::heldByGrid(std::uint32_t detailId) const
{
    return gridHeldLines && std::find(gridHeldLines->begin(), gridHeldLines->end(), detailId) != gridHeldLines->end();
}

} // namespace tespr
