// The batch form: a new batch's defaults, the security choice, renumbering with the batch's entries, the
// owner rule with its system password, the usage log picker, and the owner rule on the entry lists.
#include "platform/secrets/CompanySecrets.h"
#include "platform/window/Form.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/CONTROL.h"
#include "suite/tesdata/EQBATCH.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "tests/time/batches/BatchFixture.h"

namespace tespr {
namespace {

// Opens UpdatePRBatch under scripted input and checks both the window and the rows it leaves on
// file; the last test calls ShowBatchSecurity on a window built by hand. A test normally
// highlights a batch with change(), queues its script and then calls open(), which runs the form
// to its end. The session carries the request in, the highlighted batch and the response out.
// Where another clerk is needed, changes are made from inside the script while the form is open.
struct BatchForm : BatchFixture {
    // Runs the form once and returns its response. The script must be queued beforehand, and
    // done() is called here so that each opening settles its own script.
    int open(int request)
    {
        s.GLOBALREQUEST = request;
        UpdatePRBatch(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Must come before each opening for change or view. It replaces the other batch numbers as
    // well, with an empty list unless some are given, so nothing carries over from an earlier
    // opening.
    void change(UShort id, std::vector<UShort> others = {})
    {
        highlight(id);
        batchModule(s).OtherBatchIDs = std::move(others);
    }
};

TEST_F(BatchForm, ANewBatchStartsWithItsDefaults)
{
    struct Case {
        int generic;
        bool logBatches;
        const char* detailType;
        std::vector<std::string> detailTypes;
        UShort usageLog;
    };
    // With two usage log batches on file the new batch is expected to take 4, not the lower number
    // 2; with none it gets 0. The generic variant drops Job from the detail types and starts with
    // G/L Account instead of an empty choice.
    const Case cases[] = {
        {0, true, "", {"Job", "G/L Account", "Equipment"}, 4},
        {1, false, "G/L Account", {"G/L Account", "Equipment"}, 0},
    };
    // Gives the list a batch at position 10, so that the check for a later position means
    // something.
    addBatch(1, 10);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.generic);
        genericVariant(s) = k.generic;
        // The rounds share one database, so the log batches of the first must be gone before the
        // second expects none.
        emptyFile<EQBATCH>(s);
        if (k.logBatches) {
            c.add(EQBATCH{.BATCHID = 4, .DESCRIPTION = "Yard"});
            c.add(EQBATCH{.BATCHID = 2, .DESCRIPTION = "Shop"});
        }
        ui.on("UpdatePRBatch").check([&](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Timesheet Batch");
            EXPECT_EQ(w.control("?PRB:DEFAULTDETAILTYPE").choices, k.detailTypes);
            EXPECT_EQ(w.control("?PRB:REMEMBERJOBID").hidden, k.generic != 0);
            EXPECT_TRUE(w.control("?PRB:ALLOWPREMIUMTIME").disabled);   // premium time is not tracked
        }).type("?PRB:Description", "Crew A").press("?OK");
        ASSERT_EQ(open(InsertRecord), RequestCompleted);
        // No batch number is typed, so the one the form chose is taken from the session's buffer
        // and used to read the stored row.
        const PRBATCH& b = s.buffer<PRBATCH>();
        const PRBATCH saved = stored(b.BatchID);
        EXPECT_EQ(saved.DEFAULTTIMESHEETTYPE.str(), "D");
        EXPECT_EQ(clip(saved.UserID.view()), "JQ");
        // The three flags are tested together: each must be 1 for the sum to be 3.
        EXPECT_EQ(saved.ALLOWOVERTIME + saved.REINSERT + saved.FILTERCOSTCODES, 3);
        EXPECT_EQ(clip(saved.DEFAULTDETAILTYPE.view()), k.detailType);
        EXPECT_EQ(saved.EQUIPMENTLOGBATCH, k.usageLog);
        EXPECT_GT(saved.SortID, 10u);   // after the batches there are
    }
}

TEST_F(BatchForm, TheSecurityChoiceIsStoredAndShownAgain)
{
    addBatch(1, 10);
    change(1);
    ui.on("UpdatePRBatch").choose("?Security", "Hide from other users").press("?OK");
    ASSERT_EQ(open(ChangeRecord), RequestCompleted);
    EXPECT_EQ(stored(1).Secure, 2);
    // Highlights the batch again, so that the second opening has to turn the stored 2 back into
    // the words of the choice.
    change(1);
    ui.on("UpdatePRBatch").check([](Window& w) {
        EXPECT_EQ(w.control("?Security").display(), "Hide from other users");
        EXPECT_EQ(w.caption, "View Record");
    }).press("?OK");
    open(ViewRecord);
}

TEST_F(BatchForm, ABatchWithEntriesKeepsItsNumber)
{
    addBatch(1, 10);
    // One job timesheet is enough to lock the number. It is on file before the form opens, unlike
    // the entries in the next test.
    c.add(PRTIMHDJ{.JobID = "J1", .BATCHID = "1"});
    change(1);
    ui.on("UpdatePRBatch").check([](Window& w) { EXPECT_TRUE(w.control("?PRB:BatchID").disabled); }).press("?OK");
    open(ChangeRecord);
}

// The number field is still open because the batch is empty when the form starts, so the save
// itself must find the entries that arrived since and move them.
TEST_F(BatchForm, RenumberingTakesEntriesMadeMeanwhileAlongAndAFreeNumberOnly)
{
    addBatch(1, 10);
    addBatch(2, 20);
    change(1, {2});
    // Another clerk's entries reach the batch while the form is open.
    auto addEntries = [&] {
        const PRTIMHD h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
        c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .EMPLOYEEID = 7, .BatchID = 1});
        c.add(PRTIMHDJ{.JobID = "J1", .BATCHID = "1"});
    };
    // Three attempts in one opening: 0 is out of range, 2 belongs to another batch and 5 is free.
    // The first two each bring one of the messages below, in that order, and leave the form open
    // for the next try.
    ui.on("UpdatePRBatch")
        .call(addEntries)
        .type("?PRB:BatchID", "0")
        .press("?OK")
        .type("?PRB:BatchID", "2")
        .press("?OK")
        .type("?PRB:BatchID", "5")
        .press("?OK");
    ui.expectMessage("Batch Number Required", "Please enter a batch number from 1 to 65535.");
    ui.expectMessage("PRBATCH", "Creates Duplicate Key");
    ASSERT_EQ(open(ChangeRecord), RequestCompleted);
    EXPECT_FALSE(exists(s, PRB::KEYBATCHID, UShort(1)));
    // Position 10 is kept, which shows that the batch was renumbered in place and not added again
    // at the end of the list.
    EXPECT_EQ(stored(5).SortID, 10u);
    // Timesheets and job timesheets hold the batch number as text while detail lines hold it as a
    // number, so the three are checked separately.
    EXPECT_TRUE(exists(s, PRTH::KEYBATCHID, std::string("5")));
    EXPECT_TRUE(exists(s, PRTHJ::KEYBATCHID, std::string("5")));
    for (auto& l : walk<PRTIMDET>(s, PRTD::KEYDETAILID))
        EXPECT_EQ(l.BatchID, 5);
    EXPECT_FALSE(exists(s, PRTH::KEYBATCHID, std::string("1")));
}

