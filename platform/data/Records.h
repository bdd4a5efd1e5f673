// Records of data files and the verbs procedures call on a session's record buffers. A file's header
// declares its record from one field list, its keys from one key list, and nothing else:
//
//   #define PRSTATE_FIELDS(F) F(RecordID, ULong) F(StateID, Str<2>) ...
//   #define PRSTATE_KEYS(K) K(KEYSTATEID, Unique | NoCase, "StateID") ...
//   TESPR_RECORD(PRSTATE, PRS);
//
// and one source file per record builds its schema from the same lists (platform/data/RecordSchema.h),
// so that including a record header costs only the struct. A procedure reads:
// `auto& PRS = s.buffer<PRSTATE>(); PRS.StateID = "CA"; if (get(s, PRS::KEYSTATEID)) ...`
//
// Verbs return the runtime's codes (0 when all went well) and note them for errorCode()/errorText():
// get, set, setAt, setStored, next, previous, first, last, add, put, putOver, del, reserve, unreserve, hold,
// release, reget/position, clear, records, emptyFile, recreateFile, copyFile, fileSize, recordSize.
// Keyed ones take the key (`get(s, PRS::KEYSTATEID)`); the others name the file (`next<PRSTATE>(s)`)
// or take an Alias. Walks with conditions and joins: View / walk(); transactions: Transaction.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/data/Errors.h"
#include "platform/data/File.h"
#include "platform/data/Relations.h"
#include "platform/data/Schema.h"
#include "platform/data/DataSession.h"

