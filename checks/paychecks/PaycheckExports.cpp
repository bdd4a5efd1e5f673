// The paycheck procedures in the procedure table, and the check module's globals.
#include "checks/paychecks/Paychecks.h"
#include "checks/paychecks/PaycheckWork.h"
#include "core/library/Library.h"
#include "platform/data/Session.h"

namespace tespr {

CheckModule& checkModule(Session& s) { return s.slot<CheckModule>(); }

void registerPaycheckExports(ExportTable& table)
{
    table.add("PAYCHECKOPTIONS@F", noArguments(PaycheckOptions));
    table.add("CREATEPRCPRINT@F", noArguments(CREATEPRCPRINT));
    table.add("CREATEPRCPRINTSAVED@F", noArguments(CREATEPRCPRINTSAVED));
    table.add("DDEPPAPERWINDOW@F", noArguments(DDepPaperWindow));
    table.addInternal("CHECKREPRINTWINDOW@F", noArguments(CheckReprintWindow));
}

} // namespace tespr
