// Unique keys and auto-number sequences of the company database's tables.
#include "platform/data/SqliteKeys.h"

#include <algorithm>

#include "platform/data/Errors.h"
#include "platform/data/SqlitePlans.h"
#include "platform/data/SqliteStatement.h"

namespace tespr::sqlitedb {

int duplicatedKey(Connection& conn, const Schema& s, const Row& row, std::int64_t self)
{
    for (std::size_t k = 0; k < s.keys.size(); ++k) {
        const KeyDef& key = s.keys[k];
        if (!key.unique())
            continue;
        std::string sql = "SELECT 1 FROM " + sqlName(s.table) + " WHERE _rid<>?";
        // keyColumn adds the key's collation, so for a key that ignores case a stored "Abc"
        // clashes with a new "ABC".
        for (std::size_t i = 0; i < key.parts.size(); ++i)
            sql += " AND " + keyColumn(s, key, i) + "=?";
        Stmt st(conn.prepare(sql + " LIMIT 1"));
        st.bind(1, self);
        for (std::size_t i = 0; i < key.parts.size(); ++i)
            bindValue(st.get(), int(i) + 2, fieldOf(s, key.parts[i].column), row.values[key.parts[i].column]);
        if (st.step() == SQLITE_ROW)
            return int(k);
    }
    return -1;
}

// The last part of an auto-number key is the number; the parts before it name the group it counts
// in, and each group has its own sequence.
int assignAutoNumbers(Connection& conn, const Schema& s, Row& row, bool store)
{
    for (const KeyDef& k : s.keys) {
        if (!k.autoInc())
            continue;
        const int col = k.parts.back().column;
        std::string prefix;
        for (std::size_t i = 0; i + 1 < k.parts.size(); ++i) {
            const Value& v = row.values[k.parts[i].column];
            std::string text = fieldOf(s, k.parts[i].column).isText() ? std::string(clipView(detail::valueToText(v)))
                                                                       : detail::valueToText(v);
            if (k.noCase())
                text = lowerName(text);
            // The separator after each part keeps groups apart: without it, the parts "a", "bc"
            // and "ab", "c" would both give "abc" and share one sequence.
            prefix += text;
            prefix += '\x1f';
        }
        std::int64_t number = detail::valueToInt(row.values[col]);
        if (number == 0) {
            std::string sql = "SELECT MAX(" + sqlName(s.columns[col].name) + ") FROM " + sqlName(s.table) + " WHERE 1";
            for (std::size_t i = 0; i + 1 < k.parts.size(); ++i)
                sql += " AND " + keyColumn(s, k, i) + "=?";
            Stmt st(conn.prepare(sql));
            for (std::size_t i = 0; i + 1 < k.parts.size(); ++i)
                bindValue(st.get(), int(i) + 1, fieldOf(s, k.parts[i].column), row.values[k.parts[i].column]);
            // MAX without GROUP BY gives one row even for an empty group, so no row here means
            // that the query failed.
            if (st.step() != SQLITE_ROW)
                return err::FileSystemError;
            Stmt last(conn.prepare("SELECT last FROM " + std::string(sequencesTable) + " WHERE tbl=? AND key=? AND prefix=?"));
            last.bind(1, s.table);
            last.bind(2, k.name);
            last.bind(3, prefix);
            const std::int64_t given = last.step() == SQLITE_ROW ? last.integer(0) : 0;
            // With 7 the highest in the table and 9 the last given, because rows 8 and 9 were
            // deleted, the next number is 10.
            number = std::max(st.integer(0), given) + 1;
            Value next = number;
            // Through the field, so the stored value has the field's type.
            row.values[col] = fieldOf(s, col).type == FieldType::Decimal ? Value(detail::valueToDecimal(next)) : next;
        }
        if (!store)
            continue;
        // MAX keeps the sequence from going back: with 9 stored, a caller's 5 leaves 9, while a
        // caller's 20 makes it 20 and the next number 21.
        Stmt up(conn.prepare("INSERT INTO " + std::string(sequencesTable) +
                        " (tbl, key, prefix, last) VALUES (?, ?, ?, ?)"
                        " ON CONFLICT(tbl, key, prefix) DO UPDATE SET last=MAX(last, excluded.last)"));
        up.bind(1, s.table);
        up.bind(2, k.name);
        up.bind(3, prefix);
        up.bind(4, number);
        if (int rc = conn.stepDone(up))
            return rc;
    }
    return err::None;
}

} // namespace tespr::sqlitedb
