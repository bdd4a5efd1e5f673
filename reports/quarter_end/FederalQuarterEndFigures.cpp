// The federal section's figures: period bounds from the ledger's fiscal periods, the employees a
// definition selects, the year's posted checks, and per employee the quarter's federal wages, tips,
// deductions, tax and FUTA wages, from the stored per-year figures (quarters 1 to 4) or the posted checks
// (the current month, a fiscal-period range), with the FUTA summary and the employee counts.
#include "reports/quarter_end/FederalQuarterEndFigures.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr::federalquarter {

// File-local helpers, named: the folder builds as one unit.
namespace federalfigures {

// The highest period number the report's walk starts from.
constexpr int kTopPeriod = 34463;

bool ignoredPeriod(const GLFISCAL& g) { return g.EndDate == g.StartDate; }

std::optional<GLFISCAL> period(Session& s, int number)
{
    if (number <= 0 || number > 65535)
        return std::nullopt;
    Alias<GLFISCAL> g(s);
    g.FiscalPeriod = static_cast<UShort>(number);
    if (get(g, GLF::KEYFISCALPERIODUP) != err::None)
        return std::nullopt;
    return static_cast<GLFISCAL&>(g);
}

// The quarters of the stored federal figures.
Quarters gross(const PRPRIOR& p) { return {{p.Q1FedGrossUser, p.Q2FedGrossUser, p.Q3FedGrossUser, p.Q4FedGrossUser}}; }
Quarters fedTax(const PRPRIOR& p) { return {{p.Q1FedTaxUser, p.Q2FedTaxUser, p.Q3FedTaxUser, p.Q4FedTaxUser}}; }
Quarters otherPay(const PRPRIOR& p) { return {{p.Q1OtherPayUser, p.Q2OtherPayUser, p.Q3OtherPayUser, p.Q4OtherPayUser}}; }
Quarters tips(const PRPRIOR& p) { return {{p.Q1TipsUser, p.Q2TipsUser, p.Q3TipsUser, p.Q4TipsUser}}; }
Quarters hours(const PRPRIOR& p)
{
    return {{Decimal(p.Q1RegHoursUser) + p.Q1OvertimeHoursUser + p.Q1PremiumHoursUser,
             Decimal(p.Q2RegHoursUser) + p.Q2OvertimeHoursUser + p.Q2PremiumHoursUser,
             Decimal(p.Q3RegHoursUser) + p.Q3OvertimeHoursUser + p.Q3PremiumHoursUser,
             Decimal(p.Q4RegHoursUser) + p.Q4OvertimeHoursUser + p.Q4PremiumHoursUser}};
}

} // namespace federalfigures

using namespace federalfigures;

std::optional<PRPRIOR> prior(Session& s, std::uint16_t employee, int year)
{
    Alias<PRPRIOR> p(s);
    p.EmployeeID = employee;
    p.EarningsYear = static_cast<UShort>(year);
    if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
        return std::nullopt;
    return static_cast<PRPRIOR&>(p);
}

std::optional<PREMP> employeeRow(Session& s, std::uint16_t id)
{
    Alias<PREMP> e(s);
    e.EmployeeID = id;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        return std::nullopt;
    return static_cast<PREMP&>(e);
}

Decimal Quarters::upTo(int q) const
{
    Decimal sum;
    for (int k = 0; k < q && k < 4; ++k)
        sum += v[k];
    return sum;
}

Quarters deducted(const PRPRIORD& p) { return {{p.QUARTER1USER, p.QUARTER2USER, p.QUARTER3USER, p.QUARTER4USER}}; }
Quarters matched(const PRPRIORD& p)
{
    return {{p.MATCHQUARTER1USER, p.MATCHQUARTER2USER, p.MATCHQUARTER3USER, p.MATCHQUARTER4USER}};
}

