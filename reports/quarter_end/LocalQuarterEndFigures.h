// The figures of the local quarter-end report, gathered apart from its printing so that they can be
// checked on their own: per state, every selected locality's employees with their local gross wages and
// local withholding of the year, the quarter (or fiscal range) and the month. Internal to
// reports/quarter_end and its tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class Session;
struct PRLIMITS;
struct PREMP;

// One employee in one locality of one state (the report's EMQ entry).
struct LocalFigures {
    std::string STATEID, LOCALID, STATENAME;
    std::string LOCALITY;       // "(PDX) Portland"
    std::string localName;      // "Portland", for its totals line
    std::string EMPLOYEENAME;   // "Last, First Middle[, Suffix]"
    std::uint32_t EMPLOYEEID = 0;
    std::int32_t SSN = 0;
    Decimal YTDLOCALGROSS, QTDLOCALGROSS, MTDLOCALGROSS;
    Decimal YTDTAX, QTDTAX, MTDTAX;

    bool allZero() const;
};

// One state of the report: its title, whether any of its localities is selected (it then has export
// headings even with no employee), and its employees in gathering order.
struct LocalStateFigures {
    std::string stateId, stateName, title;
    bool localitySelected = false;
    std::vector<LocalFigures> EMQ;
};

// How the definition's period reads: the parameter line for a fiscal range or the current month ("Period:
// ..." / "Periods: ... to ..."), the label the titles use, and the dates a fiscal range covers.
struct LocalPeriod {
    std::string limitLine;
    std::string quarterLabel;
    Date rangeStart, rangeEnd, yearStart;
    int yearFirstPeriod = 0;
    bool known = true;          // false: a fiscal period of the range is not on file
};
// Reads the definition's period (current month: the current fiscal period; fiscal range: its two periods and
// the year's first period). The row in memory takes the current period for the current month.
LocalPeriod localPeriod(Session& s, PRLIMITS& definition);

// Whether an employee passes the definition's selection; the name is the one the local report compares.
using LocalEmployeeTest = std::function<bool(const PREMP& employee, std::string_view name)>;

// Every state of the definition with its figures, in state order; `selected` decides which employees are
// gathered. Nothing is gathered for the current month.
std::vector<LocalStateFigures> gatherLocalFigures(Session& s, const PRLIMITS& definition, const LocalPeriod& period,
                                                  const LocalEmployeeTest& selected);

// Whether the per-year row of the employee, locality and year has quarters that do not add up to its year
// (the mark "*" on the employee's line).
bool localQuartersDisagree(Session& s, std::uint32_t employee, std::string_view locality, int year);

// The report (PRINTLOCALENDOFQUARTER@F): the definition whose id is in REPORTFILTER, on the quarter-end frame.
void PrintLocalEndOfQuarter(Session& s);

// The report's order within a state: by locality, then name ('N'), employee ('I') or SSN ('S'); any other
// order keeps the gathering order.
void sortLocalFigures(std::vector<LocalFigures>& figures, char order);

} // namespace tespr
