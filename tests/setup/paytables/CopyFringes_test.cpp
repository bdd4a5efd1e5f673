// Picking the fringe table to copy lines from: a tree of tables that open onto their lines.
#include <gtest/gtest.h>

#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/Codes.h"

namespace tespr {
namespace {

using Rows = std::vector<std::string>;

// Plays the CopyFrings window over a ready-made list of three tables, two with three lines and one
// with none. The list sits in a session slot, which the window reads and updates, so the tests can
// look at the open or closed state of its rows after the window has gone. The chosen table number
// comes back in DECIMALVARIABLE.
struct CopyFringesWindow : ::testing::Test {
    CopyFringesWindow()
    {
        s.setUi(ui);
        // A distinct bar colour, so that the check on alternate rows can tell it from the default
        // of -1.
        windowSettings(s).greenbar = 0xC0FFC0;
        auto& rows = s.slot<FringeCopyList>().rows;
        auto table = [&](ULong id, const char* text, int lines) {
            rows.push_back({.EXPAND = 1, .TABLEID = id, .DESCRIPTION = text});   // left open by a last use
            for (int i = 1; i <= lines; ++i)
                rows.push_back({.EXPAND = 2, .TABLEID = id, .FRINGEID = ULong(i),
                                .DESCRIPTION = "    (" + std::to_string(i) + ") Line " + std::to_string(id * 10 + i),
                                .TYPE = "Hours Worked", .PAIDBY = "Employer", .REGRATE = Decimal(std::string_view("1.250")),
                                .OVTRATE = i == 1 ? Decimal(0) : Decimal(std::string_view("1.875"))});
        };
        table(7, "Union 1 Table 7 - Carpenters", 3);
        table(9, "Union 1 Table 9 - Laborers", 3);
        table(12, "Union 2 Table 12 - Empty", 0);
    }
    int run()
    {
        // Cleared before each run, so a table number found afterwards was put there by this run.
        s.DECIMALVARIABLE = Decimal(0);
        CopyFringes(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Collects the text of one column for the rows now visible; column 1 is the description,
    // column 0 holds the plus or minus icon.
    static Rows column(Window& w, std::size_t col = 1)
    {
        Rows out;
        for (auto& r : w.control("?List").rows)
            out.push_back(r[col].text);
        return out;
    }

    Session s;
    ScriptUi ui;
};

TEST_F(CopyFringesWindow, OpeningATableShowsItsLinesAndALinePicksItsTable)
{
    ui.on("CopyFringes")
        .check([](Window& w) {
            // Three rows and no lines: the window closes the tables that the list had marked as
            // open.
            EXPECT_EQ(column(w), (Rows{"Union 1 Table 7 - Carpenters", "Union 1 Table 9 - Laborers",
                                       "Union 2 Table 12 - Empty"}));
            EXPECT_EQ(w.control("?List").rows[0][0].icon, "~BrowsePlus.ico");
            EXPECT_EQ(w.control("?List").selected, 1);
        })
        .pick("Union 1 Table 9 - Laborers")
        .click("?List", Key::MouseLeft)
        .check([](Window& w) {
            auto& list = w.control("?List");
            EXPECT_EQ(column(w), (Rows{"Union 1 Table 7 - Carpenters", "Union 1 Table 9 - Laborers",
                                       "    (1) Line 91", "    (2) Line 92", "    (3) Line 93",
                                       "Union 2 Table 12 - Empty"}));
            EXPECT_EQ(list.rows[1][0].icon, "~BrowseMinus.ico");
            EXPECT_EQ(list.rows[2][4].text, "  1.250");
            EXPECT_EQ(list.rows[2][5].text, "");                       // zero rates show blank
            EXPECT_EQ(list.rows[0][1].colours.background, -1);
            EXPECT_EQ(list.rows[1][1].colours.background, 0xC0FFC0);  // second, fourth, ... rows
        })
        .pick("    (2) Line 92")
        .click("?List", Key::MouseLeft)                                 // a line opens nothing
        .check([](Window& w) { EXPECT_EQ(w.control("?List").rows.size(), 6u); })
        .press("&Select");
    EXPECT_EQ(run(), RequestCompleted);
    EXPECT_EQ(s.DECIMALVARIABLE, Decimal(9));
}

TEST_F(CopyFringesWindow, SpaceOpensAndClosesTheHighlightedTableAsTheClickDoes)
{
    // The space goes to the list as if typed at its locator, and it opens a table just as a click
    // does.
    ui.on("CopyFringes")
        .pick("Union 1 Table 7 - Carpenters")
        .locate(" ")
        .check([](Window& w) { EXPECT_EQ(w.control("?List").rows.size(), 6u); })
        .pick("    (3) Line 73")
        .locate(" ")                                                     // a line opens nothing
        .check([](Window& w) { EXPECT_EQ(w.control("?List").rows.size(), 6u); })
        .pick("Union 1 Table 7 - Carpenters")
        .locate(" ")
        .check([](Window& w) {
            EXPECT_EQ(column(w), (Rows{"Union 1 Table 7 - Carpenters", "Union 1 Table 9 - Laborers",
                                       "Union 2 Table 12 - Empty"}));
        })
        .press("&Cancel");
    EXPECT_EQ(run(), RequestCancelled);
    // Closing the table is written back to the slot as 0, in place of the 1 it was seeded with.
    EXPECT_EQ(s.slot<FringeCopyList>().rows[0].EXPAND, 0);
}

TEST_F(CopyFringesWindow, ExpandAndCollapseAllAndCancelChoosesNothing)
{
    ui.on("CopyFringes")
        .press("?ExpandAll")
        .check([](Window& w) { EXPECT_EQ(w.control("?List").rows.size(), 9u); })   // the empty table opens to nothing
        .press("?CollapseAll")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?List").rows.size(), 3u);
            // Marks a cell by hand. Rebuilding the list would write the real description over it,
            // so the mark shows whether the second collapse left the rows alone.
            w.control("?List").rows[0][1].text = "kept";              // no rebuild when nothing changes
        })
        .press("?CollapseAll")
        .check([](Window& w) { EXPECT_EQ(w.control("?List").rows[0][1].text, "kept"); })
        .press("&Cancel");
    EXPECT_EQ(run(), RequestCancelled);
    EXPECT_EQ(s.DECIMALVARIABLE, Decimal(0));
    // Expanding and collapsing touch table rows only; lines keep their 2.
    for (auto& r : s.slot<FringeCopyList>().rows)
        EXPECT_EQ(r.EXPAND, r.FRINGEID ? 2 : 0);
}

} // namespace
} // namespace tespr
