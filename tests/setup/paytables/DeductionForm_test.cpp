// The deduction form over a test company: a new row's defaults, the W-2 lists, the limit base and match
// limit controls, the rules of its check boxes, the OK checks, the accrual page and the activity log.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/runtime/IniFile.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/Deductions.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APVENDOR.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERLOG.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {

namespace {

using Lines = std::vector<std::string>;

// Plays the UpdatePRDed form and compares the stored deduction, the messages and the log with what
// was typed. A change or view starts with load(), which puts the row into the session's buffer
// where the form finds it; an insert needs no such step. run() passes the request and returns
// after the form has closed, so scripts, picker visits, popup answers and expected messages are
// queued beforehand. row() and log() then read the tables. The seeded accounts, vendor and batch
// are the ones the lookups in the tests can find.
struct DeductionForm : ::testing::Test {
    DeductionForm()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        payrollGlobals(s).LOGUSERACTIVITY = 2;
        // The wages payable account 2300 is what a direct deposit deduction is later expected to
        // post to.
        c.add(SYSTEMS{.COMPANYNAME = "Demo", .WagesPayable = "2300"});
        for (const char* account : {"2300", "2400", "5000"})
            c.add(GLMASTER{.Account = account});
        c.add(APVENDOR{.VENDORID = 12});
        c.add(APBATCH{.BATCHID = 3, .DESCRIPTION = "Payroll"});
        // Deduction 7 is chosen to exercise the form's conversions: its limit base is stored as
        // "Gross" but listed as "Gross Wage", its type is the one an employer match rules out, and
        // it carries a W-2 code that the employee list has to find.
        c.add(PRDED{.DEDNUMBER = 7, .DESCRIPTION = "Union Dues", .ABBREVIATION = "DUES", .GLACCOUNT = "2400",
                    .TYPE = "Percent of Net", .LIMITBASE = "Gross", .MATCHLIMITTYPE = 3, .BOX12CODE = "J"});
    }
    // Reads a row into the buffer that the form edits. A failed ASSERT leaves just this helper,
    // not the test that called it.
    void load(UShort number)
    {
        s.buffer<PRDED>().DEDNUMBER = number;
        ASSERT_EQ(get(s, PRD::KEYDEDNUMBER), err::None);
    }
    int run(int request)
    {
        s.GLOBALREQUEST = request;
        UpdatePRDed(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    std::optional<PRDED> row(UShort number)
    {
        // An alias keeps this look at the stored row apart from the session's buffer; the result
        // is a copy, or empty if the number isn't on file.
        Alias<PRDED> a(s);
        a.DEDNUMBER = number;
        if (get(a, PRD::KEYDEDNUMBER))
            return std::nullopt;
        return static_cast<PRDED&>(a);
    }
    Lines log()
    {
        Lines out;
        for (auto& r : walk<USERLOG>(s, USL::KEYRECORDID))
            out.push_back(r.Area.str() + ": " + r.Activity.str());
        return out;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(DeductionForm, NewDeductionStartsAsFlatAmountOnDeductionAndNeedsANumber)
{
    ui.on("UpdatePRDed")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Standard Deduction  (New)");
            EXPECT_EQ(w.control("?PRD:TYPE").display(), "Flat Amount");
            EXPECT_EQ(w.control("?LimitBase").display(), "Deduction");
            EXPECT_FALSE(w.control("?PRD:REDUCELIMIT").disabled);
            EXPECT_EQ(w.control("?MatchLimitBase").display(), "1");
            EXPECT_EQ(w.control("?MatchYearToDate").text, "Base Limit on YTD Deducted Amount");
            EXPECT_EQ(w.control("?Sheet").selected, 1);
            EXPECT_TRUE(w.control("?MatchGroup").disabled);
            EXPECT_EQ(w.control("?EmployeeW2").display(), "None");
        })
        .type("?PRD:DESCRIPTION", "401k Plan")
        .press("&OK")                                  // number 0: nothing at all
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding a Standard Deduction  (New)"); })
        .type("?PRD:DEDNUMBER", "5")
        .choose("?EmployeeW2", "AA Roth 401(k)")
        .type("?PRD:EMPLOYERMATCH", "1")
        .choose("?EmployerW2", "D  401(k)")
        .type("?MatchYearToDate", "1")
        .press("&OK");
    // The first OK left the form open because the number was still 0; the rest of the script goes
    // on in the same window, and the second OK saves.
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    ASSERT_TRUE(ui.messages.empty());
    auto d = row(5);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->DESCRIPTION, "401k Plan");
    EXPECT_EQ(d->TYPE, "Flat Amount");
    EXPECT_EQ(d->LIMITBASE, "Deduction");
    EXPECT_EQ(d->BOX12CODE, "AA");
    EXPECT_EQ(d->BOX12EMPLOYERCODE, "D");
    // The match limit base and its year-to-date box are stored together in one number: the
    // deducted amount with the box ticked gives 3.
    EXPECT_EQ(d->MATCHLIMITTYPE, 3);
    EXPECT_EQ(d->ACCRUAL, 0);
    // The seeded deduction 7 and the new 5.
    EXPECT_EQ(c.count<PRDED>(), 2);                   // no reserved row is left behind
    EXPECT_EQ(log(), (Lines{"Setup Payroll Standard Deductions: Added Deduction (5) 401k Plan"}));
}

TEST_F(DeductionForm, DescriptionTakesTheLetterCaseChosenInItsPopupFromThenOn)
{
    // The popup's choice needs an ini file to be remembered in, here one in the test company's
    // folder.
    windowSettings(s).ini = std::make_shared<IniManager>(c.folder() / "tespr.INI");
    ui.on("UpdatePRDed")
        .click("?PRD:DESCRIPTION", Key::MouseLeft, Modifiers{.ctrl = true})
        .type("?PRD:DEDNUMBER", "5")
        .type("?PRD:DESCRIPTION", "vision plan")
        .press("&OK");
    // Queued after the script but before run(), as the popup opens while the form is running.
    ui.answerPopup(2);   // Capitalized Text
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    EXPECT_EQ(row(5)->DESCRIPTION, "Vision Plan");
    ui.on("UpdatePRDed")
        .check([](Window& w) {
            // A second form starts with the chosen case for the description, while the
            // abbreviation keeps its own: the choice belongs to a single field.
            EXPECT_EQ(w.control("?PRD:DESCRIPTION").textCase, Case::Capitalise);
            EXPECT_EQ(w.control("?PRD:ABBREVIATION").textCase, Case::AsTyped);
        })
        .press("Cancel");
    run(InsertRecord);
}

TEST_F(DeductionForm, NumbersPastTheFieldAreRefusedNotWrapped)
{
    ui.on("UpdatePRDed")
        .type("?PRD:DEDNUMBER", "65536")               // one past the field: refused, focus stays
        .expectFocus("?PRD:DEDNUMBER")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRD:DEDNUMBER").value.get(), "0"); })
        .type("?PRD:DEDNUMBER", "300")
        .type("?PRD:DESCRIPTION", "Garnishment")
        .press("&OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    // One beep for the refused 65536; the 300 that follows is accepted without one.
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(row(300));
    // Rules out a number cut down to a byte: 300 - 256 would be 44. Row 0 in the next check is
    // what 65536 would wrap to in sixteen bits.
    EXPECT_FALSE(row(44));
    EXPECT_FALSE(row(0));
}

TEST_F(DeductionForm, HistoryKeyRepeatsRecordFieldsButNotTheW2Lists)
{
    ui.on("UpdatePRDed")
        .type("?PRD:DEDNUMBER", "5")
        .type("?PRD:DESCRIPTION", "401k Plan")
        .choose("?EmployeeW2", "AA Roth 401(k)")
        .press("&OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    // The history key offers what the last saved form held, so this second insert depends on the
    // first run having been completed.
    ui.on("UpdatePRDed")
        .focus("?PRD:DESCRIPTION")
        .key(Key::CtrlQuote)
        .focus("?EmployeeW2")
        .key(Key::CtrlQuote)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRD:DESCRIPTION").display(), "401k Plan");
            // The W-2 list keeps its own entry instead of repeating AA, and the new row is stored
            // with an empty code.
            EXPECT_EQ(w.control("?EmployeeW2").display(), "None");
        })
        .type("?PRD:DEDNUMBER", "6")
        .press("&OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    EXPECT_EQ(row(6)->DESCRIPTION, "401k Plan");
    EXPECT_EQ(row(6)->BOX12CODE, "");
}

TEST_F(DeductionForm, StoredRowShowsItsListEntriesAndKeepsItsCodes)
{
    load(7);
    ui.on("UpdatePRDed")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Standard Deduction  (Union Dues)");
            // The list wording differs from the stored word; saving has to turn "Gross Wage" back
            // into "Gross", as checked after the run.
            EXPECT_EQ(w.control("?LimitBase").display(), "Gross Wage");
            // Reducing the limit is open to the user only while the limit base is the deduction
            // itself.
            EXPECT_TRUE(w.control("?PRD:REDUCELIMIT").disabled);
            EXPECT_EQ(w.control("?EmployeeW2").display(), "J  Nontaxable sick pay");
            EXPECT_EQ(w.control("?EmployerW2").display(), "None");
            // The stored 3 is split over two controls: base button 1 and a ticked year-to-date
            // box.
            EXPECT_EQ(w.control("?MatchLimitBase").display(), "1");
            EXPECT_EQ(w.control("?MatchYearToDate").display(), "1");
            EXPECT_EQ(w.control("?MatchYearToDate").text, "Base Limit on YTD Deducted Amount");
            // The limit's picture follows its base: a money amount here, a percentage once the
            // base is a percent of gross.
            EXPECT_EQ(w.control("?PRD:MATCHLIMIT").picture, "@n$13.2");
            EXPECT_TRUE(w.control("?PRD:BOX14DESCRIPTION").hidden);
        })
        .press("&OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    auto d = row(7);
    EXPECT_EQ(d->LIMITBASE, "Gross");
    EXPECT_EQ(d->BOX12CODE, "J");
    EXPECT_EQ(d->MATCHLIMITTYPE, 3);
    // Opening and saving translates the list entries there and back without counting as a change.
    EXPECT_TRUE(log().empty());                        // nothing changed

    load(7);
    ui.on("UpdatePRDed")
        .choose("?LimitBase", "Deduction")
        .check([](Window& w) { EXPECT_FALSE(w.control("?PRD:REDUCELIMIT").disabled); })
        .type("?PRD:REDUCELIMIT", "1")
        .type("?PRD:EMPLOYERMATCH", "1")
        .choose("?MatchLimitBase", "Percent of Gross")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?MatchYearToDate").text, "Base Limit on YTD Gross");
            EXPECT_EQ(w.control("?PRD:MATCHLIMIT").picture, "@n6.1~%~");
        })
        .press("&OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    d = row(7);
    EXPECT_EQ(d->LIMITBASE, "Deduction");
    EXPECT_EQ(d->REDUCELIMIT, 1);
    // The box stayed ticked from the stored 3, so moving the base to percent of gross gives 2.
    EXPECT_EQ(d->MATCHLIMITTYPE, 2);
    EXPECT_EQ(log(), (Lines{"Setup Payroll Standard Deductions: Changed Deduction (7) Union Dues"}));
}

