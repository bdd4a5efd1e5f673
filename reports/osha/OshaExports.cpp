// The OSHA procedures in the procedure table, under their export names.
#include "core/library/Library.h"
#include "reports/osha/Osha.h"

namespace tespr {

void registerOshaDefinitionExports(ExportTable& table);

void registerOshaExports(ExportTable& table)
{
    registerOshaDefinitionExports(table);
    table.add("PRINTOSHAFORM300@F", noArguments(PrintOSHAForm300));
    table.add("PRINTOSHAFORM300LETTER@F", noArguments(PrintOSHAForm300Letter));
    table.add("PRINTOSHAFORM300A@F", noArguments(PrintOSHAForm300a));
    table.add("PRINTOSHAFORM301@F", noArguments(PrintOSHAForm301));
}

} // namespace tespr
