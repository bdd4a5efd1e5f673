// The union list and form: rights, delete questions, the tables of a union and the activity log.
#include <gtest/gtest.h>

#include "setup/paytables/Codes.h"
#include "setup/paytables/Crafts.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/USERFILE.h"
#include "platform/runtime/Strings.h"
#include "tests/setup/paytables/WindowTest.h"

namespace tespr {

namespace {

// Table 13 belongs to union 8 and must stay out of sight and unchanged whenever union 7 is worked
// on. Union 8 itself has no record here, so a test that needs its number to be taken adds one.
// There is no user record either: each test adds one for "JQ" with the rights it is about.
struct Unions : WindowTest {
    Unions()
    {
        c.add(PRUNHD{.UNIONID = 7, .Description = "Local 7 Carpenters"});
        c.add(PRUNTABL{.UNIONID = "7", .TABLEID = 12, .Description = "Journeyman"});
        c.add(PRUNTABL{.UNIONID = "8", .TABLEID = 13, .Description = "Other union"});
    }
    // The union right is the fringe right.
    void user(Byte unions, Byte wages)
    {
        // Both rights get the same value, so a test that has to tell them apart adds its own
        // record instead. The first and last name appear in the message about wage rates.
        c.add(USERFILE{.USERID = "JQ", .FirstName = "Jo", .LastName = "Quinn", .ChangeFringes = unions,
                       .ChangeUnions = unions, .ViewWageRates = wages});
    }
    // Lists the tables of all unions by table number, as "12 of 7", so one comparison shows both
    // the tables that moved and those that stayed.
    Lines tables()
    {
        Lines out;
        for (auto& t : walk<PRUNTABL>(s, PRUT::KEYTABLEID))
            out.push_back(std::to_string(t.TABLEID) + " of " + t.UNIONID.str());
        return out;
    }
};

TEST_F(Unions, UnionRightGuardsChangesAndWageRightGuardsPayIncreases)
{
    // No change right but the wage right: add and delete are each refused with a message, while
    // the pay increase window opens. The union form is not scripted, so a refusal that came only
    // after opening it would fail.
    user(0, 1);
    ui.on("BrowsePRUnHd").press("&Add").press("&Delete").press("Global Pay Rate Increases").press("Close");
    ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to the Union file.");
    ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to the Union file.");
    ui.on("GlobalPayIncrease").press("&Close");
    EXPECT_EQ(run(BrowsePRUnHd), RequestCompleted);
    EXPECT_EQ(c.count<PRUNHD>(), 1);
}

TEST_F(Unions, ListOpenedToViewSaysWhyItRefusesChanges)
{
    user(0, 1);
    ui.on("BrowsePRUnHd").press("&Add").press("&Change").press("Close");
    ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to the Union file.");
    ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to the Union file.");
    run(BrowsePRUnHd, ViewRecord);
}

TEST_F(Unions, FormChecksTheFringeRightWhoeverOpensIt)
{
    // The two rights differ on purpose. The form must refuse although ChangeUnions is set, which
    // shows that it goes by ChangeFringes.
    c.add(USERFILE{.USERID = "JQ", .ChangeFringes = 0, .ChangeUnions = 1});
    for (int request : {InsertRecord, ChangeRecord, DeleteRecord}) {
        loadUnion(7);
        ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to the Union file.");
        // No window is scripted for these requests, so the refusal has to come before the form
        // opens. The caller is told by RequestCancelled; viewing, tried after the loop, needs no
        // right.
        EXPECT_EQ(run(UpdatePRUnHd, request), RequestCancelled);
    }
    ui.on("UpdatePRUnHd").press("Cancel");
    run(UpdatePRUnHd, ViewRecord);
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
    // Delete is pressed twice after a single pick: the first is answered No and must leave the row
    // selected for the second.
    ui.on("BrowsePRUnHd").pick("Local 7 Carpenters").press("&Delete").press("&Delete").press("Close");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    run(BrowsePRUnHd);
    EXPECT_EQ(c.count<PRUNHD>(), 0);
    // One sentence for two presses: a delete that is answered No leaves no trace in the log.
    EXPECT_EQ(log(), (Lines{"Deleted Union (7) Local 7 Carpenters"}));
}

TEST_F(Unions, AddedAndUnchangedUnionsLogAsTheyShould)
{
    user(1, 1);
    ui.on("UpdatePRUnHd")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Union");
            // Tables exist for unions 7 and 8, yet a union without a number must show none of
            // them.
            EXPECT_TRUE(w.control("?Tables").rows.empty());
        })
        .type("?PRUH:UNIONID", "9")
        .type("?PRUH:Description", "Local 9 Electricians")
        .press("&OK");
    EXPECT_EQ(run(UpdatePRUnHd, InsertRecord), RequestCompleted);
    // The form changes the record in the buffer, so union 7 is read in again after the insert run
    // has used that buffer.
    loadUnion(7);
    ui.on("UpdatePRUnHd")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Union");
            EXPECT_FALSE(w.control("?PRUH:UNIONID").disabled);   // its tables follow a new number
        })
        .press("&OK");
    // OK on an untouched record completes like a real change but writes no sentence, so only the
    // added union is in the log.
    EXPECT_EQ(run(UpdatePRUnHd, ChangeRecord), RequestCompleted);
    EXPECT_EQ(log(), (Lines{"Added Union (9) Local 9 Electricians"}));
}

