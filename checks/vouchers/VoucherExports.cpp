// The e-mail procedures in the procedure table.
#include "checks/vouchers/Vouchers.h"

#include "core/library/Library.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void registerVoucherExports(ExportTable& table)
{
    table.add("EMAILVOUCHERS@F", noArguments(EmailVouchers));
    table.add("BROWSEEMAILVOUCHERS@F", noArguments(BrowseEmailVouchers));
    // Opened from the vendor mode of the e-mail window, which is not built yet: kept off the browser menu.
    table.add("UPDATEEMAILSTANDARDMESSAGE@F", noArguments(UpdateEmailStandardMessage));
    table.addInternal("SETUPEMAILMESSAGE@F", noArguments(SETUPEMAILMESSAGE));
}

} // namespace tespr
