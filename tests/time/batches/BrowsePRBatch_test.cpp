// The processing window: its lists and their weights, the Run dispatch of each tab, the timesheet form's
// requests between events, the entry tags and the selection they give Copy and Move, and drops on batches.
#include "suite/tesdata/GLMASTER.h"
#include "tests/time/batches/ProcessingFixture.h"

namespace tespr {

namespace {

// The colour is 0x696969, that is 105 for each of red, green and blue: 105 * 65536 + 105 * 256 +
// 105 = 6908265.
constexpr long taggedGrey = 6908265;

struct BrowsePRBatchTest : ProcessingFixture {
    // Judges a tag by what is painted, the background of the cell at index 1, and not by any tag
    // queue. Rows count from 0 here, and at() throws when the row or cell does not exist.
    static bool rowTagged(Window& w, const char* list, std::size_t row)
    {
        return w.control(list).rows.at(row).at(1).colours.background == taggedGrey;
    }
};

TEST_F(BrowsePRBatchTest, BatchesWithEntriesShowBoldAndEveryEntryListHoldsTheBatchsEntries)
{
    // Both detail lines hang on Ann Lee's timesheet, so only the first entry row gets the letters
    // T and D in columns 4 and 6 below; the other two rows stay blank.
    c.add(PRTIMDET{.TIMESHEETID = Long(ts7), .EMPLOYEEID = 7, .BatchID = 1, .RecordType = 3});
    c.add(PRTIMDET{.TIMESHEETID = Long(ts7), .EMPLOYEEID = 7, .BatchID = 1, .RecordType = 5});
    s.LISTBOXGREENBAR = 0xEEEEEE;
    // The script is only recorded here. The checks inside it run when run() opens the window, at
    // their place between the scripted actions, so data and settings must be in place before
    // run().
    ui.on("BrowsePRBatch")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "Payroll Processing");
            EXPECT_EQ(column(w, "?BROWSE:1", 1), (std::vector<std::string>{"1", "2"}));
            auto& rows = w.control("?BROWSE:1").rows;
            // Batch 1 has entries and shows at weight 700; batch 2 has none and keeps the normal
            // 400.
            EXPECT_EQ(rows[0][1].weight, 700);
            EXPECT_EQ(rows[0][3].weight, 700);
            EXPECT_EQ(rows[0][0].weight, 400);     // the tag cell is not part of the batch's style
            EXPECT_EQ(rows[1][1].weight, 400);
            EXPECT_EQ(rows[0][0].icon, "~checkoff.ico");
            EXPECT_EQ(rows[0][0].colours.background, 0xEEEEEE);    // greenbar by position
            EXPECT_EQ(rows[1][0].colours.background, -1);
            EXPECT_EQ(column(w, "?LIST", 8), (std::vector<std::string>{"Timesheet", "Timesheet", "Handcheck"}));
            EXPECT_EQ(column(w, "?LIST", 4), (std::vector<std::string>{"T", "", ""}));
            EXPECT_EQ(column(w, "?LIST", 5), (std::vector<std::string>{"", "", ""}));
            EXPECT_EQ(column(w, "?LIST", 6), (std::vector<std::string>{"D", "", ""}));
            EXPECT_EQ(column(w, "?LIST:3", 4), column(w, "?LIST:4", 4));
            EXPECT_EQ(column(w, "?LIST:3", 3), (std::vector<std::string>{"", "", "5001"}));
            EXPECT_EQ(column(w, "?LIST:2", 1), (std::vector<std::string>{"Main Street"}));
        })
        .pickRow(2)
        .check([&](Window& w) {
            // pickRow counts from 1 while the rows vector counts from 0, so pickRow(2) highlights
            // batch 2. It is empty, which empties the entry list, disables ?SENDTO and moves the
            // PRBATCH buffer along.
            EXPECT_TRUE(w.control("?LIST").rows.empty());
            EXPECT_TRUE(w.control("?SENDTO").disabled);
            EXPECT_EQ(s.buffer<PRBATCH>().BatchID, 2);
        })
        .press("?CLOSE");
    run();
}

