// The state quarter-end formats' shared gathering and printing loop (StateFamily.h).
#include "reports/state_quarter_end/StateFamily.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/state_quarter_end/NarrowRows.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::statequarter {

namespace {

// Zero with two decimals, the start value of the money sums here and the result where a quarter
// number has no figure.
const Decimal kZero = Decimal::fromParts(0, 2);

// Looks the period up by its number. The result is a copy taken before the alias goes out of
// scope; a failed read gives nullopt, which statePeriod turns into a message for the ends of a
// range.
std::optional<GLFISCAL> fiscalPeriod(Session& s, std::uint16_t number)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = number;
    if (get(f, GLF::KEYFISCALPERIODUP) != err::None)
        return std::nullopt;
    return GLFISCAL(f);
}

// The company's current fiscal period, as its settings keep it.
std::uint16_t currentFiscalPeriod(Session& s)
{
    // Takes the first settings record of the stored order. Without one the result is 0, which
    // statePeriod and the code behind it treat as "no current period".
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        return 0;
    // The clamp comes before the narrowing cast, so an out-of-range setting stays at the nearest
    // end: 70000 becomes 65535 instead of wrapping round to 4464.
    return static_cast<std::uint16_t>(std::clamp<long long>(sys.CurrentFP.value().toInt(), 0, 65535));
}

// Place of a calendar month within its quarter, 0 to 2: May gives (5 - 1) % 3 = 1, October gives 9
// % 3 = 0.
int slotOfMonth(int month) { return (month - 1) % 3; }

// Plain character order, the shorter text taken as filled with blanks.
int comparePadded(std::string_view a, std::string_view b)
{
    // Runs to the longer length, so "Lee" and "Lee  " compare equal; a fixed-width field and a
    // clipped text can be compared directly.
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The bytes are compared as unsigned, which puts characters above 127 after the plain
        // letters whatever the signedness of char. Case counts.
        const unsigned char x = i < a.size() ? a[i] : ' ', y = i < b.size() ? b[i] : ' ';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Writes up to twelve significant digits without trailing zeros, so 2.7 becomes "2.7".
// StateEntry::rate() parses this text back into a decimal.
std::string rateText(double rate)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", rate);
    return cutTo(text, 12);
}

// California's rows carry the disability withholding in the local column, under the heading "SDI";
// localFigures, rangeFigures and printStates all decide that here.
bool isCalifornia(std::string_view state) { return state == "CA"; }

// The check fields postedChecks asks for, on its streamed path and its direct one alike. Code that
// wants another field of PostedCheck::check has to add it here first.
const std::vector<int>& checkColumns()
{
    // Built on the first call and shared afterwards, as the list is the same for every employee.
    static const std::vector<int> columns =
        columnsOf(&PRTRANS::TransID, &PRTRANS::EmployeeID, &PRTRANS::Paid, &PRTRANS::Voided, &PRTRANS::PeriodEndDate,
                  &PRTRANS::CheckDate, &PRTRANS::FPPaid, &PRTRANS::RegHours, &PRTRANS::OvtHours, &PRTRANS::PremiumHours,
                  &PRTRANS::StateWages);
    return columns;
}
// The detail-line counterpart of checkColumns(). TransID has to stay in it, because postedChecks
// uses it to join a line to its check.
const std::vector<int>& lineColumns()
{
    static const std::vector<int> columns =
        columnsOf(&PRDETAIL::TransID, &PRDETAIL::EmployeeID, &PRDETAIL::State, &PRDETAIL::UnempState, &PRDETAIL::StateWith,
                  &PRDETAIL::LocWith, &PRDETAIL::Loc2With, &PRDETAIL::StateWages, &PRDETAIL::StateUnempWages,
                  &PRDETAIL::SDIWithheld);
    return columns;
}

} // namespace

// Two walks by employee number, one over the checks and one over their lines. gatherState opens
// them for one state and drops them at its end; postedChecks uses them while they exist.
struct StateGathering::Streams {
    explicit Streams(Session& s) : checks(s, PRTR::KEYEMPLOYEEID, checkColumns()), lines(s, PRDET::KEYEMPLOYEEID, lineColumns()) {}
    EmployeeRows<PRTRANS> checks;
    EmployeeRows<PRDETAIL> lines;
};

// ---- The period ----

int countWindowEnd(int day, int payPeriods)
{
    // Guards the division below. Without a usable number of pay periods the window runs to day 28,
    // the same cap the normal case has.
    if (payPeriods <= 0)
        return 28;
    // Last day of the window that opens on the count day and is one pay period long. With day 12
    // and 26 periods a year, 365 / 26 = 14 and 14 + 12 - 1 gives 25; with 12 periods the sum is 41
    // and is cut to 28.
    return std::clamp(365 / payPeriods + day - 1, 1, 28);
}

// Turns the definition into a period, or into a problem text for the user. A range has the most
// checks, and their order matters: both ends must exist before their fields are read.
PeriodOrProblem statePeriod(Session& s, const PRLIMITS& d)
{
    static const char* const names[] = {"First Quarter", "Second Quarter", "Third Quarter", "Fourth Quarter"};
    StatePeriod p;
    p.year = d.W2YEAR;
    const int q = d.QUARTER;
    if (q < 1 || q > 6)
        return {std::nullopt, "The definition's period (" + std::to_string(q) + ") is not a quarter, the current "
                              "month or a range of fiscal periods."};
    // QUARTER holds more than quarters: 1 to 4 are the quarters, 5 is the current month to date
    // and 6 a range of fiscal periods.
    p.kind = q <= 4 ? PeriodKind::Quarter : q == 5 ? PeriodKind::MonthToDate : PeriodKind::FiscalRange;
    // Stays 0 for the month to date. A range gets its quarter further down, from its last period.
    p.quarter = q <= 4 ? q : 0;
    p.periodLabel = p.kind == PeriodKind::MonthToDate ? "Month" : "Quarter";
    // Quarter 2 of 2023 reads "Second Quarter - 2023"; the month and the range have no quarter
    // name, and just " - 2023" remains.
    p.quarterName = (q <= 4 ? std::string(names[q - 1]) : std::string()) + " - " + std::to_string(p.year);

    // The current period is looked up for every kind: the month figures need its quarter, and the
    // search for the month periods starts from it.
    const std::uint16_t current = currentFiscalPeriod(s);
    p.currentPeriod = current;
    // currentQuarter keeps its default if there is no current period, if the period is not on
    // file, or if its quarter lies outside 1 to 4.
    if (auto c = current ? fiscalPeriod(s, current) : std::nullopt; c && c->Quarter >= 1 && c->Quarter <= 4)
        p.currentQuarter = c->Quarter;

    if (p.kind == PeriodKind::MonthToDate)
        p.periodLine = "Current Month to Date";
    if (p.kind == PeriodKind::FiscalRange) {
        p.fpFrom = d.FPFROM;
        p.fpTo = d.FPTO;
        const auto from = fiscalPeriod(s, p.fpFrom), to = fiscalPeriod(s, p.fpTo);
        // Both ends are tested in one loop, each paired with its number for the message. After it,
        // from and to can be dereferenced.
        for (auto [row, number] : {std::pair{&from, p.fpFrom}, {&to, p.fpTo}})
            if (!*row)
                return {std::nullopt, "Fiscal period " + std::to_string(number) +
                                          " of the definition is not among the ledger's fiscal periods."};
        if (to->Quarter < 1 || to->Quarter > 4)
            return {std::nullopt, "Fiscal period " + std::to_string(p.fpTo) + " belongs to no quarter of the year."};
        // Equal ends are allowed and give a range of a single period, which the period line below
        // words differently.
        if (p.fpFrom > p.fpTo)
            return {std::nullopt, "The definition's fiscal periods run backwards (from " + std::to_string(p.fpFrom) +
                                      " to " + std::to_string(p.fpTo) + ")."};
        p.rangeFirst = from->StartDate;
        p.rangeLast = to->EndDate;
        // The last period decides the quarter, so a range that begins in one quarter and ends in
        // the next is reported under the later one.
        p.quarter = to->Quarter;
        p.periodLine = p.fpFrom == p.fpTo
                           ? "Fiscal Period (" + std::to_string(p.fpFrom) + ")" + clip(from->Label.view())
                           : "Fiscal Periods from (" + std::to_string(p.fpFrom) + ")" + clip(from->Label.view()) +
                                 " to (" + std::to_string(p.fpTo) + ")" + clip(to->Label.view());
    }

    // The quarter's month periods: downward from the current period, the last match of a month winning,
    // until a period of an earlier year.
    if (p.quarter >= 1 && current != 0) {
        // Walks the periods from the current one downward by number. This needs both a quarter and
        // a current period; otherwise the month periods stay unset and count() finds no month to
        // count for.
        Alias<GLFISCAL> f(s);
        f.FiscalPeriod = current;
        setAt(f, GLF::KEYFISCALPERIODDOWN);
        while (next(f) == err::None) {
            // A period that starts and ends on the same day is passed over before the year test,
            // so it can neither fill a month nor end the walk.
            if (f.EndDate == f.StartDate)
                continue;
            if (f.EndDate.year() < p.year)
                break;
            // The month is that of the period's end date: one ending in August goes to slot 1. As
            // the walk goes downward, a month with two periods keeps the lower number.
            if (f.EndDate.year() == p.year && f.Quarter == p.quarter)
                p.monthPeriods[slotOfMonth(f.EndDate.month())] = f.FiscalPeriod;
        }
    }
    return {p, {}};
}

