// The Connecticut personal tax credit table of a state tax table: credits by income as decimal fractions,
// kind 2 rows.
#include "setup/taxtables/BracketRows.h"
#include "setup/taxtables/TaxTableForms.h"

namespace tespr {

void UpdateCTCredits(Session& s)
{
    runRowsWindow(s, {.procedure = "UpdateCTCredits",
                      .caption = "CT Personal Tax Credits",
                      .kind = CreditRow,
                      .amountHeader = "Decimal Amount",
                      .amountPicture = "@n-7.2",
                      .help = "UpdateCTCredits"});
}

} // namespace tespr
