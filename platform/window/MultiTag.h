// Tags on a list filled from rows in memory (ListRows), for lists whose rows the user picks several of
// before a command: tag or untag the highlighted row, invert, select all, deselect all, and show the tagged
// rows only. Tags are row identities (a record number), so they survive the list being filled again and the
// forms run from it; the window drops them when the list starts on other rows. The kit walks its tagged
// rows in the order shown, loading each into the record buffer through the window's loader.
//
//   MultiTag tags(w, list, {.id = [&](std::size_t n) { return rows[n].id; }, .load = loadRow, .refill = fill});
//   ... in fill(): if (!tags.keeps(id)) continue; auto& r = list.row(list.add(...)); tags.mark(r, id);
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/window/ListRows.h"

namespace tespr {

// One item of a list's popup menu: `name` is how code finds it, `text` what the user reads (blank: a
// separator).
struct MenuItem {
    std::string name;
    std::string text;
    std::function<void()> action;
    bool enabled = true;
};
// Shows the items as the session's popup menu and runs the chosen one's action.
void popupMenu(Session& s, const std::vector<MenuItem>& items);

// The texts of the kit's menu items.
struct MultiTagTexts {
    std::string select = "Select", deselect = "Deselect", filterOn = "Filter On", filterOff = "Filter Off",
                invert = "Invert", selectAll = "Select All", deselectAll = "Deselect All";
};

class MultiTag {
public:
    struct Hooks {
        std::function<std::uint64_t(std::size_t row)> id;   // identity of a row of the list (its number)
        std::function<bool(std::uint64_t id)> load;         // puts the row into the record buffer
        std::function<void()> refill;                       // the window fills the list again
    };
    using Texts = MultiTagTexts;
    // Tagged rows show these colours (by default white on grey, on a darker grey while highlighted).
    MultiTag(WindowManager& w, ListRows& list, Hooks hooks, Colours tagged = {0xFFFFFF, 6908265, 0xFFFFFF, 0x404040},
             Texts texts = {});

    // Whether a row belongs in the list as the kit filters it (all rows, or the tagged ones only).
    bool keeps(std::uint64_t id) const { return !taggedOnly_ || tags_.count(id) > 0; }
    // Draws a row added to the list as tagged or not.
    void mark(ListRows::Row& row, std::uint64_t id) const;
    bool tagged(std::uint64_t id) const { return tags_.count(id) > 0; }
    std::size_t count() const { return tags_.size(); }

    void toggle();          // the highlighted row
    void invert();          // over the rows listed
    void tagAll();
    void untagAll();
    void showTaggedOnly(bool on);
    bool showingTaggedOnly() const { return taggedOnly_; }

    // The tagged rows in the order shown (those filtered out by the window last): begin(), then next()
    // loads one into the record buffer each time until it answers false.
    void begin();
    bool next();
    void end() { walk_.clear(); }

    // The kit's items for the list's popup menu ("MultiTagTag", "MultiTagInvert", "MultiTagTagAll",
    // "MultiTagUnTagAll", "MultiTagFilter"), enabled and named for the highlighted row.
    std::vector<MenuItem> menuItems();

private:
    void redraw();

    ListRows& list_;
    Hooks hooks_;
    Colours colours_;
    Texts texts_;
    std::set<std::uint64_t> tags_;
    bool taggedOnly_ = false;
    std::vector<std::uint64_t> walk_;
    std::size_t walkAt_ = 0;
};

} // namespace tespr