// ---- Figures ----

Decimal StateEntry::rate() const
{
    // The rate is kept as text in the entry and rounded to three decimals here: "2.7" gives 2.700.
    // Text that does not parse counts as a rate of 0.000.
    if (auto v = Decimal::parse(trim(UNEMPEMPLOYERRATE)))
        return v->round(3).rescale(3);
    return Decimal::fromParts(0, 3);
}

// Builds "Last, First Middle, Suffix", at most 50 characters. The last clip removes the blank an
// empty middle name leaves at the end when no suffix follows. The upper-case copy of this text
// becomes the sort name.
std::string employeeName(const PREMP& e)
{
    std::string name = clip(e.LastName.view()) + ", " + clip(e.FirstName.view()) + " " + clip(e.Middle.view());
    if (!clip(e.Suffix.view()).empty())
        name += ", " + clip(e.Suffix.view());
    return cutTo(clip(name), 50);
}

// printStates falls back on this test when the format supplies none. Negative amounts count as
// figures; one non-zero amount of the five is enough, and the remaining columns are not looked at.
bool hasFigures(const StateFigures& r)
{
    return !r.QTDSTATEWITHHOLDING.isZero() || !r.QTDSTATEGROSS.isZero() || !r.YTDSTATEGROSS.isZero() ||
           !r.QTDLOCALWITHHOLDING.isZero() || !r.QTDUNEMPWAGES.isZero();
}

// Generates one function per figure that picks the quarter's column, so stateTax(p, 2) returns
// p.Q2StateTaxUser. They share one signature, which lets through() take them as pointers. A
// quarter outside 1 to 4 gives zero.
#define TESPR_QUARTER_FIGURE(name, member)                                                                   \
    Decimal name(const PRPRIORS& p, int quarter)                                                             \
    {                                                                                                        \
        switch (quarter) {                                                                                   \
        case 1: return p.Q1##member;                                                                         \
        case 2: return p.Q2##member;                                                                         \
        case 3: return p.Q3##member;                                                                         \
        case 4: return p.Q4##member;                                                                         \
        default: return kZero;                                                                               \
        }                                                                                                    \
    }
TESPR_QUARTER_FIGURE(stateTax, StateTaxUser)
TESPR_QUARTER_FIGURE(stateGross, StateGrossUser)
TESPR_QUARTER_FIGURE(stateOtherPay, StateOtherPayUser)
TESPR_QUARTER_FIGURE(nonTaxableDeductions, StateNonTaxableDedUser)
TESPR_QUARTER_FIGURE(unemploymentWages, UnemploymentWagesUser)
TESPR_QUARTER_FIGURE(disability, DisabilityUser)
TESPR_QUARTER_FIGURE(stateAccrual, StateTaxableAccrualUser)
#undef TESPR_QUARTER_FIGURE

Decimal deductionAmount(const PRPRIORD& p, int quarter)
{
    // The deduction record names its quarter columns differently, hence a switch of its own with
    // the same rule: no quarter, no amount.
    switch (quarter) {
    case 1: return p.QUARTER1USER;
    case 2: return p.QUARTER2USER;
    case 3: return p.QUARTER3USER;
    case 4: return p.QUARTER4USER;
    default: return kZero;
    }
}

// Year to date as the sum of quarters 1 to the given one. With 1000, 1200 and 900 in the first
// three, quarter 2 gives 2200 and quarter 3 gives 3100. Quarter 0 gives zero, and numbers above 4
// stop at the fourth.
Decimal through(Decimal (*figure)(const PRPRIORS&, int), const PRPRIORS& p, int quarter)
{
    Decimal sum = kZero;
    for (int k = 1; k <= quarter && k <= 4; ++k)
        sum += figure(p, k);
    return sum;
}

StateGathering::StateGathering(Session& s, const PRLIMITS& definition, StatePeriod period, GatherRules rules)
    : s_(s), d_(definition), period_(std::move(period)), rules_(std::move(rules))
{
    // Kept apart from userTests_, because gatherState reads whole employee records whenever such
    // selections exist, even if a caller's own rule does the choosing.
    anyUserFields_ = hasUserDefinedSelections(s_, d_.LimitID);
    // A selection rule from the caller replaces the user-field test in chosen(), so the test is
    // switched on just for gatherings without one.
    userTests_ = !rules_.selected && anyUserFields_;
    // Asked once for the whole gathering: with no locality or deduction rows on file, localFigures
    // and eachDeduction return without a read per employee.
    anyLocalities_ = records<PREMPL>(s_) > 0;
    anyDeductions_ = records<PREMPD>(s_) > 0;
    const std::string wanted = clip(d_.StateID.view());
    // everyState overrides the definition's state; a definition that names none also takes all the
    // states on file.
    const bool oneState = !wanted.empty() && !rules_.everyState;
    Alias<PRSTATE> st(s_);
    st.StateID = rules_.everyState ? std::string() : wanted;
    setAt(st, PRS::KEYSTATEID);
    while (next(st) == err::None) {
        const std::string id = clip(st.StateID.view());
        // The walk starts at the wanted state, so the first row that differs from it, apart from
        // case, ends the loop.
        if (oneState && upper(id) != upper(wanted))
            break;
        // A state code that comes up again in the file gives no second entry, or its employees
        // would be walked twice.
        if (std::any_of(states_.begin(), states_.end(), [&](const StateEntry& e) { return e.STATEID == id; }))
            continue;
        StateEntry e;
        e.STATEID = id;
        e.STATENAME = clip(st.StateName.view());
        e.UNEMPEMPLOYERRATE = rateText(st.UnempEmployerRate);
        // A state without a wage limit gets 99999.99 as its limit, so the limit text printStates
        // builds is never a zero.
        e.UNEMPWAGELIMIT = st.UnempWageLimit.value().isZero() ? Decimal("99999.99") : st.UnempWageLimit.value();
        states_.push_back(std::move(e));
    }
}

