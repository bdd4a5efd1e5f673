// The journal and the year figures of posted pay, figured from the stored rows alone, so that a void
// reverses exactly what its posting booked.
#include "suite/posting/PostedPay.h"

#include <set>

#include "platform/runtime/Strings.h"
#include "suite/posting/GrossToNet.h"
#include "suite/posting/Posting.h"
#include "suite/posting/YearFigures.h"
#include "suite/tesdata/GLBAL.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTFRNG.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

std::string text(std::string_view v) { return clip(v); }


// Adds `d` to a calculated figure and the user figure beside it.
template <class F>
void both(F& calculated, F& user, const Decimal& d)
{
    calculated += d;
    user += d;
}

int quarterOf(Date d) { return (d.month() - 1) / 3 + 1; }

// The first state named on the transaction's lines.
std::string stateOf(const PostedRows& rows)
{
    for (const auto& line : rows.lines)
        if (std::string state = text(line.State.view()); !state.empty())
            return state;
    return {};
}

// What one state's year row takes from a transaction.
struct StateShare {
    std::string state;
    Decimal gross, tax, sdi, sdiEmployer, unemployment, sdiWages, employeeUnemployment;
};

// A transaction's state figures by the state each line was worked in, and its unemployment wages by the
// line's unemployment state, in the order the states first appear. The lines add up to the transaction;
// what they do not carry (the disability wages, whatever a line's cents leave over) goes with the state
// whose lines bear it, else the first state (for unemployment, the first unemployment state).
std::vector<StateShare> stateShares(const PRTRANS& t, const PostedRows& rows)
{
    std::vector<StateShare> shares;
    const auto at = [&](const std::string& state) {
        for (std::size_t i = 0; i < shares.size(); ++i)
            if (shares[i].state == state)
                return i;
        shares.push_back(StateShare{state});
        return shares.size() - 1;
    };
    std::size_t firstUnemployment = std::string::npos;
    for (const auto& line : rows.lines) {
        const std::string state = text(line.State.view());
        const std::string unemployment = chargedState(line);
        if (!state.empty()) {
            StateShare& sh = shares[at(state)];
            sh.gross += line.StateWages;
            sh.tax += line.StateWith;
            sh.sdi += line.SDIWithheld;
            sh.sdiEmployer += line.SDIEmplr;
        }
        if (!unemployment.empty()) {
            const std::size_t i = at(unemployment);
            if (firstUnemployment == std::string::npos)
                firstUnemployment = i;
            shares[i].unemployment += line.SUTAWages;
            shares[i].employeeUnemployment += line.StateUnempWith;
        }
    }
    if (shares.empty())
        return shares;
    using Figure = Decimal StateShare::*;
    const auto rest = [&](Figure figure, const Decimal& total) {
        Decimal sum;
        for (auto& sh : shares)
            sum += sh.*figure;
        const bool unemployment = figure == &StateShare::unemployment || figure == &StateShare::employeeUnemployment;
        shares[unemployment && firstUnemployment != std::string::npos ? firstUnemployment : 0].*figure += total - sum;
    };
    rest(&StateShare::gross, t.StateWages);
    rest(&StateShare::tax, t.State);
    rest(&StateShare::sdi, t.SDIWithheld);
    rest(&StateShare::unemployment, t.SUTAWages);
    rest(&StateShare::employeeUnemployment, t.StateUnempWith);
    // The disability wages rest where the disability was withheld.
    if (!pay::partOut(t.SDIWages.value(), shares.size(), [&](std::size_t i) { return shares[i].sdi; },
                      [&](std::size_t i, const Decimal& d) { shares[i].sdiWages += d; }))
        shares.front().sdiWages += t.SDIWages;
    return shares;
}

// A check's rows of one file; `columns` (none: all) the fields read.
template <class R, class K>
std::vector<R> rowsOf(Session& s, K key, long trans, const std::vector<int>* columns = nullptr)
{
    std::vector<R> rows;
    Alias<R> a(s);
    if (columns)
        a.fileBuffer().columns = *columns;
    eachRow(a, key, {std::int64_t(trans)}, [&] {
        rows.push_back(a);
        return true;
    });
    return rows;
}

// A setup row by its key, cleared when it is not on file.
template <class R, class K, class Fill>
R setupRow(Session& s, K key, Fill fill)
{
    Alias<R> a(s);
    fill(static_cast<R&>(a));
    if (get(a, key) != err::None)
        clear(a);
    return a;
}

// The months one calendar accrual spans; 0 for an interval that is not by the calendar.
int accrualMonths(std::string_view interval, double frequency)
{
    const int every = std::max(1, static_cast<int>(frequency + 0.5));
    return interval == "Month" ? every : interval == "Year" ? 12 * every : 0;
}

// A month end stays a month end; other days keep their day, cut to a shorter month.
Date addMonths(Date d, int months)
{
    const Date first = Date::fromYmd(d.year(), d.month() + months, 1);   // months roll into years
    const int year = first.year(), month = first.month();
    const bool monthEnd = d.day() == daysInMonth(d.year(), d.month());
    return Date::fromYmd(year, month, monthEnd ? daysInMonth(year, month) : std::min(d.day(), daysInMonth(year, month)));
}

