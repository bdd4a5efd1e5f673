// The scopes of a session's pending work: what a window writes before its OK belongs to the scope the
// window opened, innermost last, and is journalled against it so that Cancel can undo it. A scope
// kept inside one that holds joins that one's work. Internal to platform/data.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/data/Database.h"

namespace tespr::sqlitedb {

class Scopes {
public:
    std::int64_t open(Database::ScopeKind kind)
    {
        const bool parentHolds = !scopes_.empty() && scopes_.back().holds;
        const bool pending = kind != Database::ScopeKind::Final || parentHolds;
        scopes_.push_back({++last_, pending, pending});
        return last_;
    }

    // The scope a write now belongs to: the innermost, when its writes are pending work; else 0.
    std::int64_t pending() const { return !scopes_.empty() && scopes_.back().journals ? scopes_.back().id : 0; }
    bool empty() const { return scopes_.empty(); }

    // Ends a scope whose work is kept, with the scopes opened inside it and not ended. True when its
    // journal entries are to become those of `into`: the enclosing scope when that holds, else 0 (the
    // work stands).
    bool keep(std::int64_t scope, std::int64_t& into)
    {
        auto it = find(scope);
        if (it == scopes_.end())
            return false;
        const bool journals = it->journals;
        into = it != scopes_.begin() && std::prev(it)->holds ? std::prev(it)->id : 0;
        scopes_.erase(it, scopes_.end());
        return journals;
    }

    // Ends a scope whose work is undone, with the scopes opened inside it and not ended: those whose
    // writes were pending work, innermost first.
    std::vector<std::int64_t> undo(std::int64_t scope)
    {
        std::vector<std::int64_t> undone;
        auto it = find(scope);
        if (it == scopes_.end())
            return undone;
        for (auto inner = scopes_.end(); inner != it;)
            if ((--inner)->journals)
                undone.push_back(inner->id);
        scopes_.erase(it, scopes_.end());
        return undone;
    }

private:
    struct Scope {
        std::int64_t id;
        bool journals;   // its writes are pending work
        bool holds;      // the work of scopes kept inside it stays pending with it
    };
    std::vector<Scope>::iterator find(std::int64_t id)
    {
        return std::find_if(scopes_.begin(), scopes_.end(), [&](const Scope& s) { return s.id == id; });
    }

    std::vector<Scope> scopes_;
    std::int64_t last_ = 0;
};

} // namespace tespr::sqlitedb