namespace tespr {

// A record type's schema, defined once in the record's schema source by TESPR_SCHEMA.
template <class R>
struct RecordInfo;

template <class R>
const Schema& schemaOf() { return RecordInfo<R>::schema(); }

// Names one key of a record type by its place in the record's key list; `PRS::KEYSTATEID`.
template <class R>
struct KeyRef {
    int index = -1;
};

// Files by prefix, so that "PRS:StateID" finds the session's live buffer of PRSTATE.
struct FileEntry {
    const Schema& (*schema)();
    void* (*buffer)(DataSession&);
    // The buffer with its place, for a caller that reads a row into it by position (a test acting as the
    // host, which fetches the row an update form is asked to change).
    FileBuffer& (*fileBuffer)(DataSession&) = nullptr;
};
bool registerFile(std::string_view prefix, FileEntry entry);
const FileEntry* findFile(std::string_view prefix);

// A file's main record buffer in a session, with its place in a walk.
template <class R>
struct FileState {
    R record{};
    FileBuffer buffer{schemaOf<R>(), &record};
};

template <class R>
R& DataSession::buffer()
{
    return slot<FileState<R>>().record;
}

template <class R>
FileBuffer& fileBuffer(DataSession& s) { return s.slot<FileState<R>>().buffer; }

// The last file error of a session, as the runtime's ERRORCODE(), ERROR() and ERRORFILE() give it.
struct FileErrorState {
    int code = 0;
    std::string file;
    std::string key;   // the key a duplicate would break
    int driverCode = 0;   // with err::FileSystemError: the database's own code and message
    std::string driverText;
};
int errorCode(DataSession& s);
std::string errorText(DataSession& s);
std::string errorFile(DataSession& s);
// The key named by the last "Creates Duplicate Key".
std::string duplicateKeyName(DataSession& s);
// The database's own code and message behind the last "File System Error" (FILEERRORCODE, FILEERROR).
int fileErrorCode(DataSession& s);
std::string fileErrorText(DataSession& s);

namespace detail {
int noted(DataSession& s, const Schema& schema, int code, std::string key = {});
Database* databaseOf(DataSession& s);
}

// A second buffer of a file with its own record and place (the runtime's alias).
template <class R>
class Alias : public R {
public:
    explicit Alias(DataSession& s) : R{}, session_(&s), buffer_(schemaOf<R>(), static_cast<R*>(this)) {}
    Alias(const Alias&) = delete;
    Alias& operator=(const Alias&) = delete;
    Alias& operator=(const R& r) { static_cast<R&>(*this) = r; return *this; }
    DataSession& session() const { return *session_; }
    FileBuffer& fileBuffer() { return buffer_; }

private:
    DataSession* session_;
    FileBuffer buffer_;
};

// Where a verb acts: a session's main buffer or an alias.
template <class R>
struct On {
    DataSession& s;
    FileBuffer& b;
    On(DataSession& session) : s(session), b(fileBuffer<R>(session)) {}
    On(Alias<R>& a) : s(a.session()), b(a.fileBuffer()) {}
};

namespace detail {
// Runs a verb on the session's database and notes its outcome as the session's last file error.
template <class R, class F>
int verb(DataSession& s, F f)
{
    Database* db = databaseOf(s);
    return noted(s, schemaOf<R>(), db ? f(*db) : err::FileNotOpen);
}
template <class R, class F>
int verb(On<R>& on, F f) { return verb<R>(on.s, f); }
// The same for a write, noting the key a duplicate would break.
template <class R, class F>
int keyedVerb(On<R>& on, F f)
{
    Database* db = databaseOf(on.s);
    std::string key;
    const int rc = db ? f(*db, &key) : err::FileNotOpen;
    return noted(on.s, schemaOf<R>(), rc, std::move(key));
}
} // namespace detail

template <class R>
int get(On<R> on, KeyRef<R> k, int parts = -1)
{
    return detail::verb(on, [&](Database& db) { return get(db, on.b, k.index, parts); });
}
template <class R> int get(DataSession& s, KeyRef<R> k, int parts = -1) { return get(On<R>(s), k, parts); }
template <class R> int get(Alias<R>& a, KeyRef<R> k, int parts = -1) { return get(On<R>(a), k, parts); }
template <class R>
int next(On<R> on)
{
    return detail::verb(on, [&](Database& db) { return next(db, on.b); });
}
template <class R> int next(Alias<R>& a) { return next(On<R>(a)); }
template <class R>
int previous(On<R> on)
{
    return detail::verb(on, [&](Database& db) { return previous(db, on.b); });
}
template <class R> int previous(Alias<R>& a) { return previous(On<R>(a)); }
template <class R>
int first(On<R> on, KeyRef<R> k)
{
    return detail::verb(on, [&](Database& db) { return first(db, on.b, k.index); });
}
template <class R> int first(DataSession& s, KeyRef<R> k) { return first(On<R>(s), k); }
template <class R> int first(Alias<R>& a, KeyRef<R> k) { return first(On<R>(a), k); }
template <class R>
int last(On<R> on, KeyRef<R> k)
{
    return detail::verb(on, [&](Database& db) { return last(db, on.b, k.index); });
}
template <class R> int last(DataSession& s, KeyRef<R> k) { return last(On<R>(s), k); }
template <class R> int last(Alias<R>& a, KeyRef<R> k) { return last(On<R>(a), k); }
template <class R>
int reget(On<R> on, std::int64_t pos)
{
    return detail::verb(on, [&](Database& db) { return reget(db, on.b, pos); });
}
template <class R>
int reserve(On<R> on)
{
    return detail::verb(on, [&](Database& db) { return reserve(db, on.b); });
}
template <class R>
int unreserve(On<R> on)
{
    return detail::verb(on, [&](Database& db) { return unreserve(db, on.b); });
}
template <class R>
int del(On<R> on)
{
    return detail::verb(on, [&](Database& db) { return del(db, on.b); });
}
template <class R> int del(Alias<R>& a) { return del(On<R>(a)); }
template <class R>
int add(On<R> on)
{
    return detail::keyedVerb(on, [&](Database& db, std::string* key) { return add(db, on.b, key); });
}
template <class R> int add(Alias<R>& a) { return add(On<R>(a)); }
template <class R>
int put(On<R> on)
{
    return detail::keyedVerb(on, [&](Database& db, std::string* key) { return put(db, on.b, key); });
}
template <class R> int put(Alias<R>& a) { return put(On<R>(a)); }
// A put that means to overwrite whatever another session saved since the row was read.
template <class R>
int putOver(On<R> on)
{
    return detail::keyedVerb(on, [&](Database& db, std::string* key) { return putOver(db, on.b, key); });
}
template <class R> int putOver(Alias<R>& a) { return putOver(On<R>(a)); }
// HOLD and RELEASE of the record last read: a mark in the lock table, refused with
// err::RecordHeld while another session holds it.
template <class R>
int hold(On<R> on)
{
    return detail::verb(on, [&](Database& db) {
        return on.b.current() ? db.mark("hold", schemaOf<R>().table + ":" + std::to_string(on.b.current()))
                              : err::RecordNotAvailable;
    });
}
template <class R>
void release(On<R> on)
{
    if (Database* db = detail::databaseOf(on.s); db && on.b.current())
        db->unmark("hold", schemaOf<R>().table + ":" + std::to_string(on.b.current()));
}

// SET(key) and SET(key, key); stored order when no key is given.
template <class R> void set(On<R> on, KeyRef<R> k) { set(on.b, k.index); }
template <class R> void set(DataSession& s, KeyRef<R> k) { set(fileBuffer<R>(s), k.index); }
template <class R> void set(Alias<R>& a, KeyRef<R> k) { set(a.fileBuffer(), k.index); }
template <class R> void setStored(On<R> on) { set(on.b, -1); }
template <class R> void setAt(DataSession& s, KeyRef<R> k) { setAt(fileBuffer<R>(s), k.index); }
template <class R> void setAt(Alias<R>& a, KeyRef<R> k) { setAt(a.fileBuffer(), k.index); }
template <class R> void clear(On<R> on, ClearTo how = ClearTo::Blank) { clear(on.b, how); }
template <class R> void clear(Alias<R>& a, ClearTo how = ClearTo::Blank) { clear(On<R>(a), how); }
template <class R> std::int64_t position(On<R> on) { return position(on.b); }

template <class R>
std::int64_t records(DataSession& s)
{
    Database* db = detail::databaseOf(s);
    return db ? db->count(schemaOf<R>()) : 0;
}
template <class R>
int emptyFile(DataSession& s)
{
    return detail::verb<R>(s, [](Database& db) { return db.empty(schemaOf<R>()); });
}
template <class R>
int recreateFile(DataSession& s)
{
    return detail::verb<R>(s, [](Database& db) { return db.recreate(schemaOf<R>()); });
}
// A copy of the whole file under another table name.
template <class R>
int copyFile(DataSession& s, const std::string& to)
{
    return detail::verb<R>(s, [&](Database& db) { return db.copyTable(schemaOf<R>(), to); });
}
template <class R> std::size_t recordSize() { return schemaOf<R>().recordSize; }
// Bytes the file's records take in their fixed images, for progress.
template <class R> std::int64_t fileSize(DataSession& s) { return records<R>(s) * std::int64_t(schemaOf<R>().recordSize); }

// The fixed-length byte image of a record and back.
template <class R> std::string toImage(const R& r) { return schemaOf<R>().toImage(&r); }
template <class R> void fromImage(R& r, std::string_view image) { schemaOf<R>().fromImage(&r, image); }

// A field by its dictionary name ("PRS:StateID", "PRS:Hours[3]"), reading and writing the session's
// live buffer. Case-insensitive.
class FieldDescriptor {
public:
    FieldDescriptor(DataSession& s, const FileEntry& file, int column) : s_(&s), file_(&file), column_(column) {}
    std::string name() const;       // "PRS:StateID"
    FieldType type() const { return field().type; }
    int size() const { return field().size; }
    int digits() const { return field().digits; }
    int places() const { return field().places; }
    Value value() const;
    std::string text() const;
    Decimal decimal() const;
    std::int64_t integer() const;
    void set(const Value& v) const;

private:
    const Field& field() const;
    DataSession* s_;
    const FileEntry* file_;
    int column_;
};
std::optional<FieldDescriptor> findField(DataSession& s, std::string_view name);

// The column of a member of R, for conditions built by code.
template <class R, class M>
int columnOf(M R::*member)
{
    static const R sample{};
    const std::size_t offset = std::size_t(reinterpret_cast<const char*>(&(sample.*member)) - reinterpret_cast<const char*>(&sample));
    const Schema& s = schemaOf<R>();
    for (std::size_t i = 0; i < s.columns.size(); ++i)
        if (s.fields[s.columns[i].field].memberOffset == offset && s.columns[i].element == 0)
            return int(i);
    return -1;
}

// The columns of members, ascending, for a buffer narrowed to them (FileBuffer::columns). A member the
// schema does not store is a broken invariant (std::logic_error).
template <class R, class... M>
std::vector<int> columnsOf(M R::*... members)
{
    return sortedColumns({columnOf(members)...});
}

// A walk over a file's main buffer in key order: conditions pushed down to the database, a predicate
// checked on each record, and outer-join lookups that fill other buffers (cleared when nothing matches).
template <class R>
class View {
public:
    View(DataSession& s, KeyRef<R> key) : s_(&s), key_(key) {}
    ~View() { restore(); }
    View(View&& other) noexcept = default;   // only before the walk starts
    View& operator=(View&&) = delete;

