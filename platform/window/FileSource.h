// A data file as a list's rows and a form's record: pages are read by key from the database a few rows
// at a time (never the whole table), and the form's verbs are the file's own, so that reserved rows,
// delete rules and duplicate-key errors work as they do everywhere else.
//
//   auto& list = w.list(PRS, {{"State", PRS.StateID}}).order(PRS::KEYSTATEID);   // a browse
//   f.record(PRS);                                                               // a form
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/data/ColumnOrder.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Browse.h"

namespace tespr {

template <class R>
class FileSource : public BrowseSource, public FormRecord {
public:
    explicit FileSource(Session& s) : session_(s), on_(s) {}
    FileSource(Session& s, Alias<R>& a) : session_(s), on_(a) {}

    // BrowseSource: a key's name, or an order by any columns ("-UPPER(PRS:STATENAME),+PRS:STATEID"), which
    // keeps the key for the range.
    void setOrder(const std::string& order) override
    {
        const Schema& schema = schemaOf<R>();
        order_.clear();
        if (order.empty()) {
            key_ = -1;
            return;
        }
        if (int k = schema.findKey(order); k >= 0) {
            key_ = k;
            return;
        }
        auto columns = parseColumnOrder(schema, order);
        if (!columns)
            throw std::invalid_argument(schema.table + " has no key or columns " + order);
        order_ = std::move(*columns);
    }
    void setOrder(KeyRef<R> k)
    {
        key_ = k.index;
        order_.clear();
    }
    void setRange(std::optional<std::string> from, std::optional<std::string> to) override
    {
        range_.clear();
        const int col = firstColumn();
        if (col < 0)
            return;
        if (from)
            range_.push_back({col, Condition::Ge, typed(col, *from)});
        if (to)
            range_.push_back({col, Condition::Le, typed(col, *to)});
    }
    void setFilter(std::function<bool()> keep) override { filter_ = std::move(keep); }

    std::vector<RowId> fetch(std::optional<RowId> from, bool forward, std::size_t count) override
    {
        std::vector<RowId> out;
        Database* db = detail::databaseOf(on_.s);
        const std::uint64_t version = db ? db->contentVersion() : 0;
        Walk w(*this);
        if (from && !load(*from))
            return out;
        // A page of the rows asked for (the list's page), kept for the loads that show them.
        expectRows(on_.b, int(std::max<std::size_t>(count, 1)));
        while (out.size() < count && step(forward))
            out.push_back(on_.b.current());
        if (db) {
            recent_ = takePage(on_.b);
            recentVersion_ = version;
        }
        return out;
    }

    std::optional<RowId> locate(const std::string& column, const std::string& prefix) override
    {
        const Schema& schema = schemaOf<R>();
        int col = column.empty() ? orderColumn() : schema.findColumn(column);
        if (col < 0)
            return std::nullopt;
        Walk w(*this);
        if (col == orderColumn() && !orderDescending()) {
            // Straight to the spot in the order: the later levels of a header order at their start.
            clear(on_, ClearTo::Lowest);
            if (order_.size() > 1) {
                R highest{};
                schema.clear(&highest, ClearTo::Highest);
                for (std::size_t i = 1; i < order_.size(); ++i)
                    if (order_[i].descending)
                        schema.set(on_.b.record(), order_[i].column, schema.get(&highest, order_[i].column));
            }
            schema.set(on_.b.record(), col, typed(col, prefix));
            tespr::setAt(on_.b, key_);
            if (step(true))
                return on_.b.current();
            return std::nullopt;
        }
        // Walking the order: descending, the first row that begins with the text or comes below it.
        const bool down = col == orderColumn() && orderDescending();
        const std::string want = upper(prefix);
        while (step(true)) {
            const std::string have = upper(detail::valueToText(schema.get(on_.b.record(), col)));
            if (down ? (have.starts_with(want) || have < want) : have >= want)
                return on_.b.current();
        }
        return std::nullopt;
    }

    // From the rows the last fetch read while nothing in the company has changed since: a list's page is
    // shown from the one read of its rows.
    bool load(RowId id) override
    {
        if (Database* db = detail::databaseOf(on_.s); db && !recent_.empty()) {
            if (db->contentVersion() == recentVersion_) {
                for (std::size_t i = 0; i < recent_.size(); ++i)
                    if (recent_.id(i) == id) {
                        loadRow(on_.b, recent_, i);
                        return true;
                    }
            } else {
                recent_ = RowPage();
            }
        }
        return tespr::reget(on_, id) == err::None;
    }
    std::optional<RowId> current() const override
    {
        if (!on_.b.current())
            return std::nullopt;
        return on_.b.current();
    }
    std::string fieldLabel(const void* address) const override
    {
        // As numbers: the address may be any variable at all.
        const auto at = reinterpret_cast<std::uintptr_t>(address);
        const auto record = reinterpret_cast<std::uintptr_t>(on_.b.record());
        if (at < record || at >= record + sizeof(R))
            return {};
        return fieldLabelAt(schemaOf<R>(), std::size_t(at - record));
    }
    bool canOrderBy(const std::string& label) const override { return labelledColumn(schemaOf<R>(), label) >= 0; }

