// Every state's workers' compensation rates in one list, for the host and the sibling libraries.
#include "setup/taxtables/RateFields.h"
#include "setup/taxtables/RateLookup.h"
#include "setup/taxtables/StateRates.h"
#include "suite/tesdata/FileSource.h"
#include "suite/tesdata/PRSTWC.h"

namespace tespr {

void BrowsePRWCState(Session& s)
{
    auto& SW = s.buffer<PRSTWC>();
    RateLookupWindow w(s, "BrowsePRWCState", "Lookup State Workers Comp Rates");
    w.keepsPlace();
    w.list(SW, {{"State", SW.STATEID},
                {"WC Craft", SW.WCID},
                {"State WC Code", SW.StateWCCode},
                realColumn("Employer", SW.EMPLOYERRATE, "n9.3"),
                realColumn("Employee", SW.EMPLOYEERATE, "n9.3")})
        .order(PRSW::KEYWCID)
        .stepLocator();
    w.sendTo("Workers Comp Rates by State");
    w.run();
}

} // namespace tespr
