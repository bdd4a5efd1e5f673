// What the handwritten check form's parts share: the form's own values, its two line lists and the
// routines of its buttons, kept apart by concern (form, standard deductions, print and log, conversion).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/data/Records.h"
#include "platform/runtime/Decimal.h"
#include "platform/window/DetailList.h"
#include "platform/window/Form.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {

// Rows read through a buffer of their own, from the place `from` sets while `within` holds: the session's
// buffers hold the form's header and the lists' rows, which a walk over them would overwrite.
template <class R>
std::vector<R> rowsFrom(Session& s, KeyRef<R> key, const std::function<void(R&)>& from,
                        const std::function<bool(const R&)>& within)
{
    std::vector<R> out;
    Alias<R> a(s);
    clear(a);
    from(a);
    setAt(a, key);
    while (next(a) == err::None && within(a))
        out.push_back(a);
    return out;
}
inline std::vector<PRTIMDET> checkLines(Session& s, Long timesheetId)
{
    return rowsFrom<PRTIMDET>(
        s, PRTD::KEYTIMESHEETID, [timesheetId](PRTIMDET& d) { d.TIMESHEETID = timesheetId; },
        [timesheetId](const PRTIMDET& d) { return d.TIMESHEETID == timesheetId; });
}
inline std::vector<PRHCKDET> checkDeductionRows(Session& s, Long timesheetId)
{
    return rowsFrom<PRHCKDET>(
        s, PRHCD::KEYTIMESHEETID, [timesheetId](PRHCKDET& d) { d.TIMESHEETID = timesheetId; },
        [timesheetId](const PRHCKDET& d) { return d.TIMESHEETID == timesheetId; });
}

struct HandCheckForm {
    Session& s;
    FormWindow& w;
    PRTIMHD& PRTH;
    int request;

    std::string EnteredEmployee;
    std::string fullName;                 // the name drop list's value
    std::vector<EmployeeNameRow> names;
    Decimal DEDTOTAL, DISTTOTAL, EMPLOYEEPAIDSUTA, EMPLOYEEPAIDWC, EMPLOYEEPAIDLB, GROSSPAY;
    bool severalNamesMatched = false;
    bool convertedFromTimesheet = false;
    bool printed = false;                 // Print Check stored the header: it stays whatever comes after
    std::shared_ptr<DetailList> deductions, distribution;
    std::function<void()> watchHeader;    // the stored header is the one a change now starts from
};

// Form.
void showHandCheckTotals(HandCheckForm& f);      // the two lists' totals and the gross pay, worked out again
void recalcNetPay(HandCheckForm& f);
// The check number used already: an unvoided posted check (any paid state) or another 'H' header of any
// batch. Asks whether to keep it; false (the number cleared, the focus on it) when the user says No.
bool checkNumberAccepted(HandCheckForm& f);
// A new check's employee has no other header in the batch but timesheets (a batch holds one check, void
// or voided timesheet per employee). Asked again at OK and Print Check, since another clerk may have
// saved one meanwhile; false says so, clears the employee and puts the focus on it.
bool employeeFreeInBatch(HandCheckForm& f);

// Standard deductions into the deduction lines.
void retrieveStandardDeductions(HandCheckForm& f);

// Print Check, the instant check's log row and the next check number; the checks OK shares with it.
bool requiredHeaderFields(HandCheckForm& f, const char* caption);
bool grossMatchesDistribution(HandCheckForm& f);
void printHandCheck(HandCheckForm& f);
std::string instantCheckLogText(Session& s, const PRTIMHD& h);
bool handCheckOkChecks(HandCheckForm& f);

// A timesheet made into a handwritten check; the form's pending work, undone unless the check is saved.
void convertTimesheet(HandCheckForm& f);

} // namespace tespr
