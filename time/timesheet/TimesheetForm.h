// What the timesheet form's files share: the form's working values, its totals, the salary spread, the job
// timesheet upkeep and the save. Only the timesheet form's own files (and its tests) include it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Form.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {

class DetailList;
struct TimesheetGrid;
struct TimesheetNotesTab;
struct TimesheetAttachmentsTab;

// The sheet's tabs, numbered as the sheet numbers them.
enum TimesheetTab { SingleDayTab = 1, WeeklyTab, BiWeeklyTab, SalaryTab, OtherPayTab, DeductionsTab, NotesTab,
                    AttachmentsTab };
inline constexpr int timesheetTabCount = 8;

// The sums of the lines the list shows on the current tab.
struct TabTotals {
    Decimal regHours, ovtHours, premHours;
    Decimal regEarnings, ovtEarnings, premEarnings;
    Decimal amount;
};

struct TimesheetForm {
    Session& s;
    FormWindow& w;
    PRTIMHD& PRTH;
    int request = 0;

    // The totals the line forms read while this form is open (the module points at them).
    TimesheetTotals totals;
    TimesheetTotals* outerTotals = nullptr;
    TabTotals tab;
    Byte ALLOWOVERTIME = 0;

    // Employee entry.
    std::string ENTEREDEMPLOYEE;
    std::string LOCALEMPLOYEENAME;
    std::vector<EmployeeNameRow> names;
    bool employeeMissing = false;
    bool severalNames = false;

    Control* sheet = nullptr;
    std::array<Control*, timesheetTabCount> tabs{};
    std::shared_ptr<DetailList> lines;
    bool sortByDistribution = false;

    bool saved = false;         // OK wrote everything
    bool changedMark = false;   // lines added or deleted: a change is logged
    std::string openedImage;    // the header as the form opened it
    std::shared_ptr<TimesheetGrid> grid;    // the Weekly and Bi-Weekly tabs

    // The Notes and Attachments tabs (TimesheetNotes.cpp, TimesheetAttachments.cpp).
    std::shared_ptr<TimesheetNotesTab> notes;
    std::shared_ptr<TimesheetAttachmentsTab> attachments;
};

// The line kinds of each tab's list; hours lines on every other tab.
std::vector<Byte> tabRecordTypes(int tab);
// The list, its columns and the totals' pictures follow the selected tab.
void showTab(TimesheetForm& f);
// The lines list's distribution text of the line in the PRTIMDET buffer, with the descriptions of its job
// and cost code, account, or equipment and category.
std::string lineDistributionText(Session& s);
// The help topic of a tab; null on the tabs that leave the topic as it was.
const char* timesheetHelpTopic(int tab);

// Totals (TimesheetTotals.cpp).
// The grand totals of the timesheet's lines; a target salary replaces the gross pay.
TimesheetTotals RecomputeTimesheetTotals(Session& s, const PRTIMHD& header);
void showTotals(TimesheetForm& f);
// Spreads `amount` over the timesheet's lines of `recordType` by their hours: every line takes the rate
// amount / hours and its hour classes' earnings rounded to cents, the last hours the remainder, so that the
// lines add up to the amount. Without hours a single line takes the whole amount. False (nothing written)
// when there are no hours and not exactly one line. Writes through the caller's transaction, if any.
bool spreadOverLines(Session& s, Long timesheetId, Byte recordType, const Decimal& amount);
// The "Distribute Salary" buttons of the Single Day and Salary tabs.
void SpreadSalary(TimesheetForm& f);
// Hours or piecework units, by the employee's pay type.
void ApplyPayType(TimesheetForm& f);
// Gives every 'Job' line of the timesheet the job timesheet of its job in this batch, adding one (by the
// file's auto-number) when missing, and deletes this batch's job timesheets no line points to. Runs inside
// the caller's transaction; answers the first error.
int UpdateJobTimesheets(Session& s, const PRTIMHD& header);

