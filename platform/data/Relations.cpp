#include "platform/data/Relations.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/data/Errors.h"

namespace tespr {

namespace {

std::vector<Ownership>& registry()
{
    static std::vector<Ownership> all;
    return all;
}

int removeOwned(Database& db, const Schema& parent, const std::function<Value(int)>& parentValue, int depth)
{
    if (depth > 16)
        return err::None;
    for (const Ownership& o : registry()) {
        if (o.parent != &parent)
            continue;
        std::vector<Condition> where;
        for (auto [p, c] : o.columns)
            where.push_back({c, Condition::Eq, parentValue(p)});
        bool ownsMore = false;
        for (const Ownership& g : registry())
            ownsMore = ownsMore || g.parent == o.child;
        if (ownsMore) {
            // The children's own details first, read a page at a time.
            Scan sc;
            sc.where = where;
            sc.hasBound = true;
            sc.boundId = 0;
            std::vector<Row> rows;
            do {
                if (int rc = db.scan(*o.child, sc, rows))
                    return rc;
                for (const Row& r : rows) {
                    if (int rc = removeOwned(db, *o.child, [&](int col) { return r.values[col]; }, depth + 1))
                        return rc;
                    sc.boundId = r.id;
                }
            } while (!rows.empty());
        }
        if (int rc = db.removeWhere(*o.child, where))
            return rc;
    }
    return err::None;
}

} // namespace

void declareOwnership(const Schema& parent, const Schema& child, std::initializer_list<const char*> links)
{
    Ownership o{&parent, &child, {}};
    for (std::string link : links) {
        auto eq = link.find('=');
        std::string childName = link.substr(0, eq);
        std::string parentName = eq == std::string::npos ? childName : link.substr(eq + 1);
        int c = child.findColumn(childName), p = parent.findColumn(parentName);
        if (c < 0 || p < 0)
            throw std::logic_error("ownership " + parent.table + " -> " + child.table + " names an unknown field: " + link);
        o.columns.emplace_back(p, c);
    }
    registry().push_back(std::move(o));
}

const std::vector<Ownership>& ownerships() { return registry(); }

int removeOwnedRows(Database& db, const Schema& parent, const void* parentRecord)
{
    return removeOwned(db, parent, [&](int col) { return parent.get(parentRecord, col); }, 0);
}

} // namespace tespr
