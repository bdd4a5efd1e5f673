// The hand-filled list: rows in memory, shown through pictures, shaded, sorted by value.
#include "platform/window/ListRows.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace tespr {

namespace {

// Tries each kind a value can hold in turn; whatever is left must be an integer, as std::get would
// throw for anything else.
std::string shownText(const Value& v, const std::string& picture)
{
    if (const auto* text = std::get_if<std::string>(&v))
        return picture.empty() ? *text : format(*text, picture);
    if (const auto* d = std::get_if<Decimal>(&v))
        return picture.empty() ? d->toString() : format(*d, picture);
    if (const auto* r = std::get_if<double>(&v))
        return picture.empty() ? Decimal::fromDouble(*r, 10).toString() : format(*r, picture);
    const auto n = std::get<std::int64_t>(v);
    if (picture.empty())
        return std::to_string(n);
    // An integer does not say whether it is a date, a time or a plain number, so the kind of
    // picture decides which type formats it.
    switch (pictureKind(picture)) {
    case 'd': return format(Date(static_cast<std::int32_t>(n)), picture);
    case 't': return format(Time(static_cast<std::int32_t>(n)), picture);
    default: return format(static_cast<long long>(n), picture);
    }
}

// Numbers of any kind by value and before text; text as stored, or without regard to case.
int compareValues(const Value& a, const Value& b, bool noCase)
{
    const auto* ta = std::get_if<std::string>(&a);
    const auto* tb = std::get_if<std::string>(&b);
    if (ta && tb) {
        const int c = noCase ? upper(*ta).compare(upper(*tb)) : ta->compare(*tb);
        return c < 0 ? -1 : c > 0;
    }
    if (ta || tb)
        return ta ? 1 : -1;
    // One double makes both sides compare as doubles; integers and decimals alone compare as
    // decimals, which keeps their digits exact.
    if (std::holds_alternative<double>(a) || std::holds_alternative<double>(b)) {
        const double x = std::holds_alternative<double>(a) ? std::get<double>(a) : detail::valueToReal(a);
        const double y = std::holds_alternative<double>(b) ? std::get<double>(b) : detail::valueToReal(b);
        return x < y ? -1 : y < x;
    }
    const auto x = detail::valueToDecimal(a), y = detail::valueToDecimal(b);
    return x < y ? -1 : y < x;
}

} // namespace

ListRows::ListRows(WindowManager& w, std::string use, std::vector<Column> columns)
    : w_(w), list_(w.add(ControlType::List, std::move(use))), columns_(std::move(columns))
{
    // Runs in the body because label() reads `columns_`, which must be filled first.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const auto& c = columns_[i];
        list_.columns.push_back(ListColumn{c.header, c.width, c.picture, c.coloured, c.icon, label(int(i) + 1)});
    }
    // The sorter is optional and is made only after the list's columns are in place. Without one,
    // no header handler is registered and sort() remains the way to order the rows.
    if (auto& make = windowSettings(w.session()).sortRows)
        sorter_ = make(w, *this);
    if (sorter_)
        w.before(EventKind::HeaderPressed, list_.use,
                 [this](const UiEvent& e) { return sorter_->takeEvent(e) ? Refuse : Proceed; });
}

ListRows::~ListRows()
{
    // Done in the destructor's body, while the rows and columns the sorter was given are still
    // alive.
    if (sorter_)
        sorter_->kill();
}

std::string ListRows::label(int n) const
{
    // Columns count from 1, so the third sortable column is "COL3". The blank answer matters to
    // parse(), which skips such columns.
    if (n < 1 || n > static_cast<int>(columns_.size()) || !columns_[std::size_t(n - 1)].sortable)
        return {};
    return "COL" + std::to_string(n);
}

// Leaves the control's own rows and the sort levels alone: the old rows stay in the control until
// show(), and the refilled list comes back in the same order.
void ListRows::clear()
{
    rows_.clear();
    shown_.clear();
}

std::size_t ListRows::add(Row row)
{
    // Pads a short row with empty text and cuts a long one, so sorting and drawing can index a
    // value for every column without a check.
    row.values.resize(columns_.size(), std::string());
    rows_.push_back(std::move(row));
    return rows_.size() - 1;
}

std::optional<std::size_t> ListRows::selected() const
{
    // The sizes differ when the control still holds rows from before a clear(); a position in it
    // then says nothing about the rows in memory.
    if (list_.selected < 1 || list_.selected > static_cast<int>(shown_.size()) ||
        list_.rows.size() != shown_.size())
        return std::nullopt;
    return shown_[std::size_t(list_.selected - 1)];
}

void ListRows::select(std::size_t n)
{
    // Turns a row number into a position: with `shown_` at {2, 0, 1}, select(0) highlights
    // position 2. A row not yet shown leaves the highlight as it was.
    auto at = std::find(shown_.begin(), shown_.end(), n);
    if (at != shown_.end())
        list_.selected = static_cast<int>(at - shown_.begin()) + 1;
}

void ListRows::selectFirst() { list_.selected = shown_.empty() ? 0 : 1; }

