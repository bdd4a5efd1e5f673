// The fringe benefit dictionary: its list and picker, the right that guards changes (also in the form
// itself), the form's treatment rules, the account lookup and the activity log.
#include <gtest/gtest.h>

#include "platform/runtime/IniFile.h"
#include "setup/paytables/Fringes.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/setup/paytables/WindowTest.h"

namespace tespr {
namespace {

// Tests the fringe benefit list and form together: who may change the dictionary, which
// combinations of payer, tax and deduction can be saved, and what is logged. Each test first calls
// user to set the right of user JQ, then queues its scripts and runs the procedure. For a form
// opened directly on an existing fringe, load fills the session buffer beforehand. Saved results
// are read back through stored.
struct FringeDictionary : WindowTest {
    FringeDictionary()
    {
        // One fringe of each payer. The account and deduction they name are seeded below, so
        // lookups on them succeed.
        c.add(PRFRINGE{.FRINGEID = 7, .PAIDBY = "Employer", .Description = "Health", .Account = "5100"});
        c.add(PRFRINGE{.FRINGEID = 9, .PAIDBY = "Employee", .Description = "Dues", .DEDNUMBER = 4});
        c.add(PRDED{.DEDNUMBER = 4, .DESCRIPTION = "Union dues"});
        c.add(GLMASTER{.Account = "5100", .Description = "Fringe accrual"});
    }
    // Adds a row each time it is called, so a test that calls it again has to empty USERFILE in
    // between.
    void user(Byte fringes)
    {
        c.add(USERFILE{.USERID = "JQ", .FirstName = "Jo", .LastName = "Quinn", .ChangeFringes = fringes});
    }
    // Leaves the fringe in the session buffer, where the form expects it. A failed ASSERT here
    // ends load only, and the calling test goes on.
    void load(ULong id)
    {
        s.buffer<PRFRINGE>().FRINGEID = id;
        ASSERT_EQ(get(s, PRF::KEYFRINGEID), err::None);
    }
    // Reads through an alias, so the session buffer the forms work on is not the one filled. It
    // uses EXPECT because a fatal assertion cannot be used in a function that returns a value.
    PRFRINGE stored(ULong id)
    {
        Alias<PRFRINGE> f(s);
        f.FRINGEID = id;
        EXPECT_EQ(get(f, PRF::KEYFRINGEID), err::None);
        return f;
    }
};

// The list and the form refuse with the same sentence, so both tests share it.
constexpr const char* refused = "Your user access level is insufficient to make changes to the Fringe Benefit Dictionary.";

TEST_F(FringeDictionary, UserWithoutTheRightMayLookAndPickButNotChange)
{
    user(0);
    ui.on("BrowsePRFringe")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Fringe Benefit Setup");
            auto& rows = w.control("?Browse:1").rows;
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0][0].text, "  7");
            EXPECT_EQ(rows[1][1].text, "Dues");
            EXPECT_EQ(rows[0][3].text, "Employer");
            for (auto use : {"?Insert", "?Change", "?Delete"})
                EXPECT_TRUE(w.control(use).hidden) << use;      // a picker only picks
        })
        .pick("Dues").press("&Select");
    EXPECT_EQ(run(BrowsePRFringe, SelectRecord), RequestCompleted);
    EXPECT_EQ(s.buffer<PRFRINGE>().FRINGEID, 9u);

    // Each of the three buttons is refused before a form opens, which is why three messages and no
    // form script are queued.
    ui.on("BrowsePRFringe").press("&Add").press("&Change").press("&Delete").press("Close");
    for (int i = 0; i < 3; ++i)
        ui.expectMessage("Access Denied", refused);
    EXPECT_EQ(run(BrowsePRFringe), RequestCompleted);
    EXPECT_EQ(c.count<PRFRINGE>(), 2);
}

TEST_F(FringeDictionary, FormChecksTheRightItselfForEveryCaller)
{
    user(0);
    // Loaded so that the refusal comes from the missing right and not from a missing record.
    load(7);
    ui.expectMessage("Access Denied", refused);   // no window opens
    EXPECT_EQ(run(UpdatePRFringe, ChangeRecord), RequestCancelled);
    // Viewing needs no right: the same user gets the window, under a different caption.
    ui.on("UpdatePRFringe").check([](Window& w) { EXPECT_EQ(w.caption, "View Record"); }).press("Cancel");
    run(UpdatePRFringe, ViewRecord);
}

