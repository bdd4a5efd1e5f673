// General-liability codes, added, changed and deleted right in the list; also the code picker.
#include "platform/window/Browse.h"
#include "setup/paytables/Codes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

// Keeps the liability codes in the list itself, with a single file source behind the rows, the
// records and the in-place editor.
void BrowsePRLiab(Session& s)
{
    auto& PRL = s.buffer<PRLIAB>();
    FileSource<PRLIAB> codes(s);
    BrowseWindow w(s, "BrowsePRLiab", "General Liability Craft Codes");
    w.help("html/PR_Liability_Codes.htm").keepsPlace();
    // Takes the window rather than the list, because in-place editing starts from the window's
    // Insert, Change and Delete buttons.
    setupAccessCheck(s, w, &USERFILE::ChangeLBCodes,
                     "Your user access level is insufficient to make changes to the General Liability Code "
                     "Dictionary.");
    // Edited IDs are forced to upper case and descriptions are capitalised; the numbers 1 and 2
    // follow the column order.
    w.list(codes, {{"Liability ID", PRL.LBID}, {"Description", PRL.Description}})
        .order(PRL::KEYLBID)
        .incrementalLocator()
        .records(codes)
        .editInPlace(codes, {{1, Case::Upper, "EIP:PRL:LBID"}, {2, Case::Capitalise, "EIP:PRL:Description"}});
    w.sendTo("General Liability Craft Codes");
    w.run();
}

} // namespace tespr
