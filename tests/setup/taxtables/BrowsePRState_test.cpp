// The state list: its two modes by company country, the picker contract and the guarded delete.
#include "setup/taxtables/StateTaxes.h"

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/runtime/Shell.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesmisc/Tesmisc.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/USERLOG.h"
#include "platform/session/testing/TestCompany.h"
#include "tests/setup/taxtables/TaxTablesTesting.h"

namespace tespr {

namespace {

using Rows = std::vector<std::string>;

// Two of the five codes, AB and YT, are provinces. CM falls between them in the alphabet without
// being one, so a test by range instead of by code would put it in the wrong list. Activity
// logging is on, so the delete tests can count sentences.
struct BrowseStates : ::testing::Test {
    BrowseStates()
    {
        s.setUi(ui);
        payrollGlobals(s).LOGUSERACTIVITY = 2;
        // Only the first pair spells out its type; the braces after it are converted to the same
        // pair type.
        for (auto [id, name] : {std::pair{"AB", "Alberta"}, {"CA", "California"}, {"CM", "Code Between"},
                                {"OS", "Overseas"}, {"YT", "Yukon"}})
            c.add(PRSTATE{.StateID = id, .StateName = name});
    }
    // Reads the code column of the rows on show, so it follows deletes while the window is still
    // open.
    static Rows codes(Window& w)
    {
        Rows out;
        for (auto& r : w.control("?Browse:1").rows)
            out.push_back(r[0].text);
        return out;
    }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(BrowseStates, CountryChoosesStatesOrProvinces)
{
    struct Case {
        const char* country;
        const char* caption;
        const char* header;
        Rows codes;
    };
    // Case matters and trailing blanks do not: "Canada   " turns the list into provinces, while
    // "CANADA" leaves it on states. Every code appears in exactly one of the two modes.
    for (const Case& k : {Case{"USA", "State Setup", "State", {"CA", "CM", "OS"}},
                          Case{"CANADA", "State Setup", "State", {"CA", "CM", "OS"}},
                          Case{"Canada   ", "Province Setup", "Province", {"AB", "YT"}}}) {
        SCOPED_TRACE(k.country);
        payrollGlobals(s).COUNTRY = k.country;
        ui.on("BrowsePRState")
            .check([&](Window& w) {
                EXPECT_EQ(w.caption, k.caption);
                EXPECT_EQ(w.control("?Browse:1").columns[0].header, k.header);
                EXPECT_EQ(codes(w), k.codes);
            })
            .press("Close");
        s.GLOBALREQUEST = 0;
        BrowsePRState(s);
        ui.done();
    }
    // In its Canadian mode the list adds through the province form.
    ui.on("BrowsePRState").press("&Add").press("Close");
    ui.on("UpdatePRProvince")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding a Province  (New)"); })
        .press("Cancel");
    BrowsePRState(s);
    ui.done();
}

TEST_F(BrowseStates, StateWithEmployeesCannotBeDeleted)
{
    // One employee with CA is enough to block the delete. The refusal comes before the question,
    // as only the one message is scripted, and nothing is logged.
    c.add(PREMPS{.EmployeeID = 7, .StateID = "CA"});
    ui.on("BrowsePRState").pick("CA").press("&Delete").press("Close");
    ui.expectMessage("Cannot Delete",
                     "Employees are currently set up with taxes in this state.  It cannot be deleted at this time.");
    BrowsePRState(s);
    ui.done();
    EXPECT_EQ(c.count<PRSTATE>(), 5);
    EXPECT_EQ(c.count<USERLOG>(), 0);
}

TEST_F(BrowseStates, ConfirmedDeleteIsLoggedAndRemovesTheRow)
{
    // No first, then Yes, on the same row. The totals after the loop, four states and one
    // sentence, show that the No neither deleted nor logged.
    for (int answer : {2, 1}) {
        ui.on("BrowsePRState").pick("OS").press("&Delete").press("Close");
        ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", answer);
        BrowsePRState(s);
        ui.done();
    }
    EXPECT_EQ(c.count<PRSTATE>(), 4);
    ASSERT_EQ(c.count<USERLOG>(), 1);
    // The variable has the same name as the USL that qualifies the key below. That still compiles,
    // because a name in front of :: is not looked up among variables.
    auto& USL = s.buffer<USERLOG>();
    // Reading the first log record fills the buffer that the reference above is bound to; before
    // this call its fields say nothing about the log.
    ASSERT_EQ(first(s, USL::KEYRECORDID), 0);
    EXPECT_EQ(USL.Area, "Setup Payroll State & Local Taxes");
    EXPECT_EQ(USL.Activity, "Deleted State (OS) Overseas");
}

// OS is at the end of CA, CM, OS, so no row follows it to take over the selection. The list must
// still show the two before it.
TEST_F(BrowseStates, DeletingTheLastRowKeepsTheOthersListed)
{
    ui.on("BrowsePRState")
        .pick("OS")
        .press("&Delete")
        .check([](Window& w) { EXPECT_EQ(codes(w), (Rows{"CA", "CM"})); })
        .press("Close");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    BrowsePRState(s);
    ui.done();
}

// As a picker the list answers in two ways: closing it gives RequestCancelled, while Select gives
// RequestCompleted and leaves the chosen record in the buffer for the caller.
TEST_F(BrowseStates, PickerHidesEditingAndAnswersTheRow)
{
    ui.on("BrowsePRState")
        .check([](Window& w) {
            for (auto use : {"?Insert", "?Change", "?Delete"})
                EXPECT_TRUE(w.control(use).hidden) << use;
        })
        .press("Close");
    s.GLOBALREQUEST = SelectRecord;
    BrowsePRState(s);
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);

