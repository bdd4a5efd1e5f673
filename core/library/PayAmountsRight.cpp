// The right to see pay amounts, which every window and report showing pay, taxes or Social Security
// numbers checks before it shows them, the right to see pay rates, the right to print paychecks, and the
// payroll administrator's right to repair posted pay.
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/USERFILE.h"

#include <vector>

namespace tespr {

bool mayViewPayAmounts(Session& s)
{
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    return get(user, USR::KEYUSERID) == err::None && user.ViewPayAmounts != 0;
}

namespace {

std::vector<std::string_view> rightsOf(std::string_view set)
{
    std::vector<std::string_view> rights;
    for (std::size_t at = 0; at < set.size();) {
        std::size_t end = set.find('+', at);
        if (end == std::string_view::npos)
            end = set.size();
        if (end > at)
            rights.push_back(set.substr(at, end - at));
        at = end + 1;
    }
    return rights;
}

bool holdsOne(Session& s, std::string_view right)
{
    if (right == viewPayAmountsRight)
        return mayViewPayAmounts(s);
    if (right == viewWageRatesRight)
        return mayViewWageRates(s);
    if (right == printChecksRight)
        return mayPrintChecks(s);
    // The reports leave executives out by the session's right, so a file is given by the same.
    if (right == executivesRight)
        return userRights(s).EXECPR == 1;
    return false;
}

bool paysExecutives(Session& s)
{
    Alias<PREMP> e(s);
    e.fileBuffer().columns = columnsOf(&PREMP::Executive);
    setStored(On<PREMP>(e));
    while (next(e) == err::None)
        if (e.Executive == 1)
            return true;
    return false;
}

} // namespace

bool holdsRight(Session& s, std::string_view right)
{
    for (std::string_view one : rightsOf(right))
        if (!holdsOne(s, one))
            return false;
    return true;
}

namespace {

void need(std::string& needs, std::string_view right)
{
    for (std::string_view had : rightsOf(needs))
        if (had == right)
            return;
    needs += (needs.empty() ? "" : "+") + std::string(right);
}

// A clerk who may see executives is given their rows: her files then hold their pay where the company pays one.
void withExecutives(Session& s, std::string& needs)
{
    if (userRights(s).EXECPR == 1 && paysExecutives(s))
        need(needs, executivesRight);
}

} // namespace

std::string fileRightsShown(Session& s, std::string_view declared)
{
    // Rates only where the window says it shows them: one that names no right of its own shows pay amounts.
    std::string needs;
    for (std::string_view right : rightsOf(declared))
        if (holdsOne(s, right))
            need(needs, right);
    withExecutives(s, needs);
    return needs;
}

std::string exportRightsShown(Session& s, std::string_view declared)
{
    std::string needs;
    for (std::string_view right : rightsOf(declared))
        need(needs, right);
    withExecutives(s, needs);
    return needs;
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
