// The FICA section's figures: per employee the period's gross, the deductions exempt from Social Security
// and Medicare, the Social Security and Medicare wages and amounts withheld (from the stored per-year
// figures for quarters 1 to 4, from the posted checks otherwise), the variance of the Social Security
// withheld against 6.2 % of its wages; then the period's summary amounts and the note on what they differ
// from the amounts withheld.
#include <algorithm>
#include <optional>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/quarter_end/FederalQuarterEndFigures.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr::federalquarter {

namespace ficafigures {

const Decimal kHundred(100);
// The variance compares the Social Security withheld with this share of its wages, whatever the rates of
// the year: a negative variance means less than 6.2 % was withheld.
const Decimal kVarianceFactor = Decimal::fromParts(62, 3);
const Decimal kVarianceFloor = Decimal::fromParts(5, 2);
const Decimal kNoteMargin(10);

// Quarter q's wages under a year's limit, given the wages of the quarters before it.
Decimal underLimit(const Quarters& w, int q, const Decimal& limit)
{
    if (q == 1)
        return std::min(w.v[0], limit);
    const Decimal before = w.upTo(q - 1);
    if (before > limit)
        return Decimal(0);
    if (before + w.v[q - 1] <= limit)
        return w.v[q - 1];
    return limit - before;
}

Decimal percentOf(const Decimal& amount, const Decimal& rate) { return (amount * rate / kHundred).round(2); }
// An amount as the wages it was withheld on at a rate; 0 at a rate of 0.
Decimal wagesOf(const Decimal& withheld, const Decimal& rate)
{
    return rate.isZero() ? Decimal(0) : (withheld / rate * kHundred).round(2);
}

std::string rateText(const Decimal& rate, std::string_view picture)
{
    return cutTo("( x " + trim(format(rate, picture)) + "% = )", 16);
}

struct FicaWork {
    FicaLine line;
    bool activity = false;
    Decimal periodTax, periodNonTaxPay, periodAddMedicare;
    FederalGrossShares shares;
};

void storedFigures(Session& s, const PRLIMITS& d, const SYSTEMS& sys, const PRPRIOR& p, FicaWork& w)
{
    const int q = d.QUARTER;
    FicaLine& l = w.line;
    const Quarters g{{p.Q1FedGrossUser, p.Q2FedGrossUser, p.Q3FedGrossUser, p.Q4FedGrossUser}};
    if (g.upTo(4) != Decimal(p.YTDFedGrossUser))
        l.ERR = "*";
    const Decimal ss[4] = {p.Q1SocialSecurityUser, p.Q2SocialSecurityUser, p.Q3SocialSecurityUser, p.Q4SocialSecurityUser};
    const Decimal mc[4] = {p.Q1MedicareUser, p.Q2MedicareUser, p.Q3MedicareUser, p.Q4MedicareUser};
    const Decimal tax[4] = {p.Q1FedTaxUser, p.Q2FedTaxUser, p.Q3FedTaxUser, p.Q4FedTaxUser};
    const Decimal other[4] = {p.Q1OtherPayUser, p.Q2OtherPayUser, p.Q3OtherPayUser, p.Q4OtherPayUser};
    const Decimal add[4] = {p.Q1AddMedicareUser, p.Q2AddMedicareUser, p.Q3AddMedicareUser, p.Q4AddMedicareUser};
    const Quarters ssWages{{p.Q1SSWAGEUSER, p.Q2SSWAGEUSER, p.Q3SSWAGEUSER, p.Q4SSWAGEUSER}};
    const Quarters mcWages{{p.Q1MCWAGEUSER, p.Q2MCWAGEUSER, p.Q3MCWAGEUSER, p.Q4MCWAGEUSER}};
    l.QTDFEDGROSS = g.v[q - 1];
    l.QTDSSDED = ss[q - 1];
    l.QTDMEDICAREDED = mc[q - 1];
    w.periodTax = tax[q - 1];
    w.periodNonTaxPay = other[q - 1];
    w.periodAddMedicare = add[q - 1];
    l.YTDFEDGROSS = g.upTo(q);
    l.QTDSSWAGE = underLimit(ssWages, q, sys.SSLIMIT);
    l.QTDMEDICAREWAGE = underLimit(mcWages, q, sys.MCLIMIT);
    w.activity = !l.QTDFEDGROSS.isZero() || !l.QTDSSDED.isZero() || !l.QTDMEDICAREDED.isZero() ||
                 !w.periodTax.isZero() || !w.periodNonTaxPay.isZero();

    eachStoredDeduction(s, l.employee, d.W2YEAR, [&](const PRDED& code, const PRPRIORD& pd) {
        const Quarters own = deducted(pd), match = matched(pd);
        if (code.ACCRUAL == 1 && code.EXEMPTFEDTAX == 0) {
            w.shares.periodContributions += match.v[q - 1];
            w.shares.yearContributions += match.upTo(q);
        }
        if (code.ACCRUAL == 0 && code.EXEMPTFEDTAX == 1) {
            w.shares.periodNonTax += own.v[q - 1];
            w.shares.yearNonTax += own.upTo(q);
        }
        if (code.ACCRUAL == 0 && code.EXEMPTSS == 1)
            l.QTDNONSS += own.v[q - 1];
        if (code.ACCRUAL == 0 && code.EXEMPTMC == 1)
            l.QTDNONMC += own.v[q - 1];
        w.activity |= !l.QTDNONSS.isZero() || !l.QTDNONMC.isZero();
    });

    addGrossShares(d, w.shares, l.YTDFEDGROSS, l.QTDFEDGROSS);
    w.activity |= !l.YTDFEDGROSS.isZero();
}

// The current month and fiscal ranges: every check of the year to the period's end, paid or not, voided
// or not (a void and its reversal cancel out).
void checkFigures(Session& s, const PeriodBounds& p, FicaWork& w)
{
    FicaLine& l = w.line;
    Alias<PRTRANS> t(s);
    t.EmployeeID = l.employee;
    t.FPPaid = static_cast<UShort>(std::max(p.january - 1, 0));
    setAt(t, PRTR::KEYEMPLOYEEFPPAID);
    while (next(t) == err::None && t.EmployeeID == l.employee) {
        if (t.CheckDate < p.yearStart || t.CheckDate > p.periodEnd)
            continue;
        if (t.CheckDate >= p.periodStart) {
            l.QTDFEDGROSS += t.GrossPay;
            l.QTDSSDED += t.SSWithheld;
            l.QTDMEDICAREDED += t.MCWithheld;
            l.QTDSSWAGE += t.SSWages;
            l.QTDMEDICAREWAGE += t.MCWages;
            // The posting withholds the Additional Medicare with the Medicare: what the employee paid over
            // the employer's share.
            w.periodAddMedicare += Decimal(t.MCWithheld) - Decimal(t.MCAccrued);
            w.periodTax += t.Federal;
            w.periodNonTaxPay += t.NonTaxPay;
        }
        l.YTDFEDGROSS += t.FedWages;
    }
    w.activity = !l.QTDFEDGROSS.isZero() || !l.QTDSSDED.isZero() || !l.QTDMEDICAREDED.isZero() ||
                 !w.periodTax.isZero() || !w.periodNonTaxPay.isZero() || !l.YTDFEDGROSS.isZero();
}

std::string amountText(const Decimal& v) { return trim(format(v, "@n-14.2")); }

// The note under the summary, when the totals withheld differ from the amounts the rates give.
std::string note(const FicaSection& f, int quarterFromRange)
{
    const Decimal dSS = f.totals.TOTQTDSSDED - f.SSEMPAMT;
    const Decimal dMC = f.totals.TOTQTDMEDICAREDED - f.MCEMPAMT;
    if (dSS.isZero() && dMC.isZero())
        return {};
    if (dSS.abs() < kNoteMargin && dMC.abs() < kNoteMargin)
        return "Due to rounding differences from multiple employees and postings, the total Social Security and "
               "Medicare deductions may differ slightly from the amounts calculated from the total wages above.";
    // The note on a deduction far from what its rate owes.
    auto differs = [](const char* tax, const Decimal& withheld, const Decimal& owed, const char* lines) {
        return std::string("The total ") + tax + " deduction (" + amountText(withheld) + ") differs quite a " +
               "bit from the owed amount (" + amountText(owed) + ") calculated as a percentage of " + "total wages in the " +
               lines + " above. This might indicate that one or more deductions have had their " + tax +
               " taxability status changed during the quarter. If this is the case, you can force  " +
               "the program to calculate the amount actually deducted from each employee by changing the 'Quarter' " +
               "selection in the limit window to be a 'Fiscal Period Range' and selecting the first and last " +
               "periods of the desired quarter. ";
    };
    if (quarterFromRange == 0 && dSS.abs() >= kNoteMargin)
        return differs("Social Security", f.totals.TOTQTDSSDED, f.SSEMPAMT, "line");
    if (quarterFromRange == 0 && (f.totals.TOTQTDMEDICAREDED - f.TOTALMEDICARETARGET).abs() >= kNoteMargin)
        return differs("Medicare", f.totals.TOTQTDMEDICAREDED, f.TOTALMEDICARETARGET, "lines");
    return {};
}

} // namespace ficafigures

