// The Connecticut exemption table of a state tax table: personal exemptions by income, kind 1 rows.
#include "setup/taxtables/BracketRows.h"
#include "setup/taxtables/TaxTableForms.h"

namespace tespr {

void UpdateCTExemptions(Session& s)
{
    runRowsWindow(s, {.procedure = "UpdateCTExemptions",
                      .caption = "CT Exemptions",
                      .kind = ExemptionRow,
                      .amountHeader = "Exemption",
                      .amountPicture = "@n-13",
                      .help = "UpdateCTCredits"});
}

} // namespace tespr
