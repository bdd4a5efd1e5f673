// The year figures are the checks: an employee's year rows (PRPRIOR, PRPRIORS, PRPRIORL, PRPRIORD) are
// what the year's paid checks add up to, by check date. One routine gives a check's part of them
// (addCheckFigures, which the posting, a void and the check run move the stored rows by); from it the
// rows of an employee and a year are derived over the posted checks, and compared with the stored ones.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"

namespace tespr {

class Session;
class SetupRows;
struct PostedRows;
struct PRTRANS;

// One employee's year rows of one year, as stored or as derived; a row not on file is absent.
struct YearRows {
    unsigned employee = 0;
    int year = 0;
    std::optional<PRPRIOR> federal;
    std::map<std::string, PRPRIORS> states;
    std::map<std::string, PRPRIORL> localities;
    std::map<unsigned, PRPRIORD> deductions;
};

// Adds a paid check's part of the year figures to `year` (its rows made where missing): federal gross
// without its non-taxable pay, which goes to other pay; each tax and its wages; the wages exempt from
// FUTA (its deductions exempt from that tax); each state's, locality's and deduction's figures; all in the
// quarter and month of its check date. Sign -1 takes it back. The check must be of `year`'s year.
void addCheckFigures(YearRows& year, const PRTRANS& t, const PostedRows& rows, SetupRows& setup, int sign);

// The employee's year rows as stored.
YearRows storedYearFigures(Session& s, unsigned employee, int year);
// The employee's year rows as the year's paid checks (a void and its reversal among them) add them up.
YearRows derivedYearFigures(Session& s, unsigned employee, int year);

// A stored figure that is not what the checks add up to. A figure is named by its row and field, as
// "PRP:YTDFedGross", "PRPS:CA:Q1StateTax", "PRPL:SF:YTDLocalTax" or "PRPD:3:YEAR".
struct FigureDifference {
    unsigned employee = 0;
    int year = 0;
    std::string figure;
    Decimal stored, derived;
    // A figure the clerk set in the year-figures window (a user figure typed apart from its calculated
    // one): the one place the two may differ.
    bool clerks = false;
};
std::string describe(const FigureDifference& d);

// The differences of one employee and year, and of every employee and year that has a year row or a paid
// check.
std::vector<FigureDifference> compareYearFigures(Session& s, unsigned employee, int year);
std::vector<FigureDifference> compareAllYearFigures(Session& s);

} // namespace tespr
