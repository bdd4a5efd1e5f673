// The cost categories of one piece of equipment (EQUIPFIELD): its rows of the equipment cost file.
#include "platform/window/Browse.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/EQCOST.h"
#include "suite/teseq/Teseq.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void BROWSEEQCOST(Session& s)
{
    auto& EQC = s.buffer<EQCOST>();
    std::string equipment = dataArguments(s).EQUIPFIELD;
    equipment.resize(10, ' ');
    BrowseWindow w(s, "BROWSEEQCOST", "Select a Cost Category");
    w.list(EQC, {{"Equipment and Category", EQC.RecordID}, {"Charge", EQC.ChargeKind}})
        .order(EQC::KEYRECORDID)
        .filter([&EQC, equipment] { return EQC.RecordID.padded().compare(0, 10, equipment) == 0; });
    const auto kept = EQC;
    if (w.run() != RequestCompleted)
        EQC = kept;
}

} // namespace tespr
