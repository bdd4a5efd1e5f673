// The billing craft tables; also the picker of a table.
#include "platform/window/CodeTable.h"
#include "setup/paytables/CodeBrowse.h"
#include "setup/paytables/Codes.h"
#include "setup/paytables/Crafts.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRCTABLE.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

// Lists the billing craft tables in ID order and hands adds, changes and deletes to
// UpdatePRCTable, working on the session's PRCTABLE buffer.
void BrowsePRCTable(Session& s)
{
    auto& PRCT = s.buffer<PRCTABLE>();
    BrowseWindow w(s, "BrowsePRCTable", "Billing Craft Table List");
    codeList(w, "html/PR_Billing_Craft_Codes.htm", "Billing Craft Table List");
    openAtFullHeight(s, w);
    auto& list = w.list(PRCT, {{"Table ID", PRCT.TableID}, {"Description", PRCT.Description}})
                     .order(PRCT::KEYTABLEID)
                     .incrementalLocator()
                     .form(UpdatePRCTable);
    // This is the right that also guards the billing craft dictionary, so the two lists open or
    // refuse changes together.
    setupAccessCheck(s, list, &USERFILE::ChangeBillingCrafts,
                     "Your user access level is insufficient to make changes to Billing Craft Tables.");
    w.run();
}

} // namespace tespr
