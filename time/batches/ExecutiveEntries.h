// Whether the clerk may touch an employee's entries in batch-wide commands: executives' payroll is kept
// from users without the executive right.
#pragma once

#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

// True when the employee is an executive and the user lacks the right to their payroll.
inline bool executiveRefused(Session& s, UShort employee)
{
    if (userRights(s).EXECPR)
        return false;
    Alias<PREMP> e(s);
    e.EmployeeID = employee;
    return get(e, PRE::KEYEMPLOYEEID) == err::None && e.Executive == 1;
}

// "Access Denied", with the warning beep: "User JQ is not authorized to " + what.
inline void refuseExecutive(Session& s, const std::string& what)
{
    if (s.AUDIBLEBEEPS)
        s.ui().beep();
    message(s, "User " + s.USERID + " is not authorized to " + what, "Access Denied", Icon::Exclamation);
}

// Refuses an entry of an executive to a user without the right, as above; true when refused.
inline bool executiveRefused(Session& s, UShort employee, const std::string& what)
{
    if (!executiveRefused(s, employee))
        return false;
    refuseExecutive(s, what);
    return true;
}

} // namespace tespr
