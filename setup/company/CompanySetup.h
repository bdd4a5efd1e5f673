// Company payroll setup and pay packages: what the subsystem offers to the others and to the host. The
// payroll setup window, its federal values tab, the accrual distribution picker, the check copies; other pay
// types, the payables-invoice settings of the federal liabilities, shift differentials and pay packages,
// and the creation of the built-in other pay types. Other subsystems call the windows through the
// procedure table.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Str.h"

namespace tespr {

class ExportTable;
class FormWindow;
class Session;

// Enters the payroll setup window's exports in the table.
void registerCompanySetupExports(ExportTable& table);

// "Payroll Setup Options": the company record's payroll settings on seven tabs, and the lists of the
// payroll code tables. Whatever the request, it changes the one company record.
void UpdatePRSetup(Session& s);

// Reads the company record, the first and only row of SYSTEMS, into the session's buffer; false when the
// file has none (the buffer is then cleared).
bool readCompanyRecord(Session& s);

// Posted to the Payroll Setup Options window after the federal update rebuilt the federal tables: its
// list of federal withholding tables reads them again.
constexpr int federalTablesChangedEvent = 17110;

// The Federal Taxes tab's own work on the Payroll Setup Options window, attached while the window opens:
// the railroad captions (now and when "Railroad Payroll" is accepted), the federal value fields read-only
// until Shift+F9, the update button, Shift+F11's export, and the fetch and comparison, run now. The window
// keeps the answer while it is open: it holds the tab's comparison, effective date and update flag.
std::shared_ptr<void> attachFederalTab(Session& s, FormWindow& w);

// What a distribution field offers in the picker: "O" ledger-side fields (Distribute, G/L Account), "F"
// job-side fields (also Job Cost Code), "P" the special-pay accounts (G/L Account only), "p" the
// special-pay cost codes (Job Cost Code only).
enum class AccrualLookupKind : char { Ledger = 'O', Job = 'F', SpecialPayAccount = 'P', SpecialPayCostCode = 'p' };

// "Accrual Distribution Setup": answers the chosen value ("Distribute", a ledger account, or a cost code
// followed by its cost-type letter, which sits at COSTCODELEN + 1), or `value` as it came when the user
// cancels; GLOBALRESPONSE tells which.
std::string OfficeLookupPR(Session& s, AccrualLookupKind kind, const std::string& value);

// The hand-over of the host's call of the picker with no arguments ("OFFICELOOKUPPR@F"): the caller sets
// the kind and the field's value, the picker leaves the chosen value (unchanged on cancel). One per
// session, so that two clerks' pickers never share it.
struct AccrualLookupHandOver {
    char AccrualLookupKind = 'O';
    std::string AccrualLookupValue;   // at most 20 characters
};

// "Payroll Accounts & Accrual Distribution": the payroll ledger accounts and the accrual distribution of
// the company record, read and saved here, every change logged.
void UpdatePRAccounts(Session& s);

// "Payroll Check Copies": the copies of each paycheck and voucher and their collation, in the SYSTEMS
// buffer the caller stores.
void SetupCopiesPR(Session& s);

// "SETUPCOPIESPR@F", "UPDATEPRACCOUNTS@F", the picker for the host as "OFFICELOOKUPPR@F" over the
// session's AccrualLookupHandOver, and for the library as the procedure "OfficeLookupPR" with the
// arguments kind and value (texts), answering the value.
void registerCompanyFederalExports(ExportTable& table);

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