    // FormRecord
    void prime() override { clear(on_); }
    bool reserve() override
    {
        if (tespr::reserve(on_) == err::None) {
            reserved_ = on_.b.current();
            return true;
        }
        report();
        return false;
    }
    void release() override
    {
        tespr::unreserve(on_);
        reserved_ = 0;
    }
    // Over the reserved row; a primed buffer still names the row read before it, which must not be
    // overwritten, so anything else is added.
    SaveResult insert() override
    {
        const bool over = reserved_ && on_.b.current() == reserved_;
        const int rc = over ? tespr::put(on_) : tespr::add(on_);
        if (rc == err::None) {
            reserved_ = 0;
            return SaveResult::Saved;
        }
        report();
        return SaveResult::Refused;
    }
    SaveResult update() override
    {
        if (!on_.b.current() || stored() != watched_)
            return SaveResult::ChangedByOther;
        // The row is as the change began, by its whole image: another clerk's save of the same values
        // (a row kept under the same parent) is no change to refuse.
        const int rc = tespr::putOver(on_);
        if (rc == err::None) {
            watched_ = toImage(record());
            return SaveResult::Saved;
        }
        if (rc == err::RecordChanged)
            return SaveResult::ChangedByOther;
        report();
        return SaveResult::Refused;
    }
    bool remove() override
    {
        if (tespr::del(on_) == err::None)
            return true;
        report();
        return false;
    }
    void watch() override { watched_ = stored(); }

    // Writes fields of the stored row behind the open form (a command that stores at once), in one
    // transaction: `change` edits the row as stored. A row still as the change began (or a new form's own
    // reserved row) is watched from its new image, so the form's OK goes on from it; a row another clerk
    // changed meanwhile keeps the form's OK saying "Record Changed". None when no row is stored yet.
    int storeBehind(const std::function<void(R&)>& change,
                    std::chrono::milliseconds wait = std::chrono::seconds(5))
    {
        const RowId id = on_.b.current();
        if (!id)
            return err::None;
        Transaction t(*on_.s.database());
        if (const int rc = begin<R>(on_.s, t, wait))
            return rc;
        Alias<R> row(on_.s);
        if (const int rc = tespr::reget(On<R>(row), id))
            return rc == err::RecordNotFound ? err::None : rc;
        const bool untouched = watched_.empty() || toImage(static_cast<const R&>(row)) == watched_;
        change(row);
        if (const int rc = tespr::put(row))
            return rc;
        if (const int rc = t.commit())
            return rc;
        if (untouched)
            watch();
        return err::None;
    }
    std::optional<RowId> identity() const override { return current(); }
    bool numbered() const override { return numbersNewRows(schemaOf<R>()); }
    std::optional<std::string> missingKey() const override { return missingKeyColumn(schemaOf<R>(), on_.b.record()); }

private:
    // The buffer's walk state and record, put back when a page has been read, so that reading ahead
    // leaves the row the window shows in the buffer.
    struct Walk {
        explicit Walk(FileSource& f) : f(f), saved(f.on_.b), record(f.record())
        {
            f.on_.b.prefix.clear();
            f.on_.b.where = f.range_;
            f.on_.b.filter = f.filter_;
            f.on_.b.order = f.order_;
            tespr::set(f.on_.b, f.key_);
        }
        ~Walk()
        {
            f.on_.b = saved;
            f.record() = record;
        }
        FileSource& f;
        FileBuffer saved;
        R record;
    };

    bool step(bool forward) { return (forward ? tespr::next(on_) : tespr::previous(on_)) == err::None; }
    R& record() { return *static_cast<R*>(on_.b.record()); }

    // The stored image of the row in the buffer; empty when it is gone.
    std::string stored()
    {
        Alias<R> a(on_.s);
        if (!on_.b.current() || tespr::reget(On<R>(a), on_.b.current()) != err::None)
            return {};
        return toImage(static_cast<const R&>(a));
    }

    int firstColumn() const
    {
        if (key_ < 0)
            return -1;
        return schemaOf<R>().keys[key_].parts[0].column;
    }
    // The first column of the rows' order, header order or key.
    int orderColumn() const { return order_.empty() ? firstColumn() : order_[0].column; }
    bool orderDescending() const
    {
        return order_.empty() ? key_ >= 0 && schemaOf<R>().keys[key_].parts[0].descending : order_[0].descending;
    }
    // Text typed for a range or locator, as the column's own type.
    static Value typed(int column, const std::string& text)
    {
        R scratch{};
        schemaOf<R>().set(&scratch, column, text);
        return schemaOf<R>().get(&scratch, column);
    }
    void report() { message(session_, errorText(on_.s), schemaOf<R>().table, Icon::Exclamation); }

    Session& session_;   // whose Ui hears of a refused save
    On<R> on_;
    int key_ = -1;
    std::vector<OrderPart> order_;
    std::vector<Condition> range_;
    std::function<bool()> filter_;
    std::string watched_;
    RowId reserved_ = 0;
    RowPage recent_;                    // the rows the last fetch read
    std::uint64_t recentVersion_ = 0;   // the company's content version before they were read
};

// What the windows' builders call for a record buffer: `w.list(PRS, ...)`, `f.record(PRS)`.
template <class R>
std::unique_ptr<FileSource<R>> makeFileSource(Session& s, R& buffer)
{
    if (&buffer != &s.buffer<R>())
        throw std::invalid_argument("a list or form over " + schemaOf<R>().table + " needs the session's buffer");
    return std::make_unique<FileSource<R>>(s);
}
template <class R>
std::unique_ptr<FileSource<R>> makeFileSource(Session& s, Alias<R>& a)
{
    return std::make_unique<FileSource<R>>(s, a);
}
template <class R>
std::string keyName(KeyRef<R> k)
{
    return schemaOf<R>().keys.at(std::size_t(k.index)).name;
}

} // namespace tespr
