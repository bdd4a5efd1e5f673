// Form BA-6a, the address report: every employee hired in the definition's year, with his mailing address
// and his hire date as the date the address takes effect, fifteen to a landscape page.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/railroad/BoardDrawing.h"
#include "reports/railroad/RailroadForms.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace ba6aform {

using board::caption;
using board::head;
using board::field;
using report::Band;
using report::BandKind;
using report::Rect;

// One printed row, with its texts already cut to length. The rows are filled by position in
// PrintFormBA6a, so the order of these members must match the order of the values there; all are
// strings, and the compiler would not notice a swap.
struct Line {
    std::string ssn, name, address1, address2, city, state, zip, effective;
};

// The fields read d, company and line at the time a band prints, so these are filled after
// construction and before the first row. The lambdas hold this, which ties them to this one
// object.
struct Layout {
    PRLIMITS d;
    std::string company;
    const Line* line = nullptr;
    // Fifteen ruled rows of 0.188 inch under the header: the form's body of 3 inches from 3.4 inches down.
    report::Report report{report::Paper::letter(), Rect{500, 250, 10000, 3150 + 3000}, true};

    Layout()
    {
        report.defaultFont = report::Font{"Arial", 8};
        Band& h = report.addBand("HEADER", BandKind::PageHeader, 3150);
        board::landscapeHeading(h, "OMB NO. 3220-0008", "FORM BA-6 ADDRESS REPORT",
                                "The information on this report is used to mail the yearly certificates of service and "
                                "compensation to the employees.  Failure to report can result in penalties.");
        caption(h, 0, 900, "1a. CORPORATE NAME OF EMPLOYER", 6);
        field(h, "?COMPANYNAME", Rect{0, 1020, 4000, 150}, [this] { return company; });
        caption(h, 4200, 900, "1b. OTHER NAME, IF ANY", 6);
        caption(h, 7500, 900, "2. EMPLOYER BA NO.", 6);
        field(h, "?PRLIM:JobFrom", Rect{7500, 1020, 1400, 150}, [this] { return clip(d.JobFrom.view()); });
        // Top edge shared by all the column headings. The numbers in brackets in the headings are
        // character positions: 46-75 for the first address line is a width of 30.
        const int y = 1400;
        head(h, 0, y, 950, "3. SOCIAL SECURITY NO. (1-9)");
        head(h, 1000, y, 2250, "4. EMPLOYEE NAME (10-45)");
        head(h, 3300, y, 1850, "5a. STREET ADDRESS LINE 1 (46-75)");
        head(h, 5200, y, 1850, "5b. STREET ADDRESS LINE 2 (76-105)");
        head(h, 7100, y, 1250, "6. CITY (106-125)");
        head(h, 8400, y, 450, "7. STATE (126-127)", 3);
        head(h, 8900, y, 450, "8. ZIP (128-132)", 3);
        head(h, 9400, y, 600, "9. DATE EFFECTIVE (145-152)", 3);
        caption(h, 0, 3000, "Form BA-6a (01-08)", 6);

        // Fifteen rows use 15 * 188 = 2820 of the body's 3000. A sixteenth would come to 3008,
        // just too much, so even a small cut in this height changes the rows per page.
        Band& b = report.addBand("LINE", BandKind::Detail, 188);
        field(b, "?PRE:SSN", Rect{0, 0, 950, 150}, [this] { return line->ssn; });
        field(b, "?LOC:EMPLOYEENAME", Rect{1000, 0, 2250, 150}, [this] { return line->name; });
        field(b, "?PRE:Address1", Rect{3300, 0, 1850, 150}, [this] { return line->address1; });
        field(b, "?PRE:Address2", Rect{5200, 0, 1850, 150}, [this] { return line->address2; });
        field(b, "?PRE:City", Rect{7100, 0, 1250, 150}, [this] { return line->city; });
        field(b, "?PRE:State", Rect{8400, 0, 450, 150}, [this] { return line->state; });
        field(b, "?PRE:Zip", Rect{8900, 0, 450, 150}, [this] { return line->zip; });
        field(b, "?EFFECTIVEDATE", Rect{9400, 0, 600, 150}, [this] { return line->effective; });
    }
};

} // namespace ba6aform

// Collects the rows in one walk over the employees by name and prints them afterwards. Layout and
// rows are declared outside the callback, which works on them by reference while the report runs.
void PrintFormBA6a(Session& s)
{
    using namespace ba6aform;
    Layout layout;
    std::vector<Line> lines;
    printRailroadBoardForm(s, layout.report, {"PrintFormBA6a", "Form BA-6a.pdf"},
                           [&](report::ReportFrame& frame, const PRLIMITS& d) {
                               layout.d = d;
                               // Without a company record the name stays empty and the report
                               // still prints.
                               if (const auto sys = companyOnFile(s))
                                   layout.company = clip(sys->COMPANYNAME.view());
                               Alias<PREMP> e(s);
                               set(e, PRE::KEYEMPLOYEENAME);
                               while (next(e) == err::None) {
                                   // Hired in the year, whatever his status now; a rehire is not a hire.
                                   if (e.HireDate.isNull() || e.HireDate.year() != d.W2YEAR)
                                       continue;
                                   const Date h = e.HireDate;
                                   char effective[16];
                                   // Month, day and year as eight digits without separators, the
                                   // width of positions 145-152: March 5, 2024 becomes 03052024.
                                   // With the closing zero that takes 9 of the 16 characters.
                                   std::snprintf(effective, sizeof effective, "%02d%02d%04d", h.month(), h.day(), h.year());
                                   // The cuts of the address parts follow the positions in the
                                   // headings: 30 for each street line, 20 for the city and 5 for
                                   // the ZIP, so 12345-6789 is shown as 12345. The state is not
                                   // cut here.
                                   lines.push_back({board::ssn(e.SSN),
                                                    cutTo(board::reportName(e.LastName.view(), e.FirstName.view(),
                                                                            e.Middle.view()), 40),
                                                    cutTo(clip(e.Address1.view()), 30),
                                                    cutTo(clip(e.Address2.view()), 30), cutTo(clip(e.City.view()), 20),
                                                    clip(e.State.view()), cutTo(clip(e.Zip.view()), 5), effective});
                               }
                               // Comes after the walk because layout.line points at elements of
                               // the vector, and a later push_back could move them.
                               board::printLines(frame, lines, layout.line);
                           });
}

} // namespace tespr
