// Gross to net for one check. The order matters and is the usual one: earnings and fringes first, then the
// deductions that lower taxable wages (a 401(k) lowers income-tax wages only, a section 125 plan all of
// them), then the taxes on the wages each tax sees, then the deductions taken from what is left.
#include "suite/posting/GrossToNet.h"

#include "suite/posting/Posting.h"

#include <algorithm>

namespace tespr {

std::optional<Decimal> periodHourLimit(int weeklyLimit, int payPeriods)
{
    if (weeklyLimit == 0 || weeklyLimit == 999 || payPeriods <= 0)
        return std::nullopt;
    return Decimal(weeklyLimit) * Decimal(52) / Decimal(payPeriods);
}

} // namespace tespr

namespace tespr::pay {

namespace {

const Decimal zeroAmount;
const Decimal hundred(100);

Decimal atLeastZero(const Decimal& d) { return d.sign() < 0 ? zeroAmount : d; }
Decimal percentOf(const Decimal& base, const Decimal& percent) { return base * percent / hundred; }

// What is left of an annual base after this year's wages so far; no base (0) leaves all of it.
Decimal underBase(const Decimal& wages, const Decimal& base, const Decimal& ytd)
{
    if (base.isZero())
        return wages;
    return std::min(wages, atLeastZero(base - ytd));
}

// The employee's deduction as its limits allow: per check, the year's limit or the balance left, and
// none at all once the year's gross has reached a limit on gross.
Decimal limited(const Deduction& d, Decimal amount, const YearToDate& ytd, Decimal& newLimit)
{
    amount = atLeastZero(cents(amount));
    if (d.notToExceed.sign() > 0)
        amount = std::min(amount, d.notToExceed);
    newLimit = d.limit;
    // A balance of 0 is a loan repaid, never "no limit".
    if (d.remainingBalance) {
        amount = std::min(amount, atLeastZero(d.limit));
        newLimit = d.limit - amount;
        return amount;
    }
    if (d.limit.sign() <= 0)
        return amount;
    if (d.limitOnGross) {
        if (ytd.gross >= d.limit)
            amount = zeroAmount;
    } else {
        amount = std::min(amount, atLeastZero(d.limit - d.yearToDate));
    }
    return amount;
}

} // namespace

Decimal bracketTax(const std::vector<Bracket>& brackets, const Decimal& annual)
{
    // Tables come in ascending order; any other order is put right, rows of one minimum kept as they came.
    const auto below = [](const Bracket& a, const Bracket& b) { return a.minimum < b.minimum; };
    std::vector<Bracket> sorted;
    if (!std::is_sorted(brackets.begin(), brackets.end(), below)) {
        sorted = brackets;
        std::stable_sort(sorted.begin(), sorted.end(), below);
    }
    const std::vector<Bracket>& rows = sorted.empty() ? brackets : sorted;
    Decimal tax;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (annual <= rows[i].minimum)
            break;
        Decimal top = i + 1 < rows.size() ? std::min(annual, rows[i + 1].minimum) : annual;
        tax += percentOf(top - rows[i].minimum, rows[i].percent);
    }
    return tax;
}

Decimal federalWithholding(const FederalValues& f, const W4& w4, const Decimal& wages, int periods,
                           const Decimal& gross)
{
    if (w4.exempt || periods <= 0)
        return zeroAmount;
    const Decimal n(periods);
    const bool newForm = w4.year >= 2020;
    Decimal adjusted = wages * n;
    if (newForm) {
        adjusted += w4.step4a;
        adjusted -= w4.step4b;
        if (!w4.step2)
            adjusted -= w4.status == FilingStatus::Married ? f.marriedAdjustment : f.singleAdjustment;
    } else {
        adjusted -= f.exemptionAmount * Decimal(w4.allowances);
    }
    adjusted = atLeastZero(adjusted);

    const auto& schedules = w4.status == FilingStatus::Married          ? f.married
                            : w4.status == FilingStatus::HeadOfHousehold && newForm ? f.headOfHousehold
                                                                          : f.single;
    const auto& table = newForm && w4.step2 ? schedules.alternate : schedules.standard;
    Decimal tentative = div(bracketTax(table, adjusted), n, 16);
    if (newForm)
        tentative -= div(w4.step3, n, 16);
    tentative = atLeastZero(tentative);
    tentative = f.roundToDollar ? tentative.round(0).rescale(2) : cents(tentative);
    Decimal extra = w4.extraIsPercent ? cents(percentOf(gross, w4.extra)) : w4.extra;
    return atLeastZero(tentative + extra);
}

