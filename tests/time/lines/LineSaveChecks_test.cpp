/*
 * Tests the checks on a timesheet line, both those made when one field is accepted and the one
 * before saving. ValidateTimesheetLine goes through the whole line and answers Save, StayOpen,
 * Close or Delete, while the CheckLine functions judge a single entry and may empty it. ScriptUi
 * plays the user: a test queues the expected message with its answer before the call that brings
 * it up. Company, employee and batch settings sit in session buffers, so a change to them lasts
 * for the later calls of the same test.
 */
#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOD.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/lines/TimesheetLines.h"

using namespace tespr;

namespace {

// Answers given to the questions queued with expectMessage. Messages that only inform are queued
// without one.
constexpr int Yes = 1, No = 2;

// The line starts as 8 hours at 20 on account 6000, which is on file, and a test alters only what
// it is about. Account 6100 is entered as VacationPay, so a line charged to it counts as vacation.
struct LineChecks : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    // Built on s, which comes from c, so these members must keep their order.
    LineCheckWindow window{s};
    PRTIMDET line{};

    LineChecks()
    {
        s.setUi(ui);
        s.buffer<SYSTEMS>() = SYSTEMS{.COMPANYNAME = "Demo", .VacationPay = "6100", .SickPayCostCode = "900L",
                                      .SickTitle = "Sick Pay", .VacationTitle = "Vacation", .PensionTitle = "Pension"};
        s.buffer<PREMP>() = PREMP{.EmployeeID = 7, .FullName = "Ann Lee"};
        s.buffer<PREMP>().RegularRate = 20;
        c.add(GLMASTER{.Account = "6100"});
        c.add(GLMASTER{.Account = "6000"});
        line.DETAILTYPE = "G/L Account";
        line.GLAccount = "6000";
        line.Date_ = Date::fromYmd(2025, 3, 1);
        line.REGRATE = 20;
        line.REGHOURS = Decimal(8);
    }
    LineCheckResult check(LineCheckVariant v = {}) { return ValidateTimesheetLine(s, line, window, v); }
    PREMP& employee() { return s.buffer<PREMP>(); }
};

TEST_F(LineChecks, OvertimeRatesFromATypedRegularRate)
{
    struct Case {
        const char* what;
        LineField field;
        double before, typed;
        bool factorSetting;
        LineRuleVariant v;
        double reg, ovt, prem;
    };
    for (auto k : {
             Case{"regular derives both", LineField::RegularRate, 18, 20, false, {}, 20, 30, 40},
             Case{"small regular is a rate by default", LineField::RegularRate, 18, 0.5, false, {}, 0.5, 0.75, 1.0},
             Case{"small regular is a factor when set", LineField::RegularRate, 18, 0.5, true, {}, 100, 7, 9},
             Case{"the job line never reads a factor", LineField::RegularRate, 18, 0.5, true, lineVariant::job(), 0.5,
                  0.75, 1.0},
             Case{"regular left as it was derives nothing", LineField::RegularRate, 26, 26, false, {}, 26, 7, 9},
             Case{"overtime factor", LineField::OvertimeRate, 7, 0.15, false, {}, 20, 30, 9},
             Case{"overtime 1.0 is a rate", LineField::OvertimeRate, 7, 1.0, false, {}, 20, 1.0, 9},
             Case{"overtime 0.01 is a rate", LineField::OvertimeRate, 7, 0.01, false, {}, 20, 0.01, 9},
             Case{"premium factor", LineField::PremiumRate, 9, 0.2, false, {}, 20, 7, 40},
         }) {
        SCOPED_TRACE(k.what);
        // This setting governs the regular rate only; overtime 0.15 and premium 0.2 are read as
        // factors with it off. The limits 0.01 and 1.0 themselves count as rates.
        timesheetModule(s).RegularRateAsFactor = k.factorSetting;
        // Only the tested field gets the typed value. Overtime 7 and premium 9 fit no derived
        // result, so finding them afterwards proves that they were not touched.
        line.REGRATE = k.field == LineField::RegularRate ? k.typed : 20;
        line.OVTRATE = k.field == LineField::OvertimeRate ? k.typed : 7;
        line.PREMIUMRATE = k.field == LineField::PremiumRate ? k.typed : 9;
        DeriveOvertimeRates(s, line, k.field, k.before, k.v);
        EXPECT_NEAR(line.REGRATE, k.reg, 1e-9);
        EXPECT_NEAR(line.OVTRATE, k.ovt, 1e-9);
        EXPECT_NEAR(line.PREMIUMRATE, k.prem, 1e-9);
    }
}

