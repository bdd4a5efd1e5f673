// The record sections of the full employee listing (EmployeeListing.h): user fields, employment history,
// notes, time-off accruals, tenure, documents, dependants and direct-deposit settings. Each reads only the
// printed employee's rows through a key by employee, prints its bands and adds each band's export lines
// right after it.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/data/Records.h"
#include "platform/report/Report.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/employee_lists/EmployeeListPages.h"
#include "reports/employee_lists/EmployeeListing.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr::employeelists {

// Named, not anonymous: a unity build joins this file with the listing's others.
namespace record_sections {

using report::Align;
using report::Band;
using report::BandKind;
using report::Rect;

// Blank space, in the units of the Rects, left under a band's content and between a band's first
// line and the text of many lines below it.
constexpr int kGap = 20;

// Years, months and days from the hire date to today.
struct ElapsedTime {
    // All three stay zero when elapsedSinceHire gets an unset date or a hire date after today, so
    // a zero result alone does not tell a hire made today from a missing date.
    int years = 0, months = 0, days = 0;
};

// Counts whole years and months up to the latest monthly return of the hire day, then the days
// left over. Hired 31 March 2020 with today 1 May 2024: the anniversary has passed, giving 4 years
// and 2 months; day 1 is before day 31, so one month is taken back and the days run from 30 April,
// giving 4 years, 1 month and 1 day.
ElapsedTime elapsedSinceHire(Date hire, Date today)
{
    ElapsedTime t;
    if (!hire || !today || hire > today)
        return t;
    const int hy = hire.year(), hm = hire.month(), hd = hire.day();
    const int ty = today.year(), tm = today.month(), td = today.day();
    // The anniversary compared by month and day, so that a leap-day hire needs no date of its own.
    const bool anniversaryPassed = tm > hm || (tm == hm && td >= hd);
    if (anniversaryPassed) {
        t.years = ty - hy;
        t.months = tm - hm;
    } else {
        // Before this year's anniversary the last full year is one less, and its twelve months go
        // back into the month count. Hired 10 November 2020 with today 15 February 2024: 3 years,
        // 2 - 11 + 12 = 3 months, and 5 days.
        t.years = ty - hy - 1;
        t.months = tm - hm + 12;
    }
    if (td < hd) {
        // This cannot fall below zero: with the anniversary passed and today's day before the hire
        // day, today's month must be later than the hire month, so months is at least 1; in the
        // other branch it is at least 1 as well.
        --t.months;
        // Counted from the hire day in the month before today's; a day that month lacks (the 31st after a
        // 30-day month, the 29th in February) is taken as its last day, so the count never goes negative.
        const int py = tm == 1 ? ty - 1 : ty, pm = tm == 1 ? 12 : tm - 1;
        t.days = today - Date::fromYmd(py, pm, std::min(hd, daysInMonth(py, pm)));
    } else {
        t.days = td - hd;
    }
    return t;
}

// Tenure under two years is told in months alone: 1 year, 3 months and 5 days becomes "15 Months 5
// Days". From two years on, zero months are left out, so 3 years and 2 days becomes "3 Years 2
// Days". Zero days are left out too, and a hire made today gives "0 Months".
std::string elapsedText(const ElapsedTime& t)
{
    std::string text;
    if (t.years >= 2) {
        text = std::to_string(t.years) + " Years";
        if (t.months != 0)
            text += " " + std::to_string(t.months) + " Months";
    } else if (t.years == 1) {
        text = std::to_string(t.months + 12) + " Months";
    } else {
        text = std::to_string(t.months) + " Months";
    }
    if (t.days != 0)
        text += " " + std::to_string(t.days) + " Days";
    return text;
}

// The row number an employee names its net-pay account by; 0 for none or for text that is no number.
unsigned long long accountId(std::string_view text)
{
    const std::string t = trim(text);
    // The checks come before std::stoull because it throws on text without a number and on
    // overflow. Ten digits at most is 9999999999, which fits in 64 bits, and a sign or a decimal
    // point makes the text count as no number.
    if (t.empty() || t.size() > 10 || t.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoull(t);
}

// A bank number as the user may see it: whole with the wage-rate right, else its last four characters.
std::string listingAccount(const ListingRun& run, std::string_view number)
{
    // Callers put this one result both in the band and in the export line, so the two show the
    // same form of the number.
    return run.viewWageRates ? clip(number) : maskedAccount(number);
}

// One accrual band's values (vacation, sick pay or pension).
struct AccrualShown {
    std::string title, description;
    Date date;
    // Kept as a double like the employee record's earned total, while the limit and the units
    // taken are Decimal.
    double earned = 0;
    Decimal limit;
    bool reset = false;
    // Units taken. The week and month figures come from the employee record, the year figures from
    // the run's prior record.
    Decimal wtdHours, mtdHours, ytdHours, wtdDollars, mtdDollars, ytdDollars;
};

// What the bands show for the employee being printed; made anew for every run by the layout.
struct Shown {
    // A copy of the employee. The user-field, tenure and direct-deposit bands read it through
    // their controls, so the function printing such a band must set it first.
    PREMP e{};
    PREMPHST history{};
    NOTES note{};
    EXPIRE document{};
    PREMPDEP dependant{};
    // The number as listingSsn returns it for this run; the band and the export both take this
    // text instead of the raw field.
    std::string dependantSsn;
    PRDDEP account{};
    // Texts worked out from the current account row. The bank numbers have already been through
    // listingAccount, so the controls must not read account.Routing or account.Account directly.
    std::string accountType, routing, accountNumber;
    // True while the printed account row is the one the employee names for the net pay.
    bool netAccount = false;
    // Index 0 is vacation, 1 sick pay and 2 pension. The bands are laid out and filled by the same
    // index, so the order must be the same in layoutAccruals and printListingAccruals.
    std::array<AccrualShown, 3> accruals{};
    std::string noAccrual;
    std::string elapsed;
    // Distinct period end dates, and distinct calendar months among them, not numbers of checks.
    long payPeriods = 0, monthsPaid = 0;
    Decimal hoursWorked;
    bool directDeposit = false, preNotification = false;
    std::string passwordMask;
};

// Returns the object that the controls' lambdas also hold, so a value set through it is what a
// control reads when its band prints. layoutListingRecordSections must have put it in the slot for
// this run first.
Shown& shown(ListingRun& run) { return run.s.slot<Shown>(); }

// A text of many lines as one export cell: its line breaks and tabs become blanks, so that the line
// neither splits into two records nor grows cells.
std::string oneLine(std::string_view text)
{
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        // The CR of a CR LF pair is dropped and its LF becomes the blank, so a Windows line break
        // gives one blank instead of two. A CR standing alone still becomes a blank.
        if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n')
            continue;
        out += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
    }
    return clip(out);
}
// Trimmed so that no blanks from the picture pad the export cell.
std::string amountText(const Decimal& v) { return trim(format(v, "@n-15.2")); }
std::string yesNo(bool on) { return on ? "Yes" : "No"; }

// A band whose last control is a text of many lines: its height follows that text's lines when it prints.
void fitToText(Band& b, report::Control& text)
{
    // Reads the control's current text, so the row must already be in Shown when this runs;
    // otherwise the height would suit the row before it.
    const int lines = int(report::wrapText(text.font, text.currentText(), text.rect.width).size());
    const int step = report::lineHeight(text.font);
    // Empty text still gets the height of one line. The height is set afresh rather than added to,
    // so a long memo does not leave the next row's band tall.
    text.rect.height = std::max(1, lines) * step;
    // Measured from the text's bottom edge, so the text must be the lowest control of its band;
    // anything placed below it would fall outside the height.
    b.height = text.rect.y + text.rect.height + kGap;
}

// Prints the band and adds its export lines.
void emit(ListingRun& run, std::string_view band, const std::vector<std::vector<std::string>>& lines)
{
    // The controls take their values from Shown while the band prints, so callers fill Shown and
    // fit the height before they call emit. The export cells are passed in ready-made and do not
    // come from the band.
    run.print(band);
    for (const auto& line : lines)
        run.exportLine(line);
}

// Prints one blank line and exports one line without cells. The band is laid out with the notes
// but also separates history rows and goes ahead of the documents and dependants headings, so
// changing its name or height affects all of these.
void spacer(ListingRun& run) { emit(run, "NOTESPACER", {{}}); }

// Calls `row` for each of the employee's rows of a file in its key's order, and `before` once ahead of the
// first: a section prints its heading only for an employee who has rows.
template <class R, class V, class Before, class Row>
void employeeRows(ListingRun& run, KeyRef<R> key, V employee, Before before, Row row)
{
    bool first = true;
    eachRow<R>(run.s, key, [&](const R& r) {
        // The flag is cleared as it is read, so the heading runs once, after the first row has
        // been found and before that row is handled. With no rows neither callback runs, and the
        // section leaves no trace in the print or the export.
        if (std::exchange(first, false))
            before();
        row(r);
    }, employee);
}

// Callers pass height 0 when the height depends on what they add. Most set it at the end of the
// layout; EMPHISTORY and EMPNOTES get theirs from fitToText just before each row prints.
Band& detail(ListingRun& run, std::string name, int height)
{
    return run.report.addBand(std::move(name), BandKind::Detail, height);
}

void layoutUserFields(ListingRun& run, const std::shared_ptr<Shown>& st)
{
    const int w = run.width, column = w / 3;
    Band& b = detail(run, "DETAILUSERDEFINED", 0);
    const int top = listingHeading(b, "?UDHEADING", "User Defined Fields", w);
    // Pointers to members let one loop lay out fields that the record declares one by one. The
    // order here gives each field its prompt, as run.prompts is read with the same index.
    const Str<40> PREMP::*values[15] = {&PREMP::UD1,  &PREMP::UD2,  &PREMP::UD3,  &PREMP::UD4,  &PREMP::UD5,
                                       &PREMP::UD6,  &PREMP::UD7,  &PREMP::UD8,  &PREMP::UD9,  &PREMP::UD10,
                                       &PREMP::UD11, &PREMP::UD12, &PREMP::UD13, &PREMP::UD14, &PREMP::UD15};
    for (int k = 0; k < 15; ++k) {
        // Fields run down the columns, five to each. For k = 7 the column is 7 / 5 = 1 and the
        // line is 7 % 5 = 2, so UD8 stands on the third line of the second column.
        const int x = (k / 5) * column, y = top + (k % 5) * kLine;
        const std::string n = std::to_string(k + 1);
        // The prompt is read through a reference to the run when the band prints, so the run must
        // outlive the report's use of this control.
        b.text("?U" + n, Rect{x, y, 1000, kLine}, [&run, k] { return cutTo(run.prompts[std::size_t(k)], 20); }).fit = true;
        // The member pointer is copied into the lambda because the array is local and gone by the
        // time the band prints. The shared pointer likewise keeps Shown alive for as long as the
        // control.
        b.text("?PRE:UD" + n, Rect{x + 1050, y, column - 1100, kLine},
               [st, field = values[k]] { return cutTo(clip((st->e.*field).view()), 40); }).fit = true;
    }
    b.height = top + 5 * kLine + kGap;
}

void layoutHistoryAndNotes(ListingRun& run, const std::shared_ptr<Shown>& st)
{
    const int w = run.width;
    Band& title = detail(run, "HISTORYTITLE", 0);
    // listingHeading returns the position below the heading, which is the whole height of a band
    // that holds nothing else.
    title.height = listingHeading(title, "?HISTORYHEADING", "History", w);

    Band& h = detail(run, "EMPHISTORY", 0);
    h.text("?DATE:PROMPT", Rect{0, 0, 350, kLine}, std::string("Date:"));
    h.text("?PREH:Date", Rect{360, 0, 560, kLine}, [st] { return listingDate(st->history.Date_); });
    h.text("?DESCRIPTION:PROMPT", Rect{950, 0, 740, kLine}, std::string("Description:"));
    h.text("?PREH:Description", Rect{1700, 0, 1850, kLine}, [st] { return cutTo(clip(st->history.Description.view()), 30); }).fit = true;
    h.text("?TYPE:PROMPT", Rect{3580, 0, 330, kLine}, std::string("Type:"));
    h.text("?PREH:Type", Rect{3920, 0, 1100, kLine}, [st] { return clip(st->history.Type.view()); }).fit = true;
    h.text("?NEWWAGE:PROMPT", Rect{5050, 0, 620, kLine}, std::string("New Wage:"));
    // The picture leaves a zero wage blank; printListingEmploymentHistory hides the prompt for the
    // same rows, so no caption stands without a value.
    h.text("?PREH:NEWWAGE", Rect{5680, 0, 620, kLine}, [st] { return format(st->history.NEWWAGE.value(), "@n-12.2b"); }, Align::Right);
    h.text("?ENTEREDBY:PROMPT", Rect{6350, 0, 680, kLine}, std::string("Entered By:"));
    // Takes the rest of the line, so the run's width must be more than 7040 here.
    h.text("?PREH:USERID", Rect{7040, 0, w - 7040, kLine}, [st] { return clip(st->history.USERID.view()); }).fit = true;
    // The one-line height is a starting value: fitToText replaces it, and the band's height with
    // it, for each row.
    h.multiLine("?PREH:MEMO", Rect{360, kLine + kGap, w - 360, kLine}, [st] { return clip(st->history.MEMO.view()); });

    Band& notesTitle = detail(run, "NOTESTITLE", 0);
    notesTitle.height = listingHeading(notesTitle, "?NOTESHEADING", "Notes", w);
    Band& n = detail(run, "EMPNOTES", 0);
    n.text("?NOTEDATE:PROMPT", Rect{0, 0, 350, kLine}, std::string("Date:"));
    n.text("?NOTE:Date", Rect{360, 0, 560, kLine}, [st] { return listingDate(st->note.DATE); });
    n.text("?TITLE:PROMPT", Rect{950, 0, 400, kLine}, std::string("Title:"));
    n.text("?NOTE:Heading", Rect{1360, 0, 2500, kLine}, [st] { return clip(st->note.HEADING.view()); }).fit = true;
    n.multiLine("?NOTE:Note", Rect{360, kLine + kGap, w - 360, kLine}, [st] { return clip(st->note.NOTE.view()); });

    detail(run, "NOTESPACER", kLine);
}

void layoutAccruals(ListingRun& run, const std::shared_ptr<Shown>& st)
{
    const int w = run.width;
    Band& title = detail(run, "VACSICKPENTITLE", 0);
    title.height = listingHeading(title, "?VACSICKPENHEADING", "", w);
    // The heading is laid out with empty text and then given a source, so it shows what
    // run.accrualsHeading holds when the band prints, not what it held at layout.
    title.control("?VACSICKPENHEADING")->source = [&run] { return run.accrualsHeading; };

    // These are band names as well as the prefixes of the control names. printListingAccruals
    // prints the bands by the same names, so the two lists must agree.
    const char* names[3] = {"VACATION", "SICKPAY", "PENSION"};
    for (std::size_t k = 0; k < 3; ++k) {
        Band& b = detail(run, names[k], 0);
        const std::string n = names[k];
        // Holds the shared pointer and the index by value, and each control's lambda takes its own
        // copy. Capturing by reference would leave the controls with a loop variable that no
        // longer exists at print time.
        auto a = [st, k]() -> AccrualShown& { return st->accruals[k]; };
        auto& accrualTitle = b.text("?" + n + ":TITLE", Rect{0, 0, 2400, kLine}, [a] { return a().title; });
        accrualTitle.font.bold = true;
        accrualTitle.fit = true;
        b.text("?" + n + ":DESCRIPTION", Rect{2450, 0, w - 2450, kLine}, [a] { return a().description; }).fit = true;
        int y = kLine + kGap;
        b.text("?" + n + ":DATE:PROMPT", Rect{0, y, 1300, kLine}, std::string("Next Accrual Date:"));
        b.text("?" + n + ":DATE", Rect{1350, y, 800, kLine}, [a] { return listingDate(a().date); });
        b.text("?" + n + ":TAKEN", Rect{3300, y, 800, kLine}, std::string("Taken:"));
        // The three captions share their left edges and widths with the hour and dollar figures
        // below, and all are right-aligned; moving a column means changing its three controls
        // together.
        b.text("?" + n + ":WTD:CAPTION", Rect{4100, y, 1100, kLine}, std::string("Week to Date"), Align::Right);
        b.text("?" + n + ":MTD:CAPTION", Rect{5250, y, 1100, kLine}, std::string("Month to Date"), Align::Right);
        b.text("?" + n + ":YTD:CAPTION", Rect{6400, y, 1100, kLine}, std::string("Year to Date"), Align::Right);
        y += kLine;
        b.text("?" + n + ":EARNED:PROMPT", Rect{0, y, 1300, kLine}, std::string("Currently Earned:"));
        b.text("?" + n + ":EARNED", Rect{1350, y, 900, kLine}, [a] { return format(a().earned, "@n-12.2"); }, Align::Right);
        b.text("?" + n + ":HOURS:PROMPT", Rect{3300, y, 800, kLine}, std::string("Hours:"));
        b.text("?" + n + ":WTDHOURS", Rect{4100, y, 1100, kLine}, [a] { return format(a().wtdHours, "@n-12.2"); }, Align::Right);
        b.text("?" + n + ":MTDHOURS", Rect{5250, y, 1100, kLine}, [a] { return format(a().mtdHours, "@n-12.2"); }, Align::Right);
        b.text("?" + n + ":YTDHOURS", Rect{6400, y, 1100, kLine}, [a] { return format(a().ytdHours, "@n-12.2"); }, Align::Right);
        y += kLine;
        b.text("?" + n + ":LIMIT:PROMPT", Rect{0, y, 1300, kLine}, std::string("Limit:"));
        b.text("?" + n + ":LIMIT", Rect{1350, y, 900, kLine}, [a] { return format(a().limit, "@n-12.2"); }, Align::Right);
        b.text("?" + n + ":DOLLARS:PROMPT", Rect{3300, y, 800, kLine}, std::string("Dollars:"));
        b.text("?" + n + ":WTDDOLLARS", Rect{4100, y, 1100, kLine}, [a] { return format(a().wtdDollars, "@n-15.2"); }, Align::Right);
        b.text("?" + n + ":MTDDOLLARS", Rect{5250, y, 1100, kLine}, [a] { return format(a().mtdDollars, "@n-15.2"); }, Align::Right);
        b.text("?" + n + ":YTDDOLLARS", Rect{6400, y, 1100, kLine}, [a] { return format(a().ytdDollars, "@n-15.2"); }, Align::Right);
        y += kLine;
        b.checkBox("?" + n + ":RESET", Rect{0, y + 20, 120, 120}, [a] { return a().reset; });
        b.text("?" + n + ":RESET:TEXT", Rect{160, y, 3000, kLine}, std::string("Reset currently earned total to zero"));
        b.text("?" + n + ":RESET:TEXT2", Rect{160, y + kLine, 3000, kLine}, std::string("each time new units are accrued"));
        // The reset text takes two lines, so the band ends two lines below the last row's
        // position.
        b.height = y + 2 * kLine + kGap;
    }
    // One band serves all three groups: its text is set just before it prints for a group that has
    // no accrual.
    Band& none = detail(run, "NOVACSICKPEN", kLine + kGap);
    none.text("?VACSICKPENDESCRIPTION", Rect{0, 0, w, kLine}, [st] { return st->noAccrual; });
}

void layoutTenure(ListingRun& run, const std::shared_ptr<Shown>& st)
{
    const int w = run.width;
    Band& b = detail(run, "TENURE", 0);
    int y = listingHeading(b, "?TENUREHEADING", "Tenure", w);
    b.text("?HIREDATE:PROMPT", Rect{0, y, 2100, kLine}, std::string("Hire Date:"));
    b.text("?PRE:HireDate", Rect{2150, y, 900, kLine}, [st] { return listingDate(st->e.HireDate); });
    b.text("?PAYPERIODS:PROMPT", Rect{4200, y, 1300, kLine}, std::string("Pay Periods:"));
    b.text("?PAYPERIODS", Rect{5550, y, 900, kLine}, [st] { return std::to_string(st->payPeriods); }, Align::Right);
    y += kLine;
    b.text("?ELAPSED:PROMPT", Rect{0, y, 2100, kLine}, std::string("Time Elapsed Since Hire Date:"));
    b.text("?ELAPSEDTIME", Rect{2150, y, 2000, kLine}, [st] { return st->elapsed; }).fit = true;
    b.text("?MONTHSPAID:PROMPT", Rect{4200, y, 1300, kLine}, std::string("Months Worked:"));
    b.text("?MONTHSPAID", Rect{5550, y, 900, kLine}, [st] { return std::to_string(st->monthsPaid); }, Align::Right);
    y += kLine;
    b.text("?HOURSWORKED:PROMPT", Rect{4200, y, 1300, kLine}, std::string("Hours Worked:"));
    b.text("?HOURSWORKED", Rect{5550, y, 900, kLine}, [st] { return format(st->hoursWorked, "@n-15.2"); }, Align::Right);
    y += kLine;
    // The periods, months and hours on this band are counted from the PRTRANS rows found at print
    // time, so rows no longer there are missing from them.
    b.text("?PURGED", Rect{0, y, w, kLine}, std::string("May be inaccurate if pay records have been purged")).font.italic = true;
    b.height = y + kLine + kGap;
}

void layoutDocumentsAndDependants(ListingRun& run, const std::shared_ptr<Shown>& st)
{
    const int w = run.width;
    Band& docs = detail(run, "EXPIRATIONHEADER", 0);
    int y = listingHeading(docs, "?DOCUMENTSHEADING", "Documents", w);
    // Left edges of the columns, shared by the header and the detail band. A caption is as wide as
    // the distance to the next edge less 30: the second gets 2500 - 1600 - 30 = 870. The last one
    // runs to the listing's width.
    const int docX[6] = {0, 1600, 2500, 3400, 5300, 6600};
    const char* docCaptions[6] = {"Document Name", "Effective Date", "Expiration Date", "Administrative Agency",
                                  "Document Number", "Document On File"};
    for (int k = 0; k < 6; ++k)
        docs.text("?EXPCAPTION" + std::to_string(k + 1), Rect{docX[k], y, (k < 5 ? docX[k + 1] : w) - docX[k] - 30, kLine},
                  std::string(docCaptions[k]));
    docs.height = y + kLine + kGap;
    Band& doc = detail(run, "EXPIRATIONDETAIL", kLine);
    doc.text("?EXP:Document", Rect{docX[0], 0, docX[1] - 30, kLine}, [st] { return clip(st->document.Document.view()); }).fit = true;
    doc.text("?EXP:EFFECTIVEDATE", Rect{docX[1], 0, 850, kLine}, [st] { return listingDate(st->document.EFFECTIVEDATE); });
    doc.text("?EXP:EXPIREDATE", Rect{docX[2], 0, 850, kLine}, [st] { return listingDate(st->document.EXPIREDATE); });
    doc.text("?EXP:Carrier", Rect{docX[3], 0, docX[4] - docX[3] - 30, kLine}, [st] { return clip(st->document.Carrier.view()); }).fit = true;
    doc.text("?EXP:PolicyNumber", Rect{docX[4], 0, docX[5] - docX[4] - 30, kLine}, [st] { return clip(st->document.PolicyNumber.view()); }).fit = true;
    // Set 400 in from the column's edge so that the box stands under the caption rather than at
    // its start.
    doc.checkBox("?EXP:CERTIFICATE", Rect{docX[5] + 400, 20, 120, 120}, [st] { return st->document.CERTIFICATE == 1; });

    Band& deps = detail(run, "DEPENDENTHEADER", 0);
    y = listingHeading(deps, "?DEPENDENTSHEADING", "Dependents", w);
    const int depX[7] = {0, 1300, 1550, 2850, 4000, 4800, 5700};
    const char* depCaptions[7] = {"First Name", "MI", "Last Name", "Relationship", "Birth Date", "SSN", "Comments"};
    for (int k = 0; k < 7; ++k)
        deps.text("?DEPCAPTION" + std::to_string(k + 1), Rect{depX[k], y, (k < 6 ? depX[k + 1] : w) - depX[k] - 30, kLine},
                  std::string(depCaptions[k]));
    deps.height = y + kLine + kGap;
    // One line is the starting height; the comments text makes the band taller or shorter again
    // for each dependant. The other controls keep their place at the top.
    Band& dep = detail(run, "DEPENDENTDETAIL", kLine);
    dep.text("?PREP:FirstName", Rect{depX[0], 0, depX[1] - 30, kLine}, [st] { return clip(st->dependant.FirstName.view()); }).fit = true;
    dep.text("?PREP:MiddleInitial", Rect{depX[1], 0, depX[2] - depX[1] - 30, kLine}, [st] { return clip(st->dependant.MiddleInitial.view()); });
    dep.text("?PREP:LastName", Rect{depX[2], 0, depX[3] - depX[2] - 30, kLine}, [st] { return clip(st->dependant.LastName.view()); }).fit = true;
    dep.text("?PREP:Relationship", Rect{depX[3], 0, depX[4] - depX[3] - 30, kLine}, [st] { return clip(st->dependant.Relationship.view()); }).fit = true;
    dep.text("?PREP:BIRTHDATE", Rect{depX[4], 0, depX[5] - depX[4] - 30, kLine}, [st] { return listingDate(st->dependant.BIRTHDATE); });
    dep.text("?LOC:SSN", Rect{depX[5], 0, depX[6] - depX[5] - 30, kLine}, [st] { return st->dependantSsn; });
    dep.multiLine("?PREP:COMMENTS", Rect{depX[6], 0, w - depX[6], kLine}, [st] { return clip(st->dependant.COMMENTS.view()); });
}

void layoutDirectDeposit(ListingRun& run, const std::shared_ptr<Shown>& st)
{
    const int w = run.width;
    Band& head = detail(run, "DDHEADER", 0);
    int y = listingHeading(head, "?DDHEADING", "Direct Deposit Settings", w);
    head.checkBox("?LOC:DIRECTDEPOSIT", Rect{0, y + 20, 120, 120}, [st] { return st->directDeposit; });
    head.text("?LOC:DIRECTDEPOSIT:TEXT", Rect{160, y, 2600, kLine}, std::string("Use Direct Deposit for This Employee"));
    head.checkBox("?LOC:PRENOTIFICATION", Rect{2900, y + 20, 120, 120}, [st] { return st->preNotification; });
    head.text("?LOC:PRENOTIFICATION:TEXT", Rect{3060, y, 1300, kLine}, std::string("Pre-Notification"));
    head.checkBox("?PRE:DirectDepositFullAmt", Rect{4500, y + 20, 120, 120}, [st] { return st->e.DirectDepositFullAmt == 1; });
    head.text("?PRE:DirectDepositFullAmt:TEXT", Rect{4660, y, 2000, kLine}, std::string("Direct Deposit Full Amount"));
    y += kLine;
    head.text("?PASSWORD:PROMPT", Rect{0, y, 2500, kLine}, std::string("Password for emailed voucher pdf:"));
    head.text("?PASSWORD:MASK", Rect{2550, y, 1200, kLine}, [st] { return st->passwordMask; });
    head.height = y + kLine + kGap;

    Band& accounts = detail(run, "DDACCOUNTHEADER", 0);
    // The first position belongs to the caption "Bank Account Information:" alone; the detail band
    // starts at the second, which leaves the space under that caption empty.
    const int x[6] = {0, 1800, 3900, 5000, 6200, 6800};
    const char* captions[6] = {"Bank Account Information:", "Description", "Routing Number", "Account Number", "Type",
                               "Deposit Net to This Account"};
    for (int k = 0; k < 6; ++k)
        accounts.text("?DDCAPTION" + std::to_string(k + 1), Rect{x[k], 0, (k < 5 ? x[k + 1] : w) - x[k] - 30, kLine},
                      std::string(captions[k]))
            .fit = true;
    accounts.line(0, kLine + 10, w, kLine + 10);
    accounts.height = kLine + 40;
    Band& d = detail(run, "DDDETAIL", kLine);
    d.text("?PRDD:BankName", Rect{x[1], 0, x[2] - x[1] - 30, kLine}, [st] { return clip(st->account.BankName.view()); }).fit = true;
    d.text("?PRDD:Routing", Rect{x[2], 0, x[3] - x[2] - 30, kLine}, [st] { return st->routing; }).fit = true;
    d.text("?PRDD:Account", Rect{x[3], 0, x[4] - x[3] - 30, kLine}, [st] { return st->accountNumber; }).fit = true;
    d.text("?LOC:ACCOUNTTYPE", Rect{x[4], 0, x[5] - x[4] - 30, kLine}, [st] { return st->accountType; });
    d.checkBox("?LOC:USETHISACCOUNT", Rect{x[5] + 250, 20, 120, 120}, [st] { return st->netAccount; });
}

// The three accrual groups of the employee record, vacation first.
struct AccrualFields {
    // The members are filled by position from a braced list, and several neighbours share a type,
    // so swapping two of them would still compile and show figures under the wrong caption. The
    // reference members also need the values they refer to to outlive this object.
    const Str<1>& type;
    double rate;
    const Decimal& frequency;
    const Str<10>& interval;
    Date date;
    double earned;
    const Decimal& limit;
    Byte reset;
    const Decimal &wtdHours, &mtdHours, &wtdDollars, &mtdDollars;
};

} // namespace record_sections

