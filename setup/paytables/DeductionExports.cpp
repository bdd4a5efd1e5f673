// The exported windows of the deductions and the union table picker.
#include "core/library/Library.h"
#include "setup/paytables/Deductions.h"

namespace tespr {

void registerDeductionExports(ExportTable& table)
{
    table.add("UPDATEPRDED@F", noArguments(UpdatePRDed));
    table.add("BROWSEPRDED@F", noArguments(BrowsePRDed));
    table.add("DISPLAYEMPQ@F", noArguments(DisplayEmpQ));
    table.add("BROWSEPRUNTABL@F", noArguments(BrowsePRUnTabl));
}

} // namespace tespr
