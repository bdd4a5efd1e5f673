// Form 940 worked out from the posted pay of one calendar year, and its dependent lines from the others.
// The payroll files are only read.
#include "reports/federal_returns/Form940Figures.h"

#include <algorithm>
#include <array>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace {

using Quarters = std::array<Decimal, 4>;

const Decimal futaRate("0.006");

struct PeriodRange {
    std::uint16_t lowest = 65000, highest = 0;
};

// The ledger's fiscal periods whose first day falls in the year.
PeriodRange periodsOfYear(Session& s, int year)
{
    PeriodRange r;
    eachRow(s, GLF::KEYFISCALPERIODDOWN, [&](const GLFISCAL& p) {
        if (p.StartDate.dayNumber() != 0 && p.StartDate.year() == year) {
            r.lowest = std::min(r.lowest, p.FiscalPeriod);
            r.highest = std::max(r.highest, p.FiscalPeriod);
        }
    });
    return r;
}

int quarterOf(Date d) { return (d.month() - 1) / 3; }

CreditReductionRow* stateRow(Form940Figures& f, std::string_view state)
{
    for (auto& r : f.states)
        if (r.RQSTATEID.view() == state)
            return &r;
    return nullptr;
}

// The employee's checks of the year's fiscal periods, whatever their paid or voided state (a void and its
// reversal add nothing together): their FUTA accrual to line 13, their FUTA wages to the states by quarter.
void addChecks(Session& s, Form940Figures& f, std::uint16_t employee, const PeriodRange& periods)
{
    Alias<PRTRANS> t(s);
    FileBuffer& b = t.fileBuffer();
    b.prefix = {std::int64_t(employee)};
    b.where = {{columnOf(&PRTRANS::FPPaid), Condition::Ge, std::int64_t(periods.lowest)},
               {columnOf(&PRTRANS::FPPaid), Condition::Le, std::int64_t(periods.highest)}};
    set(b, PRTR::KEYEMPLOYEEFPPAID.index);
    while (next(t) == err::None) {
        f.TotalFUTADeposited += t.FedUnemp.value();
        const int q = quarterOf(t.CheckDate);
        eachRow(s, PRDET::KEYTRANSID, [&](const PRDETAIL& d) {
            CreditReductionRow* row = stateRow(f, upper(clip(d.UnempState.view())));
            if (!row)
                return;
            row->RQTAXABLEWAGES += d.FUTAWages.value();
            row->RQQAMOUNT[static_cast<std::size_t>(q)] += d.FUTAWages.value();
            row->RQTAGGED = 1;
            row->RQTAGGEDICON = 2;
        }, t.TransID);
    }
}

// The employee's quarterly amounts exempt from FUTA: exempt deductions lower the FUTA wages (by the rule
// the posting figured the checks' FUTA wages by), the employer's accruals that are not exempt raise them
// (and line 3).
Quarters exemptAmounts(Session& s, Form940Figures& f, std::uint16_t employee, std::uint16_t year)
{
    Quarters e{};
    eachRow(s, PRED::KEYEMPLOYEEID, [&](const PREMPD& d) {
        Alias<PRPRIORD> prior(s);
        prior.EmployeeID = employee;
        prior.DedNumber = Decimal(d.DedNumber);
        prior.EARNINGSYEAR = year;
        Alias<PRDED> ded(s);
        ded.DEDNUMBER = d.DedNumber;
        if (get(prior, PRPD::KEYEMPLOYEEDEDYEAR) != err::None || get(ded, PRD::KEYDEDNUMBER) != err::None)
            return;
        if (exemptFromFuta(ded)) {
            e[0] += prior.QUARTER1USER.value();
            e[1] += prior.QUARTER2USER.value();
            e[2] += prior.QUARTER3USER.value();
            e[3] += prior.QUARTER4USER.value();
            f.ExemptPayments += prior.YEARUSER.value();
        } else if (ded.ACCRUAL == 1 && ded.EXEMPTFEDUNEMP == 0) {
            e[0] -= prior.MATCHQUARTER1USER.value();
            e[1] -= prior.MATCHQUARTER2USER.value();
            e[2] -= prior.MATCHQUARTER3USER.value();
            e[3] -= prior.MATCHQUARTER4USER.value();
            f.TotalPayments += prior.MATCHYEARUSER.value();
        }
    }, employee);
    return e;
}

// Each quarter's FUTA wages taken up to what is left of the wage base after the quarters before.
Quarters futaTaxableByQuarter(const Quarters& h, const Decimal& wageBase)
{
    Quarters taxable{};
    Decimal used;
    for (std::size_t q = 0; q < 4; ++q) {
        Decimal left = wageBase - used;
        if (left < Decimal(0))
            left = Decimal(0);
        taxable[q] = h[q] <= left ? h[q] : left;
        used += h[q];
    }
    return taxable;
}

} // namespace