using namespace ficafigures;

FicaSection ficaSection(Session& s, const PRLIMITS& d, const PeriodBounds& p, const EmployeeTest& selected,
                        const std::function<bool()>& cancelled)
{
    FicaSection f;
    f.company = companySettings(s);
    SYSTEMS& sys = f.company;
    const int q = d.QUARTER;
    int year = d.W2YEAR;
    if (q == 5) {
        const Date end = periodEndDate(s, int(sys.CurrentFP.value().toInt()));
        year = end.dayNumber() ? end.year() : 0;
    } else if (q == 6) {
        const Date end = periodEndDate(s, d.FPTO);
        year = end.dayNumber() ? end.year() : 0;
    }
    long long base = 0;
    if (procedureExists(s, "GETSSLIMIT@FUs")) {
        const ExportValue v = callProcedure(s, "GETSSLIMIT@FUs", {static_cast<long long>(year)});
        if (const auto* n = std::get_if<long long>(&v))
            base = *n;
    }
    if (base != 0)
        sys.SSLIMIT = Decimal(base);
    if (sys.SSLIMIT.isZero())
        sys.SSLIMIT = kNoLimit;
    if (sys.MCLIMIT.isZero())
        sys.MCLIMIT = kNoLimit;
    if (d.W2YEAR == 2012 && q >= 1 && q <= 4) {
        sys.SSLIMIT = Decimal(110100);
        sys.SSRATE = Decimal::fromParts(62, 1);
        sys.SSRATE2 = Decimal::fromParts(42, 1);
    }
    f.WAGELIMITSTRING1 = cutTo("Limit: " + trim(format(sys.SSLIMIT.value(), "@n$12.2")), 20);
    f.WAGELIMITSTRING2 = sys.MCLIMIT.value() == kNoLimit ? "No Wage Limit"
                                                          : cutTo("Limit: " + trim(format(sys.MCLIMIT.value(), "@n9.2")), 16);

    Decimal additionalMedicare;
    for (const SelectedEmployee& who : selectedEmployees(s, d, selected, true)) {
        if (cancelled && cancelled())
            break;
        const auto e = employeeRow(s, who.id);
        if (!e)
            continue;
        FicaWork w;
        w.line.employee = who.id;
        if (q >= 1 && q <= 4) {
            const auto pr = prior(s, who.id, d.W2YEAR);
            if (!pr)
                continue;
            storedFigures(s, d, sys, *pr, w);
        } else
            checkFigures(s, p, w);
        if (!w.activity)
            continue;
        FicaLine& l = w.line;
        if (d.MATERIAL != 0) {
            l.QTDSSWAGE = wagesOf(l.QTDSSDED, sys.SSRATE2);
            l.QTDMEDICAREWAGE = wagesOf(l.QTDMEDICAREDED, sys.MCRATE);
        }
        l.UNDERACCRUAL = (l.QTDSSDED - l.QTDSSWAGE * kVarianceFactor).round(2);
        if (l.UNDERACCRUAL.abs() < kVarianceFloor)
            l.UNDERACCRUAL = Decimal(0);
        l.name = reportName(*e);
        additionalMedicare += w.periodAddMedicare;
        FicaTotals& t = f.totals;
        t.TOTYTDFEDGROSS += l.YTDFEDGROSS;
        t.TOTQTDFEDGROSS += l.QTDFEDGROSS;
        t.TOTQTDNONSS += l.QTDNONSS;
        t.TOTQTDNONMC += l.QTDNONMC;
        t.TOTQTDSSWAGE += l.QTDSSWAGE;
        t.TOTQTDSSDED += l.QTDSSDED;
        t.TOTQTDMEDICAREWAGE += l.QTDMEDICAREWAGE;
        t.TOTQTDMEDICAREDED += l.QTDMEDICAREDED;
        t.TOTUNDERACCRUAL += l.UNDERACCRUAL;
        f.lines.push_back(std::move(l));
    }

    f.SSRATE2 = rateText(sys.SSRATE2, "@n-7.2");
    f.SSRATE = rateText(sys.SSRATE, "@n-7.2");
    f.MCRATE = rateText(sys.MCRATE, "@n-7.2");
    f.ADDMCRATE = rateText(sys.MCADDITIONALRATE, "@n-3.1");
    f.SSEMPAMT = percentOf(f.totals.TOTQTDSSWAGE, sys.SSRATE2);
    f.SSEMPRAMT = percentOf(f.totals.TOTQTDSSWAGE, sys.SSRATE);
    f.SS941 = f.SSEMPAMT + f.SSEMPRAMT;
    f.MCEMPAMT = percentOf(f.totals.TOTQTDMEDICAREWAGE, sys.MCRATE);
    f.MC941 = f.MCEMPAMT + f.MCEMPAMT;
    f.ADDMCEMPAMT = additionalMedicare.round(2);
    f.TOTQTDADDMCWAGE = wagesOf(f.ADDMCEMPAMT, sys.MCADDITIONALRATE);
    f.TOTALMEDICARETARGET = f.MCEMPAMT + f.ADDMCEMPAMT;
    f.note = note(f, p.quarterFromRange);
    return f;
}

} // namespace tespr::federalquarter
