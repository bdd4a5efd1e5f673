// A save of a row against the row stored: the stored version its read is checked against, the columns
// the save changes, and the before-image it journals. The stored row is read once for all of these, or
// not at all where the row kept from its read in the transaction answers. Internal to platform/data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/SqliteConnection.h"
#include "platform/data/SqliteJournal.h"
#include "platform/data/SqliteKeptReads.h"
#include "platform/data/SqlitePlans.h"

namespace tespr::sqlitedb {

class Save {
public:
    Save(Connection& conn, Journal& journal) : conn_(conn), journal_(journal) {}

    // Starts a save of `columns` values that looks at `only`'s columns, or at all of them: a save of
    // some columns holds blanks in the others.
    void start(std::size_t columns, const std::vector<int>* only);

    // Against the row kept from its read, with the before-image of the columns the save changes.
    void againstKeptImage(const TableSql& q, const KeptReads::Row& kept, const std::vector<Stored>& values);
    // Against the kept row alone: the columns that change, no image.
    void againstKept(const KeptReads::Row& kept, const std::vector<Stored>& values);
    // Against the row stored now, read for its before-image: of the changed columns alone when
    // `someOnly` and each of them has its place in the stored row, else of the whole row. False when
    // there is no such row.
    bool againstStored(const Schema& s, TableSql& q, std::int64_t id, bool someOnly, const std::vector<Stored>& values);
    // Against the stored version alone; a `narrowed` save (of some columns) changes each of them. False
    // when there is no such row.
    bool againstVersion(const TableSql& q, std::int64_t id, bool narrowed);

    std::int64_t stored() const { return stored_; }
    const std::vector<int>& changed() const { return changed_; }
    const std::string& image() const { return image_; }

private:
    Connection& conn_;
    Journal& journal_;
    std::int64_t stored_ = -1;
    // Kept for their memory from save to save.
    std::vector<char> asked_;
    std::vector<int> changed_;
    std::string image_;
};

} // namespace tespr::sqlitedb
