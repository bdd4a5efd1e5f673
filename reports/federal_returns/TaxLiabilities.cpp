// The Form 941 liabilities by month and day: filled from the paid checks of the quarter, totalled, and
// checked against line 12 before the return is printed.
#include "reports/federal_returns/TaxLiabilities.h"

#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Control.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace {

const Decimal printCheckFrom = Decimal(2500);

std::string dollars(const Decimal& d) { return trim(format(d, "@n$-19.2")); }

// Returns a reference so that callers can add to the month or clear it in place. Whatever is not 1
// or 2 lands on month 3, so callers must pass 1 to 3.
Amount& monthOf(FederalReturnFigures& f, int month)
{
    return month == 1 ? f.Mod941_16_1 : month == 2 ? f.Mod941_16_2 : f.Mod941_16_3;
}

} // namespace

// The month's place in its quarter, from 1 to 3: October gives 9 % 3 + 1 = 1 and December 11 % 3 +
// 1 = 3.
int liabilityMonth(Date checkDate) { return (checkDate.month() - 1) % 3 + 1; }

Decimal checkLiability(const PRTRANS& t)
{
    return t.Federal.value() + t.SSWithheld.value() + t.SSAccrued.value() + t.MCWithheld.value() + t.MCAccrued.value();
}

void addLiability(FederalReturnFigures& f, Date checkDate, const Decimal& liability)
{
    const int month = liabilityMonth(checkDate);
    monthOf(f, month) += liability;
    f.days[static_cast<std::size_t>(month - 1)][checkDate.day()].amount += liability;
}

// Empties the months and the daily amounts but keeps each row's day number. The stored totals keep
// their old values until ScheduleBTotals and Form941LineAmounts run again.
void clearLiabilities(FederalReturnFigures& f)
{
    for (int m = 1; m <= 3; ++m)
        monthOf(f, m) = 0;
    for (auto& list : f.days)
        for (auto& row : list.rows)
            row.amount = 0;
}

// Adding half the divisor rounds to the nearest day: 53 periods give 390 / 53 = 7, where plain
// division would give 6. Zero or a negative count falls back to a week.
int payPeriodDays(const Decimal& payPeriods)
{
    const long long periods = std::stoll(payPeriods.truncate(0).toString());
    // A year of 364 days shared out: 7 for weekly, 14 bi-weekly, 15 semi-monthly, 30 monthly.
    return periods > 0 ? static_cast<int>((364 + periods / 2) / periods) : 7;
}

// The list is built once and shared. A check field that addCheckLiability or checkLiability starts
// to read must be added here too, because the rows are fetched with these columns only.
const std::vector<int>& liabilityColumns()
{
    // The checks' few fields this reads, not their wide records.
    static const std::vector<int> fields =
        columnsOf(&PRTRANS::EmployeeID, &PRTRANS::Paid, &PRTRANS::CheckDate, &PRTRANS::PeriodEndDate, &PRTRANS::Federal,
                  &PRTRANS::SSWithheld, &PRTRANS::SSAccrued, &PRTRANS::MCWithheld, &PRTRANS::MCAccrued);
    return fields;
}

void addCheckLiability(const PRTRANS& t, int periodDays, FederalReturnFigures& f, bool& paidFor12th)
{
    // A voided check and its reversal both count: together they add nothing.
    if (t.Paid == 0 || t.CheckDate.year() != f.ModYear || (t.CheckDate.month() + 2) / 3 != f.ModQuarter)
        return;
    addLiability(f, t.CheckDate, checkLiability(t));
    // The pay period that holds the 12th ends on it or within one period after it, whatever the frequency.
    if (!paidFor12th && t.PeriodEndDate.dayNumber() != 0) {
        // The month is the last of the quarter, and the year is that of the period, not of the
        // check. For a weekly employee in quarter 1, periods ending from 12 to 18 March count and
        // one ending on 19 March does not.
        const Date twelfth = Date::fromYmd(t.PeriodEndDate.year(), 3 * f.ModQuarter, 12);
        paidFor12th = t.PeriodEndDate >= twelfth && t.PeriodEndDate < twelfth + periodDays;
    }
}

// Adds one employee's checks to what the figures already hold, so a refill must start from
// clearLiabilities. The result tells whether one of those checks covered the 12th.
bool addEmployeeLiabilities(Session& s, std::uint16_t employee, FederalReturnFigures& f)
{
    Alias<PREMP> e(s);
    e.fileBuffer().columns = columnsOf(&PREMP::EmployeeID, &PREMP::PayPeriods);
    e.EmployeeID = employee;
    // An employee record that can't be read yields a zero count, which payPeriodDays turns into 7
    // days.
    const int periodDays = payPeriodDays(get(e, PRE::KEYEMPLOYEEID) == err::None ? e.PayPeriods.value() : Decimal());
    bool paidFor12th = false;
    eachNarrowedRow(s, PRTR::KEYEMPLOYEEID, liabilityColumns(),
                    [&](const PRTRANS& t) { addCheckLiability(t, periodDays, f, paidFor12th); }, employee);
    return paidFor12th;
}

// These totals are stored, not worked out on demand, so this must run after a daily amount changes
// and before the caption or the print check reads them.
void ScheduleBTotals(FederalReturnFigures& f)
{
    f.ModATotal = f.days[0].total();
    f.ModBTotal = f.days[1].total();
    f.ModCTotal = f.days[2].total();
    f.ModABCTotal = f.ModATotal.value() + f.ModBTotal.value() + f.ModCTotal.value();
}

std::string scheduleBCaption(const FederalReturnFigures& f)
{
    std::string caption = "ScheduleB - Daily Tax Liability";
    if (!f.ModABCTotal.isZero())
        caption += " (" + trim(format(f.ModABCTotal.value(), "@n-19.2b")) + ")";
    return caption;
}

