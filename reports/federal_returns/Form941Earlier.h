// Form 941 in the layout of the quarters up to the first of 2020: single lines 11 (the research credit)
// and 13 (deposits) where the 2020 layout has 11a to 11d and 13a to 13g, and no lines 5a(i), 5a(ii) or 19
// to 25. The same figures, quarter computation and liabilities as the 2020 layout; its own keys in
// section "941" of forms.ini. Internal to reports/federal_returns.
#pragma once

#include "reports/federal_returns/FederalReturnFigures.h"

namespace tespr {

class Session;

struct Form941EarlierFigures {
    FederalReturnFigures f;
    Amount Mod941_11, Mod941_13;   // this layout's own lines
};

// The line amounts of this layout: the rates, 5e, 6 = 3 + 5e + 5f, 10 = 6 + 7 + 8 + 9, 12 = 10 - 11, the
// month total, and the balance due or the overpayment against line 13. The 2020 layout's own lines take no
// part (they are held at 0 in this layout's figures).
void Form941EarlierLineAmounts(Form941EarlierFigures& e);

// Section "941" with this layout's keys, in one rewrite under the file's lock and the designee PIN sealed;
// the 2020 layout's own keys stay as its last save left them. False when the file cannot be written.
bool SaveEarlierFigures(Session& s, const Form941EarlierFigures& e);
// Reads this layout's keys back (a missing key reads blank, zero or no date; a plain PIN as it stands), and
// rebuilds the month total and the Schedule B totals.
void RestoreEarlierFigures(Session& s, Form941EarlierFigures& e);

// Prints Form 941 of this layout: pages 1 and 2, Schedule B for a semiweekly depositor with liabilities,
// the 941-V voucher; the voucher alone when REPORTFILTER says "VoucherOnly".
void Print941(Session& s, Form941EarlierFigures& e);
// PRINT941@F: the figures of the last save, printed as they were saved.
void Print941(Session& s);

// The setup window "941 Form Setup" of this layout (UPDATE941LIMITS@F).
void Update941Limits(Session& s);

} // namespace tespr
