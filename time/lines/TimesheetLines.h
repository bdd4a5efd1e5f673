// Daily, salary and job timesheet lines: what the line forms offer the timesheet form, the grids, the other
// pay and handwritten-check forms. The state the timesheet windows share lives per session here, because
// the line forms read and adjust the open timesheet's totals.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class ExportTable;
class Session;

// The totals of one open timesheet form, which the line forms it opens read and adjust.
struct TimesheetTotals {
    Decimal GTREGHOURS, GTOVTHOURS, GTPREMIUMHOURS;  // hours
    Decimal GTGROSSPAY, GTNONTAX, GTDEDUCTIONS;      // money
};

// One row of the hours already entered on a line's date.
struct HoursEnteredRow {
    std::string description;  // 70
    Decimal hours;
};

struct GridQueue;   // the timesheet form's grid queue

// The timesheet windows' shared values, one set per session (two clerks never share them).
struct TimesheetModule {
    Date PERIODENDDATE;                 // pay period end proposed for new timesheets
    char TempQAction = ' ';             // 'I' new, 'C' change: request of the pay period and grid line forms
    bool AddAgainFlag = false;          // the list that opened a line form adds again after a saved line
    bool RecalcTotalsPending = false;   // a line form saved a line: the timesheet recomputes its totals
    bool BatchListRefresh = false;      // the batch browse reloads its list
    Decimal TOTALHOURS;                 // hours of a per-hour standard deduction on a check without hours
    int allowOvertime = 0;              // overtime entry of the open timesheet: 0 regular only, 1 overtime, 2 premium
    TimesheetTotals* totals = nullptr;  // the open timesheet form's totals; null when none is open

    // State of the line routines.
    std::string lastJob;                // 10
    std::string lastJobAndCostCode;     // job (10) + cost code (14)
    bool skipNextJobDefault = false;
    char prevailingWageSource = 'J';    // 'C' certified craft dictionary, 'J' job wage table
    bool ignoreDefaultCertified = false;
    bool hoursPanelOpen = false;
    std::vector<HoursEnteredRow> hoursEntered;
    Decimal hoursEnteredTotal;
    Decimal valueAtSelection;
    bool fieldSelected = false;

    // Line rule library.
    bool RegularRateAsFactor = false;   // installation setting, off unless set: a small regular rate is a factor
    Date lastDateEntered;               // date of the line a form saved last ("Previous Timesheet" default)

    // Grids: the open form's weekly or bi-weekly queue, and the DetailIDs of the file lines it stands for
    // (they stay in the file while the grid is edited; totals and the hours panel skip them).
    GridQueue* grid = nullptr;
    const std::vector<std::uint32_t>* gridHeldLines = nullptr;
    bool heldByGrid(std::uint32_t detailId) const;

    // Weekly equipment usage: 0 units are the day's hours, 1 units typed per day.
    int equipmentHoursDiffer = 0;

    // Void entry: the kind chosen ('V' a posted check, 'S' posted timesheets; blank none), the answer of the
    // check confirmation, and the installation setting (off unless set) that numbers a voided check's
    // header by its check number.
    char ChosenEntryType = ' ';
    bool CheckConfirmed = false;
    bool CheckNoAsTimesheetID = false;
};
TimesheetModule& timesheetModule(Session& s);

// --- The line look-ups, completion and hours already entered: they work on the line in the PRTD buffer. ---

// The texts a line form shows beside the distribution, 40 characters each.
struct LineDescriptions {
    std::string distribution;  // job name, account or equipment description
    std::string detail;        // cost-code or cost-category description
    std::string changeOrder;   // change-order description
    bool meterShown = false;   // the equipment and category take a meter reading
};
// What a routine asks of the form after it changed a field: the field's acceptance rules run, or it takes focus.
struct LineFollowUps {
    bool acceptJob = false;
    bool acceptCostCode = false;
    bool focusJob = false;
};

// How the job and account look-ups read: a line form tells of a record that is missing and remembers the
// job for the next line; a list of lines only shows the descriptions.
struct LineLookupVariant {
    bool tellMissing = true;
    bool rememberJob = true;
};
inline constexpr LineLookupVariant listingLookup{.tellMissing = false, .rememberJob = false};

