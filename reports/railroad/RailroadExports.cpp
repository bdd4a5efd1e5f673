// The railroad definitions and the CT-1 setup in the procedure table.
#include "core/library/Library.h"
#include "reports/railroad/CT1Figures.h"
#include "reports/railroad/Railroad.h"
#include "reports/railroad/RailroadDefinitions.h"
#include "reports/railroad/RailroadForms.h"
#include "platform/session/Session.h"

namespace tespr {

// Enters the railroad procedures by name, so that callers such as dispatchRailroadDefinition can
// run them with nothing but the session. Procedures that need more than the session are wrapped in
// small functions that take the rest from its CT1Kept slot. The names must match those used by the
// dispatch and by railroadFamily.
void registerRailroadExports(ExportTable& table)
{
    table.add("BROWSERRLIMITS@F", noArguments(BrowseRRLimits));
    table.addInternal("UPDATERRLIMITS@F", noArguments(UpdateRRLimits));
    table.addInternal("PRINTRAILROADDEFINITION", noArguments(dispatchRailroadDefinition));
    table.add("UPDATECT1LIMITS@F", noArguments(UpdateCT1Limits));
    // A call by name brings no day or amount, so the ones kept in the session are handed over.
    table.add("EDITDAILYTAXCT1@F", noArguments([](Session& s) {
        auto& kept = s.slot<CT1Kept>();
        EditDailyTaxCT1(s, kept.dayMonth, kept.taxAmount);
    }));
    // Called alone, the forms print the figures the session's last CT-1 setup left.
    table.add("PRINTCT1@F", noArguments([](Session& s) { PrintCT1(s, s.slot<CT1Kept>().last); }));
    // Uses the same kept figures as PRINTCT1@F, so both print from one setup.
    table.add("PRINTCT1_2@F", noArguments([](Session& s) { PrintCT1_2(s, s.slot<CT1Kept>().last); }));
    table.add("PRINT945A1@F", noArguments([](Session& s) { Print945A1(s, s.slot<CT1Kept>().last); }));
    table.add("PRINTFORMDC1@F", noArguments(PrintFormDC1));
    table.add("PRINTFORMBA3@F", noArguments(PrintFormBA3));
    table.add("PRINTFORMBA11@F", noArguments(PrintFormBA11));
    table.add("PRINTFORMBA6A@F", noArguments(PrintFormBA6a));
    table.add("PRINTFORMG440@F", noArguments(PrintFormG440));
    table.add("PRINT945A2@F", noArguments([](Session& s) { Print945A2(s, s.slot<CT1Kept>().last); }));
}

} // namespace tespr