// Employee entry (UpdatePRTimHdEmployee.cpp).
void loadEmployeeNames(TimesheetForm& f);
void addEmployeeEvents(TimesheetForm& f);
void switchToTimesheetEntry(TimesheetForm& f, bool on);
// The focus into the list of the tab shown (the lines, a grid, the notes or the attachments).
void focusShownList(TimesheetForm& f);
// Opens the pay package window for the timesheet's employee and shows the tab of the lines it wrote:
// Salary for salary lines, Other Pay for other pay, `bothTab` for both.
void retrievePayPackage(TimesheetForm& f, int bothTab);
// "&View Standard Deductions": the timesheet's employee's deductions; a viewed timesheet only shows them.
void viewStandardDeductions(TimesheetForm& f);

// The save (TimesheetSave.cpp): the checks of OK, then one transaction over the header, its lines, the job
// timesheets and the backups, with `writeHeader` (the form's insert or update) inside it. False leaves the
// form open and every file as it was.
bool saveTimesheet(TimesheetForm& f, const std::function<bool()>& writeHeader);
// Deletes a line of the timesheet (and releases what it holds) in one transaction.
bool deleteTimesheetLine(TimesheetForm& f);
// "Overtime Rate": every overtime line paid 1.5 times the weighted regular rate of the timesheet, the rows of
// an open grid among them (re-rated in the grid, not in the file).
void recalculateOvertimeRate(TimesheetForm& f);
// Removes the lines, notes and attachments of a new timesheet that is abandoned.
void removeAbandonedTimesheet(Session& s, Long timesheetId);

// Notes (TimesheetNotes.cpp): the Notes tab's list, tags, send-to and print; the tab's weight; the
// employee's important notes, one message each; the notes of a timesheet removed.
void buildTimesheetNotesTab(TimesheetForm& f);
void weighNotesTab(TimesheetForm& f);
void showImportantNotes(Session& s, ULong employeeId);
void removeTimesheetNotes(Session& s, Long timesheetId);

// Attachments (TimesheetAttachments.cpp): the Attachments tab's list, picture and buttons; files dropped
// while it is shown; the tab's weight; the attachments of a timesheet removed with their stored copies.
void buildTimesheetAttachmentsTab(TimesheetForm& f);
void weighAttachmentsTab(TimesheetForm& f);
void addTimesheetAttachments(TimesheetForm& f, const std::vector<std::string>& dropped);
// Files dropped on any control of the form go to the attachments; the form takes them only while the
// Attachments tab is shown (acceptDroppedFiles follows the tab).
void takeDroppedFilesAnywhere(TimesheetForm& f);
void acceptDroppedFiles(TimesheetForm& f);
void removeTimesheetAttachments(Session& s, Long timesheetId);
// The rows go with a deleted header (the dictionary's delete rule); their stored copies go after the commit.
std::vector<ULong> timesheetAttachmentIds(Session& s, Long timesheetId);
void removeAttachmentCopies(Session& s, const std::vector<ULong>& ids);

} // namespace tespr

namespace tespr {

// The Weekly and Bi-Weekly tabs (TimesheetGrid.cpp). addGridTabs builds their lists and buttons and makes
// the grid the session's while the form is open; gridTabShown builds or writes back the grid as the sheet
// moves; writeBackGrid runs before OK's save (false: the grid is kept, the form stays open); closeGrid at
// the end writes back and brings the job timesheets up to date, or (keep false: the form was given up and
// its writes undone) drops the grid.
std::shared_ptr<TimesheetGrid> addGridTabs(TimesheetForm& f, const PRBATCH& batch, bool seesPay);
void refreshGridHeaders(TimesheetForm& f);
void gridTabShown(TimesheetForm& f);
void rebuildGrid(TimesheetForm& f);
bool writeBackGrid(TimesheetForm& f);
bool closeGrid(TimesheetForm& f, bool keep);
// The grid whose rows stand for the timesheet's hours lines of its period until written back; null when
// no grid is built. After its rows' rates change, showGridRows shows them and the totals again.
GridQueue* openGrid(TimesheetForm& f);
void showGridRows(TimesheetForm& f);

// The timesheet's lines in key order (copies; the PRTIMDET buffer is left alone).
std::vector<PRTIMDET> timesheetLines(Session& s, Long timesheetId);
// The stored headers of an employee, read into a buffer of their own (the form's header buffer stays).
std::vector<PRTIMHD> employeeHeaders(Session& s, UShort employeeId);
// A line written back over its stored row, found by its DetailID.
int putLine(Session& s, const PRTIMDET& line);

} // namespace tespr
