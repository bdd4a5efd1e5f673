// The W-2 figures of one employee, from the year records only (PRPRIOR, PRPRIORD, PRPRIORS, PRPRIORL with
// the deduction, state and locality setup): the state and local lines, the boxes of the form, and the
// continuation forms that carry box-12 entries and box-14 lines beyond the four a form has room for.
#include "reports/w2/W2Figures.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Capitals.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::w2 {

Decimal& W2Entry::box(int n)
{
    Decimal* boxes[] = {&W2BOX1, &W2BOX2, &W2BOX3, &W2BOX4, &W2BOX5, &W2BOX6,
                        &W2BOX7, &W2BOX8, &W2BOX9, &W2BOX10, &W2BOX11};
    return *boxes[std::clamp(n, 1, 11) - 1];
}
const Decimal& W2Entry::box(int n) const { return const_cast<W2Entry*>(this)->box(n); }

Str<10>& W2Entry::box12Code(int i)
{
    Str<10>* c[] = {&W2BOX12ACODE, &W2BOX12BCODE, &W2BOX12CCODE, &W2BOX12DCODE};
    return *c[std::clamp(i, 0, 3)];
}
Decimal& W2Entry::box12Amount(int i)
{
    Decimal* a[] = {&W2BOX12AAMT, &W2BOX12BAMT, &W2BOX12CAMT, &W2BOX12DAMT};
    return *a[std::clamp(i, 0, 3)];
}
Str<20>& W2Entry::box14Desc(int i)
{
    Str<20>* d[] = {&W2BOX14ADESC, &W2BOX14BDESC, &W2BOX14CDESC, &W2BOX14DDESC};
    return *d[std::clamp(i, 0, 3)];
}
Decimal& W2Entry::box14Amount(int i)
{
    Decimal* a[] = {&W2BOX14AAMT, &W2BOX14BAMT, &W2BOX14CAMT, &W2BOX14DAMT};
    return *a[std::clamp(i, 0, 3)];
}
const Str<10>& W2Entry::box12Code(int i) const { return const_cast<W2Entry*>(this)->box12Code(i); }
const Decimal& W2Entry::box12Amount(int i) const { return const_cast<W2Entry*>(this)->box12Amount(i); }
const Str<20>& W2Entry::box14Desc(int i) const { return const_cast<W2Entry*>(this)->box14Desc(i); }
const Decimal& W2Entry::box14Amount(int i) const { return const_cast<W2Entry*>(this)->box14Amount(i); }

Decimal& W2Data::w3Box(int n)
{
    Decimal* boxes[] = {&W3BOX1, &W3BOX2, &W3BOX3,  &W3BOX4,  &W3BOX5,  &W3BOX6,  &W3BOX7,
                        &W3BOX8, &W3BOX9, &W3BOX10, &W3BOX11, &W3BOX12, &W3BOX13, &W3BOX14};
    return *boxes[std::clamp(n, 1, 14) - 1];
}

void W2Data::startRun()
{
    W2Queue.clear();
    W2StateTotals.clear();
    W2StateLineQueue.clear();
    RunTotals.clear();
    Box12List.clear();
    Box14List.clear();
    buffer = W2Entry{};
    COUNT = 0;
    COPYKIND.clear();
    PREFORMATTED = 0;
    W3CONTROL.clear();
    for (int n = 1; n <= 14; ++n)
        w3Box(n) = Decimal();
    madeOne = false;
    executivesLeftOut = 0;
    company.reset();
    stateOrder.clear();
}

W2Data& w2Data(Session& s) { return s.slot<W2Data>(); }

std::string controlNumber(std::uint32_t employeeId, int statePosition, std::uint32_t count)
{
    char text[48];
    // The count widens past 999 rather than standing still, so every form keeps a number of its own.
    std::snprintf(text, sizeof text, "E%06u-S%d-%03u", static_cast<unsigned>(employeeId), statePosition,
                  static_cast<unsigned>(count));
    return text;
}

namespace {

SYSTEMS readCompany(Session& s)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        return SYSTEMS{};
    return static_cast<SYSTEMS&>(sys);
}

