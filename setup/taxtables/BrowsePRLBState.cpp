// Every state's general-liability rates in one list, for the host and the sibling libraries.
#include "setup/taxtables/RateFields.h"
#include "setup/taxtables/RateLookup.h"
#include "setup/taxtables/StateRates.h"
#include "suite/tesdata/FileSource.h"
#include "suite/tesdata/PRSTLIAB.h"

namespace tespr {

void BrowsePRLBState(Session& s)
{
    auto& SL = s.buffer<PRSTLIAB>();
    RateLookupWindow w(s, "BrowsePRLBState", "Lookup State General Liability Rates");
    w.keepsPlace();
    w.list(SL, {{"State", SL.STATEID},
                {"GL Code", SL.LBID},
                {"State Liability Code", SL.StateLBCode},
                realColumn("Employer", SL.EMPLOYERRATE, "n9.3"),
                realColumn("Employee", SL.EMPLOYEERATE, "n9.3")})
        .order(PRSL::KEYSTATELBID)
        .stepLocator();
    w.sendTo("General Liability Rates by State");
    w.run();
}

} // namespace tespr
