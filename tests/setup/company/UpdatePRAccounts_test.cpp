// The payroll accounts window: "D" for "Distribute", the pickers of each field, and one log row per
// logged field changed.
#include <gtest/gtest.h>

#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCODE.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERLOG.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

using Lines = std::vector<std::string>;

// Each test starts from two ledger accounts, one cost code and a single SYSTEMS row that holds the
// accounts being edited. Tests script the window through ui, call run(), then compare stored() and
// log().
struct PayrollAccounts : ::testing::Test {
    PayrollAccounts()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        payrollGlobals(s).LOGUSERACTIVITY = 2;
        // Matches the six characters of cost code "020000". The pickers append a cost type letter
        // to it, so type B gives "020000B".
        payrollGlobals(s).COSTCODELEN = 6;
        // Differs on purpose from the SYSTEMS row's VacationTitle below. The window's prompt uses
        // the row's title, "Vacation Pay", while the log line uses this one, "Office Holiday
        // Account".
        payrollGlobals(s).VACATIONTITLE = "Holiday";
        c.add(GLMASTER{.Account = "1000", .Description = "Cash"});
        c.add(GLMASTER{.Account = "2100", .Description = "Wages payable"});
        c.add(JCCODE{.COSTCODE = "020000", .DESCRIPTION = "Concrete"});
        c.add(SYSTEMS{.STATE = "CA", .PRChecking = "1000", .SickPay2 = "5000", .VacationTitle = "Vacation"});
    }
    // Reads the first SYSTEMS row through an alias of its own instead of the session's buffer. The
    // row is returned by value because the alias ends with the function.
    SYSTEMS stored()
    {
        Alias<SYSTEMS> a(s);
        setStored(On<SYSTEMS>(a));
        EXPECT_EQ(next(a), err::None);
        return static_cast<SYSTEMS&>(a);
    }
    // Lists the log in record ID order as "area: activity", so comparing it checks the order of
    // the lines as well as their text.
    Lines log()
    {
        Lines out;
        for (auto& r : walk<USERLOG>(s, USL::KEYRECORDID))
            out.push_back(r.Area.str() + ": " + r.Activity.str());
        return out;
    }
    // Scripts and expected messages have to be queued before this call, since the window plays
    // them while UpdatePRAccounts runs. done() then closes the script, so a test can queue a new
    // visit and run again.
    void run()
    {
        UpdatePRAccounts(s);
        ui.done();
    }
    TestCompany c;
    // Bound from c, so it must stay declared after c: members are initialised in the order of
    // their declaration.
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(PayrollAccounts, DistributeIsTypedAsDAndEveryLoggedChangeIsWritten)
{
    // Either case of D becomes "Distribute" in the earnings and accrual fields typed here.
    // VacationPay does not take the shorthand and stores the "d" as typed.
    ui.on("UpdatePRAccounts")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Payroll Accounts & Accrual Distribution");
            EXPECT_EQ(w.control("?VacationPay:Prompt").text, "Vacation Pay");
            EXPECT_EQ(w.control("?FICA:Prompt").text, "FICA");
        })
        .type("?SYS:PremiumEarnings", "d")
        .type("?SYS:EquipmentAccrualsMatch", "D")
        .type("?SYS:VacationPay", "d")
        .type("?SYS:SickPay2", "5100")
        .type("?SYS:WagesPayable", "2100")
        .press("?OK");
    run();
    auto r = stored();
    EXPECT_EQ(r.PremiumEarnings.str(), "Distribute");
    EXPECT_EQ(r.EquipmentAccrualsMatch.str(), "Distribute");
    EXPECT_EQ(r.VacationPay.str(), "d");
    EXPECT_EQ(r.SickPay2.str(), "5100");
    // The fixture sets STATE and leaves DEFAULTSTATE alone, yet after OK the row must hold CA in
    // it.
    EXPECT_EQ(r.DEFAULTSTATE.str(), "CA");
    // The second ledger account of a class is not logged; the class's title is the site's.
    EXPECT_EQ(log(), (Lines{"Setup Payroll Accounts & Accruals: Changed Wages Payable Account from  to 2100",
                            "Setup Payroll Accounts & Accruals: Changed Premium Earnings Account from  to Distribute",
                            "Setup Payroll Accounts & Accruals: Changed Equipment Accruals Deduction Matching "
                            "Distribution from  to Distribute",
                            "Setup Payroll Accounts & Accruals: Changed Office Holiday Account from  to d"}));

    // Logging off, or Cancel: nothing.
    payrollGlobals(s).LOGUSERACTIVITY = 0;
    // This OK saves 1000 without a log line because logging is off. The Cancel that follows runs
    // with logging on again, so the log staying at four lines shows that a cancelled edit is not
    // logged, and the stored 1000 that it is not saved.
    ui.on("UpdatePRAccounts").type("?SYS:PremiumEarnings", "1000").press("?OK");
    run();
    payrollGlobals(s).LOGUSERACTIVITY = 2;
    ui.on("UpdatePRAccounts").type("?SYS:PremiumEarnings", "2100").press("Cancel");
    run();
    EXPECT_EQ(log().size(), 4u);
    EXPECT_EQ(stored().PremiumEarnings.str(), "1000");
}

