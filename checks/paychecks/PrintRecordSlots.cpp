// The numbered slots of a print record as arrays.
#include "checks/paychecks/Paychecks.h"
#include "suite/tesdata/PRCPRINT.h"

namespace tespr {

// Gives table-driven builders indexed access to the print record's separately named fields. The
// arrays hold pointers into the caller's record, not copies, so a write through a slot changes `r`
// itself, and the result must not be used once `r` is gone. Index 0 is slot 1: deductionName[4],
// deductionWTD[4] and deductionYTD[4] all reach deduction 5.
PrintRecordSlots slotsOf(PRCPRINT& r)
{
    // Designated initializers must follow the order in which PrintRecordSlots declares its
    // members. Within a row the position alone ties a field to its slot: two fields of one type
    // swapped would still compile and put figures under the wrong name, and a row left short would
    // end in null pointers.
    return {.deductionWTD = {&r.Deduction1WTD, &r.Deduction2WTD, &r.Deduction3WTD, &r.Deduction4WTD, &r.Deduction5WTD, &r.Deduction6WTD, &r.Deduction7WTD, &r.Deduction8WTD, &r.Deduction9WTD, &r.Deduction10WTD, &r.Deduction11WTD, &r.Deduction12WTD},
            .deductionYTD = {&r.Deduction1YTD, &r.Deduction2YTD, &r.Deduction3YTD, &r.Deduction4YTD, &r.Deduction5YTD, &r.Deduction6YTD, &r.Deduction7YTD, &r.Deduction8YTD, &r.Deduction9YTD, &r.Deduction10YTD, &r.Deduction11YTD, &r.Deduction12YTD},
            .deductionName = {&r.DeductionName1, &r.DeductionName2, &r.DeductionName3, &r.DeductionName4, &r.DeductionName5, &r.DeductionName6, &r.DeductionName7, &r.DeductionName8, &r.DeductionName9, &r.DeductionName10, &r.DeductionName11, &r.DeductionName12},
            .fringeName = {&r.Fringe1Name, &r.Fringe2Name, &r.Fringe3Name, &r.Fringe4Name, &r.Fringe5Name, &r.Fringe6Name, &r.Fringe7Name, &r.Fringe8Name},
            .fringeWTD = {&r.Fringe1WTD, &r.Fringe2WTD, &r.Fringe3WTD, &r.Fringe4WTD, &r.Fringe5WTD, &r.Fringe6WTD, &r.Fringe7WTD, &r.Fringe8WTD},
            .fringeYTD = {&r.Fringe1YTD, &r.Fringe2YTD, &r.Fringe3YTD, &r.Fringe4YTD, &r.Fringe5YTD, &r.Fringe6YTD, &r.Fringe7YTD, &r.Fringe8YTD},
            .hours = {&r.Hours1, &r.Hours2, &r.Hours3, &r.Hours4, &r.Hours5, &r.Hours6, &r.Hours7, &r.Hours8, &r.Hours9, &r.Hours10, &r.Hours11, &r.Hours12},
            .rate = {&r.Rate1, &r.Rate2, &r.Rate3, &r.Rate4, &r.Rate5, &r.Rate6, &r.Rate7, &r.Rate8, &r.Rate9, &r.Rate10, &r.Rate11, &r.Rate12},
            .pay = {&r.Pay1, &r.Pay2, &r.Pay3, &r.Pay4, &r.Pay5, &r.Pay6, &r.Pay7, &r.Pay8, &r.Pay9, &r.Pay10, &r.Pay11, &r.Pay12},
            .rateText = {&r.RateDefinition1, &r.RateDefinition2, &r.RateDefinition3, &r.RateDefinition4, &r.RateDefinition5, &r.RateDefinition6, &r.RateDefinition7, &r.RateDefinition8, &r.RateDefinition9, &r.RateDefinition10, &r.RateDefinition11, &r.RateDefinition12}};
}

} // namespace tespr
