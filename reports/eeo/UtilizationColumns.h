// The figures of one line of the utilization reports (a code, a total) and the columns they print in:
// hours of men and women in all and in the four minority groups, veterans' hours, the minority and female
// shares and the employee counts, shared by the combined and the overtime-apart reports.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/report/Report.h"
#include "platform/runtime/Decimal.h"
#include "reports/eeo/EeoSelection.h"

namespace tespr::eeo {

struct Figures {
    std::array<Decimal, 2> all{};                       // [0] men, [1] women
    std::array<std::array<Decimal, 2>, 4> group{};      // African American, Hispanic, Asian, Native American
    std::array<Decimal, 2> veteran{};
    std::array<long long, 2> employees{}, minorities{};
    Decimal minorityShare, femaleShare;

    // The hours of a classed entry; none for an entry without a valid sex.
    void addHours(const Classed& c, const Decimal& hours, bool veterans = true);
    // One employee of the line; none without a valid sex.
    void countEmployee(const Classed& c);
    void computeShares();
    // The shares' rule: parts over the whole, times 100, to two places; 0 for no hours.
    static Decimal share(const Decimal& part, const Decimal& whole);
};

// The column positions of the landscape utilization page (code, description and the eighteen figures).
struct UtilizationColumns {
    static constexpr int kLine = 150;
    static constexpr int kCode = 0, kDescription = 620;
    static int figureX(int i);          // i from 0: twelve hours, two shares, four counts
    static int figureWidth(int i);
};

// The page header (company, run date and time, title, column headings) and the page footer (page number,
// parameter lines, footer message) of the utilization reports, on `r`.
void utilizationHeader(report::Report& r, const std::string& company, const std::string& title,
                       const std::array<std::string, 5>& headings, const Date& runDate, const Time& runTime,
                       bool veterans = true);
void utilizationFooter(Session& s, report::Report& r);
// The eighteen figure controls of a band bound to `f`: `totals` prints zero hours and counts (blank else).
void figureControls(report::Band& band, const Figures& f, int y, bool totals, bool veteranBlankWhenZero = false);

// The six heading lines of the export.
std::vector<std::vector<std::string>> exportHeadings(const std::string& company, const std::string& title,
                                                     const std::array<std::string, 5>& headings);
// The eighteen figure cells of a line of the export.
std::vector<std::string> exportFigures(const Figures& f);

} // namespace tespr::eeo
