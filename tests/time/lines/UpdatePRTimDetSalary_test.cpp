// The salary line form opened as the timesheet form opens it: a new line primed from the employee and the
// timesheet, its amount spread over its hours at OK, the period's salary retrieved, the refusals of the
// line checks, and a cancelled or empty line leaving nothing.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

// Serves both as the ENDDATE of the timesheet header and as the date a new line is expected to
// take. The forms show it as 1/17/25.
const Date salaryEnd = Date::fromYmd(2025, 1, 17);
// Passed to expectMessage as the answer to the over-budget question, standing for its No.
constexpr int answerNo = 2;

// Justifies left before clipping, so that a right-justified amount such as 80.00 compares as plain
// text, whatever the width of its field.
std::string shownIn(Window& w, const char* use) { return clip(left(w.control(use).display())); }

// Each test gets a fixture of its own, so records, module flags and running totals start from the
// same state. A test scripts the form on `ui` first and then calls open(), which runs the form
// against that script.
struct SalaryLines : ::testing::Test {
    SalaryLines()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(SYSTEMS{.COMPANYNAME = "Demo", .TRACKPREMIUM = 1});
        c.add(USERFILE{.USERID = "JQ", .ViewPayAmounts = 1});
        // Tests that add a line type an account without choosing a kind first. They depend on this
        // default to have the account field showing.
        c.add(PRBATCH{.BatchID = 1, .Description = "Week 3", .DEFAULTDETAILTYPE = "G/L Account"});
        // 52000 over 26 periods gives the 2000.00 that the salary tests expect, and the 80 hours
        // are what a new line opens with. Changing either number changes expectations further
        // down.
        PREMP e{.EmployeeID = 7, .FullName = "Ann Lee", .TaxState = "CA", .PayPeriods = Decimal(26),
                .PayType = "Salary", .YearlySalary = Decimal(52000), .HoursPerPayPeriod = Decimal(80)};
        c.add(e);
        // The header holds its batch number as text, while the batch and the line hold it as a
        // number.
        c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = salaryEnd, .TimesheetID = 30, .TYPE = "T"});
        c.add(GLMASTER{.Account = "6000"});
        c.add(JCHEADER{.JOBID = "J100", .JOBNAME = "Bridge", .Active = 1});
        // Leaves 500 of the budget unspent, so that the line of 600 used later goes over it, to
        // 5100 against 5000.
        c.add(JCCOST{.JOBID = "J100", .COSTCODE = "100L", .DESCRIPTION = "Labour", .BUDGET = Decimal(5000),
                     .COSTTODATE = Decimal(4500)});
        // The module state is reached through the session, not passed to the form. `totals` points
        // into this fixture so that a test can read what the form added up. AddAgainFlag starts
        // true because the tests look for the form clearing it.
        auto& tm = timesheetModule(s);
        tm.allowOvertime = 2;
        tm.totals = &totals;
        tm.AddAgainFlag = true;
    }
    // The module state would otherwise keep a pointer to a member that is about to go. The
    // destructor body runs while `totals` still exists.
    ~SalaryLines() override { timesheetModule(s).totals = nullptr; }

    PREMP& employee() { return s.buffer<PREMP>(); }
    // Rewrites employee 7 in the file, and open() reads the employee again, so the change reaches
    // the next form opened. The parameter is a plain function pointer, so only lambdas without
    // captures fit. A failed ASSERT leaves this helper only, and the calling test goes on.
    void setEmployee(void (*f)(PREMP&))
    {
        Alias<PREMP> e(s);
        e.EmployeeID = 7;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        f(e);
        ASSERT_EQ(put(e), err::None);
    }
    // Opens the form as the timesheet's list does: timesheet, employee and batch in their buffers, the line
    // read for a change or a view.
    int open(int request, ULong line = 0)
    {
        s.buffer<PRBATCH>().BatchID = 1;
        // EXPECT, not ASSERT, is used in here because ASSERT returns without a value, which a
        // function returning int does not allow.
        EXPECT_EQ(get(s, PRB::KEYBATCHID), err::None);
        s.buffer<PREMP>().EmployeeID = 7;
        EXPECT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
        s.buffer<PRTIMHD>().TimesheetID = 30;
        EXPECT_EQ(get(s, PRTH::KEYTIMESHEETID), err::None);
        // Several tests open the form more than once. Clearing the buffer keeps the fields of the
        // last line out of a new one, and gives the read below a clean key to start from.
        clear(On<PRTIMDET>(s));
        if (request != InsertRecord) {
            s.buffer<PRTIMDET>().DetailID = line;
            EXPECT_EQ(get(s, PRTD::KEYDETAILID), err::None);
        }
        // The request goes in and the response comes out through session globals, so the request
        // has to be set right before the call.
        s.GLOBALREQUEST = request;
        UpdatePRTimDetSalary(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Returns copies in DetailID order. A test can therefore keep a line while the file changes,
    // and at(0) is the line with the lowest number.
    std::vector<PRTIMDET> lines()
    {
        std::vector<PRTIMDET> out;
        for (auto& l : walk<PRTIMDET>(s, PRTD::KEYDETAILID))
            out.push_back(l);
        return out;
    }
    // `fill` runs first and the common fields are set after it, so a test cannot override the
    // timesheet, employee, batch, record type or date. The line is stored without passing the
    // form's checks, and its earnings stay zero unless `fill` sets them.
    ULong storedLine(const std::function<void(PRTIMDET&)>& fill)
    {
        PRTIMDET l{};
        fill(l);
        l.TIMESHEETID = 30;
        l.EMPLOYEEID = 7;
        l.BatchID = 1;
        l.RecordType = 6;
        l.Date_ = salaryEnd;
        // `fill` normally leaves DetailID at zero, so the number is taken from the record that
        // add() returns, and open() needs it to find the line.
        return c.add(l).DetailID;
    }

    TestCompany c;
    // Bound to the session of `c`, so `c` has to stay declared above it: members are initialised
    // in the order of declaration.
    Session& s = c.session();
    ScriptUi ui;
    TimesheetTotals totals;
};

TEST_F(SalaryLines, ANewLineIsPrimedFromTheTimesheetAndItsAmountSpreadOverTheHours)
{
    struct Case {
        const char *reg, *ovt, *prem, *amount;
        const char *regPay, *ovtPay, *premPay;
        double rate;   // of all three classes; 0 = left as it was
    };
    // 1000 over 40 and 5 hours gives 1000 * 40 / 45 = 888.89 and 111.11. Three equal classes
    // cannot share 1000 evenly in cents, so the last takes 333.34. Without hours the whole amount
    // becomes regular earnings and the rates stay zero. A negative amount is spread in the same
    // way, here all on overtime.
    for (const Case k : {
             Case{"40", "5", "0", "1000", "888.89", "111.11", "0.00", 1000.0 / 45},
             Case{"10", "10", "10", "1000", "333.33", "333.33", "333.34", 1000.0 / 30},
             Case{"0", "0", "0", "2000", "2000.00", "0.00", "0.00", 0},
             Case{"0", "2.5", "0", "-10.01", "0.00", "-10.01", "0.00", -10.01 / 2.5},
         }) {
        SCOPED_TRACE(std::string(k.reg) + "/" + k.ovt + "/" + k.prem + " for " + k.amount);
        clear(On<PRTIMDET>(s));
        // lines() has copied the records before the first delete, so deleting does not disturb the
        // loop. Without this the next case would find more than one stored line.
        for (auto& l : lines()) {
            Alias<PRTIMDET> old(s);
            old.DetailID = l.DetailID;
            ASSERT_EQ(get(old, PRTD::KEYDETAILID), err::None);
            ASSERT_EQ(del(old), err::None);
        }
        // Each case expects totals counted from zero, so those of the case before have to go.
        totals = {};
        // This only queues the steps; they are played when open() runs the form. The first check
        // sees the line as primed, before anything is typed.
        ui.on("UpdatePRTimDetSalary")
            .check([](Window& w) {
                EXPECT_EQ(w.caption, "Adding a Salary Timesheet  (Ann Lee)");
                EXPECT_EQ(shownIn(w, "?PRTD:REGHOURS"), "80.00");
                EXPECT_EQ(shownIn(w, "?PRTD:Date"), "1/17/25");
                EXPECT_FALSE(w.control("?PRTD:GLAccount").hidden);
                EXPECT_TRUE(w.control("?PRTD:JobID").hidden);
                EXPECT_TRUE(w.control("?AmountMask").hidden);
            })
            .type("?PRTD:GLAccount", "6000")
            .focus("?PRTD:REGHOURS").type("?PRTD:REGHOURS", k.reg)
            .focus("?PRTD:OVTHOURS").type("?PRTD:OVTHOURS", k.ovt)
            .focus("?PRTD:PREMIUMHOURS").type("?PRTD:PREMIUMHOURS", k.prem)
            .focus("?PRTD:AMOUNT").type("?PRTD:AMOUNT", k.amount)
            .press("?OK");
        ASSERT_EQ(open(InsertRecord), RequestCompleted);
        const auto stored = lines();
        ASSERT_EQ(stored.size(), 1u);
        const PRTIMDET& l = stored[0];
        EXPECT_EQ(l.RecordType, 6);
        EXPECT_EQ(l.Description.str(), "Salary");
        EXPECT_EQ(l.Date_, salaryEnd);
        EXPECT_EQ(l.TIMESHEETID, 30);
        EXPECT_EQ(l.BatchID, 1);
        EXPECT_EQ(l.EMPLOYEEID, 7);
        EXPECT_EQ(l.State.str(), "CA");
        EXPECT_EQ(l.GLAccount.str(), "6000");
        EXPECT_EQ(Decimal(l.RegEarnings), Decimal(k.regPay));
        EXPECT_EQ(Decimal(l.OvtEarnings), Decimal(k.ovtPay));
        EXPECT_EQ(Decimal(l.PremiumEarnings), Decimal(k.premPay));
        // Guards against a lost or extra cent: the three rounded parts have to add up to exactly
        // the amount typed.
        EXPECT_EQ(Decimal(l.RegEarnings) + l.OvtEarnings + l.PremiumEarnings, Decimal(k.amount));
        // The rate is the amount over all the hours and goes to classes without hours too. In the
        // last case -10.01 / 2.5 = -4.004 is expected on the regular and premium rates as well.
        for (double r : {double(l.REGRATE), double(l.OVTRATE), double(l.PREMIUMRATE)})
            EXPECT_NEAR(r, k.rate, 1e-9);
        // The running totals follow the hours typed (from the primed 80) and the amount; the form asks for
        // a recount as well.
        EXPECT_EQ(totals.GTREGHOURS, Decimal(k.reg) - Decimal(80));
        EXPECT_EQ(totals.GTOVTHOURS, Decimal(k.ovt));
        EXPECT_EQ(totals.GTGROSSPAY, Decimal(k.amount));
        EXPECT_TRUE(timesheetModule(s).RecalcTotalsPending);
        // A saved line leaves the flag set, while a cancelled or empty one clears it.
        EXPECT_TRUE(timesheetModule(s).AddAgainFlag);
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(SalaryLines, AChangedLineIsSpreadAgainAndAViewedOneIsNotWritten)
{
    // Stored with 40 regular hours and no earnings. After the change to 5 overtime hours and 1000,
    // the spread has to use the stored 40 as well: 1000 * 40 / 45 = 888.89.
    const ULong id = storedLine([](PRTIMDET& l) {
        l.DETAILTYPE = "G/L Account";
        l.GLAccount = "6000";
        l.AMOUNT = Decimal(900);
        l.REGHOURS = Decimal(40);
    });
    ui.on("UpdatePRTimDetSalary")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Changing a Salary Timesheet  (Ann Lee)"); })
        .type("?PRTD:OVTHOURS", "5")
        .type("?PRTD:AMOUNT", "1000")
        .press("?OK");
    ASSERT_EQ(open(ChangeRecord, id), RequestCompleted);
    auto l = lines().at(0);
    EXPECT_EQ(Decimal(l.RegEarnings), Decimal("888.89"));
    EXPECT_EQ(Decimal(l.OvtEarnings), Decimal("111.11"));

    // The image covers the whole record, so a change to any field during the view would show.
    const std::string before = toImage<PRTIMDET>(l);
    ui.on("UpdatePRTimDetSalary")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_TRUE(w.control("?PRTD:AMOUNT").readOnly || w.control("?PRTD:AMOUNT").disabled);
        })
        .press("?OK");
    // OK on a viewed line is expected to report a cancel, since nothing was saved.
    EXPECT_EQ(open(ViewRecord, id), RequestCancelled);
    EXPECT_EQ(toImage<PRTIMDET>(lines().at(0)), before);
}

// Retrieve takes the period's share of the yearly salary; without pay periods or without a salary the user
// is told and the amount stays.
TEST_F(SalaryLines, RetrieveTakesThePeriodsSalaryOrRefuses)
{
    struct Case {
        const char* what;
        // Applied on top of a restored employee, so each case spoils one value at most.
        void (*employee)(PREMP&);
        const char *caption, *text;
        const char* amount;
    };
    for (const Case k : {
             Case{"52000 over 26 periods", [](PREMP&) {}, nullptr, nullptr, "2,000.00"},
             Case{"no pay periods", [](PREMP& e) { e.PayPeriods = Decimal(0); }, "No Pay Periods",
                  "No pay periods per year have been entered for this employee, so the salary of one period cannot "
                  "be worked out.",
                  "123.45"},
             Case{"no salary", [](PREMP& e) { e.YearlySalary = Decimal(0); }, "No Salary Found",
                  "No annual salary amount has been entered for this employee.", "123.45"},
         }) {
        SCOPED_TRACE(k.what);
        // The previous case's change is still in the file. Without this reset the case without a
        // salary would also have no pay periods, and could meet the wrong message.
        setEmployee([](PREMP& e) {
            e.PayPeriods = Decimal(26);
            e.YearlySalary = Decimal(52000);
        });
        setEmployee(k.employee);
        if (k.caption)
            ui.expectMessage(k.caption, k.text);
        // 123.45 is typed before Retrieve so that a refusal can be told from a success: the typed
        // amount has to survive the one and give way to 2,000.00 in the other. The check may
        // capture `k` by reference because it runs inside open(), within the same pass of the
        // loop.
        ui.on("UpdatePRTimDetSalary")
            .check([](Window& w) { EXPECT_FALSE(w.control("?Retrieve").hidden); })
            .type("?PRTD:AMOUNT", "123.45")
            .press("?Retrieve")
            .check([&](Window& w) { EXPECT_EQ(shownIn(w, "?PRTD:AMOUNT"), k.amount); })
            .press("?Cancel");
        EXPECT_EQ(open(InsertRecord), RequestCancelled);
    }
}

// A user who may not see pay gets the period's salary without typing it; without pay periods he is told
// and the line has no amount, never a year's salary.
TEST_F(SalaryLines, AUserWhoMayNotSeePayGetsThePeriodsSalary)
{
    // The right to see pay is changed in the user's record before the form opens.
    Alias<USERFILE> u(s);
    u.USERID = "JQ";
    ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
    u.ViewPayAmounts = 0;
    ASSERT_EQ(put(u), err::None);

    ui.on("UpdatePRTimDetSalary")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?PRTD:AMOUNT").hidden);
            EXPECT_FALSE(w.control("?AmountMask").hidden);
            EXPECT_EQ(w.control("?AmountMask").text, "$$$,$$$.$$");
            EXPECT_TRUE(w.control("?Retrieve").hidden);
        })
        .type("?PRTD:GLAccount", "6000")
        .press("?OK");
    ASSERT_EQ(open(InsertRecord), RequestCompleted);
    // The script typed no amount, so the 2000 can only have come from the form itself.
    EXPECT_EQ(Decimal(lines().at(0).AMOUNT), Decimal(2000));

    setEmployee([](PREMP& e) { e.PayPeriods = Decimal(0); });
    ui.expectMessage("No Pay Periods", "No pay periods per year have been entered for this employee, so the salary "
                                       "of one period cannot be worked out.");
    // The script presses neither Retrieve nor OK, so the message has to come without the user
    // asking for the salary.
    ui.on("UpdatePRTimDetSalary")
        .check([](Window&) {})
        .press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCancelled);
    EXPECT_EQ(lines().size(), 1u);
}

