// The change-order items of one job (JOBFIELD), opened on the item in TEST. A pick answers the item in
// TEST, its change order's number in JOBFIELD and its cost code in REPORTFILTER; a close answers TEST 0,
// so that nothing picked earlier is taken again.
#include "platform/window/Browse.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/JCCOD.h"
#include "suite/tesdata/JCCOH.h"
#include "suite/tesjc/Tesjc.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void LOOKUPCHANGEORDER(Session& s)
{
    DataArguments& args = dataArguments(s);
    auto& COD = s.buffer<JCCOD>();
    const Str<10> job = args.JOBFIELD;
    COD.CODID = static_cast<std::int32_t>(args.TEST);
    BrowseWindow w(s, "LOOKUPCHANGEORDER", "Select a Change Order");
    w.list(COD, {{"Change Order", COD.COID}, {"Item", COD.CODID}, {"Cost Code", COD.CostCode}})
        .order(COD::KEYCODID)
        .filter([&COD, job] { return COD.JobID == job; });
    args.TEST = 0;
    if (w.run() != RequestCompleted)
        return;
    Alias<JCCOH> order(s);
    order.COID = COD.COID;
    args.TEST = COD.CODID;
    args.JOBFIELD = get(order, COH::KEYCOID) == err::None ? order.ChangeOrder.str() : std::string();
    s.REPORTFILTER = COD.CostCode.str();
}

} // namespace tespr