// Descriptions of the line's job (remembering it as the last job when the batch asks), cost code, change
// order (filling a blank number and the item's cost code), equipment, cost category and ledger account.
void LookupLineJob(Session& s, LineDescriptions& d, const LineLookupVariant& v = {});
void LookupLineCostCode(Session& s, LineDescriptions& d);
LineFollowUps LookupLineChangeOrder(Session& s, LineDescriptions& d);
void LookupLineEquipment(Session& s, LineDescriptions& d);
void LookupEquipmentCategory(Session& s, LineDescriptions& d);
void LookupLineAccount(Session& s, LineDescriptions& d, const LineLookupVariant& v = {});
// All the descriptions afresh from the line's kind: its account, job and cost code, or equipment and cost
// category (only those given). The change-order description is cleared; its look-up gives it again.
void DescribeLineDistribution(Session& s, LineDescriptions& d);
struct PRTIMDET;
// The name of the line's bill-to customer, blank for none or one not on file.
std::string LineCustomerName(Session& s, const PRTIMDET& line);
// A new job line's job from the last one entered and its cost code from the employee or the last line.
LineFollowUps DefaultLineJobAndCostCode(Session& s);
// A typed cost code completed with `digits` digits: a type letter appended, or a type key replaced by its
// letter, or zeros added; anything else comes back as typed.
std::string CompleteCostCode(std::string_view typed, int digits);
// The same on the line's cost code with the session's cost-code length; the job goes to JOBFIELD.
void CompleteCostCodeEntry(Session& s);
// The job typed on the line, completed when the user leaves the field: a text that is no job's id is looked
// for in the job names (the picker of the jobs found opens at `pickerAt`, x + y / 1000, when several match),
// then a short id is filled out with zeros to JOBIDLEN; JOBFIELD gets the job. False: the user closed the
// picker, the job is blank and the field keeps the focus.
bool CompleteJobEntry(Session& s, double pickerAt);
// A typed ledger account filled out with zeros on the right to `length` characters when shorter; blank,
// or a length of 0, leaves it as typed.
std::string CompleteAccountNumber(std::string_view typed, int length);
// The same on the line's account. No ledger setup record with the account segment lengths is declared yet,
// so the account stays as typed until one is.
void CompleteAccountEntry(Session& s);
// The change-order number typed on a job line (`ChangeOrder`): blank drops the item; without a job the user
// is told to pick one; without a cost code the picker opens; otherwise the job's last change order of that
// number with an item on the line's cost code gives the item, or "Not Found".
LineFollowUps CompleteChangeOrderEntry(Session& s, LineDescriptions& d);
// The change-order picker of a job line; true when the user picked an item, which the line then carries.
bool PickLineChangeOrder(Session& s, LineDescriptions& d);
// After the line's cost code passed its checks: the item picked for this line when it covers that cost
// code, else none. The pick is used up, so a later line or cost code never inherits it.
LineFollowUps ChangeOrderAfterCostCode(Session& s, LineDescriptions& d);
// The hours the line's employee has on the line's date: this line, unposted and posted lines.
void ShowHoursAlreadyEntered(Session& s);
struct PRTIMDET;
// Where a line's hours go as the list of hours entered shows it: " (Account 5000)", " (Job 100 Code 123L
// Change 7)", " (Equipment D9 Code FUEL)"; the current line's refreshed entry leaves the change order out.
std::string HoursEnteredPlace(const PRTIMDET& line, bool withChangeOrder);
// The hours already entered over a range of days (up to 14), one row per place with its hours of each day.
struct HoursEnteredDays {
    std::string description;                // 70
    std::array<Decimal, 14> hours{};
};
struct HoursEnteredRange {
    std::vector<HoursEnteredDays> rows;
    std::array<Decimal, 14> totals{};        // of each day over all rows
    // Adds `hours` of day `day` (from 0) to the row of `description`, made at the end when there is none.
    void add(const std::string& description, int day, const Decimal& hours);
};
// Adds to `list` the employee's unposted lines dated `first` to `first` + `days` - 1 (the lines of `skip`
// and the lines a grid holds left out) and then the posted lines of those days, each under its place as
// ShowHoursAlreadyEntered describes it.
void AddHoursEnteredOnDays(Session& s, std::uint16_t employee, Date first, int days,
                           const std::vector<std::uint32_t>& skip, HoursEnteredRange& list);
