// The right to see pay amounts, which every window and report showing pay, taxes or Social Security
// numbers checks before it shows them, the right to see pay rates, the right to print paychecks, and the
// payroll administrator's right to repair posted pay.
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

bool mayViewPayAmounts(Session& s)
{
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    return get(user, USR::KEYUSERID) == err::None && user.ViewPayAmounts != 0;
}

bool holdsRight(Session& s, std::string_view right)
{
    if (right.empty())
        return true;
    if (right == viewPayAmountsRight)
        return mayViewPayAmounts(s);
    if (right == viewWageRatesRight)
        return mayViewWageRates(s);
    if (right == printChecksRight)
        return mayPrintChecks(s);
    return false;
}

bool mayViewWageRates(Session& s)
{
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    return get(user, USR::KEYUSERID) == err::None && user.ViewWageRates != 0;
}

bool mayPrintChecks(Session& s)
{
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    return get(user, USR::KEYUSERID) == err::None && user.PrintChecks != 0;
}

bool mayAdministerPayroll(Session& s)
{
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    return get(user, USR::KEYUSERID) == err::None && user.PayrollAdministrator != 0;
}

} // namespace tespr
