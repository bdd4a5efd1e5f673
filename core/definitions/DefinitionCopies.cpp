// Duplicate and favourites of the definitions browses.
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "core/definitions/DefinitionRows.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/MEMLIMIT.h"

namespace tespr {

namespace {

// Copies a saved definition under a new id, and enters a definition among the session user's
// favourites. Both jobs are written once as a template or generic lambda, and onFile supplies the
// record type of the file. The copy is made by reading the source row into an alias, changing that
// row in place and adding it again, so whatever is not reset here carries over. The new row and
// its lists share one transaction, and each early return tells the user and answers 0.
template <class R>
std::uint32_t duplicateIn(Session& s, std::uint32_t limitId, bool lists)
{
    using File = definitions::FileOf<R>;
    Alias<R> copy(s);
    copy.LimitID = limitId;
    if (get(copy, File::byId) != err::None) {
        FileErrorMessage(s, " Reading " + std::string(File::owner));
        return 0;
    }
    // The copy and its lists are one step: a list that cannot be copied takes the copy back with it.
    Transaction t(*s.database());
    if (t.begin({schemaOf<R>().table, schemaOf<LIMLIST>().table}) != err::None) {
        FileErrorMessage(s, File::addFailed);
        return 0;
    }
    copy.LimitID = 0;     // the file numbers it
    // The prefix takes 8 of the 40 characters, so a title of more than 32 loses its end.
    copy.ReportTitle = cutTo("Copy of " + clip(copy.ReportTitle.view()), 40);
    copy.USERID = s.USERID;
    definitions::stampModified(static_cast<R&>(copy), s.clock().today());
    copy.LOCKED = 0;
    if (add(copy) != err::None) {
        FileErrorMessage(s, File::addFailed);
        return 0;
    }
    // Taken only after add, because the id was zeroed before it; the copied lists are tied to this
    // value.
    const std::uint32_t newId = copy.LimitID;

    // The record ids are collected first, so that no list row is added while the walk is still
    // reading the same file.
    std::vector<std::int32_t> members;
    if (lists)
        for (auto& row : walk(s, LL::KEYLIMIT)
                             .where(&LIMLIST::LimitFile, Condition::Eq, std::string(File::owner))
                             .where(&LIMLIST::LimitID, Condition::Eq, limitId))
            members.push_back(row.RecordID);
    Alias<LIMLIST> member(s);
    for (std::int32_t id : members) {
        member.RecordID = id;
        if (get(member, LL::KEYRECORDID) != err::None)
            continue;       // gone since the walk: nothing to copy
        // A zero id makes this a further row instead of the one just read. Only LimitID moves to
        // the copy; the other fields stay as read.
        member.RecordID = 0;
        member.LimitID = newId;
        if (add(member) != err::None) {
            FileErrorMessage(s, " Inserting LimList");
            return 0;
        }
    }
    if (t.commit() != err::None) {
        FileErrorMessage(s, File::addFailed);
        return 0;
    }
    return newId;
}

} // namespace

std::uint32_t duplicateDefinition(Session& s, std::uint32_t limitId, DefinitionFile file, bool lists)
{
    return definitions::onFile(file, [&]<class R>(std::type_identity<R>) { return duplicateIn<R>(s, limitId, lists); });
}

void addFavourite(Session& s, const DefinitionFamily& family)
{
    definitions::onFile(family.file, [&]<class R>(std::type_identity<R>) {
        using File = definitions::FileOf<R>;
        const auto& definition = s.buffer<R>();
        // The owner kind is part of the test because ids are numbered per file: id 7 in PRLimits
        // and id 7 in GLLimits are two different favourites.
        if (exists(s, ML::KEYLIMIT, std::string(File::owner), definition.LimitID, s.USERID)) {
            if (s.AUDIBLEBEEPS)
                s.ui().beep();
            message(s, "This report has already been added to your Favorite Report list.", "Report Already Added",
                    family.notices);
            return;
        }
        Alias<MEMLIMIT> favourite(s);
        favourite.LimitID = definition.LimitID;
        favourite.UserID = s.USERID;
        favourite.LimitFile = File::owner;
        favourite.ReportName = family.favouritesName;
        favourite.ReportTitle = definition.ReportTitle.view();
        if (add(favourite) != err::None) {
            FileErrorMessage(s, File::favouriteFailed);
            return;
        }
        message(s, "This report has now been added to your Favorite Report list", "Report Added");
    });
}

} // namespace tespr