TEST_F(FringeDictionary, DeleteAsksAndLogsBeforeTheRowGoes)
{
    user(1);
    // One pick serves both presses, since the highlight stays on Health after the first question
    // is answered with 2. The second answer, 1, deletes it.
    ui.on("BrowsePRFringe").pick("Health").press("&Delete").press("&Delete").press("Close");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    EXPECT_EQ(run(BrowsePRFringe), RequestCompleted);
    EXPECT_EQ(c.count<PRFRINGE>(), 1);
    // The sentence names number and description, both of which come from the row being deleted.
    EXPECT_EQ(log(true), (Lines{"Setup Payroll Fringe Benefits: Deleted Fringe Benefit (7) Health"}));
}

TEST_F(FringeDictionary, EmployeePaidFringeNeedsADeductionAndNoStubLine)
{
    user(1);
    ui.on("BrowsePRFringe").press("&Add").press("Close");
    // OK is pressed three times: the first stops on the check stub box, the second on the missing
    // deduction, and the third saves.
    ui.on("UpdatePRFringe")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Fringe Benefit");
            EXPECT_EQ(w.control("?PRF:PAIDBY").display(), "Employer");
        })
        .type("?PRF:FRINGEID", "12")
        .type("?PRF:Description", "Pension")
        .choose("?PRF:PAIDBY", "Employee")
        .type("?PRF:CHECKSTUB", "1")
        .press("&OK")
        .type("?PRF:CHECKSTUB", "0")
        .press("&OK")
        .expectFocus("?PRF:DEDNUMBER")
        .type("?PRF:DEDNUMBER", "4")     // on file: no picker
        .press("&OK");
    // Both faults are present at the first OK, yet only this one is reported, so the stub check
    // comes before the deduction check.
    ui.expectMessage("Conflict Detected",
                     "This fringe benefit has been marked 'Paid by Employee.'  This means the fringe benefit will be "
                     "deducted from the employee gross through a standard deduction.  It is not necessary to check "
                     "the 'Print Fringe Accrual on Check Stub' box for an employee-paid fringe benefit.  Please "
                     "either select 'Paid by Employer' or uncheck the 'Print Fringe Accrual on Check Stub' box.");
    ui.expectMessage("Missing Deduction Number",
                     "Please supply the deduction number to be used for this employee-paid fringe benefit.");
    run(BrowsePRFringe);
    const PRFRINGE f = stored(12);
    EXPECT_EQ(f.PAIDBY.str(), "Employee");
    EXPECT_EQ(f.DEDNUMBER, 4);
    EXPECT_EQ(f.CHECKSTUB, 0);
    EXPECT_EQ(log(true), (Lines{"Setup Payroll Fringe Benefits: Added Fringe Benefit (12) Pension"}));
}

TEST_F(FringeDictionary, EmployerPaidTaxableFringeNeedsADeductionUnlessPaidInCash)
{
    struct Case {
        bool taxable, cash;
        bool refused;
    };
    // Taxable alone is refused, taxable and paid in cash is saved, and an untaxed fringe is saved;
    // the last two keep deduction 0.
    for (Case k : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(k.taxable) + "/" + std::to_string(k.cash));
        user(1);
        // Held by reference so that the steps each case needs can be added to the same script.
        auto& v = ui.on("UpdatePRFringe").type("?PRF:FRINGEID", "20").type("?PRF:Description", "Vacation");
        if (k.taxable)
            v.type("?PRF:TAXABLE", "1");
        if (k.cash)
            v.type("?PRF:PAIDTOEMPLOYEE", "1");
        v.press("&OK");
        if (k.refused) {
            v.expectFocus("?PRF:DEDNUMBER").press("Cancel");
            ui.expectMessage("Missing Deduction Number",
                             "Please supply the deduction number to be used for this taxable fringe benefit.");
        }
        EXPECT_EQ(run(UpdatePRFringe, InsertRecord), k.refused ? RequestCancelled : RequestCompleted);
        // Two fringes are seeded, so a refused form leaves 2 and a saved one makes 3.
        EXPECT_EQ(c.count<PRFRINGE>(), k.refused ? 2 : 3);
        if (!k.refused) {
            EXPECT_EQ(stored(20).DEDNUMBER, 0);
            // Removes the saved fringe so that the next case finds number 20 free and the count
            // back at 2.
            Alias<PRFRINGE> f(s);
            f.FRINGEID = 20;
            ASSERT_EQ(get(f, PRF::KEYFRINGEID), err::None);
            ASSERT_EQ(del(f), err::None);
        }
        // The next pass calls user again, which would otherwise add JQ a second time.
        emptyFile<USERFILE>(s);
    }
}

