// Form BA-11, the report of gross earnings of the Board's sample: every employee whose social security
// number ends in 30, with the year's gross by quarter or for the year from the employee's year figures.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/railroad/RailroadDefinitions.h"
#include "reports/railroad/BoardDrawing.h"
#include "reports/railroad/RailroadForms.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace ba11form {

using report::Align;
using report::Band;
using report::BandKind;
using report::Rect;

using board::amount;
using board::caption;
using board::head;
using board::field;
using board::ssn;

// One printed row, held as ready text and amounts, so no employee record has to be current while
// the band prints. The four amounts are the quarters in order, or the year's gross in the first
// slot with the other three left at their default.
struct Line {
    std::string ssn, name;
    std::array<RRAmount, 4> amount{};
};

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

// The constructor only places the fields. Their lambdas read d, company and line when a band
// prints, so all three must be filled before that. The lambdas hold this, so a Layout must stay
// where it was built: a copy's fields would still read the original.
struct Layout {
    PRLIMITS d;
    std::string company;
    const Line* line = nullptr;
    // Fifteen ruled rows of 0.219 inch under the header: the form's body of 3.302 inches.
    report::Report report{report::Paper::letter(), Rect{500, 250, 10000, 3470 + 3302}, true};

    Layout()
    {
        report.defaultFont = report::Font{"Arial", 8};
        Band& h = report.addBand("HEADER", BandKind::PageHeader, 3470);
        board::landscapeHeading(h, "OMB NO. 3220-0132", "REPORT OF GROSS EARNINGS",
                                "The information on this report is used to estimate the gross earnings of railroad "
                                "employees; the Board's sample is every employee whose social security number ends in 30.");
        caption(h, 0, 900, "1. YEAR", 6);
        field(h, "?YEAR", Rect{0, 1020, 800, 150}, [this] { return std::to_string(d.W2YEAR); });
        caption(h, 1000, 900, "2. EMPLOYER BA NO.", 6);
        field(h, "?PRLIM:JobFrom", Rect{1000, 1020, 1400, 150}, [this] { return clip(d.JobFrom.view()); });
        caption(h, 2600, 900, "3. PAGE NO.", 6);
        h.pageText("?PAGE", Rect{2600, 1020, 1200, 150},
                   [](int n, int of) { return std::to_string(n) + " of " + std::to_string(of); });
        caption(h, 4000, 900, "4. TYPE OF REPORT", 6);
        field(h, "?PRLIM:LABELFORMAT", Rect{4000, 1020, 1200, 150}, [this] { return clip(d.LABELFORMAT.view()); });
        caption(h, 5400, 900, "5a. NAME OF EMPLOYER", 6);
        field(h, "?COMPANYNAME", Rect{5400, 1020, 3000, 150}, [this] { return company; });
        caption(h, 8600, 900, "5b. OTHER NAME, IF ANY", 6);
        head(h, 0, 1400, 950, "6. EMPLOYEE SOCIAL SECURITY NUMBER");
        head(h, 1000, 1400, 2150, "7. EMPLOYEE NAME");
        caption(h, 3200, 1400, "8. GROSS EARNINGS", 6);
        // The months step by 560 from 3200, so "(l) December" starts at 3200 + 560 * 11 = 9360.
        // The quarter captions below use the same start and step as the AMOUNT8 fields, so a
        // change to one spacing must be made to the other.
        for (int m = 0; m < 12; ++m)
            caption(h, 3200 + 560 * m, 1560, std::string("(") + char('a' + m) + ") " + kMonths[m], 5);
        const char* quarters[4] = {"1st QUARTER", "2nd QUARTER", "3rd QUARTER", "4th QUARTER"};
        for (int q = 0; q < 4; ++q)
            caption(h, 3200 + 560 * q, 1700, quarters[q], 5);
        caption(h, 3200, 1840, "ANNUAL", 5);
        caption(h, 0, 3300, "Form BA-11 (01-08)", 6);

        // Fifteen rows take 15 * 219 = 3285 of the body's 3302; a sixteenth would need 3504 and
        // goes to the next page.
        Band& b = report.addBand("LINE", BandKind::Detail, 219);
        field(b, "?PRE:SSN", Rect{0, 0, 950, 150}, [this] { return line->ssn; });
        field(b, "?NAME", Rect{1000, 0, 2150, 150}, [this] { return line->name; });
        for (int k = 0; k < 4; ++k)
            field(b, "?AMOUNT8" + std::string(1, char('A' + k)), Rect{3200 + 560 * k, 0, 540, 150},
                  [this, k] { return amount(line->amount[std::size_t(k)]); }, Align::Right);
    }
};

} // namespace ba11form

