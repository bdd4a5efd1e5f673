/*
 * Reads a company's database into plain text so a test can tell what a piece of work changed.
 * Table names come from a read-only SQLite connection, and rows come through the session's data
 * layer where a table's schema is known, by plain SELECT where it is not. Pictures taken before
 * and after are compared row by row by id, or searched for child rows whose parent is absent.
 * Digests and the write watch are cheaper checks that need no session. The schema lookup is filled
 * once per process and shared by picture taking and difference reports.
 */
#include "tests/support/CompanyPicture.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "platform/data/Database.h"
#include "platform/data/Records.h"
#include "platform/data/Relations.h"
#include "platform/session/Session.h"

namespace tespr::testing {
namespace {

namespace fs = std::filesystem;

// A read-only connection of our own: table names, tables without a known schema, the orphan queries.
class RawDb {
public:
    // Read-only mode also means a missing file is an error here rather than a new empty database.
    explicit RawDb(const fs::path& file)
    {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot read " + file.string() + ": " + sqlite3_errmsg(db_));
        // Waits up to ten seconds (10000 ms) on a lock held by another connection before a query
        // fails as busy.
        sqlite3_busy_timeout(db_, 10000);
    }
    ~RawDb() { sqlite3_close(db_); }
    // A copy would close the same handle a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Each row's columns as text (NULL as "~").
    template <class Take>
    void each(const std::string& sql, Take take)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
        int rc;
        // One vector is reused for all rows, so `take` must copy what it wants to keep past its
        // call.
        std::vector<std::string> row;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            row.clear();
            // Skipping the version column shifts the later ones, so an index into the row counts
            // only the columns kept.
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // A row's version is the data layer's, not the company's data.
                if (std::string_view(sqlite3_column_name(st, i)) == "_ver")
                    continue;
                auto* text = sqlite3_column_text(st, i);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "~");
            }
            take(row);
        }
        // Finalized before the result is checked, so a failed step releases its statement too; the
        // connection still holds the error text for the throw.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    }

    std::vector<std::string> dataTables()
    {
        std::vector<std::string> names;
        // The underscore is a LIKE wildcard, hence the escapes: unescaped, `_tespr_%` would also
        // drop a table named `xtespr1`. The data layer's own tables and SQLite's are left out.
        each("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE '\\_tespr\\_%' ESCAPE '\\' "
             "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
             [&](const std::vector<std::string>& r) { names.push_back(r[0]); });
        return names;
    }

private:
    sqlite3* db_ = nullptr;
};

// Makes a table name usable as an SQL identifier by doubling the quotes inside it: `a"b` becomes
// `"a""b"`.
std::string quoted(const std::string& name)
{
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string text(const Value& v)
{
    if (auto* i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) {
        std::ostringstream o;
        // Seventeen significant digits keep any two different doubles different as text; 0.1 reads
        // 0.10000000000000001.
        o.precision(17);
        o << *d;
        return o.str();
    }
    if (auto* s = std::get_if<std::string>(&v))
        return *s;
    // The remaining case is taken to be Decimal; a Value holding anything else would throw
    // std::bad_variant_access.
    return std::get<Decimal>(v).toString();
}

// Finds the schemas by searching the .cpp files of the source tree for their declaring macro and
// looking up its second argument with findFile; names it does not find are passed over. Without
// TESPR_SOURCE_DIR the map is empty, and every table is then read raw and its fields reported by
// number.
std::map<std::string, const Schema*> knownSchemas()
{
    std::map<std::string, const Schema*> known;
    const char* source = std::getenv("TESPR_SOURCE_DIR");
    if (!source)
        return known;
    static const std::regex declared(R"(TESPR_SCHEMA(?:_WITH)?\(\s*(\w+)\s*,\s*(\w+))");
    for (const auto& file : fs::directory_iterator(fs::path(source) / "suite" / "tesdata")) {
        if (file.path().extension() != ".cpp")
            continue;
        std::ifstream in(file.path());
        std::stringstream body;
        body << in.rdbuf();
        const std::string s = body.str();
        for (std::sregex_iterator m(s.begin(), s.end(), declared), end; m != end; ++m)
            if (const FileEntry* f = findFile((*m)[2].str()))
                known[f->schema().table] = &f->schema();
    }
    return known;
}

} // namespace

