// Every state's general-liability rates in one list, for the host and the sibling libraries.
#include "setup/taxtables/RateLookup.h"
#include "setup/taxtables/StateRates.h"
#include "suite/tesdata/PRSTLIAB.h"

namespace tespr {

void BrowsePRLBState(Session& s)
{
    runStateRateLookup<PRSTLIAB>(s, {.procedure = "BrowsePRLBState",
                                     .caption = "Lookup State General Liability Rates",
                                     .codeHeader = "GL Code",
                                     .stateCodeHeader = "State Liability Code",
                                     .sendTo = "General Liability Rates by State",
                                     .code = &PRSTLIAB::LBID,
                                     .stateCode = &PRSTLIAB::StateLBCode,
                                     .order = PRSL::KEYSTATELBID});
}

} // namespace tespr