// The first company record, read once per run.
const SYSTEMS& companyRecord(Session& s)
{
    auto& d = w2Data(s);
    if (!d.company)
        d.company = std::make_shared<const SYSTEMS>(readCompany(s));
    return *d.company;
}

// The limit a box is capped at: none when 0 or 999999.99.
bool isLimit(const Decimal& limit) { return !limit.isZero() && limit != Decimal::fromParts(999999'99, 2); }

// A state's position in the state table, counting from 1 in stored order; 0 when it is not there.
int statePosition(Session& s, std::string_view state)
{
    auto& order = w2Data(s).stateOrder;
    if (order.empty())
        eachRow(s, PRS::KEYRECORDID, [&](const PRSTATE& st) { order.push_back(upper(clip(st.StateID.view()))); });
    const std::string wanted = upper(clip(state));
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == wanted)
            return static_cast<int>(i) + 1;
    return 0;
}

// The employee's own first state: the first of the employee's state records that names one.
std::string firstStateOf(Session& s, std::uint16_t employee)
{
    std::string state;
    eachRow(s, PRES::KEYEMPLOYEEID, [&](const PREMPS& es) {
        if (state.empty() && !clip(es.StateID.view()).empty())
            state = clip(es.StateID.view());
    }, employee);
    return state;
}

std::string ssnText(long ssn)
{
    const std::string d = ssnDigits(ssn);
    return d.substr(0, 3) + "-" + d.substr(3, 2) + "-" + d.substr(5);
}

// Three address lines: both street lines and the city line, or one street line, the city line and a
// blank, or the city line and two blanks.
void addressLines(std::string_view one, std::string_view two, std::string_view city, std::string_view state,
                  std::string_view zip, Str<50>& a, Str<50>& b, Str<50>& c)
{
    std::string cityLine = clip(city).empty() ? clip(state) : clip(city) + ", " + clip(state);
    cityLine = upper(cityLine + " " + clip(zip));
    const std::string l1 = upper(clip(one)), l2 = upper(clip(two));
    if (!l1.empty() && !l2.empty()) {
        a = l1, b = l2, c = cityLine;
    } else if (!l1.empty() || !l2.empty()) {
        a = l1.empty() ? l2 : l1, b = cityLine, c = "";
    } else {
        a = cityLine, b = "", c = "";
    }
}

bool hasBox14Line(const std::vector<Box14Line>& list, std::string_view description)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const Box14Line& l) { return clip(l.description.view()) == clip(description); });
}

int lastRank(const std::vector<Box14Line>& list)
{
    int rank = 0;
    for (const Box14Line& l : list)
        rank = std::max(rank, l.rank);
    return rank;
}

// Adds an amount under a box-12 code: one entry per code, whoever gave it.
void addBox12(std::vector<Box12Line>& list, std::string_view code, const Decimal& amount)
{
    const std::string c = upper(clip(code));
    auto at = std::find_if(list.begin(), list.end(), [&](const Box12Line& l) { return l.code.view() == c; });
    if (at == list.end())
        list.push_back({c, amount});
    else
        at->amount += amount;
}

// A deduction's box-12 code as the setup stores it: "N" is none.
std::string box12Code(std::string_view stored)
{
    std::string c = upper(clip(stored));
    return c == "N" ? std::string() : c;
}

bool isBox14Code(std::string_view code)
{
    const std::string c = clip(code);
    return c == "14" || (numeric(c) && val(c) == Decimal(14));
}

void addToStateTotals(W2Data& d, std::string_view state, std::string_view id, const Decimal& b16,
                      const Decimal& b17, const Decimal& b18, const Decimal& b19)
{
    auto at = std::find_if(d.W2StateTotals.begin(), d.W2StateTotals.end(),
                           [&](const W2StateTotal& t) { return t.QSTATE == state; });
    if (at == d.W2StateTotals.end()) {
        W2StateTotal t;
        t.QSTATE = state;
        t.QSTATEID = id;
        t.QBOX16 = b16, t.QBOX17 = b17, t.QBOX18 = b18, t.QBOX19 = b19;
        t.QCOUNT = 1;
        d.W2StateTotals.push_back(t);
        return;
    }
    at->QBOX16 += b16, at->QBOX17 += b17, at->QBOX18 += b18, at->QBOX19 += b19;
    ++at->QCOUNT;
}

