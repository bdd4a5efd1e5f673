// The transaction distribution inside the earnings reports: what it reads of an earnings definition, the
// parameter lines it builds from it, and the entries its walk of the posted lines fills, one per
// employee, day and distribution target, sorted as the report prints them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class Session;
struct PRLIMITS;
struct PRDETAIL;

void PrintTransDistribution(Session& s);

// The fields of an earnings definition the distribution honours, read through EarningsLimits.
struct DistributionLimits {
    std::uint32_t limitId = 0;
    std::string title;
    int employees = 0;                  // 0 all, 1 range (always by id), 2 list
    unsigned employeeFrom = 0, employeeTo = 0;
    std::string nameFrom, nameTo;       // the names the range's parameter line shows
    bool byId = false;                  // print order "N": the range line names the employees by id
    bool paid = true, unpaid = true;
    bool fiscalPosted = false;
    unsigned postedFrom = 0, postedTo = 0;
    bool fiscalPaid = false;
    Decimal paidFrom, paidTo;
    bool periodDates = false;
    Date periodFrom, periodTo;
    bool checkDates = false;
    Date checkFrom, checkTo;
    int jobs = 0;                       // 0 all, 1 range, 2 list
    std::string jobFrom, jobTo;
    int equipment = 0;
    std::string equipmentFrom, equipmentTo;
    std::string classification;         // the jobs' classification chosen; blank: every job
    std::string classCode;              // the equipment's class code chosen; blank: every unit
    bool ledgerLines = false;           // "Print GL Account Distributions"
    bool newPagePerUnit = false;        // "New Page for Each Job / Equipment"
};
DistributionLimits distributionLimits(const PRLIMITS& definition);

// The parameter lines of the definition, at most fourteen of at most 100 characters.
std::vector<std::string> distributionLimitLines(Session& s, const DistributionLimits& limits);

// The ten figures of an entry and of every total: hours, overtime hours (summed, never printed), gross,
// employer social security and Medicare, federal and state unemployment, workers' compensation, other
// employer costs (liability, fringes, match), non-taxable pay and their total. Hours are not held to
// the five digits of a printed column: an entry may hold more than 999.99.
struct DistributionFigures {
    Decimal hours, overtime, gross, fica, futa, suta, wcomp, other, nonTax, total;
    DistributionFigures& operator+=(const DistributionFigures& b);
};

struct DistributionEntry {
    // The key: no two entries agree in all of these.
    unsigned employeeId = 0;
    std::string jobId, costCode, account;
    Date date;
    std::string equipment, category, sutaState, wcState, wcCode;
    // Taken from the line that made the entry.
    std::string employeeName, sortName, equipmentUsed;
    DistributionFigures figures;

    bool isJob() const { return !jobId.empty(); }
    bool isEquipment() const { return !equipment.empty(); }
    bool isLedger() const { return !isJob() && !isEquipment(); }
};

// The entries of the posted checks and lines the definition selects, in print order: ledger entries by
// account, employee name and day, then job entries by job, cost code, account, name and day, then
// equipment entries by unit, category, account, name and day. `eachCheck` is told of every check read
// and answers false to stop the walk (the user cancelled).
std::vector<DistributionEntry> distributionEntries(Session& s, const DistributionLimits& limits,
                                                   const std::function<bool()>& eachCheck);

} // namespace tespr
