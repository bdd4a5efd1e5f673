// What a company folder holds beside the rows of its database, as the crawler compares it before and after
// a window: every file of the folder (settings such as ZWSetup.ini, the secret store, anything a window
// wrote), and the version of every row of the database, which a put moves on even when it writes the
// values the row held (a check box set and set back).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/CompanyPicture.h"

namespace tespr::crawler {

struct FolderState {
    // Relative path -> what it holds: its bytes' size and hash, or for a database beside the company's (the
    // secret store) its rows, so that how SQLite lays them out in the file does not count.
    std::map<std::string, std::string> files;
    // Data table -> row id -> the row's version.
    std::map<std::string, std::map<std::int64_t, std::int64_t>> versions;
};

// The folder now. The company's own database files and the sessions' liveness files are the data layer's
// (the database is compared by its rows); every other file counts.
FolderState folderState(const std::filesystem::path& folder);
// Only its files (what folderState() holds in `files`).
std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder);

// When each file of the folder was last written (a settings file: what it holds), as cheaply as a test
// may ask after every event; the same files as folderState() compares.
std::map<std::string, std::string> folderStamps(const std::filesystem::path& folder);

// What differs, a line each: files added, removed or changed (those named in `ignoredFiles` left out), and
// rows whose values are as `before` held them but which were written again (tables in `ignoredTables` left
// out). Rows whose values changed are the pictures' differences, not repeated here.
std::vector<std::string> folderDifferences(const FolderState& before, const FolderState& after,
                                           const testing::CompanyPicture& rowsBefore,
                                           const testing::CompanyPicture& rowsAfter,
                                           const std::set<std::string>& ignoredTables = {},
                                           const std::set<std::string>& ignoredFiles = {});

// The rows of the company as they were, with the folder beside them.
struct CompanyState {
    testing::CompanyPicture rows;
    FolderState folder;
};
CompanyState companyState(Session& s, const std::filesystem::path& folder);
// Every difference of rows, versions and files, tables and files in `ignored` left out.
std::vector<std::string> companyDifferences(const CompanyState& before, const CompanyState& after,
                                            const std::set<std::string>& ignored = {});

// Each auto-number key's sequence moved past the highest number its file holds, as deleted rows leave it:
// a window that numbers a new row from the file's highest instead of the sequence then gives a number the
// sequence gave before. The session must hold no transaction. Answers the sequences as they are now
// (table|key|prefix -> last).
std::map<std::string, std::int64_t> sequencesAhead(const std::filesystem::path& folder,
                                                  const testing::CompanyPicture& rows, int gap);
// The sequences as they stand (table|key|prefix -> last), and put back as they stood.
std::map<std::string, std::int64_t> sequences(const std::filesystem::path& folder);
void restoreSequences(const std::filesystem::path& folder, const std::map<std::string, std::int64_t>& given);
// New rows of auto-numbered files whose number does not lie above what the file's sequence had given
// before (`sequences`), a line each.
std::vector<std::string> numbersReused(const std::map<std::string, std::int64_t>& sequences,
                                       const testing::CompanyPicture& before, const testing::CompanyPicture& after);

} // namespace tespr::crawler
