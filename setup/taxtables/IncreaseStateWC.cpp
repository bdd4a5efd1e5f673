// Changes every workers' compensation rate of the state in the buffer by one percent.
#include "setup/taxtables/RateIncrease.h"
#include "setup/taxtables/StateRates.h"
#include "suite/tesdata/PRSTWC.h"

namespace tespr {

void IncreaseStateWC(Session& s)
{
    runRateIncrease<PRSTWC>(s, {"IncreaseStateWC", "Modify Workers Comp Rates", "WC Craft", " Saving PRStWC",
                                &PRSTWC::WCID, PRSW::KEYSTATEID, PRSW::KEYSTATEWCID});
}

} // namespace tespr
