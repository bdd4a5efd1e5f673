// Billing craft tables and their craft rows: required entries, the craft lookup, the log and rights.
#include <gtest/gtest.h>

#include "platform/window/ScriptUi.h"
#include "setup/paytables/Crafts.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRBCRAFT.h"
#include "suite/tesdata/PRCTABLE.h"
#include "suite/tesdata/PRCTDET.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesdata/USERLOG.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

Decimal money(const char* text) { return Decimal::parse(text).value(); }

// The CITY table's LAB row has its own description and rate, "Site laborer" at 60, where the craft
// dictionary has "Laborer" at 55. The tests can tell from these values whether a row was kept or
// filled again from the dictionary.
struct BillingCraftTables : ::testing::Test {
    BillingCraftTables()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        payrollGlobals(s).LOGUSERACTIVITY = 2;
        c.add(PRBCRAFT{.CRAFT = "CARP", .DESCRIPTION = "Carpenter", .BILLRATE = money("85")});
        c.add(PRBCRAFT{.CRAFT = "LAB", .DESCRIPTION = "Laborer", .BILLRATE = money("55")});
        c.add(PRCTABLE{.TableID = "CITY", .Description = "City contracts"});
        c.add(PRCTDET{.Craft = "LAB", .TABLEID = "CITY", .Description = "Site laborer", .BILLRATE = money("60")});
    }
    // The request is passed to the procedure, and its answer read back, through the session's
    // globals. GLOBALREQUEST is therefore set on each call; with the default 0, a browse opens as
    // a plain list rather than a picker.
    int run(void (*procedure)(Session&), int request = 0)
    {
        s.GLOBALREQUEST = request;
        procedure(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Puts a table into the session's buffer, where UpdatePRCTable finds the row to change and
    // UpdatePRCTDet the table that a new row joins. It returns void because ASSERT_EQ can be used
    // only in a function that does.
    void loadTable(const char* id)
    {
        s.buffer<PRCTABLE>().TableID = id;
        ASSERT_EQ(get(s, PRCT::KEYTABLEID), err::None);
    }
    // Writes each craft row as "table/craft=description@rate;" in KEYTABLEID order. CARP therefore
    // comes before LAB within CITY although the fixture adds LAB first.
    std::string rows()
    {
        std::string out;
        for (auto& r : walk<PRCTDET>(s, PRCTD::KEYTABLEID))
            out += r.TABLEID.str() + "/" + r.Craft.str() + "=" + r.Description.str() + "@" + r.BILLRATE.toString() + ";";
        return out;
    }
    std::vector<std::string> log()
    {
        std::vector<std::string> out;
        for (auto& r : walk<USERLOG>(s, USL::KEYRECORDID))
            out.push_back(r.Area.str() + ": " + r.Activity.str());
        return out;
    }

    TestCompany c;
    // Taken from c, which has to be declared first.
    Session& s = c.session();
    ScriptUi ui;
};

using Lines = std::vector<std::string>;

TEST_F(BillingCraftTables, OkReportsTheFirstMissingEntryThenSavesAndLogs)
{
    // Each OK reports one missing entry and moves the focus to it: first the ID, then, with the ID
    // filled in, the description. The third OK finds both and saves.
    ui.on("UpdatePRCTable")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding a Billing Craft Table  (New)"); })
        .press("&OK")
        .expectFocus("?PRCT:TableID")
        .type("?PRCT:TableID", "STATE")
        .press("&OK")
        .expectFocus("?PRCT:Description")
        .type("?PRCT:Description", "State work")
        .press("&OK");
    ui.expectMessage("Missing Table ID", "Please enter a Table ID.");
    ui.expectMessage("Missing Description", "Please enter a description.");
    EXPECT_EQ(run(UpdatePRCTable, InsertRecord), RequestCompleted);
    EXPECT_EQ(c.count<PRCTABLE>(), 2);
    EXPECT_EQ(log(), (Lines{"PR Billing Craft Table: Added Billing Craft Table (STATE) State work"}));
}

TEST_F(BillingCraftTables, TypedCraftCopiesTheDictionaryAndRowsJoinTheTable)
{
    loadTable("CITY");
    ui.on("UpdatePRCTable")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Billing Craft Table  (City contracts)");
            EXPECT_EQ(w.control("?Lines").rows.size(), 1u);
        })
        .pick("LAB").press("&Change")
        .press("&Add")
        .check([](Window& w) { EXPECT_EQ(w.control("?Lines").rows.size(), 2u); })
        .locate("l")
        .check([](Window& w) { EXPECT_EQ(w.control("?Lines").selected, 2); })
        .locate("C")
        .check([](Window& w) { EXPECT_EQ(w.control("?Lines").selected, 1); })
        .press("&OK");
    // The row had its own description and rate: typing the craft again takes the dictionary's.
    ui.on("UpdatePRCTDet")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Changing a Table Line Item  (Site laborer)"); })
        .type("?PRCTD:Craft", "LAB")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRCTD:Description").display(), "Laborer"); })
        .press("&OK");
    // Only the craft is typed. The description and the rate of 85 expected below come from the
    // dictionary.
    ui.on("UpdatePRCTDet").type("?PRCTD:Craft", "CARP").press("&OK");
    EXPECT_EQ(run(UpdatePRCTable, ChangeRecord), RequestCompleted);
    EXPECT_EQ(rows(), "CITY/CARP=Carpenter@85;CITY/LAB=Laborer@55;");
    // Only rows changed: the table itself is as it was, so nothing is logged.
    EXPECT_TRUE(log().empty());
}

