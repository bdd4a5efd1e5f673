// Every state's workers' compensation rates in one list, for the host and the sibling libraries.
#include "setup/taxtables/RateLookup.h"
#include "setup/taxtables/StateRates.h"
#include "suite/tesdata/PRSTWC.h"

namespace tespr {

void BrowsePRWCState(Session& s)
{
    runStateRateLookup<PRSTWC>(s, {.procedure = "BrowsePRWCState",
                                   .caption = "Lookup State Workers Comp Rates",
                                   .codeHeader = "WC Craft",
                                   .stateCodeHeader = "State WC Code",
                                   .sendTo = "Workers Comp Rates by State",
                                   .code = &PRSTWC::WCID,
                                   .stateCode = &PRSTWC::StateWCCode,
                                   .order = PRSW::KEYWCID});
}

} // namespace tespr
