// The walk of the transaction distribution: the posted checks an earnings definition selects, the
// distribution lines of each, and the entries they add up to, one per employee, day and target. Every
// figure is an amount the posting stored on the line; nothing here applies a rate.
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/earnings/Distribution.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {

DistributionFigures& DistributionFigures::operator+=(const DistributionFigures& b)
{
    hours += b.hours;
    overtime += b.overtime;
    gross += b.gross;
    fica += b.fica;
    futa += b.futa;
    suta += b.suta;
    wcomp += b.wcomp;
    other += b.other;
    nonTax += b.nonTax;
    total += b.total;
    return *this;
}

namespace {

// What the walk keeps of an employee: read once, however many checks the employee has.
struct Employee {
    bool selected = false;    // passes the user-defined selections and the executive rule
    std::string name, sortName;
};

// One line's figures. The posting keeps an hours line's pay in its three earnings and any piecework or
// tips in its amount, and an other-pay or salary line's pay in its amount: the line's pay is all four,
// as gross, or as non-tax for non-taxable other pay.
DistributionFigures figuresOf(const PRDETAIL& line)
{
    DistributionFigures f;
    f.hours = line.RegHours.value() + line.OvtHours.value() + line.PremiumHours.value();
    f.overtime = line.OvtHours.value() + line.PremiumHours.value();
    (line.RecordType == 4 ? f.nonTax : f.gross) =
        line.RegEarnings.value() + line.OvtEarnings.value() + line.PremiumEarnings.value() + line.Amount.value();
    f.fica = line.SSAccrual.value() + line.MCAccrual.value();
    f.futa = line.FedUnempAccr;
    f.suta = line.StateUnempAccr;
    f.wcomp = line.WCEmplr;
    f.other = line.LBEmplr.value() + line.FRTotal.value() + line.MatchAmount.value();
    f.total = f.gross + f.nonTax + f.fica + f.futa + f.suta + f.other + f.wcomp;
    return f;
}

using EntryKey = std::tuple<unsigned, std::string, std::string, std::string, std::int32_t, std::string, std::string,
                            std::string, std::string, std::string>;

EntryKey keyOf(const DistributionEntry& e)
{
    return {e.employeeId, e.jobId, e.costCode, e.account, e.date.dayNumber(), e.equipment, e.category,
            e.sutaState, e.wcState, e.wcCode};
}

class Walk {
public:
    Walk(Session& s, const DistributionLimits& l) : s_(s), l_(l) {}

    std::vector<DistributionEntry> run(const std::function<bool()>& eachCheck);

private:
    bool checkSelected(const PRTRANS& t);
    const Employee& employee(unsigned id);
    bool lineSelected(const PRDETAIL& line);
    // Whether the job or unit has the classification or class code chosen, read once per job or unit.
    template <class R, std::size_t I, std::size_t C>
    bool classed(std::map<std::string, bool>& cache, const std::string& chosen, KeyRef<R> key, Str<I> R::*id,
                 Str<C> R::*kind, const std::string& value);
    void add(const PRDETAIL& line, const Employee& who);

    Session& s_;
    const DistributionLimits& l_;
    const bool userDefined_ = hasUserDefinedSelections(s_, l_.limitId);
    const bool hideExecutives_ = executivesExcluded(s_);
    const int costCodeLength_ = std::clamp(payrollGlobals(s_).COSTCODELEN, 0, 10);
    std::map<unsigned, Employee> employees_;
    std::map<std::string, bool> jobs_, units_;
    std::map<EntryKey, std::size_t> index_;
    std::vector<DistributionEntry> entries_;
};

std::vector<DistributionEntry> Walk::run(const std::function<bool()>& eachCheck)
{
    Alias<PRTRANS> t(s_);
    static const std::vector<int> checkFields =
        columnsOf(&PRTRANS::TransID, &PRTRANS::EmployeeID, &PRTRANS::Paid, &PRTRANS::PeriodEndDate,
                  &PRTRANS::FPPosted, &PRTRANS::FPPaid, &PRTRANS::CheckDate, &PRTRANS::Voided);
    t.fileBuffer().columns = checkFields;
    if (l_.employees == 1) {
        // A range reads the checks by employee from its first and stops past its last.
        clear(t);
        t.EmployeeID = static_cast<UShort>(l_.employeeFrom);
        setAt(t, PRTR::KEYEMPLOYEEID);
    } else {
        set(t, PRTR::KEYTRANSID);
    }
    Alias<PRDETAIL> line(s_);
    static const std::vector<int> lineFields = columnsOf(
        &PRDETAIL::TransID, &PRDETAIL::EmployeeID, &PRDETAIL::RecordType, &PRDETAIL::Date_, &PRDETAIL::DetailType,
        &PRDETAIL::GLAccount, &PRDETAIL::JobID, &PRDETAIL::CostCode, &PRDETAIL::EquipmentID, &PRDETAIL::CostCategory,
        &PRDETAIL::RegHours, &PRDETAIL::OvtHours, &PRDETAIL::PremiumHours, &PRDETAIL::WCID, &PRDETAIL::WCState,
        &PRDETAIL::UnempState, &PRDETAIL::SSAccrual, &PRDETAIL::FedUnempAccr, &PRDETAIL::StateUnempAccr,
        &PRDETAIL::MCAccrual, &PRDETAIL::WCEmplr, &PRDETAIL::LBEmplr, &PRDETAIL::FRTotal, &PRDETAIL::MatchAmount,
        &PRDETAIL::RegEarnings, &PRDETAIL::OvtEarnings, &PRDETAIL::PremiumEarnings, &PRDETAIL::Amount,
        &PRDETAIL::EquipmentUsed);
    line.fileBuffer().columns = lineFields;

    while (next(t) == err::None) {
        if (!eachCheck())
            break;
        if (l_.employees == 1 && t.EmployeeID > l_.employeeTo)
            break;
        if (!checkSelected(t))
            continue;
        const Employee& who = employee(t.EmployeeID);
        if (!who.selected)
            continue;
        line.fileBuffer().prefix = {std::int64_t(t.TransID)};
        set(line, PRDET::KEYTRANSID);
        while (next(line) == err::None)
            if (lineSelected(line))
                add(line, who);
    }

    std::sort(entries_.begin(), entries_.end(), [](const DistributionEntry& a, const DistributionEntry& b) {
        // The report's order; entries that agree in it follow their remaining key fields.
        return std::tie(a.jobId, a.costCode, a.equipment, a.category, a.account, a.sortName, a.date) <
                   std::tie(b.jobId, b.costCode, b.equipment, b.category, b.account, b.sortName, b.date) ||
               (std::tie(a.jobId, a.costCode, a.equipment, a.category, a.account, a.sortName, a.date) ==
                    std::tie(b.jobId, b.costCode, b.equipment, b.category, b.account, b.sortName, b.date) &&
                keyOf(a) < keyOf(b));
    });
    return std::move(entries_);
}

// The check whose fields the selections test: a void's reversal stands or falls with the check it turns
// round (posted before it, naming it back), so that together they add nothing to any total.
bool Walk::checkSelected(const PRTRANS& check)
{
    if (l_.employees == 2 && !inDefinitionList(s_, l_.limitId, "EmployeeID", long(check.EmployeeID)))
        return false;
    const PRTRANS t = selectionCheck(s_, check);
    // Bounds as stored, both ends included: an upper bound of nought keeps nothing after it.
    auto within = [](auto v, auto from, auto to) { return !(v < from) && !(to < v); };
    if (l_.periodDates && !within(t.PeriodEndDate.dayNumber(), l_.periodFrom.dayNumber(), l_.periodTo.dayNumber()))
        return false;
    if (l_.checkDates && !within(t.CheckDate.dayNumber(), l_.checkFrom.dayNumber(), l_.checkTo.dayNumber()))
        return false;
    if (l_.fiscalPosted && !within(unsigned(t.FPPosted), l_.postedFrom, l_.postedTo))
        return false;
    if (l_.fiscalPaid && !within(Decimal(unsigned(t.FPPaid)), l_.paidFrom, l_.paidTo))
        return false;
    // Paid only keeps paid checks, unpaid only those posted or stamped by a check run; both or neither
    // keep all.
    if (l_.paid && !l_.unpaid)
        return t.Paid == 1;
    if (!l_.paid && l_.unpaid)
        return t.Paid == 0 || t.Paid == 2;
    return true;
}

const Employee& Walk::employee(unsigned id)
{
    auto [it, fresh] = employees_.try_emplace(id);
    if (!fresh)
        return it->second;
    // Into the session's buffer: the user-defined selections are tested on it.
    auto& PRE = s_.buffer<PREMP>();
    PRE.EmployeeID = static_cast<UShort>(id);
    if (get(s_, PRE::KEYEMPLOYEEID) != err::None)
        clear(On<PREMP>(s_));
    Employee& e = it->second;
    e.selected = !(userDefined_ && !USERDEFTEST(s_, "PREmpUD", l_.limitId)) && !(PRE.Executive == 1 && hideExecutives_);
    e.name = cutTo(clip(PRE.FullName.view()), 40);
    const std::string_view first = PRE.PreferredName.empty() ? PRE.FirstName.view() : PRE.PreferredName.view();
    e.sortName = padTo(PRE.LastName.view(), 20) + clip(first);
    return e;
}

bool Walk::lineSelected(const PRDETAIL& line)
{
    if (line.RecordType == 5)
        return false;
    const std::string_view kind = line.DetailType.view();
    if (kind == "Job") {
        const std::string job = clip(line.JobID.view());
        return selectorPasses(s_, l_.limitId, l_.jobs, "JobID", job, l_.jobFrom, l_.jobTo) &&
               classed(jobs_, l_.classification, JCH::KEYJOBID, &JCHEADER::JOBID, &JCHEADER::Classification, job);
    }
    if (kind == "Equipment") {
        const std::string unit = clip(line.EquipmentID.view());
        return selectorPasses(s_, l_.limitId, l_.equipment, "EquipmentID", unit, l_.equipmentFrom, l_.equipmentTo) &&
               classed(units_, l_.classCode, EQH::KEYEQUIPMENTID, &EQHEADER::EquipmentID, &EQHEADER::ClassCode, unit);
    }
    return l_.ledgerLines;
}

template <class R, std::size_t I, std::size_t C>
bool Walk::classed(std::map<std::string, bool>& cache, const std::string& chosen, KeyRef<R> key, Str<I> R::*id,
                   Str<C> R::*kind, const std::string& value)
{
    if (chosen.empty())
        return true;
    auto [it, fresh] = cache.try_emplace(value, true);
    if (fresh) {
        // A job or unit that cannot be read keeps its lines.
        Alias<R> r(s_);
        r.*id = value;
        if (get(r, key) == err::None)
            it->second = clip((r.*kind).view()) == chosen;
    }
    return it->second;
}

void Walk::add(const PRDETAIL& line, const Employee& who)
{
    DistributionEntry e;
    e.employeeId = line.EmployeeID;
    const std::string_view kind = line.DetailType.view();
    if (kind == "Job") {
        e.jobId = clip(line.JobID.view());
        // The code's own characters and its cost type, without the blanks a short code leaves between.
        const std::string code = padTo(line.CostCode.view(), 14);
        e.costCode = clip(code.substr(0, std::size_t(costCodeLength_)) + code.substr(10));
    } else if (kind == "Equipment") {
        e.equipment = clip(line.EquipmentID.view());
        e.category = clip(line.CostCategory.view());
    }
    e.account = clip(cutTo(line.GLAccount.view(), 10));
    e.date = line.Date_;
    e.sutaState = clip(line.UnempState.view());
    e.wcState = clip(line.WCState.view());
    e.wcCode = clip(cutTo(line.WCID.view(), 5));
    const DistributionFigures f = figuresOf(line);
    auto [it, fresh] = index_.try_emplace(keyOf(e), entries_.size());
    if (!fresh) {
        entries_[it->second].figures += f;
        return;
    }
    e.employeeName = who.name;
    e.sortName = who.sortName;
    e.equipmentUsed = clip(line.EquipmentUsed.view());
    e.figures = f;
    entries_.push_back(std::move(e));
}

} // namespace

std::vector<DistributionEntry> distributionEntries(Session& s, const DistributionLimits& limits,
                                                   const std::function<bool()>& eachCheck)
{
    return Walk(s, limits).run(eachCheck);
}

} // namespace tespr
