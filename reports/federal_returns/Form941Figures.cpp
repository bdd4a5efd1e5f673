// The Form 941 quarter from payroll: one walk over each of the employees, their year figures, their deductions'
// year figures and their paid checks.
#include "reports/federal_returns/Form941.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/session/Session.h"
#include "reports/federal_returns/TaxLiabilities.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

// The part of a quarter's wages under a cap, from the sums of the year's quarters up to it and before it;
// a cap of 0 is none.
Decimal underCap(const Decimal& upTo, const Decimal& before, const Decimal& cap)
{
    if (cap.isZero())
        return upTo - before;
    return std::min(upTo, cap) - std::min(before, cap);
}

// The part above a threshold.
Decimal overThreshold(const Decimal& upTo, const Decimal& before, const Decimal& threshold)
{
    const Decimal zero;
    return std::max(zero, upTo - threshold) - std::max(zero, before - threshold);
}

template <class F>
const Decimal& ofQuarter(int quarter, const F& q1, const F& q2, const F& q3, const F& q4)
{
    return quarter == 1 ? q1.value() : quarter == 2 ? q2.value() : quarter == 3 ? q3.value() : q4.value();
}

// What a quarter computation starts from: the computed lines, the months and the days at nought; what
// the clerk types into the kept lines stays.
void clearComputedLines(FederalReturnFigures& f)
{
    f.Mod941_1 = 0;
    for (Amount* a : {&f.Mod941_2, &f.Mod941_3, &f.Mod941_5a1, &f.Mod941_5a2, &f.Mod941_5b1, &f.Mod941_5b2,
                      &f.Mod941_5c1, &f.Mod941_5c2, &f.Mod941_5d1, &f.Mod941_5d2, &f.Mod941_5e, &f.Mod941_5f,
                      &f.Mod941_6, &f.Mod941_9})
        *a = 0;
    f.Mod941_4 = "";
    clearLiabilities(f);
}

} // namespace

std::span<const Form941Line> form941Lines19To25()
{
    using F = FederalReturnFigures;
    static const Form941Line lines[] = {
        {"19  Qualified health plan expenses allocable to qualified sick leave wages", "?MOD941_19", &F::Mod941_19},
        {"20  Qualified health plan expenses allocable to qualified family leave wages", "?MOD941_20", &F::Mod941_20},
        {"21  Qualified wages for the employee retention credit", "?MOD941_21", &F::Mod941_21},
        {"22  Qualified health plan expenses allocable to wages reported on line 21", "?MOD941_22", &F::Mod941_22},
        {"23  Credit from Form 5884-C, line 11, for this quarter", "?MOD941_23", &F::Mod941_23},
        {"24  Qualified wages paid March 13 through March 31, 2020, for the employee retention credit", "?MOD941_24",
         &F::Mod941_24},
        {"25  Qualified health plan expenses allocable to wages reported on line 24", "?MOD941_25", &F::Mod941_25},
    };
    return lines;
}

std::string socialSecurityRateCaption(int year)
{
    return year >= 2010 && year <= 2012 ? "x .104 =" : "x .124 =";
}

