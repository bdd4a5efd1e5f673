// The body the two WC audits by employee share (pay-period weeks and calendar months): the date window of
// the definition, the walk over the posted lines with the family's selection, one entry per code, state and
// employee, and the printing of code groups, employee blocks, subtotals and grand totals. The weekly and the
// monthly report give their columns, their filing rule and their few different texts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "reports/wcaudit/WcAudit.h"

namespace tespr::wcemployee {

inline constexpr int kMaxColumns = 13;
// The five rows of an employee block, in print order.
enum Row { Regular, Overtime, Hours, Gross, WcGross, kRows };

// Kept in cents: every figure is a sum of two-place line fields (hours and amounts), so whole cents add
// exactly, and an entry stays small however many a large company has.
struct Figures {
    std::array<std::array<long long, kMaxColumns>, kRows> cents{};
    Decimal at(int row, int column) const { return Decimal::fromParts(cents[std::size_t(row)][std::size_t(column)], 2); }
    void add(int row, int column, long long c) { cents[std::size_t(row)][std::size_t(column)] += c; }
    // A figure's cents, rounded to two places.
    static long long centsOf(const Decimal& v) { return static_cast<long long>(v.rescale(2).mantissa()); }
    Decimal total(int row, int columns) const;
    bool add(const Figures& other, int columns);
};

// One code, state and employee: the code group by its number (the group keeps the texts once) and the
// employee by number (the run keeps the name once), so that an entry is little more than its figures.
struct Entry {
    std::uint32_t group = 0;
    int employee = 0;
    Figures figures;
};

// The date window the definition asks for: fiscal periods and dates (their union), else the posted checks.
// `paymentStart`: with "Apply ... to Payment Dates" the fallback start is the first check date (weekly);
// the monthly report always takes a pay-period end date.
struct DateWindow {
    Date start, end;
};
DateWindow auditWindow(Session& s, const WcLimits& d, bool paymentStart);

// What differs between the weekly and the monthly report.
struct Layout {
    std::string procedure;            // "PrintWCAuditEmployee"
    int columns = 13;
    int walkLead = 6;                 // days before the start the walk begins
    bool paymentStart = true;         // see auditWindow
    std::string periodCaption;        // "Pay Period End Date" / "Month Ending"
    std::string subtotalPrefix;       // "Subtotals for " / "Subtotal for "
    std::size_t headingWidth = 100;   // WCIDDESC
    bool stateInSubtotal = true;      // the subtotal caption carries the state code
    std::array<std::string, kRows> subtotalLabels;   // printed labels of the subtotal and grand rows
    bool expandedGrandRows = true;    // the wider grand gross rows for a million and more
    // Column dates from the window (WK1..); the column of a line's period end date, or -1 for none.
    std::function<std::vector<Date>(Session&, const WcLimits&, const DateWindow&)> columnDates;
    std::function<int(const std::vector<Date>&, Date)> column;
};

// The whole report procedure on the audit frame.
void runEmployeeAudit(Session& s, const Layout& layout);

// The weekly columns: WK1 is the first check on or after the start (its check date with payment dates,
// else its period end); with no such check the start date itself. Each further column 7 days later.
std::vector<Date> weeklyColumns(Session& s, const WcLimits& d, const DateWindow& w);
int weeklyColumn(const std::vector<Date>& wk, Date d);
// The monthly columns: the last days of twelve calendar months from the start's month.
std::vector<Date> monthEnds(Date start);
int monthColumn(const std::vector<Date>& wk, Date d);

} // namespace tespr::wcemployee
