// The proof listing's working lists, shared by the listing of the tagged batches and the checks it closes
// with (error lines, employee summary with the regular-hours test, missing active employees, and each
// timesheet's anticipated standard deductions).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class Session;
struct PRLIMITS;

namespace report {
class Band;
class Report;
class ReportFrame;
}

namespace proof {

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

// The period's limit of regular hours for an employee, or nothing when the test does not apply: the
// limit is switched off, or the employee has no pay periods to divide a year by.
std::optional<Decimal> periodHourLimit(int weeklyLimit, int payPeriods);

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
    std::string deductionCalculation(const std::string& type, double rate) const;

    Session& s_;
    report::Report& report_;
    const RunSettings& settings_;
    std::vector<std::string> errors_;               // sorted, each once
    std::vector<SummaryEntry> summary_;
    std::set<std::uint16_t> listed_;

    // What the bands show as they print.
    std::string errLine_;
    SummaryEntry sq_;
    std::string lineOne_, lineTwo_;
    std::string missingName_;
    std::string dedId_, dedDescription_, dedAbbreviation_, dedCalculation_;
    report::Band* deductionHead_ = nullptr;
    report::Band* bullet_ = nullptr;
};

} // namespace proof
} // namespace tespr