void eachStoredDeduction(Session& s, std::uint16_t employee, int year,
                         const std::function<void(const PRDED& code, const PRPRIORD& figures)>& f)
{
    eachRow(s, PRED::KEYEMPLOYEEID, [&](const PREMPD& ed) {
        Alias<PRPRIORD> pd(s);
        pd.EmployeeID = ed.EmployeeID;
        pd.DedNumber = ed.DedNumber;
        pd.EARNINGSYEAR = static_cast<UShort>(year);
        Alias<PRDED> code(s);
        code.DEDNUMBER = ed.DedNumber;
        if (get(pd, PRPD::KEYEMPLOYEEDEDYEAR) != err::None || get(code, PRD::KEYDEDNUMBER) != err::None)
            return;
        f(code, pd);
    }, employee);
}

void addGrossShares(const PRLIMITS& d, const FederalGrossShares& shares, Decimal& yearGross, Decimal& periodGross)
{
    yearGross += shares.yearContributions;
    periodGross += shares.periodContributions;
    if (d.INCLUDETAXDEFERRED == 0) {
        yearGross -= shares.yearNonTax;
        periodGross -= shares.periodNonTax;
    }
}

Decimal futaAllocationBase(const SYSTEMS& company)
{
    return company.FEDUNEMPLIMIT.value() > Decimal(0) ? company.FEDUNEMPLIMIT.value() : kStatutoryFutaBase;
}

SYSTEMS companySettings(Session& s)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        return SYSTEMS{};
    return static_cast<SYSTEMS&>(sys);
}

PRLIMITS loadedDefinition(const PRLIMITS& stored)
{
    PRLIMITS d = stored;
    d.NONTAXDEDUCTIONS = Byte(employeeCountDay(d.NONTAXDEDUCTIONS));
    return d;
}

Date periodStartDate(Session& s, int number)
{
    const auto g = period(s, number);
    return g ? g->StartDate : Date();
}
Date periodEndDate(Session& s, int number)
{
    const auto g = period(s, number);
    return g ? g->EndDate : Date();
}

PeriodBounds periodBounds(Session& s, const PRLIMITS& d, const SYSTEMS& company)
{
    PeriodBounds p;
    const int year = d.W2YEAR;
    const int q = d.QUARTER;
    if (q == 6) {
        const Date from = periodStartDate(s, d.FPFROM), to = periodStartDate(s, d.FPTO);
        if (from.dayNumber() != 0 && to.dayNumber() != 0 && from.year() == to.year()) {
            const int m1 = from.month(), m2 = to.month();
            for (int k = 1; k <= 4; ++k)
                if (m1 == 3 * k - 2 && m2 == 3 * k)
                    p.quarterFromRange = k;
        }
    }
    if (q == 5) {
        p.first = p.last = int(company.CurrentFP.value().toInt());
    } else if (q == 6) {
        p.first = d.FPFROM;
        p.last = d.FPTO;
        p.month1 = d.FPFROM;
        p.month2 = d.FPFROM + 1;
        p.month3 = d.FPFROM + 2;
    }
    Alias<GLFISCAL> g(s);
    g.FiscalPeriod = static_cast<UShort>(kTopPeriod);
    setAt(g, GLF::KEYFISCALPERIODDOWN);
    while (next(g) == err::None) {
        if (ignoredPeriod(g) || g.StartDate.dayNumber() == 0 || g.StartDate.year() != year)
            continue;
        if (q >= 1 && q <= 4) {
            if (g.EndDate.dayNumber() != 0 && g.EndDate.year() == year && g.Quarter == q) {
                switch ((g.EndDate.month() - 1) % 3) {
                case 0: p.month1 = g.FiscalPeriod; break;
                case 1: p.month2 = g.FiscalPeriod; break;
                default: p.month3 = g.FiscalPeriod; break;
                }
            }
            p.first = g.FiscalPeriod;
        }
        if (p.january == 0 && int(g.FiscalPeriod) <= p.first && g.StartDate.month() == 1)
            p.january = g.FiscalPeriod;
    }
    if (p.last == 0)
        p.last = p.month3;
    p.periodStart = periodStartDate(s, p.first);
    p.periodEnd = periodEndDate(s, p.last);
    p.yearStart = periodStartDate(s, p.january);
    if (q == 5)
        p.periodYear = p.periodStart.dayNumber() ? p.periodStart.year() : 0;
    else if (q == 6) {
        const Date m1 = periodStartDate(s, p.month1);
        p.periodYear = m1.dayNumber() ? m1.year() : 0;
    } else
        p.periodYear = year;
    return p;
}