// The employee's time-off balances: what the pay accrued, less what it took (in hours, or in dollars for
// a class kept in dollars). Calendar accruals move their next date on (or back, for a reversal), and a
// class set to reset starts its remaining balance again from what it newly accrued.
int moveTimeOff(Session& s, const PRTRANS& t, int sign)
{
    if (!movesTimeOff(t))
        return err::None;
    Alias<PREMP> e(s);
    e.EmployeeID = t.EmployeeID;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        return err::None;
    const Decimal k(sign);
    const auto move = [&](double& earned, double& accruedYear, auto& ytdHours, auto& ytdDollars, std::string_view type,
                          std::string_view interval, const auto& frequency, double rate, Date& next, Byte reset,
                          const Decimal& accrued, const Decimal& hours, const Decimal& pay) {
        const double every = frequency.value().toDouble();
        int due = 0;
        if (sign > 0) {
            due = calendarAccruals(interval, every, next, t.PeriodEndDate);
        } else if (accrualMonths(interval, every) && rate > 0 && accrued.sign() > 0) {
            const double steps = accrued.toDouble() / rate;
            stepAccrualDate(interval, every, next, -static_cast<int>(steps + 0.999));
        }
        if (due > 0 && reset)
            earned = 0;
        const Decimal taken = clip(type) == "D" ? pay : hours;
        earned = (Decimal::fromDouble(earned, 4) + k * (accrued - taken)).toDouble();
        accruedYear = (Decimal::fromDouble(accruedYear, 4) + k * accrued).toDouble();
        ytdHours += k * hours;
        ytdDollars += k * pay;
    };
    move(e.VacEarned, e.VacHoursAccrued, e.YTDVacHours, e.YTDVacDollars, e.VacType.view(), clip(e.VacInterval.view()),
         e.VacFrequency, e.VacRate, e.VACDATE, e.VACRESET, t.VacationAccrued, t.VacationHours, t.VacationPay);
    move(e.SickEarned, e.SickHoursAccrued, e.YTDSickHours, e.YTDSickDollars, e.SickType.view(),
         clip(e.SickInterval.view()), e.SickFrequency, e.SickRate, e.SICKDATE, e.SICKRESET, t.SickAccrued, t.SickHours,
         t.SickPay);
    move(e.PenEarned, e.PenHoursAccrued, e.YTDPenHours, e.YTDPenDollars, e.PenType.view(), clip(e.PenInterval.view()),
         e.PenFrequency, e.PenRate, e.PENDATE, e.PENRESET, t.PensionAccrued, t.PensionHours, t.PensionPay);
    return put(e);
}

} // namespace

int calendarAccruals(std::string_view interval, double frequency, Date& next, Date payDate)
{
    const int months = accrualMonths(interval, frequency);
    int due = 0;
    if (months == 0 || !next.dayNumber())
        return 0;
    while (next <= payDate && due < 1200) {
        next = addMonths(next, months);
        ++due;
    }
    return due;
}

void stepAccrualDate(std::string_view interval, double frequency, Date& next, int steps)
{
    if (const int months = accrualMonths(interval, frequency); months && next.dayNumber())
        next = addMonths(next, months * steps);
}

Decimal linePay(const PRDETAIL& line)
{
    if (line.RecordType == 5)
        return Decimal();
    return line.RegEarnings.value() + line.OvtEarnings.value() + line.PremiumEarnings.value() + line.Amount.value();
}

LineHours hoursWorked(const PRDETAIL& line)
{
    if (line.RecordType != 1 && line.RecordType != 2)
        return {};
    return {line.RegHours.value(), line.OvtHours.value(), line.PremiumHours.value()};
}

Decimal grossBeforeNonTaxable(const PRTRANS& t) { return t.GrossPay.value() - t.NonTaxPay.value(); }

Date payDate(const PRTRANS& t) { return t.CheckDate.dayNumber() ? t.CheckDate : t.PeriodEndDate; }

std::string chargedState(const PRDETAIL& line)
{
    std::string charged = text(line.UnempState.view());
    return charged.empty() ? text(line.State.view()) : charged;
}

namespace {

// As the gross to net takes them: a deduction on net comes after the taxes, an accrual takes nothing from
// the employee; only the rest can lower the wages a tax is figured on.
bool takenBeforeTaxes(const PRDED& d) { return !d.ACCRUAL && deductionMethod(d) != DeductionMethod::PercentOfNet; }

} // namespace

bool wageTaxExempt(const PRDED& d, Byte flag)
{
    // A section 125 plan is exempt from every wage tax but FUTA, where its flag decides as any deduction's does.
    return takenBeforeTaxes(d) && (d.SECTION125 || flag);
}

bool exemptFromFuta(const PRDED& d) { return takenBeforeTaxes(d) && d.EXEMPTFEDUNEMP == 1; }

int moveJobCost(Session& s, const PostedRows& rows, int sign)
{
    std::map<std::pair<std::string, std::string>, Decimal> costs;
    for (const auto& line : rows.lines)
        if (text(line.DetailType.view()) == "Job")
            costs[{text(line.JobID.view()), text(line.CostCode.view())}] +=
                line.RegEarnings.value() + line.OvtEarnings.value() + line.PremiumEarnings.value() + line.Amount.value();
    for (const auto& [code, cost] : costs) {
        if (cost.isZero())
            continue;
        Alias<JCCOST> c(s);
        c.JOBID = code.first;
        c.COSTCODE = code.second;
        if (get(c, JCC::KEYJOBCODETYPE) != err::None)
            continue;
        c.COSTTODATE += Decimal(sign) * cost;
        if (int rc = put(c))
            return rc;
    }
    return err::None;
}