void addFirstLineToStateTotals(W2Data& d, const W2Entry& e)
{
    addToStateTotals(d, e.W2BOX15STATE.view(), e.W2BOX15ID.view(), e.W2BOX16, e.W2BOX17, e.W2BOX18, e.W2BOX19);
}

void updateStateTotals(W2Data& d, const W2Entry& e)
{
    addFirstLineToStateTotals(d, e);
    auto first = std::find_if(d.W2StateTotals.begin(), d.W2StateTotals.end(),
                              [&](const W2StateTotal& t) { return t.QSTATE == e.W2BOX15STATE; });
    if (e.W2BOX15STATEB.empty() || e.W2BOX15STATEB == e.W2BOX15STATE) {
        first->QBOX18 += e.W2BOX18B;
        first->QBOX19 += e.W2BOX19B;
    } else {
        addToStateTotals(d, e.W2BOX15STATEB.view(), e.W2BOX15IDB.view(), e.W2BOX16B, e.W2BOX17B, e.W2BOX18B,
                         e.W2BOX19B);
    }
}

void addToRunTotals(W2Data& d, const W2Entry& e)
{
    W2RunTotals& t = d.RunTotals;
    for (int n = 1; n <= 11; ++n)
        t.boxes[n - 1] += e.box(n);
    for (int i = 0; i < 4; ++i) {
        if (!e.box12Code(i).empty())
            addBox12(t.box12, e.box12Code(i).view(), e.box12Amount(i));
        t.box14[i] += e.box14Amount(i);
    }
    t.box16to19[0] += e.W2BOX16 + e.W2BOX16B;
    t.box16to19[1] += e.W2BOX17 + e.W2BOX17B;
    t.box16to19[2] += e.W2BOX18 + e.W2BOX18B;
    t.box16to19[3] += e.W2BOX19 + e.W2BOX19B;
    d.madeOne = true;
}

bool reportsAnything(const W2Entry& e)
{
    for (int n = 1; n <= 11; ++n)
        if (!e.box(n).isZero())
            return true;
    for (int i = 0; i < 4; ++i)
        if (!e.box12Amount(i).isZero() || !e.box14Amount(i).isZero())
            return true;
    for (const Decimal* v : {&e.W2BOX16, &e.W2BOX17, &e.W2BOX18, &e.W2BOX19, &e.W2BOX16B, &e.W2BOX17B,
                             &e.W2BOX18B, &e.W2BOX19B})
        if (!v->isZero())
            return true;
    return false;
}

void clearStateLines(W2Entry& e)
{
    e.W2BOX15STATE.clear(), e.W2BOX15ID.clear(), e.W2BOX20.clear();
    e.W2BOX16 = e.W2BOX17 = e.W2BOX18 = e.W2BOX19 = Decimal();
    e.W2BOX15STATEB.clear(), e.W2BOX15IDB.clear(), e.W2BOX20B.clear();
    e.W2BOX16B = e.W2BOX17B = e.W2BOX18B = e.W2BOX19B = Decimal();
}

// Moves the employee's first waiting line into a form line.
bool takeLine(W2Data& d, std::uint16_t employee, Str<2>& state, Str<20>& id, Decimal& b16, Decimal& b17,
              Decimal& b18, Decimal& b19, Str<20>& b20)
{
    auto at = std::find_if(d.W2StateLineQueue.begin(), d.W2StateLineQueue.end(),
                           [&](const W2StateLine& l) { return l.EMPLOYEEID == employee; });
    if (at == d.W2StateLineQueue.end())
        return false;
    state = at->STATEID;
    id = at->STATETAXID;
    b16 = at->STATEWAGES, b17 = at->STATETAX, b18 = at->LOCALWAGES, b19 = at->LOCALTAX;
    b20 = at->LOCALNAME.view();
    d.W2StateLineQueue.erase(at);
    return true;
}

