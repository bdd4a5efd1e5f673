// The proof listing's working records, shared by the listing of the tagged batches and the checks it closes
// with (error lines, employee summary with the regular-hours test, missing active employees, and each
// timesheet's anticipated standard deductions).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/report/Report.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

class Session;
struct PRTIMDET;
struct PRTIMHD;
struct PREMP;
enum class DeductionMethod : unsigned char;
template <class R>
class Alias;

namespace report {
class ReportFrame;
}

namespace proof {

// The page's measures, in thousandths of an inch: one line, the landscape page area, and half of it (two
// summary or deduction columns side by side).
inline constexpr int kRow = 170;
inline constexpr int kWidth = 10500;
inline constexpr int kHalf = kWidth / 2;

enum EntryType { TimesheetEntryType = 1, HandcheckEntryType = 2, VoidEntryType = 3 };

// One listed timesheet, handwritten check or voided check of the batch being printed.
struct TimesheetEntry {
    std::uint32_t TIMESHEETID = 0;
    std::uint16_t EMPLOYEEID = 0;
    std::string FULLNAME, LASTNAME, FIRSTNAME, MIDDLE, SORTNAME;
    int PAYPERIODS = 0;
    int TYPE = TimesheetEntryType;
    std::string CHECKNO;
    Date CHECKDATE, PERIODENDDATE;
    int NUMOFPOSTINGS = 0;
    Decimal REGHOURS, OVTHOURS, PREMIUMHOURS, TAXABLE, NONTAX, NETPAY, FEDTAX, SSTAX, MCTAX, STATETAX, LOCALTAX,
        SDI, TOTALDED, TIER2;
};

// One listed line of the batch.
struct LineEntry {
    Date DATE;
    Decimal REGHOURS, OVTHOURS, PREMIUMHOURS, GROSSPAY;
    double REGRATE = 0, OVTRATE = 0, PREMIUMRATE = 0;
    std::string JOBACCOUNT, ACCOUNTTYPE, FRTABLE, CERTID, WCID;
    double WCEMPLRRATE = 0;
    std::string LOCALITY, NONTAXSTRING;
    std::uint32_t TIMESHEETID = 0;
    std::string JOBID, JOBNAME;
    std::uint32_t JOBNUMBER = 0, COSTCODE = 0, ACCOUNTNUMBER = 0;
    int INPUTORDER = 0;
    int RECORDTYPE = 0;
    std::uint32_t DETAILID = 0;
};

// Equipment the employee operated on a listed line.
struct EquipmentEntry {
    std::uint32_t TIMESHEETID = 0;
    std::string ID, DESCRIPTION;
    Decimal HOURS, RATE;
    Date DATE;
    Decimal CHARGE;
    std::string DISTRIBUTION;
};

// What a timesheet shows of its employee, and the name it sorts by; `found` is false when the employee has
// no record.
struct SheetEmployee {
    bool found = false;
    std::string FULLNAME, LASTNAME, FIRSTNAME, MIDDLE, SORTNAME;
    int PAYPERIODS = 0;
};

// One timesheet as it prints: its entry, its lines that pass the definition in their printed order, and the
// equipment used on them by date. The listing holds one at a time.
struct Sheet {
    TimesheetEntry entry;
    std::vector<LineEntry> lines;
    std::vector<EquipmentEntry> used;
};

// One employee's figures over the whole run.
struct SummaryEntry {
    std::string LASTNAMEFIRST, EMPNAME;
    std::uint16_t EMPNUMBER = 0;
    int PAYPERIODS = 0;
    Decimal REGHOURS, OVTHOURS, PREMHOURS, GROSSPAY;
};

// What the listing and its checks both read of the run.
struct RunSettings {
    bool premium = false;        // premium hours are tracked: the PREM bands print
    bool hideAmounts = false;    // rates and amounts print empty
    char printOrder = 'E';
    bool standardDeductions = false;
    bool missingEmployees = false;
    int regularHourLimit = 0;    // weekly; 0 and 999 switch the test off
    Date runDate;
};

// The period's limit of regular hours is the posting service's periodHourLimit (suite/posting/Posting.h).

// The closing checks: built on the listing's report before the run, fed while it prints, printed at its end.
class ProofChecks {
public:
    ProofChecks(Session& s, report::Report& r, const RunSettings& settings);

