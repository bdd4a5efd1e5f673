// The state tax table form: the parts each state shows, brackets typed in place or through the row form,
// the table's life cycle (a cancelled new table leaves nothing behind), and the Oklahoma settings.
#include <gtest/gtest.h>

#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/taxtables/TaxTableForms.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "platform/session/testing/TestCompany.h"
#include "tests/setup/taxtables/TableRowsTesting.h"

namespace tespr {
namespace {

using Rows = TableRowsTest::Rows;

// Supplies what the table form expects to find when it opens: the state in the PRSTATE buffer and,
// unless a table is being added, the table in the PRTAXTBL buffer. The tests call state and table
// first, queue the window scripts next and use the inherited run last. Results are read from the
// files through stored and items, because brackets are written while the form is open and a table
// only when it is saved or, for a new one, provisionally until it is cancelled.
struct TaxTableForm : TableRowsTest {
    // The state form's buffer as it is when it opens the table form.
    void state(const std::string& id, const std::string& standardDed = "A")
    {
        auto st = c.add(PRSTATE{.StateID = id, .StateName = id + " state", .StandardDed = standardDed});
        s.buffer<PRSTATE>() = st;
    }
    // Makes the table and leaves it as the current PRTAXTBL row, so of several calls the last one
    // decides which table the form opens. The returned copy carries the TABLEID that brackets must
    // be given.
    PRTAXTBL table(const std::string& id, const std::string& name)
    {
        auto t = c.add(PRTAXTBL{.StateID = id, .TableName = name});
        s.buffer<PRTAXTBL>() = t;
        EXPECT_EQ(get(s, PRTT::KEYTABLEID), err::None);
        return t;
    }
    // Strips leading blanks only, so "  10,412" becomes "10,412". For a cell of nothing but blanks
    // find_first_not_of gives npos, which substr would reject by throwing; using the length of the
    // text yields an empty string.
    static Rows trimmed(Rows rows)
    {
        for (auto& r : rows)
            r = r.substr(r.find_first_not_of(' ') == std::string::npos ? r.size() : r.find_first_not_of(' '));
        return rows;
    }
    // Returns a copy read through a separate Alias, or nullopt when no table has that number.
    std::optional<PRTAXTBL> stored(UShort id)
    {
        Alias<PRTAXTBL> a(s);
        a.TABLEID = id;
        if (get(a, PRTT::KEYTABLEID) != err::None)
            return std::nullopt;
        return static_cast<PRTAXTBL&>(a);
    }
};

// One row of expectations, filled by position, so the order of the flags must match the lists in
// the test. okButton stands for the ?OKSpecial button expected for the state OK, not for the
// button that saves the form.
struct Parts {
    std::string state, standardDed;
    bool brackets, adjustments, formula, percentGroup, flatGroup, exemptions, filingStatus, ctButtons, okButton,
        oregonList;
};

TEST_F(TaxTableForm, EachStateShowsItsOwnParts)
{
    // The letter picks the deduction group: CA with "A" expects the flat group, NY with "P" the
    // percentage group. UT also has "P" but expects neither, as its worksheet tab takes the place
    // of the bracket and adjustment tabs.
    const Parts cases[] = {
        {"CA", "A", true, true, false, false, true, true, false, false, false, false},
        {"NY", "P", true, true, false, true, false, true, false, false, false, false},
        {"UT", "P", false, false, true, false, false, false, false, false, false, false},
        {"CT", "A", true, true, false, false, true, true, true, true, false, false},
        {"OR", "A", true, true, false, false, true, true, false, false, false, true},
        {"OK", "A", true, true, false, false, true, true, false, false, true, false},
    };
    for (auto& p : cases) {
        SCOPED_TRACE(p.state);
        state(p.state, p.standardDed);
        // The check captures p by reference. That is sound because run plays the script before
        // this pass of the loop ends.
        ui.on("UpdatePRTaxTbl")
            .check([&](Window& w) {
                EXPECT_EQ(w.caption, "Adding a State Tax Table  (New)");
                EXPECT_EQ(w.helpFile, "html/SU_PR_Tax_Tables.htm#su_inserting_or_changing_a_state_tax_table_screen");
                EXPECT_EQ(!w.control("?Tab:Brackets").hidden, p.brackets);
                EXPECT_EQ(!w.control("?Tab:Adjustments").hidden, p.adjustments);
                EXPECT_EQ(!w.control("?Tab:Formula").hidden, p.formula);
                EXPECT_EQ(!w.control("?Group:PercentDeduction").hidden, p.percentGroup);
                EXPECT_EQ(!w.control("?Group:FlatDeduction").hidden, p.flatGroup);
                EXPECT_EQ(!w.control("?Group:Exemptions").hidden, p.exemptions);
                EXPECT_EQ(!w.control("?PRTT:CTFILINGSTATUS").hidden, p.filingStatus);
                EXPECT_EQ(!w.control("?EditExemptions").hidden, p.ctButtons);
                EXPECT_EQ(!w.control("?EditCredits").hidden, p.ctButtons);
                EXPECT_EQ(!w.control("?OKSpecial").hidden, p.okButton);
                EXPECT_EQ(!w.control("?OregonList").hidden, p.oregonList);
                EXPECT_EQ(!w.control("?Insert:2").hidden, p.oregonList);
                // Compared without negation: the ordinary list and its button are hidden exactly
                // when the Oregon ones are shown. For UT the list itself is not hidden, only the
                // tab that holds it.
                EXPECT_EQ(w.control("?Browse:1").hidden, p.oregonList);
                EXPECT_EQ(w.control("?Insert").hidden, p.oregonList);
            })
            .press("Cancel");
        EXPECT_EQ(run(UpdatePRTaxTbl, InsertRecord), RequestCancelled);
        EXPECT_EQ(c.count<PRTAXTBL>(), 0);
    }
}

TEST_F(TaxTableForm, ConnecticutFilingStatusLettersStoreThemselves)
{
    state("CT");
    ui.on("UpdatePRTaxTbl")
        .check([](Window& w) {
            // Radio buttons are found through the number of their parent group, so radios
            // belonging to other groups do not get into the list.
            Rows radios;
            for (auto& c : w.controls())
                if (c.type == ControlType::Radio && c.parent == w.control("?PRTT:CTFILINGSTATUS").number)
                    radios.push_back(c.text);
            EXPECT_EQ(radios, (Rows{"A", "B", "C", "D", "F"}));
        })
        .type("?PRTT:TableName", "Code F")
        .choose("?PRTT:CTFILINGSTATUS", "F")
        .press("OK");
    EXPECT_EQ(run(UpdatePRTaxTbl, InsertRecord), RequestCompleted);
    // After a completed insert the buffer still holds the new table, which is how the test learns
    // the number it was given.
    auto t = stored(s.buffer<PRTAXTBL>().TABLEID);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->CTFILINGSTATUS, "F");
    EXPECT_EQ(t->StateID, "CT");
}

TEST_F(TaxTableForm, NewTableTakesBracketsTypedInPlaceBeforeItIsSaved)
{
    state("CA");
    // The brackets need a table number to belong to before the form has been saved. Both must end
    // up under the number of the table that OK stores, which the loop over the rows verifies.
    ui.on("UpdatePRTaxTbl")
        .type("?PRTT:TableName", "Single")
        .type("?PRTT:STDEDAMT", "5202.50")
        .type("?PRTT:EXEMPTION1", "149")
        .choose("?Sheet", "Tax Calculation Table")
        .key(Key::Insert)
        .edit("0", Key::Tab)
        .edit("1.1", Key::Enter)
        .press("?Insert")
        .edit("10412", Key::Tab)
        .edit("2.2", Key::Enter)
        .check([](Window& w) {
            // Zero is shown as "0" in this list, unlike the locality's list, where it is blank.
            EXPECT_EQ(trimmed(column(w, "?Browse:1")), (Rows{"0", "10,412"}));
            EXPECT_EQ(trimmed(column(w, "?Browse:1", 1)), (Rows{"1.1000%", "2.2000%"}));
        })
        .press("OK");
    EXPECT_EQ(run(UpdatePRTaxTbl, InsertRecord), RequestCompleted);

    ASSERT_EQ(c.count<PRTAXTBL>(), 1);
    auto t = stored(s.buffer<PRTAXTBL>().TABLEID);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->StateID, "CA");
    EXPECT_EQ(t->TableName, "Single");
    // toString drops the trailing zero of the typed 5202.50.
    EXPECT_EQ(t->STDEDAMT.toString(), "5202.5");
    EXPECT_EQ(t->EXEMPTION1.toString(), "149");
    auto rows = items();
    ASSERT_EQ(rows.size(), 2u);
    for (auto& r : rows) {
        EXPECT_EQ(r.TableID, t->TABLEID);
        EXPECT_EQ(r.Type, 0);
        // New brackets typed in the main list must be plain ones, with neither a special type nor
        // a secondary table.
        EXPECT_EQ(r.SecondaryTable, 0);
    }
    EXPECT_DOUBLE_EQ(rows[1].RATE, 2.2);
}

