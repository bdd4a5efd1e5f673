/*
 * Takes a picture of a company's folder and tells what changed between two pictures, including
 * writes that leave the values as they were. Files are compared by digest, and the rows of
 * company.db by their version numbers, next to the row values that the testing helpers collect.
 * Digests are cached by file stamp in a map that lasts as long as the process. A second group of
 * functions reads, advances and restores the automatic number sequences, so that a caller can move
 * them ahead, let rows be added, and ask whether a number was given twice.
 */
#include "tests/app/crawler/CompanyFiles.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/data/Schema.h"

namespace tespr::crawler {
namespace {

namespace fs = std::filesystem;

constexpr const char* sequencesTable = "_tespr_sequences";

// Owns one connection for the length of a scope. Copying is disabled because two owners would
// close the same handle.
class Sqlite {
public:
    Sqlite(const fs::path& file, bool write)
    {
        // Neither mode includes the create flag, so a missing file is an error and not a new,
        // empty database.
        if (sqlite3_open_v2(file.c_str(), &db_, write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file.string() + ": " + sqlite3_errmsg(db_));
        // Waits up to ten seconds for a lock held by another connection before a statement fails
        // as busy.
        sqlite3_busy_timeout(db_, 10000);
    }
    ~Sqlite() { sqlite3_close(db_); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    // Runs one statement: bind fills in its parameters, then take is called for each row.
    // Statements that return no rows go through here too, with a take that does nothing. A failure
    // to prepare or to step is thrown with the SQL text.
    template <class Bind, class Take>
    void each(const std::string& sql, Bind bind, Take take)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
        bind(st);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            take(st);
        sqlite3_finalize(st);
        // The loop also ends on an error, so only SQLITE_DONE means that all rows were seen.
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    }
    template <class Take>
    void each(const std::string& sql, Take take)
    {
        each(sql, [](sqlite3_stmt*) {}, take);
    }

private:
    sqlite3* db_ = nullptr;
};

// Quotes a table name as an SQL identifier, doubling any quote inside it. Names can't be bound as
// parameters, so they have to go into the text this way.
std::string sqlQuoted(const std::string& name)
{
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// SQLite gives a null pointer for NULL, which becomes a tilde here, so that NULL and the empty
// string differ in a digest.
std::string columnText(sqlite3_stmt* st, int i)
{
    auto* t = sqlite3_column_text(st, i);
    return t ? reinterpret_cast<const char*>(t) : "~";
}

// Carries the running hash h on over more bytes, FNV-1a style, so calls can be chained. The result
// depends on the order of the bytes, and unsigned overflow simply wraps.
std::uint64_t fnv(std::uint64_t h, std::string_view bytes)
{
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

constexpr std::uint64_t fnvStart = 14695981039346656037ull;

// The rows of every table of a database beside the company's, as one hash.
std::string databaseDigest(const fs::path& file)
{
    Sqlite db(file, false);
    std::vector<std::string> tables;
    // SQLite's own tables are left out, and the names are sorted so that the hash doesn't depend
    // on the order in which tables were created. The underscore is escaped because LIKE would
    // otherwise match any character there.
    db.each("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
            [&](sqlite3_stmt* st) { tables.push_back(columnText(st, 0)); });
    std::uint64_t h = fnvStart;
    long rows = 0;
    for (auto& t : tables) {
        // The table's name goes in as well, so the same rows under another table give another
        // hash.
        h = fnv(h, t);
        db.each("SELECT * FROM " + sqlQuoted(t) + " ORDER BY rowid", [&](sqlite3_stmt* st) {
            ++rows;
            // The separator after each value keeps neighbours apart: without it, the values ab and
            // c would hash the same as a and bc.
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                h = fnv(fnv(h, columnText(st, i)), "\x1f");
        });
    }
    return std::to_string(rows) + " rows, hash " + std::to_string(h);
}

std::string fileDigest(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    char block[1 << 16];
    // The last read usually comes up short and fails, but its bytes still count, so gcount decides
    // whether there is a block to add.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    return std::to_string(bytes.size()) + " bytes, hash " + std::to_string(fnv(fnvStart, bytes));
}

std::string lowered(std::string text)
{
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A settings file's keys and values, the places windows keep for themselves left out: where a window
// opens is the clerk's, written as it closes in any mode.
std::string iniDigest(const fs::path& file)
{
    static const std::set<std::string> places = {"xpos", "ypos", "width", "height", "maximize"};
    std::ifstream in(file, std::ios::binary);
    std::uint64_t h = fnvStart;
    long keys = 0;
    std::string section;
    for (std::string line; std::getline(in, line);) {
        // A file with Windows line ends gives the same digest as one with plain ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[') {
            section = line;
            continue;
        }
        const auto eq = line.find('=');
        // Lines without an equals sign are neither counted nor hashed. Key names are compared in
        // lower case, so XPos=10 is left out as xpos would be.
        if (eq == std::string::npos || places.count(lowered(line.substr(0, eq))))
            continue;
        ++keys;
        // The section goes in with each line, so a setting that moves to another section changes
        // the hash. The order of the settings counts too.
        h = fnv(fnv(fnv(h, section), line), "\n");
    }
    return std::to_string(keys) + " settings, hash " + std::to_string(h);
}

// When a file was last written, as cheaply as a stat tells it.
std::string statStamp(const fs::path& file)
{
    struct stat st {};
    // An empty stamp means that the file can't be read by stat, most often because it isn't there.
    if (::stat(file.c_str(), &st) != 0)
        return {};
    // Size and modification time alone could miss a write. The change time shows one whose
    // modification time was set back, and the inode shows a file replaced by another of the same
    // name.
    return std::to_string(st.st_size) + "@" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) +
           "/" + std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec) + "#" + std::to_string(st.st_ino);
}

// What a file holds, read again only when a stat says it was written since: the crawler asks after every
// event and every round, and most files never change.
std::string digestOf(const fs::path& file, const std::string& extension)
{
    struct Known {
        std::string stamp, digest;
    };
    // Shared by all calls in the process and keyed by the path as given.
    static std::map<std::string, Known> known;
    std::string stamp = statStamp(file);
    // A database is read with its write-ahead log, which takes its writes first.
    if (extension == ".db" && !stamp.empty())
        stamp += "|" + statStamp(file.string() + "-wal") + "|" + statStamp(file.string() + "-journal");
    auto& k = known[file.string()];
    // A file without a stamp is read every time, since nothing tells whether it changed.
    if (stamp.empty() || k.stamp != stamp) {
        k.digest = extension == ".db" ? databaseDigest(file) : extension == ".ini" ? iniDigest(file) : fileDigest(file);
        k.stamp = stamp;
    }
    return k.digest;
}

// Tests for a prefix, so company.db-wal matches as well. These are kept out of the file digests
// because the company's rows are compared by version and value instead.
bool dataLayerOwn(const std::string& relative)
{
    return relative.rfind("company.db", 0) == 0;     // the database, its WAL, its sessions' liveness files
}

bool sqliteSidecar(const std::string& relative)
{
    // The name must be longer than the ending, which also keeps the unsigned subtraction from
    // wrapping. A file called just -wal is not taken for a sidecar.
    for (const char* end : {"-wal", "-shm", "-journal"})
        if (relative.size() > std::strlen(end) && relative.compare(relative.size() - std::strlen(end), std::string::npos, end) == 0)
            return true;
    return false;
}

// The auto-number key of a file that numbers its rows from one sequence (no key part before the number).
const KeyDef* plainNumberKey(const Schema& s)
{
    for (auto& k : s.keys)
        if (k.autoInc() && k.parts.size() == 1)
            return &k;
    return nullptr;
}

// The largest number in one column of the rows, read from their text. It is 0 for a table without
// rows, and rows too short to have the column are passed over.
std::int64_t highest(const std::map<std::int64_t, testing::PictureRow>& rows, int column)
{
    std::int64_t top = 0;
    for (auto& [id, row] : rows)
        if (static_cast<std::size_t>(column) < row.size())
            top = std::max<std::int64_t>(top, std::atoll(row[static_cast<std::size_t>(column)].c_str()));
    return top;
}

// Each file that counts, with its path relative to the folder.
template <class Take>
void eachFile(const fs::path& folder, Take take)
{
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = it->path().lexically_relative(folder).generic_string();
        if (dataLayerOwn(relative)) {
            // Skipping the entry alone would still lead the walk into the directory, so the
            // descent is switched off as well.
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        // Lock files only say that a file is written under a lock.
        const std::string extension = lowered(it->path().extension().string());
        if (!it->is_regular_file() || sqliteSidecar(relative) || extension == ".lock")
            continue;
        take(relative, extension, *it);
    }
}

} // namespace

// The cheap check: apart from settings files it doesn't read contents, so it can show a write that
// left a file's contents the same. Compare folderFiles, which goes by contents.
std::map<std::string, std::string> folderStamps(const fs::path& folder)
{
    std::map<std::string, std::string> stamps;
    eachFile(folder, [&](const std::string& relative, const std::string& extension, const fs::directory_entry& e) {
        // Settings by what they hold: a window's place written as it closes is no write of the company's.
        stamps[relative] = extension == ".ini" ? digestOf(e.path(), extension) : statStamp(e.path());
    });
    // The secret store writes through SQLite: its WAL counts too.
    for (const char* side : {"secrets.db-wal", "secrets.db-journal"})
        if (std::string stamp = statStamp(folder / side); !stamp.empty())
            stamps[side] = std::move(stamp);
    return stamps;
}

std::map<std::string, std::string> folderFiles(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    eachFile(folder, [&](const std::string& relative, const std::string& extension, const fs::directory_entry& e) {
        files[relative] = digestOf(e.path(), extension);
    });
    return files;
}

// Joins the digests of the folder's files with the version of each row in company.db, which the
// digests leave out.
FolderState folderState(const fs::path& folder)
{
    FolderState state;
    state.files = folderFiles(folder);
    Sqlite db(folder / "company.db", false);
    std::vector<std::string> tables;
    // Takes just the tables that have a _ver column, as the others have no version to compare, and
    // leaves out the data layer's and SQLite's own.
    db.each("SELECT m.name FROM sqlite_master m WHERE m.type='table' AND m.name NOT LIKE '\\_tespr\\_%' ESCAPE '\\' "
            "AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND EXISTS (SELECT 1 FROM pragma_table_info(m.name) WHERE name='_ver')",
            [&](sqlite3_stmt* st) { tables.push_back(columnText(st, 0)); });
    for (auto& t : tables) {
        auto& rows = state.versions[t];
        db.each("SELECT _rid, _ver FROM " + sqlQuoted(t),
                [&](sqlite3_stmt* st) { rows[sqlite3_column_int64(st, 0)] = sqlite3_column_int64(st, 1); });
    }
    return state;
}

// Reports files removed, changed or added, and rows whose version moved while their values stayed
// the same. Added and removed rows and changed values are not reported here; they belong to the
// comparison of the two row pictures, and companyDifferences joins both.
std::vector<std::string> folderDifferences(const FolderState& before, const FolderState& after,
                                           const testing::CompanyPicture& rowsBefore,
                                           const testing::CompanyPicture& rowsAfter,
                                           const std::set<std::string>& ignoredTables,
                                           const std::set<std::string>& ignoredFiles)
{
    std::vector<std::string> out;
    for (auto& [file, held] : before.files) {
        if (ignoredFiles.count(file))
            continue;
        auto it = after.files.find(file);
        if (it == after.files.end())
            out.push_back("file " + file + " removed");
        else if (it->second != held)
            out.push_back("file " + file + " changed: " + held + " -> " + it->second);
    }
    for (auto& [file, held] : after.files)
        if (!before.files.count(file) && !ignoredFiles.count(file))
            out.push_back("file " + file + " added: " + held);
    std::size_t rewritten = 0;
    for (auto& [table, rows] : after.versions) {
        auto b = before.versions.find(table);
        if (ignoredTables.count(table) || b == before.versions.end())
            continue;
        auto valuesBefore = rowsBefore.tables.find(table), valuesAfter = rowsAfter.tables.find(table);
        for (auto& [id, version] : rows) {
            auto was = b->second.find(id);
            // A row that is new, or whose version stands still, was not rewritten.
            if (was == b->second.end() || was->second == version)
                continue;
            // Values can be compared only when both pictures hold the row. If either lacks it, the
            // rewrite is still reported, because nothing else shows that its values changed.
            if (valuesBefore != rowsBefore.tables.end() && valuesAfter != rowsAfter.tables.end()) {
                auto v0 = valuesBefore->second.find(id), v1 = valuesAfter->second.find(id);
                if (v0 != valuesBefore->second.end() && v1 != valuesAfter->second.end() && v0->second != v1->second)
                    continue;   // a change of values: the pictures tell it
            }
            // Six rows are listed in full and the rest only counted: nine rewritten rows give six
            // lines and then a line for 3 more.
            if (++rewritten <= 6)
                out.push_back(table + " row " + std::to_string(id) + " written again with the values it held (version " +
                              std::to_string(was->second) + " -> " + std::to_string(version) + ")");
        }
    }
    if (rewritten > 6)
        out.push_back("... and " + std::to_string(rewritten - 6) + " more rows written again");
    return out;
}

CompanyState companyState(Session& s, const fs::path& folder)
{
    return {testing::pictureOf(s, folder), folderState(folder)};
}

// The value differences come first, then those of the folder. The one ignored set serves for both
// table names and file paths.
std::vector<std::string> companyDifferences(const CompanyState& before, const CompanyState& after,
                                            const std::set<std::string>& ignored)
{
    auto lines = testing::differences(before.rows, after.rows, ignored);
    for (auto& line : folderDifferences(before.folder, after.folder, before.rows, after.rows, ignored, ignored))
        lines.push_back(std::move(line));
    return lines;
}

// Moves the sequence of each plainly numbered table at least gap past its highest number, and
// returns all sequences as they then stand. A new row that takes a low, already used number can
// then be told from one numbered by the sequence.
std::map<std::string, std::int64_t> sequencesAhead(const fs::path& folder, const testing::CompanyPicture& rows, int gap)
{
    {
        // The inner block closes this writing connection before sequences opens the file again to
        // read.
        Sqlite db(folder / "company.db", true);
        for (auto& [table, byId] : rows.tables) {
            const Schema* s = testing::schemaOfTable(table);
            const KeyDef* k = s ? plainNumberKey(*s) : nullptr;
            if (!k)
                continue;
            // With a highest number of 12 and a gap of 1000, the sequence is set to 1012, and a
            // table without rows starts at the gap itself.
            const std::int64_t last = highest(byId, k->parts[0].column) + gap;
            // MAX keeps a sequence from going back: one that already stands at 2000 stays there
            // when 1012 is asked for.
            db.each(std::string("INSERT INTO ") + sequencesTable + " (tbl, key, prefix, last) VALUES (?, ?, '', ?) "
                        "ON CONFLICT(tbl, key, prefix) DO UPDATE SET last=MAX(last, excluded.last)",
                    [&](sqlite3_stmt* st) {
                        sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
                        sqlite3_bind_text(st, 2, k->name.c_str(), -1, SQLITE_TRANSIENT);
                        sqlite3_bind_int64(st, 3, last);
                    },
                    [](sqlite3_stmt*) {});
        }
    }
    return sequences(folder);
}

// Reads all sequences under names of the form table|key|prefix, the form that restoreSequences
// takes apart and numbersReused looks up. With an empty prefix the name ends in a bar.
std::map<std::string, std::int64_t> sequences(const fs::path& folder)
{
    std::map<std::string, std::int64_t> given;
    Sqlite db(folder / "company.db", false);
    db.each(std::string("SELECT tbl, key, prefix, last FROM ") + sequencesTable, [&](sqlite3_stmt* st) {
        given[columnText(st, 0) + "|" + columnText(st, 1) + "|" + columnText(st, 2)] = sqlite3_column_int64(st, 3);
    });
    return given;
}

// Puts the sequences back exactly as given. The table is emptied first, so a sequence that began
// after the reading was taken disappears, and one that moved ahead goes back.
void restoreSequences(const fs::path& folder, const std::map<std::string, std::int64_t>& given)
{
    Sqlite db(folder / "company.db", true);
    db.each(std::string("DELETE FROM ") + sequencesTable, [](sqlite3_stmt*) {});
    for (auto& [name, last] : given) {
        // Only the first two bars divide the name, so a prefix may contain a bar but a table or
        // key name may not.
        const auto a = name.find('|'), b = name.find('|', a + 1);
        const std::string table = name.substr(0, a), key = name.substr(a + 1, b - a - 1), prefix = name.substr(b + 1);
        db.each(std::string("INSERT INTO ") + sequencesTable + " (tbl, key, prefix, last) VALUES (?, ?, ?, ?)",
                [&](sqlite3_stmt* st) {
                    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(st, 2, key.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(st, 3, prefix.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int64(st, 4, last);
                },
                [](sqlite3_stmt*) {});
    }
}

// Looks at rows that are in the after picture but not in the before one, and reports those whose
// number is not above where the sequence stood. The sequences passed in must therefore be the ones
// read before the rows were added.
std::vector<std::string> numbersReused(const std::map<std::string, std::int64_t>& sequences,
                                       const testing::CompanyPicture& before, const testing::CompanyPicture& after)
{
    std::vector<std::string> out;
    static const std::map<std::int64_t, testing::PictureRow> none;
    for (auto& [table, rows] : after.tables) {
        const Schema* s = testing::schemaOfTable(table);
        const KeyDef* k = s ? plainNumberKey(*s) : nullptr;
        if (!k)
            continue;
        // An empty prefix is looked up, as these keys have no part before the number. A table
        // whose sequence was not recorded can't be judged and is passed over.
        auto seq = sequences.find(table + "|" + k->name + "|");
        if (seq == sequences.end())
            continue;
        auto b = before.tables.find(table);
        // A table missing from the before picture counts as empty, so all its rows are new. The
        // static empty map lets the reference bind without copying a table's rows.
        const auto& was = b == before.tables.end() ? none : b->second;
        const auto column = static_cast<std::size_t>(k->parts[0].column);
        for (auto& [id, row] : rows) {
            if (was.count(id) || column >= row.size())
                continue;
            const std::int64_t number = std::atoll(row[column].c_str());
            // With the sequence at 1012, a new row numbered 13 or 1012 is reported, and 1013 is
            // the first number that passes.
            if (number <= seq->second)
                out.push_back(table + " row " + std::to_string(id) + " numbered " + std::to_string(number) +
                              ", which its sequence had given before (it stood at " + std::to_string(seq->second) + ")");
        }
    }
    return out;
}

} // namespace tespr::crawler
