// The design the five state quarter-end formats share: the period a state definition reports, the states
// it reaches, the employees chosen in each, their figures per (state, employee) from the stored per-year
// and posted rows, the employee counts of the quarter's months, the all-states gross, and the per-state
// printing loop with its totals, unemployment summary and count block. A format's own file adds only its
// bands, its own figures and where it departs from these rules.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "reports/quarter_frame/QuarterEndFrame.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {
class Session;
struct PREMP;
struct PREMPS;
struct PRPRIORS;
struct PRPRIORD;
struct PREMPD;
} // namespace tespr

namespace tespr::statequarter {

// ---- The period ----

enum class PeriodKind { Quarter, MonthToDate, FiscalRange };

// The period of a state definition, placed by the ledger's fiscal periods.
struct StatePeriod {
    PeriodKind kind = PeriodKind::Quarter;
    // 1 to 4: the quarter; for a fiscal range the quarter of its last period; for month to date 0 (no
    // fiscal period belongs to it, so its month columns stay empty).
    int quarter = 0;
    // Month to date: the quarter of the company's current fiscal period (0 when it has none), whose
    // year-to-date the month adds to.
    int currentQuarter = 0;
    std::uint16_t currentPeriod = 0;             // the company's current fiscal period (0: none)
    int year = 0;
    std::uint16_t fpFrom = 0, fpTo = 0;
    Date rangeFirst, rangeLast;                  // fiscal range: start of the first, end of the last period
    std::array<std::uint16_t, 3> monthPeriods{}; // the periods ending in the quarter's months (0: none)
    std::string periodLabel;                     // "Quarter", or "Month" for month to date
    std::string quarterName;                     // "First Quarter - 2025"; " - 2025" for month and range
    std::string periodLine;                      // the parameter line of month to date and of a range