TEST_F(TaxTableForm, HistoryKeyRepeatsAFieldOfTheLastSavedTable)
{
    state("CA");
    // The first run exists to give the history key something to repeat. What it saved has to last
    // beyond the closing of the window, as the key is used in a second one.
    ui.on("UpdatePRTaxTbl").type("?PRTT:TableName", "Single").type("?PRTT:STDEDAMT", "5000").press("OK");
    EXPECT_EQ(run(UpdatePRTaxTbl, InsertRecord), RequestCompleted);
    ui.on("UpdatePRTaxTbl")
        .type("?PRTT:TableName", "Married")
        .focus("?PRTT:STDEDAMT")
        .key(Key::CtrlQuote)
        .press("OK");
    EXPECT_EQ(run(UpdatePRTaxTbl, InsertRecord), RequestCompleted);
    auto t = stored(s.buffer<PRTAXTBL>().TABLEID);
    ASSERT_TRUE(t);
    // Only the focused field is repeated; the typed name is not replaced by the earlier "Single".
    EXPECT_EQ(t->TableName, "Married");
    EXPECT_EQ(t->STDEDAMT.toString(), "5000");
}

TEST_F(TaxTableForm, CancellingANewTableRemovesItAndTheBracketsGivenIt)
{
    state("CA");
    // An existing table with a bracket of its own, so that the clean-up after Cancel can be seen
    // to spare other tables.
    auto kept = table("CA", "Married");
    c.add(PRTAXITM{.TableID = kept.TABLEID, .Minimum = 0, .RATE = 1});
    // Enter has already written the bracket by the time Cancel is pressed, so cancelling has to
    // delete it, not merely forget it.
    ui.on("UpdatePRTaxTbl")
        .type("?PRTT:TableName", "Single")
        .choose("?Sheet", "Tax Calculation Table")
        .press("?Insert")
        .edit("500", Key::Tab)
        .edit("3", Key::Enter)
        .press("Cancel");
    EXPECT_EQ(run(UpdatePRTaxTbl, InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<PRTAXTBL>(), 1);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].TableID, kept.TABLEID);

    // The next new table starts empty, whatever number it is given.
    ui.on("UpdatePRTaxTbl")
        .type("?PRTT:TableName", "Head")
        .choose("?Sheet", "Tax Calculation Table")
        .check([](Window& w) { EXPECT_TRUE(column(w, "?Browse:1").empty()); })
        .press("OK");
    EXPECT_EQ(run(UpdatePRTaxTbl, InsertRecord), RequestCompleted);
    // Still just the bracket of the kept table: the completed insert added a table but no rows.
    EXPECT_EQ(items().size(), 1u);
}