// Changing the kind takes the line's cost elsewhere: what the other kinds held does not stay on the line.
TEST_F(SalaryLines, AChangeOfKindClearsTheOtherKindsFields)
{
    // Equipment and cost category are filled on a job line on purpose, to show that the change of
    // kind clears them along with the job's own fields.
    const ULong id = storedLine([](PRTIMDET& l) {
        l.DETAILTYPE = "Job";
        l.JobID = "J100";
        l.CostCode = "100L";
        l.AMOUNT = Decimal(100);
        l.REGHOURS = Decimal(8);
        l.EquipmentID = "E1";
        l.CostCategory = "FUEL";
    });
    ui.on("UpdatePRTimDetSalary")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?PRTD:JobID").hidden);
            EXPECT_TRUE(w.control("?PRTD:BILLTOCUST").hidden);
            EXPECT_EQ(shownIn(w, "?Description1"), "Bridge");
        })
        .choose("?PRTD:DETAILTYPE", "G/L Account")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?PRTD:JobID").hidden);
            EXPECT_FALSE(w.control("?PRTD:GLAccount").hidden);
            EXPECT_FALSE(w.control("?PRTD:BILLTOCUST").hidden);
            EXPECT_EQ(shownIn(w, "?PRTD:JobID"), "");
        })
        .type("?PRTD:GLAccount", "6000")
        .press("?OK");
    ASSERT_EQ(open(ChangeRecord, id), RequestCompleted);
    const auto l = lines().at(0);
    EXPECT_EQ(l.DETAILTYPE.str(), "G/L Account");
    EXPECT_EQ(l.GLAccount.str(), "6000");
    for (const std::string& f : {l.JobID.str(), l.CostCode.str(), l.EquipmentID.str(), l.CostCategory.str()})
        EXPECT_EQ(f, "");
}

