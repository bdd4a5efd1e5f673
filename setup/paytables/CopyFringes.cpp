// The tree of every union's fringe tables, each opening onto its lines, from which the table form picks
// the table whose lines it copies.
#include <algorithm>

#include "platform/runtime/Picture.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "setup/paytables/Codes.h"

namespace tespr {

namespace {

constexpr const char* plusIcon = "~BrowsePlus.ico";
constexpr const char* minusIcon = "~BrowseMinus.ico";

std::string rate(const Decimal& v) { return v.isZero() ? std::string() : format(v, "@n7.3"); }

// The tree's rows: every table, and the lines of the open ones under it. The source row of each list row,
// by the row's number, is kept in `from`.
void build(ListRows& list, const FringeCopyList& src, std::vector<std::size_t>& from)
{
    list.clear();
    from.clear();
    bool open = false;
    for (std::size_t i = 0; i < src.rows.size(); ++i) {
        auto& r = src.rows[i];
        const bool table = r.FRINGEID == 0;
        if (table)
            open = r.EXPAND == 1;
        else if (!open)
            continue;
        list.add({.values = {std::string(), r.DESCRIPTION.str(), table ? "" : r.TYPE.str(), table ? "" : r.PAIDBY.str(),
                             table ? "" : rate(r.REGRATE), table ? "" : rate(r.OVTRATE)},
                  .icons = {table ? (open ? minusIcon : plusIcon) : ""}});
        from.push_back(i);
    }
    list.show();
}

} // namespace

void CopyFringes(Session& s)
{
    auto& src = s.slot<FringeCopyList>();
    std::vector<std::size_t> from;

    WindowManager w(s, "CopyFringes", "Select a Fringe Benefit Table to copy Fringe Benefits from");
    w.keepsPlace();
    // A tree keeps its tables' lines under them: its headers do not sort it. The second, fourth ... rows
    // are shaded.
    auto column = [](std::string header) { return ListRows::Column{.header = std::move(header), .sortable = false}; };
    ListRows list(w, "?List", {{.header = "", .sortable = false, .icon = true},
                               column("Description"), column("Type"), column("Paid By"), column("Regular Rate"),
                               column("Overtime Rate")});
    list.shadeEvenRows();
    auto rebuild = [&] { build(list, src, from); };
    auto highlighted = [&]() -> FringeCopyRow* {
        auto row = list.selected();
        if (!row || *row >= from.size())
            return nullptr;
        return &src.rows[from[*row]];
    };
    auto flip = [&] {
        auto* r = highlighted();
        if (!r || r->FRINGEID != 0)
            return;
        r->EXPAND = r->EXPAND == 1 ? 0 : 1;
        rebuild();
    };
    // Sets every table's flag that holds `from` to `to`; lines (2) never match.
    auto setAll = [&](Byte from, Byte to) {
        bool changed = false;
        for (auto& r : src.rows)
            if (r.EXPAND == from) {
                r.EXPAND = to;
                changed = true;
            }
        if (changed)
            rebuild();
    };

    w.button("?Select", "&Select", [&] {
        if (auto* r = highlighted()) {
            s.DECIMALVARIABLE = Decimal(static_cast<long long>(r->TABLEID));
            w.close(RequestCompleted);
        }
    });
    w.button("?Cancel", "&Cancel", [&] { w.close(RequestCancelled); });
    w.button("?CollapseAll", "<", [&] { setAll(1, 0); });
    w.button("?ExpandAll", ">", [&] { setAll(0, 1); });

    // A click in the node column opens or closes the table; a double click picks.
    w.before(EventKind::AlertKey, "?List", [&](const UiEvent& e) {
        if (e.key == Key::MouseLeft && e.column <= 1) {
            flip();
            return Refuse;
        }
        if (e.key == Key::MouseLeft2) {
            w.press("?Select");
            return Refuse;
        }
        return Proceed;
    });
    w.onKey(Key::MouseLeft, [] {});
    w.onKey(Key::MouseLeft2, [] {});
    // Space opens or closes the highlighted table as the click does.
    w.before(EventKind::Typed, "?List", [&](const UiEvent& e) {
        if (e.text == " ")
            flip();
        return Refuse;
    });

    // The tree always starts closed.
    for (auto& r : src.rows)
        if (r.EXPAND == 1)
            r.EXPAND = 0;
    rebuild();
    list.selectFirst();
    w.run();
}

} // namespace tespr
