#include "platform/data/Relations.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/data/Errors.h"
#include "platform/data/File.h"
#include "platform/data/OwnedFiles.h"

namespace tespr {

namespace {

std::vector<Ownership>& registry()
{
    static std::vector<Ownership> all;
    return all;
}

// Zero and blank are "none" in a link.
bool none(const Value& v)
{
    if (auto* i = std::get_if<std::int64_t>(&v))
        return *i == 0;
    if (auto* r = std::get_if<double>(&v))
        return *r == 0;
    if (auto* d = std::get_if<Decimal>(&v))
        return d->isZero();
    return std::get<std::string>(v).find_first_not_of(' ') == std::string::npos;
}

// How the rows of one relation are found: through the child's key whose leading parts the links fill
// most (so that they compare as the key does, without regard to case where it says so, and are found by
// its index), with the other links as conditions.
Scan scanFor(const Ownership& o, const std::function<Value(int)>& parentValue)
{
    std::vector<std::pair<int, Value>> linked;
    for (auto [p, c] : o.columns)
        linked.emplace_back(c, parentValue(p));
    linked.insert(linked.end(), o.constants.begin(), o.constants.end());
    auto valueOf = [&](int column) -> const Value* {
        for (const auto& [c, v] : linked)
            if (c == column)
                return &v;
        return nullptr;
    };
    Scan sc;
    std::size_t best = 0;
    for (std::size_t k = 0; k < o.child->keys.size(); ++k) {
        const KeyDef& key = o.child->keys[k];
        std::size_t n = 0;
        while (n < key.parts.size() && valueOf(key.parts[n].column))
            ++n;
        if (n > best) {
            best = n;
            sc.key = int(k);
        }
    }
    std::vector<bool> inPrefix(o.child->columns.size(), false);
    for (std::size_t i = 0; i < best; ++i) {
        const int column = o.child->keys[sc.key].parts[i].column;
        sc.prefix.push_back(*valueOf(column));
        inPrefix[column] = true;
    }
    for (const auto& [c, v] : linked)
        if (!inPrefix[c])
            sc.where.push_back({c, Condition::Eq, v});
    return sc;
}

int removeOwned(Database& db, const Schema& parent, const std::function<Value(int)>& parentValue, int depth);

// The rows of one relation that a parent row owns.
int removeOwnedBy(Database& db, const Ownership& o, const std::function<Value(int)>& parentValue, int depth)
{
    bool linked = true;
    for (auto [p, c] : o.columns)
        linked = linked && !none(parentValue(p));
    if (!linked)
        return err::None;
    bool ownsMore = false;
    for (const Ownership& g : registry())
        ownsMore = ownsMore || g.parent == o.child;
    const Scan sc = scanFor(o, parentValue);
    // Rows that own none go in one statement; the others a page at a time from the start, each
    // after its own (the rows of the page are gone when the next is read).
    if (!ownsMore)
        return db.removeFound(*o.child, sc);
    std::vector<Row> rows;
    for (;;) {
        if (int rc = db.scan(*o.child, sc, rows))
            return rc;
        std::size_t removed = 0;
        for (const Row& r : rows) {
            if (int rc = removeOwned(db, *o.child, [&](int col) { return r.values[col]; }, depth + 1))
                return rc;
            const int rc = db.remove(*o.child, r.id);
            if (rc == err::None)
                ++removed;
            else if (rc != err::RecordNotAvailable)   // gone meanwhile is as good
                return rc;
        }
        // A page short of the limit held every row there was.
        if (removed == 0 || int(rows.size()) < sc.limit)
            return err::None;
    }
}

int removeOwned(Database& db, const Schema& parent, const std::function<Value(int)>& parentValue, int depth)
{
    if (depth > 16)
        return err::None;
    for (const Ownership& o : registry())
        if (o.parent == &parent)
            if (int rc = removeOwnedBy(db, o, parentValue, depth))
                return rc;
    return err::None;
}

// A constant of a link: 'text' or a whole number; nothing when the text names a field.
std::optional<Value> constantOf(const std::string& text)
{
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'')
        return Value(text.substr(1, text.size() - 2));
    if (text.empty())
        return std::nullopt;
    std::size_t at = text[0] == '-' ? 1 : 0;
    if (at == text.size())
        return std::nullopt;
    for (std::size_t i = at; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    return Value(std::int64_t(std::stoll(text)));
}

void addOwnedFiles(const Schema& parent, std::vector<const Schema*>& out, int depth)
{
    if (depth > 16)
        return;
    for (const Ownership& o : registry())
        if (o.parent == &parent && std::find(out.begin(), out.end(), o.child) == out.end()) {
            out.push_back(o.child);
            addOwnedFiles(*o.child, out, depth + 1);
        }
}

// Whether the rows of a relation can be found for many parents by one In condition: one linking column
// whose parent field is a number (a child's text of it holds digits, alike with or without case).
bool linksByOneNumber(const Ownership& o)
{
    if (o.columns.size() != 1)
        return false;
    const auto [p, c] = o.columns.front();
    return !o.parent->fields[o.parent->columns[p].field].isText();
}

int removeFoundRows(Database& db, const Schema& s, const Scan& found, int depth)
{
    std::vector<const Ownership*> owned;
    for (const Ownership& o : registry())
        if (o.parent == &s)
            owned.push_back(&o);
    if (owned.empty() || depth > 16)
        return db.removeFound(s, found);
    // The found rows a page at a time in the scan's key order, each page's owned rows gone before the
    // next page is read; then the found rows themselves in one statement.
    Scan page = found;
    page.hasBound = false;
    page.bound.clear();
    page.boundId.reset();
    page.inclusive = false;
    page.order.clear();
    page.limit = 512;
    const KeyDef* key = found.key >= 0 ? &s.keys[std::size_t(found.key)] : nullptr;
    std::vector<Row> rows;
    for (;;) {
        if (int rc = db.scan(s, page, rows))
            return rc;
        for (const Ownership* o : owned) {
            if (!linksByOneNumber(*o)) {
                for (const Row& r : rows)
                    if (int rc = removeOwnedBy(db, *o, [&](int col) { return r.values[col]; }, depth + 1))
                        return rc;
                continue;
            }
            const auto [p, c] = o->columns.front();
            Scan children;
            Condition in{c, Condition::In, {}, {}};
            for (const Row& r : rows)
                if (!none(r.values[p]))
                    in.values.push_back(r.values[p]);
            if (in.values.empty())
                continue;
            // Each column compares as it does when one parent's rows are found: as the child's key whose
            // leading parts the links fill, through its index.
            const Scan one = scanFor(*o, [&](int col) { return rows.front().values[std::size_t(col)]; });
            const auto keyNoCase = [&](int column) {
                if (one.key < 0 || !o->child->keys[std::size_t(one.key)].noCase())
                    return false;
                const auto& parts = o->child->keys[std::size_t(one.key)].parts;
                for (std::size_t i = 0; i < one.prefix.size() && i < parts.size(); ++i)
                    if (parts[i].column == column)
                        return true;
                return false;
            };
            in.noCase = keyNoCase(c);
            children.where.push_back(std::move(in));
            for (const auto& [column, value] : o->constants)
                children.where.push_back({column, Condition::Eq, value, {}, keyNoCase(column)});
            if (int rc = removeFoundRows(db, *o->child, children, depth + 1))
                return rc;
        }
        if (int(rows.size()) < page.limit)
            break;
        // The next page after the last row, in the key's order and then by row.
        const Row& last = rows.back();
        page.hasBound = true;
        page.bound.clear();
        if (key)
            for (const KeyPart& part : key->parts)
                page.bound.push_back(last.values[std::size_t(part.column)]);
        if (!key || !key->unique())
            page.boundId = last.id;
    }
    return db.removeFound(s, found);
}

} // namespace

Ownership describeRelation(const Schema& parent, const Schema& child, std::initializer_list<const char*> links)
{
    Ownership o{&parent, &child, {}, {}, {}};
    auto unknown = [&](const std::string& link) {
        return std::logic_error("ownership " + parent.table + " -> " + child.table + " names an unknown field: " + link);
    };
    for (std::string link : links) {
        auto eq = link.find('=');
        std::string childName = link.substr(0, eq);
        std::string parentName = eq == std::string::npos ? childName : link.substr(eq + 1);
        int c = child.findColumn(childName);
        if (c < 0)
            throw unknown(link);
        const std::string childSpelling = child.columns[c].name;
        if (auto constant = constantOf(parentName)) {
            if (child.fields[child.columns[c].field].isText() != std::holds_alternative<std::string>(*constant))
                throw std::logic_error("ownership " + parent.table + " -> " + child.table +
                                       " compares a field with a value of another kind: " + link);
            o.constants.emplace_back(c, *constant);
            o.links.push_back(childSpelling + "=" + parentName);
            continue;
        }
        int p = parent.findColumn(parentName);
        if (p < 0)
            throw unknown(link);
        o.columns.emplace_back(p, c);
        const std::string parentSpelling = parent.columns[p].name;
        o.links.push_back(childSpelling == parentSpelling ? childSpelling : childSpelling + "=" + parentSpelling);
    }
    // Constants alone would give every parent row the same children.
    if (o.columns.empty())
        throw std::logic_error("ownership " + parent.table + " -> " + child.table + " links no parent field");
    return o;
}

void declareOwnership(const Schema& parent, const Schema& child, std::initializer_list<const char*> links)
{
    registry().push_back(describeRelation(parent, child, links));
}

const std::vector<Ownership>& ownerships() { return registry(); }

int removeOwnedRows(Database& db, const Schema& parent, const void* parentRecord)
{
    return removeOwned(db, parent, [&](int col) { return parent.get(parentRecord, col); }, 0);
}

} // namespace tespr

namespace tespr {

std::vector<const Schema*> ownedFiles(const Schema& parent)
{
    std::vector<const Schema*> out;
    addOwnedFiles(parent, out, 0);
    return out;
}

int withOwnedFiles(Database& db, const Schema& parent, const std::vector<const Schema*>& owned,
                   const std::function<int()>& work)
{
    Transaction own(db);
    if (db.inTransaction()) {
        for (const Schema* file : owned)
            if (int rc = db.join(file->table))
                return rc;
        if (int rc = db.join(parent.table))
            return rc;
    } else {
        std::vector<std::string> tables{parent.table};
        for (const Schema* file : owned)
            tables.push_back(file->table);
        if (int rc = own.begin(tables, db.lockWait()))
            return rc;
    }
    if (int rc = work())
        return rc;
    return own.commit();
}

int removeFoundWithOwned(Database& db, const Schema& s, const Scan& found)
{
    const std::vector<const Schema*> owned = ownedFiles(s);
    if (owned.empty())
        return db.removeFound(s, found);
    return withOwnedFiles(db, s, owned, [&] { return removeFoundRows(db, s, found, 0); });
}

} // namespace tespr
