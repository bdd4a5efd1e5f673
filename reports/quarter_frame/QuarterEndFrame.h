// The run the quarter-end reports share: the definition found by its id, its parameter lines, progress,
// preview, print, PDF, e-mail and export, with each run's flags in a context of its own. It is a frame on
// the platform's report frame (platform/report/Frame.h): a report procedure's file holds only its bands
// and its data pass.
//
//   void PrintLocalEndOfQuarter(Session& s)
//   {
//       LocalReport r(s);                       // the report's own struct: its Report, bands, figures
//       runQuarterEndReport(s, r.report, {.procedure = "PrintLocalEndOfQuarter",
//                                          .pdfName = "Local Quarter End Report.pdf"},
//                           [&](QuarterEndRun& run) { r.pass(run); });
//   }
//
// The pass runs once, on the definition whose id the caller put into REPORTFILTER, after the common
// parameter lines are built. It adds its own lines (addLimitLine, setPeriodLine) before it prints its
// first band, tests each employee with employeeSelected, prints through print / printShaded, adds its
// text lines with exportLine, and stops when cancelled() says so. Everything else (preview or print, the
// PDF and its e-mail, the export with its "Report Parameters:" block, "Nothing to Print...") is the frame's.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

class Session;
struct PREMP;

// ---- What a session keeps between quarter-end runs (one per session, never process-wide) ----

// One employee whose FUTA wages of the year run past the federal limit: what the over-limit list shows.
struct FutaOverLimitEntry {
    std::uint16_t employeeId = 0;
    std::string employeeName;        // up to 60 characters
    Decimal overLimit;               // the year's FUTA wages above the limit
};
using FutaOverLimitQueue = std::vector<FutaOverLimitEntry>;

struct QuarterEndSession {
    // The heading of the employee counts' day line; the dispatcher sets it from the definition's count day
    // (employeeCountHeading), and a day outside 1 to 31 leaves what the last dispatch set.
    std::string EmployeeCountHeading = "Number of Employees Working on the 12th of the Month";
    // Filled by the federal report (emptied at the start of its run); AdjustFUTA shows it.
    FutaOverLimitQueue futaOverLimit;
};
QuarterEndSession& quarterEndSession(Session& s);

// "Number of Employees Working on the 12th of the Month" for day 12 (1st, 2nd, 3rd, 4th ... 21st, 22nd,
// 23rd ...); nothing for a day outside 1 to 31.
std::optional<std::string> employeeCountHeading(int day);
// The day of the month employees are counted on from a definition's stored day: 0 counts from the 12th.
inline int employeeCountDay(int storedDay) { return storedDay == 0 ? 12 : storedDay; }

// The definition's id as REPORTFILTER carries it: digits only (blanks around them aside), never an
// expression; nothing when it is no such number.
std::optional<std::uint32_t> definitionIdOf(std::string_view reportFilter);

// The quarter's three month names ("January", "February", "March" for 1); blanks for periods 5 and 6.
std::array<std::string, 3> quarterMonthNames(int quarter);

// ---- What a report procedure tells the frame ----

struct QuarterEndReport {
    std::string procedure;                        // "PrintFedEndOfQuarter": print job, PDF title
    std::string pdfName;                          // "Federal Quarter End Report.pdf" when PDFFILENAME is blank
    std::string titleControl = "?REPORTSTATETITLE";   // takes the site's title colour ("?REPORTHEADERSTRING")
    bool fillHeaderShading = true;                // false: the site's shading colours the box's pen only
    std::string previewTitle{};                   // the progress window's caption while previewing
    // After the report's window has closed, before its export (the frame's FrameOptions::beforeExport).
    std::function<void()> beforeExport{};
};

// Where a report's own parameter lines stand among the common ones; lines added to one place keep the
// order they were added in. The common order: "Payroll > Reports > End of Quarter Reports", "Report
// Title: ...", "Print Inactive Employees", "Include Tax Deferred Deductions in Gross", the period line,
// [BeforeYearToDate], "Year to Date Reported is Current for the Selected Quarter", [AfterYearToDate],
// "Executive Payroll Records Excluded", [AfterExecutives], the employee selection lines, [End].
enum class LimitPlace { BeforeYearToDate, AfterYearToDate, AfterExecutives, End };

// The employee counts of the quarter's months, as the data pass gathered them.
struct EmployeeCounts {
    std::array<std::string, 3> monthNames{};      // quarterMonthNames, or the report's own for 5 and 6
    std::array<long long, 3> total{};             // employees paid in each month
    long long quarterTotal = 0;
    std::array<long long, 3> onDay{};             // working on the count day of each month
    std::array<long long, 3> women{};
};

// ---- One run: the context handed to the data pass (nothing of it outlives the run) ----

class QuarterEndRun {
public:
    Session& s;
    report::Report& report;
    report::ReportFrame& frame;
    // A copy of the definition row; the pass may change it in memory (period 5 sets FPFROM and FPTO), it is
    // never written back.
    PRLIMITS definition;