// The checks of OK: a missing or unknown distribution keeps the form open with nothing written, an over-
// budget cost is asked about with the spread amount, and an empty line closes as cancelled.
TEST_F(SalaryLines, OkRefusesAnIncompleteLineAndAsksOverBudget)
{
    {
        // The alias lives in its own block, so it is gone before the form opens. open() reads the
        // batch again and so picks up the warning switched on here.
        Alias<PRBATCH> b(s);
        b.BatchID = 1;
        ASSERT_EQ(get(b, PRB::KEYBATCHID), err::None);
        b.WARNOVERBUDGET = 1;
        ASSERT_EQ(put(b), err::None);
    }
    // No account: the focus goes to it.
    ui.on("UpdatePRTimDetSalary")
        .type("?PRTD:AMOUNT", "600")
        .press("?OK")
        .expectFocus("?PRTD:GLAccount")
        .press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCancelled);
    EXPECT_TRUE(lines().empty());

    // A cost code the job does not budget.
    const ULong unbudgeted = storedLine([](PRTIMDET& l) {
        l.DETAILTYPE = "Job";
        l.JobID = "J100";
        l.CostCode = "999L";
        l.AMOUNT = Decimal(600);
        l.REGHOURS = Decimal(8);
    });
    // Taken before the refused OK, to prove that the stored line did not change in any field.
    const std::string before = toImage<PRTIMDET>(lines().at(0));
    ui.expectMessage("Invalid Cost Code", "Cost Code 999L is not budgeted on |Job J100.");
    ui.on("UpdatePRTimDetSalary")
        .press("?OK")
        .expectFocus("?PRTD:CostCode")
        .press("?Cancel");
    EXPECT_EQ(open(ChangeRecord, unbudgeted), RequestCancelled);
    EXPECT_EQ(toImage<PRTIMDET>(lines().at(0)), before);

    // 4500 of 5000 spent: a line of 600 goes over, asked with its whole amount; No keeps the form open.
    const ULong budgeted = storedLine([](PRTIMDET& l) {
        l.DETAILTYPE = "Job";
        l.JobID = "J100";
        l.CostCode = "100L";
        l.AMOUNT = Decimal(600);
        l.REGHOURS = Decimal(8);
    });
    ui.expectMessage("Confirm Over-Budget",
                     "Applying this cost of $600.00 to cost code 100L on |job J100 will cause the cost code to go "
                     "over budget.|The current budget is $5,000.00.|The current cost to date is $4,500.00.|Do you "
                     "wish to continue to save this timesheet line item?",
                     answerNo);
    ui.on("UpdatePRTimDetSalary")
        .press("?OK")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Changing a Salary Timesheet  (Ann Lee)"); })
        .press("?Cancel");
    EXPECT_EQ(open(ChangeRecord, budgeted), RequestCancelled);
    EXPECT_EQ(lines().size(), 2u);
    // at(1) is the line of 600. Had it been written, its 8 regular hours would have put the whole
    // 600 into regular earnings.
    EXPECT_TRUE(lines().at(1).RegEarnings.isZero());
}

