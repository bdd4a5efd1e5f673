// The company payroll setup's federal values tab, the accrual distribution picker and the check copies.
#pragma once

#include <memory>
#include <string>

namespace tespr {

class ExportTable;
class FormWindow;
class Session;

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

// "Payroll Accounts & Accrual Distribution": the payroll ledger accounts and the accrual distribution of
// the company record, read and saved here, every change logged.
void UpdatePRAccounts(Session& s);

// "Payroll Check Copies": the copies of each paycheck and voucher and their collation, in the SYSTEMS
// buffer the caller stores.
void SetupCopiesPR(Session& s);

// "SETUPCOPIESPR@F", "UPDATEPRACCOUNTS@F", and the picker as the procedure "OfficeLookupPR" with the
// arguments kind and value (texts), answering the value.
void registerCompanyFederalExports(ExportTable& table);

} // namespace tespr
