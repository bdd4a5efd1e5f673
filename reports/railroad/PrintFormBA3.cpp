// Form BA-3, the annual report of creditable compensation: one line per employee with compensation in the
// year, fifteen to a landscape page, each page with the record count and the totals of all lines.
#include <string>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/railroad/BA3Figures.h"
#include "reports/railroad/BoardDrawing.h"
#include "reports/railroad/RailroadForms.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

// Caps each month by itself and then adds, so a low month never makes up for a high one: with a
// limit of 1000, months of 1200 and 800 give 1000 + 800 = 1800, not 2000. A limit of 0 means no
// cap. A negative month is added as it is and lowers the sum.
Decimal monthlyCapped(const std::array<RRAmount, 12>& months, const Decimal& limit)
{
    Decimal sum;
    for (const auto& m : months)
        sum = sum + (!limit.isZero() && m.value() > limit ? limit : m.value());
    return sum;
}

// Works out every line and total of the form before anything prints. For each employee with a year
// record it walks his paid checks, and for each check its detail lines, gathering pay by month,
// service months and a pay rate. The limits are applied afterwards, and the employee is kept only
// if some compensation remains. The totals are built from the kept lines alone, so they agree with
// the record count.
BA3Figures BA3YearFigures(Session& s, const PRLIMITS& d)
{
    BA3Figures f;
    Decimal ssLimit, t2Limit;
    {
        // Without a SYSTEMS record both limits stay at zero, which the tests below take as no
        // limit.
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        if (next(sys) == err::None) {
            ssLimit = sys.SSLIMIT.value();
            t2Limit = sys.T2EMPLELIMIT.value();
        }
    }
    const int year = d.W2YEAR;
    // The definition's fields are put to this form's own use: FPFROM is the cap on the daily rate,
    // while REFFROM and REFTO are the monthly caps of items 8a and 8b.
    const Decimal dailyLimit(static_cast<long long>(d.FPFROM));
    Alias<PREMP> e(s);
    set(e, PRE::KEYEMPLOYEENAME);
    while (next(e) == err::None) {
        Alias<PRPRIOR> p(s);
        p.EmployeeID = e.EmployeeID;
        p.EarningsYear = static_cast<UShort>(year);
        // Only the presence of the year record matters here, none of its amounts is read. An
        // employee without one is left out even if he has checks in the year.
        if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
            continue;
        BA3Employee q;
        q.id = e.EmployeeID;
        Decimal rate;
        for (auto& t : walk(s, PRTR::KEYEMPLOYEEID).where(&PRTRANS::EmployeeID, Condition::Eq, e.EmployeeID)) {
            // The date of the check decides the year and month of the pay, not the dates worked:
            // work of late March on an April check is April's compensation.
            if (t.Paid == 0 || t.CheckDate.year() != year)
                continue;
            q.month[std::size_t(t.CheckDate.month() - 1)] += t.GrossPay.value();
            // Starts again with each check that counts, so what remains after the walk is the
            // highest line rate of the last such check, not the highest of the year.
            rate = Decimal(0);
            for (auto& line : walk(s, PRDET::KEYTRANSID).where(&PRDETAIL::TransID, Condition::Eq, t.TransID)) {
                // Service in a month of the earnings year only: a line of last year's work marks nothing.
                // December counts only on a December check.
                const int m = line.Date_.month();
                // A flag is set rather than counted up, so several lines in one month still make
                // one service month. The month comes from the line's own date: a November line on
                // a December check marks November.
                if (line.Date_.year() == year && (m != 12 || t.CheckDate.month() == 12))
                    q.service[std::size_t(m - 1)] = 1;
                const Decimal r = Decimal::fromDouble(line.RegRate, 2);
                if (r > rate)
                    rate = r;
            }
        }
        // The same twelve months give both items; only the monthly cap differs.
        q.a8 = monthlyCapped(q.month, d.REFFROM.value());
        q.b8 = monthlyCapped(q.month, d.REFTO.value());
        // No usable rate on the last check, or no check at all, falls back to the rate in the
        // employee's record.
        if (rate.isZero())
            rate = Decimal::fromDouble(e.RegularRate, 2);
        // A day is taken as 8 hours: a rate of 25.50 gives 204.00, which a daily limit of 200
        // brings down to 200.
        Decimal daily = rate * Decimal(8);
        // A limit of 0 is no limit, as for items 8a and 8b.
        if (!dailyLimit.isZero() && daily > dailyLimit)
            daily = dailyLimit;
        q.rate12 = daily;
        for (auto m : q.service)
            q.serviceMonths += m;
        // Items 11a and 11b cap the year's sum, not the single months. With 1500 in each of twelve
        // months, a monthly cap of 1000 gives 12000 for item 8, while a yearly limit of 15000
        // turns the gross of 18000 into 15000 for item 11.
        Decimal gross;
        for (const auto& m : q.month)
            gross = gross + m.value();
        q.ytdGross = gross;
        q.a11 = !ssLimit.isZero() && gross > ssLimit ? ssLimit : gross;
        q.b11 = !t2Limit.isZero() && gross > t2Limit ? t2Limit : gross;
        // This test comes before the totals and the push_back, so a dropped employee is in neither
        // the sums nor the count. Service months alone do not keep him on the report.
        if (q.a8.isZero() && q.b8.isZero() && q.a11.isZero() && q.b11.isZero())
            continue;
        f.total8a += q.a8.value();
        f.total8b += q.b8.value();
        f.total11a += q.a11.value();
        f.total11b += q.b11.value();
        f.employees.push_back(q);
    }
    return f;
}

