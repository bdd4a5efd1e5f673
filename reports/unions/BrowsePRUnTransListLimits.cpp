// The list of saved union transaction listing definitions (the union transaction window opens it too): add,
// change and delete through the family's form, duplicate, favourites and print, on the definitions frame.
#include "core/definitions/Definitions.h"
#include "reports/unions/UnionDefinitionForm.h"
#include "reports/unions/Unions.h"

namespace tespr {

void BrowsePRUnTransListLimits(Session& s) { BrowseDefinitions(s, unionFamily(UnionFamily::TransactionList)); }

} // namespace tespr
