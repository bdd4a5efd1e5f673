// Shift differentials: the form's layout by type, its checks and log, the list's delete question and picker.
#include "tests/setup/company/PayTypesTest.h"

#include "suite/tesdata/PRSHIFT.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {
namespace {

using Shifts = PayTypesTest;

// What the form shows of the amounts and the percent, as "prompt|prompt|prompt|percent shown".
std::string layout(Window& w)
{
    std::string out;
    // A hidden prompt is written as a dash whatever text it still holds, and each part ends in a
    // bar. With the amounts hidden and the percent shown, the result is "-|-|-|%".
    for (auto use : {"?RegularPrompt", "?OvertimePrompt", "?PremiumPrompt"})
        out += (w.control(use).hidden ? std::string("-") : w.control(use).text) + "|";
    return out + (w.control("?PRSH:PERCENT").hidden ? "no %" : "%");
}

TEST_F(Shifts, TypeLaysOutTheFormAndEveryValueIsSaved)
{
    // The visit is scripted before run() opens the form. Its steps play in order, so each check
    // sees the form as the steps above it left it.
    ui.on("UpdatePRShift")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Shift Differential");
            EXPECT_EQ(layout(w), "Amount to Add to Regular Rate|Amount to Add to Overtime Rate|"
                                 "Amount to Add to Premium Rate|no %");
        })
        .type("?PRSH:ShiftID", "N1")
        .type("?PRSH:Description", "Night")
        .type("?PRSH:REGULARAMOUNT", "1.50")
        .choose("?PRSH:TYPE", "Additional Percent")
        .check([](Window& w) { EXPECT_EQ(layout(w), "-|-|-|%"); })
        .type("?PRSH:PERCENT", "10")
        .choose("?PRSH:TYPE", "Flat Hourly Rate")
        .check([](Window& w) {
            EXPECT_EQ(layout(w), "Regular Rate|Overtime Rate|Premium Rate|no %");
            // 1.50 was typed under the first type, hidden under Additional Percent and shown again
            // here, so changing the type must not clear an amount. The display is padded on the
            // left to ten characters: six spaces and "1.50".
            EXPECT_EQ(w.control("?PRSH:REGULARAMOUNT").display(), "      1.50");
        })
        .type("?PRSH:OVERTIMEAMOUNT", "-2.25")
        .press("&OK");
    EXPECT_EQ(run(UpdatePRShift, InsertRecord), RequestCompleted);
    auto& PRSH = s.buffer<PRSHIFT>();
    // Setting the key field and reading by KEYSHIFTID brings the row back from the file, so the
    // checks below test what was saved rather than what the form left in the buffer.
    PRSH.ShiftID = "N1";
    ASSERT_EQ(get(s, PRSH::KEYSHIFTID), err::None);
    // Flat Hourly Rate is stored as 2. The viewing test below stores 1 and gets the layout that
    // Additional Percent has here.
    EXPECT_EQ(PRSH.TYPE, 2);
    EXPECT_EQ(PRSH.REGULARAMOUNT, Decimal("1.50"));
    EXPECT_EQ(PRSH.OVERTIMEAMOUNT, Decimal("-2.25"));
    // The percent was typed under the earlier type and is hidden when OK is pressed, yet it is
    // saved with the row.
    EXPECT_DOUBLE_EQ(PRSH.PERCENT, 10.0);
    EXPECT_EQ(log(), (Lines{"Setup Payroll Postings & Paychecks: Added Shift (N1) Night"}));
}

