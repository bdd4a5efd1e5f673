// Workers' compensation audit: the "WC Audit" definitions as every procedure of the folder reads them, the
// line selection they make over posted distribution lines, the dispatcher's parameter lines, and the audit
// report frame that the audit, liability and OSHA reports run on. Other subsystems call the procedures only
// through the procedure table; the liability and OSHA folders build their reports on the frame below.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/Frame.h"
#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

class Control;
class DefinitionForm;
class ExportTable;
class Session;
struct DefinitionFamily;
struct PRDETAIL;
struct PREMP;
struct PRTRANS;

// Every procedure of the folder, entered under its export name.
void registerWcAuditExports(ExportTable& table);

// ---- The audit report frame (shared by the WC, liability and OSHA reports) ----

// What a family's dispatcher leaves for its reports: per session, one per family (the WC and the
// liability families each have their own), filled right before the report is called.
struct AuditModule {
    std::array<std::string, 14> LimitLines{};   // the first twelve print in the footer, nine are exported
    bool EmployeeUDActive = false;              // the definition has "PREmpUD" selections
    std::string CostTypeLetters;                // the letters of the ticked cost types, in L M S E G B order
    // Figures a run counted for a report that follows it on the same session (the OSHA log's case counts
    // for its summary): emptied when a run starts, kept afterwards.
    std::map<std::string, Decimal> lastTotals;
    std::string reservedPdf;                    // the PDF name the dispatcher took for this run
};
AuditModule& wcAuditModule(Session& s);

// How one report departs from the frame: each is a parameter, never a copy of the frame.
struct AuditFrameOptions {
    std::string procedure;              // the print job's name: "PrintWCAuditJob"
    // True: always previews; false: as GLO:PRINTPREVIEW says.
    bool alwaysPreview = false;
    // The records of the report's detail file: the divisor of the progress and the "Nothing to Print" count.
    std::function<long long()> detailCount;
    bool readabilityBars = true;
    bool landscapeOption = true;        // PRLIM:ORIENTATION 'L' turns the layout
    bool coloursAndFont = true;         // the site's colours and the user's report font
    bool exportAndParameters = true;    // the export button and the "Report Parameters:" block
};

// One run of one audit report: everything that lives only for this run (never shared by threads).
class AuditRun {
public:
    AuditRun(Session& s, const AuditFrameOptions& o, const AuditModule& module, report::ReportFrame& f,
             const PRLIMITS& definition)
        : s(s), frame(f), definition(definition), module(module), options_(o) {}

    Session& s;
    report::ReportFrame& frame;
    const PRLIMITS definition;          // the matching definition as read; changes stay in memory
    const AuditModule& module;
    int ReadabilityBarCounter = 0;      // 1 to 6 once a band printed; reset by each run
    std::map<std::string, Decimal> totals;   // handed to AuditModule::lastTotals when the run ends

    // The readability-bar step and the band's print; `cells` (when given) is the band's export line.
    void print(report::Band& band);
    void print(report::Band& band, const std::vector<std::string>& cells);
    void exportLine(const std::vector<std::string>& cells) { frame.exportLine(cells); }
    // One record read (progress); true once the clerk confirmed a cancel.
    void record() { frame.record(); }
    bool cancelled() { return frame.cancelled(); }
    // The second pass: the bar restarts over `groups` top-level groups, one step() each.
    void generating(long long groups);
    void step() { frame.record(); }

private:
    const AuditFrameOptions& options_;
};

// The whole run of an audit report: the definition whose id is in REPORTFILTER is found by walking
// PRLIMITS behind the progress window; `work` runs for it alone; then preview or print, PDF, e-mail,
// export with the parameter lines, or "Nothing to Print..." counting the detail file. A cancelled or empty
// run answers GLOBALRESPONSE 2.
using AuditWork = std::function<void(AuditRun&)>;
report::FrameResult runAudit(Session& s, report::Report& r, const AuditFrameOptions& o, AuditModule& module,
                             const AuditWork& work);