TEST_F(TaxTableForm, CancellingANewConnecticutTableRemovesItsExemptionsToo)
{
    state("CT");
    ui.on("UpdatePRTaxTbl")
        .type("?PRTT:TableName", "Code B")
        .choose("?Sheet", "Tax Calculation Table")
        .press("Edit Exemptions")
        .press("?Insert")
        .edit("100", Key::Tab)
        .edit("2", Key::Enter)
        .press("Cancel");
    // This window opens in the middle of the form's script, at "Edit Exemptions". Its script may
    // be queued after the form's, as long as both are in place before run.
    ui.on("UpdateCTExemptions").press("&Add").edit("24000", Key::Tab).edit("15000", Key::Enter).press("Close");
    EXPECT_EQ(run(UpdatePRTaxTbl, InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<PRTAXTBL>(), 0);
    // The plain bracket and the exemption are rows of different types, and the Cancel has to
    // remove both.
    EXPECT_TRUE(items().empty());
}

TEST_F(TaxTableForm, ChangeListsOnlyThisTablesBracketsAndEditsThemInPlace)
{
    state("CA");
    auto other = table("CA", "Married");
    // Called after the other table so that this one is current when the form opens. The blanks
    // after the name must not appear in the caption, which reads "(Single)".
    auto t = table("CA", "Single  ");
    c.add(PRTAXITM{.TableID = t.TABLEID, .Minimum = 0, .RATE = 1});
    c.add(PRTAXITM{.TableID = t.TABLEID, .Minimum = 900, .RATE = 2});
    // This row and the three after it must stay out of the list: two have another type, one
    // belongs to another table and one to a locality. Only 0 and 900 remain to be shown.
    c.add(PRTAXITM{.TableID = t.TABLEID, .Minimum = 5000, .RATE = 15000, .Type = 1});
    c.add(PRTAXITM{.TableID = t.TABLEID, .Minimum = 6000, .RATE = 0.75, .Type = 2});
    c.add(PRTAXITM{.TableID = other.TABLEID, .Minimum = 7000, .RATE = 3});
    c.add(PRTAXITM{.TableID = 0, .LOCALID = "SF", .Minimum = 8000, .RATE = 1.5});
    // Row 2 goes from 900 at 2 to 950 at 2.5. Up saves it and leaves the editor in the rate column
    // of row 1, which becomes 0.5 and is then deleted, so 950 is the only row left.
    ui.on("UpdatePRTaxTbl")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a State Tax Table  (Single)");
            EXPECT_EQ(trimmed(column(w, "?Browse:1")), (Rows{"0", "900"}));
        })
        .choose("?Sheet", "Tax Calculation Table")
        .pickRow(2)
        .press("?Change")
        .edit("950", Key::Tab)
        .edit("2.5", Key::Up)            // saved; the editor moves to the row above, same column
        .edit("0.5", Key::Enter)
        .press("?Delete")
        .check([](Window& w) { EXPECT_EQ(trimmed(column(w, "?Browse:1")), (Rows{"950"})); })
        .press("Cancel");
    EXPECT_EQ(run(UpdatePRTaxTbl, ChangeRecord), RequestCancelled);
    // Rows are written as their editing ends; the table form's Cancel does not undo them.
    auto rows = items();
    // Six rows were added and one was deleted.
    ASSERT_EQ(rows.size(), 5u);
    // items follows the order of creation. The first record is gone, so the one that used to be
    // 900 now leads.
    EXPECT_EQ(rows[0].Minimum.toString(), "950");
    EXPECT_DOUBLE_EQ(rows[0].RATE, 2.5);
}