W2StateLine lineFor(const PREMP& e, std::string_view state, std::string_view taxId)
{
    W2StateLine l;
    l.EMPLOYEEID = e.EmployeeID;
    l.STATEID = upper(clip(state));
    l.STATETAXID = left(taxId, 15);
    l.LASTNAME = upper(e.LastName.view());
    l.FIRSTNAME = upper(e.FirstName.view());
    l.MIDDLE = upper(e.Middle.view());
    l.SORTNAME = clip(e.PreferredName.view()).empty()
                     ? e.LastName.padded() + e.FirstName.padded() + e.Middle.padded() + e.Suffix.padded()
                     : e.LastName.padded() + e.PreferredName.padded();
    return l;
}

} // namespace

Decimal socialSecurityBase(Session& s, int year)
{
    const std::int32_t base = GETSSLIMIT(static_cast<std::uint16_t>(year));
    if (base != 0)
        return Decimal(base);
    return readCompany(s).SSLIMIT.value();
}

bool GatherStateLines(Session& s)
{
    W2Data& d = w2Data(s);
    const PREMP& e = s.buffer<PREMP>();
    const PRLIMITS& lim = s.buffer<PRLIMITS>();
    const std::string onlyState = upper(clip(lim.StateID.view()));
    const UShort year = lim.W2YEAR;
    bool found = false;

    // The employee's state records, then any other state the year's pay reached: its wages and tax are
    // reported whether or not the employee has a state record for it.
    std::vector<std::string> states;
    eachRow(s, PRES::KEYEMPLOYEEID, [&](const PREMPS& es) { states.push_back(upper(clip(es.StateID.view()))); },
            e.EmployeeID);
    eachRow(s, PRPS::KEYEMPLOYEESTATEYEAR, [&](const PRPRIORS& ps) {
        const std::string state = upper(clip(ps.StateID.view()));
        if (ps.EarningsYear == year && std::find(states.begin(), states.end(), state) == states.end() &&
            !(ps.YTDStateGrossUser.isZero() && ps.YTDStateTaxUser.isZero() && ps.YTDDisabilityUser.isZero()))
            states.push_back(state);
    }, e.EmployeeID);

    for (const std::string& state : states) {
        if (state.empty() || (!onlyState.empty() && state != onlyState))
            continue;
        Alias<PRPRIORS> ps(s);
        ps.EmployeeID = e.EmployeeID;
        ps.StateID = state;
        ps.EarningsYear = year;
        if (get(ps, PRPS::KEYEMPLOYEESTATEYEAR) == err::None) {
            Alias<PRSTATE> st(s);
            st.StateID = state;
            const std::string taxId = get(st, PRS::KEYSTATEID) == err::None ? st.TaxID.str() : std::string();
            const bool repeated = std::any_of(d.W2StateLineQueue.begin(), d.W2StateLineQueue.end(),
                                              [&](const W2StateLine& l) {
                                                  return l.EMPLOYEEID == e.EmployeeID && l.STATEID.view() == state;
                                              });
            W2StateLine line = lineFor(e, state, taxId);
            if (!repeated) {
                line.STATEWAGES = ps.YTDStateGrossUser.value() - ps.YTDStateNonTaxableDedUser.value() + ps.YTDStateTaxableAccrualUser.value();
                line.STATETAX = ps.YTDStateTaxUser;
                if (!ps.YTDDisabilityUser.isZero())
                    d.Box14List.push_back({state + " SDI", ps.YTDDisabilityUser, 4});
            }
            d.W2StateLineQueue.push_back(line);
            found = true;
        }
        if (lim.LOCALTAX != 1)
            continue;
        eachRow(s, PREL::KEYEMPLOYEEID, [&](const PREMPL& el) {
            Alias<PRPRIORL> pl(s);
            pl.EmployeeID = e.EmployeeID;
            pl.LocalityID = el.LocalityID;
            pl.EarningsYear = year;
            if (get(pl, PRPL::KEYEMPLOYEELOCALITYYEAR) != err::None)
                return;
            if (pl.YTDLocalTaxUser.isZero() && pl.YTDLocalGrossUser.isZero())
                return;
            Alias<PRLOCAL> lo(s);
            lo.LocalID = el.LocalityID;
            if (get(lo, PRLO::KEYLOCALID) != err::None || upper(clip(lo.StateID.view())) != state)
                return;
            if (lo.W2BOX14 != 0) {
                d.Box14List.push_back({lo.LocalName.str(), pl.YTDLocalTaxUser, 6});
                return;
            }
            auto free = std::find_if(d.W2StateLineQueue.begin(), d.W2StateLineQueue.end(), [&](const W2StateLine& l) {
                return l.EMPLOYEEID == e.EmployeeID && l.STATEID.view() == state && l.LOCALNAME.empty();
            });
            if (free == d.W2StateLineQueue.end()) {
                Alias<PRSTATE> st(s);
                st.StateID = state;
                d.W2StateLineQueue.push_back(
                    lineFor(e, state, get(st, PRS::KEYSTATEID) == err::None ? st.TaxID.str() : std::string()));
                free = std::prev(d.W2StateLineQueue.end());
            }
            free->LOCALID = el.LocalityID.view();
            free->LOCALWAGES = pl.YTDLocalGrossUser.value() - pl.YTDLocalNonTaxableDedUser.value();
            free->LOCALTAX = pl.YTDLocalTaxUser;
            free->LOCALNAME = upper(lo.LocalName.view());
        }, e.EmployeeID);
    }

    W2Entry& b = d.buffer;
    clearStateLines(b);
    takeLine(d, e.EmployeeID, b.W2BOX15STATE, b.W2BOX15ID, b.W2BOX16, b.W2BOX17, b.W2BOX18, b.W2BOX19, b.W2BOX20);
    takeLine(d, e.EmployeeID, b.W2BOX15STATEB, b.W2BOX15IDB, b.W2BOX16B, b.W2BOX17B, b.W2BOX18B, b.W2BOX19B,
             b.W2BOX20B);
    return found;
}

