// Certified payroll: the "Certified" definitions as every procedure of the folder reads them, the job-cost
// records it relies on, what one run keeps for the windows that close it, and the registration of the
// folder's procedures in the procedure table. Other subsystems call these procedures only through the table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Date.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

class ExportTable;
class Session;
struct DefinitionFamily;
struct JCHEADER;

// Every procedure of the folder, entered under its export name (the windows of the definitions, the
// dispatcher, the reports, the statements, the prompts).
void registerCertifiedExports(ExportTable& table);

// ---- Definitions, job-cost records, dispatcher and the closing prompts ----

inline constexpr std::string_view kCertifiedFamily = "Certified";
const DefinitionFamily& certifiedFamily();

// The report type of a definition.
enum class CertifiedReportType : char { Certification = 'C', MonthlyProgress = 'M', WH347 = 'W' };
// The export a run writes beside its pages.
enum class CertifiedExport : int { None = 0, Csv = 1, Ecpr = 2, TransXml = 3 };
// The statement of compliance a run ends with, when it prints one.
enum class ComplianceForm : int { Traditional = 0, DD879 = 1, WH347 = 2, FloridaDOT = 3 };
// How fringes show beside the pay rate.
enum class FringesInRate : int { NotShown = 0, Included = 1, Separate = 2 };
// How an employee is identified on the pages and in the exports.
enum class EmployeeIdentification : int { FullSsn = 0, EmployeeId = 1, MaskedSsn = 2 };

// The eight ethnicity labels a definition may rename, in the order the form shows them.
enum class EthnicityLabel : int {
    Caucasian, African, Hispanic, Asian, NativeAmerican, Hawaiian, TwoOrMore, Other
};

// A certified definition: each reused PRLIMITS field under its certified meaning.
struct CertifiedLimits {
    PRLIMITS row;

    explicit CertifiedLimits(const PRLIMITS& r) : row(r) {}

    std::uint32_t id() const { return row.LimitID; }
    // 'C', 'M' or 'W'; blank (and anything else) is read as 'C'.
    CertifiedReportType type() const;

    // The pay-period end dates of the run: from the first to the last, week by week.
    Date dateFrom() const { return row.DATEFROM; }
    Date dateTo() const { return row.DATETO; }
    bool oneWeek() const { return row.DATEFROM.dayNumber() == row.DATETO.dayNumber(); }
    // The payroll number of the first week of a range of dates (0: none given).
    int startingPayrollNumber() const { return row.W2YEAR; }
    bool finalPayroll() const { return row.INCLUDEJOBS != 0; }

    // Selectors: 0 All, 1 Range, 2 List (LIMLIST kinds "EmployeeID", "JobID", "CostCode", "CertifiedCraft").
    int employeeSelector() const { return row.SELECTEDEMPLOYEES; }
    int employeeFrom() const { return row.EMPLOYEEFROM; }
    // An open upper bound reaches the last possible employee.
    int employeeTo() const { return row.EMPLOYEETO == 0 ? 65535 : row.EMPLOYEETO; }
    int jobSelector() const { return row.SELECTEDJOBS; }
    std::string jobFrom() const;
    std::string jobTo() const;
    int costCodeSelector() const { return row.SELECTEDCOSTCODES; }
    std::string costCodeFrom() const;
    std::string costCodeTo() const;
    int craftSelector() const { return row.SELECTEDCERTID; }
    std::string craftFrom() const;
    std::string craftTo() const;

    // Print options.
    int rateDecimals() const { return row.LABOR == 0 ? 3 : row.LABOR; }
    CertifiedExport exportKind() const { return static_cast<CertifiedExport>(row.MATERIAL); }
    // The folder of the export files, without a trailing separator; blank: none chosen.
    std::string exportFolder() const;
    bool printStatement() const { return row.PRINTSTATEMENTOFCOMPLIANCE == 1; }
    ComplianceForm statementForm() const { return static_cast<ComplianceForm>(row.GENERAL); }
    bool separatePremium() const { return row.SELECTEDSTATE != 0; }
    bool includeBirthDate() const { return row.INCLUDEADDRESS != 0; }
    bool itemizedDeductions() const { return row.INCLUDEDEDUCTIONSUMMARY != 0; }
    // Stored inverted: 0 prints the employee's address.
    bool includeAddress() const { return row.INCLUDEADDRESSINFO == 0; }
    bool itemizedFringes() const { return row.INCLUDEFRINGES != 0; }
    bool omitCheckInformation() const { return row.INCLUDEOTHER != 0; }
    FringesInRate fringesInRate() const { return static_cast<FringesInRate>(row.INCLUDEUNIONFRINGES); }
    bool printNoWorkWeeks() const { return row.PRINTINACTIVE == 1; }
    bool includeInactiveJobs() const { return row.LOCALTAX != 0; }
    bool includeClosedJobs() const { return row.COLORBARS != 0; }
    bool weekdayLabels() const { return row.NONTAXDEDUCTIONS == 1; }
    bool includeHireDate() const { return row.OTHERINCOME != 0; }
    bool includePhone() const { return row.DEFERREDCOMPENSATION != 0; }
    EmployeeIdentification identification() const { return static_cast<EmployeeIdentification>(row.PRIORYEAR); }
    bool companyAddressOnEachPage() const { return row.WCREPORTTYPE != 0; }

