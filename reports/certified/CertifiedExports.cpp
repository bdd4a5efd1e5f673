// The certified payroll procedures in the procedure table, under their export names.
#include "reports/certified/Certified.h"

#include "core/library/Library.h"

namespace tespr {

namespace certifiedlist {
void printCertifiedDefinition(Session& s);
}

void registerCertifiedExports(ExportTable& table)
{
    // The definitions, their dispatcher and the windows the form opens.
    table.add("BROWSECERTIFIEDLIMITS@F", noArguments(BrowseCertifiedLimits));
    table.addInternal("UPDATECERTIFIEDLIMITS@F", noArguments(UpdateCertifiedLimits));
    table.add("PRINTCERTSERVER@F", noArguments(PRINTCERTSERVER));
    // The print of the list and the form: the week rule, then the dispatcher.
    table.addInternal("PRINTCERTIFIEDDEFINITION", noArguments(certifiedlist::printCertifiedDefinition));
}

} // namespace tespr