// Renumbering and saving must succeed or fail together. Had the entries moved to 6 before the save
// was refused, they would belong to a batch that does not exist.
TEST_F(BatchForm, ARefusedSaveLeavesTheEntriesInTheirBatch)
{
    addBatch(1, 10);
    change(1);
    ScriptUi otherUi;
    auto other = otherClerk("BOB", otherUi);
    ui.on("UpdatePRBatch")
        .call([&] {
            c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
            // Written through the other clerk's session after the form has read the batch, so the
            // form's copy is out of date by the time OK is pressed.
            Alias<PRBATCH> b(other->session());
            b.BatchID = 1;
            get(b, PRB::KEYBATCHID);
            b.Description = "Renamed by Bob";
            put(b);
        })
        .type("?PRB:BatchID", "6")
        .press("?OK")
        .press("?Cancel");
    ui.expectMessage("Record Changed", "This record was changed by another user while you were changing it.  Its "
                                       "current contents are now shown; enter your changes again.");
    EXPECT_EQ(open(ChangeRecord), RequestCancelled);
    EXPECT_TRUE(exists(s, PRTH::KEYBATCHID, std::string("1")));
    EXPECT_FALSE(exists(s, PRTH::KEYBATCHID, std::string("6")));
    EXPECT_EQ(clip(stored(1).Description.view()), "Renamed by Bob");
}

