// The reprint's procedures in the procedure table, and its module values.
#include "checks/stubs/Stubs.h"
#include "core/library/Library.h"
#include "platform/session/Session.h"

namespace tespr {

StubModule& stubModule(Session& s) { return s.slot<StubModule>(); }

void registerStubExports(ExportTable& table)
{
    table.add("PRINTPAYSTUBS@F", noArguments(PrintPayStubs));
    table.add("BROWSEPRINTPAYSTUBS@F", noArguments(BrowsePrintPayStubs));
    table.addInternal("UPDATEPRINTPAYSTUBS@F", noArguments(UpdatePrintPayStubs));
}

} // namespace tespr