// The first entry of the hours list rebuilt from the line being edited.
void RefreshCurrentHoursEntry(Session& s);
// A total above eight hours is shown in red.
bool HoursEnteredOverDay(const TimesheetModule& m);
// Keeps the hours panel's state in the user's row when it changed: only that field, on a fresh read.
void SaveHoursPanelSetting(Session& s);
// ---- Line rule library: the rates, defaults, earnings and save checks every line form applies. ----
// The routines work on the line passed (the form's PRTIMDET buffer, or a grid row copied into a record),
// the session's PREMP buffer (the timesheet's employee) and PRTIMHD buffer (the timesheet).

struct PRTIMDET;

// Money of a line: hours x a REAL rate, the rate taken to 10 places and the product rounded half away from
// zero to cents. lineRate is amount / hours to 10 places (0 for no hours).
Decimal lineMoney(const Decimal& hours, double rate);
Decimal lineRate(const Decimal& amount, const Decimal& hours);
// An amount spread over the line's regular, overtime and premium hours at amount / hours: each class gets
// its hours x rate, the last class with hours the rest, so the three add up to the amount. No hours: all of
// it is regular earnings and rate stays untouched.
struct SpreadEarnings { Decimal regular, overtime, premium; };
SpreadEarnings spreadLineAmount(const Decimal& amount, const Decimal& reg, const Decimal& ovt, const Decimal& prem,
                                double* rate = nullptr);

// Where a line form's copy of the routines departs from the daily form's; the defaults are the daily form.
struct LineRuleVariant {
    // Employee defaults.
    bool applyShift = true;             // salary and other-pay lines carry no shift
    bool setEmployeeId = true;          // the job line and the grid row have the employee entered already
    bool setCertified = true;           // the job line and other-pay line take the craft only from the cost code
    bool payTypeCodesWin = false;       // the other-pay line: the codes, states, localities and fringe table its
                                        // pay type names stay, and the pay type's exemptions hold after the
                                        // employee's and the cost code's defaults
    bool zeroMissingStateRates = true;  // the job line keeps the rates of a state rate record that is missing
    bool readStateRates = true;         // the handwritten-check line does not read the state rate records
    bool unempOnlyWhenChanged = true;   // the job line re-reads the unemployment state also when unchanged
    bool copyPremiumRate = false;       // the grid row also takes the employee's premium rate
    bool copyBillingCraft = true;       // the handwritten-check line leaves its billing craft as it is
    // Cost-code defaults.
    bool readCostCode = true;           // the salary and job lines have just read the cost code themselves
    bool costCodeDefaultsOnChange = true; // the handwritten-check line takes them on a new line only: a cost
                                          // code changed on a saved line keeps the line's codes and rates
    bool piecework = true;              // only the daily form and the grid have the piecework step
    bool fringeAroundDefaults = false;  // the grid applies the fringe table rates after the defaults and again
                                        // when the prevailing step changed the table
    // Prevailing rates.
    bool costCodeFringe = true;         // the craft window and the equipment rule never consult the cost code
    bool setFringeTable = true;         // the equipment rule leaves the fringe table alone
    bool prevailingPremium = true;      // the craft window's job wage rule never sets the premium rate
    bool blankCraftRestores = false;    // the craft window: an emptied craft brings back the employee's rates
    // State rate look-ups.
    bool skipBlankStateLookups = false; // the job line and the craft window skip a blank code or state
    // Overtime derivation.
    bool regularRateFactor = true;      // the job line never reads a typed regular rate as a factor
};

// The variant of each line form that copies the routines.
namespace lineVariant {
LineRuleVariant daily();
LineRuleVariant salary();
LineRuleVariant job();
LineRuleVariant taxCodes();       // the tax and accrual codes windows of a line and of a grid row
LineRuleVariant equipment();      // the certified equipment rule of the time log and the weekly usage
LineRuleVariant grid();           // the weekly and bi-weekly grid rows
LineRuleVariant otherPay();
LineRuleVariant handCheck();      // a distribution line of a handwritten check
} // namespace lineVariant

