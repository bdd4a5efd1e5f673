// The fiscal period picker: the ledger's periods, latest first.
#include "platform/window/FileSource.h"
#include "platform/window/Browse.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/GLFISCAL.h"

namespace tespr {

void BROWSEGLFISCAL(Session& s)
{
    auto& GLF = s.buffer<GLFISCAL>();
    BrowseWindow w(s, "BROWSEGLFISCAL", "Select a Fiscal Period");
    w.list(GLF, {{"Period", GLF.FiscalPeriod}, {"Label", GLF.Label}, {"Description", GLF.Description},
                 {"Status", GLF.Status}})
        .order(GLF::KEYFISCALPERIODDOWN);
    // Paging through the list moves rows through the buffer; a cancelled pick leaves the caller's row.
    const auto kept = GLF;
    if (w.run() != RequestCompleted)
        GLF = kept;
}

} // namespace tespr
