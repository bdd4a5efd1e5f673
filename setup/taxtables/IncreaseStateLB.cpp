// Changes every general-liability rate of the state in the buffer by one percent.
#include "setup/taxtables/RateIncrease.h"
#include "setup/taxtables/StateRates.h"
#include "suite/tesdata/PRSTLIAB.h"

namespace tespr {

void IncreaseStateLB(Session& s)
{
    runRateIncrease<PRSTLIAB>(s, {"IncreaseStateLB", "Modify General Liability Rates", "Liab Craft",
                                  " Saving PRStLiab", &PRSTLIAB::LBID, PRSL::KEYSTATEID, PRSL::KEYSTATELBID});
}

} // namespace tespr