// The standard page header and footer of the audit layouts (portrait width 8000): company name, title,
// run date and time, the shading box over `captionHeight` of column captions below the title lines, and the
// footer with the page number, the twelve parameter lines and the footer message. The header band is
// returned for the report's own captions, which start at `auditCaptionTop`.
inline constexpr int kAuditLine = 167;
inline constexpr int kAuditCaptionTop = 600;
struct AuditTitles {
    std::string company, title, subtitle;
    Date runDate;
    Time runTime;
};
report::Band& addAuditHeader(report::Report& r, const AuditTitles& titles, int captionHeight, int width = 8000);
report::Band& addAuditFooter(Session& s, report::Report& r, int width = 8000);
// The company name of SYSTEMS (40 characters) and today's date and time from the session's clock.
AuditTitles auditTitles(Session& s, std::string title);

// An amount of an export line: picture "n-19.2", left-justified, no trailing blanks.
std::string auditAmount(const Decimal& v);

// ---- Definitions ----

inline constexpr std::string_view kWcAuditFamily = "WC Audit";
const DefinitionFamily& wcAuditFamily();

enum class WcReportType : int { ByJob = 1, ByEmployee = 2, ByState = 3, OvertimeByEmployee = 4, OvertimeByJob = 5 };
// Which distribution lines count.
enum class WcInclude : int { All = 1, JobOnly = 2, NonJobOnly = 3 };

// A WC audit definition: each reused PRLIMITS field under its audit meaning.
struct WcLimits {
    PRLIMITS row;
    explicit WcLimits(const PRLIMITS& r) : row(r) {}

    std::uint32_t id() const { return row.LimitID; }
    int type() const { return row.WCREPORTTYPE; }
    bool thirtyDayVersion() const { return row.INCLUDEEQUIPMENT == 1; }
    bool printEmployeeDetail() const { return row.PRINTINACTIVE == 1; }
    bool separateRegularAndOvertime() const { return row.DEFERREDCOMPENSATION == 1; }
    bool paymentDates() const { return row.PRIORYEAR == 1; }
    WcInclude include() const { return row.QUARTER == 2 ? WcInclude::JobOnly : row.QUARTER == 3 ? WcInclude::NonJobOnly : WcInclude::All; }
    bool landscape() const;
    bool readabilityBars() const { return readabilityBarsOf(row); }
    static bool readabilityBarsOf(const PRLIMITS& r) { return r.COLORBARS == 1 && r.BarColor > 0; }

    // Selections: 0 all, 1 range, 2 list.
    bool stateSelected() const;             // SELECTEDSTATE with a state given
    std::string state() const;
    bool codesSelected() const { return row.SELECTEDWCID == 1; }
    std::string codeFrom() const;
    std::string codeTo() const;             // blank: every code from codeFrom on ("ZZZZZZZZ")
    bool datesSelected() const { return row.SELECTEDDATES == 1; }
    bool periodsSelected() const { return row.SELECTEDFP == 1; }
    int employeeSelector() const { return row.SELECTEDEMPLOYEES; }
    int employeeFrom() const { return row.EMPLOYEEFROM; }
    int employeeTo() const { return row.EMPLOYEETO == 0 ? 65535 : row.EMPLOYEETO; }   // open upper bound
    int jobSelector() const { return row.SELECTEDJOBS; }
    std::string jobFrom() const;
    std::string jobTo() const;              // blank: "ZZZZZZZZZZ"
    int costCodeSelector() const { return row.SELECTEDCOSTCODES; }
    std::string costCodeFrom() const;
    std::string costCodeTo() const;         // blank: "ZZZZZZZZZZ"
    // The letters of the ticked cost types in the order L M S E G B ("LMSEGB": no cost-type limit).
    std::string costTypeLetters() const;
};

// The definition with this id, read by key; nothing when there is none or it is of another family.
std::optional<WcLimits> readWcDefinition(Session& s, std::uint32_t limitId, std::string_view family = kWcAuditFamily);
// The number REPORTFILTER holds (0 when it holds none).
std::uint32_t definitionIdOfFilter(Session& s);

// ---- The line selection every audit report applies ----

// Which date a definition's date limit and which fiscal period its period limit test.
enum class AuditDates { LineDate, PeriodEnd, CheckDate };
enum class AuditPeriods { Posted, Paid };

// The selection of a definition over posted distribution lines, as coded tests over values bound when the
// selection is made (never filter text built from stored values). The family decides which code and
// state fields a line is judged by (WC: WCID and WCState; liability: LiabID and LBState).
struct LineSelection {
    struct Fields {
        Str<8> PRDETAIL::*code;
        Str<2> PRDETAIL::*state;
    };
    LineSelection(Session& s, const WcLimits& d, Fields fields, AuditDates dates = AuditDates::LineDate,
                  AuditPeriods periods = AuditPeriods::Posted, bool employeeUserDefined = false);

