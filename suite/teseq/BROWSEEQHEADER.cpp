// The equipment picker; opens on the equipment in the buffer.
#include "platform/window/Browse.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/teseq/Teseq.h"

namespace tespr {

void BROWSEEQHEADER(Session& s)
{
    auto& EQH = s.buffer<EQHEADER>();
    BrowseWindow w(s, "BROWSEEQHEADER", "Select Equipment");
    w.list(EQH, {{"Equipment", EQH.EquipmentID}, {"Description", EQH.Description}})
        .order(EQH::KEYEQUIPMENTID)
        .incrementalLocator();
    const auto kept = EQH;
    if (w.run() != RequestCompleted)
        EQH = kept;
}

} // namespace tespr
