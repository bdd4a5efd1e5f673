// The rows of one list of one saved definition, as the list editors show and add them: a new row is
// primed with its owner kind, definition id and list kind, so that it belongs to the list it is added to.
#pragma once

#include <string>

#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/LIMLIST.h"

namespace tespr {

class ListMembers : public FileSource<LIMLIST> {
public:
    ListMembers(Session& s, std::string owner, ULong limitId, std::string listName)
        : FileSource<LIMLIST>(s), s_(s), owner_(std::move(owner)), limitId_(limitId), listName_(std::move(listName))
    {
    }
    void prime() override
    {
        FileSource<LIMLIST>::prime();
        auto& LL = s_.buffer<LIMLIST>();
        LL.LimitFile = owner_;
        LL.LimitID = limitId_;
        LL.ListName = listName_;
    }
    // Whether the row in the buffer is one of this list's.
    bool member() const
    {
        const auto& LL = s_.buffer<LIMLIST>();
        return LL.LimitID == limitId_ && equalNoCase(clip(LL.LimitFile.view()), owner_) &&
               equalNoCase(clip(LL.ListName.view()), listName_);
    }
    const std::string& owner() const { return owner_; }

private:
    Session& s_;
    std::string owner_;
    ULong limitId_;
    std::string listName_;
};

} // namespace tespr
