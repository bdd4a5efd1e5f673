// The employee change history: the sentence of each audited change, masked numbers, the time-off and
// deduction groups, the company's setting (never, always, ask), the direct-deposit offer, the summary of a
// new employee, and the writes going into the caller's transaction.
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "employees/master/EmployeeAudit.h"
#include "employees/master/EmployeeNoteTexts.h"
#include "platform/data/File.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {
namespace {

// Memo lines are parted by carriage return and line feed, and the expected texts are built with
// the same pair, so the breaks are compared exactly.
const std::string NL = "\r\n";

// The audit compares two states of an employee. The employee `e` is held in memory and never added
// to the company's table, while its deduction lines, the deductions and the tax tables are real
// rows that the audit reads.
struct EmployeeAudit : ::testing::Test {
    EmployeeAudit()
    {
        s.setUi(ui);
        // The user's ID ends up in the note's description, as in "Changes to Employee (by JQ)".
        s.USERID = "JQ";
        // Setting 1 writes the note without a question, so most tests need no scripted answer.
        setting(1);
        // Sentences name a tax table by its TableName. Only 1 and 2 exist, so a change to table 9
        // reads "None".
        c.add(PRTAXTBL{.TABLEID = 1, .StateID = "US", .TableName = "Single"});
        c.add(PRTAXTBL{.TABLEID = 2, .StateID = "US", .TableName = "Married"});
        c.add(PRDED{.DEDNUMBER = 12, .DESCRIPTION = "Union Dues"});
        // The flag on 20 and 21 is what brings their lines into the direct-deposit offer;
        // deduction 12 lacks it.
        c.add(PRDED{.DEDNUMBER = 20, .DESCRIPTION = "Checking", .DIRECTDEPOSIT = 1});
        c.add(PRDED{.DEDNUMBER = 21, .DESCRIPTION = "Savings", .DIRECTDEPOSIT = 1});
        // The accrual flag changes the word used when such a line is removed: "Accrual (30)" in
        // place of "Deduction (30)".
        c.add(PRDED{.DEDNUMBER = 30, .DESCRIPTION = "Pension Match", .ACCRUAL = 1});
        e.EmployeeID = 7;
        e.FullName = "Ann Lee";
        e.Address1 = "12 Main";
        e.City = "Boston";
        e.State = "MA";
        e.Zip = "02110";
        e.SSN = 123456789;
        e.TaxTable = 1;
        e.W4Year = 2019;
        e.PayPeriods = 26;
        e.PayType = "Hourly";
        // An hourly rate without a salary: a new rate therefore reads as a change from 18.50, and
        // a new salary as added.
        e.RegularRate = 18.5;
        e.YearlySalary = 0;
    }
    // Replaces the company's settings row instead of adding a second one, so a test can switch
    // settings halfway. For log, 0 writes no note, 1 writes it and other values ask;
    // ratesAsChanges words a rate that was zero as a change instead of an addition.
    void setting(Byte log, Byte ratesAsChanges = 0)
    {
        emptyFile<SYSTEMS>(s);
        // The three titles head the time-off groups in the memo, as in "Changes to Sick
        // tracking:".
        c.add(SYSTEMS{.COMPANYNAME = "Demo", .SickTitle = "Sick", .VacationTitle = "Vacation",
                      .PensionTitle = "Pension", .LOGEMPLOYEECHANGES = log, .LogRatesAsChanges = ratesAsChanges});
    }
    // Stores one deduction line of employee 7 and returns it with its record number. Called before
    // audit() the line belongs to the opening; called inside betweenLines it counts as added.
    PREMPD line(UShort ded, const char* description, double rate)
    {
        return c.add(PREMPD{.EmployeeID = 7, .DedNumber = ded, .DEDDESCRIPTION = description, .RATE = rate});
    }
    // The audit of one OK: the employee as opened is `e`, as left `now`.
    EmployeeChanges audit(const std::function<void(PREMP&)>& change, const std::function<void()>& betweenLines = {})
    {
        // The opening must be taken before betweenLines runs. Line edits are stored at once, so a
        // later snapshot would already hold them and show no difference.
        opened = takeEmployeeOpening(s, e, eeoBefore);
        if (betweenLines)
            betweenLines();
        // The change goes to a copy, so `e` keeps its values and each audit of a test starts from
        // the same employee.
        PREMP now = e;
        change(now);
        EmployeeChangeAudit a{.opened = &opened, .now = &now, .eeoText = eeoNow};
        // The labels count from zero, so index 2 names the third user field, UD3.
        a.userFieldLabels[2] = "Shirt Size";
        return LogEmployeeChanges(s, a);
    }
    // Gives the note's text, or "(no note)" when none was made, so that a missing note cannot pass
    // for an empty one.
    std::string memo(const std::function<void(PREMP&)>& change, const std::function<void()>& betweenLines = {})
    {
        auto r = audit(change, betweenLines);
        return r.note ? clip(r.note->MEMO.view()) : "(no note)";
    }

