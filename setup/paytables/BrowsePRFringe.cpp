// The fringe benefit dictionary; also the picker of a fringe.
#include "core/library/Library.h"
#include "platform/window/CodeTable.h"
#include "setup/paytables/Codes.h"
#include "setup/paytables/Fringes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

// Lists the fringe benefits in ID order and passes adds, changes and deletes to UpdatePRFringe.
// The wrapper around the form logs a completed delete, and the hook at the end asks the user
// before a delete gets that far. The access check is put on the same list.
void BrowsePRFringe(Session& s)
{
    auto& PRF = s.buffer<PRFRINGE>();
    BrowseWindow w(s, "BrowsePRFringe", "Fringe Benefit Setup");
    codeList(w, "html/SU_PR_Fringe_Benefit_Dictionary.htm", "Fringe Benefit Dictionary");
    // The log sentence is worded from the buffer row: fringe 12 named Health gives "Deleted Fringe
    // Benefit (12) Health".
    auto& list = w.list(PRF, {{"ID", PRF.FRINGEID, "@n3"},
                              {"Description", PRF.Description},
                              {"Account", PRF.Account},
                              {"Paid By", PRF.PAIDBY}})
                     .order(PRF::KEYFRINGEID)
                     .stepLocator()
                     .form(deleteLogged(UpdatePRFringe, "Setup Payroll Fringe Benefits", [&PRF](Session&) {
                         return "Deleted Fringe Benefit (" + std::to_string(PRF.FRINGEID) + ") " + PRF.Description.str();
                     }));
    // The union list tests this same right, so withholding it blocks changes to unions as well.
    setupAccessCheck(s, list, &USERFILE::ChangeFringes,
                     "Your user access level is insufficient to make changes to the Fringe Benefit Dictionary.");
    list.beforeDelete([&] {
        return ask(s, "Are you sure you want to delete the highlighted record?", "Confirm Delete") ? Proceed : Refuse;
    });
    w.run();
}

} // namespace tespr