    ui.on("BrowsePRState").pick("OS").press("&Select");
    // The request is set again before the second call, so that call does not depend on what the
    // first one left there.
    s.GLOBALREQUEST = SelectRecord;
    BrowsePRState(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    EXPECT_EQ(s.buffer<PRSTATE>().StateID, "OS");
}

// Three deletes take three paths: AB is refused because of its employee, without a question; YT is
// kept after No and removed after Yes. The list is read after the last two to show that it follows
// the file.
TEST_F(BrowseStates, ProvinceListAsksBeforeItDeletesAndLogsTheDelete)
{
    c.add(PREMPS{.EmployeeID = 7, .StateID = "AB"});
    ui.on("BrowsePRProvince")
        .check([](Window& w) { EXPECT_EQ(codes(w), (Rows{"AB", "YT"})); })
        .pick("AB").press("&Delete")
        .pick("YT").press("&Delete")                // answered No: the province stays
        .check([](Window& w) { EXPECT_EQ(codes(w), (Rows{"AB", "YT"})); })
        .pick("YT").press("&Delete")
        .check([](Window& w) { EXPECT_EQ(codes(w), (Rows{"AB"})); })
        .press("Close");
    ui.expectMessage("Cannot Delete",
                     "Employees are currently set up with taxes in this state.  It cannot be deleted at this time.");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    s.GLOBALREQUEST = 0;
    BrowsePRProvince(s);
    ui.done();
    EXPECT_EQ(c.count<PRSTATE>(), 4);
    // The sentence says State for a province too, and only the confirmed delete has one.
    EXPECT_EQ(loggedActivities(s), (Rows{"Deleted State (YT) Yukon"}));
}

TEST_F(BrowseStates, TrainingButtonOpensTheStateVideoAndMovesOn)
{
    installWindowServices(s);
    // The recording shell keeps what would have been opened instead of opening it. The test holds
    // on to the pointer to read the list after the window has closed.
    auto shell = std::make_shared<RecordingShell>();
    s.setShell(shell);
    s.slot<TrainingRequests>().location = "https://videos.example/";
    ui.on("BrowsePRState")
        .focus("?Training")
        .press("Play training video")
        .check([](Window& w) { EXPECT_NE(w.focus(), "?Training"); })
        .press("Close");
    BrowsePRState(s);
    ui.done();
    // The address is the location set above with the name of this window's video added directly,
    // so the location has to end in a slash.
    EXPECT_EQ(shell->opened, (Rows{"https://videos.example/SUPRTax"}));
}

// This test sets up its own company because the fixture adds five states and the case needs an
// empty list.
TEST(BrowsePRStateEmpty, SendToIsDisabledWithoutRows)
{
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    ui.on("BrowsePRState").check([](Window& w) { EXPECT_TRUE(w.control("?SendTo").disabled); }).press("Close");
    BrowsePRState(s);
    ui.done();
}

TEST(StateCodes, OnlyWholeProvinceCodesAreProvinces)
{
    // "A" begins a province code and the empty string is part of any text, so a plain search in a
    // run of codes could accept both. Only a full two-letter match counts.
    for (auto [code, province] : {std::pair{"OS", false}, {"AB", true}, {"YT", true}, {"CM", false},
                                  {"BC", true}, {"A", false}, {"", false}})
        EXPECT_EQ(isProvinceCode(code), province) << code;
    EXPECT_EQ(stateNameOf("DC"), "District of Columbia");
    EXPECT_EQ(stateNameOf("NT"), "Northwest Terr.");
    // An unknown code gives an empty name, not an error.
    EXPECT_EQ(stateNameOf("ZZ"), "");
}

} // namespace
} // namespace tespr
