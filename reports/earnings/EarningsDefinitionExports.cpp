#include "core/library/Library.h"
#include "reports/earnings/Earnings.h"
#include "reports/earnings/EarningsDefinitions.h"

namespace tespr {

void registerEarningsDefinitionExports(ExportTable& table)
{
    table.add("BROWSEEARNINGSDETAILLIMITS@F", noArguments(BrowseEarningsDetailLimits));
    table.addInternal("UPDATEEARNINGSDETAILLIMITS@F", noArguments(UpdateEarningsDetailLimits));
    table.add("PRINTPREARNINGSSERVER@F", noArguments(PRINTPREARNINGSSERVER));
    table.add("FIXPRDETAIL@F", noArguments(FixPRDetail));
    table.add("PRINTQVLEARNINGS@F", noArguments(PrintQVLEarnings));
}

} // namespace tespr