void ApplyEmployeeLineDefaults(Session& s, PRTIMDET& line, const LineRuleVariant& v = {});
// The employee's tax codes onto the line as they stand: compensation and liability codes with their states,
// the unemployment and tax states, both localities and the fringe table. No rate is read.
struct PREMP;
void CopyEmployeeTaxCodes(const PREMP& e, PRTIMDET& line);
// A non-taxable pay type, or one exempt from them, carries no compensation or liability code.
struct PROTHER;
void ApplyPayTypeExemptions(PRTIMDET& line, const PROTHER& pro);
void LookupCompensationRates(Session& s, PRTIMDET& line, const LineRuleVariant& v = {});
void LookupLiabilityRates(Session& s, PRTIMDET& line, const LineRuleVariant& v = {});
void LookupUnemploymentRates(Session& s, PRTIMDET& line, const LineRuleVariant& v = {});
void LookupStateRates(Session& s, PRTIMDET& line, const LineRuleVariant& v = {});
void ApplyShiftDifferential(Session& s, PRTIMDET& line);
// A shift the user gave the line: its differential, then the prevailing rates of the line's job, cost code
// and craft as a floor under it, as when the cost code was chosen. The fringe table stays as it is. On a
// piecework line the regular rate is the pay per unit, which no shift or hourly floor replaces.
void ApplyLineShift(Session& s, PRTIMDET& line, const LineRuleVariant& v = {}, bool piecework = false);
// Prevailing rates are a floor: each line rate becomes the higher of itself and the prevailing rate; the
// regular rate of a piecework timesheet (a unit rate) is never replaced. Returns whether it set the fringe table.
bool ApplyPrevailingRates(Session& s, PRTIMDET& line, const LineRuleVariant& v = {});
// The rule of a craft taken from a certified piece of equipment: the line takes the craft and its rates.
void ApplyEquipmentCraftRates(Session& s, PRTIMDET& line, const std::string& craft);
void ApplyFringeTableRates(Session& s, PRTIMDET& line);
// The defaults of the line's job and cost code; unitText receives the piecework unit. False: no such cost code.
bool ApplyCostCodeDefaults(Session& s, PRTIMDET& line, const LineRuleVariant& v = {}, std::string* unitText = nullptr);
void LookupPieceworkRate(Session& s, PRTIMDET& line, std::string* unitText = nullptr);
void ComputeLineEarnings(PRTIMDET& line);

// The running totals: a field received focus (its value is remembered) and was accepted.
enum class LineField { RegularRate, RegularHours, OvertimeRate, OvertimeHours, PremiumRate, PremiumHours };
void SelectTimesheetTotalsField(Session& s, const PRTIMDET& line, LineField f);
void AdjustTimesheetTotals(Session& s, const PRTIMDET& line, LineField f);

// A rate accepted by the user (never in the final pass of OK); `before` is what the field held. Nothing is
// derived when the user left the rate as it was, so prevailing, union and shift rates stay.
void DeriveOvertimeRates(Session& s, PRTIMDET& line, LineField rateField, double before,
                         const LineRuleVariant& v = {});

// What the save checks need of the form that runs them: its questions and messages, and the field to
// return to. The default one asks through the session's Ui.
class LineCheckWindow {
public:
    virtual ~LineCheckWindow() = default;
    virtual bool ask(const std::string& text, const std::string& caption);
    virtual void tell(const std::string& text, const std::string& caption, int icon);
    virtual void focus(const std::string& control) { (void)control; }
    explicit LineCheckWindow(Session& s) : s_(s) {}
protected:
    Session& s_;
};

struct LineCheckVariant {
    bool distribution = true;   // the job line only asks the budget question
    bool timeOff = true;        // accrued balance and annual limit questions
    bool existingLine = false;  // the line is already saved (change): no hours asks to delete it
    bool computeEarnings = true; // the salary line spreads its amount before the checks instead
    bool rememberDate = true;   // the salary line's date does not become the last date entered
    bool amountCounts = false;  // the salary line: an amount without hours is still a line to save
    // The other-pay line: its amount, not its hours, makes it a line (and is the cost the budget question
    // weighs); `emptyAmountSaves` keeps a line of 0 (specified withholding, tips); a tips line needs tips
    // or an amount; the fields of the other detail types stay as typed.
    bool amountLine = false;
    bool emptyAmountSaves = false;
    bool tipsLine = false;
    bool clearOtherKinds = true;
};
enum class LineCheckResult { Save, StayOpen, Close, Delete };