std::vector<SelectedEmployee> selectedEmployees(Session& s, const PRLIMITS& d, const EmployeeTest& selected, bool fica)
{
    std::vector<SelectedEmployee> out;
    for (auto& e : walk<PREMP>(s, PRE::KEYEMPLOYEENAME)) {
        if (!selected(e))
            continue;
        if (e.Status == 0 && d.PRINTINACTIVE != 1)
            continue;
        if (fica && e.FICA == 0)
            continue;
        if (d.QUARTER >= 1 && d.QUARTER <= 4 && !prior(s, e.EmployeeID, d.W2YEAR))
            continue;
        out.push_back({e.EmployeeID, e.SSN});
    }
    const std::string order = clip(d.PRINTORDER.view());
    if (order == "I")
        std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.id < b.id; });
    else if (order == "S")
        std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.ssn < b.ssn; });
    return out;
}

std::vector<QuarterCheck> quarterChecks(Session& s, const PRLIMITS& d, const PeriodBounds& p)
{
    std::vector<QuarterCheck> out;
    const int from = p.january - 1, to = p.last + 1;
    Alias<PRTRANS> t(s);
    auto& b = t.fileBuffer();
    b.where = {{columnOf(&PRTRANS::Paid), Condition::Eq, std::int64_t(1)},
               {columnOf(&PRTRANS::Voided), Condition::Eq, std::int64_t(0)},
               {columnOf(&PRTRANS::FPPaid), Condition::Ge, std::int64_t(std::max(from, 0))},
               {columnOf(&PRTRANS::FPPaid), Condition::Le, std::int64_t(to)}};
    if (d.SELECTEDEMPLOYEES == 1) {
        b.where.push_back({columnOf(&PRTRANS::EmployeeID), Condition::Ge, std::int64_t(d.EMPLOYEEFROM)});
        b.where.push_back({columnOf(&PRTRANS::EmployeeID), Condition::Le, std::int64_t(d.EMPLOYEETO)});
    }
    set(t, PRTR::KEYEMPLOYEEID);
    while (next(t) == err::None)
        out.push_back({.checkDate = t.CheckDate, .periodEndDate = t.PeriodEndDate, .employee = t.EmployeeID,
                       .fpPaid = t.FPPaid, .futaWages = t.FUTAWages, .fedUnemp = t.FedUnemp, .fedWages = t.FedWages,
                       .federal = t.Federal, .grossPay = t.GrossPay, .nonTaxPay = t.NonTaxPay, .ovtHours = t.OvtHours,
                       .premiumHours = t.PremiumHours, .regHours = t.RegHours, .reportedTips = t.REPORTEDTIPS,
                       .ssTips = t.SSTIPS, .postedJournal = t.PostedJournalNo, .transId = t.TransID});
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) {
        return a.employee != b.employee ? a.employee < b.employee : a.transId < b.transId;
    });
    return out;
}

std::string reportName(const PREMP& e)
{
    std::string name = clip(clip(e.LastName.view()) + ", " + clip(e.FirstName.view()) + " " + clip(e.Middle.view()));
    if (!clip(e.Suffix.view()).empty())
        name += ", " + clip(e.Suffix.view());
    return clip(cutTo(name, 50));
}

