// The form of one fringe benefit of the dictionary: its account, who pays it and how it is treated.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/window/FieldCase.h"
#include "suite/pickers/Pickers.h"
#include "setup/paytables/Codes.h"
#include "setup/paytables/Fringes.h"
#include "setup/paytables/NumberLookup.h"
#include "setup/paytables/Deductions.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

constexpr const char* fringeArea = "Setup Payroll Fringe Benefits";

} // namespace

// Edits the fringe benefit in the session's buffer. The access test comes first, then the controls
// and handlers are set up, and the form runs last; the save handler checks how the payer, the
// check stub box and the deduction number fit together before the row is stored.
void UpdatePRFringe(Session& s)
{
    // Kept from the start to decide whether the right is needed: inserting, changing and deleting
    // ask for it, while any other request, such as viewing, opens the form without the test.
    const int request = s.GLOBALREQUEST;
    // The fringe right is tested here as well as in the list: the payroll setup window opens this form too.
    if ((request == InsertRecord || request == ChangeRecord || request == DeleteRecord) &&
        !setupAccessAllowed(s, &USERFILE::ChangeFringes,
                            "Your user access level is insufficient to make changes to the Fringe Benefit "
                            "Dictionary.")) {
        // The caller reads this response as a cancelled form; the return comes before any window
        // is built.
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    auto& PRF = s.buffer<PRFRINGE>();
    // An image of the whole record before editing, compared again after the save, so a difference
    // in any field counts as a change.
    const std::string opened = toImage(PRF);
    FormWindow w(s, "UpdatePRFringe", "Update the PRFringe File");
    w.record(PRF).confirmDelete(false);   // the list has asked already
    w.captions("Adding a Fringe Benefit", "Changing a Fringe Benefit");
    w.help("html/SU_PR_Fringe_Benefit_Dictionary.htm#su_inserting_or_adding_a_fringe_benefit").keepsPlace();
    w.history();
    w.remembers({"?PRF:Description", "?PRF:Account", "?PRF:Abbreviation"});
    w.onPrime([&PRF] { PRF.PAIDBY = "Employer"; });

    w.prompt("Fringe ID");
    w.entry("?PRF:FRINGEID", PRF.FRINGEID, "@n3b");
    w.prompt("Description");
    w.entry("?PRF:Description", PRF.Description);
    FieldCasePopup(w, "?PRF:Description", "PRF:Description");
    w.prompt("Account");
    w.lookup(ledgerAccount(PRF.Account).on("?PRF:Account"));
    // The words themselves are stored, and the save check compares against the same spellings; the
    // value primed for a new row must match one of them as well.
    w.option("?PRF:PAIDBY", "", PRF.PAIDBY, {{"Paid by Employer", "Employer"}, {"Paid by Employee", "Employee"}});
    w.prompt("Deduction Number");
    // The fringe keeps its deduction in one byte: a larger number would name another deduction.
    numberLookup(w, "?PRF:DEDNUMBER", PRF.DEDNUMBER, "@n3b", BrowsePRDed, PRD::KEYDEDNUMBER, &PRDED::DEDNUMBER,
                 std::function<bool(UShort)>([&s](UShort n) {
                     // The number arrives here as a UShort, before it is narrowed to the byte: 255
                     // fits, but 256 would be kept as 0 and 257 as 1. Zero passes this test;
                     // whether a fringe may go without a deduction is decided at the save.
                     if (n <= 255)
                         return true;
                     message(s, "Deduction " + std::to_string(n) +
                                    " cannot be linked to a fringe benefit.  Please choose a deduction numbered 1 to "
                                    "255.",
                             "Deduction Number Too Large", Icon::Exclamation);
                     return false;
                 }));
    w.check("?PRF:CHECKSTUB", "Print Fringe Accrual on Check Stub", PRF.CHECKSTUB);
    w.prompt("Check Stub Abbreviation");
    w.entry("?PRF:Abbreviation", PRF.Abbreviation);
    FieldCasePopup(w, "?PRF:Abbreviation", "PRF:Abbreviation");
    w.check("?PRF:PAIDTOEMPLOYEE", "Paid To Employee", PRF.PAIDTOEMPLOYEE);
    w.check("?PRF:TAXABLE", "Taxable", PRF.TAXABLE);
    w.check("?PRF:WORKERSCOMP", "Subject to Workers Comp", PRF.WORKERSCOMP);
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    // Shows the message, moves to the deduction number and returns Refuse, so the save check can
    // return its result directly. The argument is the word put before "fringe benefit" in the
    // text.
    auto missingDeduction = [&](const char* kind) {
        message(s, std::string("Please supply the deduction number to be used for this ") + kind + " fringe benefit.",
                "Missing Deduction Number", Icon::Exclamation);
        w.window().select("?PRF:DEDNUMBER");
        return Refuse;
    };
    w.beforeSave([&] {
        const bool employee = PRF.PAIDBY.view() == "Employee";
        // Tested before the deduction number, so an employee-paid fringe with the box checked and
        // no number reports the conflict first, and the missing number on the next attempt.
        if (employee && PRF.CHECKSTUB) {
            message(s, "This fringe benefit has been marked 'Paid by Employee.'  This means the fringe benefit will "
                       "be deducted from the employee gross through a standard deduction.  It is not necessary to "
                       "check the 'Print Fringe Accrual on Check Stub' box for an employee-paid fringe benefit.  "
                       "Please either select 'Paid by Employer' or uncheck the 'Print Fringe Accrual on Check Stub' "
                       "box.",
                    "Conflict Detected", Icon::Information);
            return Refuse;
        }
        if (employee && PRF.DEDNUMBER == 0)
            return missingDeduction("employee-paid");
        // An employer-paid fringe needs a number only when it is taxable and not paid to the
        // employee. Taxable with "Paid To Employee" checked is stored with deduction 0, and so is
        // one that is not taxable.
        if (PRF.PAIDBY.view() == "Employer" && PRF.TAXABLE && !PRF.PAIDTOEMPLOYEE && PRF.DEDNUMBER == 0)
            return missingDeduction("taxable");
        return Proceed;
    });
    // Logged once the row is stored, so that a refused save leaves no trace in the log.
    w.afterSave([&] {
        const std::string what = "Fringe Benefit (" + std::to_string(PRF.FRINGEID) + ") " + PRF.Description.str();
        if (w.request() == InsertRecord)
            logActivity(s, fringeArea, "Added " + what);
        else if (w.request() == ChangeRecord && toImage(PRF) != opened)
            logActivity(s, fringeArea, "Changed " + what);
    });
    // The handlers refer to locals of this function, such as the opening image, so they must be
    // registered before this call and cannot outlive the function.
    w.run();
}

} // namespace tespr