TEST_F(TaxTableForm, ViewChangesNothingAndOkCloses)
{
    state("CA");
    auto t = table("CA", "Single");
    c.add(PRTAXITM{.TableID = t.TABLEID, .Minimum = 0, .RATE = 1});
    ui.on("UpdatePRTaxTbl")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_TRUE(w.control("?PRTT:TableName").readOnly);
            // Covers the Oregon buttons as well, although they are hidden for CA. The Insert key
            // is tried separately below because it does not go through a button.
            for (auto use : {"?Insert", "?Change", "?Delete", "?Insert:2", "?Change:2", "?Delete:2"})
                EXPECT_TRUE(w.control(use).disabled) << use;
        })
        .choose("?Sheet", "Tax Calculation Table")
        .key(Key::Insert)
        .check([](Window& w) { EXPECT_EQ(w.control("?Browse:1").editRow, 0); })
        .press("OK");
    // In view mode even OK answers RequestCancelled, since nothing was saved.
    EXPECT_EQ(run(UpdatePRTaxTbl, ViewRecord), RequestCancelled);
    EXPECT_EQ(items().size(), 1u);
}

TEST_F(TaxTableForm, DeleteAsksFirstWithoutShowingTheForm)
{
    state("CA");
    auto t = table("CA", "Single");
    c.add(PRTAXITM{.TableID = t.TABLEID, .Minimum = 0, .RATE = 1});
    // The last argument is the answer given. With 2 the delete is called off and the table stays;
    // with 1, in the second run, it goes ahead.
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    EXPECT_EQ(run(UpdatePRTaxTbl, DeleteRecord), RequestCancelled);
    EXPECT_EQ(c.count<PRTAXTBL>(), 1);

    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    // The table is not loaded again, so a refused delete must leave the buffer on the same row.
    EXPECT_EQ(run(UpdatePRTaxTbl, DeleteRecord), RequestCompleted);
    EXPECT_EQ(c.count<PRTAXTBL>(), 0);
    EXPECT_TRUE(items().empty());                  // the table's rows go with it
    EXPECT_TRUE(ui.windows.empty());
}

