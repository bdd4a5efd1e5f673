// The deduction family of saved definitions ("Deduction Report" rows of PRLIMITS), the 401(k) export file
// and the deduction report: what the folder's deduction files share. Not for other subsystems.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class Session;
struct DefinitionFamily;
struct PRLIMITS;
struct PREMP;
struct PRTRANS;

// The definitions browse (the host's "Payroll Deduction Report") and the form of one definition.
void BrowseDeductionReportLimits(Session& s);
void UpdateDeductionReportLimits(Session& s);
// The 401(k) rows of the definition whose id REPORTFILTER holds, in their window, and their export file.
void View401kExportFile(Session& s);
// The deduction report of the definition whose id REPORTFILTER holds.
void PrintDeductionReport(Session& s);
// The family's print: the definition in the PRLIMITS buffer (its id in REPORTFILTER) to the 401(k) file or
// to the report, by its report type.
void printDeductionDefinition(Session& s);
const DefinitionFamily& deductionReportFamily();

inline constexpr const char* kDeductionFamily = "Deduction Report";

// What a definition does (PRLIM:INCLUDEOTHER).
enum DeductionReportType : int { SingleDeduction = 0, CombinedDeductions = 1, Export401k = 2 };
// The period of a definition (PRLIM:QUARTER): the year or one of its quarters (PRLIM:W2YEAR), or a range of
// pay-period end dates or of check dates (PRLIM:DATEFROM to PRLIM:DATETO).
enum DeductionPeriod : int { EntireYear = 0, PeriodEndRange = 5, CheckDateRange = 6 };

// The readability bars' colour of a definition that names none (0x00D7FFD7, a light green).
inline constexpr long kLightGreenBars = 14155735;

// The list kind of a definition's deductions.
inline constexpr const char* kDeductionList = "Deduction";

// One employee's row of the deduction family's working list: the 42 columns of the 401(k) file, the
// employee's number and name, and what only the deduction report fills.
struct PlanRow {
    std::string PQPLANNO, PQSSN;
    Date PQPAYDATE;
    std::string PQLASTNAME, PQFIRSTNAME, PQGENDER;
    Date PQBIRTHDATE, PQHIREDATE, PQTERMINATIONDATE, PQREHIREDATE;
    std::string PQADDRESS1, PQADDRESS2, PQCITY, PQSTATE, PQZIP, PQMARITALSTATUS, PQDIVISION,
        PQSTATEMENTLAGUAGEINDICATOR, PQEXCLUDEDCLASS;
    Date PQEXCLUDEDCLASSEFFECTIVEDATE;
    std::string PQUNIONMEMBER;
    Date PQUNIONMEMBEREFFECTIVEDATE;
    std::string PQPHONE, PQWORKPHONE, PQEMAIL, PQWORKSITEWEBACCESSINDICATOR;
    Decimal PQPLANCOMP, PQGROSSWAGES, PQPERIODTAXABLECOMPENSATION, PQHOURS, PQYTDPLANCOMP, PQYTDGROSS;
    std::string PQYTDTAXABLECOMPENSATION;
    Decimal PQYTDHOURS, PQ401KRATE, PQ401KAMOUNT, PQROTH401KRATE, PQROTH401KAMOUNT, PQEMPLOYERMATCH,
        PQPROFITSHARING;
    std::uint16_t PQLOANNUMBER = 0;
    Decimal PQLOANREPAYMENTS;
    std::uint32_t PQEMPLOYEEID = 0;
    std::string PQEMPLOYEENAME;
    Decimal PQQUALIFYINGWAGES, PQEMPLOYEECONTRIBUTION;
    std::string PQNOTE;
};

// The employees a deduction definition selects, in its print order ('N' by number, else by name), each
// handed to `f` while it is in the PREMP buffer: the range of numbers, or of names from the "From"
// employee's to the "To" employee's (all of the file past a "To" employee who is gone), or the employee list;
// executives only for a user who sees executive payroll when the definition includes them, inactive
// employees when it includes them, and the definition's user-defined selections. With `suffixBounds` a name
// range ends at the "To" employee's whole name key; without, employees who share the "To" employee's last,
// first and middle names are in whatever their suffix.
void eachSelectedEmployee(Session& s, const PRLIMITS& d, bool suffixBounds, const std::function<void(const PREMP&)>& f);

// Whether the session's user may see the pay, deductions and Social Security numbers the family's reports
// show; a user who may not is told so.
bool maySeeDeductionFigures(Session& s);

// Whether a posted check is in the definition's range of dates (PeriodEndRange, CheckDateRange); the other
// periods have no range of dates.
bool inDateRange(const PRLIMITS& d, const PRTRANS& t);

} // namespace tespr
