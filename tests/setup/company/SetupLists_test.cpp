// The lists of the payroll setup window: what each shows, the guards before a delete and the sentences
// after it, the limit of three federal tables, and the user's rights over unions, fringes and wage rates.
#include <algorithm>

#include "tests/setup/company/SetupWindowTest.h"

#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRUNHD.h"

#if __has_include("suite/tesdata/PROTHER.h")
#include "suite/tesdata/PROTHER.h"
#endif

namespace tespr {

namespace {

using SetupLists = SetupWindowTest;

// Column `n` counts from 0, while the row numbers given to `selectRow` count from 1. Cells come
// back trimmed and in display order, so comparing the whole result catches a wrong order, a
// missing row and an extra row alike.
Lines listColumn(Window& w, const char* list, std::size_t n)
{
    Lines out;
    for (auto& row : w.control(list).rows)
        out.push_back(trim(row.at(n).text));
    return out;
}

// Only two confirmations are scripted and both belong to the accrual, so the deduction that
// employees carry has to be turned away before any question is asked. The employee list opens in
// its place.
TEST_F(SetupLists, ADeductionEmployeesCarryIsNotDeletedAndTheEmployeesAreShown)
{
    seed();
    c.add(PRDED{.DEDNUMBER = 3, .DESCRIPTION = "Uniforms", .GLACCOUNT = "2300"});
    // An accrual books to the employer's account, even when it is blank and the deduction account is not.
    c.add(PRDED{.DEDNUMBER = 8, .DESCRIPTION = "Pension Match", .GLACCOUNT = "2400", .ACCRUAL = 1});
    // Employee 12 gets a deduction row but no employee row, which is what puts "Employee Not
    // Found" in the list. The deduction rows are added as 12 then 4 and expected as 4 then 12, so
    // the list must order them by number.
    c.add(PREMP{.EmployeeID = 4, .FullName = "Ann Ames"});
    c.add(PREMPD{.RECORDID = 1, .EmployeeID = 12, .DedNumber = 3});
    c.add(PREMPD{.RECORDID = 2, .EmployeeID = 4, .DedNumber = 3});
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Standard Deductions")
        .check([](Window& w) {
            EXPECT_EQ(listColumn(w, "?LIST:DEDUCTIONS", 1), (Lines{"Standard Deduction", "Employer Accrual"}));
            EXPECT_EQ(listColumn(w, "?LIST:DEDUCTIONS", 4), (Lines{"2300", ""}));
        })
        .pick("Uniforms")
        .press("?DELETEDEDUCTION")
        .pick("Pension Match")
        .press("?DELETEDEDUCTION")
        .press("?DELETEDEDUCTION")
        .press("?OK");
    ui.on("DisplayEmpQ")
        .check([](Window& w) {
            EXPECT_EQ(listColumn(w, "?EmployeeList", 0), (Lines{"4", "12"}));
            EXPECT_EQ(listColumn(w, "?EmployeeList", 1), (Lines{"Ann Ames", "Employee Not Found"}));
        })
        .press("?OK");
    // The last argument is the answer given. The first press is answered 2 and leaves the accrual
    // in place; the second is answered 1 and deletes it. One remaining deduction and a single log
    // line show that the declined delete wrote nothing.
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    run();
    EXPECT_EQ(c.count<PRDED>(), 1);
    EXPECT_EQ(log(true), Lines{"Setup Payroll Options: Deleted Employer Accrual (8) Pension Match"});
}

// States are listed by their code, so row 2 is WA, which has an employee, and row 1 is OR. WA is
// tried first: its refusal must leave the window usable for the delete of OR that follows.
TEST_F(SetupLists, AStateWithEmployeesStaysAndAnotherIsDeletedAndLogged)
{
    seed();
    c.add(PRSTATE{.StateID = "OR", .StateName = "Oregon"});
    c.add(PRSTATE{.StateID = "WA", .StateName = "Washington"});
    c.add(PREMPS{.RECORDID = 1, .EmployeeID = 4, .StateID = "WA"});
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "State && Local Taxes")
        .send(selectRow("?LIST:STATES", 2))
        .press("?DELETESTATE")
        .send(selectRow("?LIST:STATES", 1))
        .press("?DELETESTATE")
        .check([](Window& w) { EXPECT_EQ(listColumn(w, "?LIST:STATES", 0), Lines{"WA"}); })
        .press("?OK");
    // The messages are expected in the order of the presses. WA brings only the refusal, without a
    // confirmation before it, and the one confirmation is for OR.
    ui.expectMessage("Cannot Delete",
                     "Employees are currently set up with taxes in this state.  It cannot be deleted at this time.");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
    run();
    EXPECT_TRUE(ui.refusals.empty());
    EXPECT_EQ(log(true), Lines{"Setup Payroll State & Local Taxes: Deleted State (OR) Oregon"});
}

// The refusal comes before anything else happens: the delete is scripted without a confirmation,
// and no form is scripted for the add or the change. The fringe list behaves differently, asking
// for confirmation before it refuses a delete.
TEST_F(SetupLists, TheUnionLockRefusesEveryChangeOfTheUnions)
{
    // The clerk's row must carry the user ID that the fixture puts in the session, or the window
    // would report a missing user row instead of a missing right.
    seed(SYSTEMS{}, USERFILE{.USERID = "JQ", .ChangeUnions = 0});
    c.add(PRUNHD{.RECORDID = 1, .UNIONID = 5, .Description = "Carpenters"});
    const char* refusal = "Your user access level is insufficient to make changes to the Union file.";
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Unions")
        .press("?ADDUNION")
        .press("?CHANGEUNION")
        .press("?DELETEUNION")
        .press("?Cancel");
    for (int i = 0; i < 3; ++i)
        ui.expectMessage("Access Denied", refusal);
    run();
    EXPECT_EQ(c.count<PRUNHD>(), 1);
    EXPECT_EQ(log(), Lines{});
}

// `seed` is not used because it would add the clerk. The window still opens after the error, which
// the cancelled response confirms, and a missing user row counts as having no right to change
// unions.
TEST_F(SetupLists, WithoutAUserRowTheWindowSaysSoOpensAndLocksTheUnions)
{
    c.add(SYSTEMS{});
    ui.on("UpdatePRSetup").choose("?Sheet", "Unions").press("?ADDUNION").press("?Cancel");
    ui.expectMessage("", err::text(err::RecordNotFound) + " Getting User Record");
    ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to the Union file.");
    EXPECT_EQ(run(), RequestCancelled);
}

// A single state row is enough to enable the state list's button. The other two buttons stay
// disabled because no rows were added for their lists.
TEST_F(SetupLists, SendToWorksOnlyWhileItsListHasRows)
{
    seed();
    c.add(PRSTATE{.StateID = "OR", .StateName = "Oregon"});
    ui.on("UpdatePRSetup")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?SENDTO:STATE").disabled);
            EXPECT_TRUE(w.control("?SENDTO:DEDUCTION").disabled);
            EXPECT_TRUE(w.control("?SENDTO").disabled);
        })
        .press("?Cancel");
    run();
}

