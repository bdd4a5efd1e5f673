// Applying a pay package to a timesheet: the lines a package writes (a hand-worked table), the package
// tree's texts, and what writes nothing: Cancel, the root line, a closed job, a figure too large for its line;
// an item whose pay type is gone is left out with a message.
#include <gtest/gtest.h>

#include "tests/time/timesheet/TimesheetFixture.h"

#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRPAYITM.h"
#include "suite/tesdata/PRPAYPAK.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/timesheet/PayPackage.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {
namespace {

using Texts = std::vector<std::string>;


// Holds the data the package tests share, built afresh for each test: one batch, one employee, two
// pay types and a package "Crew" whose five items differ in unit, pay type and charge, so that one
// application covers the ways a line is filled. Tests that need another package or a closed job
// add or change records on top.
struct PayPackages : ::testing::Test {
    PayPackages()
    {
        s.setUi(ui);
        // The counter starts above zero so that the input orders show where they come from: five
        // lines written take 11 to 15 and leave 15 in the batch, while an application that writes
        // nothing leaves 10.
        c.add(PRBATCH{.BatchID = 4, .GRIDLINECOUNTER = 10});
        c.add(PRSTATE{.StateID = "CA", .StateName = "California", .UnempEmployerRate = 3.4, .UnempEmployeeRate = 0.1});
        // The employer rates differ so that a line shows which code and state were looked up: 1.25
        // comes from the employee's CA 8810, 7.5 from the NV 5403 that the Travel pay type names.
        c.add(PRSTWC{.STATEID = "CA", .WCID = "8810", .EMPLOYERRATE = 1.25, .EMPLOYEERATE = 0.5});
        c.add(PRSTWC{.STATEID = "NV", .WCID = "5403", .EMPLOYERRATE = 7.5, .EMPLOYEERATE = 0});
        c.add(JCHEADER{.JOBID = "J1", .JOBNAME = "Main Street"});
        c.add(JCHEADER{.JOBID = "J9", .JOBNAME = "Old Mill", .Closed = 1});
        // Taxable travel takes the pay type's compensation code and state; "No" is no state; the liability
        // group is exempt and keeps the employee's code.
        c.add(PROTHER{.RECORDID = 3, .Description = "Travel", .TIMESHEETTYPE = 3, .EXEMPTLIABILITY = 1,
                      .WCompCode = "5403", .LiabCode = "L9", .TAXSTATE = "No", .WCSTATE = "NV", .NOFRINGES = 1,
                      .SPECIALTYPE = "N"});
        // Carries the same compensation code as Travel but with timesheet type 4; the line written
        // for it is still expected under the employee's 8810 in CA, so this code must not be
        // picked up.
        c.add(PROTHER{.RECORDID = 4, .Description = "Tools", .TIMESHEETTYPE = 4, .WCompCode = "5403"});
        c.add(PRPAYPAK{.RECORDID = 1, .Description = "Crew"});
        c.add(PRPAYPAK{.RECORDID = 2, .Description = "Empty"});
        c.add(PRPAYITM{.RECORDID = 1, .PAYPAKID = 1, .Description = "Per diem", .RATE = 45, .UNITNAME = "Day"});
        // The account given here wins over the employee's default 5000; items naming neither an
        // account nor a job fall back to that default.
        c.add(PRPAYITM{.RECORDID = 2, .PAYPAKID = 1, .Description = "Foreman", .RATE = 20, .UNITNAME = "Hour",
                       .DETAILTYPE = "G/L Account", .GLAccount = "5100"});
        c.add(PRPAYITM{.RECORDID = 3, .PAYPAKID = 1, .Description = "Tool allowance", .RATE = 5, .UNITNAME = "Hour",
                       .PAYTYPE = 4});
        c.add(PRPAYITM{.RECORDID = 4, .PAYPAKID = 1, .Description = "Travel", .RATE = 0.575, .UNITNAME = "Mile",
                       .PAYTYPE = 3, .DETAILTYPE = "Job", .JobID = "J1"});
        // Without a rate or a unit the item still gets its line, with zero hours and a zero
        // amount, and it uses up an input order.
        c.add(PRPAYITM{.RECORDID = 5, .PAYPAKID = 1, .Description = "Bonus", .UNITNAME = ""});

        // The employee and the timesheet are set only in the session's buffers, not added to the
        // files, so SelectPayPak has to find them there.
        auto& PRE = s.buffer<PREMP>();
        PRE.EmployeeID = 7;
        PRE.OvertimeRate = 30;
        PRE.DefaultAccount = "5000";
        PRE.DefaultJob = "J1";
        PRE.DefaultCostCode = "100L";
        PRE.WComp = "8810";
        PRE.WCompState = "CA";
        PRE.Liability = "GL1";
        PRE.LBState = "CA";
        PRE.TaxState = "CA";
        PRE.UnempState = "CA";
        PRE.DefaultLocality1 = "SF";
        PRE.DEFAULTPAYPAK = 1;
        auto& PRTH = s.buffer<PRTIMHD>();
        PRTH.TimesheetID = 55;
        PRTH.EmployeeID = 7;
        PRTH.BatchID = "4";
    }
    // Copies the lines out in DetailID order, which is what lets a test compare the line at index
    // i with the package's item i.
    std::vector<PRTIMDET> lines()
    {
        std::vector<PRTIMDET> out;
        for (auto& d : walk(s, PRTD::KEYDETAILID))
            out.push_back(d);
        return out;
    }
    // Reads the batch from the file again, so the result is the stored counter. EXPECT is used
    // because ASSERT returns without a value and cannot stand in a function returning int.
    int counter()
    {
        Alias<PRBATCH> b(s);
        b.BatchID = 4;
        EXPECT_EQ(get(b, PRB::KEYBATCHID), err::None);
        return b.GRIDLINECOUNTER;
    }

