// The job picker.
#include "platform/window/Browse.h"
#include "suite/pickers/Pickers.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/JCHEADER.h"

namespace tespr {

// Lists jobs by ID through the session's shared JCHEADER buffer; the copy taken before the run
// goes back unless the run ends as completed.
void BROWSEJCHEADER(Session& s)
{
    auto& J = s.buffer<JCHEADER>();
    BrowseWindow w(s, "BROWSEJCHEADER", "Select a Job");
    w.list(J, {{"Job", J.JOBID}, {"Name", J.JOBNAME}}).order(JCH::KEYJOBID).incrementalLocator();
    const auto kept = J;
    if (w.run() != RequestCompleted)
        J = kept;
}

} // namespace tespr