// Defined here, where Streams is a complete type; the unique_ptr to it could not be destroyed from
// the header.
StateGathering::~StateGathering() = default;

// Returns false once the run is cancelled. The rows gathered until then stay, but the all-states
// step does not run on them.
bool StateGathering::gather()
{
    for (const StateEntry& state : states_) {
        gatherState(state);
        if (cancelled_)
            return false;
    }
    // Has to follow the loop over the states: it replaces the gross figures in the rows the loop
    // has built.
    if (d_.INCLUDEGL == 1)
        allStatesGross();
    return true;
}

// Applies the tests from the cheap ones to those that may need further reads. The inactive test
// comes before the caller's rule and so holds for every gathering; the tests after the rule are
// reached only without one.
bool StateGathering::chosen(const PREMP& e)
{
    if (e.Status == 0 && d_.PRINTINACTIVE == 0)
        return false;
    if (rules_.selected)
        return rules_.selected(e);
    if (e.Executive == 1 && executivesExcluded(s_))
        return false;
    if (userTests_) {
        // USERDEFTEST is handed a table name and the definition's ID but no employee, so the row
        // is put into the session's PREMP buffer first.
        s_.buffer<PREMP>() = e;
        if (!USERDEFTEST(s_, "PREmpUD", d_.LimitID))
            return false;
    }
    // Both ends of the name range are included. The whole "Last, First Middle" text is compared,
    // so an upper end of "Lee" does not take in "Lee, Ann": the comma ranks above the blank that
    // pads the shorter text.
    if (d_.SELECTEDEMPLOYEES == 1) {
        const std::string name = clip(e.LastName.view()) + ", " + clip(e.FirstName.view()) + " " + std::string(e.Middle.view());
        if (comparePadded(name, clip(d_.NameFrom.view())) < 0 || comparePadded(name, clip(d_.NameTo.view())) > 0)
            return false;
    } else if (d_.SELECTEDEMPLOYEES == 2 && !inDefinitionList(s_, d_.LimitID, "EmployeeID", long(e.EmployeeID))) {
        return false;
    }
    return true;
}

