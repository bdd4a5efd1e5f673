// A list filled by hand from rows in memory (a queue): each row holds typed values, one per column, shown
// through the column's picture and shaded as the browses are; a click on a column header sorts the rows by
// value (numbers, dates and times as such, not as shown), and the highlighted row stays highlighted
// wherever the sort puts it. A left click on an icon column can answer for the row clicked.
//
//   ListRows tables(w, "?Tables", {{.header = "Table", .picture = "@n_6"}, {.header = "Description"}});
//   tables.add({.values = {std::int64_t(PRUT.TABLEID), clip(PRUT.Description.str())}});
//   tables.show();
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Schema.h"
#include "platform/window/Window.h"

namespace tespr {

class ListRows {
public:
    struct Column {
        std::string header;
        std::string picture;            // how its values are shown; blank = as they are
        int width = 0;
        bool sortable = true;           // a header click sorts by it
        bool coloured = true;           // takes the shading of the shaded rows
        bool icon = false;              // shows the row's icon for the column
    };
    struct Row {
        std::vector<Value> values;              // one per column; dates and times as their numbers
        std::vector<std::string> texts = {};    // shown instead of the values' pictures, when the row has them
        std::vector<std::string> icons = {};    // per column; fewer than the columns = none for the rest
        Colours colours = {};                   // of all its cells; a background here wins over the shading
        std::vector<Colours> cellColours = {};  // per column, instead of `colours`; fewer = `colours` for the rest
        int weight = 0;                         // font weight of all its cells; 0 = the list's own
        std::vector<int> cellWeights = {};      // per column, instead of `weight`; fewer = `weight` for the rest
    };

    ListRows(WindowManager& w, std::string use, std::vector<Column> columns);
    ~ListRows();
    ListRows(const ListRows&) = delete;
    ListRows& operator=(const ListRows&) = delete;

    // The rows are numbered from 0 in the order they were added, until the next clear().
    void clear();
    std::size_t add(Row row);
    Row& row(std::size_t n) { return rows_.at(n); }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

    // Puts the rows into the list in the current order, shaded, the highlighted row kept where it still is.
    void show();
    // The highlighted row's number; nothing when none is.
    std::optional<std::size_t> selected() const;
    void select(std::size_t n);
    // Highlights the first row shown (none when the list is empty).
    void selectFirst();
    // The rows' numbers in the order shown.
    const std::vector<std::size_t>& shown() const { return shown_; }

    // Shades the second, fourth ... rows instead of the first, third ...
    ListRows& shadeEvenRows()
    {
        shadeEven_ = true;
        return *this;
    }
    // Orders the rows by an order expression over the columns' labels ("-UPPER(COL2),+COL1") and shows
    // them; a blank expression gives back the order in which they were added.
    void sort(const std::string& expression);
    // A left click on a cell of an icon column highlights its row and hands `h` the row's number (a tag
    // mark flips); a click elsewhere in the list is left to the window.
    ListRows& onIconClick(std::function<void(std::size_t row)> h);
    // The label that names column n (from 1) in an order expression; blank when it cannot be sorted.
    std::string label(int n) const;

    Control& control() { return list_; }
    const Control& control() const { return list_; }

private:
    struct Level {
        std::size_t column;
        bool descending;
        bool noCase;
    };
    std::vector<Level> parse(const std::string& expression) const;
    void order();

    WindowManager& w_;
    Control& list_;
    std::vector<Column> columns_;
    std::vector<Row> rows_;
    std::vector<std::size_t> shown_;
    std::vector<Level> levels_;
    bool shadeEven_ = false;
    std::unique_ptr<WindowService> sorter_;
    std::function<void(std::size_t)> iconClick_;
};

} // namespace tespr