TEST_F(Unions, TablesOfTheUnionAreListedAndDeletedAfterTheQuestion)
{
    user(1, 1);
    loadUnion(7);
    ui.on("UpdatePRUnHd")
        .check([](Window& w) {
            auto& rows = w.control("?Tables").rows;
            // The assertion guards the index below. Inside the lambda it ends only this check, not
            // the whole test.
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0][1].text, "Journeyman");
            EXPECT_FALSE(w.control("?SendToTables").disabled);
        })
        .pick("Journeyman").press("?DeleteTable").press("?DeleteTable").press("Cancel");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    // The union form ends with Cancel, but the table deleted from within it stays deleted and
    // logged. The one table left is 13 of union 8.
    run(UpdatePRUnHd, ChangeRecord);
    EXPECT_EQ(c.count<PRUNTABL>(), 1);
    EXPECT_EQ(log(), (Lines{"Deleted Table (12) Journeyman from Union (7) Local 7 Carpenters"}));
}

// Tables are saved by their own form before the new union is, so the union needs a usable number
// first. Without one, ?InsertTable gives only a message; 7 is taken, so the field is emptied and
// the focus kept there; with 9 the table form opens and files table 20 under 9.
TEST_F(Unions, NewUnionTakesTablesOnlyOnceItHasANumberNoOtherUnionHolds)
{
    user(1, 1);
    ui.on("UpdatePRUnHd")
        .press("?InsertTable")
        .expectFocus("?PRUH:UNIONID")
        .type("?PRUH:UNIONID", "7")                 // union 7's tables stay out of sight
        .expectFocus("?PRUH:UNIONID")
        .check([](Window& w) {
            EXPECT_EQ(trim(w.control("?PRUH:UNIONID").display()), "");
            EXPECT_TRUE(w.control("?Tables").rows.empty());
        })
        .type("?PRUH:UNIONID", "9")
        .type("?PRUH:Description", "Local 9 Electricians")
        .press("?InsertTable")
        .check([](Window& w) { EXPECT_EQ(w.control("?Tables").rows.size(), 1u); })
        .press("&OK");
    // Messages are matched in the order they appear: first the missing number, then the duplicate.
    ui.expectMessage("Missing Union ID", "Please enter the Union ID first: the union's tables are filed under its number.");
    ui.expectMessage("PRUNHD", "Creates Duplicate Key");
    ui.on("UpdatePRUnTabl").type("?PRUT:TABLEID", "20").type("?PRUT:Description", "Wiremen").press("&OK");
    EXPECT_EQ(run(UpdatePRUnHd, InsertRecord), RequestCompleted);
    EXPECT_EQ(tables(), (Lines{"12 of 7", "13 of 8", "20 of 9"}));
}

// A refused number puts back 7 here, where a new union's field is emptied instead. After 9 is
// typed the tables are still filed under 7 and still listed; Cancel leaves them there and OK
// refiles them.
TEST_F(Unions, RenumberedUnionTakesItsTablesAlongOnlyWhenSaved)
{
    user(1, 1);
    // Number 8 is refused only if a union holds it; table 13 alone does not make it taken.
    c.add(PRUNHD{.UNIONID = 8, .Description = "Local 8"});
    loadUnion(7);
    ui.on("UpdatePRUnHd")
        .type("?PRUH:UNIONID", "8")
        .check([](Window& w) { EXPECT_EQ(trim(w.control("?PRUH:UNIONID").display()), "7"); })
        .type("?PRUH:UNIONID", "9")
        .check([](Window& w) { EXPECT_EQ(w.control("?Tables").rows.size(), 1u); })
        .press("Cancel");
    ui.expectMessage("PRUNHD", "Creates Duplicate Key");
    run(UpdatePRUnHd, ChangeRecord);
    EXPECT_EQ(tables(), (Lines{"12 of 7", "13 of 8"}));

    loadUnion(7);
    ui.on("UpdatePRUnHd")
        .type("?PRUH:UNIONID", "9")
        .press("?InsertTable")                     // filed with the union's tables, under 7 until saved
        .press("&OK");
    ui.on("UpdatePRUnTabl")
        .type("?PRUT:TABLEID", "21")
        .type("?PRUT:Description", "Helper")
        .press("&OK");
    EXPECT_EQ(run(UpdatePRUnHd, ChangeRecord), RequestCompleted);
    EXPECT_EQ(tables(), (Lines{"12 of 9", "13 of 8", "21 of 9"}));
    // The table is logged under union 7 because it was added before the new number was saved. The
    // change of the union follows under its new number 9, and the cancelled first run adds
    // nothing.
    EXPECT_EQ(log(), (Lines{"Added Table (21) Helper to Union (7) Local 7 Carpenters",
                            "Changed Union (9) Local 7 Carpenters"}));
}

TEST_F(Unions, TableDeleteThatFailsLeavesNoSentence)
{
    user(1, 1);
    TestCompany other(c.folder(), false);
    // The second session holds the table file in a transaction until the end of the test. Locals
    // are destroyed in reverse order, so the transaction ends before the session it belongs to.
    Transaction busy(*other.session().database());
    ASSERT_EQ(begin<PRUNTABL>(other.session(), busy), err::None);
    // With no waiting time the delete fails at once instead of waiting for a lock that this same
    // thread holds.
    s.database()->setLockWait(std::chrono::milliseconds(0));
    loadUnion(7);
    ui.on("UpdatePRUnHd").pick("Journeyman").press("?DeleteTable").press("Cancel");
    // No answer is given, and the lock message that follows shows that the delete was attempted
    // all the same, as after Yes.
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
    ui.expectMessage("PRUNTABL", "File Is Already Locked");
    run(UpdatePRUnHd, ChangeRecord);
    EXPECT_EQ(c.count<PRUNTABL>(), 2);
    // A sentence may stand only for a delete that happened, so a failed one must leave the log
    // empty.
    EXPECT_EQ(log(), Lines{});
}

} // namespace
} // namespace tespr
