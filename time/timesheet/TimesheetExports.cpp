// The timesheet form's entries in the procedure table.
#include "core/library/Library.h"
#include "time/timesheet/Timesheet.h"
#include "time/timesheet/SalaryDistribution.h"

#include "platform/session/Session.h"

namespace tespr {

// Puts the timesheet's windows and actions into the procedure table by name, so that they can be
// opened without a direct call, and gives access to the salary distribution kept in the session.
SalaryDistribution& salaryDistribution(Session& s) { return s.slot<SalaryDistribution>(); }

void registerTimesheetExports(ExportTable& table)
{
    table.add("DISTRIBUTESALARY@F", noArguments(DistributeSalary));
    // Entered with addInternal and without the "@F" ending the other names have.
    table.addInternal("SetPayPeriod", noArguments(SetPayPeriod));
    table.add("TIMECALENDAR@F", noArguments(TimeCalendar));
    table.add("VIEWCALENDARDETAIL@F", noArguments(ViewCalendarDetail));
    table.add("TESTBOX@F", noArguments(TestBox));
    table.add("SELECTPAYPAK@F", noArguments(SelectPayPak));
    table.add("TOGGLEEASYAUTOENTRYP2@F", noArguments(TOGGLEEASYAUTOENTRYP2));
    table.add("UPDATEPRTIMHD@F", noArguments(UpdatePRTimHd));
}

} // namespace tespr
