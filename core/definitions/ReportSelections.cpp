// The selections every family's reports share: the executive right, the user-defined selections and a
// void chosen with its reversal (Definitions.h).
#include "core/definitions/Definitions.h"

#include <map>
#include <set>
#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

bool hidesExecutives(Session& s) { return userRights(s).EXECPR == 0; }

bool USERDEFTEST(Session& s, std::string_view kind, std::uint32_t limitId, std::string_view ownerKind)
{
    std::string prefix;
    if (equalNoCase(kind, "PREmpUD"))
        prefix = "PRE";
    else if (equalNoCase(kind, "JCHeaderUD"))
        prefix = "JCH";
    else
        return false;   // a kind no file answers to: nothing passes it
    // The values selected per user field.
    std::map<long, std::set<std::string>> wanted;
    for (auto& row : walk(s, LL::KEYLIMIT)
                         .where(&LIMLIST::LimitFile, Condition::Eq, std::string(ownerKind))
                         .where(&LIMLIST::LimitID, Condition::Eq, limitId)
                         .where(&LIMLIST::ListName, Condition::Eq, std::string(kind)))
        wanted[row.NumericValue].insert(upper(clip(row.StringValue.view())));
    for (const auto& [field, values] : wanted) {
        // A selection of a field the file has not cannot be met.
        const auto descriptor = field >= 1 && field <= 15 ? findField(s, prefix + ":UD" + std::to_string(field))
                                                          : std::nullopt;
        if (!descriptor || !values.count(upper(clip(descriptor->text()))))
            return false;
    }
    return true;
}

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
