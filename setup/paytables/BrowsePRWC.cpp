// Workers' compensation codes, added, changed and deleted right in the list; also the code picker.
#include "platform/window/Browse.h"
#include "setup/paytables/Codes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

// Keeps the workers' compensation codes in the list itself, in ID order, with one file source
// behind the rows, the records and the in-place editor.
void BrowsePRWC(Session& s)
{
    auto& WC = s.buffer<PRWC>();
    FileSource<PRWC> codes(s);
    BrowseWindow w(s, "BrowsePRWC", "Workers Compensation Craft Codes");
    w.help("html/PR_Workers_Comp_Codes.htm").keepsPlace();
    // Guards the window's edit buttons, since there is no form here that could check the right
    // itself.
    setupAccessCheck(s, w, &USERFILE::ChangeWCCodes,
                     "Your user access level is insufficient to make changes to the Workers Comp Code Dictionary.");
    // Typed IDs become upper case, descriptions are capitalised; reordering the columns means
    // changing the editor's numbers as well.
    w.list(codes, {{"ID", WC.WCID}, {"Description", WC.Description}})
        .order(PRWC_::KEYWCID)
        .incrementalLocator()
        .records(codes)
        .editInPlace(codes, {{1, Case::Upper, "EIP:PRWC:WCID"}, {2, Case::Capitalise, "EIP:PRWC:Description"}});
    w.sendTo("Workers Compensation Craft Codes");
    w.run();
}

} // namespace tespr