// Must run before the print functions of this run, which find their bands by name and their values
// in the slot. It prints nothing itself.
void layoutListingRecordSections(ListingRun& run)
{
    using namespace record_sections;
    // The bands' values live as long as the bands (the controls hold them) and are fresh for every run.
    auto st = std::make_shared<Shown>();
    // Shares the object between the run and the controls. The print functions write to it through
    // the slot, and the lambdas made below read it.
    run.s.setSlot(st);
    layoutUserFields(run, st);
    layoutHistoryAndNotes(run, st);
    layoutAccruals(run, st);
    layoutTenure(run, st);
    layoutDocumentsAndDependants(run, st);
    layoutDirectDeposit(run, st);
}

void printListingUserFields(ListingRun& run, const PREMP& e)
{
    using namespace record_sections;
    Shown& st = shown(run);
    st.e = e;
    auto cell = [&](int k) {
        // Holds ten fields, so k must be from 1 to 10; a larger number would read past the array.
        // Adding fields 11 to 15 to the export means extending this list first.
        const Str<40>* v[10] = {&e.UD1, &e.UD2, &e.UD3, &e.UD4, &e.UD5, &e.UD6, &e.UD7, &e.UD8, &e.UD9, &e.UD10};
        return std::vector<std::string>{clip(run.prompts[std::size_t(k - 1)]), clip(v[k - 1]->view())};
    };
    // The export carries the first ten fields, four lines deep; fields 11 to 15 only print.
    auto line = [&](std::initializer_list<int> fields) {
        std::vector<std::string> out;
        for (int k : fields) {
            // An empty cell separates the prompt and value pairs but does not lead the line.
            // Fields 1, 5 and 8 make eight cells: prompt, value, blank, prompt, value, blank,
            // prompt, value.
            if (!out.empty())
                out.emplace_back();
            for (std::string& c : cell(k))
                out.push_back(std::move(c));
        }
        return out;
    };
    // The export groups differ from the print: fields 1 to 4 go down the first pair of cells, 5 to
    // 7 down the second and 8 to 10 down the third. Prompts and values are also not cut to the
    // printed lengths.
    emit(run, "DETAILUSERDEFINED",
         {{"___________________ User Defined Fields ____________________"}, line({1, 5, 8}), line({2, 6, 9}),
          line({3, 7, 10}), line({4})});
}

