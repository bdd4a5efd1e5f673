// A void chosen with its reversal, as every family's reports select posted checks (Definitions.h).
#include "core/definitions/Definitions.h"

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

PRTRANS selectionCheck(Session& s, const PRTRANS& t)
{
    // A reversal names the check it turns round, which was posted before it; the voided check names its
    // reversal, posted after it.
    if (t.Voided == 0 || static_cast<long long>(t.Voided) >= static_cast<long long>(t.TransID))
        return t;
    Alias<PRTRANS> voided(s);
    voided.TransID = static_cast<Long>(t.Voided);
    if (get(voided, PRTR::KEYTRANSID) != err::None || voided.Voided != static_cast<ULong>(t.TransID))
        return t;
    return voided;
}

} // namespace tespr