TEST_F(BrowsePRBatchTest, EachTabsAddRunsItsFormToInsert)
{
    struct Case {
        const char* tab;
        const char* button;
        const char* form;
        const char* caption;
    } cases[] = {
        {"Time by &Employee", "?INSERT", "UpdatePRTimHd", "Adding a Timesheet in Batch (1) Week 1"},
        {"Time by &Job", "?INSERT:2", "UpdatePRTimHdJob", "Adding a Job Timesheet in Batch (1) Week 1"},
        {"&Handchecks", "?INSERT:5", "UpdatePRHCheckHd", "Adding a Handcheck in Batch (1) Week 1"},
        {"&Voids", "?INSERT:4", "UpdateVoidCheck", "Adding a Voided Check in Batch (1) Week 1"},
    };
    // Each form is cancelled, so the headers taken here must be unchanged after every round. Job
    // headers are in a table of their own, PRTIMHDJ, and are counted separately.
    const auto before = stored();
    const int jobHeaders = c.count<PRTIMHDJ>();
    for (auto& k : cases) {
        SCOPED_TRACE(k.button);
        ui.on("BrowsePRBatch").choose("?SHEET1", k.tab).press(k.button).press("?CLOSE");
        // Adding a void first goes through a window that asks for the kind of void, so this case
        // needs one more scripted window before its form.
        if (std::string(k.form) == "UpdateVoidCheck")
            ui.on("SelectVoidType").press("Void a Posted &Check");
        cancelled(k.form, k.caption);
        run();
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(c.count<PRTIMHDJ>(), jobHeaders);
        EXPECT_EQ(clip(batch(1).INUSE.str()), "");     // the mark went at the event after the form
    }
}

// A saved new timesheet asks for another; an employee who already has one in the batch opens that one
// for a change, and then a new timesheet.
TEST_F(BrowsePRBatchTest, TimesheetFormAsksForAnotherTimesheetOrAnEmployeesChange)
{
    c.add(PREMP{.EmployeeID = 9, .LastName = "Cho", .FullName = "Cy Cho", .Status = 1, .PayType = "Hourly"});
    c.add(GLMASTER{.Account = "5000", .Description = "Field labor"});
    // Employee 8 already exists, so the row is read by key and written back with the new status
    // instead of being added. A separate Alias keeps the session's own PREMP buffer out of it.
    Alias<PREMP> bo(s);
    bo.EmployeeID = 8;
    ASSERT_EQ(get(bo, PRE::KEYEMPLOYEEID), err::None);
    bo.Status = 1;
    ASSERT_EQ(put(bo), err::None);
    ui.on("BrowsePRBatch").press("?INSERT").press("?CLOSE");
    // Windows of the same name take their scripts in the order given. Employee 9 has no timesheet
    // in the batch, so this first form gets a detail line and is saved, which opens the next add
    // form by itself.
    ui.on("UpdatePRTimHd").type("?ENTEREDEMPLOYEE", "9").press("?INSERT").press("?OK");
    ui.on("UpdatePRTimDetDaily")
        .choose("?PRTD:DETAILTYPE", "G/L Account")
        .type("?PRTD:GLAccount", "5000").type("?PRTD:REGHOURS", "8").press("?OK");
    ui.on("UpdatePRTimHd")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding a Timesheet in Batch (1) Week 1"); })
        .type("?ENTEREDEMPLOYEE", "8");
    ui.expectMessage("Confirm Edit",
                     "A timesheet for Employee (8) Bo Ruiz|has already been entered in this batch.|Would you like to "
                     "edit this employee's timesheet?",
                     1);
    // Answer 1 to the question turns the add into a change of ts8, the timesheet employee 8
    // already has. Cancelling the change leads to one more add form, and cancelling that one ends
    // the chain.
    ui.on("UpdatePRTimHd")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Timesheet in Batch (1) Week 1");
            EXPECT_EQ(w.control("?ENTEREDEMPLOYEE").value.get(), "8");
            EXPECT_EQ(s.buffer<PRTIMHD>().TimesheetID, ts8);
        })
        .press("?Cancel");
    cancelled("UpdatePRTimHd", "Adding a Timesheet in Batch (1) Week 1");
    run();
    // Only employee 9's saved timesheet is new; the change and the last add left nothing behind.
    EXPECT_EQ(stored(), (std::vector<std::string>{"7 T 1", "8 T 1", "7 H 1", "9 T 1"}));
}

TEST_F(BrowsePRBatchTest, MenuPassThreeOpensOnTheVoids)
{
    batchModule(s).MENUPASS = 3;
    ui.on("BrowsePRBatch").check([](Window& w) { EXPECT_EQ(w.control("?SHEET1").selected, 4); }).press("?CLOSE");
    run();
}

