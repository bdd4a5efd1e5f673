// Handwritten checks and voids: the handwritten check form with its deduction and distribution lines and
// instant check, and the entry of voided checks ('V') and voided timesheets ('S') into a batch.
#pragma once

namespace tespr {

class ExportTable;
class Session;

void registerHandCheckExports(ExportTable& table);

// The handwritten check form: GLOBALREQUEST insert, change or view on the PRTIMHD buffer (a 'T' header
// opened to change is made into a handwritten check), the open batch in the PRBATCH buffer.
void UpdatePRHCheckHd(Session& s);
// Asks for the hours worked into timesheetModule(s).TOTALHOURS.
void GetTotalHours(Session& s);

} // namespace tespr