TEST_F(PayrollAccounts, EachFieldOpensItsPicker)
{
    // Three of these steps open OfficeLookupPR, in the order its scripts are queued below: the
    // FICA lookup button, F2 in the equipment field, and the lookup button of the sick pay cost
    // code. F2 in that cost code must open nothing, or it would use up the script meant for the
    // button.
    ui.on("UpdatePRAccounts")
        .press("?SYS:FieldAccrualsFICA:Lookup")
        .check([](Window& w) { EXPECT_EQ(w.focus(), "?SYS:FieldAccrualsFICA"); })
        // F2 opens the picker of a distribution field, not of a special-pay cost code.
        .focus("?SYS:EquipmentAccrualsFICA")
        .key(Key::F2)
        .focus("?SYS:SickPayCostCode")
        .key(Key::F2)
        .press("?SYS:SickPayCostCode:Lookup")
        // A checking account not on file opens the ledger picker; cancelling it keeps the focus there.
        .type("?SYS:PRChecking", "9999")
        .expectFocus("?SYS:PRChecking")
        .press("Cancel");
    ui.on("OfficeLookupPR")
        .check([](Window& w) { EXPECT_FALSE(w.control("?DistributionType:J").hidden); })
        .choose("?DistributionType", "J")
        .choose("?CostType", "B")
        .press("OK");
    // The equipment field's picker offers no job distribution, unlike the field accrual's picker
    // above, so the J choice must be hidden.
    ui.on("OfficeLookupPR")
        .check([](Window& w) { EXPECT_TRUE(w.control("?DistributionType:J").hidden); })
        .press("Cancel");
    ui.on("OfficeLookupPR").press("OK");
    ui.on("BROWSEGLMASTER").press("?Close");
    run();
    // The first picker was closed with OK, but its choice went only into the window. Cancel there
    // drops it, so the row keeps its blank.
    EXPECT_EQ(stored().FieldAccrualsFICA.str(), "");
    EXPECT_EQ(c.count<USERLOG>(), 0);

    ui.on("UpdatePRAccounts")
        .press("?SYS:FieldAccrualsFICA:Lookup")
        .press("?SYS:SickPayCostCode:Lookup")
        .press("?OK");
    // The field accrual needs J chosen before the cost type; the special-pay cost code below takes
    // a cost type straight away. Both build on the fixture's one cost code, giving "020000B" and
    // "020000M".
    ui.on("OfficeLookupPR").choose("?DistributionType", "J").choose("?CostType", "B").press("OK");
    ui.on("OfficeLookupPR").choose("?CostType", "M").press("OK");
    run();
    EXPECT_EQ(stored().FieldAccrualsFICA.str(), "020000B");
    EXPECT_EQ(stored().SickPayCostCode.str(), "020000M");
}

TEST_F(PayrollAccounts, ARailroadPayrollNamesItsTaxes)
{
    // The row is read, changed and put back before the window opens, because the prompts depend on
    // the PAYROLLTYPE stored in it.
    Alias<SYSTEMS> a(s);
    setStored(On<SYSTEMS>(a));
    ASSERT_EQ(next(a), err::None);
    a.PAYROLLTYPE = 1;
    ASSERT_EQ(put(a), err::None);
    ui.on("UpdatePRAccounts")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?FICA:Prompt").text, "RR Tax");
            EXPECT_EQ(w.control("?Unemployment:Prompt").text, "RUIA");
        })
        .press("Cancel");
    run();
}

