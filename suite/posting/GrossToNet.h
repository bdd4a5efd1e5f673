// One employee's pay from gross to net: earnings by class, deductions and employer matches, fringes, the
// federal percentage method, Social Security, Medicare, FUTA, the state's unemployment, disability and
// income tax. Plain values in and out, no files: the posting reads the company's tables into these and
// writes what comes back, so every rule here is checked on its own against hand-worked cases.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Decimal.h"

namespace tespr::pay {

// A bracket of a withholding schedule: from `minimum` (annual dollars) upward at `percent`.
struct Bracket {
    Decimal minimum;
    Decimal percent;
};

// Tax on an annual amount over brackets taken in rising order, each charging its own span.
Decimal bracketTax(const std::vector<Bracket>& brackets, const Decimal& annual);

// The company's federal values (percent rates, annual limits) and its three federal schedules.
struct FederalValues {
    Decimal ssEmployeeRate, ssEmployerRate, ssLimit;
    Decimal mcRate, mcLimit;                  // mcLimit 0 = no limit
    Decimal mcAdditionalRate, mcAdditionalThreshold;
    Decimal futaRate, futaLimit;
    // A railroad payroll's Tier II, employee's and employer's, each to its own wage base; Tier I is Social
    // Security and Medicare as for everyone.
    bool railroad = false;
    Decimal tier2EmployeeRate, tier2EmployeeLimit, tier2EmployerRate, tier2EmployerLimit;
    Decimal singleAdjustment, marriedAdjustment;   // the form's step-1 adjustment when step 2 is not checked
    Decimal exemptionAmount;                  // per allowance of a form from before 2020
    bool roundToDollar = false;
    struct Schedules {
        std::vector<Bracket> standard, alternate;   // alternate: the step 2 box checked
    } single, married, headOfHousehold;
};

enum class FilingStatus { Single, Married, HeadOfHousehold };

// The employee's federal withholding form.
struct W4 {
    FilingStatus status = FilingStatus::Single;
    int year = 2020;                          // before 2020: allowances instead of steps 2 to 4(b)
    int allowances = 0;
    bool step2 = false;
    Decimal step3, step4a, step4b;            // annual amounts
    Decimal extra;                            // per check, dollars or percent of gross
    bool extraIsPercent = false;
    bool exempt = false;                      // no federal income tax withheld
};

// Federal income tax of one check by the percentage method for automated payroll: wages annualised over
// the pay periods, the form's adjustments, the schedule's tax, back to the period, less step 3, plus extra.
Decimal federalWithholding(const FederalValues& f, const W4& w4, const Decimal& wages, int periods,
                           const Decimal& gross);

// A state's withholding as its tax setup stores it.
struct StateTax {
    bool withholds = false;
    bool roundToDollar = false;
    bool cumulative = true;                   // brackets charge their own span; otherwise the whole at one rate
    bool standardIsPercent = false;
    Decimal standardAmount;                   // flat annual
    Decimal standardPercent, standardMin, standardMax;
    bool exemptionsFromTax = false;           // allowances reduce the tax (a credit) rather than the wages
    Decimal exemption1, exemption2, exemption3;
    std::vector<Bracket> brackets;
    int allowances = 0;
    Decimal extra;
    bool extraIsPercent = false;
    // Unemployment (employer and employee), disability and family leave (employee): percent rates and
    // annual wage bases (0 = no base). The employer's disability rate shares the employee's base.
    Decimal suiEmployerRate, suiEmployerLimit, suiEmployeeRate, suiEmployeeLimit;
    Decimal sdiRate, sdiLimit, sdiEmployerRate;
};

// The exemption value of n allowances: the first, the second, then each further one.
Decimal exemptionValue(const StateTax& t, int allowances);
Decimal stateWithholding(const StateTax& t, const Decimal& wages, int periods, const Decimal& gross);

// A locality's income tax as its setup stores it: on the gross wages of the lines worked there
// (annualised over the brackets when cumulative, else at the rate of the bracket they fall in), or a
// percent of the federal or state tax withheld.
struct LocalTax {
    std::string id;
    char base = 'G';                          // G gross, F federal tax, S state tax
    bool cumulative = true;
    std::vector<Bracket> brackets;
    Decimal extra;
    bool extraIsPercent = false;
    bool noStateTax = false;                  // those taxed here have no state tax withheld
};

// One timesheet line as the posting prices it.
enum class LineKind { Hours = 1, TaxableOther = 3, NonTaxableOther = 4, Salary = 6 };
struct PayLine {
    LineKind kind = LineKind::Hours;
    Decimal regHours, ovtHours, premHours;
    // Whether its hours are hours worked; other pay keeps there the units its amount was paid by, on which
    // no fringe by the hour is charged.
    bool worked = true;
    Decimal regRate, ovtRate, premRate;       // the line's own rates (overtime and double time already there)
    Decimal amount;                           // salary, other pay, piecework or tips on an hours line
    // Special withholding of the line's pay: 'N' none, 'C' at the rate its projected annual wages would
    // bear, 'S' the federal and state amounts given (0 meaning none). Either keeps the pay out of the
    // regular withholding.
    char special = 'N';
    Decimal projectedAnnual, federalAmount, stateAmount;
    bool noDeductions = false;                // kept out of the standard deductions' gross and hours
    std::size_t unemployment = 0;             // the state its unemployment is charged to: of PayInput's list
    Decimal tips;
    std::string locality, locality2;
    // Workers' compensation and liability insurance of the line's codes: percent of the line's gross
    // (a rate per 100 dollars of payroll), the employer's and the employee's.
    Decimal wcEmployerRate, wcEmployeeRate, lbEmployerRate, lbEmployeeRate;
    // Union fringes of the line's table.
    struct Fringe {
        int number = 0;
        // W per hour worked, a rate per class; H per hour paid, one rate; F flat, once a pay; P percent of
        // the earnings of each class; R every hour at a percent of the line's regular rate.
        char type = 'H';
        Decimal regRate, ovtRate, premRate;
        bool paidToEmployee = false, taxable = false;
    };
    std::vector<Fringe> fringes;
};

// A standard deduction or employer accrual of the employee, with the deduction's setup.
struct Deduction {
    int number = 0;
    enum class Kind { Flat, PercentOfGross, PercentOfNet, PerHour } kind = Kind::Flat;
    Decimal rate;
    Decimal limit;                            // 0 = none; the employee's, else the deduction's default
    bool limitOnGross = false;                // the year's gross reaching the limit stops it
    bool remainingBalance = false;            // the limit is a balance the deduction draws down
    Decimal notToExceed;                      // per check; 0 = none
    Decimal yearToDate;                       // deducted so far this year
    bool exemptFederal = false, exemptSS = false, exemptMC = false, exemptFUTA = false;
    bool exemptState = false, exemptSUI = false, exemptSDI = false;
    bool accrual = false;                     // employer's only: nothing is taken from the employee
    bool match = false;
    Decimal matchPercent;                     // of the amount deducted
    Decimal matchLimitPercent;                // of gross; 0 = none
};

struct YearToDate {
    Decimal gross, ssWages, mcWages, futaWages, suiWages, suiEmployeeWages, sdiWages;
};

// A state the check's unemployment is charged to: its rates and bases (as in StateTax) and the year's
// wages so far there.
struct Unemployment {
    std::string state;
    Decimal employerRate, employerLimit, employeeRate, employeeLimit;
    Decimal ytdWages, ytdEmployeeWages;
};

struct PayInput {
    int periods = 52;
    std::vector<PayLine> lines;
    std::vector<Deduction> deductions;
    YearToDate ytd;
    W4 w4;
    bool ficaExempt = false;
    StateTax state;
    // The unemployment states of the lines; none: all of it is the withholding state's, on the year's
    // unemployment wages of `ytd`.
    std::vector<Unemployment> unemployment;
    std::vector<LocalTax> localities;
};

struct DeductionTaken {
    int number = 0;
    Deduction::Kind kind = Deduction::Kind::Flat;
    Decimal amount, match;
    Decimal newLimit;                         // the balance left when the limit is a balance
};
struct FringeTaken {
    int number = 0;
    Decimal amount;
    bool paidToEmployee = false, taxable = false;
};
struct LocalTaken {
    std::string id;
    Decimal wages, tax;
};
struct LineResult {
    Decimal regEarnings, ovtEarnings, premEarnings, amount, gross, fringes, taxableFringes;
    // The line's own part of each fringe it earned, for the union transactions of its table.
    std::vector<std::pair<int, Decimal>> fringeParts;
    Decimal wcEmployer, wcEmployee, lbEmployer, lbEmployee;
    Decimal sdiEmployer;                      // the line's part of the employer's disability
    Decimal suiEmployee;                      // its part of the employee's unemployment
    Decimal suiWages, suiEmployer;            // its unemployment wages and the employer's tax on them
    Decimal specialState;                     // the state tax of its own special withholding
};

struct PayResult {
    std::vector<LineResult> lines;
    Decimal regHours, ovtHours, premHours;
    Decimal regEarnings, ovtEarnings, premEarnings;
    Decimal gross, nonTaxable, tips, taxableFringes;
    Decimal fedWages, ssWages, mcWages, futaWages, stateWages, suiWages, suiEmployeeWages, sdiWages;
    Decimal federal, ssWithheld, ssAccrued, mcWithheld, mcAccrued, futa;
    Decimal tier2Withheld, tier2Accrued;
    Decimal state, suiEmployer, suiEmployee, sdi, sdiEmployer;
    Decimal wcWithheld, wcAccrued, lbWithheld, lbAccrued;
    std::vector<LocalTaken> locals;           // in the order of the input's localities
    Decimal local;
    std::vector<DeductionTaken> deductions;
    std::vector<FringeTaken> fringes;
    Decimal deducted, employeeFringes, employerFringes;
    Decimal net;
};

// Where a posted line's local taxes go: its localities and the tax it carries for each.
struct LineTaxPlaces {
    std::string locality, locality2;
    Decimal localTax, local2Tax;
};

// The whole check. Money is cents, rounded half up where a tax or an amount is taken.
PayResult grossToNet(const FederalValues& f, const PayInput& in);

// Rounds to cents, half away from zero.
inline Decimal cents(const Decimal& d) { return d.round(2); }

namespace detail {
// `d` in whole cents, when it has no more than two places and is of a size whose products fit.
inline bool inCents(const Decimal& d, Decimal::Mantissa& c)
{
    constexpr Decimal::Mantissa most = Decimal::Mantissa(1'000'000'000'000'000'000);
    if (d.places() > 2)
        return false;
    c = d.places() == 2 ? d.mantissa() : d.mantissa() * (d.places() == 1 ? 10 : 100);
    return c < most && c > -most;
}
// a x w / sum in cents, rounded half away from zero (sum not zero).
inline Decimal::Mantissa centsPart(Decimal::Mantissa a, Decimal::Mantissa w, Decimal::Mantissa sum)
{
    Decimal::Mantissa n = a * w, q, r;
    if (sum < 0) {
        n = -n;
        sum = -sum;
    }
    q = n / sum;
    r = n % sum;
    if (2 * (r < 0 ? -r : r) >= sum)
        q += n < 0 ? -1 : 1;
    return q;
}
} // namespace detail

// Parts an amount of a check among items (its lines) by their weights (what the amount is figured on):
// each takes its cents of the amount in proportion, and the item of the largest weight (the last of
// equals) also what the rounding leaves, so the parts add up to the amount to the cent; an item of no
// weight takes none. `weight(i)` is item i's weight and `take(i, part)` adds its part. Answers false,
// parting nothing, when the weights add up to nothing.
template <class Weight, class Take>
bool partOut(const Decimal& amount, std::size_t items, Weight&& weight, Take&& take)
{
    using M = Decimal::Mantissa;
    if (amount.isZero())
        return true;
    // Money and hours are kept in cents: then the parts are whole numbers of them (a posting parts a
    // dozen amounts of every check), else decimals.
    M a = 0, sum = 0, heaviest = 0;
    bool cents = detail::inCents(amount, a);
    Decimal total, heaviestWeight;
    std::size_t largest = items;
    for (std::size_t i = 0; i < items; ++i) {
        const Decimal w = weight(i);
        if (w.isZero())
            continue;
        M c = 0;
        if (cents && detail::inCents(w, c)) {
            sum += c;
            if (largest == items || (c < 0 ? -c : c) >= heaviest) {
                largest = i;
                heaviest = c < 0 ? -c : c;
            }
            continue;
        }
        if (cents) {   // a weight of more places: start again in decimals
            cents = false;
            i = std::size_t(-1);
            total = heaviestWeight = Decimal();
            largest = items;
            continue;
        }
        total += w;
        if (largest == items || w.abs() >= heaviestWeight) {
            largest = i;
            heaviestWeight = w.abs();
        }
    }
    if (cents ? sum == 0 : total.isZero())
        return false;
    Decimal left = amount;
    for (std::size_t i = 0; i < items; ++i) {
        if (i == largest)
            continue;
        const Decimal w = weight(i);
        if (w.isZero())
            continue;
        Decimal part;
        if (M c = 0; cents && detail::inCents(w, c))
            part = Decimal::fromParts(detail::centsPart(a, c, sum), 2);
        else
            part = div(amount * w, total, 2);
        take(i, part);
        left -= part;
    }
    take(largest, left);
    return true;
}

} // namespace tespr::pay
