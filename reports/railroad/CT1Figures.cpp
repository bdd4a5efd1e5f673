// The CT-1 figures: compensation of lines 1 to 10 from the employees' year figures, the liabilities of the
// year's paid checks by day, month and quarter, and the line arithmetic of lines 11 to 16.
#include "reports/railroad/CT1Figures.h"

#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {
const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char* const kLabels[10] = {"1  Tier I Employer Tax",
                                 "2  Tier I Employer Medicare Tax",
                                 "3  Tier II Employer Tax",
                                 "4  Tier I Employee Tax",
                                 "5  Tier I Employee Medicare Tax",
                                 "6  Tier II Employee Tax",
                                 "7  Tier I Employer Tax--Sick pay",
                                 "8  Tier I Employer Medicare Tax--Sick pay",
                                 "9  Tier I Employee Tax--Sick pay",
                                 "10  Tier I Employee Medicare Tax--Sick pay"};

// The wages up to a limit; a limit of 0 caps nothing.
Decimal capped(const Decimal& wages, const Decimal& limit)
{
    return !limit.isZero() && wages > limit ? limit : wages;
}
} // namespace

const Dec<5, 3>& ct1LineRate(const CT1Figures& f, int line)
{
    switch (line) {
    case 2: case 5: case 8: case 10: return f.mcRate;
    case 3: return f.t2EmployerRate;
    case 6: return f.t2EmployeeRate;
    default: return f.ssRate;
    }
}

const char* ct1LineLabel(int line) { return kLabels[line - 1]; }
const char* ct1MonthName(int month) { return kMonths[month - 1]; }

int ct1DaysInMonth(int month)
{
    static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[month - 1];
}

void resetLiabilityLists(CT1Figures& f)
{
    for (int q = 0; q < 4; ++q) {
        f.quarters[q].clear();
        for (int k = 0; k < 3; ++k)
            f.quarters[q].push_back({kMonths[3 * q + k], RRAmount()});
    }
    for (int m = 1; m <= 12; ++m) {
        f.days[m - 1].clear();
        for (int d = 1; d <= ct1DaysInMonth(m); ++d)
            f.days[m - 1].push_back({static_cast<std::uint8_t>(d), RRAmount()});
    }
}

void ct1Header(Session& s, CT1Figures& f)
{
    // Without a company record the header stays empty and every rate and limit is 0.
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) == err::None) {
        f.companyName = clip(sys.COMPANYNAME.view());
        f.employerId = clip(sys.FedTaxID.view());
        f.address = clip(sys.ADDRESS1.view());
        f.cityStateZip = clip(sys.CITY.view()) + ", " + std::string(sys.STATE.view()) + "  " +
                         std::string(sys.ZIP.view());
        f.ssRate = sys.SSRATE.value();
        f.mcRate = sys.MCRATE.value();
        f.t2EmployerRate = sys.T2EMPLRRATE.value();
        f.t2EmployeeRate = sys.T2EMPLERATE.value();
        f.ssLimit = sys.SSLIMIT.value();
        f.mcLimit = sys.MCLIMIT.value();
        f.t2EmployerLimit = sys.T2EMPLRLIMIT.value();
        f.t2EmployeeLimit = sys.T2EMPLELIMIT.value();
    } else {
        f.companyName = "";
        f.employerId = "";
        f.address = "";
        f.cityStateZip = "";
        f.ssRate = f.mcRate = f.t2EmployerRate = f.t2EmployeeRate = Decimal(0);
        f.ssLimit = f.mcLimit = f.t2EmployerLimit = f.t2EmployeeLimit = 0;
    }
    const PRLIMITS& d = s.buffer<PRLIMITS>();
    f.date = s.clock().today();
    f.signerName = clip(d.NameFrom.view());
    f.signerTitle = cutTo(clip(d.NameTo.view()), 40);
    // Opened without a definition (from the menu), the setup takes this year's return.
    f.year = d.W2YEAR != 0 ? d.W2YEAR : static_cast<std::uint16_t>(s.clock().today().year());
}

