// The statements that write one row, and what they check first: a value its field cannot hold, and a
// duplicated unique key named when SQLite refuses one. A save of a row is checked against the row
// stored: the stored version its read is compared with, the columns the save changes, and the
// before-image it journals, all from one read of the stored row, or none where the row kept from its
// read in the transaction answers. Internal to platform/data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/SqliteConnection.h"
#include "platform/data/SqliteJournal.h"
#include "platform/data/SqliteKeptReads.h"
#include "platform/data/SqlitePlans.h"

namespace tespr::sqlitedb {

// A value its field cannot hold is refused before SQLite sees it, with the field named: 0 or an err::
// code. Of every column, or of `columns` only.
int refuseMisfits(Connection& conn, const Schema& s, const Row& row);
int refuseMisfits(Connection& conn, const Schema& s, const Row& row, const std::vector<int>& columns);

// A failed write of `row` (`self`: its id, 0 for a new one): a unique index refused it (the key is
// named in `dupKey`), or something worse.
int writeFailure(Connection& conn, const Schema& s, const Row& row, std::int64_t self, int rc, int* dupKey);

// Inserts a row whose numbers are given, bound from its record's stored `cells` where they serve (null:
// from its values); its id is the row's after. 0, or the failure as writeFailure tells it.
int insertNumbered(Connection& conn, SqlPlans& plans, const Schema& s, Row& row, std::vector<Stored>* cells, int* dupKey);

class Save {
public:
    Save(Connection& conn, Journal& journal) : conn_(conn), journal_(journal) {}

    // Starts a save of `row`, its values taken as they are stored: a record's members where each can be
    // (then true: a direct save), else its values. A save of some columns (row.columns) looks at those
    // only: the record holds blanks in the others.
    bool start(const Schema& s, Row& row);

    // Against the row kept from its read, with the before-image of the columns the save changes.
    void againstKeptImage(const TableSql& q, const KeptReads::Row& kept);
    // Against the kept row alone: the columns that change, no image.
    void againstKept(const KeptReads::Row& kept);
    // Against the row stored now, read for its before-image: of the changed columns alone when
    // `someOnly` and each of them has its place in the stored row, else of the whole row. False when
    // there is no such row.
    bool againstStored(const Schema& s, TableSql& q, std::int64_t id, bool someOnly);
    // Against the stored version alone; a save of some columns changes each of them. False when there
    // is no such row.
    bool againstVersion(const TableSql& q, std::int64_t id);

    std::int64_t stored() const { return stored_; }
    const std::vector<int>& changed() const { return changed_; }
    const std::string& image() const { return image_; }

    // Writes the save over the stored row, raising its version: the changed columns alone where they
    // are `known`, so that SQLite leaves alone every index whose columns stay as they were. 0, or the
    // failure as writeFailure tells it.
    int store(const Schema& s, TableSql& q, Row& row, bool known, int* dupKey);

private:
    Connection& conn_;
    Journal& journal_;
    bool direct_ = false;
    bool narrowed_ = false;   // of some columns
    std::int64_t stored_ = -1;
    // Kept for their memory from save to save.
    std::vector<Stored> values_;
    std::vector<char> asked_;
    std::vector<int> changed_;
    std::string image_;
};

} // namespace tespr::sqlitedb
