// The tree list: lines in levels over one list control, children read as their parent opens.
#include "platform/window/TreeList.h"

#include <algorithm>

namespace tespr {

// Keeps a flat vector of the lines now visible, in display order, and mirrors it into the rows of
// one list control. A line's descendants are the deeper lines directly after it, so opening
// inserts a block and closing erases one. The highlight lives in the control as a row from 1, and
// methods that insert or erase must move it along and then call show(). The event hook captures
// this, so the tree must stay at its address while the window can still call it.
TreeList::TreeList(WindowManager& w, std::string use, Children children, std::string header)
    : w_(w), list_(w.add(ControlType::List, std::move(use))), children_(std::move(children))
{
    list_.columns.push_back(ListColumn{.header = std::move(header)});
    // Ctrl+Right and Ctrl+Left open and close; a click on a line's box arrives as the same key with its row.
    w_.before(EventKind::AlertKey, list_.use, [this](const UiEvent& e) { return takeKey(e) ? Refuse : Proceed; });
}

std::optional<std::size_t> TreeList::selected() const
{
    if (list_.selected < 1 || list_.selected > static_cast<int>(lines_.size()))
        return std::nullopt;
    return std::size_t(list_.selected - 1);
}

void TreeList::select(std::size_t n)
{
    // An index past the end is ignored, so callers may step beyond the last line without a check;
    // it also means lines_ must have its new size before a shifted highlight is set.
    if (n < lines_.size())
        list_.selected = static_cast<int>(n) + 1;
}

void TreeList::load(std::vector<Line> top)
{
    // Taken before the lines are cleared, since selected() reads the highlight against the old
    // ones.
    std::optional<Mark> keep;
    if (auto n = selected())
        keep = Mark{lines_[*n].line.level, lines_[*n].line.key};
    lines_.clear();
    for (auto& l : top)
        lines_.push_back({std::move(l), false});
    // Reopens what was open, parents before their children (each opened line brings in its children).
    for (std::size_t n = 0; n < lines_.size(); ++n)
        if (!lines_[n].open && lines_[n].line.hasChildren && opened_.count({lines_[n].line.level, lines_[n].line.key}))
            openAt(n);
    list_.selected = lines_.empty() ? 0 : 1;
    if (keep)
        for (std::size_t n = 0; n < lines_.size(); ++n)
            if (lines_[n].line.level == keep->first && lines_[n].line.key == keep->second) {
                select(n);
                break;
            }
    show();
}

std::size_t TreeList::childrenEnd(std::size_t n) const
{
    std::size_t end = n + 1;
    while (end < lines_.size() && lines_[end].line.level > lines_[n].line.level)
        ++end;
    return end;
}

// Changes only lines_ and opened_; the callers see to the highlight and to show().
void TreeList::openAt(std::size_t n)
{
    auto& at = lines_[n];
    // Without the test for open, a second call would insert the children twice.
    if (at.open || !at.line.hasChildren)
        return;
    at.open = true;
    opened_.insert({at.line.level, at.line.key});
    std::vector<Shown> kids;
    for (auto& l : children_(lines_[n].line))
        kids.push_back({std::move(l), false});
    // The insert may move the vector's storage, so the reference `at` must not be used after it.
    lines_.insert(lines_.begin() + std::ptrdiff_t(n + 1), kids.begin(), kids.end());
}

void TreeList::open(std::size_t n)
{
    if (n >= lines_.size())
        return;
    const auto sel = selected();
    const std::size_t before = lines_.size();
    openAt(n);
    // The highlighted line stays on its line when lines come in above it.
    if (sel && *sel > n)
        select(*sel + (lines_.size() - before));
    show();
}

void TreeList::close(std::size_t n)
{
    if (n >= lines_.size() || !lines_[n].open)
        return;
    // The end must be found before the erase, while the descendants still follow n.
    const std::size_t end = childrenEnd(n);
    // Lines opened inside stay remembered only as long as their parent is open.
    for (std::size_t k = n; k < end; ++k)
        opened_.erase({lines_[k].line.level, lines_[k].line.key});
    const auto sel = selected();
    lines_.erase(lines_.begin() + std::ptrdiff_t(n + 1), lines_.begin() + std::ptrdiff_t(end));
    lines_[n].open = false;
    if (sel && *sel > n)
        select(*sel >= end ? *sel - (end - n - 1) : n);
    show();
}

void TreeList::openAll(std::size_t n)
{
    if (n >= lines_.size())
        return;
    const auto sel = selected();
    const std::size_t before = lines_.size();
    // The lines below n grow as they open; walk them until past n's last descendant.
    openAt(n);
    // childrenEnd is asked again on each pass, as each opened line pushes the end further down;
    // this is how grandchildren are reached.
    for (std::size_t k = n + 1; k < childrenEnd(n); ++k)
        openAt(k);
    if (sel && *sel > n)
        select(*sel + (lines_.size() - before));
    show();
}

void TreeList::show()
{
    const long greenbar = windowSettings(w_.session()).greenbar;
    list_.rows.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto& l = lines_[i];
        Cell cell{.text = l.line.text};
        cell.level = l.line.level;
        // 0 is no box, 1 a closed line and 2 an open one.
        cell.box = !l.line.hasChildren ? 0 : l.open ? 2 : 1;
        // A setting of -1 leaves the backgrounds alone; otherwise the first, third, fifth row and
        // so on get the colour.
        if (greenbar != -1 && i % 2 == 0)
            cell.colours.background = greenbar;
        list_.rows.push_back({std::move(cell)});
    }
    if (list_.selected > static_cast<int>(lines_.size()))
        list_.selected = static_cast<int>(lines_.size());
}