// This is the counterpart of the locked case: the clerk from `seed` has the union right, so the
// same button now asks for confirmation and deletes. The only row needs no selecting first.
TEST_F(SetupLists, AnUnlockedUnionIsDeletedAndLogged)
{
    seed();
    c.add(PRUNHD{.RECORDID = 1, .UNIONID = 5, .Description = "Carpenters"});
    ui.on("UpdatePRSetup").choose("?Sheet", "Unions").press("?DELETEUNION").press("?OK");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
    run();
    EXPECT_EQ(c.count<PRUNHD>(), 0);
    EXPECT_EQ(log(true), Lines{"Setup Payroll Unions: Deleted Union (5) Carpenters"});
}

// The clerk may change unions but not fringes or wage rates, so the refusals cannot come from the
// union right. Each right is checked separately, although all three buttons sit on the same tab.
TEST_F(SetupLists, FringeAndWageRateRightsAreCheckedFromTheSetupWindow)
{
    seed(SYSTEMS{}, USERFILE{.USERID = "JQ", .FirstName = "Jo", .LastName = "Quill", .ChangeFringes = 0,
                             .ChangeUnions = 1, .ViewWageRates = 0});
    c.add(PRFRINGE{.FRINGEID = 1, .Description = "Health"});
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Unions")
        .press("?ADDFRINGE")
        .press("?DELETEFRINGE")
        .press("?GLOBALPAYINCREASE")
        .press("?Cancel");
    const char* fringeRefusal = "Your user access level is insufficient to make changes to the Fringe Benefit Dictionary.";
    // Adding a fringe is refused at once, whereas deleting one first asks for confirmation and is
    // then refused. That gives four messages for three presses, and the fringe row must survive
    // the confirmed delete.
    ui.expectMessage("Access Denied", fringeRefusal);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
    ui.expectMessage("Access Denied", fringeRefusal);
    ui.expectMessage("Insufficient Access Level",
                     "User Jo Quill is not allowed to view or modify|employee wage rate information.");
    run();
    EXPECT_EQ(c.count<PRFRINGE>(), 1);

    // With the wage-rate right the increase window opens.
    Alias<USERFILE> clerk(s);
    // The row has to be read by its key before it is changed, since `put` writes back the record
    // the alias is on. The next opening of the window then finds the new right.
    clerk.USERID = "JQ";
    ASSERT_EQ(get(clerk, USR::KEYUSERID), err::None);
    clerk.ViewWageRates = 1;
    ASSERT_EQ(put(clerk), err::None);
    ui.on("UpdatePRSetup").choose("?Sheet", "Unions").press("?GLOBALPAYINCREASE").press("?Cancel");
    ui.on("GlobalPayIncrease").press("?Close");
    run();
    // A count of exactly one ties the opening to the second run: the refused press in the first
    // run must not have opened the increase window.
    EXPECT_EQ(std::count_if(ui.windows.begin(), ui.windows.end(),
                            [](const auto& w) { return w.procedure == "GlobalPayIncrease"; }),
              1);
}