void addEmployeeCompensation(CT1Figures& f, const Decimal& w, const Decimal& sick)
{
    // The sick pay leaves the Tier I lines for the sick-pay lines; the Tier II lines keep it.
    const Decimal tier1 = capped(w, f.ssLimit) - sick;
    const Decimal medicare = capped(w, f.mcLimit) - sick;
    f.comp[0] += tier1;
    f.comp[1] += medicare;
    f.comp[2] += capped(w, f.t2EmployerLimit);
    f.comp[3] += tier1;
    f.comp[4] += medicare;
    f.comp[5] += capped(w, f.t2EmployeeLimit);
    for (int n = 6; n < 10; ++n)
        f.comp[n] += sick;
}

void addCT1Liability(CT1Figures& f, Date checkDate, const Decimal& liability)
{
    const int m = checkDate.month(), d = checkDate.day();
    const int q = (m - 1) / 3;
    f.days[m - 1][d - 1].amount += liability;
    f.quarters[q][(m - 1) % 3].amount += liability;
    f.monthTotal[m - 1] += liability;
    f.quarterTotal[q] += liability;
}

void CollectCT1Figures(Session& s, CT1Figures& f)
{
    for (int n = 0; n < 10; ++n)
        f.comp[n] = f.tax[n] = 0;
    f.line11 = 0;
    for (auto& t : f.monthTotal)
        t = 0;
    for (auto& t : f.quarterTotal)
        t = 0;
    f.totalLiability = 0;
    for (auto& q : f.quarters)
        for (auto& r : q)
            r.amount = 0;
    for (auto& m : f.days)
        for (auto& r : m)
            r.amount = 0;

    // Every employee in file order, whatever his status; without year figures his checks do not count.
    Alias<PREMP> e(s);
    setStored(On<PREMP>(e));
    while (next(e) == err::None) {
        Alias<PRPRIOR> p(s);
        p.EmployeeID = e.EmployeeID;
        p.EarningsYear = f.year;
        if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
            continue;
        addEmployeeCompensation(f, p.YTDFedGrossUser.value(), p.YTDSickDollarsUser.value());
        for (auto& t : walk(s, PRTR::KEYEMPLOYEEID).where(&PRTRANS::EmployeeID, Condition::Eq, e.EmployeeID)) {
            // A check posted and not yet printed counts nowhere; a voided check and its reversal both count.
            if (t.Paid == 0 || t.CheckDate.year() != f.year)
                continue;
            addCT1Liability(f, t.CheckDate,
                            t.SSWithheld.value() + t.SSAccrued.value() + t.MCWithheld.value() + t.MCAccrued.value() +
                                t.T2WITHHELD.value() + t.T2ACCRUED.value());
        }
    }
    f.totalLiability = f.quarterTotal[0].value() + f.quarterTotal[1].value() + f.quarterTotal[2].value() +
                       f.quarterTotal[3].value();
}

void TotalDayLiabilities(CT1Figures& f)
{
    Decimal total;
    for (int m = 0; m < 12; ++m) {
        Decimal month;
        for (const auto& r : f.days[m])
            month = month + r.amount.value();
        f.monthTotal[m] = month;
        total = total + month;
    }
    f.totalLiability = total;
}

void TotalMonthLiabilities(CT1Figures& f)
{
    Decimal total;
    for (int q = 0; q < 4; ++q) {
        Decimal quarter;
        for (const auto& r : f.quarters[q])
            quarter = quarter + r.amount.value();
        f.quarterTotal[q] = quarter;
        total = total + quarter;
    }
    f.totalLiability = total;
}

void ComputeCT1Lines(CT1Figures& f)
{
    // Each tax is stored to the cent, half a cent away from zero; sums and differences are exact.
    Decimal sum;
    for (int n = 1; n <= 10; ++n) {
        f.tax[n - 1] = div(f.comp[n - 1].value() * ct1LineRate(f, n).value(), Decimal(100), 2);
        sum = sum + f.tax[n - 1].value();
    }
    f.line11 = sum;
    f.line12Total = f.line12Sick.value() + f.line12Fractions.value() + f.line12Other.value();
    f.line13 = f.line11.value() + f.line12Total.value();
    // A balance due is never negative: deposits beyond the taxes are the overpayment of line 16.
    const bool over = f.totalLiability > f.line13;
    f.line15 = over ? Decimal(0) : f.line13.value() - f.totalLiability.value();
    f.line16 = over ? f.totalLiability.value() - f.line13.value() : Decimal(0);
}

} // namespace tespr