// The checks of a distribution field the user accepted (after its look-up; never in the final pass). False:
// the value was refused, cleared, and the focus is back on its field.
bool CheckLineJob(Session& s, PRTIMDET& line, LineCheckWindow& w);
// An accepted equipment (the line's distribution, or with `usageLog` the equipment of its usage log): an
// inactive one is kept only when the user says so. False: cleared and focused.
bool CheckLineEquipment(Session& s, PRTIMDET& line, LineCheckWindow& w, bool usageLog = false);
// An accepted cost code: an inactive one is refused; otherwise it is remembered for the next line (when the
// batch remembers jobs and `remember`) and gives the line its defaults, on a line already saved
// (`existingLine`) only when the variant takes them on change.
bool CheckLineCostCode(Session& s, PRTIMDET& line, LineCheckWindow& w, const LineRuleVariant& v = {},
                       bool remember = true, bool existingLine = false);
bool CheckLineAccount(Session& s, PRTIMDET& line, LineCheckWindow& w);

// The checks of OK: earnings are recomputed first, so the budget question and the save see the line's
// rates; a line that passes is ready for the final pass and the save.
LineCheckResult ValidateTimesheetLine(Session& s, PRTIMDET& line, LineCheckWindow& w, const LineCheckVariant& v = {});
// Codes without their key or state carry no rates, and a line that used no equipment carries no usage: part
// of the OK checks, and of a grid row's save.
void DropRatesWithoutCodes(PRTIMDET& line);
// The distribution part of those checks: the kind's fields are given and on file (Save or StayOpen). The
// other kinds' fields are cleared unless the form keeps them (`clearOtherKinds` false).
LineCheckResult CheckLineDistribution(Session& s, PRTIMDET& line, LineCheckWindow& w, bool clearOtherKinds = true,
                                      bool tipsLine = false);
// The important notes (reminder kinds 3 and 4) of a job, or of a job's cost code when `costCode` is given, each
// in its own message box; shown after the user accepted the job or cost code, never in the OK pass.
void ShowImportantNotes(Session& s, std::string_view job, std::string_view costCode = {});
// The employee's documents that expire within 20 days (or have expired), one question each ("Expired
// Document"); false when the user answers No to one.
struct PREMP;
bool ExpiringDocumentsAccepted(Session& s, const PREMP& e);
// The "Tax and Accrual Codes" group a line form shows (read-only; its Change button edits them). The grid
// rows name the controls and word three captions their own way.
class FormWindow;
class Control;
struct LineCodesGroupNames {
    const char* compensation = "Work Comp:";
    const char* liability = "Liability:";
    const char* certified = "Certified:";
    std::string wcId = "?PRTD:WCID", wcState = "?PRTD:WCState", wcRate = "?PRTD:WCEMPLRRATE";
    std::string liabId = "?PRTD:LiabID", lbState = "?PRTD:LBState", lbRate = "?PRTD:LBEMPLRRATE";
    std::string state = "?PRTD:State", certId = "?PRTD:CertID", unempState = "?PRTD:UnempState";
    std::string frTable = "?PRTD:FRTable", locality = "?PRTD:Locality", locality2 = "?PRTD:Locality2";
    std::string billingCraft = "?PRTD:BillingCraftCode";
};
void lineCodesGroup(FormWindow& w, PRTIMDET& line, const LineCodesGroupNames& names = {});
// The line-form frame that the line forms of every subsystem use.
// The checks' questions and messages through the session's Ui; a check that names a field puts the focus
// on that field of the form.
class LineFormChecks : public LineCheckWindow {
public:
    LineFormChecks(Session& s, FormWindow& w) : LineCheckWindow(s), w_(w) {}
    void focus(const std::string& control) override;

private:
    FormWindow& w_;
};

