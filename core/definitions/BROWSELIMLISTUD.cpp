// A definition's selections on user-defined fields, added, changed and deleted right in the list: the
// number of the user field and the value selected for it. The owner kind comes in JOBFIELD, the
// definition id in DECIMALVARIABLE and the kind of fields ("PREmpUD", "JCHeaderUD") in REPORTFILTER.
#include "core/definitions/Definitions.h"
#include "core/definitions/ListMembers.h"
#include "platform/session/Session.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void BROWSELIMLISTUD(Session& s)
{
    auto& LL = s.buffer<LIMLIST>();
    ListMembers members(s, clip(dataArguments(s).JOBFIELD), static_cast<ULong>(s.DECIMALVARIABLE.toInt()),
                        clip(s.REPORTFILTER));
    BrowseWindow w(s, "BROWSELIMLISTUD", "User Defined Selections");
    w.list(members, {BrowseColumn("Field", LL.NumericValue), BrowseColumn("Value", LL.StringValue)})
        .order(LL::KEYLIMIT)
        .range(members.owner(), members.owner())
        .filter([&members] { return members.member(); })
        .records(members)
        .editInPlace(members, {{1}, {2}});
    w.run();
}

} // namespace tespr