Decimal exemptionValue(const StateTax& t, int allowances)
{
    Decimal v;
    if (allowances >= 1)
        v += t.exemption1;
    if (allowances >= 2)
        v += t.exemption2;
    if (allowances >= 3)
        v += t.exemption3 * Decimal(allowances - 2);
    return v;
}

Decimal stateWithholding(const StateTax& t, const Decimal& wages, int periods, const Decimal& gross)
{
    if (!t.withholds || periods <= 0)
        return zeroAmount;
    const Decimal n(periods);
    const Decimal annual = wages * n;
    Decimal standard = t.standardAmount;
    if (t.standardIsPercent) {
        standard = percentOf(annual, t.standardPercent);
        if (t.standardMin.sign() > 0)
            standard = std::max(standard, t.standardMin);
        if (t.standardMax.sign() > 0)
            standard = std::min(standard, t.standardMax);
    }
    const Decimal exemptions = exemptionValue(t, t.allowances);
    Decimal taxable = annual - standard;
    if (!t.exemptionsFromTax)
        taxable -= exemptions;
    taxable = atLeastZero(taxable);

    Decimal tax;
    if (t.cumulative) {
        tax = bracketTax(t.brackets, taxable);
    } else {
        // The whole amount at the rate of the bracket it falls in.
        Decimal rate;
        for (auto& b : t.brackets)
            if (taxable > b.minimum && b.percent > rate)
                rate = b.percent;
        tax = percentOf(taxable, rate);
    }
    if (t.exemptionsFromTax)
        tax = atLeastZero(tax - exemptions);
    Decimal perCheck = div(tax, n, 16);
    perCheck = t.roundToDollar ? perCheck.round(0).rescale(2) : cents(perCheck);
    Decimal extra = t.extraIsPercent ? cents(percentOf(gross, t.extra)) : t.extra;
    return atLeastZero(perCheck + extra);
}

