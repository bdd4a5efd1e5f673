// Every locality of every state in code order; the suite's locality picker.
#include "setup/taxtables/Localities.h"
#include "platform/data/FileSource.h"
#include "suite/tesdata/PRLOCAL.h"

namespace tespr {

void BrowsePRLocal(Session& s)
{
    auto& PRLO = s.buffer<PRLOCAL>();
    BrowseWindow w(s, "BrowsePRLocal", "Select Locality");
    w.picksOnly();
    w.help("BrowsePRLocal");
    w.keepsPlace();
    w.sendTo("Localities");
    w.list(PRLO, {{"Locality", PRLO.LocalID, "@s5"}, {"Locality Name", PRLO.LocalName, "@s20"},
                  {"State", PRLO.StateID, "@s2"}})
        .order(PRLO::KEYLOCALID)
        .stepLocator();

    const auto kept = PRLO;
    if (w.run() != RequestCompleted || w.request() != SelectRecord)
        PRLO = kept;
}

} // namespace tespr
