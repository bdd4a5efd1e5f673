// The federal returns' windows and form prints in the procedure table. The quarter-end dispatcher opens the
// setups by these names; the host menu may call any of them.
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "reports/federal_returns/CreditReduction.h"
#include "reports/federal_returns/FederalReturns.h"
#include "reports/federal_returns/Form940Figures.h"
#include "reports/federal_returns/Form941.h"
#include "reports/federal_returns/Form941Earlier.h"
#include "reports/federal_returns/Form944Figures.h"

namespace tespr {

void registerFederalReturnExports(ExportTable& table)
{
    table.add("UPDATE941LIMITS_2020@F", noArguments(Update941Limits_2020));
    table.add("PRINT941_2020@F", noArguments([](Session& s) { Print941_2020(s); }));
    table.add("UPDATE940LIMITS@F", noArguments(Update940Limits));
    table.add("UPDATECREDITREDUCTIONQ@F",
              noArguments([](Session& s) { UpdateCreditReductionQ(s, s.slot<CreditReductionHandOver>().row); }));
    table.add("PRINT940@F", noArguments([](Session& s) { Print940(s, lastForm940Figures(s)); }));
    table.add("PRINT940EZ@F", noArguments(Print940EZ));
    table.add("TEMP940MENU@F", noArguments(Temp940Menu));
    table.add("UPDATE941LIMITS@F", noArguments(Update941Limits));
    table.add("PRINT941@F", noArguments([](Session& s) { Print941(s); }));
    table.add("UPDATE944LIMITS@F", noArguments(Update944Limits));
    table.add("PRINT944@F", noArguments([](Session& s) { Print944(s); }));
}

} // namespace tespr