    // Chained on a temporary (`for (auto& r : walk(s, key).where(...))`) the view is moved along, so
    // that it lives as long as the loop.
    template <class M, class V>
    View& where(M R::*member, Condition::Op op, const V& value) &
    {
        where_.push_back({columnOf(member), op, fieldValue(value)});
        return *this;
    }
    template <class M, class V>
    View where(M R::*member, Condition::Op op, const V& value) &&
    {
        where(member, op, value);
        return std::move(*this);
    }
    View& filter(std::function<bool(const R&)> pred) &
    {
        filter_ = std::move(pred);
        return *this;
    }
    View filter(std::function<bool(const R&)> pred) &&
    {
        filter(std::move(pred));
        return std::move(*this);
    }
    // After each row: link() sets the key fields of S's buffer, then S is read by the key.
    template <class S, class Link>
    View& join(KeyRef<S> key, Link link) &
    {
        joins_.push_back([key, link](DataSession& s) {
            link(s.buffer<R>(), s.buffer<S>());
            get(s, key);
        });
        return *this;
    }
    template <class S, class Link>
    View join(KeyRef<S> key, Link link) &&
    {
        join(key, std::move(link));
        return std::move(*this);
    }

    // Reads the next matching row into the buffer; false at the end.
    bool next()
    {
        FileBuffer& b = fileBuffer<R>(*s_);
        if (!started_) {
            saved_ = {b.prefix, b.where, b.filter};
            b.prefix.clear();
            b.where = where_;
            b.filter = filter_ ? std::function<bool()>([f = filter_, s = s_] { return f(s->buffer<R>()); }) : nullptr;
            set(b, key_.index);
            started_ = true;
        }
        if (tespr::next(On<R>(*s_)) != err::None)
            return false;
        for (auto& j : joins_)
            j(*s_);
        return true;
    }

