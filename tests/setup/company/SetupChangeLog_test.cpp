// The sentences the payroll setup window writes at OK for the settings changed since it opened: their
// words, their order, and the cases that write none.
#include "tests/setup/company/SetupWindowTest.h"

namespace tespr {

namespace {

using SetupLog = SetupWindowTest;

// A change made on the window as a user makes it, and the sentence it must leave.
struct LoggedChange {
    const char* tab;
    std::function<void(ScriptUi::Visit&)> make;
    std::string sentence;
};

void typeInto(ScriptUi::Visit& v, const char* control, const char* text) { v.type(control, text); }

// The federal values are read-only until unlocked on the federal tab; these cases unlock them directly.
void typeFederalValue(ScriptUi::Visit& v, const char* control, const char* text)
{
    v.check([control](Window& w) { w.control(control).readonly(false); }).type(control, text);
}

TEST_F(SetupLog, EachSettingHasItsSentence)
{
    seed(SYSTEMS{.SSRATE = *Decimal::parse("6.2"), .SSLIMIT = 137700, .MCLIMIT = *Decimal::parse("200000.75"),
                  .VacationPay = "6000", .REGULARHOURLIMIT = 40, .PRCheckFormat = "9085", .SSONCHECK = 0,
                  .POSTINSUMMARY = 1, .TRANSFERPRFUNDS = 1, .PRFundSource = "1000", .PRVACATIONONSTUB = 1,
                  .PRSICKPAYONSTUB = 1, .VacationTitle = "Vacation"});
    s.VACATIONTITLE = "Holiday  ";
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
        auto& v = ui.on("UpdatePRSetup").choose("?Sheet", k.tab);
        k.make(v);
        v.press("?OK");
        const auto before = log().size();
        EXPECT_EQ(run(), RequestCompleted);
        const Lines all = log(true);
        ASSERT_EQ(all.size(), before + 1);
        EXPECT_EQ(all.back(), "Setup Payroll Options: " + k.sentence);
    }
}

TEST_F(SetupLog, SentencesFollowTheOrderOfTheSettings)
{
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

TEST_F(SetupLog, NothingIsWrittenWithoutLoggingWithoutChangesOrOnCancel)
{
    seed(SYSTEMS{.SickTitle = "Sick"});
    struct Case {
        int logging;
        const char* typed;      // blank: nothing typed
        const char* button;
    };
    for (const Case& k : {Case{0, "Illness", "?OK"}, Case{2, "", "?OK"}, Case{2, "Illness", "?Cancel"}}) {
        s.LOGUSERACTIVITY = k.logging;
        auto& v = ui.on("UpdatePRSetup").choose("?Sheet", "Postings && Paychecks");
        if (*k.typed)
            v.type("?SYS:SICKTITLE", k.typed);
        v.press(k.button);
        run();
        EXPECT_EQ(log(), Lines{}) << k.logging << " " << k.typed << " " << k.button;
    }
}

TEST_F(SetupLog, ALongSentenceIsCutToTheLogsWidth)
{
    seed(SYSTEMS{.PRCheckFilename = "old.rpt"});
    const std::string path = "/forms/" + std::string(120, 'q') + ".rpt";
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Postings && Paychecks")
        .check([](Window& w) { w.control("?SYS:PRCHECKFILENAME").show(); })
        .type("?SYS:PRCHECKFILENAME", path)
        .press("?OK");
    run();
    EXPECT_EQ(log(), Lines{("Set Quillon Check Filename to " + path).substr(0, 100)});
}

} // namespace

} // namespace tespr