TEST_F(BrowsePRBatchTest, EntryTagsFromTheMenuGiveCopyAndMoveTheirSelection)
{
    auto& module = batchModule(s);
    // Each right click opens the popup menu and uses up the next answer from the list given before
    // run(), so adding or removing a click here means changing that list too.
    ui.on("BrowsePRBatch")
        .click("?LIST", Key::MouseRight)     // Select: the highlighted first row
        .click("?LIST", Key::MouseRight)     // Invert
        .check([&](Window& w) {
            EXPECT_FALSE(rowTagged(w, "?LIST", 0));
            EXPECT_TRUE(rowTagged(w, "?LIST", 1));
            EXPECT_TRUE(rowTagged(w, "?LIST", 2));
        })
        .click("?LIST", Key::MouseRight)     // Filter On: the tagged rows only
        .check([&](Window& w) { EXPECT_EQ(column(w, "?LIST", 1), (std::vector<std::string>{"00000002", "00000003"})); })
        .press("?COPYSELECTED")
        .check([&](Window&) {
            // The filter leaves the tagged second and third rows, and these are what Copy queues,
            // in list order. The ASSERT leaves only this lambda, but it guards the indexing that
            // follows.
            ASSERT_EQ(module.MoveQueue.size(), 2u);
            EXPECT_EQ(module.MoveQueue[0].MQTIMESHEETID, ts8);
            EXPECT_EQ(module.MoveQueue[1].MQTIMESHEETID, hc7);
            EXPECT_EQ(module.MoveQueue[1].MQEMPLOYEEID, 7);
            EXPECT_EQ(module.moveKind, "Copy");
            EXPECT_EQ(module.moveSourceBatch, 1);
        })
        .click("?LIST", Key::MouseRight)     // Filter Off
        .click("?LIST", Key::MouseRight)     // Deselect All
        .press("?MOVESELECTED")
        .check([&](Window& w) {
            EXPECT_EQ(w.control("?LIST").rows.size(), 3u);
            // The two entries queued by Copy are gone, so each press fills MoveQueue afresh
            // instead of adding to it.
            ASSERT_EQ(module.MoveQueue.size(), 1u);     // nothing tagged: the highlighted row
            EXPECT_EQ(module.MoveQueue[0].MQTIMESHEETID, ts7);
            EXPECT_EQ(module.moveKind, "Move");
        })
        .click("?LIST", Key::MouseRight)     // Select All
        .pickRow(2)
        .pickRow(1)
        .check([&](Window& w) { EXPECT_FALSE(rowTagged(w, "?LIST", 0)); })    // another batch dropped the tags
        .press("?CLOSE");
    // Answers are positions in the popup text, and a separator counts as one: five commands and a
    // dash come first, so Select is 7, Invert 8, Select All 9, Deselect All 10. Position 11
    // appears twice because Filter Off takes the place of Filter On.
    for (int item : {7, 8, 11, 11, 10, 9})
        ui.answerPopup(item);
    run();
    ASSERT_GE(ui.popups.size(), 3u);
    EXPECT_EQ(ui.popups[0], "&Add|&Change|&Delete|Move Selected\tDrag+Drop|Copy Selected\tDrag+Ctrl+Drop|-|Select|Invert|"
                            "Select All|Deselect All|Filter On|-|SendTo");
    // While the tagged rows alone show, the kit cannot tag or untag them all.
    EXPECT_NE(ui.popups[3].find("~Select All|~Deselect All|Filter Off"), std::string::npos);
}

TEST_F(BrowsePRBatchTest, DropsOnABatchMoveOrCopyButNotFromTheJobTabOrOntoTheSameBatch)
{
    // The three drops differ in source and target: onto the batch already highlighted nothing
    // happens, from the job list a message refuses it, and the third copies. That one is sent as a
    // full event because it has to carry the Ctrl modifier.
    ui.on("BrowsePRBatch")
        .drop("?BROWSE:1", "FromList1", 1)          // the batch the entries come from: nothing
        .drop("?BROWSE:1", "FromList2", 2)
        .send(UiEvent{.kind = EventKind::Drop, .control = "?BROWSE:1", .modifiers = {.ctrl = true}, .row = 2,
                      .dragId = "FromList3"})
        .check([&](Window& w) {
            EXPECT_EQ(w.control("?BROWSE:1").selected, 1);     // the highlight stays
            EXPECT_EQ(w.control("?LIST").rows.size(), 3u) << "a copy leaves the entries where they were";
        })
        .pickRow(2)
        .check([&](Window& w) { EXPECT_EQ(column(w, "?LIST", 3), (std::vector<std::string>{"Ann Lee"})); })
        .press("?CLOSE");
    ui.expectMessage("Unable to Move", "Job timesheets cannot be moved or |copied to another batch.");
    run();
    EXPECT_TRUE(ui.refusals.empty());
    // Ctrl held: the highlighted entry of the tab in view (Ann Lee's timesheet) was copied to batch 2.
    int inBatch2 = 0;
    // The header keeps its batch number as text, hence the comparison with "2". The walk covers
    // the headers of both batches, so the others have to be passed over.
    for (auto& h : walk<PRTIMHD>(s, PRTH::KEYTIMESHEETID))
        if (h.BatchID == std::string_view("2")) {
            ++inBatch2;
            EXPECT_EQ(h.EmployeeID, 7);
            EXPECT_EQ(h.TYPE, std::string_view("T"));
        }
    EXPECT_EQ(inBatch2, 1);
    // Three headers before and four after: the copy added one and removed none.
    EXPECT_EQ(c.count<PRTIMHD>(), 4);
}

