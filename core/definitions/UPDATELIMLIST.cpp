// The members of one list of a saved definition, added, changed and deleted right in the list: the owner
// kind comes in JOBFIELD, the list kind in REPORTFILTER, the definition in the PRLIMITS buffer (in the
// GLLIMITS buffer for the check register's "GLLimits" lists). Employee, union and deduction lists hold
// numbers; the others hold codes.
#include "core/definitions/Definitions.h"
#include "core/definitions/ListMembers.h"
#include "platform/session/Session.h"
#include "suite/tesdata/GLLIMITS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void UPDATELIMLIST(Session& s)
{
    auto& LL = s.buffer<LIMLIST>();
    const std::string kind = clip(s.REPORTFILTER);
    const std::string owner = clip(dataArguments(s).JOBFIELD);
    const ULong limitId = equalNoCase(owner, "GLLimits") ? s.buffer<GLLIMITS>().LimitID : s.buffer<PRLIMITS>().LimitID;
    ListMembers members(s, owner, limitId, kind);
    const bool numbers = equalNoCase(kind, "EmployeeID") || equalNoCase(kind, "UnionID") ||
                         equalNoCase(kind, "Deduction") || equalNoCase(kind, "PRDed");
    BrowseWindow w(s, "UPDATELIMLIST", "Edit List");
    w.list(members, {numbers ? BrowseColumn("Member", LL.NumericValue) : BrowseColumn("Member", LL.StringValue)})
        .order(LL::KEYLIMIT)
        .range(members.owner(), members.owner())
        .filter([&members] { return members.member(); })
        .records(members)
        .editInPlace(members, {{1, numbers ? Case::AsTyped : Case::Upper}});
    w.run();
}

} // namespace tespr
