// The W-4 dialog over the employee buffer: which form it opens on, the year OK stores, the groups and the
// extra-withholding picture following their options, and the filing statuses without a federal table.
#include <gtest/gtest.h>

#include "employees/master/EmployeeAudit.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTAXTBL.h"

namespace tespr {
namespace {

// Opens the W-4 dialog on the session's employee buffer, plays a queued script into it and then
// looks at the buffer, the response and the messages. The fields of the dialog write to the buffer
// directly, so typed values are there even after a close, while the year is settled by OK. The
// federal filing status is kept in a module slot beside the employee record. The fixture stores
// the federal tables the dialog looks for.
struct W4Settings : ::testing::Test {
    W4Settings()
    {
        s.setUi(ui);
        for (const char* name : {"Single", "Married", "Head of Household"})
            c.add(PRTAXTBL{.StateID = "US", .TableName = name});
        // A table of the same name under another state, so a search by name alone would wrongly
        // find it once the federal one is deleted.
        c.add(PRTAXTBL{.StateID = "CA", .TableName = "Head of Household"});
        PRE.EmployeeID = 7;
        s.slot<EmployeeW4Module>().FEDTAXTABLE = "Single";
    }
    int run()
    {
        // The dialog plays its script during this call, so the script has to be queued beforehand.
        UpdatePREmpW4(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    static bool usable(Window& w, const char* use) { return w.reachable(w.control(use), false); }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    // A reference to the session's own buffer, not a copy: what a test sets here is what the
    // dialog opens on. It must be declared after s, which its initializer uses.
    PREMP& PRE = s.buffer<PREMP>();
};

TEST_F(W4Settings, OpensOnTheFormOfTheStoredYearAndOkStoresItsYear)
{
    struct Case {
        int stored;
        bool newForm;
    };
    // Years below 2020, 0 included, open the older form and the rest the newer one.
    for (Case k : {Case{0, false}, Case{2019, false}, Case{2020, true}, Case{2023, true}}) {
        PRE.W4Year = k.stored;
        ui.on("UpdatePREmpW4")
            .check([&](Window& w) {
                EXPECT_EQ(w.caption, "W-4 Information Entry");
                EXPECT_EQ(w.control("?LOC:W4Type").display(), k.newForm ? "1" : "0") << k.stored;
                EXPECT_EQ(usable(w, "?PRE:FedExempt"), !k.newForm) << k.stored;
                EXPECT_EQ(usable(w, "?PRE:FEDEXEMPTAMOUNT"), k.newForm) << k.stored;
            })
            .press("&OK");
        EXPECT_EQ(run(), RequestCompleted);
        // OK stores one year per form and not the year it found: 0 becomes 2019 and 2023 becomes
        // 2020.
        EXPECT_EQ(PRE.W4Year, k.newForm ? 2020 : 2019) << k.stored;
    }
}

TEST_F(W4Settings, SwitchingFormsKeepsTheOtherFormsValues)
{
    PRE.W4Year = 2020;
    ui.on("UpdatePREmpW4")
        .check([](Window& w) { EXPECT_FALSE(w.reachable(w.control("?PRE:FedExempt"), false)); })
        .type("?PRE:FEDEXEMPTAMOUNT", "2000")
        .type("?PRE:FEDOTHERINCOME", "1500")
        .choose("?PRE:W4STEP2CHECKBOX", "1")
        .choose("?FEDTAXTABLE", "Head of Household")
        .choose("?LOC:W4Type", "0")
        .check([](Window& w) {
            // Switching swaps which group can be reached, but must not clear the group it
            // disables, as the amounts checked after OK were typed there.
            EXPECT_TRUE(w.reachable(w.control("?PRE:FedExempt"), false));
            EXPECT_FALSE(w.reachable(w.control("?PRE:FEDEXEMPTAMOUNT"), false));
        })
        .type("?PRE:FedExempt", "3")
        .press("&OK");
    EXPECT_EQ(run(), RequestCompleted);
    EXPECT_EQ(PRE.W4Year, 2019);
    EXPECT_EQ(PRE.FedExempt, 3);
    // Typed on the newer form before the switch, and still stored although the older form was the
    // one confirmed.
    EXPECT_EQ(PRE.FEDEXEMPTAMOUNT, 2000);
    EXPECT_EQ(PRE.FEDOTHERINCOME, 1500);
    EXPECT_EQ(PRE.W4STEP2CHECKBOX, 1);
    EXPECT_EQ(s.slot<EmployeeW4Module>().FEDTAXTABLE, "Head of Household");
}

TEST_F(W4Settings, ClosingKeepsTypedValuesButNotTheYear)
{
    PRE.W4Year = 2023;
    ui.on("UpdatePREmpW4").type("?PRE:FEDTOTALDEDUCTIONS", "800").choose("?LOC:W4Type", "0").close();
    EXPECT_EQ(run(), RequestCancelled);
    // The option had been switched to the older form, so OK would have stored 2019 here; closing
    // leaves 2023.
    EXPECT_EQ(PRE.W4Year, 2023);
    EXPECT_EQ(PRE.FEDTOTALDEDUCTIONS, 800);
}

TEST_F(W4Settings, ExtraWithholdingShowsAmountOrPercentOfTheSameNumber)
{
    PRE.AdditionalFederalType = 1;
    PRE.AdditionalFederal = Decimal("2.5");
    // The stored 2.5 is never converted: type 1 draws it as 2.50% and type 0 as $2.50, both padded
    // to the width of the field.
    ui.on("UpdatePREmpW4")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRE:AdditionalFederal").display(), "        2.50%"); })
        .choose("?PRE:AdditionalFederalType", "0")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRE:AdditionalFederal").display(), "        $2.50"); })
        .press("&OK");
    run();
    EXPECT_EQ(PRE.AdditionalFederal, Decimal("2.5"));
    EXPECT_EQ(PRE.AdditionalFederalType, 0);
}

TEST_F(W4Settings, MissingFederalTableDisablesItsStatusOnce)
{
    Alias<PRTAXTBL> t(s);
    t.StateID = "US";
    t.TableName = "Head of Household";
    // The row must be read before the delete, so that the delete takes the federal table and not
    // California's.
    ASSERT_EQ(get(t, PRTT::KEYSTATEID), err::None);
    ASSERT_EQ(del(t), err::None);   // a Head of Household table of another state does not count

    ui.expectMessage("Missing Tax Withholding Table",
                     "One or more tax tables are missing from |Federal Tax Setup.|Please select the Federal Taxes tab "
                     "found |under Setup > Accounting Options > Payroll |and click the Tax Table Update button.");
    ui.on("UpdatePREmpW4")
        .check([](Window& w) {
            // Just the status without a table is disabled; the other two remain open to choice.
            EXPECT_TRUE(w.control("?FEDTAXTABLE:Head of Household").disabled);
            EXPECT_FALSE(w.control("?FEDTAXTABLE:Single").disabled);
            EXPECT_FALSE(w.control("?FEDTAXTABLE:Married").disabled);
        })
        .choose("?FEDTAXTABLE", "Married")
        .press("&OK");
    run();
    // One message for the whole opening, even though the script goes on to choose another status.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    EXPECT_EQ(s.slot<EmployeeW4Module>().FEDTAXTABLE, "Married");

    // With every table present nothing is said.
    ui.on("UpdatePREmpW4").press("&OK");
    // Puts the federal table back before the second run, which must then open quietly.
    c.add(PRTAXTBL{.StateID = "US", .TableName = "Head of Household"});
    run();
    // The list of messages runs on across both openings, so a count still at 1 means the second
    // added none.
    EXPECT_EQ(ui.messages.size(), 1u);
}

} // namespace
} // namespace tespr