// The connection stays open for the watch's whole life, because SQLite's data_version can only be
// compared with earlier values read on the same connection.
WriteWatch::WriteWatch(const fs::path& folder)
{
    if (sqlite3_open_v2((folder / "company.db").c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot read " + folder.string() + ": " + sqlite3_errmsg(db_));
    sqlite3_busy_timeout(db_, 10000);
    // Takes the baseline, so the first call by a test reports only writes made after construction.
    wroteSince();
}

WriteWatch::~WriteWatch() { sqlite3_close(db_); }

bool WriteWatch::wroteSince()
{
    sqlite3_stmt* st = nullptr;
    long long v = version_;
    if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    const bool wrote = version_ >= 0 && v != version_;
    version_ = v;
    return wrote;
}

std::string joined(const PictureRow& row)
{
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i)
        line += (i ? "|" : "") + row[i];
    return line;
}

const Schema* schemaOfTable(const std::string& table)
{
    // Built at the first call and kept; changing the environment variable later in the process has
    // no effect.
    static const std::map<std::string, const Schema*> known = knownSchemas();
    auto it = known.find(table);
    return it == known.end() ? nullptr : it->second;
}

std::map<std::string, std::string> tableDigests(const fs::path& folder)
{
    std::map<std::string, std::string> digests;
    RawDb raw(folder / "company.db");
    for (const std::string& table : raw.dataTables()) {
        // An FNV-1a hash over the table's values, wrapping at 64 bits. It depends on row order,
        // which is why the query sorts by the first column.
        std::uint64_t h = 14695981039346656037ull;
        long rows = 0;
        raw.each("SELECT * FROM " + quoted(table) + " ORDER BY 1", [&](const std::vector<std::string>& r) {
            ++rows;
            // The separator after each value keeps column borders in the hash: "ab", "c" and "a",
            // "bc" would otherwise give the same bytes.
            for (const std::string& v : r)
                for (unsigned char c : v + '\x1f') {
                    h ^= c;
                    h *= 1099511628211ull;
                }
        });
        // The row count stands before the hash, so a table of three rows reads "3:" and then the
        // hash.
        digests[table] = std::to_string(rows) + ":" + std::to_string(h);
    }
    return digests;
}

namespace {

// Takes all data tables, or just those in `only` when it is not null. Throws when a table cannot
// be read.
CompanyPicture picture(Session& s, const fs::path& folder, const std::set<std::string>* only)
{
    CompanyPicture p;
    RawDb raw(folder / "company.db");
    Database* db = s.database();
    for (const std::string& table : raw.dataTables()) {
        if (only && !only->count(table))
            continue;
        // The entry is made before any row is read, so an empty table is still in the picture.
        auto& rows = p.tables[table];
        const Schema* schema = db ? schemaOfTable(table) : nullptr;
        if (!schema) {
            raw.each("SELECT * FROM " + quoted(table), [&](const std::vector<std::string>& r) {
                // The first column is taken as the row id and must read as an integer, or
                // std::stoll throws; the rest become the row's values.
                rows[std::stoll(r[0])] = PictureRow(r.begin() + 1, r.end());
            });
            continue;
        }
        // Pages through the table by id: the bound starts at 0 and moves to the last id of each
        // page, until a page comes back empty. With ids 1 to 50 in the first page, the next scan
        // starts from 50.
        Scan sc;
        sc.hasBound = true;
        sc.boundId = 0;
        std::vector<Row> page;
        for (;;) {
            if (int rc = db->scan(*schema, sc, page))
                throw std::runtime_error("cannot read " + table + " (status " + std::to_string(rc) + ")");
            if (page.empty())
                break;
            for (const Row& r : page) {
                PictureRow& row = rows[r.id];
                for (const Value& v : r.values)
                    row.push_back(text(v));
                sc.boundId = r.id;
            }
        }
    }
    return p;
}

} // namespace

CompanyPicture pictureOf(Session& s, const fs::path& folder)
{
    return picture(s, folder, nullptr);
}

CompanyPicture pictureOf(Session& s, const fs::path& folder, const std::set<std::string>& only)
{
    return picture(s, folder, &only);
}

// Lists removed, changed and added rows, table by table in name order. A table found in one
// picture only counts as empty in the other. At most `limit` lines are kept, then one more tells
// how many were left out.
std::vector<std::string> differences(const CompanyPicture& before, const CompanyPicture& after,
                                     const std::set<std::string>& ignored, std::size_t limit)
{
    std::vector<std::string> out;
    std::size_t more = 0;
    auto note = [&](std::string line) {
        if (out.size() < limit)
            out.push_back(std::move(line));
        else
            ++more;
    };
    auto cut = [](const PictureRow& values) {
        const std::string row = joined(values);
        return row.size() > 160 ? row.substr(0, 160) + "..." : row;
    };
    static const std::map<std::int64_t, PictureRow> none;
    std::set<std::string> tables;
    for (auto& [t, rows] : before.tables)
        tables.insert(t);
    for (auto& [t, rows] : after.tables)
        tables.insert(t);
    for (const auto& t : tables) {
        if (ignored.count(t))
            continue;
        auto b = before.tables.find(t), a = after.tables.find(t);
        const auto& was = b == before.tables.end() ? none : b->second;
        const auto& now = a == after.tables.end() ? none : a->second;
        for (auto& [id, row] : was) {
            auto it = now.find(id);
            if (it == now.end())
                note(t + " row " + std::to_string(id) + " removed: " + cut(row));
            else if (it->second != row) {
                // Only the fields that changed, by name where the file is known.
                const Schema* schema = schemaOfTable(t);
                std::string fields;
                for (std::size_t i = 0; i < std::max(row.size(), it->second.size()); ++i) {
                    // A field past the end of the shorter row reads as "~".
                    const std::string a = i < row.size() ? row[i] : "~", b = i < it->second.size() ? it->second[i] : "~";
                    if (a == b)
                        continue;
                    // Numbered from 1 after the row id, so "#1" is the second column of a table
                    // read raw.
                    const std::string name = schema && i < schema->columns.size() ? schema->columns[i].name : "#" + std::to_string(i + 1);
                    fields += (fields.empty() ? "" : ", ") + name + " " + cut({a}) + " -> " + cut({b});
                }
                note(t + " row " + std::to_string(id) + " changed: " + fields);
            }
        }
        for (auto& [id, row] : now)
            if (!was.count(id))
                note(t + " row " + std::to_string(id) + " added: " + cut(row));
    }
    if (more)
        out.push_back("... and " + std::to_string(more) + " more");
    return out;
}

// For each ownership, gathers the parents' keys and reports the child rows whose key is not among
// them, one line per ownership. `relations` replaces the program's own list when given. With
// `before`, rows already without a parent there, matched by row id, are not reported again.
// `ignored` names child tables only.
std::vector<std::string> orphans(const CompanyPicture& picture, const CompanyPicture* before,
                                 const std::set<std::string>& ignored, const std::vector<Ownership>* relations)
{
    std::vector<std::string> out;
    static const std::map<std::int64_t, PictureRow> none;
    auto rowsIn = [&](const CompanyPicture& p, const std::string& table) -> const std::map<std::int64_t, PictureRow>& {
        auto it = p.tables.find(table);
        return it == p.tables.end() ? none : it->second;
    };
    auto rowsOf = [&](const std::string& table) -> const std::map<std::int64_t, PictureRow>& { return rowsIn(picture, table); };
    for (const Ownership& o : relations ? *relations : ownerships()) {
        const Schema& parent = *o.parent;
        const Schema& child = *o.child;
        if (ignored.count(child.table))
            continue;
        // Text compares as the keys do: trailing blanks and case aside.
        auto valueAt = [](const Schema& s, const PictureRow& row, int column) {
            std::string v = row.at(static_cast<std::size_t>(column));
            if (s.fields[static_cast<std::size_t>(s.columns[static_cast<std::size_t>(column)].field)].isText()) {
                // On an all-blank value find_last_not_of gives npos, and npos + 1 wraps to 0, so
                // the whole text is erased.
                v.erase(v.find_last_not_of(' ') + 1);
                for (auto& c : v)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            return v;
        };
        // Builds the comparable key from the linked columns, taken from the parent's or the
        // child's side of each pair. A parent holding 12 and "CA " and a child holding 12 and "ca"
        // both give 12 and "ca", each followed by the separator.
        auto link = [&](const Schema& s, const PictureRow& row, bool isParent) {
            std::string key;
            for (auto [pc, cc] : o.columns)
                key += valueAt(s, row, isParent ? pc : cc) + '\x1f';
            return key;
        };
        // As the delete rules read a child: a row holding another owner's constant is not this owner's,
        // and one whose links are all zero or blank names no parent.
        auto ownedHere = [&](const PictureRow& row) {
            for (auto& [column, constant] : o.constants) {
                std::string want = text(constant);
                want.erase(want.find_last_not_of(' ') + 1);
                for (auto& c : want)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (valueAt(child, row, column) != want)
                    return false;
            }
            // One link that is neither empty nor "0" is enough for the row to count as owned.
            for (auto [pc, cc] : o.columns) {
                const std::string v = valueAt(child, row, cc);
                if (!v.empty() && v != "0")
                    return true;
            }
            return false;
        };
        std::set<std::string> parents;
        for (auto& [id, row] : rowsOf(parent.table))
            parents.insert(link(parent, row, true));
        std::set<std::int64_t> strayBefore;
        if (before) {
            std::set<std::string> parentsBefore;
            for (auto& [id, row] : rowsIn(*before, parent.table))
                parentsBefore.insert(link(parent, row, true));
            for (auto& [id, row] : rowsIn(*before, child.table))
                if (ownedHere(row) && !parentsBefore.count(link(child, row, false)))
                    strayBefore.insert(id);
        }
        std::vector<std::int64_t> ids;
        for (auto& [id, row] : rowsOf(child.table))
            if (ownedHere(row) && !parents.count(link(child, row, false)) && !strayBefore.count(id))
                ids.push_back(id);
        if (ids.empty())
            continue;
        std::string line = parent.table + " -> " + child.table + ": " + std::to_string(ids.size()) +
                           " rows without their parent (row ids";
        // Shows eight ids at most: ten strays give the count 10, eight ids and then "...".
        for (std::size_t i = 0; i < ids.size() && i < 8; ++i)
            line += (i ? ", " : " ") + std::to_string(ids[i]);
        out.push_back(line + (ids.size() > 8 ? ", ...)" : ")"));
    }
    return out;
}

} // namespace tespr::testing
