// The WC audit procedures in the procedure table, under their export names.
#include "reports/wcaudit/WcAudit.h"

#include "core/library/Library.h"

namespace tespr {

void registerWcAuditExports(ExportTable& table)
{
    // The definitions and their dispatcher.
    table.add("BROWSEWCAUDITLIMITS@F", noArguments(BrowseWCAuditLimits));
    table.addInternal("UPDATEWCAUDITLIMITS@F", noArguments(UpdateWCAuditLimits));
    table.add("PRINTWCSERVER@F", noArguments(PRINTWCSERVER));
    // The reports.
    table.add("PRINTWCAUDITJOB@F", noArguments(PrintWCAuditJob));
    table.add("PRINTWCAUDITSTATE@F", noArguments(PrintWCAuditState));
    table.add("PRINTWCAUDITEMPLOYEE@F", noArguments(PrintWCAuditEmployee));
    table.add("PRINTWCAUDITEMPLOYEE6@F", noArguments(PrintWCAuditEmployee6));
    table.add("PRINTWCAUDITOVEREMPLOYEE@F", noArguments(PrintWCAuditOverEmployee));
    table.add("PRINTWCAUDITOVERJOB@F", noArguments(PrintWCAuditOverJob));
}

} // namespace tespr