    // The order of these members matters: s is bound to the session inside c, so c must be
    // constructed first.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

// The rate shows at least two decimals and a third when it has one (45.00, but 0.575). A zero
// rate, or a unit that is not one of Day, Hour, Week and Mile, leaves the description alone.
TEST(PayItemText, RateAndUnitFollowTheDescription)
{
    struct Case {
        const char* description;
        double rate;
        const char* unit;
        const char* shown;
    };
    const Case cases[] = {
        {"Per diem", 45, "Day", "Per diem - 45.00 per Day"},
        {"Foreman", 1234.5, "Hour", "Foreman - 1,234.50 per Hour"},
        {"Travel", 0.575, "Mile", "Travel - 0.575 per Mile"},
        {"Crew week", 900, "Week", "Crew week - 900.00 per Week"},
        {"Bonus", 0, "Hour", "Bonus"},
        {"Other", 12, "Month", "Other"},
    };
    for (const auto& k : cases) {
        PRPAYITM item{.Description = k.description, .RATE = k.rate, .UNITNAME = k.unit};
        EXPECT_EQ(payItemText(item), k.shown);
    }
}

TEST_F(PayPackages, PackageWritesOneLinePerItemPricedAtItsOwnRate)
{
    // The script is set up first and played while SelectPayPak runs further down; its checks see
    // the window as it stands between two steps.
    ui.on("SelectPayPak")
        .check([](Window& w) {
            auto& tree = w.control("?PackageTree");
            // The employee's default package is highlighted.
            EXPECT_EQ(tree.selected, 2);
            EXPECT_EQ(tree.rows[1][0].box, 1);
        })
        .focus("?PackageTree").key(Key::Right, {.ctrl = true})
        .check([](Window& w) {
            Texts shown;
            for (auto& r : w.control("?PackageTree").rows)
                shown.push_back(r[0].text);
            EXPECT_EQ(shown, (Texts{"Pay Packages", "Crew", "Per diem - 45.00 per Day", "Foreman - 20.00 per Hour",
                                    "Tool allowance - 5.00 per Hour", "Travel - 0.575 per Mile", "Bonus", "Empty"}));
        })
        .pick("Travel - 0.575 per Mile")    // an item stands for its package
        .press("Apply Highlighted Pay Package")
        .check([](Window& w) {
            // Two hourly items: one row, their rates summed and shown disabled; no weekly item: no row.
            EXPECT_EQ(shown(w, "?MOD:PAYPAKHOURRATE"), "25.000");
            // Foreman at 20 and Tool allowance at 5 make 25, a sum that belongs to no single item
            // and so cannot be edited. The day rate belongs to Per diem alone and stays open.
            EXPECT_TRUE(w.control("?MOD:PAYPAKHOURRATE").disabled);
            EXPECT_FALSE(w.control("?MOD:PAYPAKDAYRATE").disabled);
            EXPECT_TRUE(w.control("?WeeksPrompt").hidden);
            EXPECT_FALSE(w.control("?MilesPrompt").hidden);
        })
        .type("?MOD:PAYPAKHOURS", "8")
        .type("?MOD:PAYPAKDAYS", "2")
        .type("?MOD:PAYPAKMILEAGE", "33.33")
        .press("Proceed");
    SelectPayPak(s);
    ui.done();

    // One row for each item of the package, in item order. The hours column holds the quantity of
    // the item's unit: 2 days for Per diem, 33.33 miles for Travel. Amount is quantity times the
    // item's own rate, so 8 hours give 160.00 and 40.00, not 200.00 on one line. Type 6 repeats
    // the amount as earnings; types 3 and 4 leave earnings at zero.
    struct Expected {
        const char* description;
        int type;
        const char* hours;
        double rate;
        const char* amount;
        const char* earnings;
        const char* detail;
        const char* account;
        const char* job;
        const char* costCode;
        const char* wc;
        const char* wcState;
        double wcEmployerRate;
        const char* liability;
        const char* state;
        int order;
    };
    // 0.575 x 33.33 = 19.16475: to the cent, 19.16.
    const Expected expected[] = {
        {"Per diem", 6, "2.00", 45, "90.00", "90.00", "G/L Account", "5000", "", "", "8810", "CA", 1.25, "GL1", "CA", 11},
        {"Foreman", 6, "8.00", 20, "160.00", "160.00", "G/L Account", "5100", "", "", "8810", "CA", 1.25, "GL1", "CA", 12},
        {"Tool allowance", 4, "8.00", 5, "40.00", "0.00", "G/L Account", "5000", "", "", "8810", "CA", 1.25, "GL1", "CA", 13},
        {"Travel", 3, "33.33", 0.575, "19.16", "0.00", "Job", "", "J1", "100L", "5403", "NV", 7.5, "GL1", "CA", 14},
        {"Bonus", 6, "0.00", 0, "0.00", "0.00", "G/L Account", "5000", "", "", "8810", "CA", 1.25, "GL1", "CA", 15},
    };
    const auto got = lines();
    // Has to stop the test on a mismatch, since the loop indexes the expected table by the
    // position of the line.
    ASSERT_EQ(got.size(), std::size(expected));
    for (std::size_t i = 0; i < got.size(); ++i) {
        const auto& d = got[i];
        const auto& e = expected[i];
        SCOPED_TRACE(e.description);
        EXPECT_EQ(d.Description, e.description);
        EXPECT_EQ(d.RecordType, e.type);
        EXPECT_EQ(d.REGHOURS.value(), Decimal(e.hours));
        EXPECT_DOUBLE_EQ(d.REGRATE, e.rate);
        EXPECT_DOUBLE_EQ(d.OVTRATE, 30);
        EXPECT_EQ(d.AMOUNT.value(), Decimal(e.amount));
        EXPECT_EQ(d.RegEarnings.value(), Decimal(e.earnings));
        EXPECT_EQ(d.DETAILTYPE, e.detail);
        EXPECT_EQ(d.GLAccount, e.account);
        EXPECT_EQ(d.JobID, e.job);
        EXPECT_EQ(d.CostCode, e.costCode);
        EXPECT_EQ(d.WCID, e.wc);
        EXPECT_EQ(d.WCState, e.wcState);
        EXPECT_DOUBLE_EQ(d.WCEMPLRRATE, e.wcEmployerRate);
        // Travel's pay type names L9, yet GL1 is expected on its line as on the others, because
        // that pay type is exempt from liability.
        EXPECT_EQ(d.LiabID, e.liability);
        EXPECT_EQ(d.State, e.state);
        EXPECT_DOUBLE_EQ(d.UnempEmplrRate, 3.4);
        EXPECT_EQ(d.Locality, "SF");
        EXPECT_EQ(d.InputOrder, e.order);
        EXPECT_EQ(d.TIMESHEETID, 55);
        EXPECT_EQ(d.EMPLOYEEID, 7);
        EXPECT_EQ(d.BatchID, 4);
        EXPECT_EQ(d.Date_, c.clock().today());
    }
    // Index 3 is the Travel line; these three values come from its pay type record.
    EXPECT_EQ(got[3].OtherPayID, 3u);
    EXPECT_EQ(got[3].NOFRINGES, 1);
    EXPECT_EQ(got[3].SPECIALTYPE, 'N');
    EXPECT_EQ(counter(), 15);
    EXPECT_EQ(payPackage(s).PayPakResult, 3);
}

TEST_F(PayPackages, CancelAndDoNotApplyWriteNothing)
{
    // The first run cancels on the second page, after a quantity was typed, when the package is
    // already chosen but not yet written.
    ui.on("SelectPayPak").press("Apply Highlighted Pay Package").type("?MOD:PAYPAKHOURS", "8").press("Cancel");
    SelectPayPak(s);
    // Go Back, then declining, writes nothing either; the quantities are kept meanwhile.
    ui.on("SelectPayPak")
        .press("Apply Highlighted Pay Package").type("?MOD:PAYPAKHOURS", "8").press("Go Back")
        .check([](Window& w) { EXPECT_TRUE(w.control("?HoursPrompt").hidden); })
        .press("Apply Highlighted Pay Package")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?MOD:PAYPAKHOURS"), "8.00");
            // Adding the rates again on the second visit without clearing the sum would show
            // 50.000 here.
            EXPECT_EQ(shown(w, "?MOD:PAYPAKHOURRATE"), "25.000");    // summed once, not twice
        })
        .press("Go Back").press("DO NOT Apply a Pay Package");
    SelectPayPak(s);
    ui.done();
    EXPECT_EQ(c.count<PRTIMDET>(), 0);
    // The counter is checked as well as the lines: a declined package must not use up input
    // orders.
    EXPECT_EQ(counter(), 10);
    EXPECT_EQ(payPackage(s).PayPakResult, 0);
}

