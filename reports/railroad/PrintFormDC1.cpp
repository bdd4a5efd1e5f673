// Form DC-1, the employer's quarterly report of contributions, with its detail listing: the quarter's
// checks by the fiscal period they were paid in, per employee and month, and the contribution at the
// company's unemployment contribution rate.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/railroad/BoardDrawing.h"
#include "reports/railroad/DC1Figures.h"
#include "reports/railroad/RailroadForms.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

// Gives "Lee, Ann M." for a middle name of Marie, and "Lee, Ann" when there is none; the test on
// the trimmed middle name keeps a lone period from being added.
std::string dc1Name(const std::string& last, const std::string& first, const std::string& middle)
{
    std::string name = clip(last) + ", " + clip(first);
    const std::string m = trim(middle);
    if (!m.empty())
        name += " " + m.substr(0, 1) + ".";
    return name;
}

std::array<std::string, 3> dc1Address(const std::string& line1, const std::string& line2, const std::string& city,
                                      const std::string& state, const std::string& zip)
{
    const std::string l1 = clip(line1), l2 = clip(line2);
    const std::string cityLine = clip(city) + ", " + clip(state) + " " + clip(zip);
    if (!l1.empty() && !l2.empty())
        return {l1, l2, cityLine};
    if (!l1.empty())
        return {l1, cityLine, ""};
    if (!l2.empty())
        return {l2, cityLine, ""};
    return {cityLine, "", ""};
}

// Hands over the company's fields as plain strings; the other overload clips their padding.
std::array<std::string, 3> dc1Address(const SYSTEMS& company)
{
    return dc1Address(std::string(company.ADDRESS1.view()), std::string(company.Address2.view()),
                      std::string(company.CITY.view()), std::string(company.STATE.view()), std::string(company.ZIP.view()));
}

// Gathers the quarter in one pass over the checks. The fiscal periods are read first, as they
// decide which checks count and in which month. The checks are then summed per employee, the
// contribution is worked out from their subject wages, and names, totals and order come last. A
// quarter without matching periods or checks gives an empty list.
DC1Figures DC1QuarterFigures(Session& s, int quarter, int year)
{
    DC1Figures f;
    // The fiscal periods of the quarter and year, each with the calendar month it starts in.
    std::map<UShort, int> periodMonth;
    {
        Alias<GLFISCAL> p(s);
        setStored(On<GLFISCAL>(p));
        // The year is tested on the period's end date, but the month kept is the one it starts in.
        // Periods that start and end on the same day are left out, so checks paid in them are not
        // counted.
        while (next(p) == err::None)
            if (p.EndDate.year() == year && p.Quarter == quarter && p.StartDate != p.EndDate)
                periodMonth[p.FiscalPeriod] = p.StartDate.month();
    }
    // Every check paid in one of them, whatever its state: a void and its reversal add nothing together.
    std::map<long, std::size_t> at;
    // The whole check file is read in stored order, as the period paid in is the only test. Every
    // check in the map's periods counts, with no look at its own date.
    Alias<PRTRANS> t(s);
    setStored(On<PRTRANS>(t));
    while (next(t) == err::None) {
        const auto period = periodMonth.find(t.FPPaid);
        if (period == periodMonth.end())
            continue;
        // The next free index is offered for the employee. A new id takes it, and the push_back
        // must follow at once to make it valid; a known id leaves the map unchanged and returns
        // its earlier index. So the first employee gets 0, the next new one 1, and a later check
        // of the first finds 0 again.
        auto [it, added] = at.emplace(long(t.EmployeeID), f.employees.size());
        if (added)
            f.employees.push_back({.id = long(t.EmployeeID)});
        // Taken only after the push_back, which may move the elements. For the same reason the map
        // holds indexes and not pointers.
        DC1Employee& e = f.employees[it->second];
        const int m = period->second;
        // The month's place within its quarter: April gives 0, May 1 and June 2. Slot 3 of the
        // arrays holds the quarter's total.
        const int column = (m == 1 || m == 4 || m == 7 || m == 10) ? 0 : (m == 2 || m == 5 || m == 8 || m == 11) ? 1 : 2;
        e.gross[std::size_t(column)] += t.GrossPay.value();
        e.subject[std::size_t(column)] += t.FUTAWages.value();
        e.gross[3] += t.GrossPay.value();
        e.subject[3] += t.FUTAWages.value();
        // Only the subject wages go into the contribution; gross wages appear in the listing
        // alone.
        f.columnC += t.FUTAWages.value();
    }
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) == err::None)
        f.columnD = sys.FEDUNEMPRATE.value();
    // The rate is a percentage, hence the division by 100. It is done once, after the
    // multiplication, so the result is brought to cents only at the end: 125000.00 at 0.60 gives
    // 75000 / 100 = 750.00.
    f.columnE = div(f.columnC.value() * f.columnD.value(), Decimal(100), 2);

    // Names, the listing order and the totals.
    for (DC1Employee& e : f.employees) {
        Alias<PREMP> emp(s);
        emp.EmployeeID = static_cast<UShort>(e.id);
        if (get(emp, PRE::KEYEMPLOYEEID) == err::None) {
            e.name = cutTo(dc1Name(std::string(emp.LastName.view()), std::string(emp.FirstName.view()),
                                   std::string(emp.Middle.view())), 50);
            // Each name at its full width, so "Lee" sorts before "Leeds" whatever the first names.
            e.sort = upper(emp.LastName.padded()) + upper(emp.FirstName.padded()) + upper(emp.Middle.padded());
        }
        // An id without an employee record gets a blank name, never another employee's.
        for (std::size_t k = 0; k < 4; ++k) {
            // Outside the test for the employee's record, so wages under an id without a record
            // are still in the totals, and the quarter's subject total agrees with column C of the
            // form.
            f.grossTotal[k] += e.gross[k].value();
            f.subjectTotal[k] += e.subject[k].value();
        }
    }
    // Sorting has to wait until the checks are read, because the map's indexes no longer fit
    // afterwards. Employees without a record have an empty sort text and come first; equal names
    // keep the order in which their first checks were met.
    std::stable_sort(f.employees.begin(), f.employees.end(),
                     [](const DC1Employee& a, const DC1Employee& b) { return a.sort < b.sort; });
    return f;
}

