// The exported procedures of the localities and provinces, and the payroll batch picker.
#include "core/library/Exports.h"
#include "setup/taxtables/Localities.h"
#include "suite/pickers/Pickers.h"

namespace tespr {

void registerLocalityExports(ExportTable& table)
{
    table.add("BROWSEPRLOCAL@F", noArguments(BrowsePRLocal));
    table.add("UPDATEPRPROVINCE@F", noArguments(UpdatePRProvince));
    table.add("SELECTAPBATCHPR@F", noArguments(SelectAPBatchPR));
}

} // namespace tespr