PostedRows postedRows(Session& s, long trans)
{
    return {rowsOf<PRDETAIL>(s, PRDET::KEYTRANSID, trans), rowsOf<PRTDED>(s, PRTRD::KEYTRANSID, trans),
            rowsOf<PRTFRNG>(s, PRTF::KEYTRANSID, trans)};
}

const PRDED* SetupRows::deduction(unsigned number)
{
    auto it = deductions_.find(number);
    if (it == deductions_.end()) {
        Alias<PRDED> a(s_);
        a.DEDNUMBER = static_cast<std::uint16_t>(number);
        it = deductions_.emplace(number, get(a, PRD::KEYDEDNUMBER) == err::None ? std::optional<PRDED>(a) : std::nullopt)
                 .first;
    }
    return it->second ? &*it->second : nullptr;
}

const PRFRINGE& SetupRows::fringe(unsigned long number)
{
    auto it = fringes_.find(number);
    if (it == fringes_.end())
        it = fringes_.emplace(number, setupRow<PRFRINGE>(s_, PRF::KEYFRINGEID, [&](PRFRINGE& r) { r.FRINGEID = number; }))
                 .first;
    return it->second;
}

const PRSTATE& SetupRows::state(const std::string& id)
{
    auto it = states_.find(id);
    if (it == states_.end())
        it = states_.emplace(id, setupRow<PRSTATE>(s_, PRS::KEYSTATEID, [&](PRSTATE& r) { r.StateID = id; })).first;
    return it->second;
}

const PRLOCAL& SetupRows::locality(const std::string& id)
{
    auto it = localities_.find(id);
    if (it == localities_.end())
        it = localities_.emplace(id, setupRow<PRLOCAL>(s_, PRLO::KEYLOCALID, [&](PRLOCAL& r) { r.LocalID = id; })).first;
    return it->second;
}

void Journal::post(const std::string& account, const Decimal& amount)
{
    if (!amount.isZero())
        amounts[account] += amount;
}

long nextJournalNumber(Session& s)
{
    Alias<GLTRANS> t(s);
    return last(t, GLT::KEYJOURNALNO) == err::None ? long(t.JournalNo.value().toInt()) + 1 : 1;
}

long nextTransactionNumber(Session& s)
{
    Alias<PRTRANS> t(s);
    return last(t, PRTR::KEYTRANSID) == err::None ? long(t.TransID) + 1 : 1;
}

SYSTEMS companyRecord(Session& s)
{
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    if (next(sys) != err::None)
        return SYSTEMS{};
    return sys;
}

std::string accountOr(const SYSTEMS& company, const std::string& account)
{
    if (!clip(account).empty())
        return clip(account);
    return text(company.MissingAccounts.view());
}

int writeJournal(Session& s, Journal& j)
{
    for (auto& [account, amount] : j.amounts) {
        if (amount.isZero())
            continue;
        Alias<GLTRANS> row(s);
        row.JournalNo = Decimal(j.number);
        row.Date_ = j.date;
        row.FiscalPeriod = j.period;
        row.Account = account;
        row.CheckNo = j.checkNo;
        row.Description = j.description;
        row.Amount = amount;
        row.EmployeeID = j.employee;
        row.Source = "PR";
        if (int rc = add(row))
            return rc;
        Alias<GLBAL> bal(s);
        bal.Account = account;
        bal.FiscalPeriod = j.period;
        if (int rc = get(bal, GLB::KEYACCOUNTFP); rc == err::None) {
            bal.Balance += amount;
            if (int rc2 = put(bal))
                return rc2;
        } else {
            clear(bal);
            bal.Account = account;
            bal.FiscalPeriod = j.period;
            bal.Balance = amount;
            if (int rc2 = add(bal))
                return rc2;
        }
    }
    j.amounts.clear();
    return err::None;
}

