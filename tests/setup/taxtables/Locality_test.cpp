// The locality form and the locality picker: a new locality's defaults, the batch check, the Oregon
// wording, brackets typed into the list, the log rows, and the picker over every state.
#include "setup/taxtables/Localities.h"

#include <gtest/gtest.h>

#include "platform/window/FieldCase.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APVENDOR.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXITM.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "tests/setup/taxtables/TaxTablesTesting.h"

namespace tespr {
namespace {

// Drives the locality form and the locality picker with scripted windows, then examines the stored
// localities and brackets, the messages and the activity log. The form finds its state in the
// PRSTATE buffer and, for an existing locality, its row in the PRLOCAL buffer, so those are loaded
// before run sets the request and opens it. Windows opened from the form, such as the batch
// picker, get a script of their own under their own name. Brackets are PRTAXITM rows that carry
// the locality's code and table number 0, and several tests add a row of another table with the
// same code to prove that both are matched.
struct LocalityForm : ::testing::Test {
    LocalityForm()
    {
        s.setUi(ui);
        ownSettings(s, c.folder());
        payrollGlobals(s).LOGUSERACTIVITY = 2;
        c.add(PRSTATE{.StateID = "CA", .StateName = "California"});
        c.add(PRSTATE{.StateID = "OR", .StateName = "Oregon"});
        c.add(GLMASTER{.Account = "2150"});
        c.add(APVENDOR{.VENDORID = 1001});
        c.add(APBATCH{.BATCHID = 12, .DESCRIPTION = "Payroll Taxes"});
        c.add(PRLOCAL{.LocalID = "PDX", .StateID = "OR", .LocalName = "Portland", .TaxBase = "G"});
        // Comes last because it reads the PRSTATE row added above. CA is therefore the state of a
        // test that does not load another one.
        state("CA");
    }
    // Loads the whole row, since the log text needs the state's name as well as its code.
    // ASSERT_EQ leaves only this helper, so after a failed load the calling test still runs on.
    void state(const char* id)
    {
        s.buffer<PRSTATE>().StateID = id;
        ASSERT_EQ(get(s, PRS::KEYSTATEID), err::None);
    }
    // Puts the row to be changed, viewed or deleted in the buffer, where the form expects it. A
    // new locality does not need this call.
    void locality(const char* id)
    {
        s.buffer<PRLOCAL>().LocalID = id;
        ASSERT_EQ(get(s, PRLO::KEYLOCALID), err::None);
    }
    int run(int request)
    {
        s.GLOBALREQUEST = request;
        UpdatePRLocal(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Looks through a separate Alias and returns a copy of the row, or nullopt when the read gives
    // an error, so a test can check that a locality is absent as easily as what it holds.
    std::optional<PRLOCAL> stored(const char* id)
    {
        Alias<PRLOCAL> a(s);
        a.LocalID = id;
        if (get(a, PRLO::KEYLOCALID))
            return std::nullopt;
        return static_cast<PRLOCAL&>(a);
    }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(LocalityForm, NewLocalityStartsWithGrossPayAndCumulativeAndIsLoggedWithItsState)
{
    ui.on("UpdatePRLocal")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Locality");
            // These two defaults are checked on the screen here and in the stored row below,
            // because a default that was only displayed would be lost on saving.
            EXPECT_EQ(w.control("?PRLO:TaxBase").display(), "G");
            EXPECT_EQ(w.control("?PRLO:Cumulative").display(), "1");
            EXPECT_EQ(w.control("?PRLO:W2BOX14").text, "On Form W-2, report this tax in Box 14");
        })
        .press("&Add")      // no code yet: no bracket to add
        .check([](Window& w) { EXPECT_EQ(w.control("?Brackets").editRow, 0); })
        .type("?PRLO:LocalID", "SF")
        .type("?PRLO:LocalName", "San Francisco")
        .type("?PRLO:WithholdingAccount", "2150")
        .choose("?PRLO:TAXTYPE", "City Income Tax")
        .press("OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    auto sf = stored("SF");
    ASSERT_TRUE(sf);
    // The state was not typed: it comes from the CA row in the PRSTATE buffer.
    EXPECT_EQ(sf->StateID, "CA");
    EXPECT_EQ(sf->TaxBase, "G");
    EXPECT_EQ(sf->Cumulative, 1);
    // The list shows a wording but the row keeps its number; "City Income Tax" is stored as 1.
    EXPECT_EQ(sf->TAXTYPE, 1);
    EXPECT_EQ(sf->WithholdingAccount, "2150");
    // Pressing "&Add" before there was a code must not have left a bracket belonging to no
    // locality.
    EXPECT_EQ(c.count<PRTAXITM>(), 0);
    EXPECT_EQ(loggedActivities(s), (std::vector<std::string>{"Added Locality (SF) San Francisco from state of California"}));
}

TEST_F(LocalityForm, NameTakesTheRememberedLetterCase)
{
    // Has to be stored before the window opens, as the first check already expects the field to be
    // in upper case. The typed "Oakland" is then saved as "OAKLAND".
    rememberCase(s, "PRLO:LocalName", "UPR");
    ui.on("UpdatePRLocal")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRLO:LocalName").textCase, Case::Upper); })
        .type("?PRLO:LocalID", "OAK")
        .type("?PRLO:LocalName", "Oakland")
        .press("OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    EXPECT_EQ(stored("OAK")->LocalName, "OAKLAND");
}

TEST_F(LocalityForm, VendorWithoutBatchIsRefusedUntilABatchIsGiven)
{
    // The first OK is refused and moves the focus to the batch field; the form stays open with
    // what was typed, so only the batch has to be added before the second OK.
    ui.on("UpdatePRLocal")
        .type("?PRLO:LocalID", "LA")
        .type("?PRLO:TAXVENDORID", "1001")
        .press("OK")
        .expectFocus("?PRLO:TAXBATCH")
        .type("?PRLO:TAXBATCH", "12")
        .press("OK");
    // Like the window steps, an expected message must be set up before run, because it appears
    // while the form is executing.
    ui.expectMessage("Missing Batch Number", "Please supply a batch number.");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    EXPECT_EQ(ui.messages.at(0).icon, Icon::Information);
    auto la = stored("LA");
    ASSERT_TRUE(la);
    EXPECT_EQ(la->TAXVENDORID, 1001u);
    EXPECT_EQ(la->TAXBATCH, 12);
}

TEST_F(LocalityForm, BatchWithoutVendorIsAccepted)
{
    // The rule works in one direction only: a vendor needs a batch, but a batch needs no vendor.
    // Batch 12 is on file, so the batch picker does not come up either.
    ui.on("UpdatePRLocal").type("?PRLO:LocalID", "SD").type("?PRLO:TAXBATCH", "12").press("OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(stored("SD")->TAXBATCH, 12);
}

TEST_F(LocalityForm, BatchNotOnFileOpensTheBatchPickerWithItsInvoiceCounts)
{
    // The company has batch 12 only, so 77 leads to the picker. The form's script holds a single
    // OK: once a batch has been picked, saving goes through without a second press.
    ui.on("UpdatePRLocal").type("?PRLO:LocalID", "SJ").type("?PRLO:TAXBATCH", "77").press("OK");
    ui.on("SelectAPBatchPR")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Select an Invoice Batch");
            EXPECT_EQ(w.control("?Browse:1").columns.at(2).header, "Invoices");
        })
        .pick("Payroll Taxes")
        .press("&Select");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    // The number of the picked batch has replaced the typed 77.
    EXPECT_EQ(stored("SJ")->TAXBATCH, 12);
}

TEST_F(LocalityForm, ChangeIsLoggedOnlyWhenSomethingChanged)
{
    state("OR");
    locality("PDX");
    ui.on("UpdatePRLocal").check([](Window& w) { EXPECT_EQ(w.caption, "Changing a Locality"); }).press("OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    // OK on an untouched form still answers RequestCompleted, so the response alone does not tell
    // whether anything was logged.
    EXPECT_TRUE(loggedActivities(s).empty());

    // The locality is loaded again for the second run. The Oregon row read at the start still
    // supplies the state name in the log text.
    locality("PDX");
    ui.on("UpdatePRLocal").type("?PRLO:LocalName", "Portland Metro").press("OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(loggedActivities(s), (std::vector<std::string>{"Changed Locality (PDX) Portland Metro from state of Oregon"}));
}

TEST_F(LocalityForm, DeleteRemovesTheRowWithoutAskingAgain)
{
    // The state form has asked and logged before it hands the delete over.
    locality("PDX");
    // TableID is left at its default of 0 here and in the next row, which is what marks the two as
    // the locality's own brackets.
    c.add(PRTAXITM{.LOCALID = "PDX", .Minimum = Decimal(0), .RATE = 1});
    c.add(PRTAXITM{.LOCALID = "PDX", .Minimum = Decimal(1000), .RATE = 2});
    c.add(PRTAXITM{.TableID = 4, .LOCALID = "PDX", .Minimum = Decimal(0), .RATE = 9});   // another table's row
    EXPECT_EQ(run(DeleteRecord), RequestCompleted);
    EXPECT_FALSE(stored("PDX"));
    EXPECT_TRUE(ui.messages.empty());
    // A delete request is carried out without opening the form at all.
    EXPECT_TRUE(ui.windows.empty());
    // Its brackets went with it; the other table's row stays.
    std::vector<int> left;
    // Walks the complete bracket file by record, so the one comparison below proves both that the
    // two rows of table 0 are gone and that the row of table 4 is still there.
    for (auto& r : walk<PRTAXITM>(s, PRTI::KEYRECORDID))
        left.push_back(r.TableID);
    EXPECT_EQ(left, std::vector<int>{4});
}

TEST_F(LocalityForm, OregonLocalityReportsTransitTaxInBox14)
{
    // With an Oregon locality the caption of the box names the transit tax; the new California
    // locality earlier shows the general Form W-2 wording.
    state("OR");
    locality("PDX");
    ui.on("UpdatePRLocal")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRLO:W2BOX14").text, "Transit Tax, report in Box 14 on Form W-2"); })
        .press("Cancel");
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);
}

TEST_F(LocalityForm, BracketsAreTypedIntoTheListAndKeptWhenTheFormIsCancelled)
{
    // A leftover row kind from another window must not reach a locality's brackets.
    s.DECIMALVARIABLE = Decimal(2);
    c.add(PRTAXITM{.TableID = 4, .LOCALID = "PDX", .Minimum = Decimal(0), .RATE = 9});   // another table's row
    state("OR");
    locality("PDX");
    // Two brackets are typed, 0 at 1.25 and 20000 at 2.5. Row 1 is then changed to 5000, where
    // Enter in the first column ends the edit and leaves the rate alone, and row 2 is deleted. One
    // bracket, 5000 at 1.25, should therefore outlive the Cancel.
    ui.on("UpdatePRLocal")
        .check([](Window& w) { EXPECT_TRUE(w.control("?Brackets").rows.empty()); })
        .key(Key::Insert)
        .edit("0", Key::Tab)
        .edit("1.25", Key::Enter)
        .press("&Add")
        .edit("20000", Key::Tab)
        .edit("2.5", Key::Tab)
        .check([](Window& w) {
            auto& list = w.control("?Brackets");
            ASSERT_EQ(list.rows.size(), 2u);
            // A minimum of zero is shown as a blank cell in this list.
            EXPECT_EQ(trimmed(list.rows[0][0].text), "");
            EXPECT_EQ(trimmed(list.rows[0][1].text), "1.2500%");
            EXPECT_EQ(trimmed(list.rows[1][0].text), "20,000");
            EXPECT_EQ(trimmed(list.rows[1][1].text), "2.5000%");
        })
        .pickRow(1)
        .press("&Change")
        .edit("5000", Key::Enter)
        .pickRow(2)
        .press("&Delete")
        .press("Cancel");
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);
    auto rows = allRows(s, PRTI::KEYLOCALID);
    // The other table's row and the one surviving bracket, which share the code PDX.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].TableID, 4);
    EXPECT_EQ(rows[1].TableID, 0);
    EXPECT_EQ(rows[1].LOCALID, "PDX");
    // The 2 left in DECIMALVARIABLE did not become the type of the new bracket.
    EXPECT_EQ(rows[1].Type, 0);
    EXPECT_EQ(rows[1].Minimum.toString(), "5000");
    EXPECT_DOUBLE_EQ(rows[1].RATE, 1.25);
}

// Cancel works differently for a new locality than for an existing one. An existing locality keeps
// the brackets already written, but a new one is never stored, so its brackets would be left
// without an owner.
TEST_F(LocalityForm, CancelledNewLocalityTakesItsBracketsWithIt)
{
    // One bracket saved, one changed, one still being typed when the form is cancelled.
    ui.on("UpdatePRLocal")
        .type("?PRLO:LocalID", "SAC")
        .press("&Add")
        .edit("0", Key::Tab)
        .edit("1", Key::Enter)
        .press("&Add")
        .edit("5000", Key::Tab)
        .edit("2", Key::Enter)
        .pickRow(1)
        .press("&Change")
        .edit("100", Key::Enter)
        .press("&Add")
        .edit("9000", Key::Tab)
        .check([](Window& w) { EXPECT_EQ(w.control("?Brackets").rows.size(), 3u); })
        .press("Cancel");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    EXPECT_FALSE(stored("SAC"));
    // Counts the whole bracket file, so a row left under any code would be noticed, not just one
    // under SAC.
    EXPECT_EQ(c.count<PRTAXITM>(), 0);

    // The next locality given that code starts without them.
    ui.on("UpdatePRLocal")
        .type("?PRLO:LocalID", "SAC")
        .check([](Window& w) { EXPECT_TRUE(w.control("?Brackets").rows.empty()); })
        .press("OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    EXPECT_EQ(c.count<PRTAXITM>(), 0);
}

TEST_F(LocalityForm, ViewShowsTheBracketsButChangesNothing)
{
    c.add(PRTAXITM{.LOCALID = "PDX", .Minimum = Decimal(1000), .RATE = 1});
    state("OR");
    locality("PDX");
    ui.on("UpdatePRLocal")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_EQ(w.control("?Brackets").rows.size(), 1u);
            EXPECT_TRUE(w.control("?OK").hidden);
            // The button is disabled, so the script afterwards sends its event directly rather
            // than pressing it. The editor must stay closed even then, which editRow 0 shows.
            EXPECT_TRUE(w.control("?Brackets:Insert").disabled);
        })
        .send({.kind = EventKind::Accepted, .control = "?Brackets:Insert"})
        .check([](Window& w) { EXPECT_EQ(w.control("?Brackets").editRow, 0); })
        .press("Cancel");
    // OK is hidden when viewing, so Cancel is the way out and the response is RequestCancelled.
    EXPECT_EQ(run(ViewRecord), RequestCancelled);
    EXPECT_EQ(allRows(s, PRTI::KEYLOCALID).size(), 1u);
}

// Needs neither a state nor a loaded locality, so it builds a company of its own in place of the
// fixture.
TEST(LocalityPicker, ListsEveryStatesLocalitiesByCodeAndPicksOne)
{
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    ownSettings(s, c.folder());
    // Added in the order SF, AKR, PDX, so that the sorted order AKR, PDX, SF checked below cannot
    // come from the order of entry.
    c.add(PRLOCAL{.LocalID = "SF", .StateID = "CA", .LocalName = "San Francisco"});
    c.add(PRLOCAL{.LocalID = "AKR", .StateID = "OH", .LocalName = "Akron"});
    c.add(PRLOCAL{.LocalID = "PDX", .StateID = "OR", .LocalName = "Portland"});

    // Locating with a small "p" finds PDX, so the search ignores letter case.
    ui.on("BrowsePRLocal")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Select Locality");
            auto& list = w.control("?Browse:1");
            ASSERT_EQ(list.rows.size(), 3u);
            EXPECT_EQ(trimmed(list.rows[0][0].text), "AKR");
            EXPECT_EQ(trimmed(list.rows[1][0].text), "PDX");
            EXPECT_EQ(trimmed(list.rows[2][0].text), "SF");
            EXPECT_EQ(trimmed(list.rows[2][2].text), "CA");
            EXPECT_TRUE(w.control("?Insert").hidden);
            EXPECT_FALSE(w.control("?SendTo").disabled);
        })
        .locate("p")
        .press("&Select");
    s.GLOBALREQUEST = SelectRecord;
    BrowsePRLocal(s);
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    // The picker hands its choice back in the PRLOCAL buffer; the response says only whether there
    // was one.
    EXPECT_EQ(s.buffer<PRLOCAL>().LocalID, "PDX");

    // Highlighting Akron and then closing is not a choice. The buffer must keep the PDX of the
    // earlier selection, or a caller would end up with a locality nobody selected.
    ui.on("BrowsePRLocal").pick("Akron").press("Close");
    s.GLOBALREQUEST = SelectRecord;
    BrowsePRLocal(s);
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
    EXPECT_EQ(s.buffer<PRLOCAL>().LocalID, "PDX");
    ui.done();
}

} // namespace
} // namespace tespr
