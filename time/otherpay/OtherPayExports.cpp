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
}

} // namespace tespr
