// The print records of a stub reprint, made from the posted payroll alone: each selected check's own
// figures and the year's up to and including it, summed over the employee's posted checks of that calendar
// year. Nothing is read from the per-year figure files and nothing is written back to the posted checks.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "checks/paychecks/Paychecks.h"
#include "checks/stubs/Stubs.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTFRNG.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

// One deduction line (DQ): 'P' payroll withholding, 'T' deduction or shown accrual, 'Z' union fringe.
struct DeductionLine {
    char type = ' ';
    int id = 0;
    std::string name;       // 6
    Decimal wtd, ytd;
};

struct FringeLine {
    std::string name;       // 20
    Decimal wtd, ytd;
};

// One pay line (RQ).
struct PayLine {
    Decimal hours, rate, pay;
    bool total = false;
    std::string text;       // 40
};

struct BreakdownLine {
    Decimal hours, rate, pay;
    std::string text;       // 54
};

bool blank(std::string_view t) { return clip(t).empty(); }

template <class R, class K, class V>
std::vector<R> rowsOf(Session& s, K key, V R::*member, const V& value)
{
    std::vector<R> out;
    for (auto& r : walk(s, key).where(member, Condition::Eq, value))
        out.push_back(r);
    return out;
}

// What one check's record is made from.
class StubCheck {
public:
    StubCheck(Session& s, const SYSTEMS& sys, bool unionStyle) : s_(s), sys_(sys), unionStyle_(unionStyle) {}

    void build(const PaycheckRow& row, bool multiRate);

private:
    void nameTexts();
    void yearWalk(const PaycheckRow& row);
    void countRow(const PRTRANS& t, bool self);
    void payLines(const PRTRANS& t);
    void addHourLine(const std::string& text, const Decimal& rate, const Decimal& hours, const Decimal& pay);
    std::string baseText(const PRDETAIL& d) const;
    DeductionLine& deduction(char type, int id, const std::string& name);
    void addDeduction(char type, int id, const std::string& name, const Decimal& amount, bool self);
    void addFringe(const std::string& name, const Decimal& amount, bool self);
    bool fringeCollected(long id) const;
    void slots(bool multiRate);
    void breakdown();
    std::string legend() const;
    std::string timeOff() const;
    std::string paycheckMessage(const PaycheckRow& row) const;
    void write(const PaycheckRow& row);

    Session& s_;
    const SYSTEMS& sys_;
    bool unionStyle_;
    PREMP e_{};
    std::string name_, nameLine_;
    std::array<std::string, 3> address_;

    // Figures: [0] this check, [1] the year to date.
    struct Pair {
        Decimal wtd, ytd;
        void add(const Decimal& v, bool self)
        {
            ytd += v;
            if (self)
                wtd += v;
        }
    };
    Pair regular_, overtime_, premium_, taxable_, nonTaxable_, eic_, totalPay_, totalDeductions_, net_, fed_, fica_,
        state_, local_;
    Decimal vacation_, vacationHours_, sick_, sickHours_, pension_, pensionHours_;
    bool taxableFringe_ = false, nonTaxableFringe_ = false, accrualShown_ = false;

    std::vector<DeductionLine> dq_;
    std::vector<FringeLine> fq_;
    std::vector<PayLine> rq_;

    std::array<std::string, 12> dedName_;
    std::array<Decimal, 12> dedWtd_, dedYtd_;
    std::string otherName_;
    Decimal otherWtd_, otherYtd_;
    std::array<std::string, 8> fringeName_;
    std::array<Decimal, 8> fringeWtd_, fringeYtd_;
    std::array<BreakdownLine, 12> lines_;
};

void StubCheck::build(const PaycheckRow& row, bool multiRate)
{
    Alias<PREMP> e(s_);
    e.EmployeeID = row.EMPID;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        clear(On<PREMP>(e));
    e_ = e;
    e_.EmployeeID = row.EMPID;
    nameTexts();
    yearWalk(row);
    slots(multiRate);
    breakdown();
    write(row);
}