    // The label of an ethnicity: the definition's own when it names one, else blank (the caller's default).
    std::string ethnicityLabel(EthnicityLabel which) const;

    // The WH-347 deduction columns chosen by hand (type 'W'): the first and second column's deduction
    // numbers (0 = none for that column); nothing when the report is to pick the most used itself.
    std::optional<std::pair<std::uint16_t, std::uint16_t>> deductionColumns() const;
};

// The definition with this id, read by key; nothing when there is none (or it is of another family).
std::optional<CertifiedLimits> readCertifiedDefinition(Session& s, std::uint32_t limitId);
// The definition REPORTFILTER names, as the dispatcher hands it to the reports.
std::optional<CertifiedLimits> certifiedDefinitionOfFilter(Session& s);

// The ethnicity labels of the form, packed into and unpacked from PRLIM:FieldList (five of 20) and
// PRLIM:NameFrom (two of 20, then "Other" of 10), each cut or padded to its width.
std::array<std::string, 8> unpackEthnicityLabels(const PRLIMITS& r);
void packEthnicityLabels(PRLIMITS& r, const std::array<std::string, 8>& labels);

// The text of a statement form in the form's drop list, and back (nothing for a text of none).
std::string complianceFormText(int code);
std::optional<int> complianceFormCode(std::string_view text);

// The label of a day column of the pages: with weekday labels "M 01/05", else "01/05/26".
std::string dayColumnLabel(const CertifiedLimits& d, Date day);

// The week rule of the list and the form: a last date set and less than 7 days after the first (or before
// it) makes the first date the last: a range shorter than a week holds one pay-period end date. Answers
// whether the dates changed.
bool applyWeekRule(PRLIMITS& r);

// Whether a job passes the definition's job selection (range compared as 10-character ids, list by its
// "JobID" rows); the job's other tests (certified, active, closed, user-defined) are the report's.
bool certifiedJobSelected(Session& s, const CertifiedLimits& d, std::string_view jobId);

// A certified job reported for the first time gets payroll number 1: the job's row is held, read again,
// and written only while it still holds 0, so that two clerks never both number it (nor undo a number
// raised meanwhile). A failed write shows the runtime's text and " Saving JCHeader"; the caller goes on.
// `job` is left as stored afterwards. Answers whether the job now has a number above 0.
bool numberFirstPayroll(Session& s, JCHEADER& job);

// What one certified payroll run keeps for the windows that close it (per session; emptied when a run
// starts, kept afterwards): the payment date of the statements, the jobs and weeks found without work, and
// the jobs that had work in the run.
struct CertifiedRunJobs {
    Date PAYMENTDATE;                       // MOD:PAYMENTDATE: the check date of the last statement row
    std::vector<std::string> NWQ;           // NWQJOBID: one entry per job and week without work
    std::vector<std::string> workedJobs;    // the jobs printed with work in at least one week of the run
    void clear() { *this = CertifiedRunJobs{}; }
};
CertifiedRunJobs& certifiedRunJobs(Session& s);

// A benefit program of a definition (APLIMITS rows "CertifiedReportBenefitProgram"), in the order added.
inline constexpr std::string_view kBenefitProgramReport = "CertifiedReportBenefitProgram";
struct BenefitProgram {
    std::uint32_t id = 0;
    std::string name, accountId, contact, phone, type, programClass;
};
std::vector<BenefitProgram> benefitPrograms(Session& s, std::uint32_t limitId);
// The program types of the form's list, in its order.
inline constexpr std::array<std::string_view, 6> kBenefitProgramTypes = {
    "Fringe Health/Welfare", "Fringe Vacation/Holiday", "Fringe Apprenticeship Fund",
    "Fringe Pension",        "Fringe Other 1",          "Fringe Other 2"};

// The procedures (export names in upper case with "@F").
void BrowseCertifiedLimits(Session& s);
void UpdateCertifiedLimits(Session& s);
void PRINTCERTSERVER(Session& s);
void BrowseBenefitPrograms(Session& s);
void UpdateBenefitProgram(Session& s);
void UpdateCertLimitsSelectDeductions(Session& s);
void GetPaymentDate(Session& s);
void UpdatePayrollNumber(Session& s);

} // namespace tespr