    struct Sentinel {};
    struct Iterator {
        View* v;
        bool done;
        R& operator*() const { return v->s_->template buffer<R>(); }
        Iterator& operator++() { done = !v->next(); return *this; }
        bool operator!=(Sentinel) const { return !done; }
    };
    Iterator begin() { return Iterator{this, !next()}; }
    Sentinel end() { return {}; }

    // A C++ value as the schema's Value.
    template <class V>
    static Value fieldValue(const V& v)
    {
        if constexpr (std::is_convertible_v<V, std::string_view>)
            return std::string(std::string_view(v));
        else if constexpr (std::is_same_v<V, Decimal>)
            return v;
        else if constexpr (std::is_floating_point_v<V>)
            return double(v);
        else if constexpr (std::is_same_v<V, Date>)
            return std::int64_t(v.dayNumber());
        else if constexpr (std::is_same_v<V, Time>)
            return std::int64_t(v.value());
        else if constexpr (requires { v.value(); })
            return v.value();
        else if constexpr (requires { v.str(); })
            return v.str();
        else
            return std::int64_t(v);
    }

private:
    void restore()
    {
        if (!started_)
            return;
        started_ = false;
        FileBuffer& b = fileBuffer<R>(*s_);
        b.prefix = std::move(std::get<0>(saved_));
        b.where = std::move(std::get<1>(saved_));
        b.filter = std::move(std::get<2>(saved_));
    }