void bookTransaction(const SYSTEMS& sys, const PRTRANS& t, const PostedRows& rows,
                     const std::string& employeeAccount, SetupRows& setup, Journal& j, int sign)
{
    const Decimal k(sign);
    const std::string fallback = accountOr(sys, employeeAccount);

    // Wages to the lines' own accounts; the employer's costs go with the first wage line's account.
    std::string costAccount;
    for (const auto& line : rows.lines) {
        if (line.RecordType == 5)
            continue;
        const std::string account =
            clip(line.GLAccount.view()).empty() ? fallback : accountOr(sys, text(line.GLAccount.view()));
        if (costAccount.empty())
            costAccount = account;
        j.post(account, k * (line.RegEarnings.value() + line.OvtEarnings.value() + line.PremiumEarnings.value() +
                             line.Amount.value()));
    }
    if (costAccount.empty())
        costAccount = fallback;

    const PRSTATE& st = setup.state(stateOf(rows));
    const auto acct = [&](const auto& field) { return accountOr(sys, text(field.view())); };

    // Employer's costs: debited to expense, credited to what is owed.
    const std::pair<const Decimal*, std::string> accrued[] = {
        {&t.SSAccrued.value(), acct(sys.SSAccrual)},        {&t.MCAccrued.value(), acct(sys.MCAccrual)},
        {&t.T2ACCRUED.value(), acct(sys.T2Accrual)},
        {&t.FedUnemp.value(), acct(sys.FedUnempAcct)},      {&t.StateUnempAccr.value(), acct(st.UnempEmployerAcct)},
        {&t.WCAccrued.value(), acct(st.WCEmployerAcct)},    {&t.LiabAccrued.value(), acct(st.LBEmployerAcct)},
    };
    for (auto& [amount, account] : accrued) {
        j.post(costAccount, k * *amount);
        j.post(account, -k * *amount);
    }
    // Withheld from the employee.
    const std::pair<const Decimal*, std::string> withheld[] = {
        {&t.Federal.value(), acct(sys.FederalTax)},        {&t.SSWithheld.value(), acct(sys.SSDeduct)},
        {&t.T2WITHHELD.value(), acct(sys.T2Deduct)},
        {&t.MCWithheld.value(), acct(sys.MCDeduct)},        {&t.State.value(), acct(st.WithholdingAccount)},
        {&t.SDIWithheld.value(), acct(st.SDIAccount)},      {&t.StateUnempWith.value(), acct(st.UnemEmployeeAcct)},
        {&t.WCWithheld.value(), acct(st.WCEmployeeAcct)},   {&t.LiabWithheld.value(), acct(st.LBEmployeeAcct)},
    };
    for (auto& [amount, account] : withheld)
        j.post(account, -k * *amount);
    // Local taxes to each locality's account; what no line carries (a handwritten check's) to the missing one.
    Decimal localBooked;
    for (const auto& line : rows.lines) {
        for (auto [id, tax] : {std::pair{text(line.Locality.view()), line.LocWith.value()},
                               {text(line.Locality2.view()), line.Loc2With.value()}}) {
            if (tax.isZero())
                continue;
            j.post(acct(setup.locality(id).WithholdingAccount), -k * tax);
            localBooked += tax;
        }
    }
    j.post(accountOr(sys, {}), -k * (t.Local.value() - localBooked));

    static const PRDED none{};
    for (const auto& ded : rows.deductions) {
        const PRDED* found = setup.deduction(ded.DedNumber);
        const PRDED& d = found ? *found : none;
        j.post(acct(d.GLACCOUNT), -k * ded.AMOUNT.value());
        if (!ded.MatchAmount.isZero()) {
            j.post(costAccount, k * ded.MatchAmount.value());
            j.post(acct(d.MATCHGLACCOUNT), -k * ded.MatchAmount.value());
        }
    }
    // Fringes: those paid to the employee are wages (in net pay); the others are owed to their fund.
    for (const auto& fr : rows.fringes) {
        j.post(costAccount, k * fr.AMOUNT.value());
        if (clip(fr.PaidBy.view()) != "Employee")
            j.post(acct(setup.fringe(static_cast<unsigned long>(fr.FringeID)).Account), -k * fr.AMOUNT.value());
    }
    j.post(acct(sys.WagesPayable), -k * t.NetPay.value());
}

void bookPayment(const SYSTEMS& company, const PRTRANS& t, const std::string& bank, Journal& j, int sign,
                 const std::string& depositCash)
{
    const Decimal k(sign);
    // A voucher's pay left through the direct-deposit cash account (the run's, else the company's), not as a
    // check on the bank.
    const std::string cash = depositCash.empty() ? text(company.DDCashAccount.view()) : depositCash;
    const std::string paidFrom = t.DirectDeposit && !cash.empty() ? cash : bank;
    j.post(accountOr(company, text(company.WagesPayable.view())), k * t.NetPay.value());
    j.post(accountOr(company, paidFrom), -k * t.NetPay.value());
}

