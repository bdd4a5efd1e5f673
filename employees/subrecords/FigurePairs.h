// The figure-pair rules the period-figure editors share. A figure pair is a calculated figure that posting
// keeps and the user figure beside it that reports read; a cell shows the user figure, turns green with a
// restore tip while the two differ, and Ctrl+click or Restore All puts the calculated figure back. A row
// with quarters keeps its year user figure at the sum of the quarters. Fields are found by name in the
// record's schema, so an editor lists its rows, not its fields.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Records.h"
#include "platform/window/Form.h"

namespace tespr {

// The font colour of an edited figure: RGB 0, 128, 0.
inline constexpr long editedFigureColour = 0x008000;
// The note every period-figure editor shows.
inline constexpr const char* editedFiguresNote = "Figures displayed in green have been modified by the user.";

// "Ctrl-Click to restore value of 1,234.50": the calculated figure with two places, grouped, a leading
// minus when negative, no leading blanks.
std::string restoreTip(const Decimal& calculated);

class FigureGrid {
public:
    template <class R>
    FigureGrid(FormWindow& w, R& record) : FigureGrid(w, schemaOf<R>(), &record)
    {
    }
    FigureGrid(FormWindow& w, const Schema& schema, void* record);

    // The picture of the cells; "@n-19.2b" unless changed before the rows are built.
    std::string picture = "@n-19.2b";
    // Set before the rows are built: the year cells of quarter rows are read-only (never typed, out of the
    // Tab order) instead of disabled, so that Ctrl+click can still put their calculated figure back.
    bool yearsRestore = false;

    // A row of four quarter cells and a year cell over the pairs `periods[i]` (each with "User" after it for
    // the user figure). The year cell shows the total of the quarters and is disabled (see yearsRestore).
    void row(std::string label, const std::array<std::string, 5>& periods);
    // The same over the pairs named Q1 + stem ... Q4 + stem, YTD + stem.
    void row(std::string label, std::string_view stem);
    // A row with only a year cell, typed directly, over the pair `name`, `name` + "User".
    Control& yearRow(std::string label, std::string_view name);
    // A year figure that is no pair: typed, never coloured or restored.
    Control& singleFigure(std::string label, std::string_view name);
    // Pairs Restore All puts back though no cell shows them: Q1 + stem ... YTD + stem.
    void restoresAlso(std::string_view stem);
    // The "Restore All Calculated Figures" button (its text as the editor spells it).
    Control& restoreAllButton(std::string text = "Restore All Calculated Figures");

    // Colour and tip of every cell, as at opening.
    void refreshAll();
    // Copies every calculated figure into its user figure, years as they are (not summed).
    void restoreAll();
    // The cell of a user figure by its field name ("Q1FedGrossUser"); throws for one the grid has not.
    Control& cell(std::string_view userField);

private:
    struct Pair {
        int calc = -1, user = -1;          // field numbers in the schema
        Control* cell = nullptr;           // none for pairs no cell shows
        int row = -1;                      // the quarter row it belongs to
        bool year = false;
    };
    int field(std::string_view name) const;
    Pair makePair(std::string_view calcName, std::string_view userName);
    bool edited(const Pair& p) const;
    void restore(const Pair& p);
    void refresh(const Pair& p);
    Binding bindField(int f);
    Control& addCell(Pair& p, std::string use);
    void accepted(std::size_t pair);

    FormWindow& w_;
    const Schema& schema_;
    void* record_;
    std::vector<Pair> pairs_;
    std::vector<std::array<std::size_t, 5>> rows_;   // pair indexes: four quarters and the year
};

// What every period-figure editor shares besides its grid: the user's right to change the employee's
// rows (a refusal answers 2 and opens nothing), a refused delete request, the year typed on a new row and
// shown otherwise, and the note on green figures. False when the editor must not open.
bool openFigureEditor(FormWindow& w, int request);
Control& yearField(FormWindow& w, int request, UShort& year);
Control& editedFiguresNoteText(FormWindow& w);
// A second row for the same year is refused with a message naming the year; the year entry keeps the focus.
Reply refuseSecondYear(FormWindow& w, bool onFile, int year);

} // namespace tespr