    // The line's own fields (record type, converted history, include, state, job, cost code, code, cost
    // type); reads the line's check when the periods, the dates of the check or a salary line need it.
    bool lineFields(const PRDETAIL& line);
    // The employee: executive right, range, list, user-defined selections. `e` must be the line's employee.
    bool employee(const PREMP& e);
    // Both, reading the employee by key; a line whose employee cannot be read is judged as an employee of
    // its number with no record (not an executive), never by another employee's row.
    bool passes(const PRDETAIL& line);
    // A check read beforehand (with at least its TransID, BatchID, PeriodEndDate, CheckDate, FPPosted and
    // FPPaid): a line of it is judged without a read of its own.
    void knowCheck(const PRTRANS& t);
    // The check read for the last line tested (when it was read): its TransID, BatchID, PeriodEndDate,
    // CheckDate, FPPosted and FPPaid, its other fields blank.
    const PRTRANS* check() const;
    // The line's check as check() gives it, read by its key when it was not known; null when there is none.
    const PRTRANS* checkOf(const PRDETAIL& line) { return readCheck(line) ? check() : nullptr; }

private:
    bool readCheck(const PRDETAIL& line);
    Session& s_;
    WcLimits d_;
    Fields fields_;
    AuditDates dates_;
    AuditPeriods periods_;
    bool userDefined_;
    bool executives_;
    std::string letters_, codeFrom_, codeTo_, jobFrom_, jobTo_, costFrom_, costTo_, state_;
    struct CheckCache;
    std::shared_ptr<CheckCache> check_;
};

// The posted lines in line-date order (PRDET:KEYDATEJOB), from the definition's first date when its dates
// are selected up to its last: each read moves the run's progress; the walk stops when the clerk cancels.
void walkLinesByDate(AuditRun& run, const WcLimits& d, const std::function<void(const PRDETAIL&)>& line);

// The first COSTCODELEN characters of a line's cost code (trailing blanks removed), and its type letter
// (the character after them; blank when there is none).
std::string lineCostCode(Session& s, const PRDETAIL& line);
char lineCostType(Session& s, const PRDETAIL& line);
bool isJobLine(const PRDETAIL& line);

// ---- Dispatcher ----

// The parameter lines of a WC definition (at most fourteen), in the dispatcher's order, and whether it
// has employee user-defined selections.
std::vector<std::string> wcParameterLines(Session& s, const WcLimits& d, bool* userDefined = nullptr);
// A list line longer than 99 characters ends at the first blank in positions 90 to 100 with "...".
std::string shortenListLine(std::string line);
// The PDF name of a run in the clerk's PDF folder: `base`, or "base (2).pdf" and so on, the first name no
// file has yet; the name is taken (an empty file made exclusively) so that no other run gets it. The
// dispatcher keeps it in its module and, once the report returned, gives it back when no PDF was written
// to it (releaseUnusedPdf).
std::string reservePdfName(Session& s, std::string_view base);
void releaseUnusedPdf(AuditModule& module);

// The procedures (export names in upper case with "@F").
void BrowseWCAuditLimits(Session& s);
void UpdateWCAuditLimits(Session& s);
void PRINTWCSERVER(Session& s);
void PrintWCAuditJob(Session& s);
void PrintWCAuditState(Session& s);

// The audits by employee (weekly and monthly columns) and the two overtime reports.
void PrintWCAuditEmployee(Session& s);
void PrintWCAuditEmployee6(Session& s);
void PrintWCAuditOverEmployee(Session& s);
void PrintWCAuditOverJob(Session& s);

// ---- Families of the shared report bodies ----

// What a family's twin of a shared report body departs by (the WC family and the liability one).
struct AuditFamily {
    std::string procedure;                    // the print job's name: "PrintLBAuditOverEmployee"
    AuditModule& (*module)(Session&);         // wcAuditModule, lbAuditModule
    LineSelection::Fields fields;             // the code and state a line is judged by
    bool readabilityBars = true;
    bool skipBlankCode = false;               // lines without the family's code never count
    // The definition as the family reads it (null: as stored); the liability family selects jobs and
    // cost codes by range only and closes open date and period ranges.
    std::function<WcLimits(Session&, const PRLIMITS&)> limits;
};
// The WC family for the report named `procedure`.
AuditFamily wcReportFamily(std::string procedure);

