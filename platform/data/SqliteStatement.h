// Statements and values as the company database stores them in SQLite: cached statements that reset
// themselves, a field's value in its stored form, and the same read back. Inline: every cell of every
// read and write passes here. Internal to platform/data.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/data/Database.h"
#include "platform/data/testing/DatabaseHooks.h"

namespace tespr::sqlitedb {

// What tests count and where they step in (testing/DatabaseHooks.h).
std::atomic<testing::DatabaseWork*>& workCount();
std::atomic<void (*)(const char*)>& stepHook();

inline void beforeStep(const char* sql)
{
    if (auto* hook = stepHook().load(std::memory_order_relaxed))
        hook(sql);
}

// SQLite's commit hook: counts each commit for a test that counts.
int countCommit(void*);

inline std::string sqlName(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

inline std::string lowerName(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline bool storesDecimalAsInteger(const Field& f) { return f.digits <= 18; }

inline const char* sqlType(const Field& f)
{
    switch (f.type) {
    case FieldType::Real:
    case FieldType::SReal: return "REAL NOT NULL DEFAULT 0";
    case FieldType::String:
    case FieldType::CString:
    case FieldType::PString:
    case FieldType::Memo: return "TEXT NOT NULL DEFAULT ''";
    case FieldType::Decimal: return storesDecimalAsInteger(f) ? "INTEGER NOT NULL DEFAULT 0" : "TEXT NOT NULL DEFAULT '0'";
    default: return "INTEGER NOT NULL DEFAULT 0";
    }
}

// A statement that resets itself when it goes out of scope, so a cached one is ready for its next use.
class Stmt {
public:
    explicit Stmt(sqlite3_stmt* s) : s_(s) {}
    ~Stmt()
    {
        if (s_) {
            const int steps = sqlite3_stmt_status(s_, SQLITE_STMTSTATUS_VM_STEP, 1);
            if (auto* work = workCount().load(std::memory_order_relaxed))
                work->steps += std::uint64_t(steps);
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
        }
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* get() const { return s_; }
    int step()
    {
        beforeStep(sqlite3_sql(s_));
        return sqlite3_step(s_);
    }
    void bind(int i, std::int64_t v) { sqlite3_bind_int64(s_, i, v); }
    void bind(int i, std::string_view v) { sqlite3_bind_text(s_, i, v.data(), int(v.size()), SQLITE_TRANSIENT); }
    std::int64_t integer(int i) const { return sqlite3_column_int64(s_, i); }
    std::string text(int i) const
    {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
        return p ? std::string(p, sqlite3_column_bytes(s_, i)) : std::string();
    }

private:
    sqlite3_stmt* s_;
};

// A value as its field stores it in SQLite: an integer, a real or text. Text held by the value is only
// viewed (the value outlives the statement's step); other text is spelt out into `own`.
struct Stored {
    int type = SQLITE_INTEGER;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view text;
    std::string own;
    bool owned = false;   // the text is in `own`, which goes before the statement is stepped
};

inline void storedForm(const Field& f, const Value& v, Stored& out)
{
    switch (f.type) {
    case FieldType::Real:
    case FieldType::SReal:
        out.type = SQLITE_FLOAT;
        out.real = detail::valueToReal(v);
        return;
    case FieldType::Memo:
    case FieldType::String:
    case FieldType::CString:
    case FieldType::PString: {
        out.type = SQLITE_TEXT;
        const std::string* text = std::get_if<std::string>(&v);
        out.owned = !text;
        if (!text)
            text = &(out.own = detail::valueToText(v));
        out.text = f.type == FieldType::Memo ? std::string_view(*text) : clipView(*text);
        return;
    }
    case FieldType::Decimal: {
        // Most amounts fit a 64-bit mantissa at the field's places: scaled up there without the wide
        // arithmetic of a rescale, which gives the same integer.
        if (const Decimal* given = std::get_if<Decimal>(&v); given && storesDecimalAsInteger(f) && given->places() <= f.places) {
            static constexpr std::int64_t powers[] = {1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL,
                                                      100000000LL, 1000000000LL, 10000000000LL, 100000000000LL,
                                                      1000000000000LL, 10000000000000LL, 100000000000000LL,
                                                      1000000000000000LL, 10000000000000000LL, 100000000000000000LL,
                                                      1000000000000000000LL};
            const auto m = given->mantissa();
            const int shift = f.places - given->places();
            std::int64_t scaled = 0;
            if (shift < int(std::size(powers)) && m >= INT64_MIN && m <= INT64_MAX &&
                !__builtin_mul_overflow(std::int64_t(m), powers[shift], &scaled)) {
                out.type = SQLITE_INTEGER;
                out.integer = scaled;
                return;
            }
        }
        const Decimal d = detail::valueToDecimal(v).rescale(f.places);
        if (storesDecimalAsInteger(f)) {
            out.type = SQLITE_INTEGER;
            out.integer = std::int64_t(d.mantissa());
        } else {
            out.type = SQLITE_TEXT;
            out.own = d.toString();
            out.text = out.own;
            out.owned = true;
        }
        return;
    }
    default:
        out.type = SQLITE_INTEGER;
        out.integer = detail::valueToInt(v);
        return;
    }
}

inline void bindStored(sqlite3_stmt* st, int i, const Stored& v)
{
    if (v.type == SQLITE_FLOAT)
        sqlite3_bind_double(st, i, v.real);
    else if (v.type == SQLITE_TEXT)
        sqlite3_bind_text(st, i, v.text.data(), int(v.text.size()), v.owned ? SQLITE_TRANSIENT : SQLITE_STATIC);
    else
        sqlite3_bind_int64(st, i, v.integer);
}

inline void bindValue(sqlite3_stmt* st, int i, const Field& f, const Value& v)
{
    Stored stored;
    storedForm(f, v, stored);
    bindStored(st, i, stored);
}

// Whether the statement's column holds exactly what the value would store.
inline bool storedEqual(sqlite3_stmt* st, int column, const Stored& v)
{
    if (sqlite3_column_type(st, column) != v.type)
        return false;
    if (v.type == SQLITE_INTEGER)
        return sqlite3_column_int64(st, column) == v.integer;
    if (v.type == SQLITE_FLOAT) {
        const double d = sqlite3_column_double(st, column);
        return std::memcmp(&d, &v.real, sizeof d) == 0;
    }
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, column));
    const std::size_t n = std::size_t(sqlite3_column_bytes(st, column));
    return n == v.text.size() && (n == 0 || std::memcmp(p, v.text.data(), n) == 0);
}

// A decimal of more digits than an integer holds, stored as its text.
inline Decimal wideDecimal(sqlite3_stmt* st, int i, int places)
{
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return Decimal::parse(p ? p : "0").value_or(Decimal()).rescale(places);
}

inline Value readValue(sqlite3_stmt* st, int i, const Field& f)
{
    switch (f.type) {
    case FieldType::Real:
    case FieldType::SReal: return sqlite3_column_double(st, i);
    case FieldType::String:
    case FieldType::CString:
    case FieldType::PString:
    case FieldType::Memo: {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return p ? std::string(p, sqlite3_column_bytes(st, i)) : std::string();
    }
    case FieldType::Decimal:
        if (storesDecimalAsInteger(f))
            return Decimal::fromParts(sqlite3_column_int64(st, i), f.places);
        else
            return wideDecimal(st, i, f.places);
    default: return std::int64_t(sqlite3_column_int64(st, i));
    }
}

inline const Field& fieldOf(const Schema& s, int column) { return s.fields[s.columns[column].field]; }

// A statement kept with its owner, so that it is not looked up by its text on every use; valid while the
// statement cache's epoch is the one it was taken at.
struct KeptStatement {
    sqlite3_stmt* statement = nullptr;
    std::uint64_t epoch = 0;
};

} // namespace tespr::sqlitedb
