// Orders by any columns of a file, named by field labels.
#include "platform/data/ColumnOrder.h"

#include <cctype>

#include "platform/runtime/Strings.h"

namespace tespr {

namespace {

std::string_view trimmed(std::string_view t)
{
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
        if (!equalNoCase(label.substr(0, colon), s.prefix))
            return -1;
        label.remove_prefix(colon + 1);
    }
    return label.empty() ? -1 : s.findColumn(label);
}

std::string fieldLabelAt(const Schema& s, std::size_t offset)
{
    for (const Field& f : s.fields)
        if (f.memberOffset == offset)
            return s.prefix + ":" + f.name;
    return {};
}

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

} // namespace tespr
