// The exported windows of the other pay types, the payables-invoice settings, shifts and pay packages.
#include "core/library/Library.h"
#include "setup/company/CompanySetup.h"

namespace tespr {

void registerPayTypeExports(ExportTable& table)
{
    table.add("UPDATEPROTHER@F", noArguments(UpdatePROther));
    table.add("BROWSEPROTHER@F", noArguments(BrowsePROther));
    table.add("APINVOICESETUP@F", noArguments(APInvoiceSetup));
    table.add("UPDATEPRSHIFT@F", noArguments(UpdatePRShift));
    table.add("BROWSEPRSHIFT@F", noArguments(BrowsePRShift));
    table.add("BROWSEPRPAYPAK@F", noArguments(BrowsePRPayPak));
    table.add("UPDATEPRPAYPAK@F", noArguments(UpdatePRPayPak));
    table.add("UPDATEPRPAYITM@F", noArguments(UpdatePRPayItm));
    // The payroll setup window opens these by their own names.
    table.addInternal("UpdatePROther", noArguments(UpdatePROther));
    table.addInternal("APInvoiceSetup", noArguments(APInvoiceSetup));
    table.addInternal("BrowsePRShift", noArguments(BrowsePRShift));
}

} // namespace tespr
