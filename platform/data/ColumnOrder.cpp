// Orders by any columns of a file, named by field labels.
#include "platform/data/ColumnOrder.h"

#include <cctype>

#include "platform/runtime/Strings.h"

namespace tespr {

namespace {

std::string_view trimmed(std::string_view t)
{
    // isspace is undefined for negative values, which a plain char above 127 can have, hence the
    // cast.
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
        t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
        t.remove_suffix(1);
    return t;
}

} // namespace

int labelledColumn(const Schema& s, std::string_view label)
{
    label = trimmed(label);
    if (auto colon = label.find(':'); colon != std::string_view::npos) {
        // A prefix is optional, but one that is given must be this file's, or the label names no
        // column.
        if (!equalNoCase(label.substr(0, colon), s.prefix))
            return -1;
        label.remove_prefix(colon + 1);
    }
    return label.empty() ? -1 : s.findColumn(label);
}

std::string fieldLabelAt(const Schema& s, std::size_t offset)
{
    // Only an exact offset matches; one that points inside a field, such as at a later array
    // element, finds nothing.
    for (const Field& f : s.fields)
        if (f.memberOffset == offset)
            return s.prefix + ":" + f.name;
    return {};
}

// For "+UPPER(PRS:STATENAME),-PRS:RATE" the first pass gives an ascending part without regard to
// case, the second a descending one. One bad element voids the whole order, and so does an empty
// one: an empty expression or a trailing comma returns nothing.
std::optional<std::vector<OrderPart>> parseColumnOrder(const Schema& s, std::string_view expression)
{
    std::vector<OrderPart> out;
    while (true) {
        const auto comma = expression.find(',');
        std::string_view item = trimmed(expression.substr(0, comma));
        OrderPart part;
        if (!item.empty() && (item.front() == '+' || item.front() == '-')) {
            part.descending = item.front() == '-';
            item = trimmed(item.substr(1));
        }
        // "UPPER(" and ")" take seven characters, so a longer item has something between them:
        // "UPPER(X)" has eight and leaves "X".
        if (item.size() > 7 && equalNoCase(item.substr(0, 6), "UPPER(") && item.back() == ')') {
            part.noCase = true;
            item = item.substr(6, item.size() - 7);
        }
        part.column = labelledColumn(s, item);
        if (part.column < 0)
            return std::nullopt;
        out.push_back(part);
        if (comma == std::string_view::npos)
            return out;
        expression.remove_prefix(comma + 1);
    }
}

namespace {

// A key numbers its last part only; the parts before it are values the caller must supply.
bool autoNumbered(const Schema& s, int column)
{
    for (const KeyDef& k : s.keys)
        if (k.autoInc() && k.parts.back().column == column)
            return true;
    return false;
}

// Zero counts as blank for every numeric kind, as spaces do for text.
bool blank(const Value& v)
{
    if (auto* text = std::get_if<std::string>(&v))
        return text->find_first_not_of(' ') == std::string::npos;
    if (auto* d = std::get_if<Decimal>(&v))
        return d->isZero();
    if (auto* r = std::get_if<double>(&v))
        return *r == 0;
    return std::get<std::int64_t>(v) == 0;
}

} // namespace

bool numbersNewRows(const Schema& s)
{
    bool any = false;
    for (const KeyDef& k : s.keys) {
        any = any || k.autoInc();
        if (!k.unique())
            continue;
        bool covered = false;
        // The numbering may come from another key: a unique key is covered if any of its columns
        // is numbered anywhere in the file.
        for (const KeyPart& p : k.parts)
            covered = covered || autoNumbered(s, p.column);
        if (!covered)
            return false;
    }
    // Without an auto-numbered key the answer is false, even for a file with no unique keys.
    return any;
}

std::optional<std::string> missingKeyColumn(const Schema& s, const void* record)
{
    for (const KeyDef& k : s.keys) {
        if (!k.unique())
            continue;
        // Numbered columns are passed over because insert() replaces their zero with the next
        // number.
        for (const KeyPart& p : k.parts)
            if (!autoNumbered(s, p.column) && blank(s.get(record, p.column)))
                return s.prefix + ":" + s.columns[std::size_t(p.column)].name;
    }
    return std::nullopt;
}

} // namespace tespr