namespace federalfigures {

// The working values of one employee of the federal section.
struct FederalWork {
    FederalLine line;
    bool activity = false;
    bool agrees = true;
    Decimal yearNonTaxDeductions, periodContributions, yearContributions;
    Quarters futaExempt;
    Decimal futaExemptYear;
    Decimal futaAble[4], futaAbleYear, priorFutaAble;
};

// Quarters 1 to 4: the stored figures of the year.
void storedFigures(Session& s, const PRLIMITS& d, const PRPRIOR& p, FederalWork& w)
{
    const int q = d.QUARTER;
    FederalLine& l = w.line;
    const Quarters g = gross(p);
    w.agrees = g.upTo(4) == p.YTDFedGrossUser.value();
    if (!w.agrees)
        l.ERR = "*";
    l.QTDFEDGROSS = g.v[q - 1];
    l.QTDFEDTAX = fedTax(p).v[q - 1];
    l.QTDNONTAXINCOME = otherPay(p).v[q - 1];
    l.QTDTIPS = tips(p).v[q - 1];
    l.QTDHOURS = hours(p).v[q - 1];
    w.activity = !l.QTDFEDGROSS.isZero() || !l.QTDFEDTAX.isZero() || !l.QTDNONTAXINCOME.isZero() || !l.QTDTIPS.isZero();
    l.YTDFEDGROSS = g.upTo(q);
    l.YTDTIPS = tips(p).upTo(q);
    const bool storedYear = d.LABOR == 1 || !w.agrees;
    if (storedYear)
        l.YTDFEDGROSS = p.YTDFedGrossUser;

    eachStoredDeduction(s, l.employee, d.W2YEAR, [&](const PRDED& code, const PRPRIORD& pd) {
        const Quarters own = deducted(pd), match = matched(pd);
        if (code.ACCRUAL == 0 && code.EXEMPTFEDTAX == 1) {
            l.QTDNONTAX += own.v[q - 1];
            w.activity |= !l.QTDNONTAX.isZero();
            w.yearNonTaxDeductions += storedYear ? Decimal(pd.YEARUSER) : own.upTo(q);
        }
        if (code.ACCRUAL == 1 && code.EXEMPTFEDTAX == 0) {
            w.periodContributions += match.v[q - 1];
            w.yearContributions += match.upTo(q);
        }
        if (exemptFromFuta(code)) {
            for (int k = 0; k < 4; ++k)
                w.futaExempt.v[k] += own.v[k];
            w.futaExemptYear += pd.YEARUSER;
        }
        if (code.ACCRUAL == 1 && code.EXEMPTFEDUNEMP == 0) {
            for (int k = 0; k < 4; ++k)
                w.futaExempt.v[k] -= match.v[k];
            w.futaExemptYear -= pd.MATCHYEARUSER;
        }
    });

    for (int k = 0; k < 4; ++k)
        w.futaAble[k] = g.v[k] - w.futaExempt.v[k];
    w.futaAbleYear = Decimal(p.YTDFedGrossUser) - w.futaExemptYear;
    for (int k = 0; k < q; ++k)
        l.EMPFUTAABLE += w.futaAble[k];
    if (q >= 2) {
        if (w.agrees)
            for (int k = 0; k < q - 1; ++k)
                w.priorFutaAble += w.futaAble[k];
        else
            w.priorFutaAble = w.futaAbleYear - w.futaAble[q - 1];
    }
}

// The current month and fiscal ranges: the posted checks.
void checkFigures(const PRLIMITS& d, const PeriodBounds& p, const std::vector<const QuarterCheck*>& checks, FederalWork& w)
{
    FederalLine& l = w.line;
    for (const QuarterCheck* c : checks) {
        if (c->fpPaid < p.january - 1 || c->fpPaid > p.last + 1 || c->checkDate < p.yearStart || c->checkDate > p.periodEnd)
            continue;
        if (c->checkDate >= p.periodStart) {
            l.QTDFEDGROSS += c->grossPay;
            l.QTDFEDTAX += c->federal;
            l.QTDNONTAXINCOME += c->nonTaxPay;
            l.QTDTIPS += c->ssTips;
            l.QTDHOURS += c->regHours + c->ovtHours + c->premiumHours;
            l.QTDNONTAX += c->grossPay - c->fedWages;
            l.QTDFUTA += c->futaWages;
        }
        l.YTDFEDGROSS += c->grossPay;
        l.YTDTIPS += c->reportedTips;
        if (d.LABOR == 0)
            w.yearNonTaxDeductions += c->grossPay - c->fedWages;
        l.EMPFUTAABLE += c->futaWages;
    }
    w.activity = !l.QTDFEDGROSS.isZero() || !l.QTDFEDTAX.isZero() || !l.QTDNONTAXINCOME.isZero() ||
                 !l.QTDTIPS.isZero() || !l.QTDNONTAX.isZero();
}

// The last day of the month a pay period may end on and still count for the count day.
int lastCountDay(int day, int payPeriods)
{
    const int last = (payPeriods > 0 ? 365 / payPeriods : 0) + day - 1;
    return std::clamp(last, 1, 28);
}

// The month lists of the employee counts: per employee whether a woman and whether working on the day.
struct CountLists {
    std::map<std::uint16_t, std::pair<bool, bool>> month[3];
    std::set<std::uint16_t> quarter;
};

void countChecks(const PRLIMITS& d, const PeriodBounds& p, const PREMP& e, const std::vector<const QuarterCheck*>& checks,
                 CountLists& lists)
{
    const int day = d.NONTAXDEDUCTIONS;
    const int lastDay = lastCountDay(day, int(e.PayPeriods.value().toInt()));
    const bool woman = e.Sex.view() == std::string_view("Female");
    for (const QuarterCheck* c : checks) {
        if (c->fpPaid < p.first || c->fpPaid > p.month3 || c->checkDate < p.periodStart || c->checkDate > p.periodEnd)
            continue;
        const int endDay = c->periodEndDate.dayNumber() ? c->periodEndDate.day() : 0;
        const bool onTheDay = endDay >= day && endDay <= lastDay;
        const int months[3] = {p.month1, p.month2, p.month3};
        for (int m = 0; m < 3; ++m)
            if (c->fpPaid == months[m]) {
                auto [it, added] = lists.month[m].emplace(e.EmployeeID, std::make_pair(woman, onTheDay));
                if (!added && onTheDay)
                    it->second.second = true;
                break;
            }
        if (c->fpPaid >= p.month1 && c->fpPaid <= p.month3)
            lists.quarter.insert(e.EmployeeID);
    }
}

} // namespace federalfigures

