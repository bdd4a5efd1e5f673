// Handwritten checks and voids: the handwritten check form with its deduction and distribution lines and
// instant check, and the entry of voided checks ('V') and voided timesheets ('S') into a batch.
#pragma once

namespace tespr {

class ExportTable;
class Session;

void registerHandCheckExports(ExportTable& table);

} // namespace tespr
