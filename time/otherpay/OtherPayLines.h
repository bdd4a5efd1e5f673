// Other pay, deduction and commission lines: the line forms the timesheet form opens on the Other Pay and
// Deductions tabs, special pay, and the invoice commissions (ARINVC) a timesheet line pays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class ExportTable;
class Session;
struct ARINVC;

void registerOtherPayExports(ExportTable& table);

// ---- The other-pay line form ----------------------------------------------------------------------------
// One other-pay line of the open timesheet (GLOBALREQUEST 1, 2 or 6; the line in the PRTIMDET buffer, the
// timesheet, its employee and batch in theirs); GLOBALRESPONSE 1 when it saved the line. A new line is
// numbered as the form opens, so that commissions can be tagged to it; Cancel leaves the line's commission
// tags as they were when it opened. "&Special Pay" opens "UpdateSpecialPay" and "Retrieve Amounts"
// "RetrieveCommission" by name.
void UpdatePRTimDetOther(Session& s);

// ---- Invoice commissions paid by timesheet lines ----------------------------------------------------
// Every change re-reads the commission row and writes it in one short transaction, so two clerks never
// tag one commission to two timesheets. Failures are shown as the runtime's text + " Saving ARInvC".
enum class CommissionTag {
    Done,            // tagged, untagged or released as asked
    Unchanged,       // nothing to do: the row was already as asked
    TakenElsewhere,  // another timesheet holds the row: left alone
    Paid,            // paid rows are never tagged or untagged
    Missing,         // no such row
    Failed           // the write failed (message shown)
};

// A tag whose timesheet line is no longer on file or now belongs to another timesheet (or, for a row held
// by no line, whose timesheet is gone), as a line or timesheet deleted without its tags leaves it, counts
// as no tag: the tag fields are cleared in `row` (not on file), so the row is offered and tagged again like
// a free one.
void dropStaleTag(Session& s, ARINVC& row);
// The commission still open on a row: COMMISSIONAMOUNT - RECONCILEDAMOUNT.
Decimal openCommission(const ARINVC& row);
// Tags the row to the timesheet line with `amount` (the open commission when none is given).
CommissionTag tagCommission(Session& s, std::uint32_t commissionId, std::uint32_t timesheetId,
                            std::uint32_t detailId, std::optional<Decimal> amount = {});
// Untags the row when `timesheetId` holds it.
CommissionTag untagCommission(Session& s, std::uint32_t commissionId, std::uint32_t timesheetId);
// Releases the unpaid rows the timesheet holds for the line; with `alsoUnlinked`, also its rows held by no
// line (TIMDETID 0). Writes inside the caller's transaction when one is given, else in one of its own.
// Answers the number of rows released, or -1 after a failure (message shown; with an outer transaction
// the caller rolls back).
int releaseLineCommissions(Session& s, std::uint32_t timesheetId, std::uint32_t detailId, bool alsoUnlinked,
                           bool insideTransaction = false);
// What the line pays: AMOUNTTOPAY summed over the timesheet's unpaid rows held by the line.
Decimal lineCommissionAmount(Session& s, std::uint32_t timesheetId, std::uint32_t detailId);

// ---- Special pay and the deduction line ----------------------------------------------------------
// The year's wages projected from the federal gross so far: yearToDate x 365 / the days of the year gone by,
// to cents; 0 on 1 January, when none has.
Decimal projectedAnnualWages(const Decimal& yearToDate, Date today);
// "Special Pay Considerations" of the taxable other-pay line in the PRTIMDET buffer (its employee in PREMP),
// edited in place and written by the caller; GLOBALRESPONSE 1 when closed with OK.
void UpdateSpecialPay(Session& s);
// The one-time deduction line form the timesheet form opens (GLOBALREQUEST 1, 2, 3 or 6; the line in
// PRTIMDET, the timesheet, its employee and batch in their buffers); it saves the line itself and answers
// in GLOBALRESPONSE. Deductions numbered above 255 are refused: the line holds the number in one byte.
void UpdatePRTimDetDeduct(Session& s);
// ---- Commission retrieval --------------------------------------------------------------------------
// "Retrieve Commission Amounts": the unpaid commissions of the timesheet's employee (PRTIMHD buffer) that
// the line in the PRTIMDET buffer may pay, tagged and untagged at once through the service above.
void RetrieveCommission(Session& s);
// The amount one commission (the ARINVC buffer) pays: request 2 changes it, 6 shows it.
void PartialCommission(Session& s);
// The plain update form of one ARINVC row (no entry fields: the row is written as it is in the buffer).
void UpdateARInvCPR(Session& s);

// The invoice a commission was earned on as the windows show it; blank and zero when it is missing.
struct CommissionInvoice {
    std::string customer;       // "(" + customer id + ") " + name
    std::string number;
    Date date;
    Decimal amount;
    std::string status;         // "Unposted", "Paid" or "Unpaid"
};
CommissionInvoice commissionInvoice(Session& s, const ARINVC& row);
// Sets what the row pays without touching its tag; only while `timesheetId` holds it (re-read in one
// transaction, like the calls above).
CommissionTag setCommissionAmount(Session& s, std::uint32_t commissionId, std::uint32_t timesheetId,
                                  Decimal amount);

} // namespace tespr
