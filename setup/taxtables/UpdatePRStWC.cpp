// A state's workers' compensation rate for one code, opened from the state and province forms' rate lists.
#include "setup/taxtables/RateForm.h"
#include "setup/taxtables/StateRates.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRWC.h"

namespace tespr {

void UpdatePRStWC(Session& s)
{
    runStateRateForm<PRSTWC, PRWC>(
        s, {.procedure = "UpdatePRStWC",
            .caption = "Update the PRStWC File",
            .insertCaption = "Insert a Work Comp Rate",
            .changeCaption = "Change a Work Comp Rate",
            .prefix = "PRSW",
            .codeLabel = "WCID",
            .stateCodeLabel = "StateWCCode",
            .codePrompt = "Workers Comp Code",
            .lookupButton = "?LookupWC",
            .code = &PRSTWC::WCID,
            .stateCode = &PRSTWC::StateWCCode,
            .base = &PRSTATE::WCBase,
            .employeeAccount = &PRSTATE::WCEmployeeAcct,
            .codeOfCode = &PRWC::WCID,
            .codeKey = PRWC_::KEYWCID,
            .picker = "BROWSEPRWC@F"});
}

} // namespace tespr
