// The lock of a check register definition and the hand-over to the register.
#include "checks/register/RegisterDefinitions.h"

#include "checks/register/Register.h"
#include "platform/data/Records.h"
#include "platform/data/Session.h"
#include "platform/runtime/Strings.h"
#include "reports/definitions/Definitions.h"
#include "suite/tesdata/GLLIMITS.h"

namespace tespr {

bool registerLockedByOther(Session& s, const GLLIMITS& definition)
{
    const std::string owner = clip(definition.USERID.view());
    return definition.LOCKED == 1 && !owner.empty() && !equalNoCase(owner, clip(s.USERID));
}

bool storedRegisterLock(Session& s, std::uint32_t limitId, std::string* owner)
{
    Alias<GLLIMITS> stored(s);
    stored.LimitID = limitId;
    if (get(stored, GLL::KEYLIMITID) != err::None)
        return false;
    if (owner)
        *owner = clip(stored.USERID.view());
    return registerLockedByOther(s, stored);
}

void printCheckRegister(Session& s, std::uint32_t limitId)
{
    s.REPORTFILTER = std::to_string(limitId);
    PrintPRCkRegister(s);
    auto& printing = definitionPrinting(s);
    if (printing.PRINTPREVIEW == 0)
        printing.PRINTPREVIEW = 1;
}

} // namespace tespr
