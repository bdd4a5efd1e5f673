// The user activity log writer every form and list of the library shares, and the session user's rights.
#include "core/library/Library.h"

#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/USERLOG.h"

namespace tespr {

UserRights& userRights(Session& s) { return s.slot<UserRights>(); }

void logActivity(Session& s, std::string_view area, std::string_view activity, bool always)
{
    if (!always && payrollGlobals(s).LOGUSERACTIVITY != 2)
        return;
    // An alias, so the caller's position in the log (if any) stays where it was.
    Alias<USERLOG> USL(s);
    clear(USL);
    USL.UserID = s.USERID;
    USL.Date_ = s.clock().today();
    USL.Time_ = s.clock().clock();
    USL.Area = area;
    USL.Activity = activity;
    // Reported as the file manager reports a failed insert; the user's action goes on all the same.
    if (add(USL) != err::None)
        message(s, errorText(s), "USERLOG", Icon::Exclamation);
}

} // namespace tespr
