// The figures of the federal quarter-end report, gathered apart from its printing: the period bounds of a
// definition, the employees it selects, the posted checks of the year it reads, the federal section's
// lines, FUTA sums and employee counts (with the FUTA wage allocation to checks posted without any), and
// the FICA section's lines and summary. The report prints and exports what these give.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "reports/quarter_frame/QuarterEndFrame.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

class Session;
struct PRDED;
struct PREMP;
struct PRPRIOR;
struct PRPRIORD;

namespace federalquarter {

// Whether the run selects an employee by the frame's rules (executives, the name range, the list, the
// user-defined fields): QuarterEndRun::employeeSelected.
using EmployeeTest = std::function<bool(const PREMP&)>;

// The statutory FUTA wage base, the one place it is written: what the allocation gives a year's checks at
// most when the company's federal values name no wage limit of their own.
inline const Decimal kStatutoryFutaBase = Decimal::fromParts(7000'00, 2);
// What the report caps the FUTA sums at when the company names no limit.
inline const Decimal kNoLimit = Decimal::fromParts(9999999'99, 2);

// The FUTA wage base the allocation gives out, per employee and year: the company's federal wage limit
// (the one the posting taxes to), or the statutory base when the company has none.
Decimal futaAllocationBase(const SYSTEMS& company);

// The company record the report reads: by the session's company name, else the file's first row.
SYSTEMS companySettings(Session& s);

// The definition as the report uses it: the count day 0 read as 12.
PRLIMITS loadedDefinition(const PRLIMITS& stored);

// The fiscal periods of one definition's report window (0 where none was found).
struct PeriodBounds {
    int first = 0, last = 0;
    int month1 = 0, month2 = 0, month3 = 0;
    int january = 0;
    Date periodStart, periodEnd, yearStart;
    int quarterFromRange = 0;   // a fiscal range that is exactly one calendar quarter: that quarter
    int periodYear = 0;         // the year the titles show when the period is not a quarter
};
PeriodBounds periodBounds(Session& s, const PRLIMITS& d, const SYSTEMS& company);

// The start (or end) date of a fiscal period by its number; 0 when the period is not there.
Date periodStartDate(Session& s, int period);
Date periodEndDate(Session& s, int period);

// An employee the definition selects, in the report's order.
struct SelectedEmployee {
    std::uint16_t id = 0;
    std::int32_t ssn = 0;
};
// The employees of the definition that the run selects: inactive ones only when asked; for quarters 1 to
// 4 only those with federal figures for the year; the FICA section leaves out those for whom no FICA is
// calculated. In name order, or by number or Social Security number as the definition asks.
std::vector<SelectedEmployee> selectedEmployees(Session& s, const PRLIMITS& d, const EmployeeTest& selected, bool fica);

// A posted, paid check of the year, not voided and not a void's reversal (the two would add nothing).
struct QuarterCheck {
    Date checkDate, periodEndDate;
    std::uint16_t employee = 0;
    int fpPaid = 0;
    Decimal futaWages, fedUnemp, fedWages, federal, grossPay, nonTaxPay, ovtHours, premiumHours, regHours;
    Decimal reportedTips, ssTips;
    std::int32_t postedJournal = 0, transId = 0;
};
// The definition's checks from the year's January period less one to its last period plus one, by
// employee and transaction.
std::vector<QuarterCheck> quarterChecks(Session& s, const PRLIMITS& d, const PeriodBounds& p);

// One state's FUTA rate and the FUTA sums of its lines.
struct FutaStateRate {
    std::string state;
    Decimal rate;   // the federal rate less the state's credit, in percent
    Decimal quarterWages, quarterAmount, yearWages, yearAmount;
};

// The FUTA wage allocation of one run: what each employee's lines have counted into the state sums, and
// the checks it could not write.
struct FutaRun {
    Decimal base;    // futaAllocationBase
    Decimal limit;   // the report's FUTA limit, which caps the state sums
    std::vector<FutaStateRate>* rates = nullptr;
    std::vector<std::pair<std::uint16_t, Decimal>> counted;
    int failed = 0;            // checks left without FUTA wages because they could not be written
    std::string failure;       // the first failure's text
};
// Gives FUTA wages to the employee's checks of the window that were posted without any, check by check
// (the check and its lines in one transaction), and adds every line's FUTA wages, up to the limit, to
// its unemployment state's sums. `checks` are the employee's entries of quarterChecks.
void allocateFutaWages(Session& s, FutaRun& run, const PeriodBounds& p, const std::vector<const QuarterCheck*>& checks);

// ---- What both sections read of the stored per-year figures ----

// The employee's row, and his stored figures of a year; none when not there.
std::optional<PREMP> employeeRow(Session& s, std::uint16_t id);
std::optional<PRPRIOR> prior(Session& s, std::uint16_t employee, int year);

// A stored figure's four quarters.
struct Quarters {
    Decimal v[4];
    // Quarters 1 to q added up.
    Decimal upTo(int q) const;
};
// A deduction's stored quarters: the employee's own and the employer's match.
Quarters deducted(const PRPRIORD& p);
Quarters matched(const PRPRIORD& p);

// Each of the employee's deductions that has its stored figures of `year` and its code, with them.
void eachStoredDeduction(Session& s, std::uint16_t employee, int year,
                         const std::function<void(const PRDED& code, const PRPRIORD& figures)>& f);

// The federal gross of a line: the employer's contributions the federal tax takes added, the employee's
// deductions exempt from it taken off unless the definition counts tax-deferred pay in.
struct FederalGrossShares {
    Decimal periodContributions, yearContributions, periodNonTax, yearNonTax;
};
void addGrossShares(const PRLIMITS& d, const FederalGrossShares& shares, Decimal& yearGross, Decimal& periodGross);

// One employee line of the federal section.
struct FederalLine {
    std::uint16_t employee = 0;
    std::string name;   // LOC:FULLNAME
    Decimal YTDFEDGROSS, QTDFEDGROSS, QTDHOURS, YTDTIPS, QTDTIPS, QTDNONTAX, QTDFEDTAX, EMPFUTAABLE, QTDFUTA,
        QTDNONTAXINCOME;
    std::string ERR;
};
struct FederalTotals {
    Decimal TOTYTDFEDGROSS, TOTQTDFEDGROSS, TOTQTDHOURS, TOTALYTDTIPS, TOTALTIPS, TOTQTDNONTAX, TOTQTDFEDTAX,
        TOTYTDFUTA, TOTQTDFUTA, TOTQTDNONTAXINCOME;
};
// One printed line of the FUTA summary.
struct FutaSummaryLine {
    Decimal rate, quarterWages, quarterAmount, yearWages, yearAmount;
};

struct FederalSection {
    SYSTEMS company;        // with the run's working changes (FUTA rate, limit)
    PeriodBounds periods;
    std::string WAGELIMITSTRING;
    std::vector<FederalLine> lines;
    FederalTotals totals;
    std::vector<FutaStateRate> rates;
    std::vector<FutaSummaryLine> futaLines;
    bool futaTotalsLine = false;   // more than one FUTA line: the totals line prints
    FutaSummaryLine futaTotals;
    EmployeeCounts counts;
    FutaOverLimitQueue overLimit;   // the employees whose FUTA wages of the year run past the limit
    int allocationFailures = 0;
    std::string allocationFailure;
};
// The federal section of one definition (the definition as loadedDefinition gives it); `cancelled` is
// asked between employees.
FederalSection federalSection(Session& s, const PRLIMITS& d, const EmployeeTest& selected,
                              const std::function<bool()>& cancelled = {});

// The FUTA summary's lines from the state sums and the section's totals.
void futaSummary(FederalSection& f);

// One employee line of the FICA section.
struct FicaLine {
    std::uint16_t employee = 0;
    std::string name;   // LOC:FULLNAME:2
    Decimal YTDFEDGROSS, QTDFEDGROSS, QTDNONSS, QTDNONMC, QTDSSWAGE, QTDSSDED, QTDMEDICAREWAGE, QTDMEDICAREDED,
        UNDERACCRUAL;
    std::string ERR;
};
struct FicaTotals {
    Decimal TOTYTDFEDGROSS, TOTQTDFEDGROSS, TOTQTDNONSS, TOTQTDNONMC, TOTQTDSSWAGE, TOTQTDSSDED,
        TOTQTDMEDICAREWAGE, TOTQTDMEDICAREDED, TOTUNDERACCRUAL;
};
struct FicaSection {
    SYSTEMS company;   // with the section's working changes (rates, limits)
    std::string WAGELIMITSTRING1, WAGELIMITSTRING2;
    std::vector<FicaLine> lines;
    FicaTotals totals;
    // The summary: rate texts and amounts.
    std::string SSRATE2, SSRATE, MCRATE, ADDMCRATE;
    Decimal SSEMPAMT, SSEMPRAMT, SS941, MCEMPAMT, MC941, ADDMCEMPAMT, TOTQTDADDMCWAGE, TOTALMEDICARETARGET;
    std::string note;   // LOC:NOTETEXT, empty when none
};
// The FICA section of one definition, with the federal section's period bounds.
FicaSection ficaSection(Session& s, const PRLIMITS& d, const PeriodBounds& p, const EmployeeTest& selected,
                        const std::function<bool()>& cancelled = {});

// The employee's name as both sections print it: last, first and middle names, and the suffix.
std::string reportName(const PREMP& e);

} // namespace federalquarter

// The federal quarter-end report of the definition whose id is in REPORTFILTER (PRINTFEDENDOFQUARTER@F);
// answers in GLOBALRESPONSE: 1 put out, 2 not.
void PrintFedEndOfQuarter(Session& s);

} // namespace tespr