// The suite's date keys (those EDITDATE knows, and the keypad's + and -) in a line's date field: each
// moves the date at once; `then` follows each move. Nothing moves in a viewed line.
void lineDateKeys(FormWindow& w, const std::string& control, Date& date, std::function<void()> then = {});

// The keypad's 5, 6 and point in the kind list pick Job, G/L Account and Equipment at once, as accepted;
// a kind the list does not offer is refused.
void lineKindKeys(FormWindow& w, const std::string& control, PRTIMDET& line);

// The distribution fields of a line form (job, account, cost code, change order, equipment, category):
// completion, look-up through their pickers, the library's checks and descriptions. Each form names its
// controls and says where it differs.
struct LineDistributionFields {
    std::string job, account, costCode, changeOrder, equipment, category;
};
struct LineDistributionWiring {
    LineRuleVariant costCodeVariant;
    bool filterCostCodes = false;           // the batch's "labour cost codes only"
    bool importantNotes = false;            // job and cost-code notes pop up when accepted
    bool piecework = false;                 // the cost code gives the piece rate and unit
    bool clearPieceUnit = true;             // the unit is blanked before the cost code is read
    std::string* pieceUnit = nullptr;
    std::function<void()> changed;          // the distribution changed: the hours panel follows
    std::function<void()> beforeAccountCheck;
    std::function<void()> kindShown;        // a cost category may show the meter
};
void wireLineDistribution(Session& s, FormWindow& w, PRTIMDET& line, LineDescriptions& d, LineCheckWindow& checks,
                          const LineDistributionFields& f, LineDistributionWiring how);
// The distribution controls of a line form, in this order: the kind list, the account, job and equipment
// entries, the distribution's description, the cost code, the cost category, the detail's description, and
// the change order with its description. The form names them; the prompts are the same in every form.
struct LineDistributionControls {
    std::string kind;
    LineDistributionFields fields;
    std::string distribution, detail, changeOrderDescription;  // the description texts
    std::string kindPrompt = {};                                 // the kind prompt's use, when it has one
};
// Builds them over the line and its descriptions; the kind list offers `kinds` and is returned.
Control& lineDistributionControls(FormWindow& w, PRTIMDET& line, LineDescriptions& d,
                                  const LineDistributionControls& c, std::vector<std::string> kinds);
// Only the line's kind's controls show, with their prompts and lookup buttons: the account; the job and cost
// code, and the change order with its description when the company tracks change orders; or the equipment
// and category. A blank use is left as it is.
void showLineDistribution(FormWindow& w, const PRTIMDET& line, const LineDistributionControls& c, bool changeOrders);

// F2 in one of these fields presses its lookup button, the field's use + ":Lookup".
void lineLookupKeys(FormWindow& w, std::vector<std::string> fields);
// A routine asked for a field's own rules to run again, or for the focus.
void lineFollowUp(FormWindow& w, const LineDistributionFields& f, const LineFollowUps& up);
// The bill-to customer field: a blank passes, a customer not on file opens the customer picker; `described`
// runs after each accept (the name beside it).
// The row of a line form of a timesheet (the PRTIMDET buffer over `inner`): saved in one transaction with
// the check that its timesheet is still on file; a line whose timesheet another clerk deleted meanwhile is
// refused and the clerk told, never stored without its header.
class FormRecord;
std::unique_ptr<FormRecord> timesheetLineRecord(Session& s, std::unique_ptr<FormRecord> inner);
void lineCustomerField(FormWindow& w, PRTIMDET& line, const std::string& control, std::function<void()> described);
// The shift field of a line form, typed or picked: ApplyLineShift with the form's rules; a shift not on file
// opens the shift picker. The field, its `prompt` and look-up show only while the company keeps any shift.
// `piecework` tells whether the line's employee is paid by the unit (asked at each change: a form's employee
// may change); `applied` runs after each change of the rates.
void lineShiftField(Session& s, FormWindow& w, PRTIMDET& line, const std::string& control, const std::string& prompt,
                    const LineRuleVariant& rules, std::function<bool()> piecework, std::function<void()> applied = {});