namespace dc1form {

using report::Align;
using report::Band;
using report::BandKind;
using report::Rect;

using board::caption;
using board::head;
using board::field;

// The picture pads to a fixed width, and the trim removes the padding so that right alignment
// works on the digits alone.
std::string shown(const Decimal& v) { return trim(format(v, "@n-15.2")); }

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char* const kOrdinal[4] = {"1st", "2nd", "3rd", "4th"};

// One report with two designs: a form that fills the first page, and a listing with its own header
// and page numbers. The constructor places both, with the listing's header and footer shut;
// print() opens them once the form is out. The field lambdas keep this and pointers into f, so the
// object must not be copied or moved.
struct Layout {
    DC1Figures f;
    PRLIMITS d;
    std::string company, phone, quarterYear, listingQuarter, started;
    std::array<std::string, 3> address, monthCaption;
    const DC1Employee* line = nullptr;
    // The area is the full sheet without margins, so the form's positions are measured from the
    // edge of the paper.
    report::Report report{report::Paper::letter(), report::Rect{0, 0, 8500, 11000}};
    // Set by listing() and kept so that print() can open the header later.
    Band* header = nullptr;

    Layout()
    {
        report.defaultFont = report::Font{"Arial", 8};
        formPage();
        listing();
    }

    void formPage()
    {
        // As high as the page area itself, 11000, so the form fills its page alone. It fits only
        // while the page header and footer have a height of 0.
        Band& b = report.addBand("FORM", BandKind::Detail, 11000);
        caption(b, 6800, 300, "FORM APPROVED", 7);
        caption(b, 6800, 420, "O.M.B. NO. 3220-0012", 7);
        caption(b, 3000, 300, "UNITED STATES OF AMERICA", 8, true);
        caption(b, 3000, 430, "RAILROAD RETIREMENT BOARD", 8, true);
        caption(b, 2700, 560, "UNDER THE RAILROAD UNEMPLOYMENT INSURANCE ACT", 8);
        caption(b, 2400, 700, "EMPLOYER\u2019S QUARTERLY REPORT OF CONTRIBUTIONS", 11, true);
        caption(b, 2900, 880, "This Report is Required By Law-20 C.F.R 345-5", 7);
        caption(b, 1600, 1000, "READ THE INSTRUCTIONS ON THE REVERSE SIDE OF THIS FORM BEFORE PREPARING THIS REPORT", 7,
                true);
        caption(b, 500, 1200, "EMPLOYER NUMBER", 6);
        field(b, "?PRLIM:JobFrom", Rect{500, 1330, 1800, 150}, [this] { return clip(d.JobFrom.view()); });
        caption(b, 2500, 1200, "CALENDAR QUARTER AND YEAR", 6);
        field(b, "?QUARTERYEAR", Rect{2500, 1330, 1800, 150}, [this] { return quarterYear; });
        caption(b, 500, 1550, "NAME AND ADDRESS OF EMPLOYER", 6);
        field(b, "?SYS:COMPANYNAME", Rect{500, 1680, 3800, 150}, [this] { return company; });
        // The address lines stand at 1810, 1940 and 2070. Blank ones are already at the end, so no
        // gap shows between them.
        for (int i = 0; i < 3; ++i)
            field(b, "?ADDRESSBLOC" + std::to_string(i + 1), Rect{500, 1810 + 130 * i, 3800, 150},
                  [this, i] { return address[std::size_t(i)]; });
        caption(b, 5000, 1200, "Check appropriate box for report status/method of payment", 6);
        const char* boxes[3] = {"Final Report", "Check/Money Order", "Electronic"};
        // The boxes are drawn empty; nothing from the definition marks them.
        for (int i = 0; i < 3; ++i) {
            b.box(Rect{5000, 1350 + 170 * i, 130, 130});
            caption(b, 5200, 1350 + 170 * i, boxes[i], 7);
        }
        caption(b, 5000, 1900, "All employers must return original Form DC-1 to:", 6);
        caption(b, 5000, 2020, "U.S. RAILROAD RETIREMENT BOARD", 7, true);
        caption(b, 5000, 2140, "CHIEF FINANCIAL OFFICER", 7);
        caption(b, 5000, 2260, "P.O. BOX 979304, ST. LOUIS, MO 63197-9000", 7);

        // The table's rows and headings are placed relative to this, so they move together when it
        // changes; the texts below the table have fixed positions.
        const int top = 2600;
        const std::array<int, 6> colX{500, 2400, 3400, 4400, 5900, 6900};
        b.box(Rect{500, top, 7500, 4400}, std::nullopt, true);
        head(b, 2400, top + 40, 950, "MONTH  BA-4  PREPARED (a)", 3);
        head(b, 3400, top + 40, 950, "YEAR  ADJUSTED (b)", 3);
        head(b, 4400, top + 40, 1450, "AMOUNT OF COMPENSATION SUBJECT TO CONTRIBUTION (c)", 3);
        head(b, 5900, top + 40, 950, "CONTRIBU- TION RATE (d)", 3);
        head(b, 6900, top + 40, 1050, "AMOUNT OF CONTRIBUTION DUE (COL. (c) X COL. (d)) (e)", 3);
        (void)colX;
        // Places one line of the table. A null pointer for c or e leaves that column without a
        // field, and rate is set only for the line that shows the percentage. The field lambdas
        // copy the pointers, since the parameters are gone by the time the form prints; what they
        // point to are members of f.
        auto row = [&](int y, const char* text, const std::string& use, const RRAmount* c, bool rate,
                       const RRAmount* e) {
            caption(b, 560, y, text, 7);
            if (c)
                field(b, "?" + use + "C", Rect{4400, y, 1400, 150}, [c] { return shown(*c); }, Align::Right);
            if (rate)
                field(b, "?COLUMND", Rect{5900, y, 900, 150}, [this] { return trim(format(f.columnD.value(), "@n6.2")) + "%"; },
                      Align::Right);
            if (e)
                field(b, "?" + use + "E", Rect{6900, y, 1050, 150}, [e] { return shown(*e); }, Align::Right);
        };
        row(top + 500, "1. CURRENT REPORTING PERIOD", "COLUMN", &f.columnC, true, &f.columnE);
        row(top + 900, "2. Compensation Adjustments reported on Form BA-4.", "LINE2", nullptr, false, nullptr);
        caption(b, 560, top + 1030, "ATTENTION:   Attach a copy of Form BA-4 when reporting compensation "
                                    "adjustments on Form BA-4.", 6);
        row(top + 1400, "3. Total", "COLUMNTOTAL3", &f.columnC, false, &f.columnE);
        row(top + 1800, "4. Corrections to prior Form DC-1 (indicate quarter and year)", "LINE4", nullptr, false,
            nullptr);
        row(top + 2600, "5. Total", "COLUMNTOTAL5", &f.columnC, false, &f.columnE);
        row(top + 3000, "6a. Interest/Penalties (I/P) (Indicate Quarter/Year)", "LINE6A", nullptr, false, nullptr);
        row(top + 3400, "6b. I/P Total", "LINE6B", nullptr, false, nullptr);
        row(top + 3800, "7. Report Total", "REPORTTOTAL", nullptr, false, &f.columnE);
        caption(b, 560, 7150, "8. AMOUNT OF REMITTANCE     Check or money order should be made payable to the U.S. "
                              "Railroad Retirement Board", 7);
        field(b, "?REMITTANCEAMOUNT", Rect{6900, 7150, 1050, 150}, [this] { return shown(f.columnE); }, Align::Right);
        caption(b, 560, 7400, "9. For Railroad Retirement Board (RRB) Use Only:", 7);
        caption(b, 560, 7800, "PREPARER\u2019S NAME (Print)", 6);
        field(b, "?PRLIM:NameFrom", Rect{560, 7930, 3500, 150}, [this] { return clip(d.NameFrom.view()); });
        caption(b, 5000, 7800, "TELEPHONE NO.", 6);
        field(b, "?SYS:PHONE", Rect{5000, 7930, 2000, 150}, [this] { return phone; });
        caption(b, 560, 8200, "I CERTIFY THAT I HAVE EXAMINED THIS REPORT, INCLUDING ANY ACCOMPANYING STATEMENTS, AND", 6);
        caption(b, 560, 8300, "TO THE BEST OF MY KNOWLEDGE AND BELIEF IT IS TRUE, CORRECT AND COMPLETE. I UNDERSTAND THAT", 6);
        caption(b, 560, 8400, "KNOWINGLY MAKING A FALSE STATEMENT OR REPRESENTATION OR CONCEALING A MATERIAL FACT", 6);
        caption(b, 560, 8500, "IS A VIOLATION OF FEDERAL LAW PUNISHABLE BY FINE, IMPRISONMENT, OR BOTH.", 6);
        caption(b, 560, 8900, "SIGNATURE", 6);
        caption(b, 560, 9000, "(OFFICER AS PER INSTRUCTIONS ON REVERSE)", 6);
        caption(b, 3800, 8900, "TITLE", 6);
        field(b, "?PRLIM:NameTo", Rect{3800, 9030, 2500, 150}, [this] { return clip(d.NameTo.view()); });
        caption(b, 6500, 8900, "DATE", 6);
        // An empty date has day number 0 and is left blank rather than sent through the date
        // picture.
        field(b, "?PRLIM:DATEFROM", Rect{6500, 9030, 1200, 150},
              [this] { return d.DATEFROM.dayNumber() == 0 ? std::string() : trim(format(d.DATEFROM, "@d1")); });
        caption(b, 560, 10400, "FORM DC-1 (4-03) DESTROY PRIOR EDITIONS", 6);
    }