void ListRows::order()
{
    // Starts again from the order of adding, so rows that tie on all levels fall back to that
    // order and not to the one left by the previous sort.
    shown_.resize(rows_.size());
    for (std::size_t i = 0; i < shown_.size(); ++i)
        shown_[i] = i;
    if (levels_.empty())
        return;
    // The first level that differs decides. Equal rows must answer false in both directions, as
    // the sort requires, so ties keep the order of adding under a descending level too.
    std::stable_sort(shown_.begin(), shown_.end(), [this](std::size_t a, std::size_t b) {
        for (const Level& l : levels_) {
            const int c = compareValues(rows_[a].values[l.column], rows_[b].values[l.column], l.noCase);
            if (c != 0)
                return l.descending ? c > 0 : c < 0;
        }
        return false;
    });
}

void ListRows::show()
{
    // The highlighted row stays highlighted wherever the order puts it; rows put in anew keep the place.
    const auto keep = selected();
    // Used when no highlighted row can be carried over, as after clear() and new adds: position 5
    // in a list now three rows long becomes 3, and 0 becomes 1.
    const int position = list_.selected;
    order();
    const long greenbar = windowSettings(w_.session()).greenbar;
    list_.rows.clear();
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const Row& r = rows_[shown_[i]];
        // `i` counts from 0, so the first, third and later odd rows are shaded by default; a
        // greenbar of -1 turns shading off.
        const bool shaded = greenbar != -1 && (i % 2 == (shadeEven_ ? 1u : 0u));
        ListRow cells;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            // Each per-column vector may be shorter than the columns; the missing cells take the
            // row's own setting. `values` has no such fallback, so code changing a row through
            // row() must keep its length.
            Cell cell{c < r.texts.size() ? r.texts[c] : shownText(r.values[c], columns_[c].picture),
                      c < r.cellColours.size() ? r.cellColours[c] : r.colours,
                      c < r.icons.size() ? r.icons[c] : std::string(),
                      c < r.cellWeights.size() ? r.cellWeights[c] : r.weight};
            if (shaded && columns_[c].coloured && cell.colours.background == -1)
                cell.colours.background = greenbar;
            cells.push_back(std::move(cell));
        }
        list_.rows.push_back(std::move(cells));
    }
    if (keep && *keep < rows_.size())
        select(*keep);
    else
        list_.selected = shown_.empty() ? 0 : std::clamp(position, 1, static_cast<int>(shown_.size()));
}

// "-UPPER(COL2),+COL1" gives column 1 descending without regard to case, then column 0 ascending.
// Case and spaces in the expression do not matter, and an item that names no sortable column is
// dropped.
std::vector<ListRows::Level> ListRows::parse(const std::string& expression) const
{
    std::vector<Level> out;
    std::string_view rest = expression;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        std::string item = upper(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        item.erase(std::remove(item.begin(), item.end(), ' '), item.end());
        Level l{0, false, false};
        if (!item.empty() && (item[0] == '+' || item[0] == '-')) {
            l.descending = item[0] == '-';
            item.erase(0, 1);
        }
        if (item.starts_with("UPPER(") && item.ends_with(")")) {
            l.noCase = true;
            // Cuts the six characters of "UPPER(" and the closing bracket: "UPPER(COL2)" has 11,
            // so 4 are kept, "COL2".
            item = item.substr(6, item.size() - 7);
        }
        for (std::size_t c = 0; c < columns_.size(); ++c)
            if (!label(int(c) + 1).empty() && label(int(c) + 1) == item) {
                l.column = c;
                out.push_back(l);
                break;
            }
    }
    return out;
}

ListRows& ListRows::onIconClick(std::function<void(std::size_t row)> h)
{
    // The handler is registered on the first call only and reads `iconClick_` at each click, so a
    // later call just replaces the callback.
    const bool first = !iconClick_;
    iconClick_ = std::move(h);
    if (!first)
        return *this;
    list_.alert({Key::MouseLeft});
    // The Ui's row is the row shown there (from 1), whatever order the list is in.
    w_.before(EventKind::AlertKey, list_.use, [this](const UiEvent& e) {
        // The tests for less than 1 come before the casts to size_t, where a negative number would
        // turn into a huge one.
        if (e.key != Key::MouseLeft || e.modifiers.ctrl || e.modifiers.shift || e.column < 1 ||
            std::size_t(e.column) > columns_.size() || !columns_[std::size_t(e.column) - 1].icon || e.row < 1 ||
            std::size_t(e.row) > shown_.size() || list_.rows.size() != shown_.size())
            return Proceed;
        // Set before the callback runs, so selected() already answers the clicked row inside it.
        list_.selected = e.row;
        iconClick_(shown_[std::size_t(e.row) - 1]);
        return Refuse;
    });
    return *this;
}

void ListRows::sort(const std::string& expression)
{
    // The levels are kept, so each later show() applies them again to whatever rows are then
    // present.
    levels_ = parse(expression);
    show();
}

} // namespace tespr