// A new line without hours is dropped with no question, as existingLine is unset. An existing one
// is deleted only on Yes; No leaves the window open and saves nothing.
TEST_F(LineChecks, NoHoursClosesANewLineAndAsksToDeleteAnExistingOne)
{
    line.REGHOURS = Decimal(0);
    EXPECT_EQ(check(), LineCheckResult::Close);
    ui.expectMessage("Delete Line?", "This line has no hours.  Do you want to delete it?", Yes);
    EXPECT_EQ(check({.existingLine = true}), LineCheckResult::Delete);
    ui.expectMessage("Delete Line?", "This line has no hours.  Do you want to delete it?", No);
    EXPECT_EQ(check({.existingLine = true}), LineCheckResult::StayOpen);
    ui.done();
}

// Fields that do not belong to the detail type are emptied even when the check then refuses the
// line: the equipment on a job line, the job on an account line. What the user sees after a
// refusal is thus already cleaned up.
TEST_F(LineChecks, DistributionIsCompletedAndChecked)
{
    c.add(JCCOST{.RECORDID = "a", .JOBID = "J1", .COSTCODE = "100L"});
    line.DETAILTYPE = "Job";
    line.JobID = "J1";
    line.CostCode = "200L";
    line.EquipmentID = "EQ1";
    ui.expectMessage("Invalid Cost Code", "Cost Code 200L is not budgeted on |Job J1.");
    EXPECT_EQ(check(), LineCheckResult::StayOpen);
    EXPECT_EQ(line.EquipmentID, "");
    line.CostCode = "100L";
    EXPECT_EQ(check(), LineCheckResult::Save);

    line.DETAILTYPE = "G/L Account";
    line.GLAccount = "9999";
    ui.expectMessage("Invalid GL Account Entered", "Please enter a valid GL Account Number.");
    EXPECT_EQ(check(), LineCheckResult::StayOpen);
    EXPECT_EQ(line.JobID, "");
    ui.done();
}

TEST_F(LineChecks, BudgetQuestionReadsEarningsOfTheCurrentRates)
{
    c.add(JCCOST{.RECORDID = "a", .JOBID = "J1", .COSTCODE = "100L", .BUDGET = Decimal(1000),
                 .COSTTODATE = Decimal(900)});
    // The budget question depends on this batch setting, which has to be on before the check.
    s.buffer<PRBATCH>().WARNOVERBUDGET = 1;
    line.DETAILTYPE = "Job";
    line.JobID = "J1";
    line.CostCode = "100L";
    line.RegEarnings = Decimal(0);  // stale: a rate rule raised the rate after the hours were accepted
    line.REGRATE = 12.5;
    EXPECT_EQ(check(), LineCheckResult::Save);  // 8 x 12.50 = 100.00: exactly the rest of the budget
    EXPECT_EQ(line.RegEarnings.value(), Decimal("100.00"));
    // 900.00 + 100.08 is 1,000.08, eight cents over the budget, so the question appears. Reaching
    // 1,000.00 exactly did not bring it up.
    line.REGRATE = 12.51;
    ui.expectMessage("Confirm Over-Budget",
                     "Applying this cost of $100.08 to cost code 100L on |job J1 will cause the cost code to go over "
                     "budget.|The current budget is $1,000.00.|The current cost to date is $900.00.|Do you wish to "
                     "continue to save this timesheet line item?",
                     No);
    EXPECT_EQ(check(), LineCheckResult::StayOpen);
    ui.done();
}