void PrintFormBA11(Session& s)
{
    using namespace ba11form;
    // The Board's figures are kept by quarter and for the year: a monthly report cannot be made.
    {
        // This read serves only the check of the report type. If the definition is not found the
        // check is passed over, and the form below goes on with the definition that is handed to
        // its callback.
        Alias<PRLIMITS> d(s);
        d.LimitID = static_cast<ULong>(std::strtoul(clip(s.REPORTFILTER).c_str(), nullptr, 10));
        if (get(d, PRLIM::KEYLIMITID) == err::None && clip(d.LABELFORMAT.view()) == "Monthly") {
            message(s, "Form BA-11 can be reported by quarter or for the year only: the year figures hold no "
                       "monthly earnings.  Choose \"Quarterly\" or \"Annual\" as the type of the report.",
                    "Form BA-11", Icon::Exclamation);
            // Set before the return, so the session carries the response although nothing was laid
            // out or printed.
            s.GLOBALRESPONSE = 2;
            return;
        }
    }
    // Both live outside the callback because its lambda takes them by reference, and layout.line
    // points into lines while rows print.
    Layout layout;
    std::vector<Line> lines;
    const auto result = printRailroadBoardForm(
        s, layout.report,
        {"PrintFormBA11", "Form BA-11.pdf", std::string("No employees were found with a SSN ending in '30'")},
        [&](report::ReportFrame& frame, const PRLIMITS& d) {
            layout.d = d;
            if (const auto sys = companyOnFile(s))
                layout.company = clip(sys->COMPANYNAME.view());
            const bool annual = clip(d.LABELFORMAT.view()) == "Annual";
            Alias<PREMP> e(s);
            set(e, PRE::KEYEMPLOYEENAME);
            while (next(e) == err::None) {
                // The remainder takes the sign of the number, so a negative SSN is turned positive
                // first: -123456730 % 100 would give -30 and miss the sample.
                if ((e.SSN < 0 ? -e.SSN : e.SSN) % 100 != 30)
                    continue;
                // The year's figures are looked up by employee and year, so both key fields are
                // set before the get. An employee without a record for the year gets no row at
                // all, while one whose figures are zero is still listed.
                Alias<PRPRIOR> p(s);
                p.EmployeeID = e.EmployeeID;
                p.EarningsYear = d.W2YEAR;
                if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
                    continue;
                Line l;
                l.ssn = ssn(e.SSN);
                l.name = cutTo(board::reportName(e.LastName.view(), e.FirstName.view(), e.Middle.view()), 50);
                if (annual)
                    l.amount[0] = p.YTDFedGrossUser.value();
                else
                    l.amount = {p.Q1FedGrossUser, p.Q2FedGrossUser, p.Q3FedGrossUser, p.Q4FedGrossUser};
                lines.push_back(l);
            }
            // Rows are printed only after the walk has finished: a push_back can move the vector's
            // elements and would leave a pointer to an earlier row dangling.
            board::printLines(frame, lines, layout.line);
        });
    // The sheet that follows marks that the sample held no one.
    if (result == report::FrameResult::Empty)
        specSheetMarks(s).iam2 = "X";
}

} // namespace tespr