// The product without job cost hides the job column and the special-pay cost codes; OK hands the premium
// tracking to the session; a right click pastes into the field under it.
TEST_F(PayrollAccounts, WithoutJobCostTheJobFieldsAreHiddenAndOkSetsPremiumTracking)
{
    Alias<SYSTEMS> a(s);
    setStored(On<SYSTEMS>(a));
    ASSERT_EQ(next(a), err::None);
    a.TRACKPREMIUM = 1;
    ASSERT_EQ(put(a), err::None);
    // A sample of entry fields and lookup buttons, so that a button left reachable beside its
    // hidden field is caught as well.
    const char* jobFields[] = {"?SYS:FieldAccrualsFICA", "?SYS:UnionAccruals", "?SYS:FieldAccrualsMatch:Lookup",
                               "?SYS:SickPayCostCode", "?SYS:PensionPayCostCode:Lookup"};
    // The first pass is the product without job cost and ends with OK; the second has job cost and
    // ends with Cancel. TRACKPREMIUM is 1 in the row for both, so the 0 expected after the second
    // pass shows that opening the window does not set the session's value.
    for (int generic : {1, 0}) {
        genericVariant(s) = generic;
        premiumTracking(s) = 0;
        ui.clipboard = "5100";
        // Queued ahead of the right click: the menu's third item is the one that pastes the
        // clipboard's 5100 into the field.
        ui.answerPopup(3);
        ui.on("UpdatePRAccounts")
            .check([&](Window& w) {
                for (auto use : jobFields)
                    EXPECT_EQ(w.reachable(w.control(use)), generic == 0) << use;
                EXPECT_TRUE(w.reachable(w.control("?SYS:EquipmentAccrualsFICA")));
            })
            .click("?SYS:OfficeAccrualsFICA", Key::MouseRight)
            .press(generic ? "?OK" : "Cancel");
        run();
        EXPECT_EQ(premiumTracking(s), generic) << generic;      // set at OK only
    }
    // The paste of the first pass was saved with OK. The second pass pastes the same text and
    // cancels, so the log holds one line, not two.
    EXPECT_EQ(stored().OfficeAccrualsFICA.str(), "5100");
    EXPECT_EQ(log(), Lines{"Setup Payroll Accounts & Accruals: Changed Office Accruals FICA Distribution from  to 5100"});
}

// After "Record Changed" the row as stored is the window's new start: another clerk's changes are not
// logged under this clerk's name.
TEST_F(PayrollAccounts, ASaveRefusedAsChangedLogsOnlyThisClerksChangesAtTheNextOk)
{
    // A second session on the same folder stands for the other clerk: its put changes the file
    // without touching this session's buffers.
    TestCompany other(c.folder(), false);
    // The other clerk's put happens while the window is open, so the first OK is refused and the
    // window shows the row as it now stands. The 5100 typed earlier is gone by then and has to be
    // typed again before the second OK.
    ui.on("UpdatePRAccounts")
        .type("?SYS:OfficeAccrualsFICA", "5100")
        .call([&] {
            Alias<SYSTEMS> a(other.session());
            setStored(On<SYSTEMS>(a));
            ASSERT_EQ(next(a), err::None);
            a.WagesPayable = "2100";
            ASSERT_EQ(put(a), err::None);
        })
        .press("?OK")
        .type("?SYS:OfficeAccrualsFICA", "5100")
        .press("?OK");
    ui.expectMessage("Record Changed", "This record was changed by another user while you were changing it.  Its "
                                       "current contents are now shown; enter your changes again.");
    run();
    EXPECT_EQ(log(), Lines{"Setup Payroll Accounts & Accruals: Changed Office Accruals FICA Distribution from  to 5100"});
    // The other clerk's 2100 survives the second save, because the window took over the changed
    // row before 5100 was entered again.
    EXPECT_EQ(stored().WagesPayable.str(), "2100");
    EXPECT_EQ(stored().OfficeAccrualsFICA.str(), "5100");
}

} // namespace
} // namespace tespr
