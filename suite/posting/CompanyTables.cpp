// Reads the tax setup the company keeps (company record, withholding tables and their rows, states) into
// the plain values the gross-to-net engine takes. Read through aliases, so no caller's buffer moves.
#include "suite/posting/CompanyTables.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::pay {

// Turns setup rows into plain structs through separate federal, state, local and W-4 loads, each
// starting from a default struct and filling in what is found on file. Federal and state tables
// share one bracket reader, and rates converted by rate() are rounded to four places and
// remembered per thread. Callers may pass maps that spare repeated reads; an employee's own state
// choices are laid over the cached setup afterwards. The last two functions convert between a
// transaction's pay month mark and a year.
Decimal rate(double r)
{
    // The same few rates come on every line of a posting, and most are zero: each is worked out once.
    if (r == 0)
        return Decimal();
    // An unused slot has key 0, which cannot match a lookup because zero has already returned.
    struct Slot {
        double r = 0;
        Decimal d;
    };
    // One table per thread, so the slots need no lock.
    static thread_local std::array<Slot, 64> slots;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &r, sizeof bits);
    // Short binary fractions have all-zero low bits, so higher bits are folded in: 0.75 reaches
    // slot 16 only through the shift by 47. Rates sharing a slot replace each other, since the
    // whole key is compared.
    Slot& slot = slots[(bits ^ (bits >> 32) ^ (bits >> 47)) % slots.size()];
    if (slot.r != r) {
        slot.d = Decimal::fromDouble(r, 4).normalized();
        // The key is set last, so a conversion that throws cannot leave a new key beside an old
        // value.
        slot.r = r;
    }
    return slot.d;
}

namespace {

// The bracket rows of one table and schedule.
std::vector<Bracket> brackets(Session& s, unsigned table, int schedule)
{
    std::vector<Bracket> out;
    Alias<PRTAXITM> item(s);
    auto& b = item.fileBuffer();
    b.prefix = {std::int64_t(table), std::int64_t(schedule)};
    set(b, PRTI::KEYTABLEID.index);
    while (next(item) == err::None)
        if (item.Type == 0)
            out.push_back({item.Minimum.value(), rate(item.RATE)});
    return out;
}

FederalValues::Schedules schedules(Session& s, std::string_view name)
{
    FederalValues::Schedules out;
    Alias<PRTAXTBL> t(s);
    t.StateID = "US";
    t.TableName = std::string(name);
    // Without a "US" table of this name both lists stay empty. Schedule 0 fills the standard list
    // and 1 the alternate.
    if (get(t, PRTT::KEYSTATEID) == err::None) {
        out.standard = brackets(s, t.TABLEID, 0);
        out.alternate = brackets(s, t.TABLEID, 1);
    }
    return out;
}

} // namespace

FederalValues loadFederalValues(Session& s)
{
    FederalValues f;
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    // One row is read. If there is none, these values keep their defaults while the schedules
    // below are still loaded.
    if (next(sys) == err::None) {
        // The employee's rate is in SSRATE2 and the employer's in SSRATE; swapping them would
        // compile unnoticed.
        f.ssEmployeeRate = sys.SSRATE2;
        f.ssEmployerRate = sys.SSRATE;
        f.ssLimit = sys.SSLIMIT;
        f.mcRate = sys.MCRATE;
        f.mcLimit = sys.MCLIMIT;
        f.mcAdditionalRate = sys.MCADDITIONALRATE;
        f.mcAdditionalThreshold = Decimal(static_cast<unsigned long>(sys.MCADDITIONALTHRESHOLD));
        f.futaRate = sys.FEDUNEMPRATE;
        f.futaLimit = sys.FEDUNEMPLIMIT;
        f.singleAdjustment = sys.SINGLESTDDEDUCTION;
        f.marriedAdjustment = sys.MARRIEDSTDDEDUCTION;
        f.exemptionAmount = sys.EXEMPTIONAMT;
        f.roundToDollar = sys.ROUNDFEDERALTAX != 0;
        f.railroad = sys.PAYROLLTYPE == 1;
        f.tier2EmployeeRate = sys.T2EMPLERATE;
        f.tier2EmployeeLimit = sys.T2EMPLELIMIT;
        f.tier2EmployerRate = sys.T2EMPLRRATE;
        f.tier2EmployerLimit = sys.T2EMPLRLIMIT;
    }
    f.single = schedules(s, "Single");
    f.married = schedules(s, "Married");
    f.headOfHousehold = schedules(s, "Head of Household");
    return f;
}

