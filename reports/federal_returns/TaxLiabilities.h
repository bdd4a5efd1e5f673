// The Form 941 liabilities: the months of line 16 and the Schedule B days, filled from the posted checks
// of the quarter, their totals, the check of the liabilities against line 12 before printing, and the
// change of one day. Internal to reports/federal_returns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reports/federal_returns/FederalReturnFigures.h"

namespace tespr {

struct PRTRANS;

// The month of the quarter (1 to 3) a check dated `checkDate` is a liability of.
int liabilityMonth(Date checkDate);
// A check's liability: the income tax withheld and both halves of Social Security and Medicare.
Decimal checkLiability(const PRTRANS& t);
// Adds a liability to its month of line 16 and to its day of that month's Schedule B list.
void addLiability(FederalReturnFigures& f, Date checkDate, const Decimal& liability);
// Months and days back to 0, as a new quarter computation starts.
void clearLiabilities(FederalReturnFigures& f);

// The liabilities of one employee's paid checks of the figures' quarter and year (PRTRANS by employee; a
// check posted and not yet printed counts nowhere). True when one of them paid the pay period that holds
// the 12th of the quarter's third month: the employee counts on line 1.
bool addEmployeeLiabilities(Session& s, std::uint16_t employee, FederalReturnFigures& f);
// The same for one of the employee's checks, read with liabilityColumns() at least: its liability added
// when it is a paid check of the quarter, and `paidFor12th` set when it paid that pay period, of
// `periodDays` days (payPeriodDays()).
void addCheckLiability(const PRTRANS& t, int periodDays, FederalReturnFigures& f, bool& paidFor12th);
const std::vector<int>& liabilityColumns();
// The days of an employee's pay period, from his pay periods a year (PREMP:PayPeriods).
int payPeriodDays(const Decimal& payPeriods);

// The four Schedule B totals from the days; the Schedule B tab's caption with the quarter's total.
void ScheduleBTotals(FederalReturnFigures& f);
std::string scheduleBCaption(const FederalReturnFigures& f);

// After the quarter computation, a change of the deposit schedule and each day edit: the month total (for
// a schedule other than semiweekly), then the line amounts.
void liabilityView(FederalReturnFigures& f);

// The line amounts of Form 941 from what the lines hold: the rates, the totals, the balance due or the
// overpayment, and the month total.
void Form941LineAmounts(FederalReturnFigures& f);

// Before Form 941 is printed: with line 10 at 2,500.00 or more, a monthly or semiweekly depositor's
// liabilities must equal line 12. When they differ the clerk may cancel, or proceed with the difference put
// into line 7; a difference line 7 cannot hold is refused with a message. Then a semiweekly return's months
// are cleared, so that it prints with a full Schedule B only. False when the printing is not to go on
// (the figures are then as they were).
bool liabilitiesForPrint(Session& s, FederalReturnFigures& f);

// "Change Highlighted Day" of month `month` (1 to 3): the day in EditDailyTax, then the totals and the
// liability view.
void changeDay(Session& s, FederalReturnFigures& f, int month, int day);
// The window that changes one day's liability (ModDay, ModTaxAmount of the figures).
void EditDailyTax(Session& s, FederalReturnFigures& f);

} // namespace tespr