FederalSection federalSection(Session& s, const PRLIMITS& d, const EmployeeTest& selected,
                              const std::function<bool()>& cancelled)
{
    FederalSection f;
    f.company = companySettings(s);
    if (f.company.FEDUNEMPLIMIT.isZero())
        f.company.FEDUNEMPLIMIT = kNoLimit;
    f.WAGELIMITSTRING = cutTo("Limit: " + trim(format(f.company.FEDUNEMPLIMIT.value(), "@n9.2")), 16);
    const int q = d.QUARTER;
    if (q >= 1 && q <= 4 && (d.W2YEAR < 2011 || (d.W2YEAR == 2011 && q <= 2)))
        f.company.FEDUNEMPRATE = Decimal::fromParts(62, 1);
    f.periods = periodBounds(s, d, f.company);
    const PeriodBounds& p = f.periods;

    Alias<PRSTATE> st(s);
    setStored(On<PRSTATE>(st));
    while (next(st) == err::None)
        f.rates.push_back({.state = clip(st.StateID.view()),
                           .rate = Decimal(f.company.FEDUNEMPRATE) - Decimal(st.FUTACREDIT)});

    const auto employees = selectedEmployees(s, d, selected, false);
    const auto checks = quarterChecks(s, d, p);
    FutaRun run{.base = futaAllocationBase(companySettings(s)), .limit = f.company.FEDUNEMPLIMIT, .rates = &f.rates};
    CountLists counts;
    const Decimal limit = f.company.FEDUNEMPLIMIT;

    for (const SelectedEmployee& who : employees) {
        if (cancelled && cancelled())
            break;
        const auto e = employeeRow(s, who.id);
        if (!e)
            continue;
        std::vector<const QuarterCheck*> own;
        auto at = std::lower_bound(checks.begin(), checks.end(), who.id,
                                   [](const QuarterCheck& c, std::uint16_t id) { return c.employee < id; });
        for (; at != checks.end() && at->employee == who.id; ++at)
            own.push_back(&*at);

        FederalWork w;
        w.line.employee = who.id;
        if (q >= 1 && q <= 4) {
            if (const auto pr = prior(s, who.id, d.W2YEAR))
                storedFigures(s, d, *pr, w);
        } else
            checkFigures(d, p, own, w);

        // The allocation and the counts run over the same checks, for every employee of the list.
        allocateFutaWages(s, run, p, own);
        countChecks(d, p, *e, own, counts);

        FederalLine& l = w.line;
        const std::string name = reportName(*e);
        if (q >= 1 && q <= 4) {
            Decimal room = limit - w.priorFutaAble;
            if (room < Decimal(0))
                room = Decimal(0);
            l.QTDFUTA = std::min(w.futaAble[q - 1], room);
        }
        if (l.EMPFUTAABLE > limit) {
            f.overLimit.push_back({who.id, cutTo(name, 60), l.EMPFUTAABLE - limit});
            if (q >= 1 && q <= 4)
                l.EMPFUTAABLE = limit;
        }
        f.totals.TOTYTDFUTA += l.EMPFUTAABLE;
        w.activity |= !l.YTDFEDGROSS.isZero();
        if (!w.activity)
            continue;
        addGrossShares(d, {.periodContributions = w.periodContributions, .yearContributions = w.yearContributions,
                           .periodNonTax = l.QTDNONTAX, .yearNonTax = w.yearNonTaxDeductions},
                       l.YTDFEDGROSS, l.QTDFEDGROSS);
        l.name = name;
        FederalTotals& t = f.totals;
        t.TOTYTDFEDGROSS += l.YTDFEDGROSS;
        t.TOTQTDFEDGROSS += l.QTDFEDGROSS;
        t.TOTQTDNONTAX += l.QTDNONTAX;
        t.TOTQTDFEDTAX += l.QTDFEDTAX;
        t.TOTQTDFUTA += l.QTDFUTA;
        t.TOTQTDNONTAXINCOME += l.QTDNONTAXINCOME;
        t.TOTALTIPS += l.QTDTIPS;
        t.TOTALYTDTIPS += l.YTDTIPS;
        t.TOTQTDHOURS += l.QTDHOURS;
        f.lines.push_back(std::move(l));
    }
    for (int m = 0; m < 3; ++m) {
        f.counts.total[m] = static_cast<long long>(counts.month[m].size());
        for (auto& [id, flags] : counts.month[m]) {
            f.counts.women[m] += flags.first ? 1 : 0;
            f.counts.onDay[m] += flags.second ? 1 : 0;
        }
    }
    f.counts.quarterTotal = static_cast<long long>(counts.quarter.size());
    f.allocationFailures = run.failed;
    f.allocationFailure = run.failure;
    futaSummary(f);
    return f;
}

