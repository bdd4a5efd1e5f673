// The employee's direct-deposit settings and accounts, the bank lookup, the employment history with its
// OSHA cases, and the employee's documents: what the employee form and other subsystems call.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tespr {

class ExportTable;
class Session;

// Enters these procedures in the procedure table, by export name and by procedure name.
void registerDepositAndHistoryExports(ExportTable& table);

// Direct deposit. GLOBALREQUEST 6 views (no account changes); the settings change only the PRE buffer, which
// the employee form saves. Exported as UPDATEDIRECTDEPOSIT@F.
void UpdateDirectDeposit(Session& s);
// One account in the PRDD buffer: 1 add, 2 change, 3 delete, 6 view; saved at once. UPDATEPRDDEP@F.
void UpdatePRDDep(Session& s);
// Picks one of the banks in the session's bank list; LOOKUPBANK@F.
void LookupBank(Session& s);

// The banks already entered for any employee, one entry per (name, routing number), sorted by name; kept
// per session (per user). `current` is the lookup's answer: blank bank name = none chosen.
struct BankEntry {
    std::string bankName;
    std::string routing;
};
struct BankList {
    std::vector<BankEntry> entries;
    BankEntry current;
};
BankList& bankList(Session& s);
// Refills the bank list from every account on file.
void FillBankList(Session& s);

// The voucher PDF password: PRE:VoucherPassword holds only a marker that one is kept, sealed with the
// company key. These seal a typed password (blank = none: answers blank) and give it back for the voucher
// e-mail (nothing when none is kept or it cannot be opened).
std::string sealVoucherPassword(Session& s, std::string_view password);
std::optional<std::string> voucherPassword(Session& s, std::string_view stored);

// The employment history form over the PREH buffer: 1 add, 2 change, 3 delete, 6 view. UPDATEPREMPHST@F.
void UpdatePREmpHst(Session& s);
// The employee's documents over the EXP buffer: 1 add, 2 change, 3 delete, 6 view. UPDATEDOCUMENTS@F.
void UpdateDocuments(Session& s);

// What the stand-in for the OSHA forms' Form 301 print was given, one entry per call: the definition id
// from REPORTFILTER, the history record from DECIMALVARIABLE, and what the definition said when it ran.
struct OSHAForm301Call {
    std::string definition;
    long long historyRecord = 0;
    bool definitionFound = false;
    std::string report, reportType, orientation;
    bool printed = false;       // the history row has a case number
};
std::vector<OSHAForm301Call>& oshaForm301Calls(Session& s);
// Entered as "PrintOSHAForm301" until the OSHA forms are built; the history form calls it by that name.
void PrintOSHAForm301(Session& s);

} // namespace tespr