    // An error text, once each however often it is found.
    void addError(const std::string& text);
    // A printed line of the employee of `entry`.
    void grow(const TimesheetEntry& entry, const LineEntry& line);
    // The employee had a timesheet, handwritten check or voided check printed.
    void listed(std::uint16_t employee) { listed_.insert(employee); }
    // The anticipated standard deductions of one printed timesheet's employee.
    void printDeductions(report::ReportFrame& f, std::uint16_t employee);
    // After the last batch: error lines, the summary page with its note, the missing active employees.
    void printEnd(report::ReportFrame& f);

    const std::vector<std::string>& errors() const { return errors_; }

private:
    void buildBands(report::Report& r);
    std::string deductionCalculation(DeductionMethod method, double rate) const;

    Session& s_;
    report::Report& report_;
    const RunSettings& settings_;
    std::vector<std::string> errors_;               // sorted, each once
    std::vector<SummaryEntry> summary_;
    std::set<std::uint16_t> listed_;
    std::unordered_map<std::uint16_t, std::size_t> summaryAt_;   // summary_'s place of each employee

    // What the bands show as they print.
    std::string errLine_;
    SummaryEntry sq_;
    std::string lineOne_, lineTwo_;
    std::string missingName_;
    std::string dedId_, dedDescription_, dedAbbreviation_, dedCalculation_;
    report::Band* deductionHead_ = nullptr;
    report::Band* bullet_ = nullptr;
};

// One run of the listing: the report with its bands, the definition, the batch being printed, and the
// figures the bands show.
class ProofListing {
public:
    explicit ProofListing(Session& s);

    void run();

private:
    void buildBands();
    void buildPageBands();
    void buildEntryBands();
    void buildLineBands();
    void buildTotalBands();
    void begin();
    void configureBands();
    void buildLimitLines();
    void printBatch(report::ReportFrame& f, std::uint32_t tag);
    std::optional<SheetEmployee> admittedEmployee(const PRTIMHD& header);
    bool readSheet(const PRTIMHD& header, Sheet& sheet, bool count);
    bool readSheet(const PRTIMHD& header, const SheetEmployee& who, Sheet& sheet, bool count);
    bool readSheet(std::uint32_t timesheet, Sheet& sheet);
    bool linePasses(const PRTIMDET& line, std::uint16_t employee);
    LineEntry buildLine(const PRTIMDET& line, std::vector<EquipmentEntry>* used);
    void printByTimesheet(report::ReportFrame& f);
    void printSheet(report::ReportFrame& f, const Sheet& sheet);
    void printByJob(report::ReportFrame& f);
    void printCheck(report::ReportFrame& f, const TimesheetEntry& e);
    void accumulate(const TimesheetEntry& entry, const LineEntry& line);
    void endBatch(report::ReportFrame& f);
    void current(const TimesheetEntry& e)
    {
        th_ = e;
        idName_ = cutTo("(" + std::to_string(e.EMPLOYEEID) + ") " + clip(e.FULLNAME), 60);
    }
    std::string sfx() const { return settings_.premium ? "PREM" : ""; }
    // Rates and amounts print empty when they are hidden.
    std::string gross(const Decimal& d) const;
    std::string rateShown(double r) const;

    Session& s_;
    RunSettings settings_;
    report::Report r_;
    ProofChecks checks_;
    PRLIMITS def_{};
    bool generic_ = false, railroad_ = false, seesExecutives_ = false, seesRates_ = false;
    std::string companyName_;
    std::string vacationAccount_, sickAccount_, pensionAccount_, vacationTitle_, sickTitle_, pensionTitle_;

    // The batch being printed.
    std::uint16_t batchNo_ = 0;
    std::string batchDescription_;
    std::unordered_set<std::uint32_t> seen_;   // the timesheets listed, to find one listed twice
    bool empty_ = true, hasVoid_ = false;

    // What the bands show.
    TimesheetEntry th_;
    LineEntry td_;
    EquipmentEntry eu_;
    std::string idName_;
    Decimal empReg_, empOvt_, empPrem_, empTotal_, empGross_;
    Decimal jobReg_, jobOvt_, jobPrem_, jobGross_;
    Decimal totalReg_, totalOvt_, totalPrem_, totalHours_, totalGross_;
    Decimal hashJob_, hashCostCodes_, hashAccount_;
    int totalChecks_ = 0;
    Decimal totalNet_, totalFed_, totalState_;
};

} // namespace proof
} // namespace tespr