TEST_F(TaxTableForm, HelpFollowsTheSelectedTab)
{
    state("CA");
    table("CA", "Single");
    // Help is pressed once on each of three tabs. The first press, made before a tab is chosen,
    // gives the page of the window itself.
    ui.on("UpdatePRTaxTbl")
        .press("Help")
        .choose("?Sheet", "Tax Calculation Table")
        .press("Help")
        .choose("?Sheet", "Adjustment Tables")
        .press("Help")
        .press("Cancel");
    run(UpdatePRTaxTbl, ChangeRecord);
    EXPECT_EQ(ui.help, (Rows{"html/SU_PR_Tax_Tables.htm#su_inserting_or_changing_a_state_tax_table_screen",
                             "html/SU_PR_Tax_Tables.htm#su_stt_tax_calculation_table_tab",
                             "html/SU_PR_Tax_Tables.htm#su_stt_adjustment_tables_tab"}));
}

TEST_F(TaxTableForm, UtahWorksheetEditsTheTableFields)
{
    state("UT");
    // The fields ending in :2 and :3 are further controls over ordinary table fields, so what is
    // typed in ?PRTT:EXEMPTION2:2 must arrive in EXEMPTION2.
    ui.on("UpdatePRTaxTbl")
        .type("?PRTT:TableName", "Utah")
        .choose("?Sheet", "Tax Formula")
        .type("?PRTT:GAPERCENT1:2", "4.85")
        .type("?PRTT:EXEMPTION2:2", "876")
        .type("?PRTT:STDTAXCREDIT:3", "8700")
        .type("?PRTT:GAPERCENT2:2", "1.3")
        .press("OK");
    EXPECT_EQ(run(UpdatePRTaxTbl, InsertRecord), RequestCompleted);
    auto t = stored(s.buffer<PRTAXTBL>().TABLEID);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GAPERCENT1.toString(), "4.85");
    EXPECT_EQ(t->EXEMPTION2.toString(), "876");
    EXPECT_EQ(t->STDTAXCREDIT.toString(), "8700");
    EXPECT_EQ(t->GAPERCENT2.toString(), "1.3");
}