void printListingEmploymentHistory(ListingRun& run, const PREMP& e)
{
    using namespace record_sections;
    // The history carries wages, so without the wage-rate right the whole section is left out,
    // heading and export lines included, rather than masked.
    if (!run.viewWageRates)
        return;
    Shown& st = shown(run);
    Band& band = run.report["EMPHISTORY"];
    auto title = [&] { emit(run, "HISTORYTITLE", {{"________________________ History ___________________________"}}); };
    employeeRows(run, PREH::KEYEMPLOYEEID, e.EmployeeID, title, [&](const PREMPHST& h) {
        st.history = h;
        // Set for each row in both directions because the band is reused; otherwise one row
        // without a wage would hide the prompt for the rows after it. The export line keeps its
        // "New Wage:" cell and amount even at zero, so its columns do not shift.
        band.control("?NEWWAGE:PROMPT")->hidden = h.NEWWAGE.isZero();
        fitToText(band, *band.control("?PREH:MEMO"));
        // The second line has three empty cells so that the memo falls in the fourth, under the
        // description.
        emit(run, "EMPHISTORY",
             {{"Date:", listingDate(h.Date_), "Title:", clip(h.Description.view()), "Type:", clip(h.Type.view()), "New Wage:",
               amountText(h.NEWWAGE), "Entered By:", clip(h.USERID.view())},
              {"", "", "", oneLine(h.MEMO.view())}});
        spacer(run);
    });
}

