// The company file and the tables in it: a new company made whole before anyone can open it, the
// layer's own tables brought up to date at every open, and a file's table made from its schema (or, on
// a medium nobody can write, checked against it). Internal to platform/data.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "platform/data/Database.h"
#include "platform/data/SqliteConnection.h"

namespace tespr::sqlitedb {

// A failure of the system under SQLite (errno), kept by `conn` with the file named; answers `code`.
int systemFailure(Connection& conn, const std::filesystem::path& file, int code);

// A new company's database, made under a name of `owner`'s and then linked into place; `conn` only
// keeps the failure. 0 or an err:: code.
int createCompany(Connection& conn, const std::filesystem::path& file, const std::string& owner);

// Sets a connection opened to write up as every session uses it, and makes or brings up to date the
// layer's own tables; false, the failure kept, when it cannot.
bool readyToWrite(Connection& conn);

// A path as an SQLite URI filename.
std::string uriOf(const std::string& path);

// The columns a table has, lower case; none when it is missing.
std::set<std::string> columnsOf(Connection& conn, const std::string& table);

// Makes a file's table and its keys' indexes, adding to a table made by an older dictionary the fields
// added since. 0 or an err:: code.
int makeTable(Connection& conn, const Schema& s);

// On a read-only medium a table is read as it is: a file the company never had is not found, and one
// from an older dictionary cannot be brought up to date. `versioned` tells whether its rows have versions.
int checkTable(Connection& conn, const Schema& s, bool& versioned);

} // namespace tespr::sqlitedb