TEST_F(BrowsePRBatchTest, DeletesAskTheirQuestionBeforeTheFormAndTheBatchDeleteCanKeepTheBatch)
{
    // The three questions are answered in the order the buttons are pressed: 1 confirms the
    // timesheet, 2 declines the handcheck, and 1 on the batch question deletes its entries but
    // keeps the batch.
    ui.on("BrowsePRBatch")
        .press("?DELETE")                           // Ann Lee's timesheet: confirmed, the form deletes it
        .check([&](Window&) { EXPECT_EQ(stored(), (std::vector<std::string>{"8 T 1", "7 H 1"})); })
        .choose("?SHEET1", "&Handchecks")
        .press("?DELETE:5")                         // declined: no form
        .check([&](Window&) { EXPECT_EQ(stored(), (std::vector<std::string>{"8 T 1", "7 H 1"})); })
        .press("?DELETE:3")                         // the batch's entries only
        .check([&](Window& w) {
            EXPECT_TRUE(w.control("?LIST:3").rows.empty());
            EXPECT_EQ(column(w, "?BROWSE:1", 3), (std::vector<std::string>{"Week 1", "Week 2"}));
        })
        .press("?CLOSE");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    ui.expectMessage("Confirm Timesheet Batch Delete",
                     "This will delete any unposted Timesheets and |Handchecks in the highlighted Timesheet Batch.  |"
                     "If you desire, it can also delete the batch itself.||Do you wish to delete just the timesheets, "
                     "or both |the timesheets and the batch?",
                     1);
    run();
    EXPECT_EQ(stored(), std::vector<std::string>{});
    // The job timesheets of the batch go with the others, although the last delete was pressed
    // from the handcheck tab.
    EXPECT_EQ(c.count<PRTIMHDJ>(), 0);
    EXPECT_EQ(c.count<PRBATCH>(), 2);
}

TEST_F(BrowsePRBatchTest, NewBatchFromTheFormIsListedAndMovesToEitherEndOfTheList)
{
    // The new batch is listed last, so row 3 is Week 3. Moved to the beginning it gives 3, 1, 2;
    // row 2 is then Week 1, and moving that to the end gives 3, 2, 1.
    ui.on("BrowsePRBatch")
        .press("?INSERT:3")
        .check([&](Window& w) { EXPECT_EQ(column(w, "?BROWSE:1", 3), (std::vector<std::string>{"Week 1", "Week 2", "Week 3"})); })
        .pickRow(3)
        .press("?MOVEBEGIN")
        .check([&](Window& w) { EXPECT_EQ(column(w, "?BROWSE:1", 3), (std::vector<std::string>{"Week 3", "Week 1", "Week 2"})); })
        .pickRow(2)
        .press("?MOVEEND")
        .check([&](Window& w) { EXPECT_EQ(column(w, "?BROWSE:1", 3), (std::vector<std::string>{"Week 3", "Week 2", "Week 1"})); })
        .press("?CLOSE");
    ui.on("UpdatePRBatch").type("?PRB:Description", "Week 3").press("?OK");
    run();
    EXPECT_EQ(c.count<PRBATCH>(), 3);
    // The order on screen has to be stored as well. Only the relation of the SortID values is
    // checked, so the numbers a move assigns may change freely.
    EXPECT_LT(batch(3).SortID, batch(2).SortID);
    EXPECT_LT(batch(2).SortID, batch(1).SortID);
}

// Change of a batch tells the form every other batch's number, which a renumbered batch may not take.
TEST_F(BrowsePRBatchTest, ChangeOfABatchNamesTheOtherBatches)
{
    // Number 5 leaves a gap after 2, so the expected {1, 5} can only be real batch numbers and not
    // row positions. Batch 2, the one being changed, is left out because it may keep its own
    // number.
    c.add(PRBATCH{.BatchID = 5, .UserID = "JQ", .Description = "Week 5", .SortID = 5});
    ui.on("BrowsePRBatch").pickRow(2).press("?CHANGE:3").press("?CLOSE");
    ui.on("UpdatePRBatch")
        .check([&](Window&) { EXPECT_EQ(batchModule(s).OtherBatchIDs, (std::vector<std::uint16_t>{1, 5})); })
        .press("?OK");
    run();
}

} // namespace

} // namespace tespr