YearWages yearWages(Session& s, unsigned employee, int year, const std::string& state)
{
    YearWages w;
    // Of the year rows' hundreds of figures, the wage bases only.
    Alias<PRPRIOR> p(s);
    static const std::vector<int> federal =
        columnsOf(&PRPRIOR::YTDFedGross, &PRPRIOR::YTDOtherPay, &PRPRIOR::YTDSSWAGE, &PRPRIOR::YTDMCWAGE);
    p.fileBuffer().columns = federal;
    p.EmployeeID = static_cast<std::uint16_t>(employee);
    p.EarningsYear = static_cast<std::uint16_t>(year);
    if (get(p, PRP::KEYEMPLOYEEYEAR) == err::None) {
        // The whole gross, as the unpaid pay below counts it: federal gross keeps the non-taxable pay apart.
        w.gross = p.YTDFedGross.value() + p.YTDOtherPay.value();
        w.ss = p.YTDSSWAGE;
        w.mc = p.YTDMCWAGE;
    }
    Alias<PRPRIORS> ps(s);
    static const std::vector<int> stateFields = columnsOf(&PRPRIORS::YTDUnemploymentWages, &PRPRIORS::YTDSDIWage);
    ps.fileBuffer().columns = stateFields;
    ps.EmployeeID = static_cast<std::uint16_t>(employee);
    ps.StateID = state;
    ps.EarningsYear = static_cast<std::uint16_t>(year);
    if (!state.empty() && get(ps, PRPS::KEYEMPLOYEESTATEYEAR) == err::None) {
        w.sui = ps.YTDUnemploymentWages;
        w.sdi = ps.YTDSDIWage;
    }
    // FUTA and the employee's unemployment wages have no year figure of their own: the year's postings
    // give them. Pay posted and not yet paid is in no year figure yet. A check counts in the year it was
    // figured for: paid, its check date's; unpaid, the year its period end's year-end mark names, which
    // the check run will date it in.
    Alias<PRTRANS> t(s);
    static const std::vector<int> transFields =
        columnsOf(&PRTRANS::TransID, &PRTRANS::PeriodEndDate, &PRTRANS::PayMonth, &PRTRANS::CheckDate,
                  &PRTRANS::FUTAWages, &PRTRANS::StateUnempWith, &PRTRANS::SUTAWages, &PRTRANS::Paid,
                  &PRTRANS::Voided, &PRTRANS::GrossPay, &PRTRANS::SSWages, &PRTRANS::MCWages, &PRTRANS::SDIWages,
                  &PRTRANS::StateWages, &PRTRANS::State, &PRTRANS::SDIWithheld);
    t.fileBuffer().columns = transFields;
    std::vector<PRTRANS> ofState;   // checks whose wages in the state their lines tell
    eachRow(t, PRTR::KEYEMPLOYEEID, {std::int64_t(employee)}, [&] {
        if ((t.CheckDate.dayNumber() ? t.CheckDate.year() : basesYear(t)) != year)
            return true;
        w.futa += t.FUTAWages;
        const bool unpaid = t.Paid != 1 && t.Voided == 0;
        if (unpaid) {
            w.unpaid.push_back(t.TransID);
            w.gross += t.GrossPay;
            w.ss += t.SSWages;
            w.mc += t.MCWages;
        }
        if (unpaid || !t.StateUnempWith.isZero())
            ofState.push_back(t);
        return true;
    });
    // The state's wages of those checks: what their lines charged to it (the paid pay's are in its year row).
    static const std::vector<int> lineFields =
        columnsOf(&PRDETAIL::TransID, &PRDETAIL::State, &PRDETAIL::UnempState, &PRDETAIL::StateWages,
                  &PRDETAIL::StateWith, &PRDETAIL::SDIWithheld, &PRDETAIL::SDIEmplr, &PRDETAIL::SUTAWages,
                  &PRDETAIL::StateUnempWith);
    for (const PRTRANS& c : ofState) {
        PostedRows rows;
        rows.lines = rowsOf<PRDETAIL>(s, PRDET::KEYTRANSID, c.TransID, &lineFields);
        for (const StateShare& sh : stateShares(c, rows)) {
            if (sh.state != state)
                continue;
            if (!sh.employeeUnemployment.isZero())
                w.suiEmployee += sh.unemployment;
            if (c.Paid != 1 && c.Voided == 0) {
                w.sui += sh.unemployment;
                w.sdi += sh.sdiWages;
            }
        }
    }
    return w;
}

Decimal deductionYear(Session& s, unsigned employee, unsigned deduction, int year, const std::vector<long>& unpaid)
{
    Alias<PRPRIORD> p(s);
    static const std::vector<int> yearField = columnsOf(&PRPRIORD::YEAR);
    p.fileBuffer().columns = yearField;
    p.EmployeeID = static_cast<std::uint16_t>(employee);
    p.DedNumber = Decimal(deduction);
    p.EARNINGSYEAR = static_cast<std::uint16_t>(year);
    Decimal total = get(p, PRPD::KEYEMPLOYEEDEDYEAR) == err::None ? p.YEAR.value() : Decimal();
    // And what pay posted and not yet paid took.
    for (long trans : unpaid) {
        Alias<PRTDED> d(s);
        eachRow(d, PRTRD::KEYTRANSDED, {std::int64_t(trans), std::int64_t(deduction)}, [&] {
            total += d.AMOUNT;
            return true;
        });
    }
    return total;
}

bool movesTimeOff(const PRTRANS& t)
{
    return !(t.VacationAccrued.isZero() && t.VacationHours.isZero() && t.SickAccrued.isZero() && t.SickHours.isZero() &&
             t.PensionAccrued.isZero() && t.PensionHours.isZero());
}

