// The standard deductions and employer accruals; also the suite's deduction picker. A deduction that
// employees carry is not deleted: the employees are listed instead.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "setup/paytables/Codes.h"
#include "setup/paytables/Deductions.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRDED.h"

namespace tespr {

// Lists deductions and employer accruals from one file, with the type and GL account columns
// computed from the row in the buffer. Adds, changes and deletes go to UpdatePRDed, wrapped so
// that a completed delete is logged. Before a delete reaches the form, it must pass the check for
// employees who carry the deduction and then the user's confirmation.
void BrowsePRDed(Session& s)
{
    auto& PRD = s.buffer<PRDED>();
    BrowseWindow w(s, "BrowsePRDed", "Standard Deductions / Employer Accruals");
    w.window().helpTopic = "BrowsePRDeduction";
    codeList(w, "html/SU_PR_Standard_Deductions.htm", "Standard Deductions / Employer Accruals");

    auto& list = w.list(PRD, {BrowseColumn("#", PRD.DEDNUMBER, "@n3b").as("PRD:DEDNUMBER"),
                              BrowseColumn::computed("Type",
                                                     [&PRD] {
                                                         // Accrual value 1 alone means an employer accrual;
                                                         // any other value is shown as a standard deduction.
                                                         return std::string(PRD.ACCRUAL == 1 ? "Employer Accrual"
                                                                                             : "Standard Deduction");
                                                     })
                                  .as("LOC:Type"),
                              BrowseColumn("Description", PRD.DESCRIPTION).as("PRD:DESCRIPTION"),
                              BrowseColumn("Abbrev", PRD.ABBREVIATION).as("PRD:ABBREVIATION"),
                              BrowseColumn::computed("GL Account", [&PRD] {
                                  // Uses the same test as the type column, so the two always
                                  // agree: an accrual shows its match account, a deduction its own
                                  // GL account.
                                  auto account = PRD.ACCRUAL == 1 ? PRD.MATCHGLACCOUNT.str() : PRD.GLACCOUNT.str();
                                  // Limits what the list shows to 10 characters; the account
                                  // stored in the row is untouched.
                                  return cutTo(account, 10);
                              }).as("LOC:Account")})
                     .order(PRD::KEYDEDNUMBER)
                     .incrementalLocator()
                     .form(deleteLogged(UpdatePRDed, "Setup Payroll Standard Deductions", [&PRD](Session&) {
                         return "Deleted Deduction (" + std::to_string(PRD.DEDNUMBER) + ") " + PRD.DESCRIPTION.str();
                     }));
    list.beforeDelete([&] {
        // Comes before the question, so the user is not asked to confirm a delete that will be
        // refused anyway. The call itself shows the employees, so no further message is needed
        // here.
        if (refuseDeductionInUse(s, PRD.DEDNUMBER))
            return Refuse;
        return ask(s, "Are you sure you want to delete the highlighted record?", "Confirm Delete") ? Proceed : Refuse;
    });
    w.run();
}

} // namespace tespr