void printListingNotes(ListingRun& run, const PREMP& e)
{
    using namespace record_sections;
    // Notes follow the same right as the history: a user without it gets neither the notes nor
    // their heading.
    if (!run.viewWageRates)
        return;
    Shown& st = shown(run);
    Band& band = run.report["EMPNOTES"];
    auto title = [&] { emit(run, "NOTESTITLE", {{"_________________________ Notes ____________________________"}}); };
    // The employee number is converted to ULong for this key, whereas the other sections pass it
    // as it stands. employeeRows takes the value's type from the caller and does no conversion of
    // its own.
    employeeRows(run, NOTE::KEYEMPLOYEEID, ULong(e.EmployeeID), title, [&](const NOTES& n) {
        st.note = n;
        // Comes after the copy into Shown, since the height is worked out from the text the
        // control returns at this moment.
        fitToText(band, *band.control("?NOTE:Note"));
        emit(run, "EMPNOTES", {{"Date:", listingDate(n.DATE), "Title:", clip(n.HEADING.view())}, {"", "", "", oneLine(n.NOTE.view())}});
        spacer(run);
    });
}

void printListingAccruals(ListingRun& run, const PREMP& e)
{
    using namespace record_sections;
    Shown& st = shown(run);
    // Printed for an employee without any accrual too, who then gets three "No ... Accrual
    // Defined" lines below it.
    emit(run, "VACSICKPENTITLE", {{"________________________ " + clip(run.accrualsHeading) + " ___________________________"}});
    // Stands in when the run has no prior record, so the year-to-date figures come from an empty
    // record instead of a null pointer.
    static const PRPRIOR none{};
    const PRPRIOR& prior = run.prior ? *run.prior : none;
    // These local values must stay declared ahead of groups, whose entries hold references to them
    // while the loop runs.
    const Decimal vacFrequency = e.VacFrequency, sickFrequency = e.SickFrequency, penFrequency = e.PenFrequency;
    const Decimal vacWtdH = e.WTDVacHours, vacMtdH = e.MTDVacHours, vacWtdD = e.WTDVacDollars, vacMtdD = e.MTDVacDollars;
    const Decimal sickWtdH = e.WTDSickHours, sickMtdH = e.MTDSickHours, sickWtdD = e.WTDSickDollars, sickMtdD = e.MTDSickDollars;
    const Decimal penWtdH = e.WTDPenHours, penMtdH = e.MTDPenHours, penWtdD = e.WTDPenDollars, penMtdD = e.MTDPenDollars;
    const Decimal vacLimit = e.VACLIMIT, sickLimit = e.SICKLIMIT, penLimit = e.PENLIMIT;
    const AccrualFields groups[3] = {
        {e.VacType, e.VacRate, vacFrequency, e.VacInterval, e.VACDATE, e.VacEarned, vacLimit, e.VACRESET, vacWtdH, vacMtdH, vacWtdD, vacMtdD},
        {e.SickType, e.SickRate, sickFrequency, e.SickInterval, e.SICKDATE, e.SickEarned, sickLimit, e.SICKRESET, sickWtdH, sickMtdH, sickWtdD, sickMtdD},
        {e.PenType, e.PenRate, penFrequency, e.PenInterval, e.PENDATE, e.PenEarned, penLimit, e.PENRESET, penWtdH, penMtdH, penWtdD, penMtdD},
    };
    const Decimal ytdHours[3] = {prior.YTDVacHoursUser, prior.YTDSickHoursUser, prior.YTDPenHoursUser};
    const Decimal ytdDollars[3] = {prior.YTDVacDollarsUser, prior.YTDSickDollarsUser, prior.YTDPenDollarsUser};
    const std::string titles[3] = {run.vacationAccrual, run.sickAccrual, run.pensionAccrual};
    const std::string bare[3] = {run.vacationTitle, run.sickTitle, run.pensionTitle};
    const char* bands[3] = {"VACATION", "SICKPAY", "PENSION"};
    for (std::size_t k = 0; k < 3; ++k) {
        const AccrualFields& g = groups[k];
        // The rate alone decides whether a group is shown; a limit or earned total with a zero
        // rate does not print. The group's entry in Shown may then still hold an earlier
        // employee's values, which do no harm as its band is skipped.
        if (g.rate == 0) {
            st.noAccrual = "No " + clip(bare[k]) + " Accrual Defined";
            emit(run, "NOVACSICKPEN", {{st.noAccrual}});
            continue;
        }
        AccrualShown& a = st.accruals[k];
        a.title = titles[k];
        // Type "H" accrues by the hour; any other value, a blank one included, is described as by
        // the dollar.
        a.description = DescribeAccrualMethod(g.rate, g.type.view() == "H" ? "Hour" : "Dollar", g.frequency, g.interval.view());
        a.date = g.date;
        a.earned = g.earned;
        a.limit = g.limit;
        a.reset = g.reset == 1;
        a.wtdHours = g.wtdHours, a.mtdHours = g.mtdHours, a.ytdHours = ytdHours[k];
        a.wtdDollars = g.wtdDollars, a.mtdDollars = g.mtdDollars, a.ytdDollars = ytdDollars[k];
        emit(run, bands[k],
             {{clip(a.title)},
              {clip(a.description)},
              {"Next Accrual Date:", listingDate(a.date)},
              {"Currently Earned:", trim(format(a.earned, "@n-15.2"))},
              {"Limit:", amountText(a.limit)},
              {a.reset ? "Reset Balance to Zero = TRUE" : "Reset Balance to Zero = FALSE"},
              {"Taken:", "Week to Date", "Month to Date", "Year to Date"},
              {"Hours:", amountText(a.wtdHours), amountText(a.mtdHours), amountText(a.ytdHours)},
              {"Dollars:", amountText(a.wtdDollars), amountText(a.mtdDollars), amountText(a.ytdDollars)}});
    }
}