// Two separate limits apply to vacation hours: the accrued balance and the annual maximum. The
// annual question has three wordings, for a limit that this line would cross, one already reached,
// and a year without earlier figures.
TEST_F(LineChecks, AccruedBalanceAndAnnualLimitOfTheClassCharged)
{
    line.GLAccount = "6100";  // vacation
    employee().VacType = "H";
    // 8 hours against 6 accrued brings up the question. It is only a warning, and Yes saves the
    // line.
    employee().VacEarned = 6;
    employee().VACLIMIT = Decimal(500);  // the accrual cap is not the annual limit
    ui.expectMessage("Confirm Vacation Overcharge",
                     "This employee has only 6 hours of Vacation accrued.  Are you sure|you want to save this "
                     "timesheet with 8 hours of Vacation?",
                     Yes);
    EXPECT_EQ(check(), LineCheckResult::Save);
    ui.done();

    // With nothing accrued the balance question does not come up, which leaves the annual limit to
    // be tested by itself.
    employee().VacEarned = 0;
    employee().VacAnnualMax = Decimal(40);
    // The year is taken from the line's date, so a line of March 2025 finds these 32 hours, while
    // the line of January 2026 below finds no row.
    c.add(PRPRIOR{.EmployeeID = 7, .EarningsYear = 2025, .YTDVacHours = Decimal(32)});
    EXPECT_EQ(check(), LineCheckResult::Save);  // 32 + 8 meets the limit exactly

    // 32 + 9 = 41 hours, one more than the 40 allowed.
    line.REGHOURS = Decimal(9);
    ui.expectMessage("Confirm Hours Over Limit",
                     "This employee has already taken 32 hours of Vacation this year.|Adding 9 hours of Vacation will "
                     "push the employee over the|maximum annual limit of 40 hours.|Are you sure you wish to save "
                     "this timesheet charging 9 hours|to Vacation?",
                     No);
    EXPECT_EQ(check(), LineCheckResult::StayOpen);

    // The 32 hours taken already meet this limit, whatever the line adds, and the message says so.
    employee().VacAnnualMax = Decimal(32);
    ui.expectMessage("Confirm Hours Over Limit",
                     "This employee has already taken 32 hours of Vacation this year,|which meets or exceeds the "
                     "maximum annual limit of 32 hours.|Are you sure you wish to save this timesheet charging 9 "
                     "hours|to Vacation?",
                     Yes);
    EXPECT_EQ(check(), LineCheckResult::Save);

    // No figures for the year: taking more than the limit at once.
    line.Date_ = Date::fromYmd(2026, 1, 5);
    employee().VacAnnualMax = Decimal(8);
    ui.expectMessage("Confirm Hours Over Limit",
                     "Taking 9 hours of Vacation will push the employee over the|maximum annual limit of 8 hours.|Are "
                     "you sure you wish to save this timesheet charging 9 hours|to Vacation?",
                     Yes);
    EXPECT_EQ(check(), LineCheckResult::Save);
    ui.done();
}

// A rate needs its code to survive the save. The blank WCState clears the compensation rate
// although WCID is filled, the blank EquipmentUsed clears the charge of 50, and the unemployment
// rate of 3 stays because its state is there.
TEST_F(LineChecks, PassingLineClearsRatesOfMissingCodesAndMarksTotals)
{
    line.WCID = "8810";
    line.WCState = "";
    line.WCEMPLRRATE = 4;
    line.UnempState = "CA";
    line.UnempEmplrRate = 3;
    line.EquipmentUsed = "";
    line.EQUIPMENTCHARGE = Decimal(50);
    // Set so that the check has something to clear: a saved line ends the field selection, asks
    // for the totals to be recalculated and leaves its date as the last one entered.
    timesheetModule(s).fieldSelected = true;
    EXPECT_EQ(check(), LineCheckResult::Save);
    EXPECT_EQ(line.WCEMPLRRATE, 0);
    EXPECT_EQ(line.UnempEmplrRate, 3);
    EXPECT_TRUE(line.EQUIPMENTCHARGE.isZero());
    EXPECT_FALSE(timesheetModule(s).fieldSelected);
    EXPECT_TRUE(timesheetModule(s).RecalcTotalsPending);
    EXPECT_EQ(timesheetModule(s).lastDateEntered, line.Date_);
}