    // The company has to be declared ahead of the session reference, which is bound to it while
    // the members are being built.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    PREMP e{};
    // Kept as a member because the audit is given its address; each call of audit() overwrites it.
    EmployeeOpening opened;
    // The first text goes into the opening and the second into the audit, standing for what the
    // form showed for the EEO category before and after.
    std::string eeoBefore = "None", eeoNow = "None";
};

TEST_F(EmployeeAudit, EachChangedFieldGivesItsSentence)
{
    // One row of the table: `what` names it in a failure, `change` edits the copy, and `sentence`
    // is the whole text expected below the heading.
    struct Case {
        const char* what;
        std::function<void(PREMP&)> change;
        std::string sentence;
    };
    const Date jan15 = Date::fromYmd(2025, 1, 15);
    // The memo is compared whole, so a change that gave a second, unwanted sentence would fail its
    // row. Where a new value is quoted, the full stop mostly stands inside the quotes, as in
    // 'Cambridge.'; names and rates are not quoted.
    const std::vector<Case> cases = {
        {"name", [](PREMP& n) { n.FullName = "Ann Park"; }, "Name changed from Ann Lee to Ann Park."},
        {"city", [](PREMP& n) { n.City = "Cambridge"; }, "City changed from 'Boston' to 'Cambridge.'"},
        {"address cleared", [](PREMP& n) { n.Address1 = ""; }, "Address 1 of '12 Main' was removed."},
        {"zip cleared", [](PREMP& n) { n.Zip = ""; }, "Zip of '02110' was removed."},
        {"address 2 added", [](PREMP& n) { n.Address2 = "Suite 4"; }, "Address 2 of 'Suite 4' was added."},
        {"state", [](PREMP& n) { n.State = "NH"; }, "State changed from 'MA' to 'NH.'"},
        {"ssn masked", [](PREMP& n) { n.SSN = 987654321; },
         "Social Security Number changed from 'XXX-XX-6789' to 'XXX-XX-4321.'"},
        {"ssn zero-filled", [](PREMP& n) { n.SSN = 123450012; },
         "Social Security Number changed from 'XXX-XX-6789' to 'XXX-XX-0012.'"},
        {"executive", [](PREMP& n) { n.Executive = 1; }, "Executive Employee status was enabled."},
        {"termination with reason",
         [jan15](PREMP& n) {
             // The date and its reason make one entry of two lines, the reason standing alone on
             // the second.
             n.TerminationDate = jan15;
             n.TerminationReason = "Moved away";
         },
         "Termination Date of 1/15/25 added." + NL + "Moved away"},
        {"marital status", [](PREMP& n) { n.MaritalStatus = 1; }, "Marital Status changed from Single to Married."},
        {"tax table", [](PREMP& n) { n.TaxTable = 2; }, "Federal Tax Table changed from Single to Married."},
        {"tax table gone", [](PREMP& n) { n.TaxTable = 9; }, "Federal Tax Table changed from Single to None."},
        {"w-4 year", [](PREMP& n) { n.W4Year = 2020; }, "W-4 Year changed from 2019 to 2020."},
        {"step 2", [](PREMP& n) { n.W4STEP2CHECKBOX = 1; }, "W-4 Step 2 Checkbox was Checked."},
        {"exemption amount set", [](PREMP& n) { n.FEDEXEMPTAMOUNT = 2000; }, "W-4 Exemption Amount set at 2,000.00."},
        {"extra federal as percent",
         [](PREMP& n) {
             // The type is changed along with the amount, so 2.5 is worded under the new type, as
             // 2.50% and not as money.
             n.AdditionalFederalType = 1;
             n.AdditionalFederal = Decimal("2.5");
         },
         "W-4 Extra Federal type changed from 'Amount' to 'Percent of Gross'." + NL + "W-4 Extra Federal set at 2.50%."},
        {"pay periods", [](PREMP& n) { n.PayPeriods = 52; }, "Pay Periods per Year changed from '26' to '52.'"},
        {"hours per period", [](PREMP& n) { n.HoursPerPayPeriod = Decimal("37.5"); },
         "Hours Per Pay Period of '37.5' was added."},
        {"regular rate", [](PREMP& n) { n.RegularRate = 21; }, "Regular Rate changed from 18.50 to 21.00."},
        {"overtime rate added", [](PREMP& n) { n.OvertimeRate = 27.75; }, "Overtime Rate of 27.75 was added."},
        {"commission", [](PREMP& n) { n.CommissionRate = 6; }, "Commission Rate of 6.00% was added."},
        {"salary", [](PREMP& n) { n.YearlySalary = 55000; }, "Annual Salary of 55,000.00 was added."},
        {"fica", [](PREMP& n) { n.FICA = 1; }, "Pay FICA box was checked."},
        {"driver license", [](PREMP& n) { n.DriverLicense = "S1234"; }, "Drivers License Number S1234 was added."},
        {"user field", [](PREMP& n) { n.UD3 = "L"; }, "Shirt Size was changed from  to L"},
        {"two fields in row order",
         [](PREMP& n) {
             // The zip is set first but reported second: the audit's own order of fields decides,
             // not the order of the edits.
             n.Zip = "02111";
             n.City = "Cambridge";
         },
         "City changed from 'Boston' to 'Cambridge.'" + NL + "Zip changed from '02110' to '02111.'"},
    };
    // Inside the loop `c` is the table row and hides the fixture's company.
    for (auto& c : cases)
        EXPECT_EQ(memo(c.change), "List of Changes:" + NL + c.sentence) << c.what;
}

TEST_F(EmployeeAudit, RatesAreWordedAsTheCompanyChose)
{
    // A rate that starts at zero is the case the company's second setting decides.
    e.RegularRate = 0;
    EXPECT_EQ(memo([](PREMP& n) { n.RegularRate = 18.5; }), "List of Changes:" + NL + "Regular Rate of 18.50 was added.");
    // The same edit from 0 to 18.50 now reads as a change from 0.00, where it read as an addition
    // before.
    setting(1, 1);
    EXPECT_EQ(memo([](PREMP& n) { n.RegularRate = 18.5; }),
              "List of Changes:" + NL + "Regular Rate changed from 0.00 to 18.50.");
    // Neither commission is zero here, so both the old and the new percentage are named.
    e.CommissionRate = 5;
    EXPECT_EQ(memo([](PREMP& n) { n.CommissionRate = 6; }),
              "List of Changes:" + NL + "Commission Rate changed from 5.00% to 6.00%.");
}

TEST_F(EmployeeAudit, FlagsAndRemovalsWordedByValue)
{
    // Starting values for the two edits below: an amount that falls to zero has a wording of its
    // own, and a user field names its old and new value.
    e.FEDEXEMPTAMOUNT = 2000;
    e.UD3 = "M";
    EXPECT_EQ(memo([](PREMP& n) { n.FEDEXEMPTAMOUNT = 0; }), "List of Changes:" + NL + "W-4 Exemption Amount set to zero.");
    EXPECT_EQ(memo([](PREMP& n) { n.UD3 = "L"; }), "List of Changes:" + NL + "Shirt Size was changed from M to L");

    // The EEO category compares by number and reads by the texts the form showed.
    eeoNow = "Craft Workers";
    // The category was unset before, so the sentence says "was set to" and gives only the new
    // text.
    EXPECT_EQ(memo([](PREMP& n) { n.EEOCategory = Decimal("2.0"); }),
              "List of Changes:" + NL + "EEO Job Description was set to 'Craft Workers'.");
    // With a category already there the sentence names both texts, and "Laborers" has to come from
    // the opening.
    e.EEOCategory = Decimal("1.0");
    eeoBefore = "Laborers";
    EXPECT_EQ(memo([](PREMP& n) { n.EEOCategory = Decimal("2.0"); }),
              "List of Changes:" + NL + "EEO Job Description was changed from 'Laborers' to 'Craft Workers'.");
    EXPECT_EQ(memo([](PREMP&) {}), "(no note)");   // the texts alone do not count as a change
}

TEST_F(EmployeeAudit, TimeOffClassesListTheirItemsUnderTheirTitle)
{
    e.SickMinimum = 0;
    // The minimum counts as a change in the group but has no line of its own, so the title stands
    // without items.
    EXPECT_EQ(memo([](PREMP& n) { n.SickMinimum = 8; }), "List of Changes:" + NL + "Changes to Sick tracking:");

    // The five method fields make one item of two lines. The old rate of zero reads "No Accrual
    // Defined"; rate 1 with frequency 1 reads "1 Hour per Week", both in the singular.
    EXPECT_EQ(memo([](PREMP& n) {
                  n.VacType = "H";
                  n.VacRate = 1;
                  n.VacFrequency = 1;
                  n.VacInterval = "Week";
                  n.VacHoursAccrued = 12.5;
                  n.VacLimitType = 1;
              }),
              "List of Changes:" + NL + "Changes to Vacation tracking:" + NL +
                  "    Method changed from \"No Accrual Defined\"" + NL + "    to \"1 Hour per Week\"." + NL +
                  "    The \"Annual Limit\" box was checked" + NL +
                  "    \"Accrued Year to Daate\" was changed from 0 to 12.5.");

    // A date that was blank leaves nothing between "from" and "to". These items write the month
    // with two digits, 03/01/25, unlike the termination date's 1/15/25.
    EXPECT_EQ(memo([](PREMP& n) {
                  n.PENDATE = Date::fromYmd(2025, 3, 1);
                  n.PenCalcOnPenHours = 1;
              }),
              "List of Changes:" + NL + "Changes to Pension tracking:" + NL +
                  "    Next Accrual Date was changed from  to 03/01/25." + NL +
                  "    The \"Accrue Pension when taking Paid Time Off\" box was checked");
}

TEST_F(EmployeeAudit, MethodTextsNameRateUnitAndInterval)
{
    // The rate decides the unit's plural and the frequency the interval's: 1.5 gives "Hours", and
    // a frequency of 1 gives "per Week" without a number.
    EXPECT_EQ(methodText("H", 1.5, 1, "Week"), "1.5 Hours per Week");
    EXPECT_EQ(methodText("H", 8, 2, "Month"), "8 Hours every 2 Months");
    // A frequency of 0 reads like 1, and 0.5 keeps the unit in the singular.
    EXPECT_EQ(methodText("D", 0.5, 0, "Day"), "0.5 Dollar per Day");
    // A zero rate means no accrual, whatever the unit, frequency and interval say.
    EXPECT_EQ(methodText("H", 0, 2, "Month"), "No Accrual Defined");
}

TEST_F(EmployeeAudit, DeductionLinesAddedChangedAndRemoved)
{
    // Both lines are stored before the first audit, so they belong to its opening and can later be
    // reported as changed or removed.
    auto dues = line(12, "Union Dues", 25);
    auto pension = line(30, "Pension Match", 3);
    Alias<PREMPD> d(s);
    // Only a line changed: the note starts with its group, and no wage changed.
    auto r = audit([](PREMP&) {}, [&] {
        // The row is read by its number before it is written back, so its other fields keep their
        // values and the limit is the only difference.
        d.RECORDID = dues.RECORDID;
        ASSERT_EQ(get(d, PRED::KEYRECORDID), err::None);
        d.NOTTOEXCEED = 75;
        ASSERT_EQ(put(d), err::None);
    });
    // Stops the test here when there is no note, since the lines below read through it.
    ASSERT_TRUE(r.note);
    EXPECT_TRUE(r.note->NEWWAGE.isZero());
    EXPECT_EQ(clip(r.note->MEMO.view()),
              "List of Changes to Deduction (12) Union Dues:" + NL + "Limit per pay period changed from 0.00 to 75.00.");

    // Removed lines are named after the current ones, an accrual by its own word.
    EXPECT_EQ(memo([](PREMP& n) { n.City = "Salem"; }, [&] {
                  // This audit takes a fresh opening, so the limit changed above is not reported
                  // again. The row is read first because the delete acts on the row just read.
                  d.RECORDID = pension.RECORDID;
                  ASSERT_EQ(get(d, PRED::KEYRECORDID), err::None);
                  ASSERT_EQ(del(d), err::None);
                  // Stored after the opening was taken, so it counts as added. Only its rate is
                  // set, which gives a single line of settings.
                  line(20, "Checking", 100);
                  // The account and the vendor each add a line. The nine-digit account is masked
                  // down to its last four digits, XXXXX6789.
                  c.add(PREMPD{.EmployeeID = 7, .DedNumber = 21, .DEDDESCRIPTION = "Savings", .RATE = 50,
                               .DirectDepAccountID = 123456789, .VENDORID = 4});
              }),
              "List of Changes:" + NL + "City changed from 'Boston' to 'Salem.'" + NL + NL +
                  "Deduction (20) Checking added with the following settings:" + NL + "Deduction Rate set to 100." +
                  NL + NL + "Deduction (21) Savings added with the following settings:" + NL +
                  "Deduction Rate set to 50." + NL + "Direct deposit account set to XXXXX6789." + NL +
                  "Vendor ID for deducted amounts set to 4." + NL + NL + "Accrual (30) Pension Match removed.");
}

TEST_F(EmployeeAudit, OneOkGivesOneNoteWithEveryChange)
{
    auto dues = line(12, "Union Dues", 25);
    auto r = audit(
        [](PREMP& n) {
            // Edits from three parts of the form, plus a deduction line below, must end in one
            // note: single fields first, then the time-off group, then the deduction.
            n.City = "Cambridge";
            n.SickMinimum = 4;
            n.YearlySalary = 52000;
            // The rate changes together with the salary, to see which of the two the note keeps as
            // the new wage.
            n.RegularRate = 25;
        },
        [&] {
            Alias<PREMPD> d(s);
            d.RECORDID = dues.RECORDID;
            ASSERT_EQ(get(d, PRED::KEYRECORDID), err::None);
            // The line's rate goes from 25 to 30 and is reported in the line's own group, apart
            // from the employee's regular rate.
            d.RATE = 30;
            ASSERT_EQ(put(d), err::None);
        });
    ASSERT_TRUE(r.note);
    EXPECT_EQ(clip(r.note->MEMO.view()),
              "List of Changes:" + NL + "City changed from 'Boston' to 'Cambridge.'" + NL +
                  "Regular Rate changed from 18.50 to 25.00." + NL + "Annual Salary of 52,000.00 was added." + NL +
                  "Changes to Sick tracking:" + NL + NL + "List of Changes to Deduction (12) Union Dues:" + NL +
                  "Deduction Rate changed from 25.00 to 30.00.");
    EXPECT_EQ(r.note->NEWWAGE.toString(), "52000");   // the salary wins over the rate
    EXPECT_EQ(clip(r.note->Description.view()), "Changes to Employee (by JQ)");
    EXPECT_EQ(clip(r.note->Type.view()), "Auto");
    EXPECT_EQ(r.note->Date_, Date::fromYmd(2025, 1, 15));

    // Until this call the note exists only in memory; writing it is what adds the history row.
    ASSERT_EQ(writeEmployeeChanges(s, r), err::None);
    EXPECT_EQ(c.count<PREMPHST>(), 1);
    // With the salary left alone, the new regular rate becomes the note's wage.
    auto rateOnly = audit([](PREMP& n) { n.RegularRate = 19; });
    EXPECT_EQ(rateOnly.note->NEWWAGE.toString(), "19");
}

TEST_F(EmployeeAudit, CompanySettingDecidesWhetherToWriteOrAsk)
{
    auto change = [](PREMP& n) { n.City = "Salem"; };
    setting(0);
    // Direct deposit is on and has a line with a rate. Turning it off would bring up the offer to
    // zero that line if changes were logged at all.
    e.DirectDeposit = 1;
    line(20, "Checking", 100);
    EXPECT_FALSE(audit([](PREMP& n) {
                     n.City = "Salem";
                     n.DirectDeposit = 0;
                 }).note);   // no question of any kind
    // The setting silences the summary of a new employee as well.
    EXPECT_FALSE(LogEmployeeChanges(s, {.newEmployee = true, .now = &e}).note);
    e.DirectDeposit = 0;

    setting(1);
    EXPECT_TRUE(audit(change).note);
    EXPECT_FALSE(audit([](PREMP&) {}).note);   // nothing changed: nothing asked, nothing written

    // Two values that both ask, so asking does not hang on the value 2 alone.
    for (Byte ask : {2, 7}) {
        setting(ask);
        // Answer 2 is No and leaves no note; the same change answered with 1, Yes, gives one.
        ui.expectMessage("Add Note?", "Add a note describing changes to this Employee?", 2);
        EXPECT_FALSE(audit(change).note);
        ui.expectMessage("Add Note?", "Add a note describing changes to this Employee?", 1);
        EXPECT_TRUE(audit(change).note);
    }
    // The setting is still the asking one, but no answer is scripted: without a change there must
    // be no question.
    EXPECT_FALSE(audit([](PREMP&) {}).note);
    ui.done();
    // The order of the buttons is what gives the answers their meaning, 1 for Yes and 2 for No.
    EXPECT_EQ(ui.messages.back().icon, Icon::Exclamation);
    EXPECT_EQ(ui.messages.back().buttons, "&Yes|&No");
}

TEST_F(EmployeeAudit, DirectDepositTurnedOffOffersToZeroItsLines)
{
    e.DirectDeposit = 1;
    // Only this line may be offered: Savings is a direct deposit but already has a rate of zero,
    // and Union Dues has a rate but is no direct deposit.
    auto checking = line(20, "Checking", 50);
    line(21, "Savings", 0);
    line(12, "Union Dues", 25);
    ui.expectMessage("Turn Off Direct Deposit Deductions?",
                     "During this session you elected to turn off Direct Deposit for this|employee. The system has "
                     "detected that the following deductions |are set up for direct deposit as well:||"
                     "    Deduction: Checking, Rate: $50.00||Do you want to \"Turn Off\" these deductions by seting "
                     "their |deduction rate to zero?",
                     1);
    auto r = audit([](PREMP& n) { n.DirectDeposit = 0; });
    ui.done();
    ASSERT_TRUE(r.note);
    EXPECT_EQ(clip(r.note->MEMO.view()),
              "List of Changes:" + NL + "Direct Deposit was turned off." + NL + NL +
                  "List of Changes to Deduction (20) Checking:" + NL + "Deduction Rate changed from 50.00 to 0.00.");
    // The audit only notes which lines to zero, by record number. The memo already tells of the
    // new rate while the row still holds the old one.
    EXPECT_EQ(r.zeroRates, std::vector<ULong>{checking.RECORDID});

    // Nothing is written until the caller's transaction, and a rollback takes it all back.
    Alias<PREMPD> d(s);
    d.RECORDID = checking.RECORDID;
    // Reads the row again at each call, so it shows what the table holds at that moment; the key
    // stays in d from the line above.
    auto rate = [&] {
        EXPECT_EQ(get(d, PRED::KEYRECORDID), err::None);
        return d.RATE;
    };
    EXPECT_EQ(rate(), 50);
    {
        Transaction t(*s.database());
        // Both tables are named because the write touches both, the line's rate and the history.
        // The extra parentheses keep the macro from splitting its argument at the comma between
        // them.
        ASSERT_EQ((begin<PREMPD, PREMPHST>(s, t)), err::None);
        ASSERT_EQ(writeEmployeeChanges(s, r), err::None);
        // Inside the transaction its own writes can already be read.
        EXPECT_EQ(rate(), 0);
        EXPECT_EQ(c.count<PREMPHST>(), 1);
        ASSERT_EQ(t.rollback(), err::None);
    }
    EXPECT_EQ(rate(), 50);
    EXPECT_EQ(c.count<PREMPHST>(), 0);
    {
        Transaction t(*s.database());
        ASSERT_EQ((begin<PREMPD, PREMPHST>(s, t)), err::None);
        // The same result is written a second time after the rollback, which works because it
        // holds the note and the list of lines rather than any state of the first attempt.
        ASSERT_EQ(writeEmployeeChanges(s, r), err::None);
        ASSERT_EQ(t.commit(), err::None);
    }
    EXPECT_EQ(rate(), 0);
    ASSERT_EQ(c.count<PREMPHST>(), 1);
    // A reference to the session's record buffer, so its fields hold the history row only after
    // the read below.
    auto& h = s.buffer<PREMPHST>();
    ASSERT_EQ(first(s, PREH::KEYRECORDID), err::None);
    EXPECT_EQ(h.EMPLOYEEID, 7);
    EXPECT_EQ(clip(h.USERID.view()), "JQ");
    // The row must have received a record number of its own while it was written.
    EXPECT_NE(h.RECORDID, 0u);

    // Answered No: the lines keep their rates and the note says only what the user did.
    ui.expectMessage("Turn Off Direct Deposit Deductions?", ui.messages.front().text, 2);
    // Puts the rate back to 50. The commit left it at zero, and a line at zero is not offered, so
    // the question would not come again.
    Alias<PREMPD> back(s);
    back.RECORDID = checking.RECORDID;
    ASSERT_EQ(get(back, PRED::KEYRECORDID), err::None);
    back.RATE = 50;
    ASSERT_EQ(put(back), err::None);
    auto no = audit([](PREMP& n) { n.DirectDeposit = 0; });
    EXPECT_TRUE(no.zeroRates.empty());
    EXPECT_EQ(clip(no.note->MEMO.view()), "List of Changes:" + NL + "Direct Deposit was turned off.");
}

TEST_F(EmployeeAudit, NewEmployeeSummary)
{
    e.Phone = "617-555-0100";
    e.Email = "ann@example.com";
    // Together with the W-4 amounts below, this fills the block "W-4 Information".
    e.W4Year = 2020;
    e.FEDEXEMPTAMOUNT = 2000;
    e.AdditionalFederal = 25;
    e.StateExempt = 1;
    e.HireDate = Date::fromYmd(2025, 1, 6);
    e.TaxState = "MA";
    e.WCompState = "MA";
    e.OvertimeRate = 27.75;
    // The summary lists a new employee's lines as added, with the settings that were filled in:
    // rate, limit and the vendor for matched amounts.
    c.add(PREMPD{.EmployeeID = 7, .DedNumber = 30, .DEDDESCRIPTION = "Pension Match", .RATE = 3,
                 .NOTTOEXCEED = 1500, .MATCHVENDORID = 9});
    // No opening is passed, since a new employee has nothing to be compared with.
    auto r = LogEmployeeChanges(s, {.newEmployee = true, .now = &e});
    ASSERT_TRUE(r.note);
    EXPECT_EQ(clip(r.note->Description.view()), "New Employee entered by JQ");
    // The salary is zero, so the wage is the regular rate.
    EXPECT_EQ(r.note->NEWWAGE.toString(), "18.5");
    // Amounts of zero are listed too, such as "Other Income: 0.00", and the empty second address
    // line keeps its place as a blank line.
    const std::string expected = "Ann Lee" + NL + "12 Main" + NL + "" + NL + "Boston, MA 02110" + NL + "" + NL +
                                 "Phone: 617-555-0100" + NL + "Email ann@example.com" + NL +
                                 "Social Security: XXX-XX-6789" + NL + "Marital Status: Single" + NL +
                                 "W-4 Information:" + NL + "    Federal Tax Table: Single" + NL +
                                 "    Step 2(c) box: Unchecked" + NL + "    Exemption Amount: 2,000.00" + NL +
                                 "    Other Income: 0.00" + NL + "    Deductions: 0.00" + NL +
                                 "    Extra Withholding: 25.00" + NL + "State Exemptions: 1" + NL +
                                 "Hire Date: 1/06/25" + NL + "Tax State: MA" + NL + "Work Comp State: MA" + NL +
                                 "Pay Periods: 26" + NL + "Pay Type: Hourly" + NL + "Regular Rate: 18.50" + NL +
                                 "Overtime Rate: 27.75" + NL + "Premium Rate: 0.00" + NL + "" + NL +
                                 "Deduction (30) Pension Match added with the following settings:" + NL +
                                 "Deduction Rate set to 3." + NL + "Limit per pay period set to 1,500.00." + NL +
                                 "Vendor ID for matched amounts set to 9.";
    EXPECT_EQ(clip(r.note->MEMO.view()), expected);

    // With the asking setting a new employee gets a question worded for it, and No leaves no note.
    setting(2);
    ui.expectMessage("Add Note?", "Add a note describing settings assigned|to this new Employee?", 2);
    EXPECT_FALSE(LogEmployeeChanges(s, {.newEmployee = true, .now = &e}).note);
    ui.done();
}

TEST_F(EmployeeAudit, LongMemoIsCutAtItsWidth)
{
    auto r = audit([](PREMP& n) {
        // Fifteen fields of 40 characters and an e-mail of 60 come to 660 before any wording; the
        // sentences around them have to take the text past 1000.
        for (auto* f : {&n.UD1, &n.UD2, &n.UD3, &n.UD4, &n.UD5, &n.UD6, &n.UD7, &n.UD8, &n.UD9, &n.UD10, &n.UD11,
                        &n.UD12, &n.UD13, &n.UD14, &n.UD15})
            *f = std::string(40, 'x');
        n.Email = std::string(60, 'y');
    });
    ASSERT_TRUE(r.note);
    EXPECT_EQ(r.note->MEMO.view().size(), 1000u);
    // The stored row must hold the same width as the note in memory, not cut it again.
    ASSERT_EQ(writeEmployeeChanges(s, r), err::None);
    ASSERT_EQ(first(s, PREH::KEYRECORDID), err::None);
    EXPECT_EQ(s.buffer<PREMPHST>().MEMO.view().size(), 1000u);
}

// Letters of two and three bytes: the memo holds 1000 characters, never part of one, and so does the row.
TEST_F(EmployeeAudit, ALongMemoInLettersOfSeveralBytesIsCutByCharacters)
{
    // Twenty pairs of a two-byte and a three-byte letter: 40 characters but 100 bytes, so a cut
    // that counted bytes would fall far too early.
    std::string field;
    for (int i = 0; i < 20; ++i)
        field += "é€";
    auto r = audit([&](PREMP& n) {
        for (auto* f : {&n.UD1, &n.UD2, &n.UD3, &n.UD4, &n.UD5, &n.UD6, &n.UD7, &n.UD8, &n.UD9, &n.UD10, &n.UD11,
                        &n.UD12, &n.UD13, &n.UD14, &n.UD15})
            *f = field;
        n.Email = field + field;
    });
    ASSERT_TRUE(r.note);
    const std::string memo(r.note->MEMO.view());
    // Counts characters, where size() would count bytes.
    EXPECT_EQ(len(memo), 1000u);
    // The JSON library throws on text that is not valid UTF-8, so half a letter left at the cut
    // would show up here.
    EXPECT_NO_THROW((void)nlohmann::json(memo).dump());
    ASSERT_EQ(writeEmployeeChanges(s, r), err::None);
    ASSERT_EQ(first(s, PREH::KEYRECORDID), err::None);
    EXPECT_EQ(s.buffer<PREMPHST>().MEMO.view(), memo);
}

TEST_F(EmployeeAudit, MaskedNumbers)
{
    EXPECT_EQ(maskedSSN(123456789), "XXX-XX-6789");
    // A short number is filled with zeros to four digits, so 45 shows as 0045.
    EXPECT_EQ(maskedSSN(45), "XXX-XX-0045");
    // All but the last four characters become X: nine characters give five of them.
    EXPECT_EQ(maskedAccount("123456789"), "XXXXX6789");
    // With four characters or fewer there is nothing in front of the last four to hide.
    EXPECT_EQ(maskedAccount("123"), "123");
    EXPECT_EQ(maskedAccount("Å12345"), "XX2345");   // characters, not bytes
}

} // namespace
} // namespace tespr
