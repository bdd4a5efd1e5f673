// A browse and its form over a sample file, driven through every request.
#include <gtest/gtest.h>

#include "platform/runtime/IniFile.h"
#include "tests/platform/window/SampleWindows.h"

namespace tespr::test {
namespace {

// Starts with two codes and two states, so a count of 3 in the tests means one row was added. The
// states are numbered in turn, CA first, and ca keeps the number for direct access to the stored
// row.
struct SampleWindows : ::testing::Test {
    SampleWindows()
    {
        c.data.codes.add({.WCID = "8810", .Description = "Clerical Office"});
        c.data.codes.add({.WCID = "5403", .Description = "Carpentry"});
        ca = c.data.states.add({.StateID = "CA", .StateName = "California", .WCID = "8810"});
        c.data.states.add({.StateID = "NV", .StateName = "Nevada", .WCID = "5403"});
    }
    // Refers to the stored row, not the form's buffer, and throws if the number is gone.
    const TSTATE& state(RowId id) { return c.data.states.rows.at(id); }
    // Searches by the two-letter code and returns a copy, so later changes to the table do not
    // reach it.
    std::optional<TSTATE> stateNamed(const std::string& id)
    {
        for (auto& [k, r] : c.data.states.rows)
            if (r.StateID == std::string_view(id))
                return r;
        return std::nullopt;
    }
    SampleCompany c;
    RowId ca = 0;
};

TEST_F(SampleWindows, InsertWithMissingCodeOpensThePickerAndShowsTheDescription)
{
    // Scripts for the three windows are laid down before the run. The form runs within the press
    // of Add, so the check after it sees the list with the saved row: AZ sorts ahead of CA and
    // comes first.
    c.ui.on("BrowseStates").press("&Add").check([](Window& w) {
        EXPECT_EQ(w.control("?Browse:1").rows[0][0].text, "AZ");    // the new row is on the list, selected
        EXPECT_EQ(w.control("?Browse:1").selected, 1);
    }).press("Close");
    // No code 9999 exists, so leaving that field brings up the picker. The choice of 5403 then
    // replaces what was typed, and the description follows it. The lower case letters come back as
    // AZ and Arizona Territory through the fields' case settings.
    c.ui.on("UpdateState")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Insert a State"); })
        .type("?ST:StateID", "az")
        .type("?ST:StateName", "arizona territory")
        .type("?ST:WCID", "9999")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?ST:WCID").display(), "5403");
            EXPECT_EQ(w.control("?WCDescription").text, "Carpentry");
        })
        .press("&OK");
    c.ui.on("BrowseCodes").check([](Window& w) {
        EXPECT_TRUE(w.control("?Insert").hidden);
        EXPECT_FALSE(w.control("?Select").hidden);
    }).pick("5403").press("&Select");

    EXPECT_EQ(c.run(BrowseStates), RequestCompleted);
    auto az = stateNamed("AZ");
    ASSERT_TRUE(az);
    EXPECT_EQ(az->StateName, "Arizona Territory");
    EXPECT_EQ(az->WCID, "5403");
    EXPECT_EQ(c.data.states.rows.size(), 3u);
}

TEST_F(SampleWindows, CancelledPickerKeepsTheFocusOnTheCode)
{
    // Closing the picker without a choice leaves the unknown code in place and the focus with it.
    // The valid 8810 then lets the focus move on.
    c.ui.on("UpdateState").type("?ST:WCID", "9999").expectFocus("?ST:WCID").type("?ST:WCID", "8810")
        .expectFocus("?OK").press("Cancel");          // on past the lookup button
    c.ui.on("BrowseCodes").press("Close");
    // The form edits whatever row is in the record buffer, so a test that calls it without the
    // browse has to load the row first.
    c.data.ST = state(ca);
    EXPECT_EQ(c.run(UpdateState, ChangeRecord), RequestCancelled);
    EXPECT_EQ(state(ca).WCID, "8810");
}

TEST_F(SampleWindows, F2InTheCodeFieldPressesItsLookup)
{
    // Tab leaves the name for the code field, where the first F2 opens the picker. Down then moves
    // off the field before the second F2. The picker is scripted once, so a second opening would
    // have no steps to follow.
    c.ui.on("UpdateState").type("?ST:StateName", "x", Key::Tab).key(Key::F2).key(Key::Down).key(Key::F2)
        .check([](Window& w) { EXPECT_EQ(w.control("?WCDescription").text, "Carpentry"); }).press("Cancel");
    c.ui.on("BrowseCodes").pick("5403").press("&Select");        // F2 away from the code field opens nothing
    c.data.ST = state(ca);
    c.run(UpdateState, ChangeRecord);
    // Looks at the buffer, where the picker's choice was copied; the cancelled form is not
    // expected to have stored it.
    EXPECT_EQ(c.data.ST.WCID, "5403");
}

