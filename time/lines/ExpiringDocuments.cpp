// The question a timesheet asks before it takes an employee whose documents expire within 20 days.
#include <string>

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/PREMP.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

bool ExpiringDocumentsAccepted(Session& s, const PREMP& e)
{
    const Date today = s.clock().today();
    for (auto& d : walk<EXPIRE>(s, EXP::KEYEMPLOYEEID).where(&EXPIRE::EMPLOYEEID, Condition::Eq, e.EmployeeID)) {
        if (d.EXPIREDATE.dayNumber() == 0)
            continue;
        const long days = d.EXPIREDATE.dayNumber() - today.dayNumber();
        std::string when;
        if (days < 0)
            when = " which has expired.  ";
        else if (days == 0)
            when = " which expires today.  ";
        else if (days == 1)
            when = " which expires tomorrow.  ";
        else if (days <= 20)
            when = " which expires in " + std::to_string(days) + " days.  ";
        else
            continue;
        if (!ask(s, e.FullName.str() + " has a " + d.Document.str() + when +
                        "Are you sure you want to enter this timesheet?",
                 "Expired Document"))
            return false;
    }
    return true;
}

} // namespace tespr