namespace ba3form {

using report::Align;
using report::Band;
using report::BandKind;
using report::Rect;

using board::amount;
using board::caption;
using board::head;
using board::field;
using board::ssn;

// Letters repeat (J stands for months 1, 6 and 7), so the field names below add the month number
// to stay distinct.
const char* const kLetters = "JFMAMJJASOND";

// Holds the figures together with the report that prints them. The field lambdas keep this and
// pointers into f, so the object must not be copied or moved once built. print() expects d to be
// set already.
struct Layout {
    BA3Figures f;
    PRLIMITS d;
    std::string company, name, ssnText;
    const BA3Employee* line = nullptr;
    // The height fixes the fifteen lines to a page: header 3150, footer 1900 and 15 * 188 = 2820
    // make 7870 of the 8000, and a sixteenth line would need 8058. A change to one band's height
    // has to keep this sum in mind.
    report::Report report{report::Paper::letter(), Rect{250, 250, 10500, 8000}, true};

    Layout()
    {
        report.defaultFont = report::Font{"Arial", 8};
        Band& h = report.addBand("HEADER", BandKind::PageHeader, 3150);
        caption(h, 9000, 0, "FORM APPROVED", 6);
        caption(h, 9000, 110, "OMB NO. 3220-0008", 6);
        caption(h, 3800, 0, "UNITED STATES OF AMERICA", 8, true);
        caption(h, 3800, 140, "RAILROAD RETIREMENT", 8, true);
        caption(h, 3300, 300, "ANNUAL REPORT OF CREDITABLE COMPENSATION", 11, true);
        caption(h, 3200, 500, "(SEE INSTRUCTIONS FOR COMPLETING AND MAILING THIS FORM ON REVERSE SIDE)", 6);
        caption(h, 0, 650, "The information contained in this report, which is required by law under Section 9 of the "
                           "Railroad Retirement Act (RRA) and Section 6 of the Railroad Unemployment Insurance Act (RUIA), "
                           "is needed to pay RRA and RUIA benefits.", 6);
        caption(h, 0, 760, "This report is due at the Railroad Retirement Board by no later than the last day of "
                           "February.  Failure to report or the making of a false or fraudulent report can result in "
                           "criminal prosecution or civil penalties, or both.", 6);
        caption(h, 0, 870, "FORM G-440, REPORT SPECIFICATIONS SHEET, MUST ACCOMPANY THIS FORM.", 7, true);
        caption(h, 0, 1050, "1. YEAR", 6);
        field(h, "?YEAR", Rect{0, 1170, 800, 150}, [this] { return std::to_string(d.W2YEAR); });
        caption(h, 1000, 1050, "2. EMPLOYER BA NO.", 6);
        field(h, "?PRLIM:JobFrom", Rect{1000, 1170, 1400, 150}, [this] { return clip(d.JobFrom.view()); });
        caption(h, 2600, 1050, "3. PAYROLL NO.", 6);
        // A payroll number of 0 is shown as blank.
        field(h, "?PRLIM:FPTO", Rect{2600, 1170, 1000, 150}, [this] { return d.FPTO ? std::to_string(d.FPTO) : ""; });
        caption(h, 3800, 1050, "4. PAGE NO.", 6);
        h.pageText("?PAGE", Rect{3800, 1170, 1200, 150},
                   [](int n, int of) { return std::to_string(n) + " of " + std::to_string(of); });
        caption(h, 5200, 1050, "5a. CORPORATE NAME OF EMPLOYER", 6);
        field(h, "?COMPANY", Rect{5200, 1170, 3000, 150}, [this] { return company; });
        caption(h, 8400, 1050, "5b. OTHER NAME, IF ANY", 6);
        const int y = 1500;
        head(h, 0, y, 850, "6. SOCIAL SECURITY NUMBER");
        head(h, 900, y, 2050, "7. EMPLOYEE NAME (Last Name; First Name; and Middle Initial");
        head(h, 3000, y, 1650, "8. RUIA COMPENSATION", 1);
        head(h, 3000, y + 150, 750, "a. CREDITABLE AMOUNT");
        head(h, 3800, y + 150, 850, "b. MAXIMUM BENEFIT AMOUNT");
        head(h, 4700, y, 2150, "9. CREDITABLE SERVICE MONTHS", 1);
        for (int m = 0; m < 12; ++m)
            caption(h, 4700 + 180 * m, y + 150, std::string(1, kLetters[m]), 6);
        head(h, 6900, y, 380, "10. TOTAL SM");
        head(h, 7300, y, 2650, "11. RRA COMPENSATION", 1);
        head(h, 7300, y + 150, 650, "a. TIER I");
        head(h, 8000, y + 150, 650, "b. TIER II");
        head(h, 8700, y + 150, 650, "C. MISCELLANEOUS");
        head(h, 9400, y + 150, 550, "d. SICK PAY");
        head(h, 10000, y, 500, "12. DAILY PAY RATE", 3);
        caption(h, 0, y + 400, "For RRB Use Only   21-29   30-65   66-72   75-81   84-95   96-97   98-105   108-115   "
                               "118-122   125-132   135-142", 6);

        Band& b = report.addBand("LINE", BandKind::Detail, 188);
        field(b, "?PRE:SSN", Rect{0, 0, 850, 150}, [this] { return ssnText; });
        field(b, "?PRE:FullName", Rect{900, 0, 2050, 150}, [this] { return name; });
        field(b, "?AMOUNT8A", Rect{3000, 0, 750, 150}, [this] { return amount(line->a8); }, Align::Right);
        field(b, "?AMOUNT8B", Rect{3800, 0, 800, 150}, [this] { return amount(line->b8); }, Align::Right);
        for (int m = 0; m < 12; ++m)
            field(b, "?LOC:" + std::string(1, kLetters[m]) + std::to_string(m + 1), Rect{4700 + 180 * m, 0, 170, 150},
                  [this, m] { return line->service[std::size_t(m)] ? std::string("1") : std::string(); });
        // No service months prints as a blank, like the unmarked months beside it.
        field(b, "?TOTALSM", Rect{6900, 0, 300, 150},
              [this] { return line->serviceMonths ? std::to_string(line->serviceMonths) : std::string(); }, Align::Right);
        field(b, "?AMOUNT11A", Rect{7300, 0, 650, 150}, [this] { return amount(line->a11); }, Align::Right);
        field(b, "?AMOUNT11B", Rect{8000, 0, 650, 150}, [this] { return amount(line->b11); }, Align::Right);
        field(b, "?AMOUNT11C", Rect{8700, 0, 650, 150}, [this] { return amount(line->c11); }, Align::Right);
        field(b, "?AMOUNT11D", Rect{9400, 0, 550, 150}, [this] { return amount(line->d11); }, Align::Right);
        field(b, "?AMOUNT12", Rect{10000, 0, 500, 150}, [this] { return amount(line->rate12); }, Align::Right);

        Band& foot = report.addBand("FOOTER", BandKind::PageFooter, 1900);
        caption(foot, 0, 100, "13.  RECORD COUNT", 7);
        // Read when the footer prints, so each page shows the count of the whole report and not of
        // the lines printed so far.
        field(foot, "?RECORDCOUNT", Rect{0, 250, 800, 150}, [this] { return std::to_string(f.employees.size()); });
        caption(foot, 1200, 100, "14. Enter the compensation total amounts below.  Include a decimal point and two "
                                 "digits representing cents ($$$$$$.\u00a2\u00a2)", 7);
        // The array is local to the constructor, but the pointers in it lead to members of f. They
        // stay good when print() assigns new figures to f, because the assignment fills the same
        // object.
        const std::array<std::pair<const char*, const RRAmount*>, 6> totals{{
            {"8a   RUIA Creditable Amount", &f.total8a},
            {"8b   RUIA Maximum Benefit Amount", &f.total8b},
            {"11a   RRA Tier I", &f.total11a},
            {"11b   RRA Tier II", &f.total11b},
            {"11c   RRA Miscellaneous", &f.total11c},
            {"11d   RRA Sick Pay", &f.total11d},
        }};
        for (std::size_t i = 0; i < totals.size(); ++i) {
            // Three totals to a row: number 4, item 11c, lands at x = 1200 + 1 * 3000 = 4200 and y
            // = 300 + 350 = 650, with its amount 150 lower.
            const int x = 1200 + int(i % 3) * 3000, ty = 300 + int(i / 3) * 350;
            caption(foot, x, ty, totals[i].first, 7);
            // The lambda takes the pointer itself by value; a reference to the array's entry would
            // dangle after the constructor.
            const RRAmount* v = totals[i].second;
            field(foot, "?TOTAL" + std::to_string(i), Rect{x, ty + 150, 1500, 150}, [v] { return amount(*v); });
        }
        caption(foot, 0, 1700, "Form BA-3 (01-08)", 6);
    }