TEST_F(BatchForm, AnotherUsersSecureBatchOpensLockedUntilTheSystemPasswordIsGiven)
{
    addBatch(1, 10, "BOB", 1);
    // Stored in the clear as older companies have it, and kept as a hash.
    for (bool hashed : {false, true}) {
        SCOPED_TRACE(hashed);
        emptyFile<CONTROL>(s);
        // The capitals differ between what is stored and the "open sesame" typed below, and both
        // rounds must accept it. The temporary string behind c_str() lives until the end of this
        // statement, so the pointer is still valid while add() runs.
        c.add(CONTROL{.SystemPassword = hashed ? companySecrets(s).keepPasswordHash("OPEN SESAME").c_str() : "Open Sesame"});
        change(1);
        ui.on("UpdatePRBatch")
            .check([](Window& w) {
                // The second round checks this again, so the password given in the first must not
                // have unlocked the batch for later openings.
                EXPECT_FALSE(w.reachable(w.control("?PRB:Description")));
                EXPECT_FALSE(w.control("?OverrideSecurity").hidden);
            })
            .press("?OverrideSecurity")
            .type("?SystemPassword", "sesame")
            .check([](Window& w) {
                EXPECT_FALSE(w.reachable(w.control("?PRB:Description")));
                // Shown masked, and not kept once compared.
                EXPECT_TRUE(w.control("?SystemPassword").masked);
                EXPECT_EQ(w.control("?SystemPassword").value.get(), "");
            })
            .type("?SystemPassword", "open sesame")
            .check([](Window& w) {
                EXPECT_TRUE(w.reachable(w.control("?PRB:Description")));
                EXPECT_TRUE(w.control("?SystemPassword").hidden);
                EXPECT_TRUE(w.control("?OverrideSecurity").hidden);
            })
            .type("?PRB:Description", hashed ? "Crew B" : "Crew A")
            .press("?OK");
        // Expected once a round, for the wrong "sesame"; the right password must bring no message.
        ui.expectMessage("Incorrect Password", "Please enter the correct System Password.");
        ASSERT_EQ(open(ChangeRecord), RequestCompleted);
        // The two rounds save different descriptions, so the second cannot pass on what the first
        // left behind.
        EXPECT_EQ(clip(stored(1).Description.view()), hashed ? "Crew B" : "Crew A");
    }
}

TEST_F(BatchForm, AUsageLogBatchNotOnFileIsPickedFromTheList)
{
    addBatch(1, 10);
    // The typed 5 matches neither 3 nor 8, which is what brings up the selection window; picking
    // Shop must then replace the 5 with 8.
    c.add(EQBATCH{.BATCHID = 3, .DESCRIPTION = "Yard"});
    c.add(EQBATCH{.BATCHID = 8, .DESCRIPTION = "Shop"});
    change(1);
    ui.on("UpdatePRBatch").type("?PRB:EQUIPMENTLOGBATCH", "5").press("?OK");
    ui.on("SelectEQBatch").check([](Window& w) { EXPECT_EQ(w.caption, "Select a Usage Log Batch"); }).pick("Shop").press("&Select");
    ASSERT_EQ(open(ChangeRecord), RequestCompleted);
    EXPECT_EQ(stored(1).EQUIPMENTLOGBATCH, 8);
}

TEST_F(BatchForm, EntryListsFollowTheOwnerRule)
{
    struct Case {
        const char* owner;
        Byte secure;
        const char* caption;
        bool enabled, listsShown;
    };
    // The owner is not restricted even at level 2. For anyone else level 0 changes nothing, level
    // 1 disables the group but leaves the lists in sight, and level 2 hides them too.
    const Case cases[] = {
        {"JQ", 2, "Entries Included in Highlighted Batch", true, true},
        {"BOB", 0, "Entries Included in Highlighted Batch", true, true},
        {"BOB", 1, "Entries Included in Highlighted Batch can only be modified by user BOB", false, true},
        {"BOB", 2, "Entries Included in Highlighted Batch can only be viewed by user BOB", false, false},
    };
    UShort id = 0;
    for (const Case& k : cases) {
        ++id;
        addBatch(id, id * 10, k.owner, k.secure);
        highlight(id);
        WindowManager wm(s, "BrowsePRBatch", "Payroll Processing");
        auto& group = wm.group("Entries Included in Highlighted Batch");
        wm.window().inside(&group);
        auto& sheet = wm.sheet("?Sheet");
        wm.window().inside(&wm.tab(sheet, "Time by &Employee"));
        auto& list = wm.add(ControlType::List, "?Browse:2");
        // Ends the nesting before the rule is applied.
        wm.window().inside(nullptr);
        ShowBatchSecurity(s, wm);
        EXPECT_EQ(group.text, k.caption);
        EXPECT_EQ(!group.disabled, k.enabled);
        EXPECT_EQ(!list.hidden, k.listsShown);
    }
}

} // namespace
} // namespace tespr
