// The payables vendor picker.
#include "platform/window/Browse.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/APVENDOR.h"
#include "platform/window/FileSource.h"

namespace tespr {

// Lists vendors by ID through the session's shared APVENDOR buffer, which keeps the chosen row
// after a completed run and gets its earlier row back otherwise.
void BROWSEAPVENDOR(Session& s)
{
    auto& V = s.buffer<APVENDOR>();
    BrowseWindow w(s, "BROWSEAPVENDOR", "Select a Vendor");
    w.list(V, {{"Vendor", V.VENDORID}}).order(APV::KEYVENDORID).stepLocator();
    const auto kept = V;
    if (w.run() != RequestCompleted)
        V = kept;
}

} // namespace tespr