TEST_F(FringeDictionary, AccountOnFileIsTakenAndAnUnknownOneOpensThePicker)
{
    user(1);
    load(7);
    // Account 9999 is not on file, so typing it opens the picker. It is typed twice because the
    // first picker is closed without a pick and the second supplies 5100.
    ui.on("UpdatePRFringe")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Changing a Fringe Benefit"); })
        .type("?PRF:Account", "9999")
        .expectFocus("?PRF:Account")
        .type("?PRF:Account", "9999")
        .type("?PRF:Description", "Health plan")
        .press("&OK");
    ui.on("BROWSEGLMASTER").press("Close");                    // cancelled: the focus stays on Account
    ui.on("BROWSEGLMASTER").pick("5100").press("&Select");
    EXPECT_EQ(run(UpdatePRFringe, ChangeRecord), RequestCompleted);
    EXPECT_EQ(stored(7).Account.str(), "5100");
    // The account ends as it began, at 5100, so the description is the real change, and the log
    // uses its new text.
    EXPECT_EQ(log(true), (Lines{"Setup Payroll Fringe Benefits: Changed Fringe Benefit (7) Health plan"}));
}

TEST_F(FringeDictionary, UnchangedFringeWritesNoSentenceAndHistoryRecallsTheLastSave)
{
    user(1);
    load(7);
    // OK with nothing altered still answers completed, but the log must stay empty.
    ui.on("UpdatePRFringe").press("&OK");
    EXPECT_EQ(run(UpdatePRFringe, ChangeRecord), RequestCompleted);
    // A new record starts in this form, so "Health" can only come from the fringe saved just
    // before, recalled by the key.
    ui.on("UpdatePRFringe")
        .focus("?PRF:Description")
        .key(Key::CtrlQuote)
        .check([](Window& w) { EXPECT_EQ(w.control("?PRF:Description").display(), "Health"); })
        .press("Cancel");
    run(UpdatePRFringe, InsertRecord);
    EXPECT_TRUE(log().empty());
}

TEST_F(FringeDictionary, DescriptionTakesTheLetterCaseChosenInItsPopupFromThenOn)
{
    user(1);
    // Gives the session an ini file in the test company's folder, so that the chosen letter case
    // can outlast the form that set it.
    windowSettings(s).ini = std::make_shared<IniManager>(c.folder() / "tespr.INI");
    const Modifiers ctrl{.ctrl = true};
    ui.on("UpdatePRFringe")
        .click("?PRF:Description", Key::MouseLeft, ctrl)
        .type("?PRF:FRINGEID", "12")
        .type("?PRF:Description", "dental plan")
        .press("&OK");
    // Picks the third entry of the popup opened by the Ctrl click. The choice applies at once, so
    // "dental plan" is stored in capitals.
    ui.answerPopup(3);   // ALL CAPS
    run(UpdatePRFringe, InsertRecord);
    // The bullet marks the setting in force when the popup opened, here the first entry.
    EXPECT_EQ(ui.popups, (Lines{"\u2022 small text|   Capitalized Text|   ALL CAPS"}));
    EXPECT_EQ(stored(12).Description.str(), "DENTAL PLAN");
    ui.on("UpdatePRFringe")
        .check([](Window& w) {
            // A second opening starts with the choice in place, and Abbreviation shows that it
            // belongs to one field and not to the whole form.
            EXPECT_EQ(w.control("?PRF:Description").textCase, Case::Upper);
            EXPECT_EQ(w.control("?PRF:Abbreviation").textCase, Case::AsTyped);
        })
        .press("Cancel");
    run(UpdatePRFringe, InsertRecord);
}

} // namespace
} // namespace tespr