// A closed job is refused outright and the field emptied, while an inactive one is left to the
// user's answer.
TEST_F(LineChecks, ClosedAndUnconfirmedInactiveJobsAreRefused)
{
    c.add(JCHEADER{.JOBID = "SHUT", .Active = 1, .Closed = 1});
    c.add(JCHEADER{.JOBID = "IDLE", .Active = 0});
    c.add(JCHEADER{.JOBID = "J1", .Active = 1});
    c.add(JCCOST{.RECORDID = "a", .JOBID = "J1", .COSTCODE = "100L"});
    line.JobID = "SHUT";
    ui.expectMessage("Job is Closed", "Job SHUT is closed to new transactions, please select a different Job ID.");
    EXPECT_FALSE(CheckLineJob(s, line, window));
    EXPECT_EQ(line.JobID, "");
    EXPECT_TRUE(timesheetModule(s).skipNextJobDefault);

    const std::string inactive =
        "Job IDLE has been marked 'Inactive', are you sure you want to assign this timesheet to this job";
    line.JobID = "IDLE";
    ui.expectMessage("Assign to Inactive Job?", inactive, No);
    EXPECT_FALSE(CheckLineJob(s, line, window));
    // The job is entered again so that the second question does not depend on what the refusal
    // left in the field.
    line.JobID = "IDLE";
    ui.expectMessage("Assign to Inactive Job?", inactive, Yes);
    EXPECT_TRUE(CheckLineJob(s, line, window));

    // A cost code that does not exist on the new job is dropped.
    line.JobID = "J1";
    line.CostCode = "200L";
    EXPECT_TRUE(CheckLineJob(s, line, window));
    EXPECT_EQ(line.CostCode, "");
    ui.done();
}

// Accepting a cost code also applies its defaults, which is how 5403 from the JCCOST row reaches
// the line. An inactive code is emptied before any of that.
TEST_F(LineChecks, InactiveCostCodeRefusedActiveOneRememberedAndDefaulted)
{
    c.add(JCHEADER{.JOBID = "J1", .Active = 1});
    c.add(JCCOST{.RECORDID = "a", .JOBID = "J1", .COSTCODE = "100L", .DESCRIPTION = "Framing", .INACTIVE = 1});
    c.add(JCCOST{.RECORDID = "b", .JOBID = "J1", .COSTCODE = "200L", .WCID = "5403"});
    s.buffer<PRBATCH>().REMEMBERJOBID = 1;
    line.DETAILTYPE = "Job";
    line.JobID = "J1";
    line.CostCode = "100L";
    ui.expectMessage("Cannot Select Inactive Cost Code", "Cost Code 100L - Framing|has been marked inactive.");
    EXPECT_FALSE(CheckLineCostCode(s, line, window));
    EXPECT_EQ(line.CostCode, "");
    line.CostCode = "200L";
    EXPECT_TRUE(CheckLineCostCode(s, line, window));
    EXPECT_EQ(line.WCID, "5403");
    // With REMEMBERJOBID on, job and cost code are kept as one fixed-width text, the job padded to
    // 10 characters and the cost code to 14. A change of either width would break the match.
    EXPECT_EQ(timesheetModule(s).lastJobAndCostCode, "J1        200L          ");
    ui.done();
}

// A control account only warns and stays on the line; the current earnings account is refused and
// emptied. Neither account has a GLMASTER row in this test, so CheckLineAccount does not ask
// whether the account exists; that belongs to ValidateTimesheetLine.
TEST_F(LineChecks, ControlAccountWarnsAndCurrentEarningsIsRefused)
{
    s.buffer<SYSTEMS>().LaborCostsOpenJobs = "1400";
    s.buffer<SYSTEMS>().CurrentEarnings = "3900";
    line.GLAccount = "1400";
    ui.expectMessage("Control Account Entered",
                     "You have entered an account number which|is currently set up as a Control Account|for Labor "
                     "Costs on Open Jobs.||If you post directly to this account, by-|passing the Job Cost Ledger, "
                     "|you run the risk of losing the balance |between the General Ledger and the |Job Cost Ledger!");
    EXPECT_TRUE(CheckLineAccount(s, line, window));
    EXPECT_EQ(line.GLAccount, "1400");
    line.GLAccount = "3900";
    ui.expectMessage("Current Earnings Account Entered",
                     "You have entered the account number which is |currently set up as the Current Earnings "
                     "account.  |This account CANNOT be posted to directly.");
    EXPECT_FALSE(CheckLineAccount(s, line, window));
    EXPECT_EQ(line.GLAccount, "");
    ui.done();
}

