// A list of lines in levels (a tree): a line that holds others shows a box, and opens by its box, by
// Ctrl+Right or by the toolbar, and closes by its box or Ctrl+Left. A line's children are read only when it
// opens, so a tree over files holds what the user opened; the lines opened are remembered by key, so that a
// tree built anew opens them again and highlights the line highlighted before.
//
//   TreeList tree(w, "?Tree", [&](const TreeList::Line& parent) { return itemsOf(parent.key); });
//   tree.load({{.text = "Pay Packages"}, {.text = "Crew", .level = 1, .key = "7", .branch = true, .hasChildren = true}});
//   tree.toolbar();
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/Window.h"

namespace tespr {

class TreeList {
public:
    struct Line {
        std::string text;
        int level = 0;              // 0 the top; children sit one level below their parent
        std::string key;            // what the line stands for; with its level it names the line in a rebuild
        bool branch = false;        // a line that may hold others (the toolbar's "parent")
        bool hasChildren = false;   // it holds some now: it shows a box
    };
    // The children of a line, in the order shown; asked each time the line opens.
    using Children = std::function<std::vector<Line>(const Line&)>;

    TreeList(WindowManager& w, std::string use, Children children, std::string header = {});

    // Puts in the top lines anew. Lines opened before are opened again, and the line highlighted before
    // (same level and key) is highlighted again; otherwise the first line is.
    void load(std::vector<Line> top);

    std::size_t size() const { return lines_.size(); }
    const Line& line(std::size_t n) const { return lines_.at(n).line; }
    bool isOpen(std::size_t n) const { return lines_.at(n).open; }
    // The highlighted line, counted from 0; nothing when the tree is empty.
    std::optional<std::size_t> selected() const;
    void select(std::size_t n);

    void open(std::size_t n);
    void close(std::size_t n);
    // Opens line n and every line below it.
    void openAll(std::size_t n);

    // The navigation buttons, built where the window builds them next: next and previous parent, next and
    // previous line at the same level, open the line and step down, open everything below the line.
    void toolbar();

    Control& control() { return list_; }
    const Control& control() const { return list_; }

private:
    struct Shown {
        Line line;
        bool open = false;
    };
    using Mark = std::pair<int, std::string>;
    void show();
    std::size_t childrenEnd(std::size_t n) const;
    void openAt(std::size_t n);
    void step(bool forward, const std::function<bool(const Line&)>& fits);
    bool takeKey(const UiEvent& e);

    WindowManager& w_;
    Control& list_;
    Children children_;
    std::vector<Shown> lines_;
    std::set<Mark> opened_;
};

} // namespace tespr