TEST_F(TaxTableForm, OregonBracketsShowTheirDeductibleFederalTax)
{
    state("OR");
    auto t = table("OR", "Single");
    // AMOUNT doubles as a code: 10000 is shown as "All", 0 as "None", and another value such as
    // 2500 as the amount itself.
    c.add(PRTAXITM{.TableID = t.TABLEID, .Minimum = 0, .RATE = 5, .AMOUNT = 10000});
    c.add(PRTAXITM{.TableID = t.TABLEID, .Minimum = 3000, .RATE = 7, .AMOUNT = 0});
    c.add(PRTAXITM{.TableID = t.TABLEID, .Minimum = 8000, .RATE = 9, .AMOUNT = 2500});
    // Starting from 0, 3000 and 8000, the script adds 20000 through the row form, changes 8000 to
    // "All" and deletes 3000. The rows 0, 8000 and 20000 remain.
    ui.on("UpdatePRTaxTbl")
        .check([](Window& w) {
            EXPECT_EQ(column(w, "?OregonList", 2), (Rows{"All", "None", "2,500"}));
            EXPECT_EQ(column(w, "?OregonList", 1), (Rows{"5.0000%", "7.0000%", "9.0000%"}));
        })
        .choose("?Sheet", "Tax Calculation Table")
        .key(Key::Insert)
        .check([](Window& w) { EXPECT_EQ(column(w, "?OregonList"), (Rows{"0", "3,000", "8,000", "20,000"})); })
        .pickRow(3)
        .press("?Change:2")
        .check([](Window& w) { EXPECT_EQ(column(w, "?OregonList", 2)[2], "All"); })
        .pickRow(2)
        .press("?Delete:2")
        .press("OK");
    // Two scripts are queued for the row form and used in turn: this one for the insert, the next
    // for the change.
    ui.on("UpdatePRTaxItm")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Inserting a Line Item");
            // A new row starts with an amount of 0, which selects the third choice, "None".
            // Choosing 2 is what lets the typed 750 count.
            EXPECT_EQ(w.control("?Deductible").value.get(), "3");
        })
        .type("?PRTI:Minimum", "20000")
        .type("?PRTI:RATE", "9.9")
        .choose("?Deductible", "2")
        .type("?PRTI:AMOUNT", "750")
        .press("&OK");
    ui.on("UpdatePRTaxItm")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Line Item");
            // The row holds 2500, neither of the two codes, so the choice for a specific amount is
            // selected.
            EXPECT_EQ(w.control("?Deductible").value.get(), "2");
        })
        .type("?PRTI:AMOUNT", "250")
        .choose("?Deductible", "1")
        .press("&OK");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
    EXPECT_EQ(run(UpdatePRTaxTbl, ChangeRecord), RequestCompleted);

    auto rows = items();
    ASSERT_EQ(rows.size(), 3u);
    // 250 had been typed before "All" was chosen; the code wins over it.
    EXPECT_EQ(rows[1].AMOUNT.toString(), "10000");     // "All" stores its code whatever the field showed
    EXPECT_EQ(rows[2].Minimum.toString(), "20000");
    EXPECT_EQ(rows[2].AMOUNT.toString(), "750");
    EXPECT_EQ(rows[2].TableID, t.TABLEID);
    EXPECT_EQ(rows[2].Type, 0);

    // Reopened, the row selects "All" again; opened to view, OK only closes.
    s.buffer<PRTAXITM>() = rows[1];
    // Reads the row by its record number, so that the row form, run here without the table form,
    // starts from the stored record.
    ASSERT_EQ(get(s, PRTI::KEYRECORDID), err::None);
    ui.on("UpdatePRTaxItm")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Viewing a Line Item");
            EXPECT_EQ(w.control("?Deductible").value.get(), "1");
            EXPECT_TRUE(w.control("?PRTI:Minimum").readOnly);
        })
        .press("&OK");
    EXPECT_EQ(run(UpdatePRTaxItm, ViewRecord), RequestCancelled);
}