void futaSummary(FederalSection& f)
{
    f.futaLines.clear();
    f.futaTotals = {};
    f.futaTotalsLine = false;
    const Decimal hundred(100);
    if (f.rates.size() == 1) {
        const Decimal rate = f.rates[0].rate;
        f.futaLines.push_back({rate, f.totals.TOTQTDFUTA, (f.totals.TOTQTDFUTA * rate / hundred).round(2),
                               f.totals.TOTYTDFUTA, (f.totals.TOTYTDFUTA * rate / hundred).round(2)});
        return;
    }
    if (f.rates.empty())
        return;
    auto sorted = f.rates;
    std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.rate < b.rate; });
    FutaSummaryLine line{};
    auto anyAmount = [&] {
        return !line.quarterWages.isZero() || !line.quarterAmount.isZero() || !line.yearWages.isZero() ||
               !line.yearAmount.isZero();
    };
    for (const FutaStateRate& r : sorted) {
        if (r.rate != line.rate && !line.rate.isZero() && anyAmount()) {
            f.futaLines.push_back(line);
            line = FutaSummaryLine{.rate = line.rate};
        }
        line.quarterWages += r.quarterWages;
        line.quarterAmount += r.quarterAmount;
        line.yearWages += r.yearWages;
        line.yearAmount += r.yearAmount;
        f.futaTotals.quarterWages += r.quarterWages;
        f.futaTotals.quarterAmount += r.quarterAmount;
        f.futaTotals.yearWages += r.yearWages;
        f.futaTotals.yearAmount += r.yearAmount;
        line.rate = r.rate;
    }
    if (anyAmount())
        f.futaLines.push_back(line);
    f.futaTotalsLine = f.futaLines.size() > 1;
}

} // namespace tespr::federalquarter
