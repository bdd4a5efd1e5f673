// Handwritten checks and voids: the handwritten check form with its deduction and distribution lines and
// instant check, and the entry of voided checks ('V') and voided timesheets ('S') into a batch.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"

namespace tespr {

class ExportTable;
class Session;
struct PRTRANS;

void registerHandCheckExports(ExportTable& table);

// The handwritten check form: GLOBALREQUEST insert, change or view on the PRTIMHD buffer (a 'T' header
// opened to change is made into a handwritten check), the open batch in the PRBATCH buffer.
void UpdatePRHCheckHd(Session& s);
// Asks for the hours worked into timesheetModule(s).TOTALHOURS.
void GetTotalHours(Session& s);
// --- Voids of posted checks and timesheets ---

// The void entry choice (answer in timesheetModule(s).ChosenEntryType) and the check confirmation (answer
// in .CheckConfirmed).
void SelectVoidType(Session& s);
void ConfirmCheck(Session& s);
// The voided check form: GLOBALREQUEST insert, change, delete or view, the open batch in PRBATCH and, but
// for an insert, the 'V' header in PRTIMHD.
void UpdateVoidCheck(Session& s);
// Tags posted, unpaid transactions of every batch and rewrites the open batch's 'S' headers from them.
void SelectTimesheetToVoid(Session& s);
// The batch picker of both void windows (GLOBALREQUEST select); a pick is left in the PRBATCH buffer.
void SelectVoidBatch(Session& s);

// What the unposted void headers of every batch already name: checks ('V', by employee and check number)
// and transactions ('S'). `skipHeader` leaves out one header (the one being changed) and `skipBatch` the 'S'
// headers of one batch (those a timesheet void rewrites).
struct VoidClaims {
    std::set<std::pair<std::uint16_t, std::string>> checks;
    std::set<std::uint32_t> transactions;
};
VoidClaims voidClaims(Session& s, std::uint32_t skipHeader = 0, const std::string& skipBatch = {});
// An executive's entry, for a user without the executive right: neither shown nor changed by that user.
bool hiddenExecutive(Session& s, std::uint16_t employee);
// Whether a posted transaction may still be voided: not voided already, named by no claim, and, for a user
// without the executive right, not an executive's.
bool voidable(Session& s, const PRTRANS& t, const VoidClaims& claims);
// The same for every posting of one check of an employee; false when the check has none.
bool checkVoidable(Session& s, std::uint16_t employee, const std::string& checkNo, const VoidClaims& claims);
// The check list of the voided check form: one row per check, where the postings of one check numbered
// 1001, 1001:1, 1001:2 ... show as the last suffix; newest check date first.
struct VoidCheckRow {
    std::string checkNo;
    Date checkDate;
};
void mergeCheckNumber(std::vector<VoidCheckRow>& rows, const std::string& checkNo, Date checkDate);
// The timesheet id a voided check's header takes under the installation setting: the check number when it
// is a plain number that fits and no other header has it; nothing keeps the auto-number.
std::optional<std::uint32_t> checkNumberAsTimesheetId(Session& s, const std::string& checkNo, std::uint32_t own);
// ---- The handwritten check's lines, opened by the check form (GLOBALREQUEST 1, 2 or 6; the check in the
// PRTIMHD buffer, its batch in PRBATCH); each answers in GLOBALRESPONSE. ----
// A deduction or employer-accrual line, in the PRHCKDET buffer.
void UpdatePRHCkDet(Session& s);
// A pay distribution line (record type 2), in the PRTIMDET buffer.
void UpdateHCheckDist(Session& s);
// The distribution line's codes, rates and employee-paid amounts, edited in the PRTIMDET buffer.
void UpdateHCheckDist2(Session& s);

} // namespace tespr
