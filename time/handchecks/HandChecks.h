// Handwritten checks and voids: the handwritten check form with its deduction and distribution lines and
// instant check, and the entry of voided checks ('V') and voided timesheets ('S') into a batch.
#pragma once

namespace tespr {

class ExportTable;
class Session;

void registerHandCheckExports(ExportTable& table);

// ---- The handwritten check's lines, opened by the check form (GLOBALREQUEST 1, 2 or 6; the check in the
// PRTIMHD buffer, its batch in PRBATCH); each answers in GLOBALRESPONSE. ----
// A deduction or employer-accrual line, in the PRHCKDET buffer.
void UpdatePRHCkDet(Session& s);
// A pay distribution line (record type 2), in the PRTIMDET buffer.
void UpdateHCheckDist(Session& s);
// The distribution line's codes, rates and employee-paid amounts, edited in the PRTIMDET buffer.
void UpdateHCheckDist2(Session& s);

} // namespace tespr
