// The parts of a check the earnings report lists, with their totals by check, employee and report: the
// payroll detail lines, the deductions with the three worked out from the lines and the taxable employer
// accruals, the union fringes, and the count of full-time and part-time employees per pay period.
#include <algorithm>
#include <set>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/earnings/EarningsReportWork.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTDED.h"

namespace tespr::earnings {

namespace {

// The workers' compensation, unemployment and liability insurance deductions worked out from a check's
// lines, under their ids in the employee's and in the report's lists.
struct WorkedOut {
    const char* text;
    const char* employeeId;
    const char* grandId;
};
constexpr WorkedOut kWorkedOut[] = {{"Workers Comp Deduction", "255", "258"},
                                    {"Unemployment Deduction", "256", "259"},
                                    {"Liability Ins. Deduction", "257", "260"}};

bool isJobOrAccount(std::string_view kind) { return kind == "Job" || kind == "G/L Account"; }

} // namespace

// ---- Look-ups, each read once per run ----

const EarningsReport::DeductionSetup& EarningsReport::deductionSetup(unsigned number)
{
    auto [it, fresh] = deductionSetup_.try_emplace(number);
    if (fresh) {
        Alias<PRDED> d(s_);
        d.DEDNUMBER = static_cast<UShort>(number);
        if (get(d, PRD::KEYDEDNUMBER) == err::None)
            it->second = {clip(d.DESCRIPTION.view()), d.ACCRUAL == 1, d.EXEMPTFEDTAX == 1};
    }
    return it->second;
}

int EarningsReport::wcBase(const std::string& state)
{
    auto [it, fresh] = wcBase_.try_emplace(state, 0);
    if (fresh) {
        Alias<PRSTATE> st(s_);
        st.StateID = state;
        if (get(st, PRS::KEYSTATEID) == err::None)
            it->second = st.WCBase;
    }
    return it->second;
}

const std::string& EarningsReport::accountName(const std::string& account)
{
    auto [it, fresh] = accountNames_.try_emplace(account);
    if (fresh) {
        Alias<GLMASTER> gl(s_);
        gl.Account = account;
        if (get(gl, GLM::KEYACCOUNT) == err::None)
            it->second = gl.Description.str();
    }
    return it->second;
}

const std::string& EarningsReport::fringeName(long id)
{
    auto [it, fresh] = fringeNames_.try_emplace(id);
    if (fresh) {
        Alias<PRFRINGE> f(s_);
        f.FRINGEID = static_cast<ULong>(id);
        if (get(f, PRF::KEYFRINGEID) == err::None)
            it->second = clip(f.Description.view());
    }
    return it->second;
}

// ---- Payroll detail ----

void EarningsReport::lineFigures(const PRDETAIL& l, bool shown)
{
    LINEPAY = linePay(l);
    FICAACRUAL = l.MCAccrual.value() + l.SSAccrual.value();
    WORKERSCOMPCOMBINED = l.WCEmplr.value() + l.AddWCEmplr.value();
    NETDETAIL = FICAACRUAL + l.FedUnempAccr.value() + l.StateUnempAccr.value() + l.WCEmplr.value() +
                l.AddWCEmplr.value() + l.FRTotal.value() + l.LBEmplr.value() + l.MatchAmount.value();
    if (!shown)
        return;
    SHORTDATE = l.Date_ ? std::to_string(l.Date_.month()) + "/" + std::to_string(l.Date_.day()) : std::string();
    const std::string kind = clip(l.DetailType.view());
    if (kind == "Job")
        JOBORACCOUNT = clip(l.JobID.view()) + " " + clip(l.CostCode.view());
    else if (kind == "G/L Account")
        JOBORACCOUNT = clip(l.GLAccount.view()) + "A";
    else if (kind == "Equipment")
        JOBORACCOUNT = clip(l.EquipmentID.view()) + " " + clip(l.CostCategory.view());
    else if (kind == "Inventory")
        JOBORACCOUNT = "Inventory " + clip(l.GLAccount.view()) + "A";
    else
        JOBORACCOUNT.clear();
    JOBORACCOUNT = cutTo(JOBORACCOUNT, 25);
    const std::string code = clip(l.WCID.view());
    if (l.WCEmplrRate == 0)
        WCCODERATE = "(" + code + ")";
    else if (wcBase(clip(l.WCState.view())) >= 3)   // an amount per hour
        WCCODERATE = "(" + code + " - $" + plain(l.WCEmplrRate) + ")";
    else
        WCCODERATE = "(" + code + " - " + plain(l.WCEmplrRate) + "%)";
    WCCODERATE = cutTo(WCCODERATE, 20);
    // The posted line keeps its other-pay type's description as it was paid.
    PAYDESCRIPTION = cutTo(clip(l.Description.view()), 20);
    if (PAYDESCRIPTION.empty())
        PAYDESCRIPTION = l.RecordType == 3 ? "Taxable Other Pay" : "Other Pay";
}

void EarningsReport::detailLines(Lines lines)
{
    Bands& b = *bands_;
    const bool shown = format_ == 'D';
    // One premium line puts every line of the check in the premium layout.
    premium_ = std::any_of(lines.begin(), lines.end(), [](const PRDETAIL& l) { return !l.PremiumHours.isZero(); });
    bool headed = false;
    detail_ = DetailSums{};
    for (const PRDETAIL& l : lines) {
        if (def_.stateDetail() && !lineSelected(l))
            continue;
        if (shown && !headed) {
            headed = true;
            if (simplified_) {
                print(*b.bareHeading);
            } else {
                print(premium_ ? *b.detailHeadingPremium : *b.detailHeading);
                exportDetailHeading(premium_);
            }
        }
        if (shown)
            line_ = l;
        lineFigures(l, shown);
        if (shown) {
            if (simplified_) {
                ACCOUNTDESC = cutTo(clip(l.GLAccount.view()) + " - " + accountName(clip(l.GLAccount.view())), 70);
                BAREAMOUNT = l.RecordType == 5 ? l.Amount.value() : LINEPAY;
                print(*b.bareDetail);
            } else {
                Band* band = nullptr;
                switch (l.RecordType) {
                case 1:
                case 2: band = premium_ ? b.detailPremium : b.detail; break;
                case 6: band = premium_ ? b.salaryPremium : b.salary; break;
                case 3: band = premium_ ? b.taxableOtherPremium : b.taxableOther; break;
                case 4: band = b.otherPay; break;
                default: break;
                }
                if (band) {
                    print(*band);
                    exportDetailLine(premium_);
                }
            }
        }
        DetailSums sums;
        sums.regHours = l.RegHours;
        sums.ovtHours = l.OvtHours;
        sums.premHours = l.PremiumHours;
        sums.gross = LINEPAY;
        sums.fica = FICAACRUAL;
        sums.fedUnemp = l.FedUnempAccr;
        sums.stateUnemp = l.StateUnempAccr;
        sums.workersComp = WORKERSCOMPCOMBINED;
        sums.unionFringe = l.FRTotal;
        sums.liability = l.LBEmplr;
        sums.total = NETDETAIL;
        detail_.add(sums);
        // Lines of one kind follow each other: the kind's two entries are found once for the run of them.
        if (!kindEntries_.first || l.DetailType.view() != lastKind_) {
            lastKind_ = l.DetailType.str();
            const std::string title = cutTo(lastKind_ + (isJobOrAccount(lastKind_) ? "s:" : ":"), 15);
            kindEntries_ = {&empDetail_[title], &grandDetail_[title]};
        }
        kindEntries_.first->add(sums);
        kindEntries_.second->add(sums);
    }
    if (shown) {
        DETAILTOTALHOURS = detail_.regHours + detail_.ovtHours + detail_.premHours;
        if (simplified_) {
            BAREAMOUNT = detail_.gross;
            print(*b.bareTotals);
        } else {
            print(premium_ ? *b.detailTotalsPremium : *b.detailTotals);
            exportDetailTotals(premium_);
        }
    }
    line_ = PRDETAIL{};
    detail_ = DetailSums{};
    DETAILTOTALHOURS = Decimal();
}

void EarningsReport::detailTotalsByKind(const std::map<std::string, DetailSums>& kinds, bool grand)
{
    bool headed = false;
    for (const auto& [title, sums] : kinds) {
        if (!headed) {
            headed = true;
            print(*bands_->kindHeading);
            exportDetailKindsHeading();
        }
        kindTitle_ = title;
        kindSums_ = sums;
        print(grand ? *bands_->grandKind : *bands_->employeeKind);
        exportDetailKind(title, sums);
    }
}

// ---- Deductions and taxable employer accruals ----

void EarningsReport::addDeduction(Deductions& list, const std::string& id, const Deduction& d)
{
    auto [it, fresh] = list.try_emplace(id, d);
    if (!fresh)
        it->second.amount += d.amount;
}

void EarningsReport::checkDeductions(Lines lines)
{
    Bands& b = *bands_;
    const auto rows = deductionsOf(check_.TransID);
    Decimal taken;
    for (const PRTDED& r : rows)
        if (!deductionSetup(r.DedNumber).accrual)
            taken += r.AMOUNT;
    // A check without deductions lists neither its deductions nor its taxable accruals.
    if (!taken.isZero())
        for (const PRTDED& r : rows) {
            const auto& setup = deductionSetup(r.DedNumber);
            if (setup.accrual && setup.exemptFederal)
                continue;
            const Deduction d{cutTo(setup.description + ":", 40), setup.description,
                              setup.accrual ? r.MatchAmount.value() : r.AMOUNT.value(), setup.accrual};
            const std::string id = std::to_string(r.DedNumber);
            addDeduction(DQ, id, d);
            addDeduction(GD, id, d);
            addDeduction(EQ, id, d);
        }
    const bool shown = format_ == 'D' && def_.deductions();
    bool headed = false;
    auto show = [&](const std::string& text, const std::string& exported, const Decimal& value) {
        if (simplified_) {
            ACCOUNTDESC = text;
            BAREAMOUNT = value;
            print(*b.bareDetail);
            return;
        }
        if (!headed) {
            headed = true;
            print(*b.deductionsHead);
            exportDeductionsHead();
        }
        deductionText_ = text;
        deductionAmount_ = value;
        print(*b.deductions);
        exportDeduction(exported, value);
    };
    if (shown)
        for (const auto& [id, d] : DQ)
            if (!d.accrual)
                show(d.description, cutTo(d.setupText, 25), d.amount);
    // The employee's share of the workers' compensation, unemployment and liability insurance of every
    // line of the check, whatever the state selections.
    Decimal worked[3];
    for (const PRDETAIL& l : lines) {
        worked[0] += l.WCEmple.value() + l.AddWCEmple.value();
        worked[1] += l.StateUnempWith;
        worked[2] += l.LBEmple;
    }
    for (int i = 0; i < 3; ++i) {
        if (worked[i].isZero())
            continue;
        const std::string text = kWorkedOut[i].text;
        const Deduction d{text + ":", text, worked[i], false};
        addDeduction(EQ, kWorkedOut[i].employeeId, d);
        addDeduction(GD, kWorkedOut[i].grandId, d);
        if (shown)
            show(text, text, worked[i]);
    }
}

void EarningsReport::listDeductions(const Deductions& list, bool accruals, Band& head, Band& entry, bool ownTexts)
{
    bool headed = false;
    for (const auto& [id, d] : list) {
        if (d.accrual != accruals)
            continue;
        if (!headed) {
            headed = true;
            print(head);
            if (accruals)
                exportAccrualsHead();
            else
                exportDeductionsHead();
        }
        deductionText_ = d.description;
        deductionAmount_ = d.amount;
        print(entry);
        exportDeduction(ownTexts ? cutTo(d.setupText, 25) : d.description, d.amount);
    }
}

// ---- Fringes ----

void EarningsReport::checkFringes()
{
    const auto rows = fringesOf(check_.TransID);
    Decimal sum;
    for (auto& u : rows)
        sum += u.AMOUNT;
    if (sum.isZero())
        return;
    const bool shown = format_ == 'D';
    if (shown) {
        print(*bands_->fringeHead);
        exportFringesHead();
    }
    for (const PRUNTRAN& u : rows) {
        const std::string number = clip(u.FringeID.view());
        std::string id, description;
        if (number != "0") {
            const long fringe = long(val(number).toInt());
            id = std::to_string(fringe);
            description = fringeName(fringe);
        } else {
            // A craft's fringe without a fringe of its own; the union row keeps no craft, so these are
            // listed together.
            id = "";
            description = " Fringe:";
        }
        if (shown) {
            fringeText_ = description;
            fringeAmount_ = u.AMOUNT;
            print(*bands_->fringes);
            exportFringe(description, u.AMOUNT);
        }
        for (Fringes* list : {&FQ, &GF}) {
            auto [it, fresh] = list->try_emplace(id, Fringe{description, Decimal()});
            it->second.amount += u.AMOUNT;
        }
    }
}

void EarningsReport::employeeFringes()
{
    std::vector<const Fringe*> byDescription;
    for (const auto& [id, f] : FQ)
        byDescription.push_back(&f);
    std::stable_sort(byDescription.begin(), byDescription.end(),
                     [](const Fringe* a, const Fringe* b) { return a->description < b->description; });
    bool headed = false;
    for (const Fringe* f : byDescription) {
        if (!headed) {
            headed = true;
            print(*bands_->employeeFringeHead);
            exportFringesHead();
        }
        fringeText_ = f->description;
        fringeAmount_ = f->amount;
        print(*bands_->employeeFringes);
        exportFringe(f->description, f->amount);
    }
}

void EarningsReport::grandFringes()
{
    bool headed = false;
    for (const auto& [id, f] : GF) {
        if (!headed && !simplified_) {
            headed = true;
            print(*bands_->grandFringeHead);
            exportFringesHead();
        }
        fringeText_ = f.description;
        fringeAmount_ = f.amount;
        if (!simplified_)
            print(*bands_->grandFringes);
        exportFringe(f.description, f.amount);
    }
}

// ---- The employee count ----

void EarningsReport::employeeCount()
{
    print(*bands_->space);
    print(*bands_->countHeader);
    exportCountHeading();
    // Per pay period end date, ascending: an employee whose hours of the period come to 30 or more is
    // full-time, below part-time. Hours that come to nothing (a void beside its reversal) count no one.
    std::map<std::int32_t, std::pair<unsigned, unsigned>> counts;
    for (const auto& [key, hours] : EHQ) {
        if (hours.isZero() || key.first == 0)
            continue;
        auto& c = counts[key.first];
        (hours < Decimal(30) ? c.second : c.first) += 1;
    }
    for (const auto& [day, c] : counts) {
        countDate_ = Date(day);
        countFull_ = c.first;
        countPart_ = c.second;
        print(*bands_->countDetail);
        exportCount(countDate_, countFull_, countPart_);
    }
}

} // namespace tespr::earnings
