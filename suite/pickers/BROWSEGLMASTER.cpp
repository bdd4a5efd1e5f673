// The ledger account picker.
#include "platform/window/Browse.h"
#include "suite/pickers/Pickers.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/GLMASTER.h"

namespace tespr {

void BROWSEGLMASTER(Session& s)
{
    auto& GL = s.buffer<GLMASTER>();
    BrowseWindow w(s, "BROWSEGLMASTER", "Select a Ledger Account");
    w.list(GL, {{"Account", GL.Account}, {"Description", GL.Description}})
        .order(GLM::KEYACCOUNT)
        .incrementalLocator();
    // Paging through the list moves rows through the buffer; a cancelled pick leaves the caller's row.
    const auto kept = GL;
    if (w.run() != RequestCompleted)
        GL = kept;
}

} // namespace tespr