// Answers true for both keys even when nothing could be opened or closed, so the hook refuses them
// in that case too.
bool TreeList::takeKey(const UiEvent& e)
{
    if (!e.modifiers.ctrl || (e.key != Key::Right && e.key != Key::Left))
        return false;
    // A click on a box names its row; the key names the highlighted line.
    std::optional<std::size_t> n = selected();
    if (e.row >= 1 && e.row <= static_cast<int>(lines_.size())) {
        n = std::size_t(e.row - 1);
        select(*n);
    }
    if (!n)
        return true;
    if (e.key == Key::Right) {
        open(*n);
        return true;
    }
    if (lines_[*n].open) {
        close(*n);
        return true;
    }
    // On a child, Ctrl+Left closes its parent and highlights it.
    for (std::size_t k = *n; k-- > 0;)
        if (lines_[k].line.level < lines_[*n].line.level) {
            close(k);
            // Needed when load() was given nested lines directly: their parent is not marked open,
            // so close() returns at once, and this still moves the highlight up.
            select(k);
            break;
        }
    return true;
}

// Stops at the first fitting line, whatever its level; when none fits, the highlight stays.
void TreeList::step(bool forward, const std::function<bool(const Line&)>& fits)
{
    const auto at = selected();
    if (!at)
        return;
    if (forward) {
        for (std::size_t k = *at + 1; k < lines_.size(); ++k)
            if (fits(lines_[k].line)) {
                select(k);
                return;
            }
    } else {
        for (std::size_t k = *at; k-- > 0;)
            if (fits(lines_[k].line)) {
                select(k);
                return;
            }
    }
}

void TreeList::toolbar()
{
    const std::string& use = list_.use;
    // Dereferences the selection unchecked, so it may be called only after selected() was tested,
    // as sibling does.
    auto level = [this] { return lines_[*selected()].line.level; };
    auto parent = [](const Line& l) { return l.branch; };
    w_.button(use + ":NextParent", "Next Parent", [=, this] { step(true, parent); }).withTip("Go to the next parent");
    w_.button(use + ":PreviousParent", "Previous Parent", [=, this] { step(false, parent); })
        .withTip("Go to the previous parent");
    // A line at the same level, not past the parent's end.
    auto sibling = [=, this](bool forward) {
        if (!selected())
            return;
        const int lv = level();
        const auto at = *selected();
        if (forward) {
            for (std::size_t k = at + 1; k < lines_.size() && lines_[k].line.level >= lv; ++k)
                if (lines_[k].line.level == lv)
                    return select(k);
        } else {
            for (std::size_t k = at; k-- > 0 && lines_[k].line.level >= lv;)
                if (lines_[k].line.level == lv)
                    return select(k);
        }
    };
    w_.button(use + ":NextSibling", "Next Sibling", [=] { sibling(true); }).withTip("Go to the next line at this level");
    w_.button(use + ":PreviousSibling", "Previous Sibling", [=] { sibling(false); })
        .withTip("Go to the previous line at this level");
    w_.button(use + ":OpenStep", "Expand", [this] {
        if (auto at = selected()) {
            open(*at);
            // After opening, the next line is the first child; on a line without children it is
            // simply the line below.
            select(*at + 1);
        }
    }).withTip("Expand this line and step down");
    w_.button(use + ":OpenAll", "Expand All", [this] {
        if (auto at = selected())
            openAll(*at);
    }).withTip("Expand everything below this line");
}

} // namespace tespr