// The tables start as two federal ones and one for CA. The list leaves out CA and sorts by name,
// giving Married and Single; one addition brings it to three, and the next press is refused.
TEST_F(SetupLists, TheFederalListHoldsTheFederalTablesAndNoFourth)
{
    seed();
    c.add(PRTAXTBL{.StateID = "US", .TableName = "Single"});
    c.add(PRTAXTBL{.StateID = "CA", .TableName = "Married"});
    c.add(PRTAXTBL{.StateID = "US", .TableName = "Married"});
    // Counts how often the table form opens. The second press of the add button must be stopped
    // before the form, so the count stays at 1.
    int forms = 0;
    ui.on("UpdatePRFedTax")
        .check([&](Window& w) {
            // The form is handed a new federal table.
            ++forms;
            EXPECT_EQ(w.caption, "Adding a Federal Tax Table");
            EXPECT_EQ(s.buffer<PRTAXTBL>().StateID, "US");
        })
        .choose("?PRTT:TableName", "Head of Household")
        .press("OK");
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Federal Taxes")
        .check([](Window& w) { EXPECT_EQ(listColumn(w, "?LIST:FEDERALTAXTABLES", 0), (Lines{"Married", "Single"})); })
        .press("?ADDFEDTAXTABLE")
        .check([](Window& w) {
            EXPECT_EQ(listColumn(w, "?LIST:FEDERALTAXTABLES", 0), (Lines{"Head of Household", "Married", "Single"}));
        })
        .press("?ADDFEDTAXTABLE")
        .press("?Cancel");
    ui.expectMessage("Cannot Add Tax Table", "Only three tax tables, Single, Married, and Head of Household |are "
                                             "necessary for calculating federal tax withholdings.");
    run();
    EXPECT_EQ(forms, 1);
    // Four rows are the three federal tables plus the CA one, which does not count toward the
    // limit of three.
    EXPECT_EQ(c.count<PRTAXTBL>(), 4);
}

// The second table is written straight to the file while the window is open, so the list can show
// it only by reading again. The private event is posted in one step and the list compared in the
// next, which lets the window handle the event in between.
TEST_F(SetupLists, TheFederalListReadsTheTablesAgainWhenTheUpdateRebuiltThem)
{
    seed();
    c.add(PRTAXTBL{.StateID = "US", .TableName = "Single"});
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Federal Taxes")
        .call([&] { c.add(PRTAXTBL{.StateID = "US", .TableName = "Married"}); })
        .check([](Window& w) { w.post(UiEvent{.kind = EventKind::Private, .privateId = 17110}); })
        .check([](Window& w) { EXPECT_EQ(listColumn(w, "?LIST:FEDERALTAXTABLES", 0), (Lines{"Married", "Single"})); })
        .press("?Cancel");
    run();
}

#if __has_include("suite/tesdata/PROTHER.h")
// Row 2 is the non-taxable type and is refused without a confirmation; row 1 is the clerk's own
// type and is deleted after one. The protected row is tried first, so the refusal must leave the
// list working.
TEST_F(SetupLists, TheTaxableOtherPayTypesStayAndAnotherIsDeletedAndLogged)
{
    seed();
    c.add(PROTHER{.RECORDID = 1, .Description = "Allowance"});
    c.add(PROTHER{.RECORDID = 2, .Description = "Non-Taxable Other Pay", .TIMESHEETTYPE = 4});
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Other Pay Types")
        .send(selectRow("?LIST:OTHERPAYTYPES", 2))
        .press("?DELETEOTHERPAY")
        .send(selectRow("?LIST:OTHERPAYTYPES", 1))
        .press("?DELETEOTHERPAY")
        .press("?OK");
    ui.expectMessage("Cannot Delete", "This Other Pay type cannot be deleted.");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
    run();
    // Both types are looked up by description instead of being counted, so the result does not
    // depend on what other pay types the table holds.
    EXPECT_FALSE(exists(s, PRO::KEYDESCRIPTION, std::string("Allowance")));
    EXPECT_TRUE(exists(s, PRO::KEYDESCRIPTION, std::string("Non-Taxable Other Pay")));
    EXPECT_EQ(log(true), Lines{"Setup Payroll Other Pay Types: Deleted Other Pay Type: Allowance"});
}
#endif

} // namespace

} // namespace tespr
