// The timesheet windows' shared values, kept in the session.
#include "time/lines/TimesheetLines.h"

#include "platform/data/Session.h"

namespace tespr {

TimesheetModule& timesheetModule(Session& s) { return s.slot<TimesheetModule>(); }

} // namespace tespr