TEST_F(LineChecks, ChangeOrderLineSpendsTheItemsBudgetNotTheCostCodes)
{
    // The cost code itself is far over budget; only the item's budget counts for a line on the item.
    c.add(JCCOST{.RECORDID = "a", .JOBID = "J1", .COSTCODE = "100L", .BUDGET = Decimal(10), .COSTTODATE = Decimal(50)});
    c.add(JCCOD{.JobID = "J1", .COID = 3, .CODID = 31, .CostCode = "100L", .Budget = Decimal(500),
                .CostToDate = Decimal(400)});
    c.add(JCCOD{.JobID = "J1", .COID = 3, .CODID = 32, .CostCode = "100L", .Budget = Decimal(0),
                .CostToDate = Decimal(900)});
    s.buffer<PRBATCH>().WARNOVERBUDGET = 1;
    line.DETAILTYPE = "Job";
    line.JobID = "J1";
    line.CostCode = "100L";
    line.ChangeOrder = "CO-7";
    // CODID picks the item whose budget counts, while the ChangeOrder text appears in the message.
    line.CODID = 31;
    line.REGRATE = 12.5;  // 8 x 12.50 = 100.00: exactly the rest of the item's budget
    EXPECT_EQ(check(), LineCheckResult::Save);
    // 400.00 + 100.08 is 500.08 against the item's budget of 500.00.
    line.REGRATE = 12.51;
    ui.expectMessage("Confirm Over-Budget",
                     "Applying this cost of $100.08 to change order CO-7|on cost code 100L on job J1 will cause the "
                     "change |order to go over budget.|The change order budget is $500.00.|The current cost to date "
                     "is $400.00.|Do you wish to continue to save this timesheet line item?",
                     No);
    EXPECT_EQ(check(), LineCheckResult::StayOpen);
    line.CODID = 32;  // an item without a budget is never over it
    EXPECT_EQ(check(), LineCheckResult::Save);
    // With the batch warning off, the same cost on the same item that was stopped above is saved
    // without a question.
    s.buffer<PRBATCH>().WARNOVERBUDGET = 0;
    line.CODID = 31;
    EXPECT_EQ(check(), LineCheckResult::Save);
    ui.done();
}

TEST_F(LineChecks, InactiveEquipmentKeptOnlyWhenConfirmed)
{
    c.add(EQHEADER{.EquipmentID = "DOZER", .Active = 0});
    c.add(EQHEADER{.EquipmentID = "CRANE", .Active = 1});
    // Switches on the beep counted at the end of the test.
    s.AUDIBLEBEEPS = 1;
    line.EquipmentID = "CRANE";
    EXPECT_TRUE(CheckLineEquipment(s, line, window));
    line.EquipmentID = "GHOST";  // not on file: its look-up deals with it
    EXPECT_TRUE(CheckLineEquipment(s, line, window));

    line.EquipmentID = "DOZER";
    ui.expectMessage("Assign to Inactive Equipment?",
                     "Equipment DOZER has been marked 'Inactive', are you sure you want to assign this timesheet to "
                     "this piece of equipment",
                     No);
    EXPECT_FALSE(CheckLineEquipment(s, line, window));
    EXPECT_EQ(line.EquipmentID, "");
    line.EquipmentID = "DOZER";
    ui.expectMessage("Assign to Inactive Equipment?",
                     "Equipment DOZER has been marked 'Inactive', are you sure you want to assign this timesheet to "
                     "this piece of equipment",
                     Yes);
    EXPECT_TRUE(CheckLineEquipment(s, line, window));
    EXPECT_EQ(line.EquipmentID, "DOZER");

    // The usage log asks about its own equipment field.
    line.EquipmentUsed = "DOZER";
    ui.expectMessage("Assign to Inactive Equipment?",
                     "Equipment DOZER has been marked 'Inactive', are you sure you want to assign this log entry to "
                     "this piece of equipment",
                     No);
    EXPECT_FALSE(CheckLineEquipment(s, line, window, true));
    EXPECT_EQ(line.EquipmentUsed, "");
    EXPECT_EQ(line.EquipmentID, "DOZER");
    // One beep for each of the three questions; CRANE and GHOST passed without one.
    EXPECT_EQ(ui.beeps, 3);
    ui.done();
}

} // namespace