// A new line opens with 80 hours, so the hours have to be typed down to 0 along with the amount
// before it counts as empty.
TEST_F(SalaryLines, AnEmptyOrCancelledLineWritesNothingAndEndsTheAdding)
{
    // No amount and no hours: OK closes as Cancel does, without a word.
    ui.on("UpdatePRTimDetSalary")
        .type("?PRTD:GLAccount", "6000")
        .type("?PRTD:REGHOURS", "0")
        .type("?PRTD:AMOUNT", "0")
        .press("?OK");
    EXPECT_EQ(open(InsertRecord), RequestCancelled);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(c.count<PRTIMDET>(), 0);
    EXPECT_FALSE(timesheetModule(s).AddAgainFlag);

    // The first half has just cleared the flag. It is set again so that the second half shows
    // Cancel clearing it too.
    timesheetModule(s).AddAgainFlag = true;
    ui.on("UpdatePRTimDetSalary")
        .type("?PRTD:GLAccount", "6000")
        .type("?PRTD:AMOUNT", "2000")
        .press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<PRTIMDET>(), 0);
    EXPECT_FALSE(timesheetModule(s).AddAgainFlag);
    EXPECT_FALSE(timesheetModule(s).RecalcTotalsPending);
}

// The keys of the line forms: the suite's date keys move the date and the hours list is built again for it,
// the keypad picks the kind, and F2 in a code field opens its picker. The list shows each line's hours.
TEST_F(SalaryLines, DateKeysKeypadAndF2AndTheHoursListOfTheDay)
{
    // Lies on the period end, the date the new line opens with, so it is listed at first and has
    // to drop out once the date moves.
    storedLine([](PRTIMDET& l) {
        l.DETAILTYPE = "G/L Account";
        l.GLAccount = "6000";
        l.AMOUNT = Decimal(100);
        l.REGHOURS = Decimal(3);
    });
    Alias<USERFILE> u(s);
    u.USERID = "JQ";
    ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
    // The hours list depends on this setting of the user, so it is stored before the form opens.
    u.ShowHoursEntered = 1;
    ASSERT_EQ(put(u), err::None);
    auto rowsOf = [](Window& w) {
        std::vector<std::string> out;
        for (auto& r : w.control("?HoursList").rows)
            out.push_back(clip(r.at(0).text) + " " + clip(left(r.at(1).text)));
        return out;
    };
    // Filled by the checks while the form is open and compared after it has closed. They have to
    // outlive the call to open().
    std::vector<std::string> onPeriodEnd, dayAfter;
    Date moved;
    std::string kind;
    // The order matters: the keypad has to pick the job kind before F2, because the job field is
    // hidden for a G/L line.
    ui.on("UpdatePRTimDetSalary")
        .check([&](Window& w) { onPeriodEnd = rowsOf(w); })
        .focus("?PRTD:Date").key(charKey('+'))
        .check([&](Window& w) {
            moved = s.buffer<PRTIMDET>().Date_;
            dayAfter = rowsOf(w);
        })
        .focus("?PRTD:DETAILTYPE").key(Key::Keypad5)
        .check([&](Window& w) {
            kind = s.buffer<PRTIMDET>().DETAILTYPE.str();
            EXPECT_FALSE(w.control("?PRTD:JobID").hidden);
        })
        .focus("?PRTD:JobID").key(Key::F2)
        .press("?Cancel");
    // Answers the picker that F2 opens from inside the line form, so it has to be scripted before
    // open() runs.
    ui.on("BROWSEJCHEADER").press("Close");
    open(InsertRecord);
    // The line being added is listed as well, with its primed 80 hours and an account still empty.
    EXPECT_EQ(onPeriodEnd, (std::vector<std::string>{"Current Timesheet (Account ) 80.00", "Unposted Timesheet (Account 6000) 3.00"}));
    EXPECT_EQ(moved.dayNumber(), salaryEnd.dayNumber() + 1);
    EXPECT_EQ(dayAfter, (std::vector<std::string>{"Current Timesheet (Account ) 80.00"}));
    EXPECT_EQ(kind, "Job");
    // Leaves out the form itself, so what remains shows that F2 opened exactly one picker, and the
    // right one.
    std::vector<std::string> pickersOpened;
    for (const auto& w : ui.windows)
        if (w.procedure != "UpdatePRTimDetSalary")
            pickersOpened.push_back(w.procedure);
    EXPECT_EQ(pickersOpened, (std::vector<std::string>{"BROWSEJCHEADER"}));
}

} // namespace

} // namespace tespr