TEST_F(TaxTableForm, ConnecticutRowsStayInTheirOwnTables)
{
    state("CT");
    auto t = table("CT", "Code A");
    c.add(PRTAXITM{.TableID = t.TABLEID, .Minimum = 0, .RATE = 3});
    // The plain bracket is typed last, after both special windows have been visited. That order
    // matters: it would expose a row type left behind by either of them.
    ui.on("UpdatePRTaxTbl")
        .choose("?Sheet", "Tax Calculation Table")
        .press("Edit Personal Tax Credits")
        .press("Edit Exemptions")
        .press("?Insert")
        .edit("70000", Key::Tab)
        .edit("5.5", Key::Enter)
        .check([](Window& w) { EXPECT_EQ(trimmed(column(w, "?Browse:1")), (Rows{"0", "70,000"})); })
        .press("OK");
    ui.on("UpdateCTCredits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "CT Personal Tax Credits");
            EXPECT_EQ(w.control("?Browse:1").columns[1].header, "Decimal Amount");
            // The table already has a plain bracket, which must not be listed among the credits.
            EXPECT_TRUE(column(w, "?Browse:1").empty());
        })
        .key(Key::Insert)
        .edit("15000", Key::Tab)
        .edit("0.75", Key::Enter)
        .check([](Window& w) { EXPECT_EQ(trimmed(column(w, "?Browse:1", 1)), (Rows{"0.75"})); })
        .press("Close");
    ui.on("UpdateCTExemptions")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "CT Exemptions");
            // The credit of 15000 has just been stored for the same table and must not be listed
            // among the exemptions.
            EXPECT_TRUE(column(w, "?Browse:1").empty());
        })
        .press("&Add")
        .edit("24000", Key::Tab)
        .edit("15000", Key::Enter)
        .check([](Window& w) { EXPECT_EQ(trimmed(column(w, "?Browse:1", 1)), (Rows{"15,000"})); })
        .press("Close");
    EXPECT_EQ(run(UpdatePRTaxTbl, ChangeRecord), RequestCompleted);

    std::vector<std::pair<int, std::string>> kinds;
    for (auto& r : items())
        kinds.emplace_back(r.Type, r.Minimum.toString());
    // In order of creation: the bracket from the setup, the credit as type 2, the exemption as
    // type 1, and the bracket typed afterwards, back to type 0.
    EXPECT_EQ(kinds, (std::vector<std::pair<int, std::string>>{{0, "0"}, {2, "15000"}, {1, "24000"}, {0, "70000"}}));
    // The kind of the last Connecticut window is not left for other lists to inherit.
    EXPECT_TRUE(s.DECIMALVARIABLE.isZero());
}

TEST_F(TaxTableForm, OklahomaSettingsAreSavedOnlyWithTheTable)
{
    state("OK");
    auto t = table("OK", "Single");
    // Queues one visit to the Oklahoma window, ending in OK. Each run needs its own visit, because
    // a script is used up when it is played.
    const auto visitOklahoma = [&] {
        ui.on("UpdateOKSpecial")
            .check([](Window& w) { EXPECT_EQ(w.caption, "Oklahoma Additional Tax"); })
            .choose("?PRTT:FEDERALMARITALSTATUS", "M")
            .type("?PRTT:ADDTABLEMAXIMUM", "12000")
            .type("?PRTT:ADDPERCENTOVERMAX", "4.75")
            .press("OK");
    };
    visitOklahoma();
    ui.on("UpdatePRTaxTbl").press("Additional Oklahoma Calculations").press("Cancel");
    EXPECT_EQ(run(UpdatePRTaxTbl, ChangeRecord), RequestCancelled);
    // The Oklahoma window was confirmed but the table form was cancelled. Its OK only hands the
    // values to the table form, so nothing may have reached the file.
    EXPECT_TRUE(stored(t.TABLEID)->ADDTABLEMAXIMUM.isZero());
    EXPECT_EQ(stored(t.TABLEID)->FEDERALMARITALSTATUS, "");

    // Reads the table back from the file, replacing values the cancelled run may have left in the
    // buffer; otherwise the second run could succeed on leftovers.
    ASSERT_EQ(get(s, PRTT::KEYTABLEID), err::None);
    visitOklahoma();
    ui.on("UpdatePRTaxTbl").press("Additional Oklahoma Calculations").press("OK");
    EXPECT_EQ(run(UpdatePRTaxTbl, ChangeRecord), RequestCompleted);
    auto after = stored(t.TABLEID);
    EXPECT_EQ(after->FEDERALMARITALSTATUS, "M");
    EXPECT_EQ(after->ADDTABLEMAXIMUM.toString(), "12000");
    EXPECT_EQ(after->ADDPERCENTOVERMAX.toString(), "4.75");
}

}  // namespace
}  // namespace tespr