TEST_F(BillingCraftTables, UnknownCraftWithThePickerClosedKeepsTheTypedCraftBare)
{
    c.add(USERFILE{.USERID = "JQ", .ChangeBillingCrafts = 1});
    // The form is opened on the existing LAB row, which has a description and a rate of 60, so
    // that there are old values to clear.
    s.buffer<PRCTDET>().Craft = "LAB";
    ASSERT_EQ(get(s, PRCTD::KEYCRAFT), err::None);
    // ELEC is not in the dictionary, so leaving the field opens the craft picker. Closing that
    // without a pick keeps the typed code and the focus, but clears the description that belonged
    // to LAB.
    ui.on("UpdatePRCTDet")
        .type("?PRCTD:Craft", "ELEC")
        .expectFocus("?PRCTD:Craft")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRCTD:Craft").display(), "ELEC");
            EXPECT_EQ(w.control("?PRCTD:Description").display(), "");
        })
        .press("Cancel");
    ui.on("BrowsePRBCraft").press("Close");
    run(UpdatePRCTDet, ChangeRecord);
    // The rate is cleared along with the description. If it were not, LAB's 60 would stay beside a
    // craft it does not belong to.
    EXPECT_EQ(s.buffer<PRCTDET>().BILLRATE, Decimal());
}

TEST_F(BillingCraftTables, LongDescriptionIsShownCutButKeptUnlessEdited)
{
    // This description has 35 characters and the form's entry shows the first 30, ending in
    // "equi". Saving what is shown would lose the last five.
    c.add(PRBCRAFT{.CRAFT = "OPER", .DESCRIPTION = "Operating engineer, heavy equipment"});
    c.add(PRCTABLE{.TableID = "STATE", .Description = "State contracts"});
    // The first pass leaves the description alone and expects all 35 characters to be kept; the
    // second types "Operator" and expects that instead. Each pass files OPER under a table of its
    // own.
    for (auto [table, typed] : {std::pair{"CITY", ""}, {"STATE", "Operator"}}) {
        loadTable(table);
        auto& visit = ui.on("UpdatePRCTDet").type("?PRCTD:Craft", "OPER").check([](Window& w) {
            EXPECT_EQ(w.control("?PRCTD:Description").display(), "Operating engineer, heavy equi");
        });
        // The visit is still being scripted here; it plays when run() opens the form, so a step
        // can be added for one pass and not the other.
        if (*typed)
            visit.type("?PRCTD:Description", typed);
        visit.press("&OK");
        EXPECT_EQ(run(UpdatePRCTDet, InsertRecord), RequestCompleted);
        EXPECT_EQ(s.buffer<PRCTDET>().Description, *typed ? typed : "Operating engineer, heavy equipment");
        EXPECT_EQ(s.buffer<PRCTDET>().TABLEID, table);
    }
}