    // All figures are complete before the first LINE is printed, since the footer of page one
    // already needs the totals and the count of all employees.
    void print(Session& s, report::ReportFrame& frame)
    {
        if (const auto sys = companyOnFile(s))
            company = clip(sys->COMPANYNAME.view());
        f = BA3YearFigures(s, d);
        for (const BA3Employee& e : f.employees) {
            Alias<PREMP> emp(s);
            emp.EmployeeID = static_cast<UShort>(e.id);
            // An employee who cannot be read again keeps his line with blank name and number, so
            // the printed lines still match the totals.
            const bool found = get(emp, PRE::KEYEMPLOYEEID) == err::None;
            const std::string middle = trim(emp.Middle.view());
            // Only the first letter of the middle name is shown, as the heading of item 7 asks.
            name = found ? clip(emp.LastName.view()) + ", " + clip(emp.FirstName.view()) + " " + middle.substr(0, middle.empty() ? 0 : 1)
                         : std::string();
            ssnText = found ? ssn(emp.SSN) : std::string();
            // The LINE fields read through this pointer, so it has to be set before the print
            // call. It points into f.employees, which must not change during the loop.
            line = &e;
            frame.print("LINE");
        }
    }
};

} // namespace ba3form

// The layout is built before the call and outlives it, as its report is handed over by reference
// to its fields. The callback copies the definition in first, because print() takes the year and
// the limits from it.
void PrintFormBA3(Session& s)
{
    ba3form::Layout layout;
    printRailroadBoardForm(s, layout.report, {"PrintFormBA3", "Form BA-3.pdf"},
                           [&](report::ReportFrame& frame, const PRLIMITS& d) {
                               layout.d = d;
                               layout.print(s, frame);
                           });
}

} // namespace tespr