void StateGathering::gatherState(const StateEntry& state)
{
    // The first day of the window a pay period's end must fall in for the employee to count on the
    // count day; the definition keeps the setting in NONTAXDEDUCTIONS.
    const int day = employeeCountDay(d_.NONTAXDEDUCTIONS);
    // The state rows' month figures and the per-year figures' quarters the formats read, not the whole
    // records (their workers' compensation and liability figures no state report shows).
    static const std::vector<int> stateColumns =
        columnsOf(&PREMPS::EmployeeID, &PREMPS::StateID, &PREMPS::MTDStateGross, &PREMPS::MTDStateTax,
                  &PREMPS::MTDStateOtherPay, &PREMPS::MTDStateNonTaxableDed, &PREMPS::MTDDisability,
                  &PREMPS::MTDUnemploymentWages);
// Lists the four quarter columns and the year column of one figure, so that a figure's quarters
// cannot be asked for in part.
#define TESPR_YEAR_FIGURE(m) &PRPRIORS::Q1##m##User, &PRPRIORS::Q2##m##User, &PRPRIORS::Q3##m##User, \
                             &PRPRIORS::Q4##m##User, &PRPRIORS::YTD##m##User
    static const std::vector<int> yearColumns = columnsOf(
        &PRPRIORS::EmployeeID, &PRPRIORS::StateID, &PRPRIORS::EarningsYear, TESPR_YEAR_FIGURE(StateGross),
        TESPR_YEAR_FIGURE(StateTax), TESPR_YEAR_FIGURE(StateOtherPay), TESPR_YEAR_FIGURE(StateNonTaxableDed),
        TESPR_YEAR_FIGURE(StateTaxableAccrual), TESPR_YEAR_FIGURE(Disability), TESPR_YEAR_FIGURE(UnemploymentWages));
#undef TESPR_YEAR_FIGURE
    // The state's employees in the order of their state rows, then those with the state's year figures and
    // no state row (the posting writes the year figures of every state a check was worked in), gathered in
    // the order of their numbers (each file then read in one walk), their rows put back in that order
    // afterwards. Of each state row only the columns read are kept: a whole record per employee of a large
    // state is megabytes. Without a state row the month figures are zero.
    struct StateRow {
        // Place in the original order, before the sort by employee number; the rows are put back
        // by it at the end.
        std::size_t position;
        UShort employee;
        Decimal gross, tax, otherPay, nonTaxable, disability, unemployment;
    };
    std::vector<StateRow> stateRows;
    std::set<UShort> withRow;
    eachNarrowRow(s_, PRES::KEYSTATEID, stateColumns, [&](const PREMPS& r) {
        stateRows.push_back({stateRows.size(), r.EmployeeID, r.MTDStateGross, r.MTDStateTax, r.MTDStateOtherPay,
                             r.MTDStateNonTaxableDed, r.MTDDisability, r.MTDUnemploymentWages});
        // Remembers who has a state row, so the second source below adds nobody twice.
        withRow.insert(r.EmployeeID);
    }, state.STATEID);
    // Employees added here take positions after all the state rows, which places them at the end
    // of the state's output.
    for (UShort id : stateYearEmployees(s_, state.STATEID, period_.year))
        if (!withRow.count(id))
            stateRows.push_back({stateRows.size(), id, kZero, kZero, kZero, kZero, kZero, kZero});
    // From here on the employees come in ascending order, the order in which the row walks below
    // go through their files.
    std::stable_sort(stateRows.begin(), stateRows.end(), [](auto& a, auto& b) { return a.employee < b.employee; });
    // One record is refilled for each employee instead of being read again. Fields that the loop
    // does not set keep their empty values, so a figure routine that needs another month figure
    // must have it added to StateRow and to the column list.
    PREMPS es{};
    es.StateID = state.STATEID;
    // The master row's few fields the state reports use, unless user-field selections read the others.
    static const std::vector<int> employeeColumns =
        columnsOf(&PREMP::EmployeeID, &PREMP::FirstName, &PREMP::LastName, &PREMP::Middle, &PREMP::Suffix,
                  &PREMP::Status, &PREMP::SSN, &PREMP::TaxState, &PREMP::PayPeriods, &PREMP::Sex, &PREMP::Executive);
    EmployeeRows<PRPRIORS> priors(s_, PRPS::KEYEMPLOYEESTATEYEAR, yearColumns);
    EmployeeRows<PREMP> masters(s_, PRE::KEYEMPLOYEEID, anyUserFields_ ? std::vector<int>{} : employeeColumns);
    streams_ = std::make_unique<Streams>(s_);
    // Marks the check cache as belonging to nobody, so the first employee's checks come from the
    // walks just opened.
    checksOf_ = 0;
    // rows_ already holds the earlier states' rows. The reordering at the end counts from this
    // index and leaves those alone.
    const std::size_t first = rows_.size();
    std::vector<std::size_t> positions;
    rows_.reserve(first + stateRows.size());
    for (const StateRow& at : stateRows) {
        // Asked before each employee. The loop is left with a break instead of a return so that
        // the walks are still closed and the rows gathered so far still get their order back.
        if (rules_.cancelled && rules_.cancelled()) {
            cancelled_ = true;
            break;
        }
        // Reported before any employee is left out, in step with employeesToGather, which applies
        // no selection either.
        if (rules_.progress)
            rules_.progress();
        es.EmployeeID = at.employee;
        es.MTDStateGross = at.gross;
        es.MTDStateTax = at.tax;
        es.MTDStateOtherPay = at.otherPay;
        es.MTDStateNonTaxableDed = at.nonTaxable;
        es.MTDDisability = at.disability;
        es.MTDUnemploymentWages = at.unemployment;
        // The year record for this state, with case ignored; if several match, the last one is
        // used.
        const PRPRIORS* prior = nullptr;
        for (const PRPRIORS& p : priors.of(es.EmployeeID))
            if (p.EarningsYear == period_.year && upper(clip(p.StateID.view())) == upper(state.STATEID))
                prior = &p;
        // Without figures for the report's year in this state there is no row, and the employee is
        // not counted either.
        if (!prior)
            continue;
        const auto& master = masters.of(es.EmployeeID);
        if (master.empty() || !chosen(master.front()))
            continue;
        const PREMP& e = master.front();
        // Counted once the employee is chosen, whether or not the figures turn out to be zero. A
        // second pass for the same employee does no harm, as the marks are kept by employee and
        // state.
        if (countsOn())
            count(e, state.STATEID, countWindowEnd(day, int(e.PayPeriods.value().toInt())));
        // One row per state and employee for the whole gathering; a repeated state row stops here.
        if (!keys_.insert({state.STATEID, e.EmployeeID}).second)
            continue;
        StateFigures row;
        row.STATEID = state.STATEID;
        row.EMPLOYEENAME = employeeName(e);
        row.SORTNAME = upper(row.EMPLOYEENAME);
        row.EMPLOYEEID = e.EmployeeID;
        row.SSN = e.SSN;
        // The figure routines add to and subtract from these fields instead of assigning most of
        // them, so they must start at zero.
        for (Decimal* v : {&row.QTDSTATEWITHHOLDING, &row.QTDSTATEGROSS, &row.YTDSTATEGROSS, &row.QTDLOCALWITHHOLDING,
                           &row.UNEMPWAGESNOLIMIT, &row.MTDUNEMPWAGESNOLIMIT, &row.DATERANGEUNEMPWAGESNOLIMIT,
                           &row.QTDUNEMPWAGES, &row.QTDSTATETAXABLEGROSS, &row.QTDTAXABLEOTHER, &row.QTDNONTAXABLEOTHER,
                           &row.QTDTAXABLEDED, &row.QTDNONTAXABLEDED, &row.QTDHOURS})
            *v = kZero;
        row.UNEMPDED.fill(kZero);
        row.QUNEMPWAGESNOLIMIT.fill(kZero);
        const EmployeeInState in{state.STATEID, e, es, *prior};
        // A format's own rule replaces the family's figures entirely. It is given this object, so
        // it can still call the shared figure methods for the parts it wants.
        if (rules_.figures)
            rules_.figures(*this, in, row);
        else
            familyFigures(in, row);
        rows_.push_back(std::move(row));
        // Pushed together with the row and nowhere else, so positions[k] belongs to rows_[first +
        // k].
        positions.push_back(at.position);
    }
    // With the walks gone, postedChecks reads by employee key again, which allStatesGross needs
    // because it asks for employees in row order.
    streams_.reset();
    checksOf_ = 0;
    // Back in the state rows' order, in place: the rows gathered k-th go to the place of the k-th smallest
    // position (positions are distinct).
    std::vector<std::size_t> order(positions.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Sorts indexes, not rows. Positions {2, 0, 1} give the order {1, 2, 0}: the row gathered
    // second belongs in the first place, the third in the second and the first in the last.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return positions[a] < positions[b]; });
    // order[i] is the gathered row that belongs at place i; follow each cycle once.
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Either the row was in its place from the start or an earlier cycle has already settled
        // it.
        if (order[i] == i)
            continue;
        // The first row of the cycle is set aside because its place is overwritten first; it fills
        // the last open place once the cycle closes. For {1, 2, 0} two rows move up and the held
        // one goes to the end.
        StateFigures held = std::move(rows_[first + i]);
        std::size_t place = i;
        while (order[place] != i) {
            const std::size_t from = order[place];
            rows_[first + place] = std::move(rows_[first + from]);
            // Marks the place as settled, so the outer loop does not follow the same cycle again.
            order[place] = place;
            place = from;
        }
        rows_[first + place] = std::move(held);
        order[place] = place;
    }
}

// Step 5: the months' and the quarter's counts. A voided check and its reversal count for nothing.
void StateGathering::count(const PREMP& e, const std::string& state, int windowEnd)
{
    const int day = employeeCountDay(d_.NONTAXDEDUCTIONS);
    const auto& m = period_.monthPeriods;
    // Compared as the stored word, with blanks cut but case kept.
    const bool female = clip(e.Sex.view()) == "Female";
    const std::pair<std::uint32_t, std::string> key{e.EmployeeID, state};
    for (const PostedCheck& c : postedChecks(e.EmployeeID)) {
        const PRTRANS& t = c.check;
        if (t.Paid == 0 || t.Voided != 0)
            continue;
        const int d = t.PeriodEndDate.day();
        // Both ends are included. A window from 12 to 25 takes a pay period ending on the 14th and
        // leaves out one ending on the 28th.
        const bool onDay = d >= day && d <= windowEnd;
        // One line in the state is enough for the whole check to count there, so a check split
        // over two states can count in both.
        if (std::none_of(c.lines.begin(), c.lines.end(), [&](const PostedLine& l) { return l.State == state; }))
            continue;
        for (int k = 0; k < 3; ++k)
            if (m[k] != 0 && t.FPPaid == m[k]) {
                // Several checks of a month share one mark. A later check can switch the count-day
                // flag on but cannot switch it off, so the order of the checks does not matter.
                auto [at, added] = months_[k].try_emplace(key, MonthMark{onDay, female});
                if (!added && !at->second.onCountDay)
                    at->second.onCountDay = onDay;
                break;
            }
        // Needs the periods of both the first and the third month; without either, nobody is
        // counted for the quarter. The set keeps an employee with many checks at one.
        if (m[0] != 0 && m[2] != 0 && t.FPPaid >= m[0] && t.FPPaid <= m[2])
            quarterCounted_.insert(key);
    }
}

EmployeeCounts StateGathering::counts(const std::string& state) const
{
    // Reads the marks count() has left, so it is meaningful once the state has been gathered.
    EmployeeCounts c;
    c.monthNames = quarterMonthNames(period_.quarter);
    for (int k = 0; k < 3; ++k)
        for (auto& [key, mark] : months_[k])
            if (key.second == state) {
                // Someone paid in all three months adds one to each month's total but just one to
                // the quarter's. The women are counted from all the month's employees, not merely
                // those on the count day.
                ++c.total[k];
                c.onDay[k] += mark.onCountDay;
                c.women[k] += mark.female;
            }
    for (auto& key : quarterCounted_)
        c.quarterTotal += key.second == state;
    return c;
}