TEST_F(SampleWindows, FieldHistoryRecallsTheLastSavedRow)
{
    c.ui.on("UpdateState").type("?ST:StateID", "or").type("?ST:StateName", "oregon").press("&OK");
    c.run(UpdateState, InsertRecord);
    // A second form in the same session: the history outlives the window that saved Oregon. The
    // key fills the name from that row, while the new code WA is kept.
    c.ui.on("UpdateState").type("?ST:StateID", "wa").key(Key::CtrlQuote)
        .check([](Window& w) { EXPECT_EQ(w.control("?ST:StateName").display(), "Oregon"); }).press("&OK");
    c.run(UpdateState, InsertRecord);
    EXPECT_EQ(stateNamed("WA")->StateName, "Oregon");
}

TEST_F(SampleWindows, FormWithoutConfirmationDeletesAtOnce)
{
    c.data.ST = state(ca);
    // The form is built here because UpdateState leaves confirmation on. That bypasses
    // SampleCompany::run, so the request has to be set by hand before the window is made.
    c.s.GLOBALREQUEST = DeleteRecord;
    FormWindow w(c.s, "UpdateState", "State");
    w.record(c.data.states).confirmDelete(false);
    EXPECT_EQ(w.run(), RequestCompleted);
    EXPECT_FALSE(stateNamed("CA"));
    // No window was opened: the delete is carried out without showing the form.
    EXPECT_TRUE(c.ui.windows.empty());
}

TEST_F(SampleWindows, CancelOfAnInsertRemovesTheReservedRow)
{
    // An insert puts a numbered row in the table as the form opens, taking the count from 2 to 3.
    // Cancel has to take it out again, or an empty state would stay behind.
    c.ui.on("UpdateState")
        .check([this](Window&) { EXPECT_EQ(c.data.states.rows.size(), 3u); })   // reserved at open
        .type("?ST:StateID", "OR")
        .press("Cancel");
    EXPECT_EQ(c.run(UpdateState, InsertRecord), RequestCancelled);
    EXPECT_EQ(c.data.states.rows.size(), 2u);
    EXPECT_FALSE(stateNamed("OR"));
}

TEST_F(SampleWindows, OkPassRefusesAnEmptyRequiredField)
{
    c.ui.on("UpdateState")
        .type("?ST:StateName", "oregon")
        .press("&OK")
        .expectFocus("?ST:StateID")
        .check([this](Window&) { EXPECT_FALSE(stateNamed("Oregon")); })
        .type("?ST:StateID", "or")
        .key(Key::F10);
    // Messages may be expected after the window's steps are written, as long as both come before
    // the run.
    c.ui.expectMessage("Required Field", "Please enter a value here; a new record cannot be saved without it.");
    EXPECT_EQ(c.run(UpdateState, InsertRecord), RequestCompleted);
    auto o = stateNamed("OR");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->StateName, "Oregon");
    // The refused attempt and the later save use the same reserved row, so the count is 3 and not
    // 4.
    EXPECT_EQ(c.data.states.rows.size(), 3u);
}

TEST_F(SampleWindows, ChangeThroughTheListKeepsItsPlace)
{
    // NV keeps its code and with it the second place, so the changed name is looked for in row 1.
    c.ui.on("BrowseStates").pick("NV").press("&Change")
        .check([](Window& w) { EXPECT_EQ(w.control("?Browse:1").rows[1][1].text, "Nevada North"); })
        .press("Close");
    c.ui.on("UpdateState").check([](Window& w) { EXPECT_EQ(w.caption, "Change a State"); })
        .type("?ST:StateName", "nevada north").press("&OK");
    EXPECT_EQ(c.run(BrowseStates), RequestCompleted);
    EXPECT_EQ(stateNamed("NV")->StateName, "Nevada North");
}

TEST_F(SampleWindows, SaveOverAnotherUsersChangeIsRefused)
{
    c.ui.on("UpdateState")
        .type("?ST:StateName", "mine")
        .call([this] { c.data.states.rows[ca].StateName = "Theirs"; })
        .press("&OK")
        .check([](Window& w) { EXPECT_EQ(w.control("?ST:StateName").display(), "Theirs"); })
        .type("?ST:StateName", "mine again")
        .press("&OK");
    c.ui.expectMessage("Record Changed", "This record was changed by another user while you were changing it.  "
                                         "Its current contents are now shown; enter your changes again.");
    c.data.ST = state(ca);
    EXPECT_EQ(c.run(UpdateState, ChangeRecord), RequestCompleted);
    EXPECT_EQ(state(ca).StateName, "Mine Again");
}

