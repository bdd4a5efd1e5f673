// The union list and form: rights, delete questions, the tables of a union and the activity log.
#include <gtest/gtest.h>

#include "setup/paytables/Codes.h"
#include "setup/paytables/Crafts.h"
#include "platform/data/FileSource.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/setup/paytables/WindowTest.h"

namespace tespr {

namespace {

struct Unions : WindowTest {
    Unions()
    {
        c.add(PRUNHD{.UNIONID = 7, .Description = "Local 7 Carpenters"});
        c.add(PRUNTABL{.UNIONID = "7", .TABLEID = 12, .Description = "Journeyman"});
        c.add(PRUNTABL{.UNIONID = "8", .TABLEID = 13, .Description = "Other union"});
    }
    void user(Byte unions, Byte wages)
    {
        c.add(USERFILE{.USERID = "JQ", .FirstName = "Jo", .LastName = "Quinn", .ChangeUnions = unions,
                       .ViewWageRates = wages});
    }
};

TEST_F(Unions, UnionRightGuardsChangesAndWageRightGuardsPayIncreases)
{
    user(0, 1);
    ui.on("BrowsePRUnHd").press("&Add").press("&Delete").press("Global Pay Rate Increases").press("Close");
    ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to the Union file.");
    ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to the Union file.");
    ui.on("GlobalPayIncrease").press("&Close");
    EXPECT_EQ(run(BrowsePRUnHd), RequestCompleted);
    EXPECT_EQ(c.count<PRUNHD>(), 1);
}

TEST_F(Unions, UserWithoutTheWageRightIsToldWhy)
{
    user(1, 0);
    ui.on("BrowsePRUnHd").press("Global Pay Rate Increases").press("Close");
    ui.expectMessage("Insufficient Access Level",
                     "User Jo Quinn is not allowed to view or modify|employee wage rate information.");
    run(BrowsePRUnHd); // the pay increase window is not scripted: opening it would fail the test
}

TEST_F(Unions, DeletingAUnionAsksAndLogsFirst)
{
    user(1, 1);
    ui.on("BrowsePRUnHd").pick("Local 7 Carpenters").press("&Delete").press("&Delete").press("Close");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    run(BrowsePRUnHd);
    EXPECT_EQ(c.count<PRUNHD>(), 0);
    EXPECT_EQ(log(), (Lines{"Deleted Union (7) Local 7 Carpenters"}));
}

TEST_F(Unions, AddedAndUnchangedUnionsLogAsTheyShould)
{
    ui.on("UpdatePRUnHd")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Union");
            EXPECT_TRUE(w.control("?Tables").rows.empty());
        })
        .type("?PRUH:UNIONID", "9")
        .type("?PRUH:Description", "Local 9 Electricians")
        .press("&OK");
    EXPECT_EQ(run(UpdatePRUnHd, InsertRecord), RequestCompleted);
    loadUnion(7);
    ui.on("UpdatePRUnHd")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Union");
            EXPECT_TRUE(w.control("?PRUH:UNIONID").disabled);   // its tables hold the number
        })
        .press("&OK");
    EXPECT_EQ(run(UpdatePRUnHd, ChangeRecord), RequestCompleted);
    EXPECT_EQ(log(), (Lines{"Added Union (9) Local 9 Electricians"}));
}

TEST_F(Unions, TablesOfTheUnionAreListedAndDeletedAfterTheQuestion)
{
    loadUnion(7);
    ui.on("UpdatePRUnHd")
        .check([](Window& w) {
            auto& rows = w.control("?Tables").rows;
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0][1].text, "Journeyman");
            EXPECT_FALSE(w.control("?SendToTables").disabled);
        })
        .pick("Journeyman").press("?DeleteTable").press("?DeleteTable").press("Cancel");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    run(UpdatePRUnHd, ChangeRecord);
    EXPECT_EQ(c.count<PRUNTABL>(), 1);
    EXPECT_EQ(log(), (Lines{"Deleted Table (12) Journeyman from Union (7) Local 7 Carpenters"}));
}

} // namespace
} // namespace tespr
