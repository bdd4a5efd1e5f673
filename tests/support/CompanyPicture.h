// What a company's database holds, as a test compares it before and after something that should change
// nothing: every data table's rows by row id, read through a session's data layer where the file's
// schema is known (so that the layer's own rules for reading apply), and the child rows that lost their
// parent under the declared ownerships.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace tespr {
class Session;
struct Schema;
struct Ownership;
}

namespace tespr::testing {

using PictureRow = std::vector<std::string>;     // the row's values as text, in column order

struct CompanyPicture {
    std::map<std::string, std::map<std::int64_t, PictureRow>> tables;    // table -> row id -> values
};

// The values "|"-separated.
std::string joined(const PictureRow& row);

// Every table of the company in `folder` the session has open, the data layer's own (_tespr_*) and
// SQLite's (sqlite_*) left out.
CompanyPicture pictureOf(Session& s, const std::filesystem::path& folder);
// Only the tables in `only`.
CompanyPicture pictureOf(Session& s, const std::filesystem::path& folder, const std::set<std::string>& only);

// Every data table's rows as one hash a table, read straight from the file, not through a session: cheap
// enough to tell, again and again, which tables a picture needs to show.
std::map<std::string, std::string> tableDigests(const std::filesystem::path& folder);

// What differs from `before` to `after`, a line per row (at most `limit` lines), tables in `ignored` left out:
// "PRSTATE row 7 added: ...", "... removed: ...", "... changed: ... -> ...".
std::vector<std::string> differences(const CompanyPicture& before, const CompanyPicture& after,
                                     const std::set<std::string>& ignored = {}, std::size_t limit = 6);

// Child rows whose parent row is missing under each declared ownership (platform/data/Relations.h), a
// line per relation that has any: "PRUNTABL -> PRUNDET: 2 rows without their parent (row ids 4, 5)".
// With `before`, only rows that had their parent there, or were not there (a federal table names no
// state row, and is none of a run's doing).
// Child tables in `ignored` are left out. `relations` in place of the declared ownerships, when given.
std::vector<std::string> orphans(const CompanyPicture& picture, const CompanyPicture* before = nullptr,
                                 const std::set<std::string>& ignored = {},
                                 const std::vector<Ownership>* relations = nullptr);

// Tells whether any session wrote to the company since it was last asked: cheap enough to ask after every
// event of a window, so that a test can say which action wrote what it should not have.
class WriteWatch {
public:
    explicit WriteWatch(const std::filesystem::path& folder);
    ~WriteWatch();
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;
    bool wroteSince();

private:
    ::sqlite3* db_ = nullptr;
    long long version_ = -1;
};

// The schema of a data file by its table name, among the files this program registered; null when unknown.
// The files are found by their prefixes in the dictionary's schema sources ($TESPR_SOURCE_DIR/suite/tesdata).
const Schema* schemaOfTable(const std::string& table);

} // namespace tespr::testing