TEST_F(DeductionForm, EnteringABaseButtonCaptionsTheLimitAtOnce)
{
    load(7);
    // The match is switched on in the table first, since the match group is disabled without it.
    // The put also leaves the updated row in the buffer for the form.
    s.buffer<PRDED>().EMPLOYERMATCH = 1;
    ASSERT_EQ(put(On<PRDED>(s)), err::None);
    // Nothing is pressed or chosen here; moving the focus onto a button is enough to change the
    // caption of the box beside it.
    ui.on("UpdatePRDed")
        .focus("?MatchLimitBase:0")
        .check([](Window& w) { EXPECT_EQ(w.control("?MatchYearToDate").text, "Base Limit on YTD Gross"); })
        .focus("?MatchLimitBase:1")
        .check([](Window& w) { EXPECT_EQ(w.control("?MatchYearToDate").text, "Base Limit on YTD Deducted Amount"); })
        .press("Cancel");
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);
}

TEST_F(DeductionForm, BoxFourteenEntryShowsOnlyWithItsListEntry)
{
    load(7);
    ui.on("UpdatePRDed")
        .choose("?EmployeeW2", "Box 14 - Description:")
        .check([](Window& w) { EXPECT_FALSE(w.control("?PRD:BOX14DESCRIPTION").hidden); })
        .type("?PRD:BOX14DESCRIPTION", "Union dues")
        .choose("?EmployeeW2", "W  HSA")
        .check([](Window& w) { EXPECT_TRUE(w.control("?PRD:BOX14DESCRIPTION").hidden); })
        .choose("?EmployeeW2", "Box 14 - Description:")
        .press("&OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    auto d = row(7);
    // The Box 14 entry is stored as the code "14". The text typed before the detour through the
    // HSA entry is still there, so hiding the field doesn't clear it.
    EXPECT_EQ(d->BOX12CODE, "14");
    EXPECT_EQ(d->BOX14DESCRIPTION, "Union dues");

    // The employer list governs its entry on both pages.
    load(7);
    ui.on("UpdatePRDed")
        .check([](Window& w) {
            // The employee entry is visible from the start, because the stored code is now "14";
            // the employer one is a separate field with a list of its own.
            EXPECT_FALSE(w.control("?PRD:BOX14DESCRIPTION").hidden);
            EXPECT_TRUE(w.control("?Accr:BOX14EMPLOYERDESCRIPTION").hidden);
        })
        .choose("?PRD:ACCRUAL", "Employer Accrual")
        .choose("?Accr:EmployerW2", "Box 14 - Description:")
        .check([](Window& w) {
            // Choosing Box 14 on the accrual page shows the employer entry on the deduction page
            // too, as both pages edit the same stored field.
            EXPECT_FALSE(w.control("?Accr:BOX14EMPLOYERDESCRIPTION").hidden);
            EXPECT_FALSE(w.control("?PRD:BOX14EMPLOYERDESCRIPTION").hidden);
        })
        .type("?Accr:BOX14EMPLOYERDESCRIPTION", "Employer HSA")
        .press("&OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    d = row(7);
    EXPECT_EQ(d->ACCRUAL, 1);
    EXPECT_EQ(d->BOX12EMPLOYERCODE, "14");
    EXPECT_EQ(d->BOX14EMPLOYERDESCRIPTION, "Employer HSA");
}

TEST_F(DeductionForm, CodeTheListDoesNotOfferIsKeptUnlessAnotherEntryIsChosen)
{
    load(7);
    // Writes a code that has no entry in the list. The row is then loaded again, so the form
    // starts from what is on file.
    s.buffer<PRDED>().BOX12CODE = "GG";
    ASSERT_EQ(put(On<PRDED>(s)), err::None);
    load(7);
    ui.on("UpdatePRDed").press("&OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    // A list that can't show the stored code must not blank it on saving; choosing another entry,
    // as below, does replace it.
    EXPECT_EQ(row(7)->BOX12CODE, "GG");
    load(7);
    ui.on("UpdatePRDed").choose("?EmployeeW2", "E  403(b)").press("&OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(row(7)->BOX12CODE, "E");
}

TEST_F(DeductionForm, EmployerMatchLeavesNoPercentOfNetAndOpensTheMatchGroups)
{
    load(7);
    ui.on("UpdatePRDed")
        .type("?PRD:EMPLOYERMATCH", "1")
        .check([](Window& w) {
            // The match takes "Percent of Net" out of the choices, and a deduction of that type is
            // moved to "Percent of Gross".
            EXPECT_EQ(w.control("?PRD:TYPE").display(), "Percent of Gross");
            EXPECT_EQ(w.control("?PRD:TYPE").choices,
                      (Lines{"Flat Amount", "Percent of Gross", "Amount per Hour"}));
            EXPECT_FALSE(w.control("?MatchGroup").disabled);
            EXPECT_FALSE(w.control("?MatchPaymentGroup").disabled);
        })
        .focus("?PRD:MATCHGLACCOUNT")                 // an empty match account takes the deduction's
        .check([](Window& w) { EXPECT_EQ(w.control("?PRD:MATCHGLACCOUNT").display(), "2400"); })
        .type("?PRD:EMPLOYERMATCH", "0")
        .check([](Window& w) {
            // Switching the match off brings back the fourth choice but not the old type, which
            // stays "Percent of Gross" when the row is saved. The copied match account stays as
            // well.
            EXPECT_EQ(w.control("?PRD:TYPE").choices.size(), 4u);
            EXPECT_TRUE(w.control("?MatchGroup").disabled);
        })
        .press("&OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    auto d = row(7);
    EXPECT_EQ(d->TYPE, "Percent of Gross");
    EXPECT_EQ(d->MATCHGLACCOUNT, "2400");
}

TEST_F(DeductionForm, VendorNeedsABatchAndAMatchWithoutBatchIsConfirmed)
{
    load(7);
    // OK is pressed three times. The first stops at vendor 12 without a batch and moves to the
    // batch field. The second finds batch 3 but a match with no batch of its own, and the answer 2
    // returns to the form. The third gets the answer 1 and saves.
    ui.on("UpdatePRDed")
        .type("?PRD:VENDORID", "12")
        .press("&OK")
        .expectFocus("?PRD:APBATCHID")
        .type("?PRD:APBATCHID", "3")
        .type("?PRD:EMPLOYERMATCH", "1")
        .press("&OK")                                  // Fix
        .press("&OK");                                 // Continue
    ui.expectMessage("Missing Batch Number", "Please supply a batch number.");
    const std::string question = "Are you sure you want to create an AP Invoice Batch for the |Employee portion "
                                 "and NOT for the Employer Match portion?";
    // Answers are used in the order they are queued, so the refusal has to come before the
    // consent.
    ui.expectMessage("Confirm No Batching of Employer Portion", question, 2);
    ui.expectMessage("Confirm No Batching of Employer Portion", question, 1);
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    auto d = row(7);
    EXPECT_EQ(d->VENDORID, 12u);
    EXPECT_EQ(d->APBATCHID, 3);
    EXPECT_EQ(ui.messages.size(), 3u);
}

TEST_F(DeductionForm, DirectDepositPostsToWagesPayableAndLocksTheAccount)
{
    load(7);
    ui.on("UpdatePRDed")
        .check([](Window& w) { EXPECT_FALSE(w.control("?PRD:GLACCOUNT").disabled); })
        .type("?PRD:DIRECTDEPOSIT", "1")
        .check([](Window& w) {
            // The box replaces the stored account 2400 with the company's wages payable account
            // and locks both the field and its lookup button.
            EXPECT_EQ(w.control("?PRD:GLACCOUNT").display(), "2300");
            EXPECT_TRUE(w.control("?PRD:GLACCOUNT").disabled);
            EXPECT_TRUE(w.control("?PRD:GLACCOUNT:Lookup").disabled);
        })
        .press("&OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(row(7)->GLACCOUNT, "2300");

    // Opening it again takes the account again, should the company's have moved.
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    ASSERT_EQ(next(sys), err::None);
    sys.WagesPayable = "2400";
    ASSERT_EQ(put(sys), err::None);
    load(7);
    ui.on("UpdatePRDed").press("&OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    // Nothing was typed on this visit, yet the account moved from 2300 to 2400: a direct deposit
    // deduction takes the company's account whenever its form is opened for change and saved.
    EXPECT_EQ(row(7)->GLACCOUNT, "2400");
}

TEST_F(DeductionForm, CompanyCaptionsAndVariantLayout)
{
    struct Case {
        const char* country;
        Byte railroad;
        int generic;
        const char* socialSecurity;
        bool unemploymentShown;
    };
    // The third case sets both the railroad type and Canada, and shows that the country decides
    // the caption.
    for (auto k : {Case{"USA", 0, 0, "Social Security", true}, Case{"USA", 1, 0, "Tiers I && II", true},
                   Case{"Canada", 1, 1, "Canada Pension Plan", false}}) {
        payrollGlobals(s).COUNTRY = k.country;
        s.slot<ProductVariant>().GENERIC = k.generic;
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        sys.PAYROLLTYPE = k.railroad;
        ASSERT_EQ(put(sys), err::None);
        // The same row serves each pass, as the form is cancelled every time and saves nothing.
        load(7);
        ui.on("UpdatePRDed")
            .check([&](Window& w) {
                // The ampersand in "Tiers I && II" is doubled because a single one marks a hot
                // key, as in "&OK".
                EXPECT_EQ(w.control("?PRD:EXEMPTSS").text, k.socialSecurity) << k.country;
                EXPECT_EQ(w.control("?PRD:EXEMPTFEDUNEMP").hidden, !k.unemploymentShown);
                // The accrual page keeps its fixed caption and its unemployment box whatever the
                // country or payroll type.
                EXPECT_EQ(w.control("?Accr:EXEMPTSS").text, "Social Security");
                EXPECT_FALSE(w.control("?Accr:EXEMPTFEDUNEMP").hidden);
                EXPECT_EQ(w.control("?PRD:CERTPRASSESSMENT").hidden, k.generic != 0);
                // Without job cost the two boxes below move up into the gap.
                const int top = w.control("?PRD:CERTPRASSESSMENT").at.y;
                // The direct deposit box stands at the height of the hidden assessment box exactly
                // when the generic variant is set, and lower otherwise.
                EXPECT_EQ(w.control("?PRD:DIRECTDEPOSIT").at.y == top, k.generic != 0);
            })
            .press("Cancel");
        EXPECT_EQ(run(ChangeRecord), RequestCancelled);
    }
}

TEST_F(DeductionForm, AccrualPageFollowsTheOptionAndUsesItsOwnPickers)
{
    // Vendor 12 is typed on the first page on purpose: it is still in the record when the form is
    // saved from the accrual page, where the missing batch must raise no question.
    ui.on("UpdatePRDed")
        .type("?PRD:VENDORID", "12")                    // typed on the deduction page, no batch
        .choose("?PRD:ACCRUAL", "Employer Accrual")
        .check([](Window& w) { EXPECT_EQ(w.control("?Sheet").selected, 2); })
        .choose("?Sheet", "Standard Deduction")          // the page follows the option alone
        .check([](Window& w) { EXPECT_EQ(w.control("?Sheet").selected, 2); })
        .type("?Accr:DEDNUMBER", "20")
        .type("?Accr:DESCRIPTION", "Pension Accrual")
        .type("?Accr:MATCHGLACCOUNT", "5000")
        .type("?Accr:SECTION125", "1")
        .focus("?Accr:MATCHVENDORID")
        .key(Key::F2)
        .focus("?Accr:MATCHAPBATCHID")
        .key(Key::F2)
        .press("&OK");
    // The pickers are scripted as windows of their own; F2 in a lookup field opens them while the
    // form waits, so they have to be queued before run().
    ui.on("BROWSEAPVENDOR").pick("12").press("&Select");
    ui.on("SELECTAPBATCH").pick("Payroll").press("&Select");     // the accrual page's own batch list
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    auto d = row(20);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ACCRUAL, 1);
    // The accrual page's fields are stored in the same deduction record as those of the standard
    // page.
    EXPECT_EQ(d->MATCHGLACCOUNT, "5000");
    EXPECT_EQ(d->SECTION125, 1);
    EXPECT_EQ(d->MATCHVENDORID, 12u);
    EXPECT_EQ(d->MATCHAPBATCHID, 3);
    EXPECT_EQ(d->VENDORID, 12u);
    // A deduction vendor left on an accrual does not ask for the deduction's batch.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DeductionForm, LookupFieldsOpenTheirPickersAndCancellingKeepsTheFocus)
{
    load(7);
    ui.on("UpdatePRDed")
        .type("?PRD:GLACCOUNT", "9999")                  // not on file: the picker opens, cancelled
        .expectFocus("?PRD:GLACCOUNT")
        .type("?PRD:GLACCOUNT", "5000")
        .focus("?PRD:APBATCHID")
        .key(Key::F2)
        .press("&OK");
    // Closing the picker answers the lookup of 9999 without a choice, so the focus stays on the
    // account until 5000, which is on file, is typed.
    ui.on("BROWSEGLMASTER").press("Close");
    ui.on("SelectAPBatchPR").pick("Payroll").press("&Select");   // the deduction page's list, once for F2
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    auto d = row(7);
    EXPECT_EQ(d->GLACCOUNT, "5000");
    EXPECT_EQ(d->APBATCHID, 3);
}

TEST_F(DeductionForm, ViewShowsReadOnlyFieldsAndSavesNothing)
{
    load(7);
    ui.on("UpdatePRDed")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_TRUE(w.control("?PRD:DESCRIPTION").readOnly);
            // With OK hidden, Cancel is the way out, which is why viewing answers as cancelled.
            EXPECT_TRUE(w.control("?OK").hidden);
        })
        .press("Cancel");
    EXPECT_EQ(run(ViewRecord), RequestCancelled);
    // The form shows "Gross Wage" for this field; the stored word must be untouched after viewing.
    EXPECT_EQ(row(7)->LIMITBASE, "Gross");
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace tespr