PayResult grossToNet(const FederalValues& f, const PayInput& in)
{
    PayResult r;

    // Earnings, line by line, each class at the line's own rate.
    for (const auto& l : in.lines) {
        LineResult lr;
        if (l.kind == LineKind::Hours) {
            lr.regEarnings = cents(l.regHours * l.regRate);
            lr.ovtEarnings = cents(l.ovtHours * l.ovtRate);
            lr.premEarnings = cents(l.premHours * l.premRate);
            r.regHours += l.regHours;
            r.ovtHours += l.ovtHours;
            r.premHours += l.premHours;
        }
        lr.amount = cents(l.amount);
        lr.gross = lr.regEarnings + lr.ovtEarnings + lr.premEarnings + lr.amount;
        r.regEarnings += lr.regEarnings;
        r.ovtEarnings += lr.ovtEarnings;
        r.premEarnings += lr.premEarnings;
        r.gross += lr.gross;
        if (l.kind == LineKind::NonTaxableOther)
            r.nonTaxable += lr.gross;
        r.tips += cents(l.tips);
        lr.wcEmployer = cents(percentOf(lr.gross, l.wcEmployerRate));
        lr.wcEmployee = cents(percentOf(lr.gross, l.wcEmployeeRate));
        lr.lbEmployer = cents(percentOf(lr.gross, l.lbEmployerRate));
        lr.lbEmployee = cents(percentOf(lr.gross, l.lbEmployeeRate));
        r.wcAccrued += lr.wcEmployer;
        r.wcWithheld += lr.wcEmployee;
        r.lbAccrued += lr.lbEmployer;
        r.lbWithheld += lr.lbEmployee;

        for (const auto& fr : l.fringes) {
            const Decimal reg = l.worked ? l.regHours : zeroAmount, ovt = l.worked ? l.ovtHours : zeroAmount,
                          prem = l.worked ? l.premHours : zeroAmount;
            const Decimal hours = reg + ovt + prem;
            Decimal amount;
            switch (fr.type) {
            case 'W': amount = reg * fr.regRate + ovt * fr.ovtRate + prem * fr.premRate; break;
            case 'P':
                amount = percentOf(lr.regEarnings + lr.amount, fr.regRate) + percentOf(lr.ovtEarnings, fr.ovtRate) +
                         percentOf(lr.premEarnings, fr.premRate);
                break;
            case 'R': amount = hours * percentOf(l.regRate, fr.regRate); break;
            case 'F':
                // Once a pay, however many lines carry the fringe.
                if (std::any_of(r.fringes.begin(), r.fringes.end(), [&](auto& t) { return t.number == fr.number; }))
                    continue;
                amount = fr.regRate;
                break;
            default: amount = hours * fr.regRate; break;   // H: every hour paid at one rate
            }
            amount = cents(amount);
            if (amount.isZero())
                continue;
            lr.fringes += amount;
            lr.fringeParts.emplace_back(fr.number, amount);
            auto at = std::find_if(r.fringes.begin(), r.fringes.end(), [&](auto& t) { return t.number == fr.number; });
            if (at == r.fringes.end())
                at = r.fringes.insert(r.fringes.end(), FringeTaken{fr.number, zeroAmount, fr.paidToEmployee, fr.taxable});
            at->amount += amount;
            if (fr.paidToEmployee)
                r.employeeFringes += amount;
            else
                r.employerFringes += amount;
            if (fr.taxable) {
                r.taxableFringes += amount;
                lr.taxableFringes += amount;
            }
        }
        r.lines.push_back(lr);
    }

    // What each tax may see before deductions: cash pay that is taxable, reported tips and taxable fringes.
    const Decimal taxable = r.gross - r.nonTaxable + r.tips + r.taxableFringes;
    // The standard deductions see the pay of the lines not kept out of them.
    Decimal hours = r.regHours + r.ovtHours + r.premHours, deductionGross = r.gross;
    for (std::size_t i = 0; i < in.lines.size(); ++i)
        if (in.lines[i].noDeductions) {
            deductionGross -= r.lines[i].gross;
            if (in.lines[i].kind == LineKind::Hours)
                hours -= in.lines[i].regHours + in.lines[i].ovtHours + in.lines[i].premHours;
        }

    // Deductions figured on gross or hours come first; those on net wait for the taxes.
    Decimal exemptFed, exemptSS, exemptMC, exemptFUTA, exemptState, exemptSUI, exemptSDI;
    std::vector<std::size_t> onNet;
    for (std::size_t i = 0; i < in.deductions.size(); ++i) {
        const auto& d = in.deductions[i];
        Decimal amount;
        switch (d.kind) {
        case Deduction::Kind::Flat: amount = d.rate; break;
        case Deduction::Kind::PercentOfGross: amount = percentOf(deductionGross, d.rate); break;
        case Deduction::Kind::PerHour: amount = hours * d.rate; break;
        case Deduction::Kind::PercentOfNet: onNet.push_back(i); continue;
        }
        DeductionTaken t{d.number, d.kind};
        t.amount = limited(d, amount, in.ytd, t.newLimit);
        if (d.match || d.accrual) {
            t.match = d.accrual ? t.amount : cents(percentOf(t.amount, d.matchPercent));
            if (d.matchLimitPercent.sign() > 0)
                t.match = std::min(t.match, cents(percentOf(r.gross, d.matchLimitPercent)));
        }
        if (d.accrual)
            t.amount = zeroAmount;
        if (d.exemptFederal) exemptFed += t.amount;
        if (d.exemptSS) exemptSS += t.amount;
        if (d.exemptMC) exemptMC += t.amount;
        if (d.exemptFUTA) exemptFUTA += t.amount;
        if (d.exemptState) exemptState += t.amount;
        if (d.exemptSUI) exemptSUI += t.amount;
        if (d.exemptSDI) exemptSDI += t.amount;
        r.deductions.push_back(t);
    }

    r.fedWages = atLeastZero(taxable - exemptFed);
    r.stateWages = atLeastZero(taxable - exemptState);
    const Decimal ssBase = in.ficaExempt ? zeroAmount : atLeastZero(taxable - exemptSS);
    const Decimal mcBase = in.ficaExempt ? zeroAmount : atLeastZero(taxable - exemptMC);

    // Lines with special withholding: their own tax, the rest withheld as usual.
    Decimal specialGross, specialFederal, specialState;
    for (std::size_t i = 0; i < in.lines.size(); ++i) {
        const auto& l = in.lines[i];
        if ((l.special != 'C' && l.special != 'S') || l.kind == LineKind::NonTaxableOther)
            continue;
        const Decimal pay = r.lines[i].gross;
        specialGross += pay;
        if (l.special == 'S') {
            specialFederal += l.federalAmount;
            r.lines[i].specialState = l.stateAmount;
        } else if (l.projectedAnnual.sign() > 0 && in.periods > 0) {
            // The rate the projected year's wages bear per check, without the form's extra amounts.
            const Decimal perCheck = div(l.projectedAnnual, Decimal(in.periods), 16);
            W4 w4 = in.w4;
            w4.extra = zeroAmount;
            StateTax st = in.state;
            st.extra = zeroAmount;
            const Decimal fed = federalWithholding(f, w4, perCheck, in.periods, perCheck);
            const Decimal state = stateWithholding(st, perCheck, in.periods, perCheck);
            specialFederal += cents(div(pay * fed, perCheck, 16));
            r.lines[i].specialState = cents(div(pay * state, perCheck, 16));
        }
        specialState += r.lines[i].specialState;
    }
    r.federal = federalWithholding(f, in.w4, atLeastZero(r.fedWages - specialGross), in.periods, r.gross - specialGross) +
                specialFederal;

    r.ssWages = underBase(ssBase, f.ssLimit, in.ytd.ssWages);
    r.ssWithheld = cents(percentOf(r.ssWages, f.ssEmployeeRate));
    r.ssAccrued = cents(percentOf(r.ssWages, f.ssEmployerRate));

    r.mcWages = underBase(mcBase, f.mcLimit, in.ytd.mcWages);
    r.mcAccrued = cents(percentOf(r.mcWages, f.mcRate));
    // The additional Medicare tax is the employee's alone, on the year's wages above the threshold.
    const Decimal over = std::min(r.mcWages, atLeastZero(in.ytd.mcWages + r.mcWages -
                                                          std::max(f.mcAdditionalThreshold, in.ytd.mcWages)));
    r.mcWithheld = r.mcAccrued + cents(percentOf(over, f.mcAdditionalRate));

    // Tier II compensation is what Tier I taxes; the year's Social Security wages tell how much of its
    // (lower) wage bases is used.
    if (f.railroad) {
        r.tier2Withheld = cents(percentOf(underBase(ssBase, f.tier2EmployeeLimit, in.ytd.ssWages), f.tier2EmployeeRate));
        r.tier2Accrued = cents(percentOf(underBase(ssBase, f.tier2EmployerLimit, in.ytd.ssWages), f.tier2EmployerRate));
    }

    r.futaWages = underBase(atLeastZero(taxable - exemptFUTA), f.futaLimit, in.ytd.futaWages);
    r.futa = cents(percentOf(r.futaWages, f.futaRate));

    const auto& st = in.state;
    r.state = stateWithholding(st, atLeastZero(r.stateWages - specialGross), in.periods, r.gross - specialGross) +
              (st.withholds ? specialState : zeroAmount);
    const Decimal suiBase = atLeastZero(taxable - exemptSUI);
    const auto taxablePay = [&](std::size_t i) {
        return in.lines[i].kind == LineKind::NonTaxableOther ? zeroAmount : r.lines[i].gross;
    };
    if (in.unemployment.empty()) {
        r.suiWages = underBase(suiBase, st.suiEmployerLimit, in.ytd.suiWages);
        r.suiEmployer = cents(percentOf(r.suiWages, st.suiEmployerRate));
        r.suiEmployeeWages = underBase(suiBase, st.suiEmployeeLimit, in.ytd.suiEmployeeWages);
        r.suiEmployee = cents(percentOf(r.suiEmployeeWages, st.suiEmployeeRate));
    } else {
        // Each state's unemployment on the wages of the lines charged to it, to its own base: the wages
        // each tax sees parted among the lines by their taxable pay (all to the first line's state when no
        // line has any), then each state's capped and taxed at its rates.
        const std::size_t states = in.unemployment.size();
        const auto stateOf = [&](std::size_t i) { return std::min(in.lines[i].unemployment, states - 1); };
        std::vector<Decimal> base(states), lineBase(in.lines.size());
        if (!partOut(suiBase, in.lines.size(), taxablePay, [&](std::size_t i, const Decimal& d) { lineBase[i] += d; }))
            base[in.lines.empty() ? 0 : stateOf(0)] += suiBase;
        for (std::size_t i = 0; i < in.lines.size(); ++i)
            base[stateOf(i)] += lineBase[i];
        for (std::size_t g = 0; g < states; ++g) {
            const Unemployment& u = in.unemployment[g];
            const Decimal wages = underBase(base[g], u.employerLimit, u.ytdWages);
            const Decimal employer = cents(percentOf(wages, u.employerRate));
            const Decimal employeeWages = underBase(base[g], u.employeeLimit, u.ytdEmployeeWages);
            const Decimal employee = cents(percentOf(employeeWages, u.employeeRate));
            r.suiWages += wages;
            r.suiEmployer += employer;
            r.suiEmployeeWages += employeeWages;
            r.suiEmployee += employee;
            // The state's lines carry its figures, by their part of its wages (its first line, when they
            // earned none of them).
            const auto ofState = [&](std::size_t i) { return stateOf(i) == g ? lineBase[i] : zeroAmount; };
            const auto toLines = [&](const Decimal& amount, auto&& weight, Decimal LineResult::*figure) {
                if (partOut(amount, in.lines.size(), weight, [&](std::size_t i, const Decimal& d) { r.lines[i].*figure += d; }))
                    return;
                for (std::size_t i = 0; i < in.lines.size(); ++i)
                    if (stateOf(i) == g) {
                        r.lines[i].*figure += amount;
                        return;
                    }
            };
            toLines(wages, ofState, &LineResult::suiWages);
            toLines(employer, [&](std::size_t i) { return stateOf(i) == g ? r.lines[i].suiWages : zeroAmount; },
                    &LineResult::suiEmployer);
            toLines(employee, ofState, &LineResult::suiEmployee);
        }
    }
    r.sdiWages = underBase(atLeastZero(taxable - exemptSDI), st.sdiLimit, in.ytd.sdiWages);
    r.sdi = cents(percentOf(r.sdiWages, st.sdiRate));
    // The employer's disability on the same capped wages.
    r.sdiEmployer = cents(percentOf(r.sdiWages, st.sdiEmployerRate));
    // The lines carry the employer's disability and the employee's unemployment: each parted among the
    // taxable lines by their pay (a check charged to several unemployment states parted its own above).
    partOut(r.sdiEmployer, in.lines.size(), taxablePay, [&](std::size_t i, const Decimal& d) { r.lines[i].sdiEmployer += d; });
    if (in.unemployment.empty())
        partOut(r.suiEmployee, in.lines.size(), taxablePay, [&](std::size_t i, const Decimal& d) { r.lines[i].suiEmployee += d; });

    // Localities: the wages of the lines worked in each; a locality may take the place of the state's tax.
    for (const auto& loc : in.localities) {
        if (loc.noStateTax)
            r.state = zeroAmount;
    }
    // The state tax of a special withholding goes with its line; none when the state withholds none.
    if (!st.withholds || r.state.isZero())
        for (auto& lr : r.lines)
            lr.specialState = zeroAmount;
    for (const auto& loc : in.localities) {
        LocalTaken taken{loc.id};
        for (std::size_t i = 0; i < in.lines.size(); ++i)
            if (in.lines[i].kind != LineKind::NonTaxableOther &&
                (in.lines[i].locality == loc.id || in.lines[i].locality2 == loc.id))
                taken.wages += r.lines[i].gross;
        if (taken.wages.isZero()) {
            r.locals.push_back(taken);
            continue;
        }
        Decimal tax;
        if (loc.base == 'G') {
            StateTax t;
            t.withholds = true;
            t.cumulative = loc.cumulative;
            t.brackets = loc.brackets;
            t.extra = loc.extra;
            t.extraIsPercent = loc.extraIsPercent;
            tax = stateWithholding(t, taken.wages, in.periods, taken.wages);
        } else {
            const Decimal base = loc.base == 'F' ? r.federal : r.state;
            Decimal rate;
            for (auto& b : loc.brackets)
                if (base > b.minimum || (b.minimum.isZero() && !base.isZero()))
                    rate = b.percent;
            tax = cents(percentOf(base, rate)) + (loc.extraIsPercent ? cents(percentOf(taken.wages, loc.extra)) : loc.extra);
        }
        taken.tax = tax;
        r.local += tax;
        r.locals.push_back(taken);
    }

    Decimal taxes = r.local + r.federal + r.ssWithheld + r.mcWithheld + r.tier2Withheld + r.state + r.suiEmployee + r.sdi + r.wcWithheld +
                    r.lbWithheld;
    for (auto& t : r.deductions)
        r.deducted += t.amount;
    Decimal net = r.gross + r.employeeFringes - taxes - r.deducted;

    // Percent of net: of what is left after the taxes and the other deductions.
    for (std::size_t i : onNet) {
        const auto& d = in.deductions[i];
        DeductionTaken t{d.number, d.kind};
        t.amount = std::min(atLeastZero(net), limited(d, percentOf(atLeastZero(net), d.rate), in.ytd, t.newLimit));
        net -= t.amount;
        r.deducted += t.amount;
        r.deductions.push_back(t);
    }
    r.net = net;
    return r;
}

} // namespace tespr::pay