    // Places the listing's four bands. LINE and TOTALS print only when asked for by name, but a
    // page header and footer belong to every page, so these two start with height 0 and hidden
    // controls to keep them off the form.
    void listing()
    {
        // The listing's header: nothing of it on the form page.
        header = &report.addBand("HEADER", BandKind::PageHeader, 0);
        Band& h = *header;
        field(h, "?COMPANY", Rect{500, 500, 4000, 150}, [this] { return company; });
        field(h, "?STARTED", Rect{6000, 500, 2000, 150}, [this] { return started; }, Align::Right);
        field(h, "?TITLE", Rect{500, 680, 5000, 170}, [this] { return "DC-1 Detail Listing - " + listingQuarter; })
            .font.bold = true;
        caption(h, 500, 1000, "Employee");
        caption(h, 500, 1130, "ID");
        caption(h, 1000, 1130, "Name");
        // Each group is 1250 wide and holds two columns of 600 with a gap of 20. The last starts
        // at 3000 + 3 * 1250 = 6750 and ends at 6750 + 620 + 600 = 7970, just inside the rule
        // above the totals, which ends at 8000.
        for (int k = 0; k < 4; ++k) {
            const int x = 3000 + 1250 * k;
            field(h, "?MONTHCAPTION" + std::to_string(k + 1), Rect{x, 1000, 1200, 150},
                  [this, k] { return k < 3 ? monthCaption[std::size_t(k)] : std::string("Quarter Total"); }, Align::Center);
            head(h, x, 1130, 600, "Gross Wages", 1, 7);
            head(h, x + 620, 1130, 600, "Subject Wages", 1, 7);
        }
        // Must stay after the last control is added to the header; one added later would not be
        // hidden and could show on the form page.
        for (auto& c : h.controls())
            c.hidden = true;

        Band& line = report.addBand("LINE", BandKind::Detail, 170);
        // The local band hides the member of the same name, so the lambdas need this->line to
        // reach the employee.
        field(line, "?EQEMPLOYEEID", Rect{500, 0, 450, 150}, [this] { return std::to_string(this->line->id); }, Align::Right);
        field(line, "?EQEMPLOYEENAME", Rect{1000, 0, 1950, 150}, [this] { return this->line->name; });
        Band& totals = report.addBand("TOTALS", BandKind::Detail, 300);
        totals.line(500, 30, 8000, 30);
        caption(totals, 1000, 80, "Totals:", 8, true);
        // One loop fills both bands, so each total stands exactly under its column.
        for (int k = 0; k < 4; ++k) {
            const int x = 3000 + 1250 * k;
            field(line, "?GROSS" + std::to_string(k + 1), Rect{x, 0, 600, 150},
                  [this, k] { return board::amount(this->line->gross[std::size_t(k)]); }, Align::Right);
            field(line, "?SUBJECT" + std::to_string(k + 1), Rect{x + 620, 0, 600, 150},
                  [this, k] { return board::amount(this->line->subject[std::size_t(k)]); }, Align::Right);
            field(totals, "?GROSSTOTAL" + std::to_string(k + 1), Rect{x, 80, 600, 150},
                  [this, k] { return board::amount(f.grossTotal[std::size_t(k)]); }, Align::Right);
            field(totals, "?SUBJECTTOTAL" + std::to_string(k + 1), Rect{x + 620, 80, 600, 150},
                  [this, k] { return board::amount(f.subjectTotal[std::size_t(k)]); }, Align::Right);
        }
        // The page number's position at 10500 is only a starting value; print() moves it into the
        // band when the footer gets its height.
        Band& footer = report.addBand("FOOTER", BandKind::PageFooter, 0);
        footer.pageNumberText("?PAGE", Rect{7000, 10500, 1000, 150}, [](int n) { return "Page " + std::to_string(n); })
            .hidden = true;
    }