    bool fiscalRange() const { return kind == PeriodKind::FiscalRange; }
    // The quarter whose per-year figures the period reads: the quarter, the range's, month to date's current.
    int figuresQuarter() const { return kind == PeriodKind::MonthToDate ? currentQuarter : quarter; }
    // The last fiscal period of the quarter (its third month's).
    std::uint16_t lastOfQuarter() const { return monthPeriods[2]; }
};

// The period of the definition: its quarter, the current month, or its fiscal range with the quarter of
// the range's last period. A fiscal period the ledger does not hold answers the message refusing the run.
struct PeriodOrProblem {
    std::optional<StatePeriod> period;
    std::string problem;
};
PeriodOrProblem statePeriod(Session& s, const PRLIMITS& definition);

// The last day of the window in which a pay period's end counts an employee for the month's count day:
// INT(365 / pay periods) + day - 1, at most the 28th and at least the 1st. Without pay periods per year
// (0) the window runs to the 28th, as for a monthly employee.
int countWindowEnd(int day, int payPeriods);

// ---- What is gathered ----

// A state reached by the definition (STQ).
struct StateEntry {
    std::string STATEID;
    std::string STATENAME;
    std::string UNEMPEMPLOYERRATE;   // the employer's unemployment rate in percent, as text
    Decimal UNEMPWAGELIMIT;          // the yearly unemployment wage limit; 99999.99 when the state sets none
    // The rate read back from its text with 3 places, as the summary shows and applies it.
    Decimal rate() const;
};

// The figures of one employee in one state (EMQ): the fields every format shares, and the ones some formats
// add (their Parts say which they fill).
struct StateFigures {
    std::string STATEID;
    std::string EMPLOYEENAME;
    std::string SORTNAME;
    std::uint32_t EMPLOYEEID = 0;
    std::int32_t SSN = 0;
    std::uint8_t RESIDENT = 0;   // format 4: the employee's tax state is the report's state
    Decimal QTDSTATEWITHHOLDING, QTDSTATEGROSS, YTDSTATEGROSS, QTDLOCALWITHHOLDING;
    std::array<Decimal, 5> UNEMPDED{};   // quarters 1 to 4, then the current month, of SUI-exempt deductions
    Decimal UNEMPWAGESNOLIMIT;
    std::array<Decimal, 4> QUNEMPWAGESNOLIMIT{};
    Decimal MTDUNEMPWAGESNOLIMIT, DATERANGEUNEMPWAGESNOLIMIT, QTDUNEMPWAGES;
    // Formats 2, 3 and 5.
    Decimal QTDSTATETAXABLEGROSS, QTDTAXABLEOTHER, QTDNONTAXABLEOTHER, QTDTAXABLEDED, QTDNONTAXABLEDED, QTDHOURS;
};

// The employee name as the state reports print it: "Last, First Middle", then ", Suffix" when there is one.
std::string employeeName(const PREMP& e);

// Whether any of the five figures that decide a row's printing in formats 1 to 5 is not zero: withholding,
// period gross, year gross, local withholding and unemployment wages.
bool hasFigures(const StateFigures& row);

// A posted check of the employee with its lines, as the gathering reads them (the fields the state
// reports use: the check's id, paid and void marks, dates, period paid, hours and state wages; the lines'
// states, wages, withholdings and unemployment wages).
struct PostedLine {
    std::string State, UnempState;
    Decimal StateWith, LocWith, Loc2With, StateWages, StateUnempWages, SDIWithheld;
};
// The state whose unemployment a line was charged to: its own unemployment state, else the state worked in.
inline const std::string& chargedTo(const PostedLine& line) { return line.UnempState.empty() ? line.State : line.UnempState; }
struct PostedCheck {
    PRTRANS check;
    std::vector<PostedLine> lines;
};

// The employee being gathered for one state, with his rows of that state and year. Of the state row its
// month figures are read, of the per-year figures the reported quarters and year of gross, tax, other pay,
// non-taxable deductions, taxable accruals, disability and unemployment wages; of the master row its name,
// SSN, status, tax state, pay periods, sex and executive mark (the whole row with user-field selections).
struct EmployeeInState {
    const std::string& state;
    const PREMP& employee;
    const PREMPS& stateRow;
    const PRPRIORS& prior;
};

// What a format changes in the family's gathering.
struct GatherRules {
    // Step 6's figures of one (state, employee) row: unset, the family's (familyFigures with accruals off).
    std::function<void(class StateGathering&, const EmployeeInState&, StateFigures&)> figures{};
    // Every state of the state file is gathered, whatever state the definition names (format 4).
    bool everyState = false;
    // Asked between employees; true ends the gathering (the run was cancelled).
    std::function<bool()> cancelled{};
    // Called once per employee gathered, for the progress window.
    std::function<void()> progress{};
    // The employee selection (executives, name range, list, user fields); unset, the family's own test.
    // The inactive rule is the family's either way.
    std::function<bool(const PREMP&)> selected{};
};
// The rules of a run on the frame: its selection, progress and Cancel.
GatherRules frameRules(QuarterEndRun& run, GatherRules rules = {});

// The figures of one definition run: states, rows, counts. Built by gather(), read by the printing loop.
class StateGathering {
public:
    StateGathering(Session& s, const PRLIMITS& definition, StatePeriod period, GatherRules rules = {});
    ~StateGathering();

    // Steps 2 to 7 of the family: states, employees, counts, figures, the all-states gross. False when the
    // run was cancelled on the way.
    bool gather();

    Session& session() { return s_; }
    const PRLIMITS& definition() const { return d_; }
    const StatePeriod& period() const { return period_; }
    // The states reached, in state order.
    const std::vector<StateEntry>& states() const { return states_; }
    // Every row, in the order gathered.
    std::vector<StateFigures>& rows() { return rows_; }
    const std::vector<StateFigures>& rows() const { return rows_; }
    // The counts of one state with the quarter's month names (all zero when counts are off).
    EmployeeCounts counts(const std::string& state) const;
    // The employees the gathering will walk, for the progress bar.
    long long employeesToGather();
    bool countsOn() const { return d_.OTHERINCOME != 0; }