void printListingTenure(ListingRun& run, const PREMP& e)
{
    using namespace record_sections;
    Shown& st = shown(run);
    st.e = e;
    // Sets, so several checks for one period count once. Two checks ending 15 January and one
    // ending 31 January of the same year make 2 pay periods and 1 month.
    std::set<Date> endDates;
    // Keyed by year and month together, so January of two different years counts as two months.
    std::set<std::pair<int, int>> months;
    Decimal hours;
    eachRow<PRTRANS>(run.s, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) {
        // A voided check and its reversal (each marked) together count for nothing.
        if (t.Voided != 0)
            return;
        // A row without a period end date adds no period and no month, but its hours still go into
        // the total below.
        if (t.PeriodEndDate) {
            endDates.insert(t.PeriodEndDate);
            months.insert({t.PeriodEndDate.year(), t.PeriodEndDate.month()});
        }
        hours = hours + t.RegHours.value() + t.OvtHours.value() + t.PremiumHours.value();
    }, e.EmployeeID);
    st.payPeriods = long(endDates.size());
    st.monthsPaid = long(months.size());
    st.hoursWorked = hours;
    // An unset or future hire date gives empty text here. Without this test elapsedText would turn
    // the zero result into "0 Months", which is meant for a recent hire.
    st.elapsed = e.HireDate && e.HireDate <= run.s.clock().today() ? elapsedText(elapsedSinceHire(e.HireDate, run.s.clock().today()))
                                                                   : std::string();
    // The second line has six empty cells, which puts the remark in the seventh, under "Pay
    // Periods:".
    emit(run, "TENURE",
         {{"Hire Date:", listingDate(e.HireDate), "Time Elapsed Since Hire Date:", "", st.elapsed, "", "Pay Periods:",
           std::to_string(st.payPeriods), "Months Worked:", std::to_string(st.monthsPaid), "Hours Worked:", amountText(hours)},
          {"", "", "", "", "", "", "May be inaccurate if pay records have been purged"}});
}

