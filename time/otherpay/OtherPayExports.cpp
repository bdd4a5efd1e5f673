// The other pay, deduction and commission procedures' entries in the procedure table.
#include "core/library/Library.h"
#include "time/otherpay/OtherPayLines.h"

namespace tespr {

void registerOtherPayExports(ExportTable& table)
{
    table.addInternal("UpdateSpecialPay", noArguments(UpdateSpecialPay));
    table.addInternal("UpdatePRTimDetDeduct", noArguments(UpdatePRTimDetDeduct));
    // The other-pay line form.
    table.addInternal("UpdatePRTimDetOther", noArguments(UpdatePRTimDetOther));
    // Commission retrieval and the commission records.
    table.add("RETRIEVECOMMISSION@F", noArguments(RetrieveCommission));
    table.addInternal("RetrieveCommission", noArguments(RetrieveCommission));
    table.addInternal("PartialCommission", noArguments(PartialCommission));
    table.add("UPDATEARINVCPR@F", noArguments(UpdateARInvCPR));
}

} // namespace tespr