    DataSession* s_;
    KeyRef<R> key_;
    std::vector<Condition> where_;
    std::function<bool(const R&)> filter_;
    std::vector<std::function<void(DataSession&)>> joins_;
    bool started_ = false;
    std::tuple<std::vector<Value>, std::vector<Condition>, std::function<bool()>> saved_;
};

// for (auto& t : walk(s, PRTR::KEYCHECK).where(...)) ...
template <class R>
View<R> walk(DataSession& s, KeyRef<R> key) { return View<R>(s, key); }

// Calls `f` with each row whose key begins with `values`, read into a buffer of its own, so that the
// session's buffers are left alone and `f` may write other rows.
template <class R, class F, class... V>
void eachRow(DataSession& s, KeyRef<R> key, F f, const V&... values)
{
    Alias<R> a(s);
    a.fileBuffer().prefix = {View<R>::fieldValue(values)...};
    set(a.fileBuffer(), key.index);
    while (next(a) == err::None)
        f(static_cast<R&>(a));
}

// eachRow with the buffer narrowed to `columns` (columnsOf) and the key's: SQLite selects and the layer
// decodes only those, and `f` sees the record's other members cleared (a walk over wide records that
// uses a few of their fields).
template <class R, class F, class... V>
void eachNarrowedRow(DataSession& s, KeyRef<R> key, const std::vector<int>& columns, F f, const V&... values)
{
    Alias<R> a(s);
    a.fileBuffer().columns = columns;
    a.fileBuffer().prefix = {View<R>::fieldValue(values)...};
    set(a.fileBuffer(), key.index);
    // Every row of the key's values is read: in one statement (an employee's checks of a year), not in
    // pages that grow from a few rows.
    expectRows(a.fileBuffer(), 512);
    while (next(a) == err::None)
        f(static_cast<R&>(a));
}

// Whether a row has these values in the key's first parts; the session's buffers are left alone.
template <class R, class... V>
bool exists(DataSession& s, KeyRef<R> key, const V&... values)
{
    Alias<R> a(s);
    const Schema& schema = schemaOf<R>();
    const auto& parts = schema.keys[key.index].parts;
    if (sizeof...(V) > parts.size())
        return false;
    std::size_t i = 0;
    (schema.set(static_cast<R*>(&a), parts[i++].column, View<R>::fieldValue(values)), ...);
    // Only whether the row is there: a wide record is not read and decoded whole for it.
    std::vector<int> compared;
    for (std::size_t k = 0; k < sizeof...(V); ++k)
        compared.push_back(parts[k].column);
    a.fileBuffer().columns = sortedColumns(std::move(compared));
    return get(a, key, int(sizeof...(V))) == err::None;
}

// A transaction over the named record types' files.
template <class... R>
int begin(DataSession& s, Transaction& t, std::chrono::milliseconds wait = std::chrono::seconds(5))
{
    (void)s;
    return t.begin({schemaOf<R>().table...}, wait);
}

} // namespace tespr

// Declares the record type `Record` from its field list `Record##_FIELDS(F)` (one F(Name, Type) per
// field, in record order) and its keys from `Record##_KEYS(K)` (one K(Name, Flags, "Part", ...) per key;
// a part written "-Name" is descending), inside namespace tespr. Including the header links the record's
// schema source, which registers the file by its prefix.
#define TESPR_RECORD(Record, Prefix) TESPR_RECORD_WITH(Record, Prefix, Record##_FIELDS, Record##_KEYS)

// The same with the lists named, for records that share one list.
#define TESPR_RECORD_WITH(Record, Prefix, Fields, Keys)                                            \
    struct Record {                                                                                \
        Fields(TESPR_RECORD_MEMBER_)                                                               \
    };                                                                                             \
    template <>                                                                                    \
    struct RecordInfo<Record> {                                                                    \
        static const ::tespr::Schema& schema();                                                    \
    };                                                                                             \
    namespace Prefix {                                                                             \
    using Record_ = Record;                                                                        \
    struct KeyIndex_ {                                                                             \
        enum : int { Keys(TESPR_RECORD_KEY_INDEX_) };                                              \
    };                                                                                             \
    Keys(TESPR_RECORD_KEY_REF_)                                                                    \
    }                                                                                              \
    extern const bool Record##_registered;                                                         \
    [[maybe_unused, gnu::used]] static const bool* const Record##_linked = &Record##_registered

// Every field starts at its type's zero: a record declared without braces holds no stack garbage.
#define TESPR_RECORD_MEMBER_(Name, ...) __VA_ARGS__ Name{};
#define TESPR_RECORD_KEY_INDEX_(Name, ...) Name,
#define TESPR_RECORD_KEY_REF_(Name, ...) inline constexpr ::tespr::KeyRef<Record_> Name{KeyIndex_::Name};
