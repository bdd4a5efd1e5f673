// A small in-memory file for window tests: rows by identity, kept in the order of a key, read into a
// record buffer. It is both the list's row source and the form's record.
#pragma once

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/window/Browse.h"

namespace tespr::test {

// Row must be default constructible, copyable, comparable with == and have a RecordID, where 0
// means not yet numbered. The buffer is held by reference and must outlive the table; loading,
// filtering and saving all go through it.
template <class Row>
class MemoryTable : public BrowseSource, public FormRecord {
public:
    using Key = std::function<std::string(const Row&)>;
    MemoryTable(Row& buffer, Key key) : buffer_(buffer) { orders_[""] = std::move(key); }

    // A name passed to setOrder has to be registered here first, because ordered() calls the
    // function stored under it. The constructor's key is stored under the empty name, the order in
    // force at the start.
    void addOrder(const std::string& name, Key key) { orders_[name] = std::move(key); }
    // Numbers the row and stores it without touching the record buffer, so a test can fill the
    // table while a record is loaded.
    RowId add(Row r)
    {
        r.RecordID = nextId_++;
        rows[r.RecordID] = r;
        return r.RecordID;
    }
    std::map<RowId, Row> rows;

    // BrowseSource
    void setOrder(const std::string& order) override { order_ = order; }
    // Both bounds are inclusive and compared without regard to case; a missing bound leaves that
    // end open.
    void setRange(std::optional<std::string> from, std::optional<std::string> to) override
    {
        from_ = std::move(from);
        to_ = std::move(to);
    }
    void setFilter(std::function<bool()> keep) override { filter_ = std::move(keep); }
    // The starting row is left out of the answer. Going backward, the nearest row comes first:
    // with rows 1 to 5 in order, two back from 3 gives 2, 1. With no start it begins at the first
    // row, or at the last when going backward.
    std::vector<RowId> fetch(std::optional<RowId> from, bool forward, std::size_t count) override
    {
        auto all = ordered();
        std::vector<RowId> out;
        auto pos = from ? std::find(all.begin(), all.end(), *from) : all.end();
        if (forward) {
            // A start that is not in the list gives nothing forward; the test also keeps pos + 1
            // from stepping past the end.
            for (auto it = from ? (pos == all.end() ? all.end() : pos + 1) : all.begin(); it != all.end() && out.size() < count; ++it)
                out.push_back(*it);
        } else {
            auto end = from ? pos : all.end();
            // A reverse iterator refers to the element before its base, which is what leaves the
            // starting row out.
            for (auto it = std::make_reverse_iterator(end); it != all.rend() && out.size() < count; ++it)
                out.push_back(*it);
        }
        return out;
    }
    // Finds the first row, in the current order, whose key is not less than the prefix: "54" finds
    // "5403" before "8810". An unregistered column falls back to the current order's key.
    std::optional<RowId> locate(const std::string& column, const std::string& prefix) override
    {
        auto& key = orders_.count(column) ? orders_[column] : orders_[order_];
        for (auto id : ordered())
            if (upper(key(rows[id])) >= upper(prefix))
                return id;
        return std::nullopt;
    }
    bool load(RowId id) override
    {
        auto it = rows.find(id);
        if (it == rows.end())
            return false;
        buffer_ = it->second;
        return true;
    }
    std::optional<RowId> current() const override
    {
        if (!buffer_.RecordID)
            return std::nullopt;
        return buffer_.RecordID;
    }

    // FormRecord
    void prime() override { buffer_ = Row{}; }
    bool reserve() override
    {
        buffer_.RecordID = nextId_++;
        rows[buffer_.RecordID] = buffer_;
        return true;
    }
    void release() override { rows.erase(buffer_.RecordID); }
    SaveResult insert() override
    {
        // A row numbered by reserve() keeps its number, so saving overwrites the placeholder
        // instead of adding a second row.
        if (!buffer_.RecordID)
            buffer_.RecordID = nextId_++;
        rows[buffer_.RecordID] = buffer_;
        return SaveResult::Saved;
    }
    // Compares the stored row with the copy taken by watch(), so watch() must come before the
    // edit. A row that has since gone also counts as changed by another.
    SaveResult update() override
    {
        auto it = rows.find(buffer_.RecordID);
        if (it == rows.end() || !(it->second == snapshot_))
            return SaveResult::ChangedByOther;
        it->second = buffer_;
        return SaveResult::Saved;
    }
    bool remove() override { return rows.erase(buffer_.RecordID) != 0; }
    void watch() override
    {
        if (auto it = rows.find(buffer_.RecordID); it != rows.end())
            snapshot_ = it->second;
    }
    std::optional<RowId> identity() const override { return current(); }
    bool numbered() const override { return true; }    // every row gets its own number

private:
    static std::string upper(std::string s)
    {
        for (auto& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    std::vector<RowId> ordered()
    {
        auto& key = orders_[order_];
        // The filter takes no argument and reads the record buffer, so each row in range is copied
        // there to be tested. The caller's record is put back afterwards.
        Row saved = buffer_;
        std::vector<std::pair<std::string, RowId>> keyed;
        for (auto& [id, r] : rows) {
            auto k = key(r);
            if ((from_ && upper(k) < upper(*from_)) || (to_ && upper(k) > upper(*to_)))
                continue;
            if (filter_) {
                buffer_ = r;
                if (!filter_())
                    continue;
            }
            keyed.emplace_back(upper(k), id);
        }
        buffer_ = saved;
        // Pairs sort by key and then by number, so rows with equal keys stay in the order they
        // were numbered.
        std::sort(keyed.begin(), keyed.end());
        std::vector<RowId> out;
        for (auto& k : keyed)
            out.push_back(k.second);
        return out;
    }

    Row& buffer_;
    std::map<std::string, Key> orders_;
    std::string order_;
    std::optional<std::string> from_, to_;
    std::function<bool()> filter_;
    Row snapshot_;
    RowId nextId_ = 1;
};

} // namespace tespr::test
