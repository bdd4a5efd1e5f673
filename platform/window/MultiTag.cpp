/*
 * Keeps a set of row identities and applies it to a ListRows in memory. The tagging commands
 * change the set and then redraw, which recolours the rows in place or, while only tagged rows are
 * listed, asks the window to fill the list again. For a command over the tagged rows, begin() must
 * come before next().
 */
#include "platform/window/MultiTag.h"

#include "platform/session/Session.h"

namespace tespr {

void popupMenu(Session& s, const std::vector<MenuItem>& items)
{
    // The answer is the item's place in the menu, separators counted, as the Ui reports it.
    std::string menu;
    for (const MenuItem& item : items) {
        if (!menu.empty())
            menu += '|';
        // "Cut", a separator and a disabled "Paste" give "Cut|-|~Paste", where Paste is answer 3.
        menu += item.text.empty() ? "-" : (item.enabled ? "" : "~") + item.text;   // "~" shows it greyed
    }
    const int chosen = s.ui().popup(menu);
    if (chosen < 1 || std::size_t(chosen) > items.size())
        return;
    const MenuItem& item = items[std::size_t(chosen) - 1];
    if (item.enabled && !item.text.empty() && item.action)
        item.action();
}

MultiTag::MultiTag(WindowManager&, ListRows& list, Hooks hooks, Colours tagged, Texts texts)
    : list_(list), hooks_(std::move(hooks)), colours_(tagged), texts_(std::move(texts))
{
}

void MultiTag::mark(ListRows::Row& row, std::uint64_t id) const
{
    row.colours = tagged(id) ? colours_ : Colours{};
}

void MultiTag::redraw()
{
    // An untagged row must leave the filtered list, which recolouring cannot do.
    if (taggedOnly_) {
        hooks_.refill();
        return;
    }
    for (std::size_t n = 0; n < list_.size(); ++n)
        mark(list_.row(n), hooks_.id(n));
    list_.show();
}

void MultiTag::toggle()
{
    const auto n = list_.selected();
    if (!n)
        return;
    const std::uint64_t id = hooks_.id(*n);
    if (!tags_.erase(id))
        tags_.insert(id);
    redraw();
}

void MultiTag::invert()
{
    for (std::size_t n = 0; n < list_.size(); ++n) {
        const std::uint64_t id = hooks_.id(n);
        if (!tags_.erase(id))
            tags_.insert(id);
    }
    redraw();
}

void MultiTag::tagAll()
{
    for (std::size_t n = 0; n < list_.size(); ++n)
        tags_.insert(hooks_.id(n));
    redraw();
}

void MultiTag::untagAll()
{
    tags_.clear();
    redraw();
}

void MultiTag::showTaggedOnly(bool on)
{
    if (taggedOnly_ == on)
        return;
    // Set before the refill, because keeps() reads it while the window fills the list.
    taggedOnly_ = on;
    hooks_.refill();
}

void MultiTag::begin()
{
    walk_.clear();
    walkAt_ = 0;
    // Collects identities up front, so sorting or retagging during the walk does not change which
    // rows it visits.
    for (std::size_t n : list_.shown())
        if (const std::uint64_t id = hooks_.id(n); tagged(id))
            walk_.push_back(id);
}

bool MultiTag::next()
{
    // The place advances even when a load fails, so a record that cannot be loaded is skipped, not
    // tried again.
    while (walkAt_ < walk_.size())
        if (hooks_.load(walk_[walkAt_++]))
            return true;
    return false;
}

std::vector<MenuItem> MultiTag::menuItems()
{
    const auto n = list_.selected();
    const bool rowTagged = n && tagged(hooks_.id(*n));
    return {
        {"MultiTagTag", rowTagged ? texts_.deselect : texts_.select, [this] { toggle(); }, n.has_value()},
        {"MultiTagInvert", texts_.invert, [this] { invert(); }},
        {"MultiTagTagAll", texts_.selectAll, [this] { tagAll(); }, !taggedOnly_},
        {"MultiTagUnTagAll", texts_.deselectAll, [this] { untagAll(); }, !taggedOnly_},
        {"MultiTagFilter", taggedOnly_ ? texts_.filterOff : texts_.filterOn,
         [this] { showTaggedOnly(!taggedOnly_); }},
    };
}

} // namespace tespr
