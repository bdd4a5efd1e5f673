// Saves of rows of the company database against the rows stored.
#include "platform/data/SqliteSaves.h"

#include "platform/data/SqliteImage.h"
#include "platform/data/SqliteStatement.h"

namespace tespr::sqlitedb {

namespace {
const std::vector<int> noColumns{};   // an inspection's answer for a whole image
}

void Save::start(std::size_t columns, const std::vector<int>* only)
{
    stored_ = -1;
    changed_.clear();
    asked_.assign(columns, only ? 0 : 1);
    if (only)
        for (int c : *only)
            if (c >= 0 && std::size_t(c) < asked_.size())
                asked_[std::size_t(c)] = 1;
}

void Save::againstKeptImage(const TableSql& q, const KeptReads::Row& kept, const std::vector<Stored>& values)
{
    againstKept(kept, values);
    image_.clear();
    putU32(image_, someColumns | std::uint32_t(changed_.size() + 1));
    image_ += q.starNames[std::size_t(q.starVersion)];
    appendInteger(image_, stored_);
    for (int c : changed_)
        image_ += q.starNames[std::size_t(q.star[std::size_t(c)])], kept.appendCell(image_, std::size_t(c));
}

void Save::againstKept(const KeptReads::Row& kept, const std::vector<Stored>& values)
{
    stored_ = kept.version;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (asked_[i] && !kept.equal(i, values[i]))
            changed_.push_back(int(i));
}

bool Save::againstStored(const Schema& s, TableSql& q, std::int64_t id, bool someOnly, const std::vector<Stored>& values)
{
    return journal_.beforeImage(s.table, id, image_, stored_, changed_, [&](sqlite3_stmt* st) -> const std::vector<int>& {
        const std::vector<int>& star = starColumns(s, q, st);
        bool placed = true;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (asked_[i] && (star[i] < 0 || !storedEqual(st, star[i], values[i]))) {
                changed_.push_back(int(i));
                placed = placed && star[i] >= 0;
            }
        return someOnly && placed ? star : noColumns;
    });
}

bool Save::againstVersion(const TableSql& q, std::int64_t id, bool narrowed)
{
    Stmt now(conn_.prepare(q.version));
    now.bind(1, id);
    const bool found = now.step() == SQLITE_ROW;
    stored_ = found ? now.integer(0) : -1;
    if (narrowed)
        for (std::size_t i = 0; i < asked_.size(); ++i)
            if (asked_[i])
                changed_.push_back(int(i));
    return found;
}

} // namespace tespr::sqlitedb
