// The user activity log writer every setup form and list shares.
#include "setup/taxtables/StateTaxes.h"

#include "suite/tesdata/USERLOG.h"

namespace tespr {

void logActivity(Session& s, std::string_view area, std::string_view activity)
{
    if (s.LOGUSERACTIVITY != 2)
        return;
    // An alias, so the caller's position in the log (if any) stays where it was.
    Alias<USERLOG> USL(s);
    clear(USL);
    USL.UserID = s.USERID;
    USL.Date_ = s.clock().today();
    USL.Time_ = s.clock().clock();
    USL.Area = area;
    USL.Activity = activity;
    add(USL);
}

} // namespace tespr
