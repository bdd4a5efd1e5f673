// The tree of every union's fringe tables, each opening onto its lines, from which the table form picks
// the table whose lines it copies.
#include <algorithm>

#include "platform/runtime/Picture.h"
#include "platform/window/Window.h"
#include "setup/paytables/Codes.h"
#include "platform/data/Session.h"

namespace tespr {

namespace {

constexpr const char* plusIcon = "~BrowsePlus.ico";
constexpr const char* minusIcon = "~BrowseMinus.ico";

std::string rate(const Decimal& v) { return v.isZero() ? std::string() : format(v, "@n7.3"); }

// The rows shown, with the source row each came from.
struct Shown {
    std::vector<std::size_t> from;
};

void build(Control& list, const FringeCopyList& src, Shown& shown, long greenbar)
{
    list.rows.clear();
    shown.from.clear();
    bool open = false;
    for (std::size_t i = 0; i < src.rows.size(); ++i) {
        auto& r = src.rows[i];
        const bool table = r.FRINGEID == 0;
        if (table)
            open = r.EXPAND == 1;
        else if (!open)
            continue;
        // Shading follows the running count of rows shown: the second, fourth, ... rows.
        Colours c;
        if (list.rows.size() % 2 == 1)
            c.background = greenbar;
        ListRow row{{"", c, table ? (open ? minusIcon : plusIcon) : ""},
                    {r.DESCRIPTION.str(), c, ""},
                    {table ? "" : r.TYPE.str(), c, ""},
                    {table ? "" : r.PAIDBY.str(), c, ""},
                    {table ? "" : rate(r.REGRATE), c, ""},
                    {table ? "" : rate(r.OVTRATE), c, ""}};
        list.rows.push_back(std::move(row));
        shown.from.push_back(i);
    }
}

} // namespace

void CopyFringes(Session& s)
{
    auto& src = s.slot<FringeCopyList>();
    const long greenbar = windowSettings(s).greenbar;
    Shown shown;

    WindowManager w(s, "CopyFringes", "Select a Fringe Benefit Table to copy Fringe Benefits from");
    w.keepsPlace();
    auto& list = w.add(ControlType::List, "?List");
    list.columns = {{"", 0, "", false, true}, {"Description"}, {"Type"}, {"Paid By"}, {"Regular Rate"},
                    {"Overtime Rate"}};
    auto rebuild = [&] { build(list, src, shown, greenbar); };
    auto highlighted = [&]() -> FringeCopyRow* {
        if (list.selected < 1 || list.selected > static_cast<int>(shown.from.size()))
            return nullptr;
        return &src.rows[shown.from[static_cast<std::size_t>(list.selected - 1)]];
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

    // The tree always starts closed.
    for (auto& r : src.rows)
        if (r.EXPAND == 1)
            r.EXPAND = 0;
    rebuild();
    list.selected = list.rows.empty() ? 0 : 1;
    w.run();
}

} // namespace tespr
