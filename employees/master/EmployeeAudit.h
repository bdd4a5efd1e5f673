// The employee change history, the W-4 dialog and the Overview password: what the employee form calls.
//
// The change history is one automatic "Auto" note (a PREMPHST row) per OK of the employee form. It is made
// in two steps so that no question waits for the user inside the save's transaction:
//
//   EmployeeOpening opened = takeEmployeeOpening(s, PRE, eeoText);       // when the form opens a change
//   ...
//   EmployeeChanges found = LogEmployeeChanges(s, {...});                 // OK, with the questions
//   Transaction t(*s.database());                                         // over PREMP, PREMPD, PREMPHST ...
//   ... write the employee ...
//   if (int rc = writeEmployeeChanges(s, found)) { roll back; report errorText + found.failedAt }
//   t.commit();
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPHST.h"

namespace tespr {

class Session;
class ExportTable;

// The employee as the form opened it for change: the record, its deduction and accrual lines in the
// file's order for the employee, and the EEO category text it showed.
struct EmployeeOpening {
    PREMP employee{};
    std::vector<PREMPD> deductions;
    std::string eeoText;
};
// Reads the employee's PREMPD lines; the session's buffers are left alone.
EmployeeOpening takeEmployeeOpening(Session& s, const PREMP& employee, std::string eeoText);

// What the audit compares.
struct EmployeeChangeAudit {
    bool newEmployee = false;
    const EmployeeOpening* opened = nullptr;    // required for a change
    const PREMP* now = nullptr;                 // the employee as the user left it
    std::string eeoText;                        // the EEO category text now chosen
    std::array<std::string, 15> userFieldLabels;   // the prompts of PRE:UD1 to PRE:UD15
};

// What the audit found and the user agreed to; written by writeEmployeeChanges().
struct EmployeeChanges {
    std::optional<PREMPHST> note;               // the history row to insert, when one is to be written
    std::vector<ULong> zeroRates;               // PREMPD rows whose rate the user chose to set to zero
    std::string failedAt;                       // after a failed write: " Inserting PREmpHst", " Saving PREmpD"
};

// Reads the company's setting (SYS:LOGEMPLOYEECHANGES: 0 never, 1 always, else ask) and the rows the
// texts need, builds the note and asks the direct-deposit and "Add Note?" questions. Writes nothing.
EmployeeChanges LogEmployeeChanges(Session& s, const EmployeeChangeAudit& audit);
// Sets the chosen rates to zero and inserts the note, inside the caller's transaction (PREMPD, PREMPHST).
// A status code; on failure `failedAt` names the write and the caller rolls the transaction back.
int writeEmployeeChanges(Session& s, EmployeeChanges& changes);

// "XXX-XX-" and the last four digits.
std::string maskedSSN(long ssn);

// The W-4 dialog over the PRE: buffer. FEDTAXTABLE is the employee form's filing-status name ("Single",
// "Married", "Head of Household"), which it turns into PRE:TaxTable on save.
struct EmployeeW4Module {
    std::string FEDTAXTABLE;
};
void UpdatePREmpW4(Session& s);

// The Overview password. PRE:Password holds a marker of the hash kept in the company's secret store, or
// (written before the store) the password in the clear, which stays valid until the password is next set.
std::string ProtectOverviewPassword(Session& s, std::string_view typed);
bool VerifyOverviewPassword(Session& s, std::string_view typed, std::string_view stored);
// After the employee is saved: the hash a replaced or removed password left behind is dropped, and the new
// one is the saved row's.
void forgetReplacedOverviewPassword(Session& s, std::string_view before, std::string_view after);
// The hash of a password set in a form and never saved (no stored employee names its marker) is dropped.
void forgetUnsavedOverviewPassword(Session& s, std::string_view marker);
// The hashes of passwords set by clerks killed before their save are dropped.
void forgetKilledClerksOverviewPasswords(Session& s);
void EditOVPassword(Session& s);

void registerEmployeeAuditExports(ExportTable& table);

} // namespace tespr