void addCheckFigures(YearRows& year, const PRTRANS& t, const PostedRows& rows, SetupRows& setup, int sign)
{
    const Decimal k(sign);
    const Date paidOn = payDate(t);
    const int q = quarterOf(paidOn);
    const auto y = static_cast<std::uint16_t>(year.year);
    const auto employee = static_cast<std::uint16_t>(year.employee);

    if (!year.federal) {
        year.federal.emplace();
        year.federal->EmployeeID = employee;
        year.federal->EarningsYear = y;
    }
    PRPRIOR& p = *year.federal;
    // Federal gross is taxable pay: the non-taxable other pay is kept apart, as other pay.
    const Decimal fedGross = k * grossBeforeNonTaxable(t), otherPay = k * t.NonTaxPay.value();
    const Decimal addMedicare = k * (t.MCWithheld.value() - t.MCAccrued.value());
    const Decimal regHours = k * t.RegHours.value(), ovtHours = k * t.OvtHours.value(),
                  premHours = k * t.PremiumHours.value(), fedTax = k * t.Federal.value(),
                  ss = k * t.SSWithheld.value(), mc = k * t.MCWithheld.value(), ssWages = k * t.SSWages.value(),
                  mcWages = k * t.MCWages.value(), tier2Emple = k * t.T2WITHHELD.value(),
                  tier2Emplr = k * t.T2ACCRUED.value();
#define TESPR_FEDERAL_QUARTER(Q)                                                                               \
    both(p.Q##RegHours, p.Q##RegHoursUser, regHours);                                                                \
    both(p.Q##OvertimeHours, p.Q##OvertimeHoursUser, ovtHours);                                                      \
    both(p.Q##PremiumHours, p.Q##PremiumHoursUser, premHours);                                                       \
    both(p.Q##FedGross, p.Q##FedGrossUser, fedGross);                                                                \
    both(p.Q##OtherPay, p.Q##OtherPayUser, otherPay);                                                                \
    both(p.Q##FedTax, p.Q##FedTaxUser, fedTax);                                                                      \
    both(p.Q##SocialSecurity, p.Q##SocialSecurityUser, ss);                                                          \
    both(p.Q##Medicare, p.Q##MedicareUser, mc);                                                                      \
    both(p.Q##AddMedicare, p.Q##AddMedicareUser, addMedicare);                                                       \
    both(p.Q##SSWAGE, p.Q##SSWAGEUSER, ssWages);                                                                         \
    both(p.Q##MCWAGE, p.Q##MCWAGEUSER, mcWages);                                                                         \
    both(p.Q##Tier2Emple, p.Q##Tier2EmpleUser, tier2Emple);                                                          \
    both(p.Q##Tier2Emplr, p.Q##Tier2EmplrUser, tier2Emplr)
    switch (q) {
    case 1: TESPR_FEDERAL_QUARTER(Q1); break;
    case 2: TESPR_FEDERAL_QUARTER(Q2); break;
    case 3: TESPR_FEDERAL_QUARTER(Q3); break;
    default: TESPR_FEDERAL_QUARTER(Q4); break;
    }
    TESPR_FEDERAL_QUARTER(YTD);
#undef TESPR_FEDERAL_QUARTER
    p.YTDFUTATax += k * t.FedUnemp.value();
    both(p.YTDVacHours, p.YTDVacHoursUser, k * t.VacationHours.value());
    both(p.YTDVacDollars, p.YTDVacDollarsUser, k * t.VacationPay.value());
    both(p.YTDSickHours, p.YTDSickHoursUser, k * t.SickHours.value());
    both(p.YTDSickDollars, p.YTDSickDollarsUser, k * t.SickPay.value());
    both(p.YTDPenHours, p.YTDPenHoursUser, k * t.PensionHours.value());
    both(p.YTDPenDollars, p.YTDPenDollarsUser, k * t.PensionPay.value());
    p.YTDTips += k * t.REPORTEDTIPS.value();
    // The wages exempt from FUTA: what the check's deductions exempt from it took. The 940 takes those off
    // its total payments once, on its line 4, and measures the wage base on the rest: the check, the year
    // and the 940 count the same deductions.
    for (const auto& ded : rows.deductions) {
        if (const PRDED* d = setup.deduction(ded.DedNumber); d && exemptFromFuta(*d))
            both(p.YTDNonFUTA, p.YTDNonFUTAUser, k * ded.AMOUNT.value());
    }

    // Each state's pay to that state's year row.
    for (const StateShare& sh : stateShares(t, rows)) {
        auto [at, made] = year.states.try_emplace(sh.state);
        PRPRIORS& ps = at->second;
        if (made) {
            ps.EmployeeID = employee;
            ps.StateID = sh.state;
            ps.EarningsYear = y;
        }
        // Each figure moves in its calculated member and in the reported one the reports read and the clerk
        // may correct.
        const Decimal gross = k * sh.gross, tax = k * sh.tax, sdi = k * sh.sdi, sdiEmplr = k * sh.sdiEmployer,
                      unemp = k * sh.unemployment;
#define TESPR_STATE_QUARTER(Q)                                                                                       \
    both(ps.Q##StateGross, ps.Q##StateGrossUser, gross);                                                             \
    both(ps.Q##StateTax, ps.Q##StateTaxUser, tax);                                                                   \
    both(ps.Q##Disability, ps.Q##DisabilityUser, sdi);                                                               \
    both(ps.Q##SDIEmplr, ps.Q##SDIEmplrUser, sdiEmplr);                                                              \
    both(ps.Q##UnemploymentWages, ps.Q##UnemploymentWagesUser, unemp)
        switch (q) {
        case 1: TESPR_STATE_QUARTER(Q1); break;
        case 2: TESPR_STATE_QUARTER(Q2); break;
        case 3: TESPR_STATE_QUARTER(Q3); break;
        default: TESPR_STATE_QUARTER(Q4); break;
        }
        TESPR_STATE_QUARTER(YTD);
#undef TESPR_STATE_QUARTER
        ps.YTDSDIWage += k * sh.sdiWages;
        ps.YTDUnempEmployee += sign * sh.employeeUnemployment.toDouble();
        ps.YTDUnempEmployeeUser += sign * sh.employeeUnemployment.toDouble();
    }

    // Localities: the wages and tax of each, from the lines.
    std::map<std::string, std::pair<Decimal, Decimal>> locals;
    for (const auto& line : rows.lines) {
        if (const auto id = text(line.Locality.view()); !id.empty()) {
            locals[id].first += line.LocWages;
            locals[id].second += line.LocWith;
        }
        if (const auto id = text(line.Locality2.view()); !id.empty()) {
            locals[id].first += line.Loc2Wages;
            locals[id].second += line.Loc2With;
        }
    }
    for (auto& [id, figures] : locals) {
        auto [at, made] = year.localities.try_emplace(id);
        PRPRIORL& pl = at->second;
        if (made) {
            pl.EmployeeID = employee;
            pl.LocalityID = id;
            pl.EarningsYear = y;
        }
        const Decimal wages = k * figures.first, tax = k * figures.second;
        switch (q) {
        case 1: both(pl.Q1LocalGross, pl.Q1LocalGrossUser, wages); both(pl.Q1LocalTax, pl.Q1LocalTaxUser, tax); break;
        case 2: both(pl.Q2LocalGross, pl.Q2LocalGrossUser, wages); both(pl.Q2LocalTax, pl.Q2LocalTaxUser, tax); break;
        case 3: both(pl.Q3LocalGross, pl.Q3LocalGrossUser, wages); both(pl.Q3LocalTax, pl.Q3LocalTaxUser, tax); break;
        default: both(pl.Q4LocalGross, pl.Q4LocalGrossUser, wages); both(pl.Q4LocalTax, pl.Q4LocalTaxUser, tax); break;
        }
        both(pl.YTDLocalGross, pl.YTDLocalGrossUser, wages);
        both(pl.YTDLocalTax, pl.YTDLocalTaxUser, tax);
    }

    // Deductions: the year row of each.
    for (const auto& ded : rows.deductions) {
        auto [at, made] = year.deductions.try_emplace(ded.DedNumber);
        PRPRIORD& pd = at->second;
        if (made) {
            pd.EmployeeID = employee;
            pd.DedNumber = Decimal(unsigned(ded.DedNumber));
            pd.EARNINGSYEAR = y;
        }
        const Decimal amount = k * ded.AMOUNT.value(), match = k * ded.MatchAmount.value();
        switch (q) {
        case 1: both(pd.QUARTER1, pd.QUARTER1USER, amount); both(pd.MATCHQUARTER1, pd.MATCHQUARTER1USER, match); break;
        case 2: both(pd.QUARTER2, pd.QUARTER2USER, amount); both(pd.MATCHQUARTER2, pd.MATCHQUARTER2USER, match); break;
        case 3: both(pd.QUARTER3, pd.QUARTER3USER, amount); both(pd.MATCHQUARTER3, pd.MATCHQUARTER3USER, match); break;
        default: both(pd.QUARTER4, pd.QUARTER4USER, amount); both(pd.MATCHQUARTER4, pd.MATCHQUARTER4USER, match); break;
        }
        both(pd.YEAR, pd.YEARUSER, amount);
        both(pd.MATCHYEAR, pd.MATCHYEARUSER, match);
        Dec<15, 2>* months[] = {&pd.JAN, &pd.FEB, &pd.MAR, &pd.APR, &pd.MAY, &pd.JUN,
                                &pd.JUL, &pd.AUG, &pd.SEP, &pd.OCT, &pd.NOV, &pd.DEC};
        *months[paidOn.month() - 1] += amount;
    }
}

int moveYearFigures(Session& s, const PRTRANS& t, const PostedRows& rows, int sign, SetupRows* setup)
{
    std::optional<SetupRows> own;
    if (!setup)
        setup = &own.emplace(s);
    // The stored rows the check moves, read, moved by its part and written back.
    YearRows year;
    year.employee = t.EmployeeID;
    year.year = payDate(t).year();
    const auto y = static_cast<std::uint16_t>(year.year);
    Alias<PRPRIOR> p(s);
    p.EmployeeID = t.EmployeeID;
    p.EarningsYear = y;
    const bool found = get(p, PRP::KEYEMPLOYEEYEAR) == err::None;
    if (found)
        year.federal = static_cast<const PRPRIOR&>(p);
    std::set<std::string> states, localities;
    std::set<unsigned> deductions;
    for (const auto& line : rows.lines) {
        // A line's unemployment state has a year row of its own too.
        for (auto id : {text(line.State.view()), text(line.UnempState.view())})
            if (!id.empty())
                states.insert(id);
        for (auto id : {text(line.Locality.view()), text(line.Locality2.view())})
            if (!id.empty())
                localities.insert(id);
    }
    for (const auto& ded : rows.deductions)
        deductions.insert(ded.DedNumber);
    std::set<std::string> haveStates, haveLocalities;
    std::set<unsigned> haveDeductions;
    for (const auto& id : states) {
        Alias<PRPRIORS> ps(s);
        ps.EmployeeID = t.EmployeeID;
        ps.StateID = id;
        ps.EarningsYear = y;
        if (get(ps, PRPS::KEYEMPLOYEESTATEYEAR) == err::None) {
            year.states.emplace(id, ps);
            haveStates.insert(id);
        }
    }
    for (const auto& id : localities) {
        Alias<PRPRIORL> pl(s);
        pl.EmployeeID = t.EmployeeID;
        pl.LocalityID = id;
        pl.EarningsYear = y;
        if (get(pl, PRPL::KEYEMPLOYEELOCALITYYEAR) == err::None) {
            year.localities.emplace(id, pl);
            haveLocalities.insert(id);
        }
    }
    for (unsigned number : deductions) {
        Alias<PRPRIORD> pd(s);
        pd.EmployeeID = t.EmployeeID;
        pd.DedNumber = Decimal(number);
        pd.EARNINGSYEAR = y;
        if (get(pd, PRPD::KEYEMPLOYEEDEDYEAR) == err::None) {
            year.deductions.emplace(number, pd);
            haveDeductions.insert(number);
        }
    }

    addCheckFigures(year, t, rows, *setup, sign);

    // Rows on file are put back over what was read (the same row, not a copy of it); new rows are added.
    p = *year.federal;
    if (int rc = found ? put(p) : add(p))
        return rc;
    for (auto& [id, row] : year.states) {
        Alias<PRPRIORS> ps(s);
        const bool have = haveStates.count(id) != 0;
        if (have) {
            ps.EmployeeID = t.EmployeeID;
            ps.StateID = id;
            ps.EarningsYear = y;
            if (int rc = get(ps, PRPS::KEYEMPLOYEESTATEYEAR))
                return rc;
        }
        ps = row;
        if (int rc = have ? put(ps) : add(ps))
            return rc;
    }
    for (auto& [id, row] : year.localities) {
        Alias<PRPRIORL> pl(s);
        const bool have = haveLocalities.count(id) != 0;
        if (have) {
            pl.EmployeeID = t.EmployeeID;
            pl.LocalityID = id;
            pl.EarningsYear = y;
            if (int rc = get(pl, PRPL::KEYEMPLOYEELOCALITYYEAR))
                return rc;
        }
        pl = row;
        if (int rc = have ? put(pl) : add(pl))
            return rc;
    }
    for (auto& [number, row] : year.deductions) {
        Alias<PRPRIORD> pd(s);
        const bool have = haveDeductions.count(number) != 0;
        if (have) {
            pd.EmployeeID = t.EmployeeID;
            pd.DedNumber = Decimal(number);
            pd.EARNINGSYEAR = y;
            if (int rc = get(pd, PRPD::KEYEMPLOYEEDEDYEAR))
                return rc;
        }
        pd = row;
        if (int rc = have ? put(pd) : add(pd))
            return rc;
    }
    return err::None;
}

int moveEmployeeBalances(Session& s, const PRTRANS& t, const PostedRows& rows, SetupRows& setup, int sign)
{
    const Decimal k(sign);
    // The quarter of the check date; until the check is paid, of the period end (the check posting moves
    // it on when the check is dated in another quarter).
    const int q = quarterOf(payDate(t));
    if (int rc = moveTimeOff(s, t, sign))
        return rc;
    for (const auto& ded : rows.deductions) {
        const Decimal amount = k * ded.AMOUNT.value();
        // The running figures this moves, read and saved alone.
        Alias<PREMPD> ed(s);
        static const std::vector<int> running = columnsOf(&PREMPD::QUARTER1, &PREMPD::QUARTER2, &PREMPD::QUARTER3,
                                                          &PREMPD::QUARTER4, &PREMPD::YEAR, &PREMPD::LIMIT);
        ed.fileBuffer().columns = running;
        ed.EmployeeID = t.EmployeeID;
        ed.DedNumber = ded.DedNumber;
        if (get(ed, PRED::KEYEMPLOYEEDED) != err::None)
            continue;
        const PRDED* d = setup.deduction(ded.DedNumber);
        const bool balance = d && d->REDUCELIMIT;
        switch (q) {
        case 1: ed.QUARTER1 += amount; break;
        case 2: ed.QUARTER2 += amount; break;
        case 3: ed.QUARTER3 += amount; break;
        default: ed.QUARTER4 += amount; break;
        }
        ed.YEAR += amount;
        if (balance && ed.LIMIT.value().sign() + (sign < 0 ? 1 : 0) > 0)
            ed.LIMIT -= amount;
        if (int rc = put(ed))
            return rc;
    }
    return err::None;
}

int moveDeductionQuarters(Session& s, const PRTRANS& t, const PostedRows& rows, Date from)
{
    const int was = quarterOf(from), now = quarterOf(payDate(t));
    if (was == now || !from.dayNumber())
        return err::None;
    for (const auto& ded : rows.deductions) {
        if (ded.AMOUNT.isZero())
            continue;
        Alias<PREMPD> ed(s);
        static const std::vector<int> quarters =
            columnsOf(&PREMPD::QUARTER1, &PREMPD::QUARTER2, &PREMPD::QUARTER3, &PREMPD::QUARTER4);
        ed.fileBuffer().columns = quarters;
        ed.EmployeeID = t.EmployeeID;
        ed.DedNumber = ded.DedNumber;
        if (get(ed, PRED::KEYEMPLOYEEDED) != err::None)
            continue;
        Dec<15, 2>* of[] = {&ed.QUARTER1, &ed.QUARTER2, &ed.QUARTER3, &ed.QUARTER4};
        *of[was - 1] -= ded.AMOUNT.value();
        *of[now - 1] += ded.AMOUNT.value();
        if (int rc = put(ed))
            return rc;
    }
    return err::None;
}

} // namespace tespr
