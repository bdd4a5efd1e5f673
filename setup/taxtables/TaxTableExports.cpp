// The exported windows of the state tax tables.
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "setup/taxtables/TaxTableForms.h"

namespace tespr {

void registerTaxTableFormExports(ExportTable& table)
{
    table.add("UPDATEPRTAXITM@F", noArguments(UpdatePRTaxItm));
    table.add("UPDATECTEXEMPTIONS@F", noArguments(UpdateCTExemptions));
    table.add("UPDATECTCREDITS@F", noArguments(UpdateCTCredits));
    table.add("BROWSEPRTAXTABL@F", noArguments(BrowsePRTaxTabl));
}

} // namespace tespr