    // The family's figures of a row (step 6 a to f), for a format that adds to them; `accruals` adds the
    // stored taxable employer accruals to both grosses (format 1).
    void familyFigures(const EmployeeInState& e, StateFigures& row, bool accruals = false);
    // The steps one by one, for a format that departs in some of them.
    void quarterFigures(const EmployeeInState& e, StateFigures& row, bool accruals);   // a
    void monthFigures(const EmployeeInState& e, StateFigures& row, bool accruals);     // b
    // c: the posted checks of the fiscal range; `taxableGross` also moves the range's wages into
    // QTDSTATETAXABLEGROSS and takes the state-exempt deductions off it rather than off the gross (format 2).
    void rangeFigures(const EmployeeInState& e, StateFigures& row, bool taxableGross = false);
    // d: local (California: disability) withholding from the per-year figures; `monthFigure` false adds
    // nothing for month to date (format 2).
    void localFigures(const EmployeeInState& e, StateFigures& row, bool monthFigure = true);
    // e: the SUI-exempt deduction sums and, when asked, the Section 125 deductions off the grosses.
    void deductionFigures(const EmployeeInState& e, StateFigures& row);
    // The employee's deductions that have figures for the year, employer accruals left out, each with its
    // code (a code without a PRDED row is one with no flags), its per-year row and his own row.
    void eachDeduction(const EmployeeInState& e,
                       const std::function<void(const PRDED&, const PRPRIORD&, const PREMPD&)>& f);

    // The employee's amount of one deduction on the checks paid in the company's current fiscal period:
    // the deduction's current month.
    Decimal monthDeduction(const PREMPD& own);
    // The share of a posted check's state-exempt deductions that belongs to a state. The deduction lines of
    // a check carry no state: they are split over the states of its wage lines by their wages.
    Decimal exemptDeductionsOf(const PostedCheck& check, const std::string& state);
    // The employee's posted checks, every year, in check order, each with its lines: read once per
    // employee, by his key, for the counts, the ranges and a format's own walks.
    const std::vector<PostedCheck>& postedChecks(std::uint16_t employee);
    // A deduction code (read once per run); a number without a PRDED row is a code with no flags set.
    const PRDED& deductionCode(std::uint16_t number);

private:
    void gatherState(const StateEntry& state);
    bool chosen(const PREMP& e);
    void count(const PREMP& e, const std::string& state, int windowEnd);
    void allStatesGross();

