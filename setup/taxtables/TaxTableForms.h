// The state tax tables: the form of one table with its brackets, the bracket row form, the Connecticut
// exemption and credit tables, the Oklahoma settings and the tax table picker.
#pragma once

#include "setup/taxtables/TaxTables.h"

namespace tespr {

// UpdatePRTaxTbl (TaxTables.h): one state tax table.

// One bracket row with the federal tax that may be deducted in its range.
void UpdatePRTaxItm(Session& s);
// The Connecticut exemption and personal tax credit rows of the table in the PRTAXTBL buffer.
void UpdateCTExemptions(Session& s);
void UpdateCTCredits(Session& s);
// The Oklahoma settings of the table in the PRTAXTBL buffer; saved with the table.
void UpdateOKSpecial(Session& s);
// Picks one table of the state named in REPORTFILTER into the PRTAXTBL buffer.
void BrowsePRTaxTabl(Session& s);

void registerTaxTableFormExports(ExportTable& table);

} // namespace tespr
