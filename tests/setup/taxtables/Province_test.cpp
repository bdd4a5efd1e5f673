// The province form: its table made as soon as the province is known (and kept on cancel), brackets
// only once there is a table, the batch check over its three payments, and its log rows.
#include "setup/taxtables/Localities.h"

#include <gtest/gtest.h>

#include "platform/window/ScriptUi.h"
#include "suite/tesdata/APVENDOR.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "tests/setup/taxtables/TaxTablesTesting.h"

namespace tespr {
namespace {

// Runs the province form and checks what it leaves behind in three files: the province in PRSTATE,
// its table in PRTAXTBL and the brackets in PRTAXITM, which point to the table by number. An
// existing province is put in the PRSTATE buffer by load before run opens the form; a new one
// starts without that. The table and the brackets are written while the form is still open, so
// many checks concern rows that exist after a Cancel.
struct ProvinceForm : ::testing::Test {
    ProvinceForm()
    {
        s.setUi(ui);
        ownSettings(s, c.folder());
        payrollGlobals(s).LOGUSERACTIVITY = 2;
        payrollGlobals(s).COUNTRY = "Canada";
        c.add(APVENDOR{.VENDORID = 500});
        c.add(PRSTATE{.StateID = "AB", .StateName = "Alberta"});
    }
    int run(int request)
    {
        s.GLOBALREQUEST = request;
        UpdatePRProvince(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Reads the full row by its code. It serves before a run to hand the form its province, and
    // after one to see what was stored.
    void load(const char* id)
    {
        s.buffer<PRSTATE>().StateID = id;
        ASSERT_EQ(get(s, PRS::KEYSTATEID), err::None);
    }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(ProvinceForm, OpeningAProvinceWithoutATableMakesOneNamedAfterIt)
{
    load("AB");
    ui.on("UpdatePRProvince")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Province  (Alberta)");
            EXPECT_TRUE(w.control("?PRS:StateID").disabled);
        })
        .press("Cancel");
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);
    auto t = allRows(s, PRTT::KEYTABLEID);
    // The form was cancelled, yet the table is there: it was made on opening, not on saving.
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].StateID, "AB");
    EXPECT_EQ(t[0].TableName, "Alberta");

    // The next opening finds it.
    load("AB");
    ui.on("UpdatePRProvince").press("Cancel");
    run(ChangeRecord);
    EXPECT_EQ(allRows(s, PRTT::KEYTABLEID).size(), 1u);
}

TEST_F(ProvinceForm, ViewShowsTheBracketsAndTakesNone)
{
    // Bracket and table are tied together by the number 7 alone.
    c.add(PRTAXTBL{.TABLEID = 7, .StateID = "AB", .TableName = "Alberta"});
    c.add(PRTAXITM{.TableID = 7, .Minimum = Decimal(0), .RATE = 10});
    load("AB");
    ui.on("UpdatePRProvince")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            ASSERT_EQ(w.control("?Brackets").rows.size(), 1u);
            // Province rates are shown with two decimals, where the locality and state lists show
            // four.
            EXPECT_EQ(trimmed(w.control("?Brackets").rows[0][1].text), "10.00%");
            // Nothing that writes is offered.
            for (auto use : {"?Brackets:Insert", "?Brackets:Change", "?Brackets:Delete", "?WCRates:Increase",
                             "?LBRates:Increase"})
                EXPECT_TRUE(w.control(use).disabled) << use;
        })
        .send(UiEvent{.kind = EventKind::Accepted, .control = "?Brackets:Insert"})
        .check([](Window& w) { EXPECT_EQ(w.control("?Brackets").editRow, 0); })
        .press("Cancel");
    EXPECT_EQ(run(ViewRecord), RequestCancelled);
    EXPECT_EQ(c.count<PRTAXITM>(), 1);
    EXPECT_EQ(c.count<PRTAXTBL>(), 1);

    // Viewing a province without a table makes none.
    c.add(PRSTATE{.StateID = "BC", .StateName = "British Columbia"});
    load("BC");
    ui.on("UpdatePRProvince").press("Cancel");
    run(ViewRecord);
    EXPECT_EQ(c.count<PRTAXTBL>(), 1);
}

TEST_F(ProvinceForm, NewProvinceTakesBracketsOnlyOnceItsCodeIsChosen)
{
    // A row type left over from elsewhere; the Type of 0 checked at the end shows that it was not
    // taken over.
    s.DECIMALVARIABLE = Decimal(1);
    // Without a code there is no table for a bracket to belong to, so "&Add" opens no editor.
    // Choosing YT fills in the name and creates the table, after which the same request made with
    // the Insert key works.
    ui.on("UpdatePRProvince")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding a Province  (New)"); })
        .press("&Add")
        .check([](Window& w) { EXPECT_EQ(w.control("?Brackets").editRow, 0); })
        .choose("?PRS:StateID", "YT")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRS:StateName").display(), "Yukon"); })
        .key(Key::Insert)
        .edit("0", Key::Tab)
        .edit("6.4", Key::Enter)
        .check([](Window& w) {
            auto& list = w.control("?Brackets");
            ASSERT_EQ(list.rows.size(), 1u);
            EXPECT_EQ(trimmed(list.rows[0][1].text), "6.40%");
        })
        .press("Cancel");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    // Only the AB row of the constructor. The cancelled Yukon was not stored, although its table
    // and bracket were.
    EXPECT_EQ(c.count<PRSTATE>(), 1);
    auto t = allRows(s, PRTT::KEYTABLEID);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].StateID, "YT");
    EXPECT_EQ(t[0].TableName, "Yukon");
    auto rows = allRows(s, PRTI::KEYTABLEID);
    ASSERT_EQ(rows.size(), 1u);
    // Compared with the number the table was given, not with a fixed one.
    EXPECT_EQ(rows[0].TableID, t[0].TABLEID);
    EXPECT_EQ(rows[0].Type, 0);
    EXPECT_DOUBLE_EQ(rows[0].RATE, 6.4);
}

TEST_F(ProvinceForm, VendorWithoutBatchShowsThePaymentsTabAndSavesNothing)
{
    load("AB");
    // OK is pressed with a vendor and no batch, and the form comes back on the batch field with
    // its tab selected. Setting the vendor back to 0 removes the need for a batch, so the second
    // OK is accepted.
    ui.on("UpdatePRProvince")
        .choose("?Sheet", "Payments")
        .press("Help")
        .type("?PRS:WCVENDORID", "500")
        .press("OK")
        .expectFocus("?PRS:WCBATCH")
        .check([](Window& w) { EXPECT_EQ(w.control("?Sheet").selected, 4); })
        .type("?PRS:WCVENDORID", "0")
        .press("OK");
    ui.expectMessage("Missing Batch Number", "Please supply a batch number.");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(ui.help, (std::vector<std::string>{"html/SU_PR_Tax_Tables.htm#PaymentsTab"}));
    EXPECT_TRUE(loggedActivities(s).empty());      // nothing changed in the end
}

TEST_F(ProvinceForm, AddedProvinceIsLoggedAsAState)
{
    ui.on("UpdatePRProvince").choose("?PRS:StateID", "QC").press("OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    // Reloads the province from the file, so the checks below look at what was saved and not at
    // what the form left in the buffer.
    load("QC");
    EXPECT_EQ(s.buffer<PRSTATE>().StateName, "Quebec");
    // Not entered in the script: the form sets it for a new province.
    EXPECT_EQ(s.buffer<PRSTATE>().Tax, 1);
    EXPECT_EQ(loggedActivities(s), (std::vector<std::string>{"Added State (QC) Quebec"}));
}

} // namespace
} // namespace tespr