TEST_F(BillingCraftTables, RenamedTableTakesItsCraftsAlongWhenSaved)
{
    c.add(PRCTABLE{.TableID = "STATE", .Description = "State contracts"});
    loadTable("CITY");
    // STATE is refused as a duplicate, and the ID goes back to CITY with its one craft still
    // listed. TOWN is free and is accepted, but the craft rows move to it only when the table is
    // saved.
    ui.on("UpdatePRCTable")
        .type("?PRCT:TableID", "STATE")             // another table's: its crafts stay out of sight
        .expectFocus("?PRCT:TableID")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRCT:TableID").display(), "CITY");
            EXPECT_EQ(w.control("?Lines").rows.size(), 1u);
        })
        .type("?PRCT:TableID", "TOWN")
        .press("&Add")                              // filed with the table's crafts until it is saved
        .press("&OK");
    ui.expectMessage("PRCTABLE", "Creates Duplicate Key");
    ui.on("UpdatePRCTDet").type("?PRCTD:Craft", "CARP").press("&OK");
    EXPECT_EQ(run(UpdatePRCTable, ChangeRecord), RequestCompleted);
    // Both rows end up under TOWN: the one filed before the rename and the one added after it. LAB
    // keeps "Site laborer" at 60, so moving a row must not fill it again from the dictionary.
    EXPECT_EQ(rows(), "TOWN/CARP=Carpenter@85;TOWN/LAB=Site laborer@60;");
    EXPECT_EQ(log(), (Lines{"PR Billing Craft Table: Changed Billing Craft Table (TOWN) City contracts"}));

    // A later table under the old ID starts without crafts.
    ui.on("UpdatePRCTable")
        .type("?PRCT:TableID", "CITY")
        .check([](Window& w) { EXPECT_TRUE(w.control("?Lines").rows.empty()); })
        .press("Cancel");
    run(UpdatePRCTable, InsertRecord);
}

TEST_F(BillingCraftTables, RenameRefusedAtSavingLeavesTheCraftsWithTheTable)
{
    // The session's buffer holds the table as it was before the other change below, which is what
    // lets the save notice that the row differs.
    loadTable("CITY");
    ui.on("UpdatePRCTable")
        .type("?PRCT:TableID", "TOWN")
        .call([this] {
            Alias<PRCTABLE> other(s);       // another user changes the table meanwhile
            other.TableID = "CITY";
            ASSERT_EQ(get(other, PRCT::KEYTABLEID), err::None);
            other.Description = "City work";
            ASSERT_EQ(put(other), err::None);
        })
        .press("&OK")
        .press("Cancel");
    // OK meets the changed row and is refused with this message, and the Cancel that follows
    // leaves the window. The rename was accepted in the field but not saved.
    ui.expectMessage("Record Changed", "This record was changed by another user while you were changing it.  Its "
                                       "current contents are now shown; enter your changes again.");
    EXPECT_EQ(run(UpdatePRCTable, ChangeRecord), RequestCancelled);
    // The craft row must still be under CITY. Had the refused save already moved it to TOWN, it
    // would belong to a table that does not exist.
    EXPECT_EQ(rows(), "CITY/LAB=Site laborer@60;");
}

TEST_F(BillingCraftTables, F2InTheCraftOpensItsPicker)
{
    c.add(USERFILE{.USERID = "JQ", .ChangeBillingCrafts = 1});
    loadTable("CITY");
    // The picker is opened from an empty craft field. Its pick must fill the description as typing
    // the code does, and the rate too, as the 85 in the saved row shows.
    ui.on("UpdatePRCTDet")
        .focus("?PRCTD:Craft")
        .key(Key::F2)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRCTD:Craft").display(), "CARP");
            EXPECT_EQ(w.control("?PRCTD:Description").display(), "Carpenter");
        })
        .press("&OK");
    ui.on("BrowsePRBCraft").pick("CARP").press("&Select");
    EXPECT_EQ(run(UpdatePRCTDet, InsertRecord), RequestCompleted);
    EXPECT_EQ(rows(), "CITY/CARP=Carpenter@85;CITY/LAB=Site laborer@60;");
}

TEST_F(BillingCraftTables, UserWithoutTheRightCanOnlyPickTables)
{
    // With the right at 0, Delete is answered by the message instead of a question, and the list
    // stays open until Close. The same user can still pick a table when the list is opened with
    // SelectRecord.
    c.add(USERFILE{.USERID = "JQ", .ChangeBillingCrafts = 0});
    ui.on("BrowsePRCTable").pick("CITY").press("&Delete").press("Close");
    ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to Billing Craft Tables.");
    EXPECT_EQ(run(BrowsePRCTable), RequestCompleted);
    ui.on("BrowsePRCTable").pick("CITY").press("&Select");
    EXPECT_EQ(run(BrowsePRCTable, SelectRecord), RequestCompleted);
    // Counted after both visits: the refused delete left the CITY table on file.
    EXPECT_EQ(c.count<PRCTABLE>(), 1);
}

} // namespace
} // namespace tespr
