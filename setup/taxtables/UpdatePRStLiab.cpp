// A state's general-liability rate for one code, opened from the state and province forms' rate lists.
#include "setup/taxtables/RateForm.h"
#include "setup/taxtables/StateRates.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRSTLIAB.h"

namespace tespr {

// Describes the liability rate form to the shared runStateRateForm by labels, keys and member
// pointers, and keeps no logic of its own.
void UpdatePRStLiab(Session& s)
{
    // The first type is the rate row, the second the code it refers to; each label must name the
    // same field as its pointer. The two PRSTATE pointers pick the liability base and employee
    // account, where the workers' compensation form gives its own pair.
    runStateRateForm<PRSTLIAB, PRLIAB>(
        s, {.procedure = "UpdatePRStLiab",
            .caption = "Update the PRStLiab File",
            .insertCaption = "Insert a Liability Rate",
            .changeCaption = "Change a Liability Rate",
            .prefix = "PRSL",
            .codeLabel = "LBID",
            .stateCodeLabel = "StateLBCode",
            .codePrompt = "Liability Code",
            .lookupButton = "?LookupLB",
            .code = &PRSTLIAB::LBID,
            .stateCode = &PRSTLIAB::StateLBCode,
            .base = &PRSTATE::LBBase,
            .employeeAccount = &PRSTATE::LBEmployeeAcct,
            .codeOfCode = &PRLIAB::LBID,
            .codeKey = PRL::KEYLBID,
            .picker = "BROWSEPRLIAB@F"});
}

} // namespace tespr
