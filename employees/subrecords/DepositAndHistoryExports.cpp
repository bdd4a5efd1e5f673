// The procedure-table entries of the direct-deposit, history and document windows.
#include "core/library/Library.h"
#include "employees/subrecords/SubRecords.h"

namespace tespr {

void registerDepositAndHistoryExports(ExportTable& table)
{
    table.add("UPDATEDIRECTDEPOSIT@F", noArguments(UpdateDirectDeposit));
    table.add("UPDATEPRDDEP@F", noArguments(UpdatePRDDep));
    table.add("LOOKUPBANK@F", noArguments(LookupBank));
    table.add("UPDATEPREMPHST@F", noArguments(UpdatePREmpHst));
    table.add("UPDATEDOCUMENTS@F", noArguments(UpdateDocuments));
    // The employee form opens them by their procedure names.
    table.addInternal("UpdateDirectDeposit", noArguments(UpdateDirectDeposit));
    table.addInternal("UpdatePREmpHst", noArguments(UpdatePREmpHst));
    table.addInternal("UpdateDocuments", noArguments(UpdateDocuments));
    table.addInternal("FillBankList", noArguments(FillBankList));
}

} // namespace tespr