W4 loadW4(Session& s, const PREMP& e, FilingStatuses* cache)
{
    W4 w;
    w.year = int(e.W4Year.value().toInt());
    w.allowances = int(e.FedExempt.value().toInt());
    w.step2 = e.W4STEP2CHECKBOX != 0;
    w.step3 = e.FEDEXEMPTAMOUNT;
    w.step4a = e.FEDOTHERINCOME;
    w.step4b = e.FEDTOTALDEDUCTIONS;
    w.extra = e.AdditionalFederal;
    w.extraIsPercent = e.AdditionalFederalType == 1;
    // 99 allowances is how the employee form marks a worker who claims exemption; both forms allow the claim,
    // and the allowances entry keeps its value under the 2020 form.
    w.exempt = w.allowances >= 99;
    // Marital status is only the fallback: a table found on file below overrides it.
    w.status = e.MaritalStatus == 1 ? FilingStatus::Married : FilingStatus::Single;
    if (!e.TaxTable)
        return w;
    if (cache)
        if (auto known = cache->find(e.TaxTable); known != cache->end()) {
            // An empty entry means the table was looked for and not found, so this employee's
            // marital status stands. It differs between employees and is therefore not cached.
            if (known->second)
                w.status = *known->second;
            return w;
        }
    std::optional<FilingStatus> status;
    Alias<PRTAXTBL> t(s);
    t.TABLEID = e.TaxTable;
    if (get(t, PRTT::KEYTABLEID) == err::None) {
        const std::string name = clip(t.TableName.view());
        // Any name but these two counts as single, even for an employee whose MaritalStatus is 1.
        status = name == "Married"             ? FilingStatus::Married
                 : name == "Head of Household" ? FilingStatus::HeadOfHousehold
                                               : FilingStatus::Single;
        w.status = *status;
    }
    // Misses are stored too, so an absent table is not looked up again.
    if (cache)
        cache->emplace(e.TaxTable, status);
    return w;
}

namespace {

// The state's own setup and one of its tables; the employee's choices come on top.
StateTax stateSetup(Session& s, std::string_view state, unsigned table)
{
    StateTax t;
    Alias<PRSTATE> st(s);
    st.StateID = std::string(state);
    if (state.empty() || get(st, PRS::KEYSTATEID) != err::None)
        return t;
    t.withholds = st.Tax != 0;
    t.roundToDollar = st.Rounding != 0;
    t.cumulative = st.Cumulative != 0;
    t.standardIsPercent = clip(st.StandardDed.view()) == "P";
    t.exemptionsFromTax = clip(st.Exemptions.view()) == "T";
    t.suiEmployerRate = rate(st.UnempEmployerRate);
    t.suiEmployerLimit = st.UnempWageLimit;
    t.suiEmployeeRate = rate(st.UnempEmployeeRate);
    t.suiEmployeeLimit = st.UNEMPWAGELIMITE;
    t.sdiRate = st.SDIRate;
    t.sdiLimit = st.SDIWageLimit;
    t.sdiEmployerRate = st.SDIEMPLRRATE;

    Alias<PRTAXTBL> tt(s);
    if (table) {
        tt.TABLEID = static_cast<std::uint16_t>(table);
        // The employee's table counts only if it is on file and belongs to this state; otherwise
        // the search below takes over.
        if (get(tt, PRTT::KEYTABLEID) != err::None || clip(tt.StateID.view()) != clip(state))
            table = 0;
    }
    if (!table) {
        // No table of the employee's own: the state's first.
        auto& b = tt.fileBuffer();
        b.prefix = {std::string(state)};
        set(b, PRTT::KEYSTATEID.index);
        if (next(tt) == err::None)
            table = tt.TABLEID;
        b.prefix.clear();
    }
    // A nonzero table means tt holds that table's row, by either path, so the amounts and brackets
    // come from the same table.
    if (table) {
        t.standardAmount = tt.STDEDAMT;
        t.standardPercent = rate(tt.STDEDRATE);
        t.standardMin = tt.STDEDMIN;
        t.standardMax = tt.STDEDMAX;
        t.exemption1 = tt.EXEMPTION1;
        t.exemption2 = tt.EXEMPTION2;
        t.exemption3 = tt.EXEMPTION3;
        t.brackets = brackets(s, table, 0);
    }
    return t;
}

} // namespace

