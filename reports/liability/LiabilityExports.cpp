// The general-liability audit procedures in the procedure table, under their export names.
#include "core/library/Library.h"
#include "reports/liability/Liability.h"

namespace tespr {

void registerLiabilityExports(ExportTable& table)
{
    table.add("BROWSELBAUDITLIMITS@F", noArguments(BrowseLBAuditLimits));
    table.addInternal("UPDATELBAUDITLIMITS@F", noArguments(UpdateLBAuditLimits));
    table.add("PRINTLBSERVER@F", noArguments(PRINTLBSERVER));
    // The reports are called by the dispatcher only.
    table.addInternal("PRINTLBAUDITJOB@F", noArguments(PrintLBAuditJob));
    table.addInternal("PRINTLBAUDITSTATE@F", noArguments(PrintLBAuditState));
    table.addInternal("PRINTLBAUDITEMPLOYEE@F", noArguments(PrintLBAuditEmployee));
    // The overtime reports are exported as well.
    table.add("PRINTLBAUDITOVEREMPLOYEE@F", noArguments(PrintLBAuditOverEmployee));
    table.add("PRINTLBAUDITOVERJOB@F", noArguments(PrintLBAuditOverJob));
}

} // namespace tespr
