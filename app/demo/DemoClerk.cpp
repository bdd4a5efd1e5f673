// The demo's clerk: the setup lists and forms let only a user with their rights change codes, so a company
// without a row for the clerk (a fresh demo company) gets one written straight to USERFILE: no window of
// this library keeps users.
#include <ostream>

#include "app/demo/Demo.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

int demoClerk(Session& s, std::ostream& out, std::ostream& err)
{
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    if (get(user, USR::KEYUSERID) == err::None) {
        out << "user " << user.USERID.str() << ": kept\n";
        return 0;
    }
    clear(user);
    user.USERID = s.USERID;
    user.FirstName = "Demo";
    user.LastName = "Clerk";
    user.ChangeWCCodes = user.ChangeLBCodes = user.ChangeCertCodes = user.ChangeBillingCrafts = 1;
    user.ChangeFringes = user.ChangeUnions = 1;
    user.EnterHandchecks = user.EnterVoids = 1;     // the processing window's handcheck and void tabs
    user.PostPayrollTimesheets = 1;
    user.PrintChecks = 1;                           // the paycheck printing window
    if (add(user) != err::None) {
        err << "cannot add the demo clerk: " << errorText(s) << "\n";
        return 1;
    }
    out << "user " << user.USERID.str() << ": added with the setup, entry, posting and check printing rights\n";
    return 0;
}

} // namespace tespr
