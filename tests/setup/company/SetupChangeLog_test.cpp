// The sentences the payroll setup window writes at OK for the settings changed since it opened: their
// words, their order, and the cases that write none.
#include "tests/setup/company/SetupWindowTest.h"

#include <algorithm>

#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {

namespace {

using SetupLog = SetupWindowTest;

// A change made on the window as a user makes it, and the sentence it must leave.
struct LoggedChange {
    // Chosen before make runs, so the controls that make touches are looked for on this tab.
    const char* tab;
    // Only queues steps on the visit; they take effect later, when run() opens the window.
    std::function<void(ScriptUi::Visit&)> make;
    // Given without the "Setup Payroll Options: " in front, which the test adds when it compares.
    std::string sentence;
};

void typeInto(ScriptUi::Visit& v, const char* control, const char* text) { v.type(control, text); }

// The federal values are read-only until unlocked on the federal tab; these cases unlock them directly.
void typeFederalValue(ScriptUi::Visit& v, const char* control, const char* text)
{
    // The check step unlocks the control when the script reaches it, just before the typing. The
    // pointer is captured by value because the lambda runs after this function has returned; the
    // text it points to must still exist then, as the literals passed by the callers do.
    v.check([control](Window& w) { w.control(control).readonly(false); }).type(control, text);
}

// The row is seeded once and each pass saves it, so the changes pile up and later cases start from
// a row that holds the earlier ones. Each case therefore changes a setting of its own. A second
// case for the same setting would have to name the value left by the first as its old value, not
// the seeded one.
TEST_F(SetupLog, EachSettingHasItsSentence)
{
    // The seeded values supply the "from" half of a sentence and the direction of a switch:
    // POSTINSUMMARY goes from 1 to 0 and so reads "Turned off". A text setting left out here
    // starts blank, which leaves two spaces in the sentence, as in "from  to 7100".
    seed(SYSTEMS{.SSRATE = *Decimal::parse("6.2"), .SSLIMIT = 137700, .MCLIMIT = *Decimal::parse("200000.75"),
                  .VacationPay = "6000", .REGULARHOURLIMIT = 40, .PRCheckFormat = "9085", .SSONCHECK = 0,
                  .POSTINSUMMARY = 1, .TRANSFERPRFUNDS = 1, .PRFundSource = "1000", .PRVACATIONONSTUB = 1,
                  .PRSICKPAYONSTUB = 1, .VacationTitle = "Vacation"});
    // Differs from the row's "Vacation" to show which title a sentence uses. The stub and account
    // sentences take this one, with its trailing blanks dropped, while the label sentence compares
    // the row's own title and so reads "from Vacation to Holiday".
    payrollGlobals(s).VACATIONTITLE = "Holiday  ";
    const LoggedChange changes[] = {
        {"Postings && Paychecks", [](auto& v) { typeInto(v, "?SYS:POSTINSUMMARY", "0"); },
         "Turned off 'Print Postings in Summary'"},
        {"Postings && Paychecks", [](auto& v) { typeInto(v, "?SYS:REGULARHOURLIMIT", "45"); },
         "Changed Limit for Regular Hours from 40 to 45"},
        {"Postings && Paychecks", [](auto& v) { typeInto(v, "?SYS:CREATEAPINVOICE", "1"); },
         "Turned on 'Create AP Invoice(s) fr Payroll Accruals'"},
        {"Postings && Paychecks", [](auto& v) { v.choose("?SYS:SSONCHECK", "1"); },
         "Changed Social Security Number Printing on Check to 'Full Social Security Number'"},
        {"Postings && Paychecks", [](auto& v) { v.choose("?SYS:PRVACATIONONSTUB", "2"); },
         "Turned on 'Remaining Holiday Hours' to print on check stub"},
        {"Postings && Paychecks", [](auto& v) { v.choose("?SYS:PRSICKPAYONSTUB", "0"); },
         "Turned off 'Remaining Sick Pay Hours' to print on check stub"},
        {"Postings && Paychecks", [](auto& v) { typeInto(v, "?SYS:PRPRINTCHECKNUMBER", "1"); },
         "Turned on Check Number Printing on Check Face"},
        {"Postings && Paychecks", [](auto& v) { typeInto(v, "?SYS:PRFUNDSOURCE", ""); },
         "Changed Source Account for Funds from 1000 to"},      // the log keeps no trailing blank
        {"Postings && Paychecks", [](auto& v) { v.choose("?SYS:DEFAULTSTATE", "NC"); },
         "Changed State for Entry of New Employees from  to NC"},
        {"Postings && Paychecks", [](auto& v) { typeInto(v, "?SYS:VACATIONTITLE", "Holiday"); },
         "Changed Vacation Pay Label from Vacation to Holiday"},
        {"Accounts && Accrual Distribution", [](auto& v) { typeInto(v, "?OFFICE:UNION", "d"); },
         "Changed Office Accruals Union Distribution from  to Distribute"},
        {"Accounts && Accrual Distribution", [](auto& v) { typeInto(v, "?EQUIPMENT:UNEMPLOYMENT", "7100"); },
         "Changed Equipment Accruals Unemployment Distribution from  to 7100"},
        {"Accounts && Accrual Distribution", [](auto& v) { typeInto(v, "?JOB:MATCH", "0100L"); },
         "Changed Job Accruals Deduction Matching Distribution from  to 0100L"},
        {"Accounts && Accrual Distribution", [](auto& v) { typeInto(v, "?SYS:VACATIONPAY", "6010"); },
         "Changed Office Holiday Account from 6000 to 6010"},
        {"Accounts && Accrual Distribution", [](auto& v) { typeInto(v, "?SYS:PENSIONPAYCOSTCODE", "0300L"); },
         "Changed Job Pension Account from  to 0300L"},
        {"Federal Taxes", [](auto& v) { typeFederalValue(v, "?SYS:SSRATE", "6.25"); },
         "Changed Social Security Accrual Rate (Employer) from 6.2 to 6.25"},
        {"Federal Taxes", [](auto& v) { typeFederalValue(v, "?SYS:SSLIMIT", "142800"); },
         "Changed Social Security Wage Limit from 137700 to 142800"},
        // An old amount is written in whole dollars; the comparison is the amount's own.
        {"Federal Taxes", [](auto& v) { typeFederalValue(v, "?SYS:MCLIMIT", "200000.5"); },
         "Changed Medicare Wage Limit from 200000 to 200000.5"},
        {"Federal Taxes", [](auto& v) { typeInto(v, "?SYS:ROUNDFEDERALTAX", "1"); },
         "Turned on 'Round Federal Tax to the Nearest Dollar'"},
    };
    for (const LoggedChange& k : changes) {
        SCOPED_TRACE(k.sentence);
        // The tab comes first, then the change, then OK, all queued on this one visit; nothing
        // happens in the window until run().
        auto& v = ui.on("UpdatePRSetup").choose("?Sheet", k.tab);
        k.make(v);
        v.press("?OK");
        // The log is not emptied between cases, so its growth is what shows that this save wrote
        // something.
        const auto before = log().size();
        EXPECT_EQ(run(), RequestCompleted);
        // With true each line has its area in front; the tests below call log() without it and
        // compare bare sentences.
        const Lines all = log(true);
        // Exactly one new line: a change that also set off the sentence of another setting fails
        // here. It is an ASSERT because back() needs a line to exist; a failure ends the whole
        // test, so the remaining cases do not run.
        ASSERT_EQ(all.size(), before + 1);
        EXPECT_EQ(all.back(), "Setup Payroll Options: " + k.sentence);
    }
}

// The settings the table above leaves out, changed together with those never logged: one save writes
// their sentences in the log's order and nothing for the others.
TEST_F(SetupLog, TheOtherSettingsInOneSaveAndTheUnloggedOnesNot)
{
    // A railroad payroll shows the Tier II fields and leaves the published values open to typing.
    seed(SYSTEMS{.EXEMPTIONAMT = *Decimal::parse("4200.5"), .SSONCHECK = 1, .PAYRATEDEFAULT = 1,
                  .SickTitle = "Sick", .PensionTitle = "Pension", .PAYROLLTYPE = 1});
    // These are the accounts typed below for checking, wages payable and the withheld and accrued
    // taxes. The distribution accounts, such as 6001 and 7001, are typed without a row here, and
    // the save is still expected to complete.
    for (auto account : {"1010", "2010", "2100", "2110", "2120", "2130", "2140", "2150", "2160", "2170"})
        c.add(GLMASTER{.Account = account});
    // Each time-off class now has up to three names: the row's, this global one and the label
    // typed below. For sick pay they are "Sick", "Illness" and "Leave", so the label sentence
    // reads "from Sick to Leave" while the account sentence says "Office Illness Account".
    payrollGlobals(s).VACATIONTITLE = "Vacation";
    payrollGlobals(s).SICKTITLE = "Illness";
    payrollGlobals(s).PENSIONTITLE = "Retirement";
    // One setting to change, with the sentence expected for it; the rows are run through in the
    // order written.
    struct Typed {
        const char* control;
        const char* text;
        const char* sentence;       // blank: not logged
        // Defaults to false, so only the rows for lists and options need to give it.
        bool chosen = false;        // a drop list or an option, chosen rather than typed
    };
    // The logged rows stand in the order the log writes them, because the expected lines are
    // gathered while typing; a new setting must go at its place in the log's order. Unlogged rows
    // close each tab. PAYROLLTYPE returns to 0 last of all, after the Tier II fields that a
    // railroad payroll shows have been filled. The exemption row shows an old amount losing its
    // cents: 4200.5 is written as 4200.
    const std::pair<const char*, std::vector<Typed>> tabs[] = {
        {"Postings && Paychecks",
         {{"?SYS:BREAKOUTBURDEN", "1", "Turned on 'Separate Burden from Wages in Detail'"},
          {"?SYS:OVERTIMESPREAD", "1", "Turned on 'Overtime Hours Spread'"},
          {"?SYS:PRPRINTJCSUMMARY", "1", "Turned on 'Print Job Cost Summaries'"},
          {"?SYS:ADJUSTSS", "1", "Turned on 'Automatically Adjust Social Security'"},
          {"?POSTINGDETAIL", "Summarize", "Changed Payroll Posting Transaction Detail to 'Summarize'", true},
          {"?SYS:WARNUNPAIDCOMMISSION", "1", "Turned on 'Warn of Unpaid Commissions'"},
          {"?SYS:SSONCHECK", "2", "Changed Social Security Number Printing on Check to 'Last 4 Digits of SSN'", true},
          {"?SYS:TRANSFERPRFUNDS", "1", "Turned on 'Transfer Funds During Check Posting'"},
          {"?PAYRATEDEFAULT", "Job Wage Rate Table", "Set Source for Prevailing Wage Rates to 'Job Wage Rate Table'",
           true},
          {"?SYS:PRFORCECERTIFIEDDEFAULTS", "1",
           "Turned on 'Ignore Default Certified Craft Unless Entering Certified Job Timesheets'"},
          {"?SYS:SICKTITLE", "Leave", "Changed Sick Pay Label from Sick to Leave"},
          {"?SYS:PENSIONTITLE", "Retire", "Changed Pension Pay Label from Pension to Retire"},
          {"?SYS:SHOWZEROVACATIONONSTUB", "1", ""},
          {"?SYS:SHOWZEROSICKPAYONSTUB", "1", ""},
          {"?SYS:LOGEMPLOYEECHANGES", "2", "", true}}},
        {"Accounts && Accrual Distribution",
         {{"?SYS:PRCHECKING", "1010", "Changed Payroll Checking Account from  to 1010"},
          {"?SYS:WAGESPAYABLE", "2010", "Changed Wages Payable Account from  to 2010"},
          {"?SYS:PREMIUMEARNINGS", "5050", "Changed Premium Earnings Account from  to 5050"},
          {"?OFFICE:FICA", "6001", "Changed Office Accruals FICA Distribution from  to 6001"},
          {"?OFFICE:UNEMPLOYMENT", "6002", "Changed Office Accruals Unemployment Distribution from  to 6002"},
          {"?OFFICE:WORKCOMP", "6003", "Changed Office Accruals Workers Comp Distribution from  to 6003"},
          {"?OFFICE:LIABILITY", "6004", "Changed Office Accruals Liability Distribution from  to 6004"},
          {"?OFFICE:MATCH", "6005", "Changed Office Accruals Deduction Matching Distribution from  to 6005"},
          {"?EQUIPMENT:FICA", "7001", "Changed Equipment Accruals FICA Distribution from  to 7001"},
          {"?EQUIPMENT:WORKCOMP", "7003", "Changed Equipment Accruals Workers Comp Distribution from  to 7003"},
          {"?EQUIPMENT:LIABILITY", "7004", "Changed Equipment Accruals Liability Distribution from  to 7004"},
          {"?EQUIPMENT:MATCH", "7005", "Changed Equipment Accruals Deduction Matching Distribution from  to 7005"},
          {"?JOB:FICA", "0100L", "Changed Job Accruals FICA Distribution from  to 0100L"},
          {"?JOB:UNEMPLOYMENT", "0100M", "Changed Job Accruals Unemployment Distribution from  to 0100M"},
          {"?JOB:WORKCOMP", "0100S", "Changed Job Accruals Workers Comp Distribution from  to 0100S"},
          {"?JOB:LIABILITY", "0100E", "Changed Job Accruals Liability Distribution from  to 0100E"},
          {"?JOB:UNION", "0100B", "Changed Job Accruals Union Distribution from  to 0100B"},
          // The log names the time-off classes by the site's titles, not by the labels just typed.
          {"?SYS:SICKPAY", "6100", "Changed Office Illness Account from  to 6100"},
          {"?SYS:PENSIONPAY", "6200", "Changed Office Retirement Account from  to 6200"},
          {"?SYS:VACATIONPAYCOSTCODE", "0200L", "Changed Job Vacation Account from  to 0200L"},
          {"?SYS:SICKPAYCOSTCODE", "0300L", "Changed Job Illness Account from  to 0300L"},
          {"?SYS:VACATIONPAY2", "6001", ""},
          {"?SYS:SICKPAY2", "6101", ""},
          {"?SYS:PENSIONPAY2", "6201", ""}}},
        {"Federal Taxes",
         {{"?SYS:FEDERALTAX", "2100", "Changed Federal Tax Withholding Account from  to 2100"},
          {"?SYS:EXEMPTIONAMT", "4300", "Changed Federal Personal Exemption Amount from 4200 to 4300"},
          {"?SYS:SSDEDUCT", "2110", "Changed Social Security Withheld Account from  to 2110"},
          {"?SYS:SSACCRUAL", "2120", "Changed Social Security Accrued Account from  to 2120"},
          {"?SYS:SSRATE2", "6.2", "Changed Social Security Withholding Rate (Employee) from 0 to 6.2"},
          {"?SYS:MCDEDUCT", "2130", "Changed Medicare Deducted Account from  to 2130"},
          {"?SYS:MCACCRUAL", "2140", "Changed Medicare Accrued Account from  to 2140"},
          {"?SYS:MCRATE", "1.45", "Changed Medicare Rate from 0 to 1.45"},
          {"?SYS:T2DEDUCT", "2150", "Changed Tier II Deducted Account from  to 2150"},
          {"?SYS:T2EMPLERATE", "4.9", "Changed Tier II Deduction Rate from 0 to 4.9"},
          {"?SYS:T2EMPLELIMIT", "106200", "Changed Tier II Deduction Wage Limit from 0 to 106200"},
          {"?SYS:T2ACCRUAL", "2160", "Changed Tier II Accrual Account from  to 2160"},
          {"?SYS:T2EMPLRRATE", "13.1", "Changed Tier II Accrual Rate from 0 to 13.1"},
          {"?SYS:T2EMPLRLIMIT", "106200", "Changed Tier II Accrual Wage Limit from 0 to 106200"},
          {"?SYS:FEDUNEMPACCT", "2170", "Changed Unemployment Account from  to 2170"},
          {"?SYS:FEDUNEMPRATE", "0.6", "Changed Unemployment Rate from 0 to 0.6"},
          {"?SYS:FEDUNEMPLIMIT", "7000", "Changed Unemployment Wage Limit from 0 to 7000"},
          {"?SYS:SINGLESTDDEDUCTION", "8600", "Changed Single Standard Deduction from 0 to 8600"},
          {"?SYS:MARRIEDSTDDEDUCTION", "12900", "Changed Married Standard Deduction from 0 to 12900"},
          {"?SYS:NONRESIDENTALIENAMOUNT", "10000", "Changed Nonresident Alien Adjustment from 0 to 10000"},
          {"?SYS:MCADDITIONALRATE", "0.9", ""},
          {"?SYS:MCADDITIONALTHRESHOLD", "200000", ""},
          {"?SYS:PAYROLLTYPE", "0", ""}}},
    };
    Lines expected;
    // One visit collects the steps of all three tabs, so the single OK at the end saves everything
    // together.
    auto& v = ui.on("UpdatePRSetup");
    for (auto& [tab, typed] : tabs) {
        v.choose("?Sheet", tab);
        for (const Typed& k : typed) {
            if (k.chosen)
                v.choose(k.control, k.text);
            else
                v.type(k.control, k.text);
            // A blank sentence adds nothing to the expected lines, so if such a setting were
            // logged after all, the lines would no longer match.
            if (*k.sentence)
                expected.push_back(k.sentence);
        }
    }
    v.press("?OK");
    EXPECT_EQ(run(), RequestCompleted);
    const Lines written = log();
    // Runs to the longer of the two lists, so a missing or extra line shows as "(none)" beside its
    // counterpart instead of being passed over. With 3 written and 4 expected, index 3 compares
    // "(none)" with the fourth sentence. The index is printed to find the row.
    for (std::size_t i = 0; i < std::max(written.size(), expected.size()); ++i)
        EXPECT_EQ(i < written.size() ? written[i] : "(none)", i < expected.size() ? expected[i] : "(none)") << i;
    // Read back from the file to show that leaving a setting out of the log does not keep it from
    // being saved.
    const SYSTEMS r = stored();
    EXPECT_EQ(r.MCADDITIONALTHRESHOLD, 200000u);       // saved, though not logged
    EXPECT_EQ(r.LOGEMPLOYEECHANGES, 2);
}

// The settings are typed in the reverse of the order expected in the log: tax ID, premium hours,
// then posting summary. The sentences must come out the other way round, so their order cannot
// depend on when a control was touched.
TEST_F(SetupLog, SentencesFollowTheOrderOfTheSettings)
{
    // The starting values fix the wording: TRACKPREMIUM from 1 to 0 reads "Turned off",
    // POSTINSUMMARY from 0 to 1 reads "Turned on".
    seed(SYSTEMS{.FedTaxID = "11-111", .TRACKPREMIUM = 1, .POSTINSUMMARY = 0});
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Federal Taxes")
        .type("?SYS:FEDTAXID", "22-222")
        .choose("?Sheet", "Postings && Paychecks")
        .type("?SYS:TRACKPREMIUM", "0")
        .type("?SYS:POSTINSUMMARY", "1")
        .press("?OK");
    run();
    EXPECT_EQ(log(), (Lines{"Turned on 'Print Postings in Summary'", "Turned off 'Track Premium Hours'",
                            "Changed Federal Tax ID from 11-111 to 22-222"}));
}

// Each case takes away one condition for a sentence: logging is off, nothing was typed, or the
// window is left by Cancel. The log is never emptied, so the check after each case also covers the
// cases before it.
TEST_F(SetupLog, NothingIsWrittenWithoutLoggingWithoutChangesOrOnCancel)
{
    seed(SYSTEMS{.SickTitle = "Sick"});
    struct Case {
        // Goes into LOGUSERACTIVITY before the window opens: 0 for no logging, 2 for logging.
        int logging;
        const char* typed;      // blank: nothing typed
        const char* button;
    };
    for (const Case& k : {Case{0, "Illness", "?OK"}, Case{2, "", "?OK"}, Case{2, "Illness", "?Cancel"}}) {
        payrollGlobals(s).LOGUSERACTIVITY = k.logging;
        auto& v = ui.on("UpdatePRSetup").choose("?Sheet", "Postings && Paychecks");
        if (*k.typed)
            v.type("?SYS:SICKTITLE", k.typed);
        v.press(k.button);
        run();
        // The case's values are printed on failure, since the three share this one check.
        EXPECT_EQ(log(), Lines{}) << k.logging << " " << k.typed << " " << k.button;
    }
}

// Another clerk saves while this clerk's window is open: this clerk's OK says "Record Changed" and logs
// nothing, and the next OK logs only what this clerk changed on the row as stored now.
TEST_F(SetupLog, ASaveRefusedAsChangedLogsNothingAndTheStoredRowIsTheNewStart)
{
    seed(SYSTEMS{.FedTaxID = "11-1111111", .VacationTitle = "Vacation"});
    // A second session on the same folder plays the other clerk, so its save reaches the row that
    // this clerk's window has open.
    TestCompany other(c.folder(), false);
    // Runs from inside the script, between this clerk's typing and the first OK. An ASSERT that
    // fails here leaves only this lambda, and the outer test goes on.
    auto otherClerkSaves = [&] {
        Alias<SYSTEMS> a(other.session());
        // Starts at the beginning of the stored rows, so the next() that follows reads the first
        // one, the seeded company row.
        setStored(On<SYSTEMS>(a));
        ASSERT_EQ(next(a), err::None);
        // These three values differ from what this clerk's window opened with. If the second OK
        // still compared against the row as first read, they would show up in the log as this
        // clerk's changes.
        a.FedTaxID = "22-2222222";
        a.POSTINSUMMARY = 1;
        a.PRPostingDetail = 2;
        ASSERT_EQ(put(a), err::None);
    };
    // The title is typed twice because the refused OK replaces the window's contents with the
    // stored row, and the first typing is lost with them. The check between the two runs after
    // that refresh and before the new typing.
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Postings && Paychecks")
        .type("?SYS:VACATIONTITLE", "Holiday")
        .call(otherClerkSaves)
        .press("?OK")
        .check([](Window& w) {
            // This text stands for the 2 that the other clerk stored in PRPostingDetail, so seeing
            // it proves the window was refilled.
            EXPECT_EQ(w.control("?POSTINGDETAIL").value.get(), "High Level of Detail") << "the stored row is shown";
        })
        .type("?SYS:VACATIONTITLE", "Holiday")
        .press("?OK");
    ui.expectMessage("Record Changed", "This record was changed by another user while you were changing it.  Its "
                                       "current contents are now shown; enter your changes again.");
    EXPECT_EQ(run(), RequestCompleted);
    // A single line shows both that the refused OK logged nothing and that the other clerk's
    // changes are not credited to this one.
    EXPECT_EQ(log(), Lines{"Changed Vacation Pay Label from Vacation to Holiday"});
    const SYSTEMS r = stored();
    // The other clerk's values must survive the second save, with this clerk's title added to
    // them.
    EXPECT_EQ(r.FedTaxID, "22-2222222");
    EXPECT_EQ(r.PRPostingDetail, 2);
    EXPECT_EQ(r.VacationTitle, "Holiday");
}

TEST_F(SetupLog, ALongSentenceIsCutToTheLogsWidth)
{
    seed(SYSTEMS{.PRCheckFilename = "old.rpt"});
    // The path has 6 + 120 + 4 = 130 characters and the words before it take 30, so the full
    // sentence would be 160 long. Cut to 100, it keeps the folder and 64 of the q's, and the
    // extension is lost.
    const std::string path = "Forms\\" + std::string(120, 'q') + ".rpt";
    // The file name control is shown by a check step first, so that the script has it visible when
    // it types.
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Postings && Paychecks")
        .check([](Window& w) { w.control("?SYS:PRCHECKFILENAME").show(); })
        .type("?SYS:PRCHECKFILENAME", path)
        .press("?OK");
    run();
    // The name as the company keeps it, relative to its folder.
    EXPECT_EQ(log(), Lines{("Set Quillon Check Filename to Forms/" + std::string(120, 'q') + ".rpt").substr(0, 100)});
}

} // namespace

} // namespace tespr