void ComputeFutaFigures(Session& s, Form940Figures& f, const Decimal& wageBase)
{
    const std::uint16_t year = f.NumericCalendarYear;
    f.TotalPayments = 0;
    f.ExemptPayments = 0;
    f.PaymentsOver7000 = 0;
    f.TotalFUTADeposited = 0;
    for (auto& r : f.states) {
        r.RQTAXABLEWAGES = 0;
        r.RQREDUCTIONAMOUNT = 0;
        r.RQQAMOUNT = {};
        r.RQTAGGED = 0;
        r.RQTAGGEDICON = 1;
    }

    const PeriodRange periods = periodsOfYear(s, year);
    Quarters taxable{};
    eachRow(s, PRE::KEYEMPLOYEENAME, [&](const PREMP& e) {
        const std::uint16_t id = e.EmployeeID;
        Alias<PRPRIOR> p(s);
        p.EmployeeID = id;
        p.EarningsYear = year;
        if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
            return;   // no figures of the year: nothing of the employee counts, his checks included
        f.TotalPayments += p.YTDFedGrossUser.value();
        const Decimal futaGross = p.YTDFedGrossUser.value() - p.YTDNonFUTAUser.value();
        if (futaGross >= wageBase)
            f.PaymentsOver7000 += futaGross - wageBase;
        addChecks(s, f, id, periods);
        const Quarters exempt = exemptAmounts(s, f, id, year);
        const Quarters h{p.Q1FedGrossUser.value() - exempt[0], p.Q2FedGrossUser.value() - exempt[1],
                         p.Q3FedGrossUser.value() - exempt[2], p.Q4FedGrossUser.value() - exempt[3]};
        const Quarters t = futaTaxableByQuarter(h, wageBase);
        for (std::size_t q = 0; q < 4; ++q)
            taxable[q] += t[q];
    });

    Quarters reduction{};
    f.TotalCreditReduction = 0;
    for (auto& r : f.states) {
        if (!r.RQREDUCTIONRATE.isZero()) {
            r.RQREDUCTIONAMOUNT = r.RQTAXABLEWAGES.value() * r.RQREDUCTIONRATE.value();
            for (std::size_t q = 0; q < 4; ++q)
                reduction[q] += Amount(r.RQQAMOUNT[q].value() * r.RQREDUCTIONRATE.value()).value();
        } else {
            r.RQTAXABLEWAGES = 0;
            r.RQQAMOUNT = {};
        }
        f.TotalCreditReduction += r.RQREDUCTIONAMOUNT.value();
    }

    // 2011's rate fell from 0.8% to 0.6% at midyear, before credit reductions applied.
    Amount* liability[4] = {&f.Q1Liability, &f.Q2Liability, &f.Q3Liability, &f.Q4Liability};
    for (std::size_t q = 0; q < 4; ++q)
        *liability[q] = year == 2011 ? taxable[q] * (q < 2 ? Decimal("0.008") : futaRate)
                                     : Amount(taxable[q] * futaRate).value() + reduction[q];
    f.TotalTaxableB = taxable[0] + taxable[1];
    f.TotalTaxableD = taxable[2] + taxable[3];
    f.Part3_11 = f.TotalCreditReduction;
    RecomputeForm940Lines(f);
}

bool RecomputeForm940Lines(Form940Figures& f)
{
    f.TotalExempt = f.ExemptPayments.value() + f.PaymentsOver7000.value();
    f.TotalTaxable = f.TotalPayments.value() - f.TotalExempt.value();
    f.GrossFUTA = f.TotalTaxable.value() * futaRate;
    f.Part3_11 = f.TotalCreditReduction;
    f.TotalFUTATax = f.GrossFUTA.value() + f.Part3_9.value() + f.Part3_10.value() + f.Part3_11.value();
    const bool overpaid = f.TotalFUTATax < f.TotalFUTADeposited;
    if (overpaid) {
        f.Overpayment = f.TotalFUTADeposited.value() - f.TotalFUTATax.value();
        f.BalanceDue = 0;
    } else {
        f.BalanceDue = f.TotalFUTATax.value() - f.TotalFUTADeposited.value();
        f.Overpayment = 0;
    }
    f.TotalLiability = f.Q1Liability.value() + f.Q2Liability.value() + f.Q3Liability.value() + f.Q4Liability.value();
    return overpaid;
}

std::optional<std::string> form940LiabilityWarning(const Form940Figures& f)
{
    const Decimal line12 = f.TotalFUTATax.value();
    const Decimal line17 = f.Q1Liability.value() + f.Q2Liability.value() + f.Q3Liability.value() + f.Q4Liability.value();
    if (line12 <= Decimal(500) || line17 == line12)
        return std::nullopt;
    return "Line 17, the total tax liability for the year (" + trim(format(line17, "@n-19.2")) +
           "), must equal line 12 (" + trim(format(line12, "@n-19.2")) + ") when line 12 is more than $500." +
           "|The difference of " + trim(format(line12 - line17, "@n-19.2")) +
           " can be corrected in lines 16a to 16d.";
}

IrsAddress Form940IrsAddress(std::string_view state, bool withPayment)
{
    // The states of the first group are those that file 941 with Cincinnati.
    const bool first = IrsAddressTable(state, false).city == "Cincinnati";
    if (first)
        return withPayment ? IrsAddress{"Internal Revenue Service", "P.O. Box 804521", "Cincinnati, OH 45280-4521",
                                        "Cincinnati", "OH", "45280-4521"}
                           : IrsAddress{"Department of the Treasury", "Internal Revenue Service",
                                        "Cincinnati, OH 45999-0046", "Cincinnati", "OH", "45999-0046"};
    return withPayment ? IrsAddress{"Internal Revenue Service", "PO Box 37940", "Hartford, CT 06176-7940", "Hartford",
                                    "CT", "06176-7940"}
                       : IrsAddress{"Department of the Treasury", "Internal Revenue Service", "Ogden, UT 84201-0046",
                                    "Ogden", "UT", "84201-0046"};
}

Form940Figures& lastForm940Figures(Session& s) { return s.slot<Form940Figures>(); }

} // namespace tespr