void printListingDocuments(ListingRun& run, const PREMP& e)
{
    using namespace record_sections;
    Shown& st = shown(run);
    // The blank line belongs to the heading, so an employee without documents gets neither.
    auto header = [&] {
        spacer(run);
        emit(run, "EXPIRATIONHEADER",
             {{"______________________ Documents _________________________"},
              {"Document Name", "Effective Date", "Expiration Date", "Administrative Agency", "Document Number", "Document On file"}});
    };
    employeeRows(run, EXP::KEYEMPLOYEEID, e.EmployeeID, header, [&](const EXPIRE& x) {
        st.document = x;
        // The "X" follows the same test as the band's check box, CERTIFICATE equal to 1, so the
        // print and the export agree.
        emit(run, "EXPIRATIONDETAIL",
             {{clip(x.Document.view()), listingDate(x.EFFECTIVEDATE), listingDate(x.EXPIREDATE), clip(x.Carrier.view()),
               clip(x.PolicyNumber.view()), x.CERTIFICATE == 1 ? "X" : ""}});
    });
}

void printListingDependants(ListingRun& run, const PREMP& e)
{
    using namespace record_sections;
    Shown& st = shown(run);
    Band& band = run.report["DEPENDENTDETAIL"];
    auto header = [&] {
        spacer(run);
        emit(run, "DEPENDENTHEADER",
             {{"______________________ Dependents __________________________"},
              {"First Name", "MI", "Last Name", "Relationship", "Birth Date", "SSN", "Comments"}});
    };
    employeeRows(run, PREP::KEYEMPLOYEEID, e.EmployeeID, header, [&](const PREMPDEP& d) {
        st.dependant = d;
        // Worked out once for each dependant, before printing, because the band's control and the
        // export cell both use it.
        st.dependantSsn = listingSsn(run, d.SSN.view());
        fitToText(band, *band.control("?PREP:COMMENTS"));
        emit(run, "DEPENDENTDETAIL",
             {{clip(d.FirstName.view()), clip(d.MiddleInitial.view()), clip(d.LastName.view()), clip(d.Relationship.view()),
               listingDate(d.BIRTHDATE), st.dependantSsn, oneLine(d.COMMENTS.view())}});
    });
}