TEST_F(Shifts, BlankCodeOrNameKeepsTheFormOpenAndSilent)
{
    // The code is checked before the name: the first OK stops at the blank ShiftID, the second at
    // the blank Description. The focus is the sole sign of a refusal, as the empty message list
    // below confirms.
    ui.on("UpdatePRShift")
        .press("&OK")
        .expectFocus("?PRSH:ShiftID")
        .type("?PRSH:ShiftID", "D")
        .press("&OK")
        .expectFocus("?PRSH:Description")
        .press("&Cancel");
    EXPECT_EQ(run(UpdatePRShift, InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<PRSHIFT>(), 0);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(log().empty());
}

TEST_F(Shifts, ListAsksBeforeDeletingAndLogsOnlyWhatItChangedOrDeleted)
{
    c.add(PRSHIFT{.ShiftID = "N1", .Description = "Night", .TYPE = 1, .PERCENT = 15});
    c.add(PRSHIFT{.ShiftID = "S2", .Description = "Swing"});
    // The list's steps pair up with the scripts queued below. The two Changes open the two
    // UpdatePRShift visits in turn, and the two Deletes meet the two questions in turn.
    ui.on("BrowsePRShift")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Shift Differentials");
            EXPECT_TRUE(w.control("?Select").hidden);
            EXPECT_EQ(w.control("?Browse:1").rows.size(), 2u);
        })
        .pick("Swing").press("&Change")
        .pick("Swing").press("&Change")
        .pick("Night").press("&Delete")
        .pick("Night").press("&Delete")
        .press("&Close");
    ui.on("UpdatePRShift").press("&OK");                                     // no edit: nothing logged
    ui.on("UpdatePRShift").type("?PRSH:Description", "Swing Shift").press("&OK");
    // The last argument is the button that answers the question. Button 2 leaves the row, so Night
    // can be picked again; button 1 then deletes it.
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    EXPECT_EQ(run(BrowsePRShift), RequestCompleted);
    EXPECT_EQ(ui.messages.at(0).icon, Icon::Exclamation);
    // Two rows less the one confirmed delete. Had the first answer deleted Night, the second pick
    // would have had no such row.
    EXPECT_EQ(c.count<PRSHIFT>(), 1);
    EXPECT_EQ(log(), (Lines{"Setup Payroll Postings & Paychecks: Changed Shift (S2) Swing Shift",
                            "Setup Payroll Postings & Paychecks: Deleted Shift (N1) Night"}));

    // With LOGUSERACTIVITY at 0 the delete is still asked for and confirmed, but the log must stay
    // at the two lines written above.
    payrollGlobals(s).LOGUSERACTIVITY = 0;
    ui.on("BrowsePRShift").pick("Swing Shift").press("&Delete").press("&Close");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    run(BrowsePRShift);
    EXPECT_EQ(log().size(), 2u);
}

TEST_F(Shifts, PickerLeavesThePickedShiftAndItsCloseCancels)
{
    c.add(PRSHIFT{.ShiftID = "N1", .Description = "Night"});
    c.add(PRSHIFT{.ShiftID = "S2", .Description = "Swing"});
    c.add(PRSHIFT{.ShiftID = "W3", .Description = "Weekend"});
    s.buffer<PRSHIFT>().ShiftID = "S2";      // the caller's shift
    ui.on("BrowsePRShift").check([](Window& w) {
        EXPECT_FALSE(w.control("?Select").hidden);
        EXPECT_EQ(w.focus(), "?Select");
        // The list's selected number counts from 1, so one is taken off to index rows. The list
        // has to open on the caller's S2, the second row, rather than at the top.
        EXPECT_EQ(clipView(w.control("?Browse:1").rows.at(std::size_t(w.control("?Browse:1").selected - 1))[0].text), "S2");
    }).pick("Weekend").press("&Select");
    EXPECT_EQ(run(BrowsePRShift, SelectRecord), RequestCompleted);
    // The picker hands back its choice through the session's PRSHIFT buffer, where W3 replaces the
    // caller's S2. Callers tell a pick from a close by the response that run returns.
    EXPECT_EQ(s.buffer<PRSHIFT>().ShiftID, "W3");
    ui.on("BrowsePRShift").press("&Close");
    EXPECT_EQ(run(BrowsePRShift, SelectRecord), RequestCancelled);
}

TEST_F(Shifts, ViewingShowsTheRowReadOnlyAndOkOnlyCloses)
{
    c.add(PRSHIFT{.ShiftID = "N1", .Description = "Night", .TYPE = 1, .PERCENT = 15});
    // The row is read into the session's buffer before the form opens, because ViewRecord shows
    // the row that is already there.
    auto& PRSH = s.buffer<PRSHIFT>();
    PRSH.ShiftID = "N1";
    ASSERT_EQ(get(s, PRSH::KEYSHIFTID), err::None);
    ui.on("UpdatePRShift").check([](Window& w) {
        EXPECT_EQ(w.caption, "View Record");
        EXPECT_EQ(layout(w), "-|-|-|%");
        EXPECT_TRUE(w.control("?PRSH:Description").readOnly);
    }).press("&OK");
    run(UpdatePRShift, ViewRecord);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace tespr
