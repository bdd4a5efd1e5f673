// The hand-filled list: values shown through pictures, the browses' shading, sorting by value with the
// highlighted row kept, and the order the rows were added given back.
#include <gtest/gtest.h>

#include "platform/session/Session.h"
#include "platform/window/ListRows.h"

namespace tespr {
namespace {

using Texts = std::vector<std::string>;

// The constructor body runs after s, w and rows have been built, so the shading colour 42 reaches
// the session settings later than the list itself. The tests therefore depend on that colour being
// read when rows are shown, not when the list is made.
struct HandList : ::testing::Test {
    HandList() { windowSettings(s).greenbar = 42; }
    // Reads the rows held by the control, so it gives what was last shown, top to bottom in the
    // order now on screen, not the order added.
    Texts column(std::size_t c) const
    {
        Texts out;
        for (auto& r : rows.control().rows)
            out.push_back(r.at(c).text);
        return out;
    }
    // The order of these members matters: the window manager is built on the session and the list
    // on the window, so neither may move above what it uses.
    Session s;
    WindowManager w{s, "Rows", "Rows"};
    ListRows rows{w, "?Rows", {{.header = "Name"}, {.header = "Hours", .picture = "@n5.1"},
                               {.header = "Date", .picture = "@d2"}, {.header = "Rate", .picture = "@n6.2"},
                               {.header = "", .sortable = false, .coloured = false, .icon = true}}};
};

std::int64_t day(int y, int m, int d) { return Date::fromYmd(y, m, d).dayNumber(); }

TEST_F(HandList, ShowsValuesThroughPicturesShadedAsBrowsesAre)
{
    // The picture @n5.1 is five characters wide with one decimal, so the whole number 9 comes out
    // as two blanks and 9.0.
    rows.add({.values = {std::string("Smith"), std::int64_t(9), day(2024, 3, 1), 12.5, std::string()},
              .icons = {"", "", "", "", "~Checkon.ico"}});
    // Four values for five columns: the icon column is left without one. The date number 0 stands
    // for no date and fills its ten places with blanks.
    rows.add({.values = {std::string("Jones"), std::int64_t(10), std::int64_t(0), Decimal("7.25")},
              .colours = {.text = 255, .background = 7}, .weight = 700});
    // Texts given with a row take the place of the formatted values, even where they are empty:
    // the 31 December date is set here, yet column 2 shows nothing.
    rows.add({.values = {std::string("Adams"), std::int64_t(1), day(2023, 12, 31), 0.0},
              .texts = {"A.", "one", "", "", ""}});
    rows.show();
    EXPECT_EQ(column(0), (Texts{"Smith", "Jones", "A."}));
    EXPECT_EQ(column(1), (Texts{"  9.0", " 10.0", "one"}));
    EXPECT_EQ(column(2), (Texts{" 3/01/2024", "          ", ""}));       // no date: blank
    EXPECT_EQ(column(3), (Texts{" 12.50", "  7.25", ""}));
    auto& list = rows.control().rows;
    EXPECT_EQ(list[0][4].icon, "~Checkon.ico");
    EXPECT_EQ(list[0][0].colours.background, 42);
    EXPECT_EQ(list[0][4].colours.background, -1);     // not a coloured column
    EXPECT_EQ(list[1][0].colours, (Colours{.text = 255, .background = 7}));
    EXPECT_EQ(list[2][1].colours.background, 42);
    EXPECT_EQ(list[1][3].weight, 700);
    EXPECT_EQ(list[2][3].weight, 0);
    // These labels are what a sort expression names, counted from COL1. The last column is not
    // sortable and so has no label.
    EXPECT_EQ(rows.control().columns[0].field, "COL1");
    EXPECT_EQ(rows.control().columns[4].field, "");

    // Shading moves to the second row, which keeps its own background 7. The variable list refers
    // to the control's vector, so it sees the rows as shown again.
    rows.shadeEvenRows().show();
    EXPECT_EQ(list[0][0].colours.background, -1);
    EXPECT_EQ(list[2][0].colours.background, -1);
    EXPECT_EQ(rows.control().rows[1][0].colours.background, 7);
}

TEST_F(HandList, EachCellKeepsItsOwnColoursWhereverTheRowIsSorted)
{
    rows.add({.values = {std::string("Smith"), std::int64_t(9)}});
    // Two cell colours for five columns. A cell's own set replaces the row's as a whole: column 0
    // does not take over the row's text colour 5. Shading then fills a background still unset, as
    // in column 1.
    rows.add({.values = {std::string("Adams"), std::int64_t(1)},
              .colours = {.text = 5},
              .cellColours = {{.background = 0xFF}, {.text = 0xFF00, .selectedText = 3}}});
    // Hours 1 sorts before 9, so Adams moves from second to first and lands on a shaded line,
    // while Smith drops to an unshaded one.
    rows.sort("+COL2");
    const auto& adams = rows.control().rows[0];
    EXPECT_EQ(adams[0].text, "Adams");
    EXPECT_EQ(adams[0].colours, (Colours{.background = 0xFF}));             // its own background, not the shading
    EXPECT_EQ(adams[1].colours, (Colours{.text = 0xFF00, .background = 42, .selectedText = 3}));
    EXPECT_EQ(adams[2].colours, (Colours{.text = 5, .background = 42}));    // past its own: the row's
    EXPECT_EQ(rows.control().rows[1][0].colours, Colours{});
}

TEST_F(HandList, SortsByValueKeepingTheHighlightedRow)
{
    const struct {
        const char* name;
        std::int64_t hours, date;
        double rate;
    } data[] = {{"smith", 9, day(2024, 3, 1), 12.5}, {"Jones", 10, day(2023, 1, 2), 7.25},
                {"adams", 100, day(2023, 12, 31), 12.5}, {"Smith", 9, day(2022, 6, 30), -3}};
    for (auto& d : data)
        rows.add({.values = {std::string(d.name), d.hours, d.date, d.rate, std::string()}});
    rows.show();
    // Counts from 0 in the order added, whereas the control's selected counts from 1 down the
    // screen. After "+COL2" Jones is still row 1 here but stands at 3 on the control.
    rows.select(1);                      // Jones
    struct Case {
        const char* expression;
        Texts names;
    };
    const Case cases[] = {
        {"+COL2", {"smith", "Smith", "Jones", "adams"}},       // 9 < 10 < 100, not as text
        {"-COL2", {"adams", "Jones", "smith", "Smith"}},       // ties in the order added
        {"+COL3", {"Smith", "Jones", "adams", "smith"}},       // by date, not by "mm/dd/yyyy"
        {"+UPPER(COL1)", {"adams", "Jones", "smith", "Smith"}},
        {"+COL1", {"Jones", "Smith", "adams", "smith"}},       // as stored
        {"-COL4,+UPPER(COL1)", {"adams", "smith", "Jones", "Smith"}},
        {"+COL9,-col2", {"adams", "Jones", "smith", "Smith"}}, // a label the list lacks is passed over
        {"", {"smith", "Jones", "adams", "Smith"}},            // the order added
    };
    // The cases run one after another on the same list. "+COL3" leaves Smith above smith, yet
    // "+UPPER(COL1)" then expects smith first, so ties go by the order added and not by the
    // previous arrangement.
    for (auto& k : cases) {
        SCOPED_TRACE(k.expression);
        rows.sort(k.expression);
        EXPECT_EQ(column(0), k.names);
        EXPECT_EQ(rows.selected(), 1u);
        EXPECT_EQ(column(0).at(std::size_t(rows.control().selected - 1)), "Jones");
        // Shading belongs to the place on screen, not to the row, so it is the same after each
        // sort.
        EXPECT_EQ(rows.control().rows[0][0].colours.background, 42);
        EXPECT_EQ(rows.control().rows[1][0].colours.background, -1);
    }
    // Rows put in again keep the order in force.
    rows.sort("+COL2");
    rows.clear();
    // Negated hours give -100, -10, -9 and -9, so the expected order differs from the one before
    // clear().
    for (auto& d : data)
        rows.add({.values = {std::string(d.name), d.hours * -1, d.date, d.rate, std::string()}});
    rows.show();
    EXPECT_EQ(column(0), (Texts{"adams", "Jones", "smith", "Smith"}));
}

} // namespace
} // namespace tespr