void StubCheck::nameTexts()
{
    std::string name = clip(e_.FirstName.view()) + " ";
    const std::string middle = trim(e_.Middle.view());
    if (!middle.empty())
        name += cutTo(middle, 1) + ". ";
    name += clip(e_.LastName.view());
    if (!blank(e_.Suffix.view()))
        name += ", " + cutTo(e_.Suffix.view(), 8);
    name_ = cutTo(name, 30);

    const std::string city = clip(e_.City.view()) + ", " + clip(e_.State.view()) + "  " + clip(e_.Zip.view());
    address_[0] = cutTo(e_.Address1.view(), 40);
    if (!blank(e_.Address2.view())) {
        address_[1] = cutTo(e_.Address2.view(), 40);
        address_[2] = cutTo(city, 40);
    } else {
        address_[1] = cutTo(city, 40);
        address_[2].clear();
    }

    // 1 full, 2 masked, 3 none; 0 takes the company's setting (anything but 1 or 2 there is none).
    int mode = e_.SSONCHECK;
    if (mode == 0)
        mode = sys_.SSONCHECK == 1 || sys_.SSONCHECK == 2 ? sys_.SSONCHECK : 3;
    std::string digits = std::to_string(e_.SSN < 0 ? -long(e_.SSN) : long(e_.SSN));
    if (digits.size() < 9)
        digits.insert(0, 9 - digits.size(), '0');
    std::string line = "(" + std::to_string(e_.EmployeeID) + ") " + clip(name_);
    if (mode == 1)
        line += "  " + digits.substr(0, 3) + "-" + digits.substr(3, 2) + "-" + digits.substr(5, 4);
    else if (mode == 2)
        line += "  XXX-XX-" + digits.substr(5, 4);
    nameLine_ = cutTo(line, 50);
}

void StubCheck::yearWalk(const PaycheckRow& row)
{
    const int year = row.CHECKDATE.year();
    const std::string number = clip(row.CHECKNO);
    std::vector<PRTRANS> checks = rowsOf<PRTRANS>(s_, PRTR::KEYEMPLOYEEID, &PRTRANS::EmployeeID, UShort(row.EMPID));
    for (const PRTRANS& t : checks) {
        if (t.CheckDate.dayNumber() == 0 || t.CheckDate.year() != year || t.CheckDate > row.CHECKDATE)
            continue;
        const bool self = equalNoCase(clip(t.CheckNo.view()), number) && t.CheckDate == row.CHECKDATE;
        countRow(t, self);
        if (self)
            payLines(t);
    }
}

DeductionLine& StubCheck::deduction(char type, int id, const std::string& name)
{
    for (auto& d : dq_)
        if (d.type == type && d.id == id)
            return d;
    dq_.push_back({type, id, cutTo(name, 6), {}, {}});
    return dq_.back();
}

void StubCheck::addDeduction(char type, int id, const std::string& name, const Decimal& amount, bool self)
{
    auto& d = deduction(type, id, name);
    d.ytd += amount;
    if (self)
        d.wtd += amount;
}

void StubCheck::addFringe(const std::string& name, const Decimal& amount, bool self)
{
    const std::string n = cutTo(name, 20);
    auto at = std::find_if(fq_.begin(), fq_.end(), [&](const FringeLine& f) { return clip(f.name) == clip(n); });
    if (at == fq_.end()) {
        fq_.push_back({n, {}, {}});
        at = fq_.end() - 1;
    }
    at->ytd += amount;
    if (self)
        at->wtd += amount;
}

bool StubCheck::fringeCollected(long id) const
{
    if (!unionStyle_)
        return true;
    return id == 1 || id == 2 || id == 3 || id == 6 || id == 15 || id == 16;
}

