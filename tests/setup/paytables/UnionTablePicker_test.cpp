// The union fringe benefit table picker: general tables only unless asked, the union names, picking.
#include <gtest/gtest.h>

#include "platform/window/ScriptUi.h"
#include "setup/paytables/Deductions.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

using Lines = std::vector<std::string>;

// Of the three tables, the one numbered 20 belongs to a job. Union 9 has no record of its own, so
// table 10 shows how a missing union name is handled.
struct UnionTablePicker : ::testing::Test {
    UnionTablePicker()
    {
        s.setUi(ui);
        c.add(PRUNHD{.UNIONID = 7, .Description = "Local 7 Carpenters"});
        c.add(PRUNTABL{.UNIONID = "7", .TABLEID = 30, .Description = "Apprentice"});
        c.add(PRUNTABL{.UNIONID = "7", .TABLEID = 20, .Description = "Hospital job", .JobID = "J-100"});
        c.add(PRUNTABL{.UNIONID = "9", .TABLEID = 10, .Description = "Journeyman"});
    }
    // Covers both ways of opening the list: SelectRecord to pick a table, NoRequest as from a
    // menu. The same Close button answers differently in the two.
    int run(int request)
    {
        s.GLOBALREQUEST = request;
        BrowsePRUnTabl(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Puts a bar before each cell and leaves the text untrimmed, so blanks in front of a number
    // and an empty last cell both show in the comparison.
    static Lines rows(Window& w)
    {
        Lines out;
        for (auto& r : w.control("?Browse:1").rows) {
            std::string line;
            for (auto& cell : r)
                line += "|" + cell.text;
            out.push_back(line);
        }
        return out;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(UnionTablePicker, JobTablesAppearOnlyWhenAskedFor)
{
    ui.on("BrowsePRUnTabl")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Union Fringe Benefit Tables");
            // The rows follow the table number, not the order of adding. Table 10 keeps its place
            // with an empty name, which is why its line ends in a bar.
            EXPECT_EQ(rows(w), (Lines{"|    10|Journeyman|9|", "|    30|Apprentice|7|Local 7 Carpenters"}));
            for (const char* use : {"?Insert", "?Change", "?Delete", "?Help"})
                EXPECT_TRUE(w.control(use).hidden) << use;
            EXPECT_FALSE(w.control("?Select").hidden);
        })
        .type("?IncludeJob", "1")
        .check([](Window& w) {
            // Ticking the box refills the open list, and the job's table 20 takes its place
            // between 10 and 30.
            EXPECT_EQ(rows(w), (Lines{"|    10|Journeyman|9|", "|    20|Hospital job|7|Local 7 Carpenters",
                                      "|    30|Apprentice|7|Local 7 Carpenters"}));
        })
        .pick("Hospital job")
        .press("&Select");
    EXPECT_EQ(run(SelectRecord), RequestCompleted);
    // The picked table is handed back through the session's buffer.
    EXPECT_EQ(s.buffer<PRUNTABL>().TABLEID, 20);
}

TEST_F(UnionTablePicker, WithoutJobCostTheJobTablesAreNeverOffered)
{
    // Set before the window opens, which then hides the box. The two general tables remain, and
    // the user has no way to bring in the third.
    s.slot<ProductVariant>().GENERIC = 1;
    ui.on("BrowsePRUnTabl")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?IncludeJob").hidden);
            EXPECT_EQ(w.control("?Browse:1").rows.size(), 2u);
        })
        .press("Close");
    // Closing a list that was opened to pick from counts as cancelled, so the caller knows that no
    // table was chosen.
    EXPECT_EQ(run(SelectRecord), RequestCancelled);
}

TEST_F(UnionTablePicker, OpenedFromAMenuHasNoSelectAndCloseCompletes)
{
    ui.on("BrowsePRUnTabl")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?Select").hidden);
            EXPECT_FALSE(w.control("?IncludeJob").hidden);
        })
        .press("Close");
    // Nothing was asked for here, so plain Close is a normal end and not a cancelled choice.
    EXPECT_EQ(run(NoRequest), RequestCompleted);
}

} // namespace
} // namespace tespr
