// What the two month-end union reports share: a union transaction's check, table, union and employee read
// for it (each blank and "not found" when missing, never the previous transaction's), the definition's
// selection of union transactions, a check's rates and its wages on one union table, and the parameter
// lines. The Union Detail Report and the Union Labor Summary differ only where their rules say so.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/report/Frame.h"
#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRUNTRAN.h"

namespace tespr {

class Session;

// The rows a union transaction stands on.
struct UnionTransactionRows {
    PRTRANS check{};
    PRUNTABL table{};
    PREMP employee{};
    bool checkFound = false, tableFound = false, employeeFound = false;
    long unionNumber = 0;       // the table's PRUT:UNIONID read as a number; 0 without a table
};
UnionTransactionRows rowsOfUnionTransaction(Session& s, const PRUNTRAN& u);

// The union a table belongs to: its ten characters of digits read as a number.
long unionOfTable(const PRUNTABL& t);

// How a report reads the definition's bounds and its date basis.
enum class MonthEndReport { Detail, Summary };

// The definition's selection of union transactions: unions (range or list), tables, employees (range or
// list), the check's dates, and the executive right. A transaction whose check is missing has no date, so
// a date range leaves it out; one whose table is missing has no union, so a union range or list does. A
// void's reversal is tested by the dates of the check it turns round, so both stay or go together.
class MonthEndSelection {
public:
    MonthEndSelection(Session& s, const PRLIMITS& d, MonthEndReport report);
    bool passes(const PRUNTRAN& u, const UnionTransactionRows& rows) const;
    bool checkDates() const { return checkDates_; }

private:
    Session& s_;
    PRLIMITS d_;
    bool checkDates_ = false;
    bool excludeExecutives_ = false;
    long long tableTo_ = 0;
    Date dateTo_{};
};

// A check's rates as the union reports key their lines: each the absolute value of its earnings over its
// hours (0 without hours); when all three are 0, the regular rate is the gross pay over the regular hours.
struct CheckRates {
    double regular = 0, overtime = 0, premium = 0;
};
CheckRates checkRates(const PRTRANS& t);

// A check's wages on one union table: its distribution lines charged to the table. A line with hour-class
// earnings adds them with their hours (premium into overtime unless premium is tracked); another line adds
// its amount to the regular earnings, and its regular hours only where the report counts them.
struct TableWages {
    Decimal regHours, ovtHours, premHours, regEarnings, ovtEarnings, premEarnings;
    Decimal earnings() const { return regEarnings + ovtEarnings + premEarnings; }
};
TableWages tableWages(Session& s, ULong trans, UShort table, bool premium, bool amountLineHours);

// Whether the company tracks premium hours as their own class (SYS:TRACKPREMIUM).
bool tracksPremium(Session& s);

// The definition's parameter lines, 100 characters each, in the reports' order.
std::vector<std::string> monthEndParameterLines(Session& s, const PRLIMITS& d, MonthEndReport report);

// A list's parameter line held in 100 characters: past 99 it is cut before the first blank from position
// 90 to 100 and "..." follows; without such a blank it stays as it is.
std::string cutListLine(const std::string& text);

// ---- The frame both reports run in ----

// Runs `work` on the month-end definition whose id REPORTFILTER holds, in the report frame: the preview
// question and the previewer unless the print menu sent this print straight to the printer, and the
// union transactions counted for "Nothing to Print...". `work` gets the definition as stored.
void runMonthEndReport(Session& s, report::Report& r, const std::string& title,
                       const std::function<void(report::ReportFrame&, PRLIMITS&)>& work);

// What both write before their lines: EXPORTME cleared, the export's company name, title, an empty line and
// the report's heading lines, and the definition's parameter lines in LIMIT1 and on. Answers the company name.
std::string startMonthEndExport(Session& s, report::ReportFrame& f, const PRLIMITS& d, MonthEndReport report,
                                const std::string& title, const std::vector<std::vector<std::string>>& headings);

// The top of both page headers (company, title, run date and time, the union heading shown above the
// columns) and the footer (page number, parameter lines in three columns of four, the site's message).
// The bound texts live as long as the report.
void monthEndPageTop(report::Band& header, const std::string& title, const std::string& company, const Date& runDate,
                     const Time& runTime, const std::string& unionName);
void monthEndFooter(Session& s, report::Report& r);

// The line height of the month-end reports' bands.
inline constexpr int kMonthEndLine = 167;

} // namespace tespr