StateTax loadStateTax(Session& s, std::string_view state, const PREMP& e, StateTables* cache)
{
    Alias<PREMPS> es(s);
    static const std::vector<int> choices = columnsOf(&PREMPS::TaxTable, &PREMPS::AdditionalState, &PREMPS::AdditionalStateType);
    // Fields of es read below should be among these columns.
    es.fileBuffer().columns = choices;
    es.EmployeeID = e.EmployeeID;
    es.StateID = std::string(state);
    const bool own = !state.empty() && get(es, PRES::KEYEMPLOYEESTATE) == err::None;
    const unsigned table = own ? es.TaxTable : 0;

    StateTax t;
    if (cache) {
        // Keyed by the table the employee names, not the one finally used, so 0 stands for the
        // state's default choice.
        const auto key = std::make_pair(std::string(state), table);
        auto it = cache->find(key);
        if (it == cache->end())
            it = cache->emplace(key, stateSetup(s, state, table)).first;
        // A copy, so the employee's allowances and extra withholding below never reach the cached
        // setup.
        t = it->second;
    } else {
        t = stateSetup(s, state, table);
    }
    t.allowances = int(e.StateExempt.value().toInt());
    if (own) {
        t.extra = es.AdditionalState;
        t.extraIsPercent = es.AdditionalStateType == 1;
    }
    return t;
}

LocalTax loadLocalTax(Session& s, std::string_view locality, const PREMP& e)
{
    LocalTax t;
    // Set before the lookup, so a locality not on file still returns with its id.
    t.id = std::string(locality);
    Alias<PRLOCAL> lo(s);
    lo.LocalID = t.id;
    if (t.id.empty() || get(lo, PRLO::KEYLOCALID) != err::None)
        return t;
    const std::string base = clip(lo.TaxBase.view());
    // Any mark other than F or S, blank included, gives G.
    t.base = base == "F" ? 'F' : base == "S" ? 'S' : 'G';
    t.cumulative = lo.Cumulative != 0;
    t.noStateTax = lo.NoStateTax != 0;
    Alias<PRTAXITM> item(s);
    auto& b = item.fileBuffer();
    b.prefix = {t.id};
    set(b, PRTI::KEYLOCALID.index);
    while (next(item) == err::None)
        if (item.TableID == 0 && item.Type == 0)
            t.brackets.push_back({item.Minimum.value(), rate(item.RATE)});
    b.prefix.clear();
    Alias<PREMPL> el(s);
    static const std::vector<int> choices = columnsOf(&PREMPL::AdditionalLocal, &PREMPL::AdditionalLocalType);
    el.fileBuffer().columns = choices;
    el.EmployeeID = e.EmployeeID;
    el.LocalityID = t.id;
    if (get(el, PREL::KEYEMPLOYEELOCALITY) == err::None) {
        t.extra = el.AdditionalLocal;
        t.extraIsPercent = el.AdditionalLocalType == 1;
    }
    return t;
}

} // namespace tespr::pay

namespace tespr {

// A period ending in December 2023 marked J gives 2024; one ending in January 2024 marked D gives
// 2023.
int basesYear(const PRTRANS& t)
{
    const int year = t.PeriodEndDate.year();
    const std::string mark = clip(t.PayMonth.view());
    return mark == "J" ? year + 1 : mark == "D" ? year - 1 : year;
}

// The inverse of basesYear for years at most one apart: an end in 2023 with year 2024 gives J,
// which reads back as 2024. Equal years give a blank mark.
std::string payMonthMark(Date periodEnd, int year)
{
    const int end = periodEnd.year();
    return year > end ? "J" : year < end ? "D" : "";
}

} // namespace tespr