// The batch's default state field: a state typed or picked becomes the line's tax, unemployment,
// compensation and liability state, and those rates are looked up again (`lookups` says how).
void lineDefaultStateField(Session& s, FormWindow& w, PRTIMDET& line, const std::string& control,
                           std::string& state, const LineRuleVariant& lookups = {});
// An important note's text without trailing blanks, broken into lines: from the 50th character on, the first
// blank at or after each step of 50 becomes "|".
std::string wrapImportantNote(std::string_view text);
// The line form of a job timesheet, opened by the job timesheet form (GLOBALREQUEST 1, 2, 3 or 6; the line in
// the PRTIMDET buffer, PRTIMHDJ and PRBATCH in theirs); it answers in GLOBALRESPONSE.
void UpdatePRTimDetJob(Session& s);
// The job timesheet form the batch browse opens (GLOBALREQUEST 1, 2, 3 or 6; PRTIMHDJ and PRBATCH in their
// buffers); it answers in GLOBALRESPONSE.
void UpdatePRTimHdJob(Session& s);
// The salary line form of the open timesheet (GLOBALREQUEST 1, 2 or 6; the line in the PRTIMDET buffer, the
// timesheet, its employee and batch in theirs); it answers in GLOBALRESPONSE.
void UpdatePRTimDetSalary(Session& s);

// The tax and accrual codes of the line in the PRTIMDET buffer (its employee in PREMP), edited in place; the
// caller saves the line and re-derives its rates when the craft changed.
void UpdatePRTimDetDaily2(Session& s);
// The same window over any line (a grid row's too): `procedure` keys its remembered place and auto-entry.
struct TaxCodesWindow {
    const char* procedure;
    const char* help;
    // The handwritten check's distribution line edits its regular and overtime rate here too (an overtime
    // rate typed between 0.01 and 1 is tenths of a multiplier of the regular one) and the amounts withheld
    // from the employee; its unemployment state and craft bring no rates, and only employer rates show.
    bool handCheck = false;
};
void EditLineTaxCodes(Session& s, PRTIMDET& line, const TaxCodesWindow& where);
// Equipment usage shared by the daily and the weekly windows. A blank usage destination defaulted from the
// line's own: its ledger account, or its job and the cost code of type "E" when the job has one.
void DefaultEquipmentDestination(Session& s, PRTIMDET& line);
// The equipment cost code typed: the digits alone get type "E"; true when the job has it.
bool CompleteEquipmentCostCode(Session& s, PRTIMDET& line);
// The usage's job: a closed one is refused, an inactive one kept only when the user says so. False: refused.
bool CheckEquipmentUsageJob(Session& s, std::string_view job);
// OK of a usage window: a certified job's line operating certified equipment takes its craft and rates.
void ApplyCertifiedEquipment(Session& s, PRTIMDET& line);
// Cancel of a usage window: the usage fields of `line` put back as `opened` had them.
void RestoreEquipmentUsage(PRTIMDET& line, const PRTIMDET& opened);

// The frame both usage windows build over a line: the equipment, job, cost code and account entries with
// their look-ups (F2 presses them), the rate, the detail type that shows one distribution, and OK's
// certified equipment rule. Each window lays the controls out in its own order and says how its charge
// follows the units (recharge); the frame runs its checks and look-ups.
class FormWindow;
class Control;
struct EquipmentUsageFrame {
    // The controls' uses in the window.
    const char* equipment;
    const char* rate;
    const char* detailType;
    const char* job;
    const char* costCode;
    const char* account;
    const char* accountJobDescription;
    const char* costCodeDescription;
    bool checkBeforeLookup = false;  // the lookup button checks an equipment already typed first
    bool anyDetailType = false;      // a detail type other than the two choices still redraws the distribution
};
class EquipmentUsageWindow : private LineCheckWindow {
public:
    EquipmentUsageWindow(Session& s, FormWindow& w, PRTIMDET& line, const EquipmentUsageFrame& frame);

    std::string usageUnit, equipmentDescription, accountJobDescription, costCodeDescription;  // shown

