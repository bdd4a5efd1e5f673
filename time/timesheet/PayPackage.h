// Pay packages applied to a timesheet: the quantities and job the "Apply Pay Package" window keeps per
// session, and the lines a package writes into the timesheet in the header buffer.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"
#include "suite/tesdata/PRPAYITM.h"

namespace tespr {

class Session;

struct PayPackageState {
    Dec<7, 2> PAYPAKHOURS, PAYPAKDAYS, PAYPAKWEEKS;
    Dec<9, 2> PAYPAKMILEAGE;
    // Sums of the rates of the package's items per unit: shown only, each line takes its item's own rate.
    Dec<11, 3> PAYPAKHOURRATE, PAYPAKDAYRATE, PAYPAKWEEKRATE, PAYPAKMILEAGERATE;
    Str<10> JobID;              // kept from one opening to the next
    int PayPakResult = 0;       // 0 nothing written, 1 salary lines only, 2 other-pay lines only, 3 both
};
PayPackageState& payPackage(Session& s);

// How an item shows in the package tree: "Per diem - 45.00 per Day".
std::string payItemText(const PRPAYITM& item);

// The package's items in their order.
std::vector<PRPAYITM> payItems(Session& s, ULong packageId);

struct PayPackageOutcome {
    bool written = false;               // false: refused, nothing written
    int lines = 0;
    std::vector<std::string> skipped;   // items left out because their pay type is gone
};

// Writes one line per item of the package into the timesheet in the PRTIMHD buffer, for the employee in
// the PREMP buffer, at the quantities and job of the session's state, all in one transaction. Refuses with
// a message, writing nothing, when a figure does not fit its line or a line would go to a closed job; an
// item whose pay type is gone is left out and named in a message. Sets PayPakResult.
PayPackageOutcome applyPayPackage(Session& s, ULong packageId);

} // namespace tespr
