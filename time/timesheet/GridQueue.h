// The weekly and bi-weekly grids: a queue of rows, one per distribution, each with the hours of up to 14
// days. The hours lines a grid stands for stay in the file while it is edited (a killed session or a failed
// write-back loses nothing); the write-back replaces them in one transaction.
#pragma once

#include <array>
#include <string_view>
#include <string>
#include <vector>

#include "platform/window/Colours.h"
#include "suite/tesdata/PRTIMDET.h"

namespace tespr {

class Session;
struct PRTIMHD;
struct PRBATCH;

inline constexpr int gridMaxDays = 14;

// One row. `line` holds the distribution: every field of the grouping rule, the description, the change
// order and the equipment charge of the first line read; its date, hours, earnings and ids mean nothing.
struct GridRow {
    PRTIMDET line;
    std::array<Decimal, gridMaxDays> reg{}, ovt{}, prem{}, units{};
    std::array<Date, gridMaxDays> date{};
    std::array<Short, gridMaxDays> inputOrder{};
    std::string changeOrderDescription;  // 40
    // What the list shows: three stacked texts and the rates (0 for a user who may not see pay).
    std::string distribution, distribution2, distribution3;
    double regRated = 0, ovtRated = 0, premRated = 0;
    // Colours of the list's cells: the texts, the rates, then each day's hours.
    std::array<Colours, 2 + gridMaxDays> colours{};
};

struct GridQueue {
    int mode = 0;                        // 0 none (the file alone holds the lines), 1 weekly, 2 bi-weekly
    std::vector<GridRow> rows;
    std::size_t current = 0;             // the row the line forms edit (rows.size() while adding)
    GridRow buffer;                      // the line forms' row in edit
    std::vector<ULong> held;             // DetailIDs of the file lines the rows stand for
    std::vector<std::string> heldImages; // their stored images as read, in the order of `held`
    bool sortedByDistribution = false;   // how the build ordered the rows, for a rebuild
    Long timesheetId = 0;
    bool seesPay = false;

    int days() const { return mode == 2 ? 14 : 7; }
};

// The grid's day d (1-based) of a grid of n days ending on `end`.
inline Date gridDay(Date end, int n, int d) { return end - (n - d); }

// The 41 attributes that keep two lines in separate rows.
bool sameDistribution(const PRTIMDET& a, const PRTIMDET& b);
// " (name)" of a job or cost code in a line's text: cut to 20 characters, 15 when it is all capitals
// (they run wider), and marked "...)" when cut.
std::string nameInParentheses(std::string_view name);
// The three display texts and the display rates of a row.
void SetTempQTexts(Session& s, GridRow& row, bool seesPay);

// Builds the grid of `days` (7 or 14) from the timesheet's hours lines of the period; the lines stay in the
// file. False (queue empty, mode 0, message shown) when a file error stops it.
bool MakeTempQ(Session& s, GridQueue& q, const PRTIMHD& header, int days, bool sortByDistribution);
// Writes the queue back: the held lines are replaced by one line per row and day with hours or units, the
// batch's input-order counter advanced alone, all in one transaction. On failure everything is rolled back,
// the queue is kept and false is answered (message shown). When another user changed or deleted a held
// line meanwhile, nothing is written either: the grid is built again from the file and false is answered.
bool MakePRTimDet(Session& s, GridQueue& q, const PRTIMHD& header, UShort batchId);

// Sums of the rows as the write-back would write them, for the totals while a grid is held.
struct GridSums {
    Decimal reg, ovt, prem, earnings;
};
GridSums gridSums(const GridQueue& q);

// Column headers of the two grids: day name and month/day for each day ending on `end`.
struct GridHeaders {
    std::array<std::string, 7> weeklyNames, weeklyDates;
    std::array<std::string, 14> biWeeklyNames, biWeeklyDates;
};
GridHeaders SetGridHeaders(Date end);
// Greenbar: every cell of the rows at odd positions (1st, 3rd, ...) takes `greenbar` as background, of the
// others -1; the cells' other colours stay.
void ColourGridRows(GridQueue& q, long greenbar);

} // namespace tespr