    // The code entries, each followed by its lookup button.
    Control& equipmentEntry();
    Control& jobEntry();
    Control& costCodeEntry();
    Control& accountEntry();
    Control& rateEntry();
    Control& detailTypeList();
    // The checks and look-ups of the frame's fields; call once the controls are made.
    void wire();
    // Opening: the destination defaulted from the line, the descriptions read, one distribution shown.
    void open();

protected:
    ~EquipmentUsageWindow() override = default;
    virtual void recharge() = 0;

private:
    void focus(const std::string& control) override;
    void describeEquipment();
    void describeJob();
    void describeCostCode();
    void describeAccount();
    void describeDistribution();
    void showDistribution();
    void takeEquipment();
    bool pickEquipment();
    bool checkJob();
    bool pickJob();
    bool pickCostCode();
    bool pickAccount();
    void lookupEquipment();
    void lookupJob();
    void lookupCostCode();
    void lookupAccount();
    Control& codeEntry(Control& entry, void (EquipmentUsageWindow::*lookup)());

    FormWindow& w_;
    PRTIMDET& line_;
    EquipmentUsageFrame frame_;
};
// The equipment usage of the line in the PRTIMDET buffer, edited in place; Cancel puts it back. Answers in
// GLOBALRESPONSE.
void LogEquipmentTime(Session& s);
// The daily hours line form the timesheet form opens (GLOBALREQUEST 1, 2 or 6; the line in PRTIMDET, the
// timesheet, its employee and batch in their buffers); GLOBALRESPONSE 1 when it saved the line.
void UpdatePRTimDetDaily(Session& s);

void registerTimesheetLineExports(ExportTable& table);

// ---- The line forms' shared frame: the save checks talking through the form, the rate and hours fields
// tied to the open timesheet's running totals and the overtime derivation, OK running the save checks
// before the final pass.

class FormWindow;
class ListRows;

// A rate or hours entry already built over the line: what it held before the user typed is remembered, and
// when the user accepts it (never in the final pass) the timesheet's totals follow; a rate accepted also
// derives the overtime and premium rates, but only when the user changed it. `then` runs afterwards.
void watchLineAmount(FormWindow& w, PRTIMDET& line, const std::string& control, LineField f,
                     const LineRuleVariant& v = {}, std::function<void()> then = {});

// OK runs the save checks before the final pass and the save: a refused line keeps the form open, a new
// line without hours closes it unsaved, and an existing line without hours is deleted when the user says
// so. Opened to view, the checks run on a copy and OK then only closes: nothing is kept.
void checkLineOnOk(FormWindow& w, PRTIMDET& line, LineCheckVariant v = {});
// The same when the variant depends on the line as OK finds it (the other-pay line's pay type).
void checkLineOnOk(FormWindow& w, PRTIMDET& line, std::function<LineCheckVariant()> variant);



// The buttons "Ch&ange" (the tax and accrual codes window) and "&Equipment" (the equipment time log), both
// on the line in its buffer. A certified craft the codes window changed (or a fringe table, when
// `fringeTable`) brings back the employee's rates, the premium rate only when `premium`, under the
// prevailing floor; `then` follows either window.
struct LineCodesReset {
    bool fringeTable = false;
    bool premium = true;
    LineRuleVariant rules = {};
};
void lineCodesButtons(FormWindow& w, PRTIMDET& line, LineCodesReset reset = {}, std::function<void()> then = {});

// The hours the employee already has on the line's date, in a list beside the form, with their total (shown
// in red past a day's hours). The panel's button, declared by the form where it stands, toggles it; the
// list and total are added where the panel is made. It opens as the user last left it, and the form's close
// keeps that (SaveHoursPanelSetting).
class LineHoursPanel {
public:
    struct Layout {
        std::string button = "?HoursPanel", list = "?HoursList", total = "?HoursTotal";
        std::vector<std::string> alsoShown = {};    // headings shown with the panel
        int closedHeight = 150, openHeight = 210;
        bool currentWithoutChangeOrder = false;     // the line's own entry names no change order
    };
    LineHoursPanel(FormWindow& w, Layout layout);
    ~LineHoursPanel();

    void open(bool on);
    void toggle();
    // The line's own entry and the total follow its codes and hours (never in the OK pass).
    void refresh();
    // The line moved to another date: the list is built again.
    void rebuild();

private:
    void fill();
    FormWindow& w_;
    Layout layout_;
    std::unique_ptr<ListRows> list_;
};

} // namespace tespr