TEST_F(SampleWindows, DeleteAsksFirstAndNeverShowsTheForm)
{
    // Answer 2 is No and has to come first: answer 1 deletes CA, which would leave nothing to pick
    // in the next round. The form has no script, so opening it would end the test with an error.
    for (int answer : {2, 1}) {
        c.ui.on("BrowseStates").pick("CA").press("&Delete").press("Close");
        c.ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", answer);
        c.run(BrowseStates);
        EXPECT_EQ(stateNamed("CA").has_value(), answer == 2);
        ASSERT_EQ(c.ui.messages.back().buttons, "&Yes|&No");
    }
}

TEST_F(SampleWindows, ViewIsReadOnlySavesNothingAndOpensNoLookup)
{
    c.ui.on("UpdateState")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_TRUE(w.control("?OK").hidden);
            EXPECT_TRUE(w.control("?ST:StateName").readOnly);
            EXPECT_EQ(w.control("?WCDescription").text, "Clerical Office");
            // Nothing that could write or pick is live: the lookup is off, Cancel stays.
            EXPECT_TRUE(w.control("?LookupWC").disabled);
            EXPECT_FALSE(w.control("?Cancel").disabled);
            EXPECT_TRUE(w.viewOnly);
        })
        .press("Cancel");
    c.data.ST = state(ca);
    // Viewing ends as cancelled, since it completes no change the caller should act on.
    EXPECT_EQ(c.run(UpdateState, ViewRecord), RequestCancelled);
    EXPECT_EQ(state(ca).StateName, "California");
}

TEST_F(SampleWindows, PickerAnswersTheChosenRowOrCancelled)
{
    c.ui.on("BrowseStates").check([](Window& w) {
        for (auto* use : {"?Insert", "?Change", "?Delete"})
            EXPECT_TRUE(w.control(use).hidden) << use;
    }).pick("NV").press("&Select");
    // A completed selection leaves the chosen row in the record buffer, which is where the caller
    // finds it.
    EXPECT_EQ(c.run(BrowseStates, SelectRecord), RequestCompleted);
    EXPECT_EQ(c.data.ST.StateID, "NV");

    c.ui.on("BrowseStates").press("Close");
    EXPECT_EQ(c.run(BrowseStates, SelectRecord), RequestCancelled);
    // The request is back to 0 after the picker closes, so it does not carry over to the next
    // procedure.
    EXPECT_EQ(c.s.GLOBALREQUEST, 0);
}

TEST_F(SampleWindows, WindowPlaceIsSavedAtCloseAndRestoredWhenPreserved)
{
    // A reference to the session's own settings, so changes made between the runs below apply to
    // the next window opened.
    auto& settings = windowSettings(c.s);
    settings.startX = 40;
    settings.startY = 30;
    c.ui.on("BrowseStates").check([](Window& w) {
        EXPECT_EQ(w.at.x, 40);
        w.at = Rect{100, 120, 400, 300};     // the user moves and sizes it
    }).press("Close");
    c.run(BrowseStates);
    EXPECT_EQ(settings.positions->load("BrowseStates"), (Rect{100, 120, 400, 300}));
    // The same place is read back from the file in the company folder, which shows it was written
    // out and not just remembered.
    EXPECT_EQ(IniFile(c.folder / "tespr.INI").getInt("BrowseStates", "Width", 0), 400);

    settings.preserveWindowLocations = true;
    c.ui.on("BrowseStates").press("Close");
    c.run(BrowseStates);
    // The start place is still 40, 30, so this result can come only from the saved position.
    EXPECT_EQ(c.ui.windows.back().at, (Rect{100, 120, 400, 300}));

    // Not preserved: the window opens at the start place, and that place is still written at close.
    settings.preserveWindowLocations = false;
    c.ui.on("BrowseStates").press("Close");
    c.run(BrowseStates);
    EXPECT_EQ(c.ui.windows.back().at, (Rect{40, 30, 0, 0}));
    EXPECT_EQ(settings.positions->load("BrowseStates"), (Rect{40, 30, 0, 0}));
}

TEST_F(SampleWindows, UnexpectedWindowsAndQuestionsFailLoudly)
{
    c.ui.on("BrowseStates").press("&Add").press("Close");
    EXPECT_THROW(c.run(BrowseStates), ScriptError);       // the form was not scripted

    // A second company is needed because the error cut the first run short, before its script was
    // finished.
    SampleCompany other;
    other.data.states.add({.StateID = "CA"});
    other.ui.on("BrowseStates").pick("CA").press("&Delete").press("Close");
    EXPECT_THROW(other.run(BrowseStates), ScriptError);   // neither was the question
}

} // namespace
} // namespace tespr::test
