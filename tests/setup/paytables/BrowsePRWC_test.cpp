// The compensation and liability code lists: editing in place, the picker, view-only opening and the right
// to change the dictionaries.
#include <gtest/gtest.h>

#include "platform/window/Kits.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/Codes.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/USERFILE.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

// Runs the two code lists, BrowsePRWC and BrowsePRLiab, through scripted windows and compares the
// stored rows, messages and beeps afterwards. The lists share one fixture: run() takes the
// procedure to open, and user() grants the right to change each dictionary separately, so a test
// can allow one and refuse the other. Scripts and expected messages are queued on ui before run(),
// which returns once the window has closed. The refusal texts are kept here because several tests
// expect the same wording.
const std::string wcRefusal =
    "Your user access level is insufficient to make changes to the Workers Comp Code Dictionary.";
const std::string lbRefusal =
    "Your user access level is insufficient to make changes to the General Liability Code Dictionary.";

struct CodeLists : ::testing::Test {
    CodeLists()
    {
        s.setUi(ui);
        s.USERID = "JD";
        c.add(PRWC{.WCID = "5403", .Description = "Carpentry"});
        c.add(PRWC{.WCID = "8810", .Description = "Clerical Office"});
        c.add(PRWC{.WCID = "9999", .Description = "Other"});
        c.add(PRLIAB{.LBID = "91580", .Description = "Contractors"});
    }
    // Adds the user row that the rights are read from. A test that doesn't call this runs with no
    // row for JD, which is a case of its own below.
    void user(Byte wc, Byte lb) { c.add(USERFILE{.USERID = "JD", .ChangeWCCodes = wc, .ChangeLBCodes = lb}); }
    int run(void (*procedure)(Session&), int request = 0)
    {
        s.GLOBALREQUEST = request;
        procedure(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    std::string codes()
    {
        std::string out;
        for (auto& r : walk(s, PRWC_::KEYWCID))
            out += r.WCID.str() + "=" + r.Description.str() + ";";
        return out;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(CodeLists, CodesAreEditedInTheListInTheirCases)
{
    user(7, 0);                                   // any non-zero right allows
    ui.on("BrowsePRWC")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Workers Compensation Craft Codes");
            EXPECT_EQ(w.helpFile, "html/PR_Workers_Comp_Codes.htm");
        })
        .press("&Add").edit("5645a", Key::Tab).edit("residential carpentry", Key::Enter)
        .pick("8810").press("&Change").edit("8810", Key::Tab).edit("general office", Key::Down)
        .edit("others", Key::Enter)              // arrow down saved the row and went on in the same column
        .pick("5403").press("&Delete")
        .press("Close");
    EXPECT_EQ(run(BrowsePRWC), RequestCompleted);
    EXPECT_EQ(ui.messages.size(), 0u);
    // The deleted 5403 is gone, 5645a was raised to upper case, and both descriptions typed in
    // small letters were capitalised. The 9999 row changed although it was never picked: arrow
    // down from 8810 led into it.
    EXPECT_EQ(codes(), "5645A=Residential Carpentry;8810=General Office;9999=Others;");
    // Remembered entries come back newest first: "Others" was saved last and leads the list.
    EXPECT_EQ(autoEntry(s).values("BrowsePRWC", "EIP:PRWC:Description"),
              (std::vector<std::string>{"Others", "General Office", "Residential Carpentry"}));
}

TEST_F(CodeLists, PickerOffersOnlySelectAndTheListRefusesChangesWithoutTheRight)
{
    // Grants the compensation right but not the liability one, so the refusals below show that the
    // liability list looks at its own right.
    user(1, 0);
    // Beeps are switched on so that the refusals can be counted by ear as well as by message.
    windowSettings(s).audibleBeeps = true;
    ui.on("BrowsePRLiab")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "General Liability Craft Codes");
            EXPECT_FALSE(w.control("?Select").hidden);
            for (const char* b : {"?Insert", "?Change", "?Delete"})
                EXPECT_TRUE(w.control(b).hidden) << b;
        })
        .key(Key::Insert)                          // no Add to press
        .pick("91580").press("&Select");
    EXPECT_EQ(run(BrowsePRLiab, SelectRecord), RequestCompleted);
    EXPECT_EQ(s.buffer<PRLIAB>().LBID, "91580");
    EXPECT_TRUE(ui.messages.empty());

    ui.on("BrowsePRLiab").press("&Add").key(Key::Insert).press("&Change").press("&Delete").press("Close");
    // One refusal for each of the four attempts: the Add button, the Insert key, Change and
    // Delete.
    for (int i = 0; i < 4; ++i)
        ui.expectMessage("Access Denied", lbRefusal);
    EXPECT_EQ(run(BrowsePRLiab), RequestCompleted);
    EXPECT_EQ(ui.beeps, 4);
    EXPECT_EQ(c.count<PRLIAB>(), 1);
}

TEST_F(CodeLists, ViewOnlyStartsNoEditingButStillRefuses)
{
    // The rights are the other way round here: the compensation list refuses, while the liability
    // list is allowed and must still stay unedited when opened for viewing.
    user(0, 1);
    ui.on("BrowsePRWC").press("&Add").pick("8810").press("&Delete").press("Close");
    ui.expectMessage("Access Denied", wcRefusal);
    ui.expectMessage("Access Denied", wcRefusal);
    EXPECT_EQ(run(BrowsePRWC, ViewRecord), RequestCompleted);
    EXPECT_EQ(ui.beeps, 0);                       // beeps are off
    EXPECT_EQ(c.count<PRWC>(), 3);

    ui.on("BrowsePRLiab").press("&Add").pick("91580").press("&Delete")
        .check([](Window& w) { EXPECT_FALSE(w.control("?Browse:1").editRow); })
        .press("Close");
    // With the right granted, Add and Delete on the view-only list do nothing and say nothing, so
    // the seeded row survives.
    EXPECT_EQ(run(BrowsePRLiab, ViewRecord), RequestCompleted);
    EXPECT_EQ(c.count<PRLIAB>(), 1);
    EXPECT_EQ(ui.messages.size(), 2u);          // only the refusals of the first opening
}

TEST_F(CodeLists, UnreadableUserIsRefusedAfterTheFileError)
{
    ui.on("BrowsePRWC").press("&Add").press("Close");
    ui.expectMessage("", "Record Not Found Getting User Record");
    ui.expectMessage("Access Denied", wcRefusal);
    run(BrowsePRWC);
    EXPECT_EQ(c.count<PRWC>(), 3);
}

TEST_F(CodeLists, EmptyListDisablesSendToAndHasNothingToChange)
{
    // Both rights are granted, so the silence of Change and Delete below comes from the empty list
    // and not from a refusal.
    user(1, 1);
    Alias<PRLIAB> a(s);
    a.LBID = "91580";
    // The row has to be read before it can be deleted; it is the one liability code the fixture
    // adds.
    ASSERT_EQ(get(a, PRL::KEYLBID), err::None);
    ASSERT_EQ(del(a), err::None);
    ui.on("BrowsePRLiab")
        .check([](Window& w) { EXPECT_TRUE(w.control("?SendTo").disabled); })
        .press("&Change").press("&Delete")
        .check([](Window& w) { EXPECT_EQ(w.control("?Browse:1").editRow, 0); })
        .press("Close");
    EXPECT_EQ(run(BrowsePRLiab), RequestCompleted);
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
} // namespace tespr