void Form941QuarterComputation(Session& s, FederalReturnFigures& f, bool includeTaxDeferred,
                               const std::function<void(int percent)>& progress)
{
    // The company's limits, read through a buffer of this computation's own.
    Alias<SYSTEMS> company(s);
    setStored(On<SYSTEMS>(company));
    if (next(company) != err::None)
        clear(company);
    const std::int32_t yearBase = GETSSLIMIT(f.ModYear);
    const Decimal wageBase = yearBase != 0 ? Decimal(yearBase) : company.SSLIMIT.value();
    const Decimal medicareLimit = company.MCLIMIT.value();
    const bool additionalMedicare = company.MCADDITIONALTHRESHOLD != 0 && !company.MCADDITIONALRATE.isZero();
    const Decimal threshold(static_cast<long long>(company.MCADDITIONALTHRESHOLD));

    report::reportState(s).RXQUEUE.clear();
    clearComputedLines(f);

    const int n = f.ModQuarter;
    // Each file is read once, in the employee order of its key, with the few fields the quarter uses of
    // its wide records (a read per employee would be four queries each); its rows are matched to the
    // employees by number.
    struct Employee {
        std::uint16_t id = 0;
        int periodDays = 7;
        bool figures = false;       // he has figures of the year: else he counts nowhere, his checks neither
        bool paidFor12th = false;
    };
    std::vector<Employee> people;
    std::vector<std::int32_t> slot(65536, -1);
    {
        Alias<PREMP> e(s);
        e.fileBuffer().columns = columnsOf(&PREMP::EmployeeID, &PREMP::PayPeriods);
        set(e, PRE::KEYEMPLOYEEID);
        expectRows(e.fileBuffer(), 512);
        while (next(e) == err::None) {
            slot[e.EmployeeID] = std::int32_t(people.size());
            people.push_back({e.EmployeeID, payPeriodDays(e.PayPeriods.value())});
        }
    }
    auto employeeOf = [&](std::uint16_t id) { return slot[id] < 0 ? nullptr : &people[std::size_t(slot[id])]; };
    static const std::vector<int> yearFigures = columnsOf(
        &PRPRIOR::EmployeeID, &PRPRIOR::EarningsYear, &PRPRIOR::Q1FedGrossUser, &PRPRIOR::Q2FedGrossUser,
        &PRPRIOR::Q3FedGrossUser, &PRPRIOR::Q4FedGrossUser, &PRPRIOR::Q1FedTaxUser, &PRPRIOR::Q2FedTaxUser,
        &PRPRIOR::Q3FedTaxUser, &PRPRIOR::Q4FedTaxUser, &PRPRIOR::Q1SSWAGEUSER, &PRPRIOR::Q2SSWAGEUSER,
        &PRPRIOR::Q3SSWAGEUSER, &PRPRIOR::Q4SSWAGEUSER, &PRPRIOR::Q1MCWAGEUSER, &PRPRIOR::Q2MCWAGEUSER,
        &PRPRIOR::Q3MCWAGEUSER, &PRPRIOR::Q4MCWAGEUSER);
    static const std::vector<int> deductionYear = columnsOf(
        &PRPRIORD::EmployeeID, &PRPRIORD::DedNumber, &PRPRIORD::EARNINGSYEAR, &PRPRIORD::QUARTER1USER,
        &PRPRIORD::QUARTER2USER, &PRPRIORD::QUARTER3USER, &PRPRIORD::QUARTER4USER, &PRPRIORD::MATCHQUARTER1USER,
        &PRPRIORD::MATCHQUARTER2USER, &PRPRIORD::MATCHQUARTER3USER, &PRPRIORD::MATCHQUARTER4USER);
    static const std::vector<int> deductionSetup = columnsOf(&PRDED::DEDNUMBER, &PRDED::ACCRUAL, &PRDED::EXEMPTFEDTAX);
    static const std::vector<int> employeeDeduction = columnsOf(&PREMPD::EmployeeID, &PREMPD::DedNumber);

    if (n >= 1 && n <= 4) {
        // The year figures: one row per employee and year.
        {
            Alias<PRPRIOR> p(s);
            FileBuffer& b = p.fileBuffer();
            b.columns = yearFigures;
            b.where = {Condition{.column = columnOf(&PRPRIOR::EarningsYear), .op = Condition::Eq,
                                 .value = std::int64_t(f.ModYear)}};
            set(b, PRP::KEYEMPLOYEEYEAR.index);
            expectRows(b, 512);
            while (next(p) == err::None) {
                Employee* who = employeeOf(p.EmployeeID);
                if (!who || who->figures)
                    continue;
                who->figures = true;
                f.Mod941_2 += ofQuarter(n, p.Q1FedGrossUser, p.Q2FedGrossUser, p.Q3FedGrossUser, p.Q4FedGrossUser);
                f.Mod941_3 += ofQuarter(n, p.Q1FedTaxUser, p.Q2FedTaxUser, p.Q3FedTaxUser, p.Q4FedTaxUser);

                Decimal ssBefore, ssUpTo, mcBefore, mcUpTo;
                for (int q = 1; q <= n; ++q) {
                    const Decimal& ss = ofQuarter(q, p.Q1SSWAGEUSER, p.Q2SSWAGEUSER, p.Q3SSWAGEUSER, p.Q4SSWAGEUSER);
                    const Decimal& mc = ofQuarter(q, p.Q1MCWAGEUSER, p.Q2MCWAGEUSER, p.Q3MCWAGEUSER, p.Q4MCWAGEUSER);
                    if (q < n) {
                        ssBefore += ss;
                        mcBefore += mc;
                    }
                    ssUpTo += ss;
                    mcUpTo += mc;
                }
                f.Mod941_5a1 += underCap(ssUpTo, ssBefore, wageBase);
                f.Mod941_5c1 += underCap(mcUpTo, mcBefore, medicareLimit);
                if (additionalMedicare)
                    f.Mod941_5d1 += overThreshold(mcUpTo, mcBefore, threshold);
            }
        }

        // Deductions exempt from income tax come off the wages, unless the definition keeps the tax
        // deferred ones in; the employer's accruals that are not exempt add to them. A deduction's set-up
        // is read once.
        std::map<std::uint16_t, std::optional<std::pair<int, int>>> setups;   // ACCRUAL, EXEMPTFEDTAX
        auto setupOf = [&](std::uint16_t number) -> const std::optional<std::pair<int, int>>& {
            auto [at, added] = setups.try_emplace(number);
            if (added) {
                Alias<PRDED> setup(s);
                setup.fileBuffer().columns = deductionSetup;
                setup.DEDNUMBER = number;
                if (get(setup, PRD::KEYDEDNUMBER) == err::None)
                    at->second = std::pair{int(setup.ACCRUAL), int(setup.EXEMPTFEDTAX)};
            }
            return at->second;
        };
        {
            Alias<PREMPD> d(s);
            d.fileBuffer().columns = employeeDeduction;
            set(d, PRED::KEYEMPLOYEEID);
            expectRows(d.fileBuffer(), 512);
            while (next(d) == err::None) {
                const Employee* who = employeeOf(d.EmployeeID);
                if (!who || !who->figures)
                    continue;
                Alias<PRPRIORD> year(s);
                year.fileBuffer().columns = deductionYear;
                year.EmployeeID = who->id;
                year.DedNumber = Decimal(static_cast<int>(d.DedNumber));
                year.EARNINGSYEAR = f.ModYear;
                if (get(year, PRPD::KEYEMPLOYEEDEDYEAR) != err::None)
                    continue;
                const auto& setup = setupOf(d.DedNumber);
                if (!setup)
                    continue;
                const auto [accrual, exempt] = *setup;
                if (accrual == 0) {
                    if (!includeTaxDeferred && exempt != 0)
                        f.Mod941_2 -= ofQuarter(n, year.QUARTER1USER, year.QUARTER2USER, year.QUARTER3USER, year.QUARTER4USER);
                } else if (exempt == 0) {
                    f.Mod941_2 += ofQuarter(n, year.MATCHQUARTER1USER, year.MATCHQUARTER2USER, year.MATCHQUARTER3USER,
                                            year.MATCHQUARTER4USER);
                }
            }
        }

        // The liabilities of the paid checks: SQLite passes over the others.
        const Date first = Date::fromYmd(f.ModYear, 3 * n - 2, 1);
        const Date last = (n == 4 ? Date::fromYmd(f.ModYear + 1, 1, 1) : Date::fromYmd(f.ModYear, 3 * n + 1, 1)) - 1;
        Alias<PRTRANS> t(s);
        FileBuffer& b = t.fileBuffer();
        b.columns = liabilityColumns();
        b.where = {Condition{.column = columnOf(&PRTRANS::Paid), .op = Condition::Ne, .value = std::int64_t(0)},
                   Condition{.column = columnOf(&PRTRANS::CheckDate), .op = Condition::Ge, .value = std::int64_t(first.dayNumber())},
                   Condition{.column = columnOf(&PRTRANS::CheckDate), .op = Condition::Le, .value = std::int64_t(last.dayNumber())}};
        set(b, PRTR::KEYEMPLOYEEID.index);
        expectRows(t.fileBuffer(), 512);
        while (next(t) == err::None)
            if (Employee* who = employeeOf(t.EmployeeID); who && who->figures)
                addCheckLiability(t, who->periodDays, f, who->paidFor12th);
    }

    long long done = 0;
    for (const Employee& e : people) {
        ++done;
        if (progress)
            progress(static_cast<int>(done * 100 / std::max<long long>(1, static_cast<long long>(people.size()))));
        if (e.figures && e.paidFor12th)
            ++f.Mod941_1;
    }

    f.Mod941_16T = f.Mod941_16_1.value() + f.Mod941_16_2.value() + f.Mod941_16_3.value();
    ScheduleBTotals(f);
    f.Mod941_13a = f.DepositSchedule == 'S' ? f.ModABCTotal.value() : f.Mod941_16T.value();
    Form941LineAmounts(f);
}

} // namespace tespr