namespace {

// The employer's and the employee's identification on a form.
void identify(Session& s, const PREMP& e, W2Entry& w)
{
    w.W2SSN = ssnText(e.SSN);
    w.W2SSNMASKED = "XXX-XX-" + sub(w.W2SSN.view(), 8, 4);
    const std::string firstName = clip(e.FirstName.view());
    const std::string middle = clip(e.Middle.view());
    // The initial is the middle name's first character, however many bytes it takes.
    // Names print in capitals, every letter of them, not only the ASCII ones.
    w.W2FIRSTMIDDLE = capitals(middle.empty() ? firstName : firstName + " " + std::string(utf8Left(middle, 1)) + ".");
    w.W2LASTNAME = capitals(e.LastName.view());
    w.W2LASTNOSUFFIX = capitals(e.LastName.view());
    w.W2SUFFIX = capitals(left(e.Suffix.view(), 5));
    w.W2FULLNAME = capitals(clip(w.W2FIRSTMIDDLE.view()) + " " + clip(e.LastName.view()) + " " + clip(e.Suffix.view()));

    const SYSTEMS& sys = companyRecord(s);
    w.W2COMPANYNAME = capitals(clip(sys.COMPANYNAME.view()));
    w.W2FEDTAXID = sys.FedTaxID.view();
    addressLines(sys.ADDRESS1.view(), sys.Address2.view(), sys.CITY.view(), sys.STATE.view(), sys.ZIP.view(),
                 w.W2COMPANYONE, w.W2COMPANYTWO, w.W2COMPANYTHREE);
    addressLines(e.Address1.view(), e.Address2.view(), e.City.view(), e.State.view(), e.Zip.view(), w.W2LINEONE,
                 w.W2LINETWO, w.W2LINETHREE);
    w.W2EMPLOYEEID = e.EmployeeID;
}

void number(Session& s, W2Data& d, W2Entry& w, std::uint16_t employee)
{
    w.W2CONTROL = controlNumber(employee, statePosition(s, firstStateOf(s, employee)), d.COUNT);
}

// Fills box 12 and box 14 of a form from the group of entries that starts at `from`.
void fillGroup(W2Entry& w, const std::vector<Box12Line>& box12, const std::vector<Box14Line>& box14,
               std::size_t from)
{
    for (int i = 0; i < 4; ++i) {
        w.box12Code(i).clear(), w.box12Amount(i) = Decimal();
        w.box14Desc(i).clear(), w.box14Amount(i) = Decimal();
        if (from + i < box12.size())
            w.box12Code(i) = box12[from + i].code, w.box12Amount(i) = box12[from + i].amount;
        if (from + i < box14.size())
            w.box14Desc(i) = box14[from + i].description, w.box14Amount(i) = box14[from + i].amount;
    }
}

} // namespace