void StubCheck::countRow(const PRTRANS& t, bool self)
{
    // Payroll withholdings.
    const std::pair<const char*, Decimal> withheld[] = {{"WCDed", t.WCWithheld},
                                                        {"Unemp", t.StateUnempWith},
                                                        {"Liab", t.LiabWithheld},
                                                        {"SDI", t.SDIWithheld}};
    for (int i = 0; i < 4; ++i)
        if (!withheld[i].second.isZero()) {
            addDeduction('P', i + 1, withheld[i].first, withheld[i].second, self);
            totalDeductions_.add(withheld[i].second, self);
        }

    // Deductions, and the employer accruals shown on the stub.
    for (const PRTDED& d : rowsOf<PRTDED>(s_, PRTRD::KEYTRANSID, &PRTDED::TransID, t.TransID)) {
        Alias<PRDED> ded(s_);
        ded.DEDNUMBER = d.DedNumber;
        const bool found = get(ded, PRD::KEYDEDNUMBER) == err::None;
        const std::string abbreviation = found ? clip(ded.ABBREVIATION.view()) : std::string();
        if (!found || ded.ACCRUAL == 0) {
            addDeduction('T', d.DedNumber, abbreviation, d.AMOUNT, self);
        } else if (ded.SECTION125 != 0) {
            addDeduction('T', d.DedNumber, "\u2020" + abbreviation, d.MatchAmount, self);
            accrualShown_ = true;
        }
        totalDeductions_.add(d.AMOUNT, self);
    }

    // Fringes, except those the employee pays.
    for (const PRTFRNG& f : rowsOf<PRTFRNG>(s_, PRTF::KEYTRANSID, &PRTFRNG::TransID, t.TransID)) {
        if (f.FringeID == 0 || !fringeCollected(f.FringeID))
            continue;
        Alias<PRFRINGE> fr(s_);
        fr.FRINGEID = static_cast<ULong>(f.FringeID);
        if (get(fr, PRF::KEYFRINGEID) != err::None || clip(fr.PAIDBY.view()) == "Employee")
            continue;
        addFringe(clip(fr.Description.view()), f.AMOUNT, self);
    }

    // Union transactions.
    for (const PRUNTRAN& u : rowsOf<PRUNTRAN>(s_, PRUNTR::KEYTRANSID, &PRUNTRAN::TRANSID, ULong(t.TransID))) {
        const std::string code = clip(u.FringeID.view());
        const long id = numeric(code) && !code.empty() ? std::stol(code) : 0;
        Alias<PRFRINGE> fr(s_);
        fr.FRINGEID = static_cast<ULong>(id);
        const bool found = get(fr, PRF::KEYFRINGEID) == err::None;
        const std::string paidBy = clip(u.PAIDBY.view());
        const std::string fringePaidBy = found ? clip(fr.PAIDBY.view()) : std::string();
        const std::string abbreviation = found ? clip(fr.Abbreviation.view()) : std::string();
        const bool taxableRule = paidBy == "Employer" && u.Taxable == 1;
        if (taxableRule) {
            addDeduction('Z', int(id), "*" + abbreviation, u.AMOUNT, self);
            taxableFringe_ = true;
        }
        if (paidBy == "Employer" && code != "0" && fringePaidBy != "Employee" && fringeCollected(id))
            addFringe(found ? clip(fr.Description.view()) : std::string(), u.AMOUNT, self);
        if (!taxableRule && found && fr.CHECKSTUB != 0 && fringePaidBy == "Employer") {
            addDeduction('Z', int(id), "^" + abbreviation, u.AMOUNT, self);
            nonTaxableFringe_ = true;
        }
    }

    // Totals. The year's premium hours are kept apart from its overtime hours, as the check's are.
    regular_.add(t.RegHours, self);
    overtime_.add(t.OvtHours, self);
    premium_.add(t.PremiumHours, self);
    // The check's gross holds its non-taxable pay: the taxable part is the rest, and the total counts it once.
    taxable_.add(grossBeforeNonTaxable(t), self);
    nonTaxable_.add(t.NonTaxPay, self);
    eic_.add(t.EICPaid, self);
    totalPay_.add(Decimal(t.GrossPay) + t.EICPaid, self);
    fed_.add(t.Federal, self);
    const Decimal fica = Decimal(t.SSWithheld) + t.MCWithheld + t.T2WITHHELD;
    fica_.add(fica, self);
    state_.add(t.State, self);
    local_.add(t.Local, self);
    totalDeductions_.add(Decimal(t.Federal) + fica + t.State + t.Local, self);
    net_.add(t.NetPay, self);
    if (self) {
        vacation_ += t.VacationPay, vacationHours_ += t.VacationHours;
        sick_ += t.SickPay, sickHours_ += t.SickHours;
        pension_ += t.PensionPay, pensionHours_ += t.PensionHours;
    }
}