    // Fills the texts that do not depend on the checks. It needs d to be set, as the quarter and
    // year come from there.
    void texts(Session& s)
    {
        if (const auto sys = companyOnFile(s)) {
            company = clip(sys->COMPANYNAME.view());
            address = dc1Address(*sys);
            phone = cutTo(clip(sys->PHONE.view()), 14);
        }
        // The test protects the array indexes as well: outside 1 to 4 the quarter texts and month
        // captions stay empty. Quarter 3 gives q = 2, so the months are kMonths[6] to kMonths[8],
        // July to September, under "3rd Quarter".
        if (d.QUARTER >= 1 && d.QUARTER <= 4) {
            const int q = d.QUARTER - 1;
            for (int k = 0; k < 3; ++k)
                monthCaption[std::size_t(k)] = kMonths[3 * q + k];
            listingQuarter = std::string(kOrdinal[q]) + " Quarter " + std::to_string(d.W2YEAR);
            quarterYear = std::string(kOrdinal[q]) + " QTR - " + std::to_string(d.W2YEAR);
        }
        // Taken once and kept as text, so every page of the listing carries the same date and
        // time.
        started = trim(format(s.clock().today(), "@d1")) + " " + trim(format(s.clock().clock(), "@t3"));
    }

    // The order of the steps matters. Texts and figures come first because the fields read them
    // while printing, then the form, and only then are the header and footer opened for the
    // listing.
    void print(Session& s, report::ReportFrame& frame)
    {
        texts(s);
        f = DC1QuarterFigures(s, d.QUARTER, d.W2YEAR);
        frame.print("FORM");
        // The listing's pages: its header and page number shown from here on.
        header->height = 1400;
        // Undoes the hiding in listing(), now that the form page has been printed.
        for (auto& c : header->controls())
            c.hidden = false;
        // The footer is found by its kind, as only the header is kept in a member.
        for (auto* band : report.bands())
            if (band->kind() == BandKind::PageFooter) {
                // The page number above the quarter inch at the foot a printer does not print.
                band->height = 600;
                for (auto& c : band->controls()) {
                    c.hidden = false;
                    // Now measured from the top of the 600 high band; the old value of 10500 would
                    // lie far outside it.
                    c.rect.y = 50;
                }
            }
        // The listing starts on a fresh page, the first one laid out with the new header and
        // footer heights.
        frame.newPage();
        board::printLines(frame, f.employees, line);
        // Asked for even when the quarter has no employees. Header and footer leave 11000 - 1400 -
        // 600 = 9000 for the rows: after 51 rows of 170, or 8670, the 300 for the totals still
        // fit, but after 52 rows, or 8840, they need another page.
        frame.print("TOTALS");
    }
};

} // namespace dc1form

// The layout is declared before the call and lives until it returns, since the report and its
// fields belong to it. The definition is copied in before print(), which takes the quarter and
// year from that copy.
void PrintFormDC1(Session& s)
{
    dc1form::Layout layout;
    printRailroadBoardForm(s, layout.report, {"PrintFormDC1", "Form DC-1.pdf"},
                           [&](report::ReportFrame& frame, const PRLIMITS& d) {
                               layout.d = d;
                               layout.print(s, frame);
                           });
}

} // namespace tespr
