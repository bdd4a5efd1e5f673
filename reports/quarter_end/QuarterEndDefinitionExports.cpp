#include "reports/quarter_end/QuarterEnd.h"

#include "core/library/Library.h"
#include "reports/quarter_end/QuarterEndLimits.h"

namespace tespr {

void registerQuarterEndDefinitionExports(ExportTable& table)
{
    table.add("BROWSEQUARTERENDLIMITS@F", noArguments(BrowseQuarterEndLimits));
    table.addInternal("UPDATEQUARTERENDLIMITS@F", noArguments(UpdateQuarterEndLimits));
    table.add("PRINTENDOFQUARTERSERVER@F", noArguments(PRINTENDOFQUARTERSERVER));
    // The print of the list and the form: the dispatcher, then the FUTA over-limit list.
    table.addInternal("PRINTQUARTERENDDEFINITION", noArguments(printQuarterEndDefinition));
}

} // namespace tespr