std::string StubCheck::baseText(const PRDETAIL& d) const
{
    const std::string type = clip(d.DetailType.view());
    auto matches = [&](std::string_view account, std::string_view costCode) {
        if (type == "G/L Account")
            return !blank(account) && clip(d.GLAccount.view()) == clip(account);
        if (type == "Job")
            return !blank(costCode) && clip(d.CostCode.view()) == clip(costCode);
        return false;
    };
    if (matches(sys_.VacationPay.view(), sys_.VacationPayCostCode.view()))
        return clip(sys_.VacationTitle.view()) + " Pay";
    if (matches(sys_.SickPay.view(), sys_.SickPayCostCode.view()))
        return clip(sys_.SickTitle.view()) + " Pay";
    if (matches(sys_.PensionPay.view(), sys_.PensionPayCostCode.view()))
        return clip(sys_.PensionTitle.view()) + " Pay";
    return {};
}

void StubCheck::addHourLine(const std::string& text, const Decimal& rate, const Decimal& hours, const Decimal& pay)
{
    for (auto& l : rq_)
        if (l.rate == rate && clip(l.text) == clip(text)) {
            l.hours += hours;
            l.pay += pay;
            return;
        }
    if (!rate.isZero() && rq_.size() < 9)
        rq_.push_back({hours, rate, pay, false, cutTo(text, 40)});
}

void StubCheck::payLines(const PRTRANS& t)
{
    for (const PRDETAIL& d : rowsOf<PRDETAIL>(s_, PRDET::KEYTRANSID, &PRDETAIL::TransID, t.TransID)) {
        const std::string base = baseText(d);
        if (d.RecordType == 1) {
            std::string table;
            if (unionStyle_ && base.empty() && d.FRTable != 0) {
                Alias<PRUNTABL> ut(s_);
                ut.TABLEID = d.FRTable;
                if (get(ut, PRUT::KEYTABLEID) == err::None)
                    table = clip(ut.Description.view());
            }
            const struct {
                Decimal hours;
                double rate;
                Decimal pay;
                const char* plain;
                const char* unionSuffix;
            } kinds[] = {{d.RegHours, d.RegRate, d.RegEarnings, "Regular", " (RT)"},
                         {d.OvtHours, d.OvtRate, d.OvtEarnings, "Overtime", " (OT)"},
                         {d.PremiumHours, d.PremiumRate, d.PremiumEarnings, "Premium Time", " (DT)"}};
            for (const auto& k : kinds) {
                if (k.hours.isZero())
                    continue;
                const std::string text = !base.empty() ? base : !table.empty() ? table + k.unionSuffix : k.plain;
                addHourLine(text, Decimal::fromDouble(k.rate, 3), k.hours, k.pay);
            }
        } else if (d.RecordType == 3 || d.RecordType == 4 || d.RecordType == 6) {
            const std::string text = cutTo(base.empty() ? clip(d.Description.view()) : base, 40);
            const Decimal hours = Decimal(d.RegHours) + d.OvtHours + d.PremiumHours;
            const Decimal pay = d.Amount;
            if (d.RecordType == 6) {
                auto same = std::find_if(rq_.begin(), rq_.end(), [&](const PayLine& l) { return clip(l.text) == clip(text); });
                if (same != rq_.end()) {
                    same->hours += hours;
                    same->pay += pay;
                    same->rate = same->hours.isZero() ? Decimal() : div(same->pay, same->hours, 3);
                    continue;
                }
            }
            if (rq_.size() < 9)
                rq_.push_back({hours, hours.isZero() ? Decimal() : div(pay, hours, 3), pay, false, text});
        }
    }
    if (!Decimal(t.EICPaid).isZero())
        rq_.push_back({Decimal(), Decimal(), t.EICPaid, false, "Earned Income Credit Payment"});
}