// Merges the two sources gatherState uses into a set per state. Someone found in two states counts
// twice, as the gathering also visits him twice, and no selection is applied.
long long StateGathering::employeesToGather()
{
    long long n = 0;
    for (const StateEntry& state : states_) {
        std::set<UShort> ids;
        eachNarrowRow(s_, PRES::KEYSTATEID, columnsOf(&PREMPS::EmployeeID), [&](const PREMPS& r) { ids.insert(r.EmployeeID); },
                      state.STATEID);
        for (UShort id : stateYearEmployees(s_, state.STATEID, period_.year))
            ids.insert(id);
        n += static_cast<long long>(ids.size());
    }
    return n;
}

// Ties the rules to a run and replaces any earlier values of these three. The run is captured by
// reference, so it must outlive the rules and the gathering that holds them. With selected set,
// chosen() skips its own tests after the inactive one.
GatherRules frameRules(QuarterEndRun& run, GatherRules rules)
{
    rules.cancelled = [&run] { return run.cancelled(); };
    rules.progress = [&run] { run.record(); };
    rules.selected = [&run](const PREMP& e) { return run.employeeSelected(e); };
    return rules;
}

// The order counts: rangeFigures clears the quarter's amounts and corrects the year's, so the
// quarter step has to run before it. The deductions come last because they subtract from the
// finished gross.
void StateGathering::familyFigures(const EmployeeInState& e, StateFigures& row, bool accruals)
{
    if (period_.kind == PeriodKind::MonthToDate)
        monthFigures(e, row, accruals);
    else
        quarterFigures(e, row, accruals);
    // A range takes its local withholding from the check lines inside rangeFigures, so
    // localFigures is called just for the other two kinds.
    if (period_.fiscalRange())
        rangeFigures(e, row);
    else
        localFigures(e, row);
    deductionFigures(e, row);
    row.MTDUNEMPWAGESNOLIMIT += e.stateRow.MTDUnemploymentWages;
}

// Adds the stored per-year figures. The year to date is summed through the report's quarter, so a
// second-quarter report run in autumn leaves out the third quarter.
void StateGathering::quarterFigures(const EmployeeInState& e, StateFigures& row, bool accruals)
{
    const int q = period_.quarter;
    const PRPRIORS& p = e.prior;
    row.QTDSTATEWITHHOLDING += stateTax(p, q);
    row.QTDSTATEGROSS += stateGross(p, q);
    row.YTDSTATEGROSS += through(stateGross, p, q);
    if (accruals) {
        row.QTDSTATEGROSS += stateAccrual(p, q);
        row.YTDSTATEGROSS += through(stateAccrual, p, q);
    }
    // Unless the definition includes tax-deferred pay, the non-taxable deductions come off the
    // gross. A gross of zero is left alone, so deductions of 50.00 without wages do not show as
    // -50.00.
    if (d_.INCLUDETAXDEFERRED != 1) {
        if (!row.QTDSTATEGROSS.isZero())
            row.QTDSTATEGROSS -= nonTaxableDeductions(p, q);
        if (!row.YTDSTATEGROSS.isZero())
            row.YTDSTATEGROSS -= through(nonTaxableDeductions, p, q);
    }
    row.QTDUNEMPWAGES += unemploymentWages(p, q);
}

void StateGathering::monthFigures(const EmployeeInState& e, StateFigures& row, bool accruals)
{
    // The month report fills the QTD fields with the month's amounts from the state row and sums
    // the year through the current period's quarter. Without a current quarter from 1 to 4 the
    // year sum depends on this field's default.
    const int c = period_.currentQuarter;
    row.QTDSTATEWITHHOLDING += e.stateRow.MTDStateTax;
    row.QTDSTATEGROSS += e.stateRow.MTDStateGross;
    row.YTDSTATEGROSS += through(stateGross, e.prior, c);
    if (accruals)
        row.YTDSTATEGROSS += through(stateAccrual, e.prior, c);
    if (d_.INCLUDETAXDEFERRED != 1) {
        if (!row.QTDSTATEGROSS.isZero())
            row.QTDSTATEGROSS -= e.stateRow.MTDStateNonTaxableDed;
        if (!row.YTDSTATEGROSS.isZero())
            row.YTDSTATEGROSS -= through(nonTaxableDeductions, e.prior, c);
    }
}

// The part of a check's state-tax-exempt deductions that falls to one state. The deductions are
// not kept by state, so they are shared out by the wages of the check's lines.
Decimal StateGathering::exemptDeductionsOf(const PostedCheck& check, const std::string& state)
{
    Decimal exempt = kZero;
    eachRow(s_, PRTRD::KEYTRANSID, [&](const PRTDED& line) {
        if (deductionCode(line.DedNumber).EXEMPTSTATETAX == 1)
            exempt += line.AMOUNT;
    }, check.check.TransID);
    // Most of the work is spared here for a check with no exempt deduction.
    if (exempt.isZero())
        return exempt;
    Decimal inState = kZero, all = kZero;
    for (const PostedLine& line : check.lines) {
        all += line.StateWages;
        if (line.State == state)
            inState += line.StateWages;
    }
    // Comes before the division, which needs a total other than zero. Wages all in this state take
    // the full amount without any rounding.
    if (all.isZero() || inState == all)
        return inState == all ? exempt : kZero;
    // With 100.00 exempt and 600.00 of 1000.00 earned in the state, the share is 60.00.
    return div(exempt * inState, all, 2);
}

// Keeps the checks of one employee at a time, so counting and the range figures share one read.
// The reference holds until another employee is asked for.
const std::vector<PostedCheck>& StateGathering::postedChecks(std::uint16_t employee)
{
    // Employee 0 is never served from the cache, since 0 is the mark for an empty one.
    if (employee == checksOf_ && employee != 0)
        return checks_;
    checksOf_ = employee;
    checks_.clear();
    // Maps a check's number to its index in checks_. An index stays right while the vector grows,
    // which a pointer would not.
    std::map<Long, std::size_t> at;
    const auto check = [&](const PRTRANS& t) {
        at[t.TransID] = checks_.size();
        checks_.push_back({t, {}});
    };
    const auto line = [&](const PRDETAIL& l) {
        // The checks have to be read before the lines; a line whose check was not found is
        // dropped.
        if (auto c = at.find(l.TransID); c != at.end())
            checks_[c->second].lines.push_back({clip(l.State.view()), clip(l.UnempState.view()), l.StateWith, l.LocWith,
                                                l.Loc2With, l.StateWages, l.StateUnempWages, l.SDIWithheld});
    };
    if (streams_) {
        streams_->checks.each(employee, check);
        streams_->lines.each(employee, line);
    } else {
        eachNarrowRow(s_, PRTR::KEYEMPLOYEEID, checkColumns(), check, employee);
        eachNarrowRow(s_, PRDET::KEYEMPLOYEEID, lineColumns(), line, employee);
    }
    return checks_;
}

// Reads each code once. A number not on file is remembered as an empty record, so the failed read
// is not repeated either.
const PRDED& StateGathering::deductionCode(std::uint16_t number)
{
    auto at = codes_.find(number);
    if (at == codes_.end()) {
        Alias<PRDED> d(s_);
        d.DEDNUMBER = number;
        at = codes_.emplace(number, get(d, PRD::KEYDEDNUMBER) == err::None ? PRDED(d) : PRDED{}).first;
    }
    return at->second;
}