TEST_F(PayPackages, ItemWhosePayTypeIsGoneIsSkippedWithAMessage)
{
    c.add(PRPAYPAK{.RECORDID = 3, .Description = "Drivers"});
    // No pay type 99 exists in the fixture. The other item shares the Day unit, so the one
    // quantity typed would have priced both.
    c.add(PRPAYITM{.RECORDID = 6, .PAYPAKID = 3, .Description = "Fuel", .RATE = 10, .UNITNAME = "Day", .PAYTYPE = 99});
    c.add(PRPAYITM{.RECORDID = 7, .PAYPAKID = 3, .Description = "Driver", .RATE = 30, .UNITNAME = "Day"});
    ui.on("SelectPayPak").pick("Drivers").press("Apply Highlighted Pay Package").type("?MOD:PAYPAKDAYS", "1").press("Proceed");
    ui.expectMessage("Pay Items Skipped", "These pay items were not applied, as their pay types no longer exist:|    Fuel");
    SelectPayPak(s);
    ui.done();
    const auto got = lines();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Description, "Driver");
    // 1 day at 30; nothing of the skipped item's rate of 10 is in it.
    EXPECT_EQ(got[0].AMOUNT.value(), Decimal("30.00"));
    EXPECT_EQ(payPackage(s).PayPakResult, 1);
}