void StubCheck::slots(bool multiRate)
{
    std::stable_sort(dq_.begin(), dq_.end(), [](const DeductionLine& a, const DeductionLine& b) {
        return a.type != b.type ? a.type < b.type : a.id < b.id;
    });
    int n = 0;
    for (const auto& d : dq_) {
        if (d.wtd.isZero())
            continue;
        if (n < 12) {
            dedName_[n] = d.name;
            dedWtd_[n] = d.wtd;
            dedYtd_[n] = d.ytd;
        } else {
            otherName_ = cutTo("MORE...", 5);
            otherWtd_ += d.wtd;
            otherYtd_ += d.ytd;
        }
        ++n;
    }
    if (multiRate) {
        // Only seven slots show: the eighth on, or the other column, folds into "MORE.".
        bool lower = !otherWtd_.isZero();
        for (int i = 8; i < 12; ++i)
            lower = lower || !dedWtd_[i].isZero();
        if (lower) {
            otherName_ = "MORE.";
            for (int i = 7; i < 12; ++i)
                otherWtd_ += dedWtd_[i], otherYtd_ += dedYtd_[i];
        } else if (!dedWtd_[7].isZero()) {
            otherName_ = dedName_[7];
            otherWtd_ = dedWtd_[7];
            otherYtd_ = dedYtd_[7];
        }
    }
    int f = 0;
    for (const auto& l : fq_) {
        if (l.wtd.isZero() && l.ytd.isZero())
            continue;
        if (f == 8)
            break;
        fringeName_[f] = l.name;
        fringeWtd_[f] = l.wtd;
        fringeYtd_[f] = l.ytd;
        ++f;
    }
    PayLine total;
    total.total = true;
    for (const auto& l : rq_)
        total.hours += l.hours, total.pay += l.pay;
    rq_.push_back(total);
}

void StubCheck::breakdown()
{
    std::stable_sort(rq_.begin(), rq_.end(), [](const PayLine& a, const PayLine& b) {
        if (a.total != b.total)
            return !a.total;
        if (a.hours != b.hours)
            return a.hours > b.hours;
        if (a.rate != b.rate)
            return a.rate > b.rate;
        return a.pay > b.pay;
    });
    const Decimal reference = totalPay_.wtd;
    for (std::size_t n = 0; n < 10 && n < rq_.size(); ++n) {
        const PayLine& l = rq_[n];
        if (!l.total) {
            std::string text = clip(l.text);
            if (!unionStyle_ && !l.rate.isZero() && len(text) > 15)
                text = cutTo(text, 12) + "...";
            lines_[n] = {l.hours, l.rate, l.pay, text};
            continue;
        }
        if (l.pay != reference) {
            const Decimal other = reference - l.pay;
            lines_[n] = {Decimal(), Decimal(), other, std::string(18, ' ') + "Other Pay:"};
            if (!unionStyle_) {
                lines_[n + 1].text = "------------------------TOTALS------------------------";
                lines_[n + 2] = {l.hours, Decimal(), l.pay + other, ""};
            }
        } else if (!unionStyle_) {
            lines_[n].text = "------------------------TOTALS------------------------";
            lines_[n + 1] = {l.hours, Decimal(), l.pay, ""};
        }
        break;
    }
}