void liabilityView(FederalReturnFigures& f)
{
    if (f.DepositSchedule != 'S')
        f.Mod941_16T = f.Mod941_16_1.value() + f.Mod941_16_2.value() + f.Mod941_16_3.value();
    Form941LineAmounts(f);
}

void Form941LineAmounts(FederalReturnFigures& f)
{
    // Each product is stored to the cent, half a cent away from zero; sums and differences are exact.
    f.Mod941_5a2 = f.Mod941_5a1.value() * Decimal("0.124");
    f.Mod941_5ai2 = f.Mod941_5ai1.value() * Decimal("0.062");
    f.Mod941_5aii2 = f.Mod941_5aii1.value() * Decimal("0.062");
    f.Mod941_5b2 = f.Mod941_5b1.value() * Decimal("0.124");
    f.Mod941_5c2 = f.Mod941_5c1.value() * Decimal("0.029");
    f.Mod941_5d2 = f.Mod941_5d1.value() * Decimal("0.009");
    f.Mod941_5e = f.Mod941_5a2.value() + f.Mod941_5ai2.value() + f.Mod941_5aii2.value() + f.Mod941_5b2.value() +
                  f.Mod941_5c2.value() + f.Mod941_5d2.value();
    f.Mod941_6 = f.Mod941_3.value() + f.Mod941_5e.value() + f.Mod941_5f.value();
    f.Mod941_10 = f.Mod941_6.value() + f.Mod941_7.value() + f.Mod941_8.value() + f.Mod941_9.value();
    f.Mod941_11d = f.Mod941_11a.value() + f.Mod941_11b.value() + f.Mod941_11c.value();
    f.Mod941_12 = f.Mod941_10.value() - f.Mod941_11d.value();
    f.Mod941_13e = f.Mod941_13a.value() + f.Mod941_13b.value() + f.Mod941_13c.value() + f.Mod941_13d.value();
    f.Mod941_13g = f.Mod941_13e.value() - f.Mod941_13f.value();
    f.Mod941_16T = f.Mod941_16_1.value() + f.Mod941_16_2.value() + f.Mod941_16_3.value();
    if (f.Mod941_12 > f.Mod941_13g) {
        f.Mod941_14 = f.Mod941_12.value() - f.Mod941_13g.value();
        f.Mod941_15 = 0;
    } else {
        f.Mod941_15 = f.Mod941_13g.value() - f.Mod941_12.value();
        f.Mod941_14 = 0;
    }
}

bool liabilitiesForPrint(Session& s, FederalReturnFigures& f)
{
    if (f.Mod941_10 >= printCheckFrom && (f.DepositSchedule == 'M' || f.DepositSchedule == 'S')) {
        const bool monthly = f.DepositSchedule == 'M';
        if (!monthly)
            ScheduleBTotals(f);
        const Decimal liabilities = monthly ? f.Mod941_16T.value() : f.ModABCTotal.value();
        const Decimal d = liabilities - f.Mod941_12.value();
        if (!d.isZero()) {
            const std::string text =
                std::string(monthly ? "The figure in Line 12 must match the total Tax Liability from Line 16. |The "
                                      "situation can be corrected by modifying Lines 1-11 or changing |liability "
                                      "totals for Months 1-3 in Line 16.||"
                                    : "The figure in Line 12 must match the total of all tax liabilities on the|"
                                      "Schedule B. The situation can be corrected by modifying Lines 1-11|or "
                                      "changing individual liability amounts on the Schedule B.||") +
                "If the difference is small, it may be due to rounding, and the amount |can be entered in Line 7 "
                "Fractions of Cents.||The program can automatically put the difference of " + dollars(d) +
                " into |Line 7 and proceed with the printing.|";
            // Proceed is the second button; another answer leaves the figures uncorrected and
            // stops the printing.
            if (message(s, text, "Totals Do Not Match", Icon::Exclamation, "&Cancel|Proceed", 1) != 2)
                return false;
            const Decimal line7 = f.Mod941_7.value() + d;
            if (!fitsDecimalField(line7, decltype(f.Mod941_7)::digits, decltype(f.Mod941_7)::places)) {
                // Line 7 holds fractions of cents: a difference it cannot hold is no rounding to put there.
                message(s,
                        "Line 7 can hold at most 999.99 either way, and the difference of " + dollars(d) +
                            " would make it " + dollars(line7) +
                            ".||Correct Lines 1-11 or the tax liabilities, then print again.",
                        "Line 7 Too Large", Icon::Exclamation);
                return false;
            }
            f.Mod941_7 = line7;
            Form941LineAmounts(f);
        }
    }
    if (f.DepositSchedule == 'S') {
        // A semiweekly return prints its liabilities on Schedule B alone.
        for (int m = 1; m <= 3; ++m)
            monthOf(f, m) = 0;
        f.Mod941_16T = 0;
        // Needed here as well, because a semiweekly return below the threshold skips the check
        // above and its Schedule B totals would not be refreshed.
        ScheduleBTotals(f);
    }
    return true;
}

void changeDay(Session& s, FederalReturnFigures& f, int month, int day)
{
    auto& row = f.days[static_cast<std::size_t>(month - 1)][day];
    // ModDay and ModTaxAmount carry the row to EditDailyTax, and the amount comes back in the same
    // field. The row has to be updated before the totals are taken, or they would still show the
    // old amount.
    f.ModDay = row.day;
    f.ModTaxAmount = row.amount;
    EditDailyTax(s, f);
    row.amount = f.ModTaxAmount;
    ScheduleBTotals(f);
    liabilityView(f);
}

} // namespace tespr
