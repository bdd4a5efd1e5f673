// Duplicate and favourites of the definitions browses.
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/data/Session.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Window.h"
#include "reports/definitions/Definitions.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/MEMLIMIT.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

std::uint32_t duplicateDefinition(Session& s, std::uint32_t limitId)
{
    Alias<PRLIMITS> copy(s);
    copy.LimitID = limitId;
    if (get(copy, PRLIM::KEYLIMITID) != err::None) {
        FileErrorMessage(s, " Reading PRLimits");
        return 0;
    }
    // The copy and its lists are one step: a list that cannot be copied takes the copy back with it.
    Transaction t(*s.database());
    if (t.begin({schemaOf<PRLIMITS>().table, schemaOf<LIMLIST>().table}) != err::None) {
        FileErrorMessage(s, " Inserting PRLimits");
        return 0;
    }
    copy.LimitID = 0;     // the file numbers it
    copy.ReportTitle = cutTo("Copy of " + clip(copy.ReportTitle.view()), 40);
    copy.USERID = s.USERID;
    copy.MODIFYDATE = s.clock().today();
    copy.LOCKED = 0;
    if (add(copy) != err::None) {
        FileErrorMessage(s, " Inserting PRLimits");
        return 0;
    }
    const std::uint32_t newId = copy.LimitID;

    std::vector<std::int32_t> members;
    for (auto& row : walk(s, LL::KEYLIMIT)
                         .where(&LIMLIST::LimitFile, Condition::Eq, std::string(kLimitFile))
                         .where(&LIMLIST::LimitID, Condition::Eq, limitId))
        members.push_back(row.RecordID);
    Alias<LIMLIST> member(s);
    for (std::int32_t id : members) {
        member.RecordID = id;
        if (get(member, LL::KEYRECORDID) != err::None)
            continue;       // gone since the walk: nothing to copy
        member.RecordID = 0;
        member.LimitID = newId;
        if (add(member) != err::None) {
            FileErrorMessage(s, " Inserting LimList");
            return 0;
        }
    }
    if (t.commit() != err::None) {
        FileErrorMessage(s, " Inserting PRLimits");
        return 0;
    }
    return newId;
}

void addFavourite(Session& s, const DefinitionFamily& family)
{
    const auto& PRLIM = s.buffer<PRLIMITS>();
    if (exists(s, ML::KEYLIMIT, std::string(kLimitFile), PRLIM.LimitID, s.USERID)) {
        message(s, "This report has already been added to your Favorite Report list.", "Report Already Added",
                Icon::Exclamation);
        return;
    }
    Alias<MEMLIMIT> favourite(s);
    favourite.LimitID = PRLIM.LimitID;
    favourite.UserID = s.USERID;
    favourite.LimitFile = kLimitFile;
    favourite.ReportName = family.favouritesName;
    favourite.ReportTitle = PRLIM.ReportTitle.view();
    if (add(favourite) != err::None) {
        FileErrorMessage(s, " Inserting MemLimit");
        return;
    }
    message(s, "This report has now been added to your Favorite Report list", "Report Added");
}

} // namespace tespr
