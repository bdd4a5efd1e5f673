// The federal table form and its bracket rows: both schedules kept apart, each list acting on its own row.
#include <gtest/gtest.h>
#include <signal.h>

#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/taxtables/FederalTaxes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "platform/session/testing/TestCompany.h"
#include "tests/setup/taxtables/TableRowsTesting.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScriptedClerk.h"

namespace tespr {
namespace {

using Rows = TableRowsTest::Rows;

// The table form UpdatePRFedTax shows two lists, standard (SecondaryTable 0) and alternate (1),
// and adding or changing a bracket opens the row form UpdatePRFedTaxItem. Tests queue scripts for
// both windows before the run; row form scripts are used up in the order the table form opens it,
// so their order must match the presses. Row forms write at once, and the tests check what then
// becomes of those brackets when the table form is saved, cancelled or cut off.
struct FederalTables : TableRowsTest {
    // Gives the standard list 0 and 500 and the alternate list 700. The fourth bracket carries the
    // next table number and must stay out of both lists.
    PRTAXTBL married()
    {
        auto t = c.add(PRTAXTBL{.StateID = "US", .TableName = "Married"});
        c.add(PRTAXITM{.TableID = t.TABLEID, .Minimum = 0, .RATE = 10, .SecondaryTable = 0});
        c.add(PRTAXITM{.TableID = t.TABLEID, .Minimum = 500, .RATE = 12, .SecondaryTable = 0});
        c.add(PRTAXITM{.TableID = t.TABLEID, .Minimum = 700, .RATE = 22, .SecondaryTable = 1});
        c.add(PRTAXITM{.TableID = UShort(t.TABLEID + 1), .Minimum = 9, .RATE = 9, .SecondaryTable = 0});
        s.buffer<PRTAXTBL>() = t;
        // Reads the table back by its key, so the session's buffer holds the stored record the
        // form is to change or view.
        EXPECT_EQ(get(s, PRTT::KEYTABLEID), err::None);
        return t;
    }
};

TEST_F(FederalTables, NewTableNeedsANameAndTakesRowsInTheScheduleTheyWereAddedTo)
{
    // The first OK is refused for want of a name: the message appears and the focus goes to the
    // name. The form stays open with its brackets, and the second OK saves.
    ui.on("UpdatePRFedTax")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding a Federal Tax Table"); })
        .press("&Add")
        .press("?Insert:2")
        .check([](Window& w) {
            // A negative minimum and a rate above 100 are both accepted as typed.
            EXPECT_EQ(column(w, "?List:Standard"), (Rows{"-25"}));
            EXPECT_EQ(column(w, "?List:Alternate", 1), (Rows{"150.0000"}));
        })
        .press("OK")
        .expectFocus("?PRTT:TableName")
        .choose("?PRTT:TableName", "Head of Household")
        .press("OK");
    ui.on("UpdatePRFedTaxItem")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Record Will Be Added"); })
        .type("?PRTI:Minimum", "-25")
        .type("?PRTI:RATE", "7.5")
        .press("&OK");
    // Belongs to the press of "?Insert:2", the second opening of the row form, so this bracket
    // must end up in the alternate schedule.
    ui.on("UpdatePRFedTaxItem").type("?PRTI:Minimum", "100").type("?PRTI:RATE", "150").press("&OK");
    ui.expectMessage("No Table Name Selected", "Please select a table name.");
    EXPECT_EQ(run(UpdatePRFedTax, InsertRecord), RequestCompleted);

    Alias<PRTAXTBL> t(s);
    set(t, PRTT::KEYTABLEID);
    ASSERT_EQ(next(t), err::None);
    EXPECT_EQ(t.StateID, "US");
    EXPECT_EQ(t.TableName, "Head of Household");
    auto rows = items();
    // Stops the test on a wrong count, since the rows are indexed below.
    ASSERT_EQ(rows.size(), 2u);
    // The brackets were added before the table was saved, yet they carry the number it was finally
    // stored under.
    EXPECT_EQ(rows[0].TableID, t.TABLEID);
    EXPECT_EQ(rows[0].SecondaryTable, 0);
    EXPECT_EQ(rows[0].Minimum.toString(), "-25");
    EXPECT_DOUBLE_EQ(rows[0].RATE, 7.5);
    EXPECT_EQ(rows[1].SecondaryTable, 1);
    EXPECT_DOUBLE_EQ(rows[1].RATE, 150);
}

TEST_F(FederalTables, CancelledNewTableTakesItsBracketsWithIt)
{
    // Brackets in both schedules, one of them changed after it was added; then Cancel.
    ui.on("UpdatePRFedTax")
        .press("&Add")
        .press("?Insert:2")
        .press("?Change:2")
        .check([](Window& w) { EXPECT_EQ(column(w, "?List:Alternate"), (Rows{"900"})); })
        .press("Cancel");
    ui.on("UpdatePRFedTaxItem").type("?PRTI:Minimum", "100").type("?PRTI:RATE", "10").press("&OK");
    ui.on("UpdatePRFedTaxItem").type("?PRTI:Minimum", "800").type("?PRTI:RATE", "22").press("&OK");
    // Only the minimum is typed: this third opening comes from "?Change:2" and turns the 800 just
    // added into 900.
    ui.on("UpdatePRFedTaxItem").type("?PRTI:Minimum", "900").press("&OK");
    EXPECT_EQ(run(UpdatePRFedTax, InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<PRTAXTBL>(), 0);
    // Both schedules must be emptied, including the bracket that was rewritten after it was added.
    EXPECT_TRUE(items().empty());

    // The next new table (which may get the same number) starts empty and keeps only its own rows.
    ui.on("UpdatePRFedTax")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?List:Standard").rows.empty());
            EXPECT_TRUE(w.control("?List:Alternate").rows.empty());
        })
        .press("&Add")
        .choose("?PRTT:TableName", "Single")
        .press("OK");
    ui.on("UpdatePRFedTaxItem").type("?PRTI:Minimum", "50").type("?PRTI:RATE", "12").press("&OK");
    EXPECT_EQ(run(UpdatePRFedTax, InsertRecord), RequestCompleted);
    auto rows = items();
    ASSERT_EQ(rows.size(), 1u);
    // Only the 50 of this run is there; a leftover 100 or 900 from the cancelled table would have
    // raised the count.
    EXPECT_EQ(rows[0].Minimum.toString(), "50");
}

TEST_F(FederalTables, AKilledClerksNewTableLeavesNoBracketsForTheNextOne)
{
    // The session open all along has read both files before the other clerk starts.
    EXPECT_EQ(c.count<PRTAXTBL>(), 0);
    EXPECT_TRUE(items().empty());
    // The clerk works in a process of its own on the same company folder, so the text passed to
    // say is what this test learns from it: the new table's number, or "x" if the brackets were
    // not both showing.
    const auto said = testing::killedAfterSaying([&](const auto& say) {
        testing::ScriptedClerk clerk(c.folder(), "");
        Session& cs = clerk.s;
        ScriptUi& cui = clerk.ui;
        cui.on("UpdatePRFedTax")
            .choose("?PRTT:TableName", "Single")
            .press("&Add")
            .press("?Insert:2")
            .check([&](Window& w) {
                // Both brackets saved with OK show under the new table: then the clerk's process dies.
                const bool shown = w.control("?List:Standard").rows.size() == 1 && w.control("?List:Alternate").rows.size() == 1;
                say(shown ? std::to_string(cs.buffer<PRTAXTBL>().TABLEID) : "x");
            });
        cui.on("UpdatePRFedTaxItem").type("?PRTI:Minimum", "100").type("?PRTI:RATE", "10").press("&OK");
        cui.on("UpdatePRFedTaxItem").type("?PRTI:Minimum", "200").type("?PRTI:RATE", "20").press("&OK");
        cs.GLOBALREQUEST = InsertRecord;
        UpdatePRFedTax(cs);
    });
    ASSERT_TRUE(said);
    // Checked before the conversion, because std::stoul throws on text that is not a number.
    ASSERT_NE(*said, "x");
    const UShort killed = UShort(std::stoul(*said));

    // Asked through the session that was open during the other clerk's work, which must not show
    // the unfinished table or its brackets.
    EXPECT_EQ(c.count<PRTAXTBL>(), 0);
    EXPECT_TRUE(items().empty());
    {
        // The same folder opened anew, so these counts do not rest on anything the long-open
        // session has already read.
        TestCompany fresh(c.folder(), false);
        EXPECT_EQ(fresh.count<PRTAXTBL>(), 0);
        EXPECT_EQ(fresh.count<PRTAXITM>(), 0);
    }
    // The next new table has a number of its own and starts with both schedules empty.
    UShort next = 0;
    ui.on("UpdatePRFedTax")
        .check([&](Window& w) {
            // The number is taken while the form is still open: a new table has one before it is
            // saved.
            next = s.buffer<PRTAXTBL>().TABLEID;
            EXPECT_TRUE(w.control("?List:Standard").rows.empty());
            EXPECT_TRUE(w.control("?List:Alternate").rows.empty());
        })
        .choose("?PRTT:TableName", "Married")
        .press("OK");
    EXPECT_EQ(run(UpdatePRFedTax, InsertRecord), RequestCompleted);
    // The dead clerk's number is not given out again. If that was 1, this table gets 2 or more, so
    // a bracket filed under 1 could not show up in it.
    EXPECT_GT(next, killed);
    EXPECT_EQ(c.count<PRTAXTBL>(), 1);
    EXPECT_TRUE(items().empty());
}

TEST_F(FederalTables, ChangeUnderEachListEditsThatListsRow)
{
    married();
    // Each button follows its own list. With 500 picked in the standard list, "?Change:2" still
    // opens 700 from the alternate one, then "&Change" opens 500. "&Delete" removes that same row,
    // by now 600, and leaves 0.
    ui.on("UpdatePRFedTax")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Federal Tax Table");
            EXPECT_TRUE(w.control("?PRTT:TableName").disabled);
            EXPECT_EQ(column(w, "?List:Standard"), (Rows{"0", "500"}));
            EXPECT_EQ(column(w, "?List:Alternate"), (Rows{"700"}));
        })
        .pick("500")
        .press("?Change:2")
        .press("&Change")
        .check([](Window& w) {
            EXPECT_EQ(column(w, "?List:Standard"), (Rows{"0", "600"}));
            EXPECT_EQ(column(w, "?List:Alternate"), (Rows{"800"}));
        })
        .press("&Delete")
        .check([](Window& w) { EXPECT_EQ(column(w, "?List:Standard"), (Rows{"0"})); })
        .press("Cancel");
    // Answers "?Change:2", which is pressed first; the check for 700 proves that the alternate
    // list's row was opened.
    ui.on("UpdatePRFedTaxItem").check([](Window& w) {
        EXPECT_EQ(w.caption, "Record Will Be Changed");
        EXPECT_EQ(w.control("?PRTI:Minimum").value.get(), "700");
    }).type("?PRTI:Minimum", "800").press("&OK");
    ui.on("UpdatePRFedTaxItem").type("?PRTI:Minimum", "600").press("&OK");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
    EXPECT_EQ(run(UpdatePRFedTax, ChangeRecord), RequestCancelled);
    // Row forms write at once: the table form's Cancel does not undo them.
    auto rows = items();
    // Four brackets less the deleted one: 0, the changed 800, and the other table's, which comes
    // last and was not touched.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].Minimum.toString(), "800");
    EXPECT_EQ(rows[2].TableID, rows[0].TableID + 1);
}

TEST_F(FederalTables, ViewShowsBothFormsReadOnly)
{
    married();
    ui.on("UpdatePRFedTax")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            // married() puts brackets in both lists, so "?Change:2" is disabled by the view
            // request and not for lack of a row.
            EXPECT_TRUE(w.control("?Insert").disabled);
            EXPECT_TRUE(w.control("?Change:2").disabled);
        })
        .press("Cancel");
    EXPECT_EQ(run(UpdatePRFedTax, ViewRecord), RequestCancelled);

    // The row form is called directly here, without the table form to choose a row, so the bracket
    // to view is put in the buffer first.
    s.buffer<PRTAXITM>() = items()[0];
    ui.on("UpdatePRFedTaxItem")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_TRUE(w.control("?PRTI:Minimum").readOnly);
            EXPECT_TRUE(w.control("?PRTI:RATE").readOnly);
        })
        .press("&Cancel");
    EXPECT_EQ(run(UpdatePRFedTaxItem2, ViewRecord), RequestCancelled);
}

} // namespace
} // namespace tespr