std::string StubCheck::legend() const
{
    std::string text = taxableFringe_ ? "*Taxable Fringe" : "";
    if (nonTaxableFringe_)
        text += " ^Non-Taxable Fringe";
    if (accrualShown_)
        text += " \u2020Employer Accrual";
    return left(text);
}

// The employee's time off as it stands now (not as of the check's date).
std::string StubCheck::timeOff() const
{
    std::string text;
    const Decimal vacation = Decimal::fromDouble(e_.VacEarned, 2) - e_.WTDVacHours;
    if (sys_.PRVACATIONONSTUB == 1 && !vacation.isZero())
        text = clip(sys_.VacationTitle.view()) + " Hrs Remaining: " + plain(vacation);
    const Decimal sick = Decimal::fromDouble(e_.SickEarned, 2) - e_.WTDSickHours;
    if (sys_.PRSICKPAYONSTUB == 1 && !sick.isZero())
        text += "   " + clip(sys_.SickTitle.view()) + " Hrs Remaining: " + plain(sick);
    return left(text);
}

std::string StubCheck::paycheckMessage(const PaycheckRow& row) const
{
    const auto& m = checkModule(s_);
    std::string note = left(clip(m.USERMESSAGE) + "     " + timeOff() + "     " + legend());
    if (row.TAGGED && !blank(m.TAGGEDPAYCHECKMESSAGE))
        note = clip(note) + "  " + clip(m.TAGGEDPAYCHECKMESSAGE);
    if (!blank(row.MESSAGE))
        note = clip(note) + "  " + clip(row.MESSAGE);
    return left(note);
}

void StubCheck::write(const PaycheckRow& row)
{
    PRCPRINT r{};
    r.UserID = s_.USERID;
    r.CheckNumber = row.CHECKNO;
    r.CheckDate = row.CHECKDATE;
    r.PeriodEndDate = row.ENDDATE;
    r.EmployeeID = row.EMPID;
    if (e_.DirectDepositFullAmt == 1 && e_.DirectDeposit == 1)
        r.Type = "D";
    else
        r.Type = net_.wtd.sign() > 0 ? "P" : "V";
    r.FullName = name_;
    r.Address1 = address_[0];
    r.Address2 = address_[1];
    r.Address3 = address_[2];
    r.EmpNameNumberSSN = nameLine_;

    r.RegularHoursWTD = regular_.wtd, r.RegularHoursYTD = regular_.ytd;
    r.OvertimeHoursWTD = overtime_.wtd, r.OvertimeHoursYTD = overtime_.ytd;
    r.PremiumHoursWTD = premium_.wtd, r.PremiumHoursYTD = premium_.ytd;
    r.TaxableWTD = taxable_.wtd, r.TaxableYTD = taxable_.ytd;
    r.NonTaxableWTD = nonTaxable_.wtd, r.NonTaxableYTD = nonTaxable_.ytd;
    r.EICWTD = eic_.wtd, r.EICYTD = eic_.ytd;
    r.TotalPayWTD = totalPay_.wtd, r.TotalPayYTD = totalPay_.ytd;
    r.TotalDeductionsWTD = totalDeductions_.wtd, r.TotalDeductionsYTD = totalDeductions_.ytd;
    r.NetPayWTD = net_.wtd, r.NetPayYTD = net_.ytd;
    r.FedTaxWTD = fed_.wtd, r.FedTaxYTD = fed_.ytd;
    r.FicaWTD = fica_.wtd, r.FicaYTD = fica_.ytd;
    r.StateTaxWTD = state_.wtd, r.StateTaxYTD = state_.ytd;
    r.LocalTaxWTD = local_.wtd, r.LocalTaxYTD = local_.ytd;

    const PrintRecordSlots slot = slotsOf(r);
    for (int i = 0; i < 12; ++i) {
        *slot.deductionWTD[i] = dedWtd_[i];
        *slot.deductionYTD[i] = dedYtd_[i];
        *slot.deductionName[i] = dedName_[i];
    }
    r.DeductionNameOther = otherName_;
    r.OtherDeductionsWTD = otherWtd_;
    r.OtherDeductionsYTD = otherYtd_;

    for (int i = 0; i < 8; ++i) {
        *slot.fringeName[i] = fringeName_[i];
        *slot.fringeWTD[i] = fringeWtd_[i];
        *slot.fringeYTD[i] = fringeYtd_[i];
    }

    for (int i = 0; i < 12; ++i) {
        *slot.hours[i] = lines_[i].hours;
        *slot.rate[i] = lines_[i].rate;
        *slot.pay[i] = lines_[i].pay;
        *slot.rateText[i] = lines_[i].text;
    }

    r.VacationWTD = vacation_, r.VacationHrsWTD = vacationHours_;
    r.SickWTD = sick_, r.SickHrsWTD = sickHours_;
    r.PensionWTD = pension_, r.PensionHrsWTD = pensionHours_;

    r.FringeMessage = legend();
    r.VacationSickMessage = timeOff();
    r.PaycheckMessage = paycheckMessage(row);

    if (clip(r.Type.view()) == "D") {
        r.NonNegotiable = "**** Non-Negotiable ****";
        r.NetAmountInWords = "Non-Negotiable Direct Deposit Voucher For:";
    }
    s_.buffer<PRCPRINT>() = r;
    if (addPrintRecord(s_) != err::None)
        FileErrorMessage(s_, " Inserting PRCPrint");
}

