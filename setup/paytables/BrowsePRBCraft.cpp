// The billing craft dictionary, kept in place in its list; also the picker of a billing craft.
#include "platform/window/CodeTable.h"
#include "setup/paytables/CodeBrowse.h"
#include "setup/paytables/Codes.h"
#include "setup/paytables/Crafts.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRBCRAFT.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

// Shows the billing crafts in craft order and lets the user edit them in the list's own rows,
// without a separate form. One file source feeds the list, its records and the in-place editor,
// and the access check is attached before the window runs.
void BrowsePRBCraft(Session& s)
{
    auto& PRBC = s.buffer<PRBCRAFT>();
    auto rows = makeFileSource(s, PRBC);
    BrowseWindow w(s, "BrowsePRBCraft", "Billing Craft Codes");
    codeList(w, "html/PR_Billing_Craft_Codes.htm", "Billing Craft Codes");
    openAtFullHeight(s, w);
    // The editor's numbers are column positions counted from 1, so moving a column means
    // renumbering them: 1 is the craft, forced to upper case, and 3 the bill rate.
    auto& list = w.list(*rows, {{"ID", PRBC.CRAFT},
                                {"Description", PRBC.DESCRIPTION},
                                {"Default Bill Rate", PRBC.BILLRATE, "@n-21.2"}})
                     .order(PRBC::KEYCRAFT)
                     .incrementalLocator()
                     .records(*rows)
                     .editInPlace(*rows, {{1, Case::Upper, "EIP:PRBC:Craft"},
                                          {2, Case::AsTyped, "EIP:PRBC:Description"},
                                          {3, Case::AsTyped, {}, "@n-21.2b"}});
    // The billing craft tables are guarded by this same right, so granting it opens both lists to
    // changes.
    setupAccessCheck(s, list, &USERFILE::ChangeBillingCrafts,
                     "Your user access level is insufficient to make changes to the Billing Craft Code "
                     "Dictionary.");
    w.run();
}

} // namespace tespr