    // This run's flags, set by the frame before the pass (the pages show them as they were then).
    bool preview = true;                          // GLO:PRINTPREVIEW was not 0
    PreviewOpening opening{};                     // from GLO:PREVIEWZOOM, which is left as the clerk set it
    std::string EmployeeCountHeading;             // from the definition's count day, else the session's
    std::string QuarterLabel;                     // "First Quarter" ... for 1 to 4; blank for 5 and 6
    bool UserFieldTestsPresent = false;           // the definition selects on employee user fields
    std::string companyName;                      // the company's name, for ?COMPANYNAME
    Date runDate;
    Time runTime;

    // ---- Parameter lines (LimitLines): holders 1 to 14 of 100 characters, 1-12 print, 1-9 export ----
    void addLimitLine(LimitPlace place, std::string line);
    // Replaces the period line (the quarter's months for 1 to 4, none for 5 and 6).
    void setPeriodLine(std::string line);
    // The lines as they stand, in holder order, at most 14.
    std::vector<std::string> limitLines() const;

    // ---- Employee selection ----
    // Executives without EXECPR, the name range ("Last, First Middle" against NameFrom/NameTo, letter
    // case aside), the employee list, the user-field selections. `name` replaces the range's name where a
    // report's Part compares another.
    bool employeeSelected(const PREMP& e, std::optional<std::string_view> name = std::nullopt);

    // ---- Printing and export ----
    void print(report::Band& band) { frame.print(band); }
    void print(std::string_view band) { frame.print(band); }
    // Prints the band with this run's readability bars: three lines shaded with the definition's bar
    // colour, three plain, across bands and pages (nothing shades when bars are off or the colour is 0).
    void printShaded(report::Band& band);
    void exportLine(const std::vector<std::string>& cells) { frame.exportLine(cells); }
    // The export lines of the employee-count block (the federal report first adds an empty line itself).
    void exportEmployeeCounts(const EmployeeCounts& counts);
    // True once the clerk confirmed Cancel: the pass stops where it stands.
    bool cancelled() { return frame.cancelled(); }
    // The progress bar over the pass's own work: expect(n) employees, record() after each.
    void expect(long long n) { frame.expect(n); }
    void record() { frame.record(); }

    QuarterEndRun(Session& s, report::Report& r, report::ReportFrame& f, const PRLIMITS& d);
    QuarterEndRun(const QuarterEndRun&) = delete;
    QuarterEndRun& operator=(const QuarterEndRun&) = delete;

private:
    void buildCommonLines();
    void bindControls();
    void publish();

    std::vector<std::string> head_;               // path, title, inactive, tax deferred
    std::string period_, yearToDate_, executives_;
    std::vector<std::string> employees_;          // employee and user-field selection lines
    std::array<std::vector<std::string>, 4> placed_;
    int barCounter_ = 0;                          // 1-6 while bars run; starts afresh with every run
};

using QuarterEndPass = std::function<void(QuarterEndRun&)>;

// Runs one quarter-end report: finds the definition by the id in REPORTFILTER (a REPORTFILTER that is no
// number is refused with a message), builds the common parameter lines, runs the pass on it and ends as
// the clerk asks. GLOBALRESPONSE, also answered: 1 when the report was put out, 2 when not (cancelled,
// nothing printed, no such definition).
int runQuarterEndReport(Session& s, report::Report& r, const QuarterEndReport& spec, const QuarterEndPass& pass);

// The height of a quarter-end report's printed line, thousandths of an inch.
inline constexpr int kQuarterLine = 167;
// A column of a quarter-end report, its left edge and width: its cell on a line at y.
struct QuarterColumn {
    int x, width;
    constexpr report::Rect at(int y, int height = kQuarterLine) const { return {x, y, width, height}; }
};

// ---- Bands the frame's conventions name (a report may lay out its own under the same names) ----

// The frame fills the controls of these names in any band during a run: ?COMPANYNAME, ?REPORTRUNDATE,
// ?REPORTRUNTIME, ?LIMIT1..?LIMIT12, ?DAYOFMONTHPROMPT (and the platform ?REPORTFOOTERMESSAGE).
// The page header: ?HEADERSHADING, the company, run date and time, and the title control with the
// report's title, in the top 520; `width` is the page area's. A report adds its column headings to the
// band it answers, below 520, in a band as high as it needs.
report::Band& addQuarterEndHeader(report::Report& r, const QuarterEndReport& spec, std::function<std::string()> title,
                                  int width, int height = 700);
// The page footer: ?LIMIT1 .. ?LIMIT12, "Page:" (?PAGEPROMPT), ?REPORTPAGENO, ?REPORTFOOTERMESSAGE.
report::Band& addQuarterEndFooter(report::Report& r, int width);
// The ?EMPLOYEECOUNT block over `counts` (which must outlive the run): month names and "Quarter", "Total
// Number of Employees", the run's EmployeeCountHeading (?DAYOFMONTHPROMPT), "Number of Women"; counts
// blank when 0. A detail band: print it with run.print.
report::Band& addEmployeeCountBand(report::Report& r, const EmployeeCounts& counts);
// The ?PAGEBREAK band (named `name`) a report prints to start a new page after a section.
report::Band& addPageBreakBand(report::Report& r, const std::string& name = "PAGEBREAK");

// The quarter-end reports are wages from end to end: a clerk without the right to see them is told so,
// the run answers 2 and nothing starts.
bool quarterWagesShown(Session& s);

} // namespace tespr
