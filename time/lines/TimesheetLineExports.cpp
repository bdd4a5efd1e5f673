// The line forms' entries in the procedure table.
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

// Binds the line forms' functions to the names the procedure table holds them under: the equipment
// window goes in through add with an @F name, the other five through addInternal under their own
// function names.
void registerTimesheetLineExports(ExportTable& table)
{
    table.addInternal("UpdatePRTimHdJob", noArguments(UpdatePRTimHdJob));
    table.addInternal("UpdatePRTimDetDaily", noArguments(UpdatePRTimDetDaily));
    table.addInternal("UpdatePRTimDetDaily2", noArguments(UpdatePRTimDetDaily2));
    table.add("LOGEQUIPMENTTIME@F", noArguments(LogEquipmentTime));
    table.addInternal("UpdatePRTimDetSalary", noArguments(UpdatePRTimDetSalary));
    table.addInternal("UpdatePRTimDetJob", noArguments(UpdatePRTimDetJob));
}

} // namespace tespr
