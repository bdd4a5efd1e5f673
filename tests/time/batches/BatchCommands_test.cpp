// The processing window's commands: the in-use warnings and marks, the refusals by rule before a form
// opens, turning a timesheet into a handcheck, and the batch tags kept around the void selection.
#include "suite/tesdata/PRTRANS.h"
#include "time/batches/BatchInUse.h"
#include "tests/time/batches/LiveMarks.h"
#include "tests/time/batches/ProcessingFixture.h"

namespace tespr {

namespace {

struct BatchCommandsTest : ProcessingFixture {
    LiveMarks marks;
    void markBatch1(const char* user, bool signedIn)
    {
        Alias<PRBATCH> b(s);
        b.BatchID = 1;
        ASSERT_EQ(get(b, PRB::KEYBATCHID), err::None);
        b.INUSE = user;
        ASSERT_EQ(put(b), err::None);
        marks.hold(c.folder(), 1, user);
        if (signedIn)
            c.add(NETUSER{.UserID = user, .CompanyID = "DEMO"});
    }
};

const char* const namedWarning =
    "This timesheet batch is flagged as being in use |by user AB.  If you suspect that user AB|is not currently "
    "using the batch, please check.|If you are certain there are no other users entering |or posting in this "
    "batch, you may select Proceed.";
const char* const addHandcheckWarning =
    "This batch is flagged as being in use by|another user.  If you are certain there|are no other users entering "
    "or posting in|this batch, you may select Proceed.";

TEST_F(BatchCommandsTest, AnotherClerksMarkIsQuestionedUnlessStaleOrTagged)
{
    struct Case {
        const char* name;
        bool signedIn, tagged;
        const char* button;
        const char* warning;    // null: no question
        int answer;             // 1 Cancel, 2 Proceed
        bool formRuns;
    } cases[] = {
        {"timesheet add, clerk signed in, cancel", true, false, "?INSERT", namedWarning, 1, false},
        {"timesheet add, clerk signed in, proceed", true, false, "?INSERT", namedWarning, 2, true},
        {"timesheet add, clerk not signed in", false, false, "?INSERT", nullptr, 0, true},
        {"handcheck add asks whoever marked", false, false, "?INSERT:5", addHandcheckWarning, 2, true},
        {"tagged batch", true, true, "?INSERT:5", nullptr, 0, true},
    };
    const auto before = stored();
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        emptyFile<NETUSER>(s);
        markBatch1("AB", k.signedIn);
        const bool handcheck = std::string(k.button) == "?INSERT:5";
        auto& v = ui.on("BrowsePRBatch");
        if (k.tagged)
            v.call([&] { postingGlobals(s).TAGQUE = {1}; });
        if (handcheck)
            v.choose("?SHEET1", "&Handchecks");
        v.press(k.button).check([&](Window&) {
            if (k.formRuns) {
                EXPECT_EQ(clip(batch(1).INUSE.str()), "");     // released at the event after the form
            }
        });
        v.press("?CLOSE");
        if (k.warning)
            ui.expectMessage("Batch In Use", k.warning, k.answer);
        if (k.formRuns)
            cancelled(handcheck ? "UpdatePRHCheckHd" : "UpdatePRTimHd",
                      handcheck ? "Adding a Handcheck in Batch (1) Week 1" : "Adding a Timesheet in Batch (1) Week 1");
        run();
        EXPECT_EQ(stored(), before);
        // Cancel leaves the other clerk's mark alone.
        EXPECT_EQ(clip(batch(1).INUSE.str()), k.formRuns ? "" : "AB");
    }
}

TEST_F(BatchCommandsTest, MarkHoldsTheBatchWhileTheFormIsOpen)
{
    ui.on("BrowsePRBatch").press("?INSERT").press("?CLOSE");
    ui.on("UpdatePRTimHd")
        .check([&](Window&) {
            EXPECT_EQ(clip(batch(1).INUSE.str()), "JQ");
            EXPECT_EQ(batchModule(s).PendingInUseBatch, 1);
        })
        .press("?Cancel");
    run();
    EXPECT_EQ(clip(batch(1).INUSE.str()), "");
    EXPECT_EQ(batchModule(s).PendingInUseBatch, 0);
}

TEST_F(BatchCommandsTest, RefusalsByRuleStopBeforeAnyForm)
{
    Alias<PREMP> e(s);
    e.EmployeeID = 8;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.Executive = 1;
    ASSERT_EQ(put(e), err::None);
    ui.on("BrowsePRBatch")
        .send(UiEvent{.kind = EventKind::NewSelection, .control = "?LIST", .row = 2})
        .press("?CHANGE")                                      // employee 8 is an executive
        .press("?IMPORT")                                      // the batch holds entries
        .press("?EXPORT")                                      // Paychex with nothing tagged
        .choose("?SHEET1", "&Handchecks")
        .press("?CHANGE:5")                                    // employee 7 already has a handcheck
        .pickRow(2)
        .choose("?SHEET1", "&Voids")
        .press("?INSERT:4")                                    // fine: batch 2 is not repeating
        .press("?CLOSE");
    ui.expectMessage("Access Denied", "User JQ is not authorized to change this |executive timesheet");
    ui.expectMessage("Cannot Proceed", "Electronic timesheets must be imported into |an Empty Batch.");
    ui.expectMessage("Select Export Type",
                     "Indicate whether you would like to create a standard export file, a Paychex export file,|or an "
                     "ADP export file.",
                     2);
    ui.expectMessage("No Batches Tagged", "Please tag at least one timesheet batch|for export");
    ui.expectMessage("Cannot Convert Timesheet to Handcheck",
                     "This timesheet cannot be converted to a handcheck.  A handcheck|for this employee already "
                     "exists in this batch.");
    ui.on("SelectVoidType").press("Void a Posted &Check");
    cancelled("UpdateVoidCheck", "Adding a Voided Check in Batch (2) Week 2");
    const auto before = stored();
    run();
    EXPECT_EQ(stored(), before);
}

TEST_F(BatchCommandsTest, RepeatingBatchRefusesImportsEvenEmptyAndVoidsOnceTheKindIsChosen)
{
    Alias<PRBATCH> b(s);
    b.BatchID = 2;
    ASSERT_EQ(get(b, PRB::KEYBATCHID), err::None);
    b.REPEATING = 1;
    ASSERT_EQ(put(b), err::None);
    ui.on("BrowsePRBatch")
        .pickRow(2)
        .check([](Window& w) { EXPECT_EQ(clip(w.control("?BROWSE:1").rows[1][2].text), "R"); })
        .press("?IMPORT")
        .choose("?SHEET1", "&Voids")
        .press("?INSERT:4")
        .press("?CLOSE");
    ui.expectMessage("Cannot Proceed", "Electronic timesheets cannot be imported into |a Repeating Batch.");
    ui.on("SelectVoidType").press("Void Posted &Timesheets");
    ui.expectMessage("Unable to Insert", "Voided Timesheets cannot be entered into a repeating batch.");
    const auto before = stored();
    run();
    EXPECT_EQ(stored(), before);
}

TEST_F(BatchCommandsTest, TimesheetBecomesAHandcheckOnlyWhenConfirmedAndKept)
{
    struct Case {
        const char* name;
        bool confirmed;
        bool kept;              // the form's OK; otherwise the form is closed
        const char* storedType; // what Bo Ruiz's timesheet is afterwards
    } cases[] = {
        {"declined: no form", false, false, "T"},
        {"confirmed, form closed: put back", true, false, "T"},
        {"confirmed and kept", true, true, "H"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        ui.on("BrowsePRBatch")
            .choose("?SHEET1", "&Handchecks")
            .send(UiEvent{.kind = EventKind::NewSelection, .control = "?LIST:3", .row = 2})
            .press("?CHANGE:5")
            .press("?CLOSE");
        ui.on("ConfirmConvert")
            .check([](Window& w) { EXPECT_EQ(w.caption, "Convert Timesheet to Handcheck?"); })
            .press(k.confirmed ? "&OK" : "&Cancel");
        if (k.confirmed) {
            auto& form = ui.on("UpdatePRHCheckHd").check([](Window& w) {
                EXPECT_EQ(w.caption, "Changing a Handcheck in Batch (1) Week 1");
                EXPECT_EQ(w.control("?ENTEREDEMPLOYEE").value.get(), "8");
                EXPECT_TRUE(w.control("?Cancel").disabled);     // converted: only closing gives up
            });
            if (k.kept)
                form.type("?PRTH:CHECKNO", "77").type("?PRTH:CHECKDATE", "1/13/25").press("?OK");
            else
                form.close();
        }
        run();
        EXPECT_EQ(batchModule(s).ConvertConfirmed, k.confirmed);
        Alias<PRTIMHD> h(s);
        h.TimesheetID = ts8;
        ASSERT_EQ(get(h, PRTH::KEYTIMESHEETID), err::None);
        EXPECT_EQ(h.TYPE.str(), k.storedType);
        EXPECT_EQ(c.count<PRTIMHD>(), 3);
    }
}

TEST_F(BatchCommandsTest, VoidSelectionLeavesTheBatchTagsAsTheyWere)
{
    c.add(PRTRANS{.TransID = 41, .EmployeeID = 8, .PeriodEndDate = Date::fromYmd(2025, 1, 4),
                  .GrossPay = Decimal(100)});
    std::vector<std::uint32_t> during, after;
    ui.on("BrowsePRBatch")
        .call([&] { postingGlobals(s).TAGQUE = {1, 2}; })
        .choose("?SHEET1", "&Voids")
        .press("?INSERT:4")
        .call([&] { after = postingGlobals(s).TAGQUE; })
        .press("?CLOSE");
    ui.on("SelectVoidType").press("Void Posted &Timesheets");
    ui.on("SelectTimesheetToVoid")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "Tagging Timesheets to be Voided in Batch (1) Week 1");
            during = postingGlobals(s).TAGQUE;
        })
        .pick("Bo Ruiz")
        .press("&Tag")
        .press("Proceed");
    run();
    EXPECT_EQ(during, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(after, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_TRUE(postingGlobals(s).TAGQUE.empty());     // emptied when the window closed
    // The selection itself was stored: a voided timesheet of Bo Ruiz in batch 1.
    int voids = 0;
    for (auto& r : walk<PRTIMHD>(s, PRTH::KEYTIMESHEETID))
        if (r.TYPE == "S") {
            ++voids;
            EXPECT_EQ(r.EmployeeID, 8);
            EXPECT_EQ(r.VoidTransID, 41u);
            EXPECT_EQ(clip(r.BatchID.str()), "1");
        }
    EXPECT_EQ(voids, 1);
}

// Each list keeps its own highlight; Change works on the row of the tab it was pressed on, whatever another
// tab has highlighted, and a row of another kind is handed on as that same row.
TEST_F(BatchCommandsTest, ChangeActsOnTheRowOfItsOwnTab)
{
    const ULong void8 = c.add(PRTIMHD{.EmployeeID = 8, .BatchID = "1", .CheckNo = "4100", .TYPE = "V"}).TimesheetID;
    // Rows in every list: 1 ts7, 2 ts8, 3 hc7, 4 void8.
    struct Case {
        const char* name;
        const char* otherList;   // highlighted first, on its own tab
        int otherRow;
        const char* tab;
        const char* list;
        int row;
        const char* button;
        const char* form;
        ULong expected;
    } cases[] = {
        {"handcheck row of the employee tab", "?LIST:3", 2, "Time by &Employee", "?LIST", 3, "?CHANGE",
         "UpdatePRHCheckHd", hc7},
        {"voided check row of the employee tab", "?LIST:4", 1, "Time by &Employee", "?LIST", 4, "?CHANGE",
         "UpdateVoidCheck", void8},
        {"timesheet row of the voids tab", "?LIST", 1, "&Voids", "?LIST:4", 2, "?CHANGE:4", "UpdatePRTimHd", ts8},
        {"handcheck row of the voids tab", "?LIST:3", 2, "&Voids", "?LIST:4", 3, "?CHANGE:4", "UpdatePRHCheckHd",
         hc7},
        {"voided check row of the handchecks tab", "?LIST:4", 1, "&Handchecks", "?LIST:3", 4, "?CHANGE:5",
         "UpdateVoidCheck", void8},
    };
    const auto before = stored();
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string otherList = k.otherList;
        const char* otherTab = otherList == "?LIST" ? "Time by &Employee" : otherList == "?LIST:3" ? "&Handchecks" : "&Voids";
        ui.on("BrowsePRBatch")
            .choose("?SHEET1", otherTab)
            .send(UiEvent{.kind = EventKind::NewSelection, .control = k.otherList, .row = k.otherRow})
            .choose("?SHEET1", k.tab)
            .send(UiEvent{.kind = EventKind::NewSelection, .control = k.list, .row = k.row})
            .press(k.button)
            .press("?CLOSE");
        // A timesheet reached by mistake would ask to be converted first: the script has no ConfirmConvert.
        ui.on(k.form)
            .check([&](Window&) { EXPECT_EQ(s.buffer<PRTIMHD>().TimesheetID, k.expected); })
            .press("?Cancel");
        run();
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(BatchCommandsTest, AddWithoutABatchSaysSo)
{
    emptyFile<PRBATCH>(s);
    ui.on("BrowsePRBatch").press("?INSERT").press("?CLOSE");
    ui.expectMessage("Missing Timesheet Batch", "You cannot enter timesheets unless a valid |batch is created and highlighted.");
    const auto before = stored();
    run();     // no form may open: the script names none
    EXPECT_EQ(stored(), before);
}

} // namespace

} // namespace tespr