    Session& s_;
    PRLIMITS d_;
    StatePeriod period_;
    GatherRules rules_;
    bool userTests_ = false, anyUserFields_ = false, anyLocalities_ = true, anyDeductions_ = true;
    bool cancelled_ = false;
    std::vector<StateEntry> states_;
    std::vector<StateFigures> rows_;
    std::set<std::pair<std::string, std::uint32_t>> keys_;
    struct MonthMark {
        bool onCountDay = false, female = false;
    };
    std::array<std::map<std::pair<std::uint32_t, std::string>, MonthMark>, 3> months_;
    std::set<std::pair<std::uint32_t, std::string>> quarterCounted_;
    std::uint16_t checksOf_ = 0;
    std::vector<PostedCheck> checks_;
    struct Streams;
    std::unique_ptr<Streams> streams_;   // while a state is gathered: its employees' checks and lines
    std::map<std::uint16_t, PRDED> codes_;
};

// The per-year figures of a quarter (1 to 4; 0 and others give 0), reported members.
Decimal stateTax(const PRPRIORS& p, int quarter);
Decimal stateGross(const PRPRIORS& p, int quarter);
Decimal stateOtherPay(const PRPRIORS& p, int quarter);
Decimal nonTaxableDeductions(const PRPRIORS& p, int quarter);
Decimal unemploymentWages(const PRPRIORS& p, int quarter);
Decimal disability(const PRPRIORS& p, int quarter);
Decimal stateAccrual(const PRPRIORS& p, int quarter);
Decimal deductionAmount(const PRPRIORD& p, int quarter);
// The sum of a quarter figure over quarters 1 to `quarter`.
Decimal through(Decimal (*figure)(const PRPRIORS&, int), const PRPRIORS& p, int quarter);

// ---- Printing ----

// The values the state reports show for the state being printed; per session, and after a run of several
// states they hold the last state's.
struct StateReportValues {
    std::string StateReportTitle;        // s100
    Decimal StateUnemploymentRate;       // 3 places
    std::string StateWageLimitText;      // "Limit: " and the limit
    std::string localHeading;            // "SDI" for California, else "Local"
};
StateReportValues& stateReportValues(Session& s);

// One state's section as the printing loop hands it to the format's closing.
struct StateSection {
    const StateEntry& state;
    std::string message;   // "*-Quarter to date fields ..." when a printed row's quarters miss its year
    // The amount owed on the state's total unemployment wages at its rate, to the cent.
    Decimal amountOwed(const Decimal& unemploymentWages) const;
};

// What a format prints of each state; the loop decides which rows print, in which order, and when.
struct StatePrinting {
    // Whether a row prints; unset, hasFigures.
    std::function<bool(const StateFigures&)> prints{};
    // The state's title, from its name (the format's wording); it becomes StateReportTitle.
    std::function<std::string(const StateEntry&)> title;
    // The format's export heading lines after the company name, title and empty line.
    std::function<void(const StateEntry&)> exportHeadings{};
    // One printed row with its mark ("*" or ""): its band (run.printShaded), its export line, the
    // format's totals.
    std::function<void(const StateFigures&, const std::string& mark)> detail;
    // After the state's last printed row: its totals and unemployment summary with their export lines;
    // the format zeroes its totals there. The loop then prints the count block and the page break.
    std::function<void(const StateSection&)> closing;
    // The format's ?EMPLOYEECOUNT band (addEmployeeCountBand over `counts`), printed when counts are on.
    report::Band* countBand = nullptr;
    EmployeeCounts* counts = nullptr;
    // The ?PAGEBREAK band ending each printed state's section.
    report::Band* pageBreak = nullptr;
    // A printed row must still have its PRPRIORS row (all but format 2).
    bool storedRowsRequired = true;
    // The "*" mark and message when a row's four quarters differ from its year (formats 1, 2, 3, 5).
    bool yearCheck = true;
    // "Year to Date is Current" replaces the year gross by the stored year figure (formats 1, 2, 4, 5).
    bool storedYear = true;
};

// Step 8 of the family on the run: each state in code order, its title, rate and limit texts set, its
// export heading lines, its rows sorted by the definition's print order, the rows that print handed to
// `detail`, and when any printed `closing`, the count block (counts on) and the page break. Answers the
// number of rows printed over all states.
int printStates(StateGathering& g, QuarterEndRun& run, StatePrinting& p);

// The family's parameter lines among the frame's: the period line of month to date and of a range, the
// all-states line (`allStatesLine`, at `allStatesPlace`), and "Section 125 Deductions Excluded from Gross
// Pay"; `formatLine` (format 3's) goes after "Executive Payroll Records Excluded" before it.
void addFamilyLimitLines(QuarterEndRun& run, const StatePeriod& period, const std::string& allStatesLine,
                         LimitPlace allStatesPlace, const std::string& formatLine = {});

// How every format's pass opens: the definition's period with the family's parameter lines for it
// (addFamilyLimitLines), or none when the period cannot be placed, the clerk told why under `caption`.
std::optional<StatePeriod> openStateRun(Session& s, QuarterEndRun& run, const std::string& caption,
                                        const std::string& allStatesLine, LimitPlace allStatesPlace,
                                        const std::string& formatLine = {});

// The run's employees gathered, their number told to the frame's bar first; false when the clerk cancelled.
bool gatherForRun(QuarterEndRun& run, StateGathering& g);

// Whether the session's user may see the wages, taxes and Social Security numbers the state reports are
// made of; without the right the clerk is told under `caption`, and the run answers 2 without starting.
bool payShown(Session& s, const std::string& caption);

// ---- Export lines ----

// An amount as the export lines write it: "n-19.2", left-aligned, clipped.
std::string exportAmount(const Decimal& v);
std::string exportSsn(std::int32_t ssn);
// The unemployment summary's export lines: headings, "State Unemployment:" with the rate, the wages and
// the amount owed, an empty line.
void exportUnemploymentSummary(QuarterEndRun& run, const Decimal& rate, const Decimal& wages, const Decimal& owed);
// One export line already joined by tabs.
void exportText(QuarterEndRun& run, const std::string& line);

} // namespace tespr::statequarter

namespace tespr {

// Format 1, the standard state report (PRINTSTATEENDOFQUARTER@F), and format 3, the unemployment
// quarterly tax report (PRINTSTATEENDOFQUARTER3@F).
void PrintStateEndofQuarter(Session& s);
void PrintStateEndofQuarter3(Session& s);
// Rebuilds the taxable employer accruals of the state figures of `year` from that year's posted checks,
// in one transaction on PRPRIORS; nothing is changed when the company has no employer accrual or the
// transaction cannot begin (the clerk is told). Answers whether the accruals were rebuilt.
bool RebuildStateAccruals(Session& s, std::uint16_t year, std::chrono::milliseconds lockWait = std::chrono::seconds(5));

} // namespace tespr