void BuildEmployeeW2(Session& s, BuildMode mode)
{
    W2Data& d = w2Data(s);
    const PREMP& e = s.buffer<PREMP>();
    const PRLIMITS& lim = s.buffer<PRLIMITS>();
    W2Entry& w = d.buffer;

    ++d.COUNT;
    identify(s, e, w);
    number(s, d, w, e.EmployeeID);

    if (mode == BuildMode::Additional) {
        w.kind = FormKind::Additional;
        d.W2Queue.push_back(w);
        addFirstLineToStateTotals(d, w);
        return;
    }
    w.kind = FormKind::First;

    Alias<PRPRIOR> p(s);
    p.EmployeeID = e.EmployeeID;
    p.EarningsYear = lim.W2YEAR;
    if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
        static_cast<PRPRIOR&>(p) = PRPRIOR{};

    w.W2BOX13A = e.W213a == 1 ? "x" : "";
    w.W2BOX13B = e.W213b == 1 ? "x" : "";
    w.W2BOX13C = e.W213c == 1 ? "x" : "";
    w.W2BOX7 = p.YTDSSTipsUser;
    w.W2BOX8 = p.W28;
    w.W2BOX9 = p.YTDEICUser;
    w.W2BOX10 = p.W210;
    w.W2BOX11 = p.W211;
    int typedRank = 0;
    const std::pair<const Str<20>*, const Decimal*> typed14[] = {{&p.W214Desc, &p.W214Amount.value()},
                                                                {&p.W214bDesc, &p.W214BAMOUNT.value()},
                                                                {&p.W214cDesc, &p.W214CAMOUNT.value()},
                                                                {&p.W214dDesc, &p.W214DAMOUNT.value()}};
    for (const auto& [desc, amount] : typed14)
        if (!amount->isZero())
            d.Box14List.push_back({*desc, *amount, ++typedRank});

    w.W2BOX2 = p.YTDFedTaxUser;

    // The employee's deduction year records with their setup, in key order.
    std::vector<std::pair<PRDED, PRPRIORD>> deductions;
    eachRow(s, PRPD::KEYEMPLOYEEYEAR, [&](const PRPRIORD& pd) {
        Alias<PRDED> code(s);
        code.DEDNUMBER = static_cast<UShort>(pd.DedNumber.value().toInt());
        if (get(code, PRD::KEYDEDNUMBER) == err::None)
            deductions.emplace_back(static_cast<PRDED&>(code), pd);
    }, e.EmployeeID, lim.W2YEAR);

    Decimal box1 = p.YTDFedGrossUser;
    for (const auto& [code, pd] : deductions) {
        if (code.ACCRUAL == 0 && code.EXEMPTFEDTAX == 1)
            box1 -= pd.YEARUSER;
        else if (code.ACCRUAL != 0 && code.EXEMPTFEDTAX == 0)
            box1 += pd.MATCHYEARUSER;
    }
    if (lim.OTHERINCOME == 1)
        box1 += p.YTDOtherPayUser;
    w.W2BOX1 = box1;

    d.Box12List.clear();
    if (lim.NONTAXDEDUCTIONS == 1 || lim.INCLUDEUNIONFRINGES == 1) {
        for (const auto& [code, pd] : deductions) {
            if (code.ACCRUAL != 0)
                continue;
            if (lim.NONTAXDEDUCTIONS == 1) {
                auto place = [&](const std::string& c, const Decimal& amount, std::string_view box14Description) {
                    if (amount.isZero() || c.empty())
                        return;
                    if (isBox14Code(c)) {
                        if (!hasBox14Line(d.Box14List, box14Description))
                            d.Box14List.push_back({box14Description, amount, lastRank(d.Box14List) + 1});
                    } else {
                        addBox12(d.Box12List, c, amount);
                    }
                };
                place(box12Code(code.BOX12CODE.view()), pd.YEARUSER, code.BOX14DESCRIPTION.view());
                place(box12Code(code.BOX12EMPLOYERCODE.view()), pd.MATCHYEARUSER,
                      code.BOX14EMPLOYERDESCRIPTION.view());
            }
            if (lim.INCLUDEUNIONFRINGES == 1 && code.SECTION125 == 1) {
                const std::string desc = left(code.DESCRIPTION.view(), 20);
                if (!hasBox14Line(d.Box14List, desc))
                    d.Box14List.push_back({desc, pd.YEARUSER, 5});
            }
        }
    }
    // Entries typed on the year record join the computed entry of their code: a form shows a code once.
    const std::pair<const Str<2>*, const Decimal*> typed12[] = {{&p.W212aCode, &p.W212AAMOUNT.value()},
                                                               {&p.W212bCode, &p.W212BAMOUNT.value()},
                                                               {&p.W212cCode, &p.W212CAMOUNT.value()},
                                                               {&p.W212dCode, &p.W212DAMOUNT.value()}};
    for (const auto& [c, amount] : typed12)
        if (!clip(c->view()).empty())
            addBox12(d.Box12List, c->view(), *amount);
    std::stable_sort(d.Box12List.begin(), d.Box12List.end(),
                     [](const Box12Line& a, const Box12Line& b) { return a.code.str() < b.code.str(); });

    std::vector<Box14Line> box14;
    const SYSTEMS& sys = companyRecord(s);
    if (sys.PAYROLLTYPE != 0) {
        w.W2BOX3 = w.W2BOX4 = w.W2BOX5 = w.W2BOX6 = w.W2BOX7 = Decimal();
        // Railroad retirement goes in box 14 b to d; a stays empty.
        box14.push_back({"", Decimal(), 0});
        if (!p.YTDSocialSecurityUser.isZero())
            box14.push_back({"RRTA1", p.YTDSocialSecurityUser, 0});
        if (!p.YTDTier2EmpleUser.isZero())
            box14.push_back({"RRTA2", p.YTDTier2EmpleUser, 0});
        if (!p.YTDMedicareUser.isZero())
            box14.push_back({"RRTA1M", p.YTDMedicareUser, 0});
    } else {
        w.W2BOX4 = p.YTDSocialSecurityUser;
        w.W2BOX6 = p.YTDMedicareUser;
        Decimal box3 = p.YTDSSWAGEUSER.value() - w.W2BOX7;
        if (lim.INCLUDEADDRESS != 1)
            box3 += p.YTDNonSSUser;
        Decimal box5 = p.YTDMCWAGEUSER;
        if (lim.INCLUDEPERSONALDATA != 1)
            box5 += p.YTDNonMCUser;
        if (isLimit(d.SSLIMIT) && box3 > d.SSLIMIT)
            box3 = d.SSLIMIT;
        if (isLimit(sys.MCLIMIT) && box5 > sys.MCLIMIT.value())
            box5 = sys.MCLIMIT;
        w.W2BOX3 = box3;
        w.W2BOX5 = box5;
        box14 = d.Box14List;
        std::stable_sort(box14.begin(), box14.end(),
                         [](const Box14Line& a, const Box14Line& b) { return a.rank < b.rank; });
    }
    // Railroad lines keep their places b to d; the placeholder in a is not a line of its own.
    const std::size_t box14Lines = sys.PAYROLLTYPE != 0 ? std::max<std::size_t>(box14.size(), 1) : box14.size();
    fillGroup(w, d.Box12List, box14, 0);

    if (!reportsAnything(w)) {
        --d.COUNT;
        return;
    }
    d.W2Queue.push_back(w);
    updateStateTotals(d, w);
    addToRunTotals(d, w);

    // Entries after the first four go on continuation forms, four to a form, with the employee's
    // identification only: the federal figures are filed once.
    for (std::size_t from = 4; from < std::max(d.Box12List.size(), box14Lines); from += 4) {
        W2Entry c = w;
        c.kind = FormKind::Continuation;
        for (int n = 1; n <= 11; ++n)
            c.box(n) = Decimal();
        c.W2BOX13A.clear(), c.W2BOX13B.clear(), c.W2BOX13C.clear();
        clearStateLines(c);
        fillGroup(c, d.Box12List, box14, from);
        ++d.COUNT;
        number(s, d, c, e.EmployeeID);
        d.W2Queue.push_back(c);
        addToRunTotals(d, c);
    }
}

} // namespace tespr::w2