// Works the range out from the posted checks, as the per-year figures know whole quarters only.
// The year to date stays as quarterFigures left it and is corrected for what was posted after the
// range.
void StateGathering::rangeFigures(const EmployeeInState& e, StateFigures& row, bool taxableGross)
{
    // Drops the whole quarter's amounts before the checks are added up.
    row.QTDSTATEWITHHOLDING = kZero;
    row.QTDSTATEGROSS = kZero;
    row.DATERANGEUNEMPWAGESNOLIMIT = kZero;
    row.QTDUNEMPWAGES = kZero;
    // With taxableGross the full gross and the gross less exempt deductions go to separate
    // columns.
    if (taxableGross)
        row.QTDSTATETAXABLEGROSS = kZero;
    const std::uint16_t T = period_.fpTo, F = period_.fpFrom, L = period_.lastOfQuarter();
    const bool ca = isCalifornia(e.state);
    for (const PostedCheck& c : postedChecks(e.employee.EmployeeID)) {
        const PRTRANS& t = c.check;
        // The check date has to lie within the range's calendar dates, whatever period the check
        // was posted to.
        if (t.Paid == 0 || t.CheckDate < period_.rangeFirst || t.CheckDate > period_.rangeLast)
            continue;
        const std::uint16_t f = t.FPPaid;
        // T is the range's last period and L the quarter's. With T = 8 and L = 9, a check posted
        // to 9 is after the range and one posted to 7 or 8 is within it.
        const bool after = T < f && f <= L, within = f <= T;
        for (const PostedLine& line : c.lines) {
            if (line.State == e.state) {
                // The year sum runs through the whole quarter, so wages posted later in it are
                // taken out again.
                if (after)
                    row.YTDSTATEGROSS -= line.StateWages;
                if (within) {
                    row.QTDSTATEWITHHOLDING += line.StateWith;
                    row.QTDSTATEGROSS += line.StateWages;
                    if (taxableGross)
                        row.QTDSTATETAXABLEGROSS += line.StateWages;
                    row.QTDLOCALWITHHOLDING += ca ? Decimal(line.SDIWithheld) : Decimal(line.LocWith) + line.Loc2With;
                }
            }
            // The unemployment wages are those charged to the state's unemployment, wherever worked.
            if (within && chargedTo(line) == e.state)
                row.QTDUNEMPWAGES += line.StateUnempWages.round(2);
            // Stricter than the sum above: the posting period must also have reached the range's
            // first one, and the line's own unemployment state must match.
            if (within && f >= F && line.UnempState == e.state)
                row.DATERANGEUNEMPWAGESNOLIMIT += line.StateUnempWages;
        }
        // The deductions are read just when they are used, since finding a check's exempt share
        // costs a read of its deduction lines.
        if (d_.INCLUDETAXDEFERRED != 1 && (after || within)) {
            const Decimal exempt = exemptDeductionsOf(c, e.state);
            // The wages were taken out in full above, while the year sum was already net of the
            // exempt part, so that part goes back in.
            if (after)
                row.YTDSTATEGROSS += exempt;
            // If both grosses are wanted, the deduction lowers the taxable one and leaves the full
            // one as earned.
            if (within)
                (taxableGross ? row.QTDSTATETAXABLEGROSS : row.QTDSTATEGROSS) -= exempt;
        }
    }
}

// Fills the local column from stored figures: the disability withholding for California, elsewhere
// the taxes of the employee's localities added together.
void StateGathering::localFigures(const EmployeeInState& e, StateFigures& row, bool monthFigure)
{
    const bool month = period_.kind == PeriodKind::MonthToDate;
    // A month report leaves the column at zero unless the caller asks for the month figure.
    if (month && !monthFigure)
        return;
    const int q = period_.quarter;
    if (isCalifornia(e.state)) {
        row.QTDLOCALWITHHOLDING += month ? Decimal(e.stateRow.MTDDisability) : disability(e.prior, q);
        return;
    }
    if (!anyLocalities_)
        return;
    eachRow(s_, PREL::KEYEMPLOYEEID, [&](const PREMPL& l) {
        // An assignment to a locality that is not on file adds nothing.
        if (!exists(s_, PRLO::KEYLOCALID, l.LocalityID))
            return;
        Alias<PRPRIORL> p(s_);
        p.EmployeeID = l.EmployeeID;
        p.LocalityID = l.LocalityID;
        p.EarningsYear = static_cast<UShort>(period_.year);
        if (get(p, PRPL::KEYEMPLOYEELOCALITYYEAR) != err::None)
            return;
        // The year's amount takes slot 0 so that the quarter numbers 1 to 4 index the array
        // directly; the test on q below keeps the index inside it.
        const Decimal tax[] = {p.YTDLocalTaxUser, p.Q1LocalTaxUser, p.Q2LocalTaxUser, p.Q3LocalTaxUser, p.Q4LocalTaxUser};
        row.QTDLOCALWITHHOLDING += month ? tax[0] : (q >= 1 && q <= 4 ? tax[q] : kZero);
    }, e.employee.EmployeeID);
}

// Calls f for the employee's deductions that have a record for the report's year and are not
// accruals. The per-year record lives in a local alias, so f must not keep a reference to it.
void StateGathering::eachDeduction(const EmployeeInState& e,
                                   const std::function<void(const PRDED&, const PRPRIORD&, const PREMPD&)>& f)
{
    if (!anyDeductions_)
        return;
    eachRow(s_, PRED::KEYEMPLOYEEID, [&](const PREMPD& own) {
        Alias<PRPRIORD> p(s_);
        p.EmployeeID = own.EmployeeID;
        p.DedNumber = Decimal(static_cast<long long>(own.DedNumber));
        p.EARNINGSYEAR = static_cast<UShort>(period_.year);
        if (get(p, PRPD::KEYEMPLOYEEDEDYEAR) != err::None)
            return;
        const PRDED& code = deductionCode(own.DedNumber);
        if (code.ACCRUAL == 1)
            return;
        f(code, p, own);
    }, e.employee.EmployeeID);
}

// The per-year deduction records have no month column, so the month is added up from the deduction
// lines of the paid checks in the current fiscal period.
Decimal StateGathering::monthDeduction(const PREMPD& own)
{
    Decimal sum = kZero;
    // Without a current period there is no month to add up.
    if (period_.currentPeriod == 0)
        return sum;
    eachRow(s_, PRTR::KEYEMPLOYEEFPPAID, [&](const PRTRANS& t) {
        if (t.Paid == 0)
            return;
        eachRow(s_, PRTRD::KEYTRANSDED, [&](const PRTDED& line) { sum += line.AMOUNT; }, t.TransID, own.DedNumber);
    }, own.EmployeeID, period_.currentPeriod);
    return sum;
}

