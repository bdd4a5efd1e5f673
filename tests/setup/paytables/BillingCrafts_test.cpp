// The billing craft dictionary edited in place: cases, pictures, remembered entries and rights.
#include <gtest/gtest.h>

#include "platform/runtime/Strings.h"
#include "platform/window/Kits.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/Crafts.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRBCRAFT.h"
#include "suite/tesdata/USERFILE.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

// Plays scripted key presses through the BrowsePRBCraft window and then reads the craft table back
// to see what was stored. A test queues presses, checks and expected messages on ui, run() opens
// the browse, and crafts() flattens the table in key order into one string to compare. The browse
// runs to its end inside run(), so its script has to be queued first. Company, session and script
// live for the whole test, so a second run() meets the rows the first one left.
struct BillingCrafts : ::testing::Test {
    BillingCrafts()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(PRBCRAFT{.CRAFT = "CARP", .DESCRIPTION = "Carpenter", .BILLRATE = Decimal::parse("-5").value()});
        c.add(PRBCRAFT{.CRAFT = "LAB", .DESCRIPTION = "Laborer"});
    }
    void user(Byte right) { c.add(USERFILE{.USERID = "JQ", .ChangeBillingCrafts = right}); }
    int run(int request = 0)
    {
        // The request travels in the session, not as an argument, so it is set anew before each
        // call: 0 opens the plain list, SelectRecord opens it as a picker.
        s.GLOBALREQUEST = request;
        BrowsePRBCraft(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    std::string crafts()
    {
        std::string out;
        // The seeded carpenter row comes out as "CARP=Carpenter@-5;", the rate without padding,
        // unlike the two places shown in the list.
        for (auto& r : walk<PRBCRAFT>(s, PRBC::KEYCRAFT))
            out += r.CRAFT.str() + "=" + r.DESCRIPTION.str() + "@" + r.BILLRATE.toString() + ";";
        return out;
    }

    // Must stay above s, which is bound to this company's session while the members are
    // initialised in order.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(BillingCrafts, AddedCraftIsUpperCaseAndRatesShowTwoPlaces)
{
    user(1);
    ui.on("BrowsePRBCraft")
        .check([](Window& w) {
            // The list shows a zero rate; the picture formatter is the runtime's own.
            auto& list = w.control("?Browse:1");
            ASSERT_EQ(list.rows.size(), 2u);
            EXPECT_EQ(list.columns[2].picture, "@n-21.2");
        })
        .press("&Add").edit("elec", Key::Tab).edit("Electrician", Key::Tab).edit("61.5", Key::Enter)
        .press("Close");
    EXPECT_EQ(run(), RequestCompleted);
    // The typed "elec" is stored as ELEC and sorts between the two seeded rows; LAB was added
    // without a rate and reads back as 0.
    EXPECT_EQ(crafts(), "CARP=Carpenter@-5;ELEC=Electrician@61.5;LAB=Laborer@0;");
    EXPECT_EQ(autoEntry(s).values("BrowsePRBCraft", "EIP:PRBC:Craft"), (std::vector<std::string>{"ELEC"}));
}

TEST_F(BillingCrafts, EscapeRemembersNothing)
{
    user(1);
    ui.on("BrowsePRBCraft").pick("LAB").press("&Change").edit("Helper", Key::Esc).press("Close");
    run();
    EXPECT_TRUE(autoEntry(s).values("BrowsePRBCraft", "EIP:PRBC:Craft").empty());
    EXPECT_TRUE(autoEntry(s).values("BrowsePRBCraft", "EIP:PRBC:Description").empty());
    EXPECT_EQ(crafts(), "CARP=Carpenter@-5;LAB=Laborer@0;");
}

TEST_F(BillingCrafts, BillRateEditorShowsZeroBlankWhereTheListShowsIt)
{
    user(1);
    // Builds a check for the rate cell of the highlighted row. The selection counts from 1 and the
    // rows from 0, hence the minus 1.
    auto rate = [](const char* shown) {
        return [shown](Window& w) {
            auto& list = w.control("?Browse:1");
            EXPECT_EQ(trim(list.rows.at(list.selected - 1)[2].text), shown);
        };
    };
    ui.on("BrowsePRBCraft")
        .pick("LAB").check(rate("0.00"))
        .press("&Change").edit("LAB", Key::Tab).edit("Laborer", Key::Tab)
        .check(rate(""))
        .edit("", Key::Enter)                     // blank is zero
        .check(rate("0.00"))
        .pick("CARP").press("&Change").edit("CARP", Key::Tab).edit("Carpenter", Key::Tab)
        .check(rate("-5.00"))
        .edit("-7.5", Key::ShiftTab)              // back to the description: the cell shows the list's way
        .check([](Window& w) { EXPECT_EQ(trim(w.control("?Browse:1").rows.at(0)[2].text), "-7.50"); })
        .edit("Carpenter", Key::Enter)
        .press("Close");
    EXPECT_EQ(run(), RequestCompleted);
    EXPECT_EQ(crafts(), "CARP=Carpenter@-7.5;LAB=Laborer@0;");
}

TEST_F(BillingCrafts, UserWithoutTheRightCanStillPick)
{
    user(0);
    ui.on("BrowsePRBCraft").press("&Add").press("Close");
    ui.expectMessage("Access Denied",
                     "Your user access level is insufficient to make changes to the Billing Craft Code Dictionary.");
    run();
    ui.on("BrowsePRBCraft").pick("LAB").press("&Select");
    EXPECT_EQ(run(SelectRecord), RequestCompleted);
    // The picker hands its choice back through the session's record buffer, even to a user who may
    // not change the list.
    EXPECT_EQ(s.buffer<PRBCRAFT>().DESCRIPTION, "Laborer");
    EXPECT_EQ(crafts(), "CARP=Carpenter@-5;LAB=Laborer@0;");
}

} // namespace
} // namespace tespr
