// The grid line forms' entries in the procedure table.
#include "core/library/Library.h"
#include "time/grid/GridLines.h"

namespace tespr {

void registerGridLineExports(ExportTable& table)
{
    table.addInternal("UpdatePRTempQ2", noArguments(UpdatePRTempQ2));
    table.add("WEEKLYEQUIPMENT@F", noArguments(WeeklyEquipment));
    table.addInternal("UpdatePRTempQ", noArguments(UpdatePRTempQ));
    table.addInternal("UpdatePRTempQ14", noArguments(UpdatePRTempQ14));
}

} // namespace tespr