void StateGathering::deductionFigures(const EmployeeInState& e, StateFigures& row)
{
    const bool month = period_.kind == PeriodKind::MonthToDate;
    const int q = period_.quarter;
    eachDeduction(e, [&](const PRDED& code, const PRPRIORD& p, const PREMPD& own) {
        // Section 125 deductions come off the gross when the definition asks for it. A range is
        // left out, because the stored amounts exist by quarter, not by fiscal period.
        const bool section125 = d_.WCREPORTTYPE == 1 && code.SECTION125 == 1 && !period_.fiscalRange();
        // A code can be exempt from unemployment, a Section 125 deduction, or both; with neither
        // there is nothing to do.
        if (code.EXEMPTSTATEUNEMP != 1 && !section125)
            return;
        // Worked out once for both uses below, and just for a month report, as it reads the
        // employee's checks.
        const Decimal monthAmount = month ? monthDeduction(own) : kZero;
        if (code.EXEMPTSTATEUNEMP == 1) {
            // Slots 0 to 3 hold the four quarters and slot 4 the month, which is zero unless this
            // is a month report.
            for (int k = 1; k <= 4; ++k)
                row.UNEMPDED[k - 1] += deductionAmount(p, k);
            row.UNEMPDED[4] += monthAmount;
        }
        if (!section125)
            return;
        if (month) {
            row.QTDSTATEGROSS -= monthAmount;
            row.YTDSTATEGROSS -= monthAmount;
            return;
        }
        // With 30.00 in the first quarter and 40.00 in the second, a second-quarter report takes
        // 40.00 off the quarter and 70.00 off the year.
        row.QTDSTATEGROSS -= deductionAmount(p, q);
        for (int k = 1; k <= q; ++k)
            row.YTDSTATEGROSS -= deductionAmount(p, k);
    });
}

// Step 7: the quarter and year gross of every row over every state of its employee.
void StateGathering::allStatesGross()
{
    // Worked out once per employee: someone with rows in three states gets the same pair in all
    // three.
    std::map<std::uint32_t, std::pair<Decimal, Decimal>> byEmployee;
    const bool deferred = d_.INCLUDETAXDEFERRED == 1;
    std::uint16_t yearStart = 0;
    if (period_.fiscalRange()) {
        Alias<GLFISCAL> f(s_);
        set(f, GLF::KEYFISCALPERIODUP);
        while (next(f) == err::None)
            if (f.StartDate.year() == period_.year && f.StartDate != f.EndDate) {
                yearStart = f.FiscalPeriod;
                break;
            }
    }
    const auto grossOf = [&](std::uint32_t employee) {
        Decimal qtd = kZero, ytd = kZero;
        const UShort id = static_cast<UShort>(employee);
        if (period_.fiscalRange()) {
            for (const PostedCheck& c : postedChecks(id)) {
                const std::uint16_t f = c.check.FPPaid;
                if (c.check.Paid == 0 || yearStart == 0 || f < yearStart || f > period_.fpTo)
                    continue;
                // With the year opening at period 1 and a range of 4 to 6, a check in period 2
                // adds to the year alone, one in period 5 to both sums, and one in period 7 was
                // passed over above.
                const bool inRange = f >= period_.fpFrom;
                for (const PostedLine& line : c.lines) {
                    ytd += line.StateWages;
                    if (inRange)
                        qtd += line.StateWages;
                }
                if (deferred)
                    continue;
                eachRow(s_, PRTRD::KEYTRANSID, [&](const PRTDED& line) {
                    // No sharing by state is needed here, as all the states are added together;
                    // the full amount comes off.
                    if (deductionCode(line.DedNumber).EXEMPTSTATETAX == 1) {
                        ytd -= line.AMOUNT;
                        if (inRange)
                            qtd -= line.AMOUNT;
                    }
                }, c.check.TransID);
            }
            return std::pair{qtd, ytd};
        }
        // A quarter from the per-year figures; the current month from the month figures of every state with
        // the year through the current period's quarter.
        const bool month = period_.kind == PeriodKind::MonthToDate;
        const int q = period_.figuresQuarter();
        // Every state of the employee's year figures; a state row, where he has one, gives its month.
        eachRow(s_, PRPS::KEYEMPLOYEEYEAR, [&](const PRPRIORS& p) {
            Alias<PREMPS> es(s_);
            es.EmployeeID = p.EmployeeID;
            es.StateID = p.StateID;
            // The state row is read for a month report only. Without one the state adds nothing to
            // the month but still adds to the year.
            const bool setUp = month && get(es, PRES::KEYEMPLOYEESTATE) == err::None;
            qtd += month ? (setUp ? Decimal(es.MTDStateGross) : kZero) : stateGross(p, q);
            ytd += through(stateGross, p, q);
            if (deferred)
                return;
            if (!qtd.isZero())
                qtd -= month ? (setUp ? Decimal(es.MTDStateNonTaxableDed) : kZero) : nonTaxableDeductions(p, q);
            if (!ytd.isZero())
                ytd -= through(nonTaxableDeductions, p, q);
        }, id, static_cast<UShort>(period_.year));
        return std::pair{qtd, ytd};
    };
    for (StateFigures& row : rows_) {
        auto at = byEmployee.find(row.EMPLOYEEID);
        if (at == byEmployee.end())
            at = byEmployee.emplace(row.EMPLOYEEID, grossOf(row.EMPLOYEEID)).first;
        // Overwrites the state's own gross with the employee's total over all states; the other
        // columns keep the state's amounts.
        row.QTDSTATEGROSS = at->second.first;
        row.YTDSTATEGROSS = at->second.second;
    }
}

// ---- Printing ----

StateReportValues& stateReportValues(Session& s) { return s.slot<StateReportValues>(); }

// To be asked before a report showing pay is opened. A refusal tells the user, sets GLOBALRESPONSE
// and returns false.
bool payShown(Session& s, const std::string& caption)
{
    if (mayViewPayAmounts(s))
        return true;
    message(s, "You are not allowed to view pay amounts.", caption, Icon::Exclamation);
    s.GLOBALRESPONSE = 2;
    return false;
}

// The rate is a percentage: 2.700 on wages of 10000.00 gives 27000 / 100 = 270.00, with two
// decimals kept.
Decimal StateSection::amountOwed(const Decimal& unemploymentWages) const
{
    return div(state.rate() * unemploymentWages, Decimal(100), 2);
}

// The picture has a fixed width, so the padding is trimmed before the amount goes into a
// tab-separated line.
std::string exportAmount(const Decimal& v) { return trim(format(v, "@n-19.2")); }
std::string exportSsn(std::int32_t ssn) { return trim(format(static_cast<long long>(ssn), "@p###-##-####p")); }
void exportText(QuarterEndRun& run, const std::string& line) { run.exportLine({line}); }

void exportUnemploymentSummary(QuarterEndRun& run, const Decimal& rate, const Decimal& wages, const Decimal& owed)
{
    exportText(run, "\t\t\t\t\tRate\tWages\tAmount Owed");
    // One tab before the label and four after it put the rate in the sixth column, under the
    // heading with its five leading tabs.
    exportText(run, "\tState Unemployment:\t\t\t\t" + trim(format(rate, "@n-8.2~%~")) + "\t" + exportAmount(wages) +
                        "\t" + exportAmount(owed));
    exportText(run, "");
}

// Adds just the lines that apply. The format's own line goes in before the Section 125 line, and
// both ask for the same place.
void addFamilyLimitLines(QuarterEndRun& run, const StatePeriod& period, const std::string& allStatesLine,
                         LimitPlace allStatesPlace, const std::string& formatLine)
{
    if (!period.periodLine.empty())
        run.setPeriodLine(period.periodLine);
    if (run.definition.INCLUDEGL == 1)
        run.addLimitLine(allStatesPlace, allStatesLine);
    if (!formatLine.empty())
        run.addLimitLine(LimitPlace::AfterExecutives, formatLine);
    if (run.definition.WCREPORTTYPE == 1)
        run.addLimitLine(LimitPlace::AfterExecutives, "Section 125 Deductions Excluded from Gross Pay");
}