// The format the next check run would print on, for a reprint made before any check run of this session:
// the company's checking account's own format, or the company's.
std::pair<std::string, std::string> defaultFormat(Session& s, const SYSTEMS& sys)
{
    std::string format = clip(sys.PRCheckFormat.view());
    std::string file = clip(sys.PRCheckFilename.view());
    Alias<GLBANK> bank(s);
    bank.Account = clip(sys.PRChecking.view());
    if (get(bank, GLBK::KEYACCOUNT) == err::None) {
        const std::string own = clip(bank.CheckFormat.view());
        if (!own.empty() && own != "Default") {
            format = own;
            file = clip(bank.CheckFormFile.view());
        }
    }
    return {format, file};
}

} // namespace

bool multiRateFormat(const std::string& checkFormat, const std::string& designerFile)
{
    const std::string code = upper(clip(checkFormat)) == "QUILLON" ? designerFile : checkFormat;
    const auto at = code.find("90");
    return at != std::string::npos && at + 4 < code.size() && (code[at + 4] == 'M' || code[at + 4] == 'm');
}

int BuildStubRecords(Session& s)
{
    if (emptyPrintJob(s) != err::None)
        FileErrorMessage(s, " Deleting PRCPrint");
    Alias<SYSTEMS> company(s);
    setStored(On<SYSTEMS>(company));
    if (next(company) != err::None)
        clear(On<SYSTEMS>(company));
    const SYSTEMS sys = company;

    auto& m = checkModule(s);
    auto [format, file] = clip(m.CHECKFORMAT).empty() ? defaultFormat(s, sys)
                                                     : std::pair{clip(m.CHECKFORMAT), clip(m.CHECKFORMFILE)};
    const bool multiRate = multiRateFormat(format, file);
    stubModule(s).UseMultiRateStub = multiRate;
    const bool unionStyle = siteOption(s, "UnionTableStubStyle");

    std::stable_sort(m.pay.begin(), m.pay.end(),
                     [](const PaycheckRow& a, const PaycheckRow& b) { return a.SORTNAME < b.SORTNAME; });
    // A commit per group of records, not one each.
    PrintRecordBatch batch(s);
    for (const PaycheckRow& row : m.pay) {
        StubCheck check(s, sys, unionStyle);
        check.build(row, multiRate);
    }
    closePrintRecords(s, batch);
    return 0;
}

} // namespace tespr
