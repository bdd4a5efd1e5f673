// The year figures of the state and local tax forms: the chosen year's user figures per quarter and for the
// year, one row per figure, and beside them the month's amounts of the tax row, shown for the current year
// only. Private to the employee's row forms.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"

namespace tespr {

class DetailList;
class ListRows;
class WindowManager;
class Control;

struct YearFigureRow {
    std::string label;
    std::array<std::string, 5> year;      // the four quarters and the year, as shown
    std::string month;                    // the month's amount as shown; blank = none
};
std::string shownFigure(const Decimal& v);
std::string shownFigure(double v);
// The five user figures of a pair family as shown.
template <class T>
std::array<std::string, 5> shownFigures(const T& q1, const T& q2, const T& q3, const T& q4, const T& ytd)
{
    return {shownFigure(q1), shownFigure(q2), shownFigure(q3), shownFigure(q4), shownFigure(ytd)};
}

class YearFigureGrid {
public:
    // Builds the grid ("?Figures") and the hidden month group ("?MonthToDate" with "?MonthFigures").
    explicit YearFigureGrid(WindowManager& w);
    ~YearFigureGrid();
    // The rows of the chosen year, the month group shown when it is the current year; no rows = no year.
    void show(const std::vector<YearFigureRow>& rows, bool currentYear);
    // Shows `rows()` of the year chosen in `years` whenever that list is filled or its selection moves.
    void follow(WindowManager& w, DetailList& years, std::function<void()> refresh);

private:
    std::unique_ptr<ListRows> year_, month_;
    Control* monthGroup_ = nullptr;
};

} // namespace tespr