// The overtime reports by employee and by job, run for a family.
void runOvertimeByEmployee(Session& s, const AuditFamily& family);
void runOvertimeByJob(Session& s, const AuditFamily& family);

// The audit by job as a family prints it: lines by job, code and cost category with code, job and grand
// totals.
struct AuditByJobFamily {
    AuditFamily family;
    std::string title;                           // "Workers Compensation Audit by Job"
    bool alwaysPreview = false;
    std::string codeCaption;                     // the printed caption of the code column
    std::vector<std::string> exportCaptions;     // the export's column-caption line
    bool codeKeyHasState = true;                 // code groups by code and state, or by code alone
    // The code group's description (`code` as filed: "'  '" for lines without one when they count).
    std::function<std::string(Session&, const std::string& code, const std::string& state)> codeName;
    bool typeThreeByAmount = true;               // taxable other pay is valued by its amount
    bool wholePayTotal = false;                  // the total is the line's whole pay (not its amount alone)
    bool costRowOfItsCategory = false;           // a following cost row of another category names nothing
    bool blankNonJobCosts = true;                // the lines without a job print no cost code or description
    std::function<std::string(const Decimal&)> exportAmount = auditAmount;
    std::string exportGrandLabel = "Grand Totals:";
    bool blankLineAfterTotals = false;           // an empty export line after each code and job total
};
void runAuditByJob(Session& s, const AuditByJobFamily& family);

// The groups every family's definition form begins with: State, Fiscal Periods, Dates, the family's code
// range and Employees (with the user-defined selections button). The caller owns `g`, which holds what the
// groups show, for as long as the form is open; `inDates` adds the family's own controls at the head of the
// dates group.
struct AuditFormCodes {
    std::string group;        // "Workers Comp Codes"
    std::string select;       // "Select WC Codes:"
    // The picker of a code entry: the family's code table and its browse procedure.
    std::function<void(DefinitionForm&, Str<8>& field, const std::string& use)> lookup;
};
struct AuditFormGroups {
    Control* periods = nullptr;   // the groups whose captions a family turns by report type
    Control* dates = nullptr;
    std::string periodFrom, periodTo;   // the fiscal periods' descriptions
    // Reads the descriptions of the definition's fiscal periods again (after a load or "Load Defaults").
    void showPeriods(Session& s);
};
void addAuditFormGroups(DefinitionForm& f, AuditFormGroups& g, const AuditFormCodes& codes, bool employeeListHides,
                        const std::function<void()>& inDates = {});
// What both forms do with the values: the blank include, orientation and report type of an older row get
// their defaults; non-job timesheets alone clear the job, cost-code and cost-type limits; on OK, job
// timesheets alone need at least one cost type.
void fillAuditFormDefaults(PRLIMITS& row);
void clearJobLimits(PRLIMITS& row);
void requireCostTypesForJobLines(DefinitionForm& f);
// A state or date limit ticked with nothing chosen would select no line and print an empty audit: the
// control to fill and what the clerk is told; none when the definition has what its limits need.
struct MissingSelection {
    std::string control, text;
};
std::optional<MissingSelection> missingSelection(const PRLIMITS& row);
inline constexpr const char* kMissingSelectionCaption = "Workers Compensation Audit";
// On OK, the form asks for the missing state or dates at their field.
void requireChosenSelections(DefinitionForm& f);
// The controls made next go inside `group`, itself placed on the window rather than in the group before.
void insideAuditGroup(Window& w, Control& group);
// Entering the "To" end of a range (`to`) first runs `take`, which gives an empty end the "From" one.
void toTakesFrom(DefinitionForm& f, const std::string& to, std::function<void()> take);
// An empty "To" job or cost code takes the "From" one.
void jobRangesTakeFrom(DefinitionForm& f, PRLIMITS& row);
// "Non-Job Timesheets" (include 3) clears the job limits and disables `jobGroups`, as the include choice
// changes; answers the rule, for the form's onApply.
std::function<void()> nonJobTimesheetsRule(DefinitionForm& f, std::vector<Control*> jobGroups);

} // namespace tespr