void printListingDirectDeposit(ListingRun& run, const PREMP& e)
{
    using namespace record_sections;
    Shown& st = shown(run);
    st.e = e;
    // DirectDeposit holds more than yes or no: 1 is direct deposit, 2 is direct deposit with
    // pre-notification, and any other value shows both boxes unticked.
    st.directDeposit = e.DirectDeposit == 1 || e.DirectDeposit == 2;
    st.preNotification = e.DirectDeposit == 2;
    // The password is never shown; a set one shows as a mask (the field holds only a marker anyway).
    st.passwordMask = clip(e.VoucherPassword.view()).empty() ? std::string() : std::string("********");
    const bool full = e.DirectDepositFullAmt == 1;
    // Printed whether or not direct deposit is in use; the account heading below it appears only
    // when there are account rows.
    emit(run, "DDHEADER",
         {{"______________________ Direct Deposit Settings _________________________"},
          {"Use Direct Deposit for This Employee:  " + yesNo(st.directDeposit), "", "", "", "",
           "Pre-Notification:  " + yesNo(st.preNotification), "", "", "Direct Deposit Full Amount:  " + yesNo(full), "", "", "",
           "Password for voucher pdf:  " + st.passwordMask}});
    // The field is text, so it is turned into a number once here and compared with the RECORDID of
    // each account row.
    const unsigned long long netAccount = accountId(e.DirectDepAccountNumber.view());
    auto header = [&] {
        emit(run, "DDACCOUNTHEADER",
             {{"Bank Account Information:", "", "", "Description", "", "Routing Number", "", "Account Number", "", "Type",
               "Deposit Net to This Account"}});
    };
    employeeRows(run, PRDD::KEYEMPLOYEEID, e.EmployeeID, header, [&](const PRDDEP& d) {
        st.account = d;
        // The test for zero keeps an employee who names no account, or whose text is no number,
        // from matching a row by accident. Otherwise "125" marks the row whose RECORDID is 125.
        st.netAccount = netAccount != 0 && netAccount == d.RECORDID;
        // A code other than "C" or "S" leaves the type empty in both the band and the export.
        st.accountType = d.TYPE.view() == "C" ? "Checking" : d.TYPE.view() == "S" ? "Savings" : "";
        st.routing = listingAccount(run, d.Routing.view());
        st.accountNumber = listingAccount(run, d.Account.view());
        emit(run, "DDDETAIL",
             {{"", "", "", clip(d.BankName.view()), "", st.routing, "", st.accountNumber, "", st.accountType, "",
               st.netAccount ? "X" : ""}});
    });
}

} // namespace tespr::employeelists