std::optional<StatePeriod> openStateRun(Session& s, QuarterEndRun& run, const std::string& caption,
                                        const std::string& allStatesLine, LimitPlace allStatesPlace,
                                        const std::string& formatLine)
{
    auto found = statePeriod(s, run.definition);
    // A definition without a valid period ends here with its message, before any line has been
    // added to the run.
    if (!found.period) {
        message(s, found.problem, caption, Icon::Exclamation);
        return std::nullopt;
    }
    addFamilyLimitLines(run, *found.period, allStatesLine, allStatesPlace, formatLine);
    return found.period;
}

bool gatherForRun(QuarterEndRun& run, StateGathering& g)
{
    // The expected number is set before gathering starts, because with the rules of frameRules
    // each employee visited then reports a record to the run.
    run.expect(g.employeesToGather());
    return g.gather();
}

// Prints state by state from the gathered rows and returns the number of detail rows printed. The
// format supplies the bands and texts through p; the loop handles choice, order, the year check
// and the closing steps.
int printStates(StateGathering& g, QuarterEndRun& run, StatePrinting& p)
{
    Session& s = g.session();
    const PRLIMITS& d = g.definition();
    const auto prints = p.prints ? p.prints : std::function<bool(const StateFigures&)>(hasFigures);
    StateReportValues& values = stateReportValues(s);
    std::vector<StateEntry> states = g.states();
    // Sorts a copy, so the gathering's own list of states keeps its order.
    std::stable_sort(states.begin(), states.end(), [](auto& a, auto& b) { return a.STATEID < b.STATEID; });
    // An empty setting, or a letter the sort below does not know, leaves the rows in gathered
    // order.
    const char order = d.PRINTORDER.view().empty() ? ' ' : d.PRINTORDER.view()[0];
    int printed = 0;
    for (const StateEntry& state : states) {
        // The shared values are set for the state before any of its lines are written, as the
        // heading export reads the title from them.
        values.StateReportTitle = cutTo(p.title(state), 100);
        values.StateUnemploymentRate = state.rate();
        values.StateWageLimitText = cutTo("Limit: " + trim(format(state.UNEMPWAGELIMIT, "@n9.2")), 16);
        values.localHeading = isCalifornia(state.STATEID) ? "SDI" : "Local";

        auto& all = g.rows();
        // Indexes into the gathering's rows, so sorting them for one state moves no row in the
        // gathering itself.
        std::vector<std::size_t> rows;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].STATEID == state.STATEID)
                rows.push_back(i);
        // A state with nothing to print is passed over before its headings are exported.
        if (std::none_of(rows.begin(), rows.end(), [&](std::size_t i) { return prints(all[i]); }))
            continue;
        exportText(run, clip(run.companyName));
        exportText(run, clip(values.StateReportTitle));
        exportText(run, "");
        if (p.exportHeadings)
            p.exportHeadings(state);
        // By name, employee number or social security number. The sort is stable, so equal keys
        // stay in gathered order.
        std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
            switch (order) {
            case 'N': return all[a].SORTNAME < all[b].SORTNAME;
            case 'I': return all[a].EMPLOYEEID < all[b].EMPLOYEEID;
            case 'S': return all[a].SSN < all[b].SSN;
            default: return false;
            }
        });

        // The printed rows' per-year figures as they stand now (a row whose year figures have gone since the
        // gathering is left out), read in one walk in employee order. A state row is not asked for: pay of a
        // state the employee has none of is filed all the same.
        static const std::vector<int> yearColumns =
            columnsOf(&PRPRIORS::EmployeeID, &PRPRIORS::StateID, &PRPRIORS::EarningsYear, &PRPRIORS::Q1StateGrossUser,
                      &PRPRIORS::Q2StateGrossUser, &PRPRIORS::Q3StateGrossUser, &PRPRIORS::Q4StateGrossUser,
                      &PRPRIORS::YTDStateGrossUser, &PRPRIORS::YTDStateNonTaxableDedUser);
        std::vector<std::uint32_t> ids;
        for (std::size_t i : rows)
            if (prints(all[i]))
                ids.push_back(all[i].EMPLOYEEID);
        // Ascending numbers let the walk below go through the per-year file once, whatever the
        // print order is.
        std::sort(ids.begin(), ids.end());
        // Of each per-year row only the figures the check and the year gross use.
        struct StoredYear {
            Decimal q1, q2, q3, q4, year, yearNonTaxable;
        };
        std::map<std::uint32_t, StoredYear> stored;
        {
            // The inner block ends the walk before printing starts; only the few amounts in stored
            // are carried on.
            EmployeeRows<PRPRIORS> priors(s, PRPS::KEYEMPLOYEESTATEYEAR, yearColumns);
            const std::string wanted = upper(state.STATEID);
            for (std::uint32_t id : ids) {
                for (const PRPRIORS& y : priors.of(static_cast<UShort>(id)))
                    if (y.EarningsYear == g.period().year && upper(clip(y.StateID.view())) == wanted)
                        stored.emplace(id, StoredYear{y.Q1StateGrossUser, y.Q2StateGrossUser, y.Q3StateGrossUser,
                                                      y.Q4StateGrossUser, y.YTDStateGrossUser,
                                                      y.YTDStateNonTaxableDedUser});
            }
        }

        StateSection section{state, {}};
        int inState = 0;
        for (std::size_t i : rows) {
            StateFigures& row = all[i];
            if (!prints(row))
                continue;
            const auto found = stored.find(row.EMPLOYEEID);
            const bool hasPrior = found != stored.end();
            if (p.storedRowsRequired && !hasPrior)
                continue;
            // Null if the employee has no year record now. The uses below test hasPrior before
            // they touch it.
            const StoredYear* prior = hasPrior ? &found->second : nullptr;
            std::string mark;
            // Quarters of 100.00, 200.00, 0.00 and 0.00 against a stored year of 350.00 mark the
            // row with a star, and the section gets the line explaining it.
            if (hasPrior && p.yearCheck && prior->q1 + prior->q2 + prior->q3 + prior->q4 != prior->year) {
                mark = "*";
                section.message = "*-Quarter to date fields do not equal the year to date field in the employee record.";
            }
            // Replaces the gathered year gross with the stored year figure, less its non-taxable
            // deductions unless those are included. The row belongs to the gathering, so the new
            // amount stays there after printing.
            if (hasPrior && p.storedYear && d.LABOR == 1)
                row.YTDSTATEGROSS = d.INCLUDETAXDEFERRED == 1 ? prior->year : prior->year - prior->yearNonTaxable;
            p.detail(row, mark);
            ++inState;
        }
        // All the rows may have been left out for lack of year records; then the state has no
        // closing, no counts and no page break.
        if (inState == 0)
            continue;
        printed += inState;
        p.closing(section);
        if (g.countsOn() && p.countBand && p.counts) {
            *p.counts = g.counts(state.STATEID);
            run.print(*p.countBand);
            run.exportEmployeeCounts(*p.counts);
        }
        if (p.pageBreak)
            run.print(*p.pageBreak);
    }
    return printed;
}

} // namespace tespr::statequarter
