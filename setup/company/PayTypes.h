// Other pay types, the payables-invoice settings of the federal liabilities, shift differentials and pay
// packages: the windows the payroll setup window and the employee and timesheet forms open, and the
// creation of the built-in other pay types. Other subsystems call the windows through the procedure table.
#pragma once

#include <string>

#include "platform/runtime/Str.h"

namespace tespr {

class Session;
class ExportTable;

// Enters these windows in the procedure table: under their export names ("BROWSEPRSHIFT@F") and, for the
// payroll setup window, under their own names ("BrowsePRShift").
void registerPayTypeExports(ExportTable& table);

// Adds each of the five built-in other pay types that no row of PROTHER stands for: "Taxable Other Pay",
// "Non-Taxable Other Pay", "Social Security Withholding Adjustment" (by description), "Retained Tips" and
// "Reported Tips" (by description with Tips 1). A failure is shown and the next type is tried. The PROTHER
// buffer holds the last row read or added.
void EnsureBuiltInOtherPayTypes(Session& s);

// A default state of an other pay type (PRO:TAXSTATE, UNEMPSTATE, WCSTATE, LBSTATE) as its readers take it:
// "No", which a "None" chosen in the drop list leaves in the two-character field, is no state.
std::string otherPayState(const Str<2>& state);

// The form of one other pay type (PROTHER buffer; insert, change, delete, view).
void UpdatePROther(Session& s);
// The other pay types; with SelectRecord the type picker (leaves the row in the PROTHER buffer).
void BrowsePROther(Session& s);

// The vendor, batch and existing-invoice choice of the four federal liabilities, edited in the SYSTEMS
// buffer as the caller holds it (nothing is read from or written to the file).
void APInvoiceSetup(Session& s);

// The form of one shift differential (PRSHIFT buffer).
void UpdatePRShift(Session& s);
// The shift differentials; with SelectRecord the shift picker (leaves the row in the PRSHIFT buffer).
void BrowsePRShift(Session& s);

// The pay packages; with SelectRecord the package picker (leaves the row in the PRPAYPAK buffer).
void BrowsePRPayPak(Session& s);
// The form of one pay package with the list of its items (PRPAYPAK buffer).
void UpdatePRPayPak(Session& s);
// The form of one pay item (PRPAYITM buffer).
void UpdatePRPayItm(Session& s);

} // namespace tespr