TEST_F(PayPackages, RootLineAppliesNothing)
{
    s.buffer<PREMP>().DEFAULTPAYPAK = 0;
    ui.on("SelectPayPak")
        .check([](Window& w) { EXPECT_EQ(w.control("?PackageTree").selected, 1); })
        .press("Apply Highlighted Pay Package")
        .check([](Window& w) { EXPECT_TRUE(w.control("?SecondPage").hidden); })
        .press("?PackageTree")      // a double-click on it neither
        .check([](Window& w) { EXPECT_TRUE(w.control("?SecondPage").hidden); })
        .press("DO NOT Apply a Pay Package");
    // Expected twice, once for the button and once for the double click.
    ui.expectMessage("No Pay Package", "Highlight the pay package to apply.");
    ui.expectMessage("No Pay Package", "Highlight the pay package to apply.");
    SelectPayPak(s);
    ui.done();
    EXPECT_EQ(c.count<PRTIMDET>(), 0);
    EXPECT_EQ(payPackage(s).PayPakResult, 0);
}

TEST_F(PayPackages, ClosedJobsAndOversizedFiguresAreRefusedWithNothingWritten)
{
    // Proceed is pressed four times. The first three are refused, for the miles, for the Bonus
    // amount and for the closed job, and each obstacle is cleared before the next press so that
    // just one reason applies at a time.
    ui.on("SelectPayPak")
        .press("Apply Highlighted Pay Package")
        .type("?MOD:PAYPAKHOURS", "8")
        .type("?MOD:JobID", "J9").expectFocus("?MOD:JobID")
        // More miles than a line's hours hold.
        .type("?MOD:JobID", "").type("?MOD:PAYPAKMILEAGE", "100000").press("Proceed")
        .type("?MOD:PAYPAKMILEAGE", "10")
        // A rate no amount holds.
        .call([&] {
            Alias<PRPAYITM> i(s);
            i.RECORDID = 5;
            ASSERT_EQ(get(i, PRPI::KEYRECORDID), err::None);
            i.RATE = 1e300;
            // The unit matters as much as the rate: as an hourly item Bonus is multiplied by the 8
            // hours typed, whereas without a unit its quantity is zero. The change is made with
            // the window open, so Proceed must work from the file's current items.
            i.UNITNAME = "Hour";
            ASSERT_EQ(put(i), err::None);
        })
        .press("Proceed")
        .call([&] {
            Alias<PRPAYITM> i(s);
            i.RECORDID = 5;
            ASSERT_EQ(get(i, PRPI::KEYRECORDID), err::None);
            // Restores the item, or the next Proceed would stop at Bonus again and not reach the
            // closed job.
            i.RATE = 0;
            i.UNITNAME = "";
            ASSERT_EQ(put(i), err::None);
        })
        // The travel item's own job closed meanwhile.
        .call([&] {
            Alias<JCHEADER> j(s);
            j.JOBID = "J1";
            ASSERT_EQ(get(j, JCH::KEYJOBID), err::None);
            // The job field is blank at this point, so Travel is charged to its own J1. Entering
            // J2 afterwards replaces it, and the closed J1 no longer stands in the way.
            j.Closed = 1;
            ASSERT_EQ(put(j), err::None);
        })
        .press("Proceed")
        .call([&] { c.add(JCHEADER{.JOBID = "J2", .JOBNAME = "New Road"}); })
        // A job given charges every item there, with the item's cost code or the employee's.
        .type("?MOD:JobID", "J2").press("Proceed");
    // This one comes from the job field itself, so it lacks the "Nothing was applied" that the
    // refusals of Proceed end with.
    ui.expectMessage("Job Closed", "Job J9 is closed. No time can be charged to it.");
    ui.expectMessage("Pay Package Not Applied",
                     "The number of Miles for Travel is larger than a timesheet line holds (99,999.99).|Nothing was applied.");
    ui.expectMessage("Pay Package Not Applied", "The amount of Bonus is larger than a timesheet line holds.|Nothing was applied.");
    ui.expectMessage("Job Closed", "Job J1 is closed. No time can be charged to it.|Nothing was applied.");
    SelectPayPak(s);
    ui.done();
    const auto got = lines();
    ASSERT_EQ(got.size(), 5u);
    // J2 overrides each item's own charge: Foreman loses account 5100 and Travel its J1. No item
    // has a cost code, so the employee's 100L is used throughout.
    for (const auto& d : got) {
        EXPECT_EQ(d.DETAILTYPE, "Job");
        EXPECT_EQ(d.JobID, "J2");
        EXPECT_EQ(d.CostCode, "100L");
        EXPECT_EQ(d.GLAccount, "");
    }
    // 10 plus five lines: the three refused attempts took no input orders.
    EXPECT_EQ(counter(), 15);
    EXPECT_EQ(payPackage(s).JobID, "J2");
}

TEST_F(PayPackages, PackageWithoutItemsWritesNothingAndCloses)
{
    // Unlike the root line, a package without items may be applied: no quantity is asked for, and
    // Proceed closes the window without a message or a line.
    ui.on("SelectPayPak").pick("Empty").press("Apply Highlighted Pay Package")
        .check([](Window& w) {
            for (auto use : {"?HoursPrompt", "?DaysPrompt", "?WeeksPrompt", "?MilesPrompt"})
                EXPECT_TRUE(w.control(use).hidden) << use;
        })
        .press("Proceed");
    SelectPayPak(s);
    ui.done();
    EXPECT_EQ(c.count<PRTIMDET>(), 0);
    EXPECT_EQ(payPackage(s).PayPakResult, 0);
}

} // namespace
} // namespace tespr
