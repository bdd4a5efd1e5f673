// One run of the certified payroll report: the definition's settings, the working lists of a job and
// week, the figures of the craft line being printed, the job totals of the week, and the bands of the two
// layouts (the contractor's Certification Report and Form WH-347) that print them. The walk over jobs
// and weeks, the employee and craft lines and the pages each live in their own source file; this is what
// they share.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/report/Frame.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"
#include "reports/certified/ComplianceData.h"
#include "reports/certified/CraftLines.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {
class Session;
}

namespace tespr::certified {

// JDQ: one employee, check, craft and date of the week, summed over the detail lines. The hours and
// amounts are sums of the lines' two-place fields, held in hundredths.
struct DayLine {
    Str<8> CERTID;
    UShort EMPID = 0;
    Date REGDATE;
    std::int64_t REGHOURS = 0, OVTHOURS = 0, PREMHOURS = 0, CRAFTGROSS = 0, CRAFTGROSSO = 0, CRAFTGROSSP = 0,
                 CRAFTOTHER = 0;
    Long DETAILID = 0;                 // the check's PRTR:TransID
    std::int64_t FRINGETOTAL = 0;
    Decimal HEALTWELLFARERATE, VACATIONHOLIDAYRATE, APPRENTICESHIPFUNDRATE, PENSIONRATE;
};

// A two-place field in hundredths, and hundredths as a two-place number.
template <int Digits>
std::int64_t hundredths(const Dec<Digits, 2>& v)
{
    return std::int64_t(v.value().mantissa());
}
inline Decimal ofHundredths(std::int64_t v) { return Decimal::fromParts(v, 2); }

// A posted line as the report reads it: the fields it takes from the line, kept for the job and week.
// The hours worked and the amounts, each a two-place field, are held in hundredths; the line's job is the
// walk's, as spelt.
struct WeekLine {
    decltype(PRDETAIL::TransID) TransID{};
    decltype(PRDETAIL::EmployeeID) EmployeeID{};
    decltype(PRDETAIL::RecordType) RecordType{};
    decltype(PRDETAIL::Date_) Date_{};
    decltype(PRDETAIL::CostCode) CostCode{};
    decltype(PRDETAIL::CertID) CertID{};
    std::int64_t RegHours = 0, OvtHours = 0, PremiumHours = 0;
    std::int64_t RegEarnings = 0, OvtEarnings = 0, PremiumEarnings = 0, Amount = 0, FRTotal = 0, TaxableFRTotal = 0;
    decltype(PRDETAIL::FRTable) FRTable{};

    static WeekLine of(const PRDETAIL& d);
    // Its columns, for a read of the line narrowed to them.
    static const std::vector<int>& columns();
};

// An employee's master row as the run uses it: the fields its pages print and its lines are selected by,
// kept for the run (the row itself is wide).
struct EmployeeLine {
    decltype(PREMP::EmployeeID) EmployeeID{};
    decltype(PREMP::FirstName) FirstName{};
    decltype(PREMP::Middle) Middle{};
    decltype(PREMP::LastName) LastName{};
    decltype(PREMP::FullName) FullName{};
    decltype(PREMP::SSN) SSN{};
    decltype(PREMP::TaxTable) TaxTable{};
    decltype(PREMP::Sex) Sex{};
    decltype(PREMP::EthnicCode) EthnicCode{};
    decltype(PREMP::FedExempt) FedExempt{};
    decltype(PREMP::Address1) Address1{};
    decltype(PREMP::Address2) Address2{};
    decltype(PREMP::City) City{};
    decltype(PREMP::State) State{};
    decltype(PREMP::Zip) Zip{};
    decltype(PREMP::Phone) Phone{};
    decltype(PREMP::HireDate) HireDate{};
    decltype(PREMP::BirthDate) BirthDate{};
    decltype(PREMP::Executive) Executive{};

    static EmployeeLine of(const PREMP& e);
    // The fields into a row whose other members are cleared.
    void into(PREMP& e) const;
    // The fields over those of a row that into() filled, its other members left as they are.
    void over(PREMP& e) const;
    // Its columns, for a read of the row narrowed to them.
    static const std::vector<int>& columns();
};

// An employee, a check and a third small number (a craft, a fringe table) as one number.
inline std::uint64_t packedKey(UShort employee, Long check, std::uint16_t third)
{
    return std::uint64_t(employee) << 48 | std::uint64_t(std::uint32_t(check)) << 16 | third;
}

// CQ with its JDQ rows: one employee, check and craft of the week, and its day lines (each day's lines
// summed). The groups print in the order of sort name, employee, check and craft.
struct CraftGroup {
    UShort EMPID = 0;
    Long PRTRANSID = 0;
    std::uint16_t craft = 0;              // the craft's number in the run (CertifiedRun::craftNames_)
    const std::string* name = nullptr;    // the employee's sort name, kept for the run
    std::array<std::int32_t, 7> days{-1, -1, -1, -1, -1, -1, -1};   // each day's row in dayLines_; -1: none
};

// The job totals of one week (GRAND...).
struct JobTotals {
    std::array<Decimal, 7> DAY{}, DAYO{}, DAYP{};
    Decimal CRAFTHOURS, CRAFTHOURSO, CRAFTHOURSP, CRAFTGROSS, CRAFTOTHER, TRANSGROSS;
    Decimal FED, STATE, LOCAL, FICA, DEDUCTIONS, NETPAY, WITHHOLDING, DEDUCTION3, DEDUCTION4, OTHERDEDUCTION;
    int employees = 0;
};

// Why a run stopped before its end.
enum class Stop { None, Cancelled, WriterFailed };

class CertifiedRun {
public:
    explicit CertifiedRun(Session& s);
    ~CertifiedRun();
    void run();

    // ---- the walk (PrintCertifiedReportLand.cpp) ----
    void settings();
    void jobs();
    bool takesJob();
    void job();
    void week(int k);
    void detailLines();
    bool takesLine(const WeekLine& d);
    void addLine(const WeekLine& d);
    void openStatement(const WeekLine& d);
    void deductionColumns();
    void afterScan();
    void printJobTotals(bool endPage = true);
    void noWork();
    void endOfRun();
    void closing();
    bool writer(int rc);
    void headingOfContractor(bool testBlanks);

    // ---- employees and craft lines (CraftLines.cpp) ----
    void employee(std::span<const std::uint32_t> groups);
    void craftLine(const CraftGroup& group);
    void itemized();
    void addToTotals(bool withGross);
    std::string employeeInfo();
    const std::string& taxStatus();
    std::string employeeBlock() const;

    // ---- bands and export lines (CertifiedPages.cpp) ----
    void buildBands();
    void build347();
    void layoutSwitches();
    void dayLabels();
    void exportHeading();
    void exportEmployee();
    void exportCraftLine(bool withGross);
    void exportPremium();
    void exportJobTotals();
    void exportItem(const std::string& text, const Decimal& amount);
    void printItem(report::Band& band, int& count);
    std::string fringeTitle(bool shortForm) const;

    Session& s_;
    report::Report r_;
    std::unique_ptr<report::ReportFrame> frame_;
    StatementData& statements_;
    std::unique_ptr<CraftLineWriter> writer_;
    Stop stop_ = Stop::None;
    bool xml_ = false;

    // The definition and the run's settings.
    PRLIMITS d_{};
    SYSTEMS sys_{};
    Layout layout_ = Layout::Contractor;
    bool sep_ = false;                 // "Separate Premium Earnings"
    bool omitCheck_ = false;           // "Omit Check Information"
    bool jobUserTests_ = false, employeeUserTests_ = false;
    std::array<std::string, 8> ethnicSlots_{};
    std::string ratePicture_ = "@n-10.3", rate347Picture_ = "@n-10.3b";
    UShort employeeTo_ = 0;
    std::string jobTo_, craftTo_, costTo_;
    std::string companyAddress_;       // the Certification Report's address text (two blanks)
    std::string companyAddress347_;    // the WH-347 heading's (single blanks)

    // The job and week.
    JCHEADER job_{};
    std::string jobHeading_, jobAddress_, contractNo_, headName_, headAddress_;
    UShort payrollNumber_ = 0;
    bool subcontractor_ = false;
    std::array<Date, 7> dates_{};
    std::array<std::string, 7> dayLabel_{}, weekday_{};
    std::array<int, 7> dayOfMonth_{};
    std::string title_;
    bool headingExported_ = false;
    StatementRow scq_{};                        // the week's statement row as it is gathered
    std::optional<std::size_t> statementIndex_; // its place in the statement rows once opened
    bool xmlJob_ = false;                       // the job gets the XML export's employee entries
    // The week's craft lines: a group per employee, check and craft, found by the three packed in one
    // number; their day lines; the groups in print order once the week's lines are in.
    std::vector<CraftGroup> groups_;
    std::vector<DayLine> dayLines_;
    std::unordered_map<std::uint64_t, std::uint32_t> groupOf_;
    std::vector<std::uint32_t> printOrder_;
    CraftGroup& groupOf(const WeekLine& d);
    // FA: the employee, check and fringe table of each line taken, packed in one number.
    std::unordered_set<std::uint64_t> FA;
    // The crafts the run met, numbered in the order met, and each one's row once read.
    std::vector<std::string> craftNames_;
    std::unordered_map<std::string, std::uint16_t> craftIds_;
    std::vector<std::optional<PRCERT>> craftsRead_;
    std::uint16_t craftNumber(const std::string& craft);
    std::uint16_t lastCraft_ = std::uint16_t(-1);   // the craft of the last line gathered
    std::size_t codeLength_ = 0;                      // the cost code's length the lines are selected by
    struct ColumnDeduction {
        std::uint32_t deduction = 0, frequency = 0;
    };
    std::vector<ColumnDeduction> MDQ;
    bool handPicked_ = false;
    std::string ded3Header_, ded4Header_;
    std::vector<std::pair<std::string, std::string>> BJQ;
    // The checks whose amounts this job and week already added to its totals and to the statement.
    std::unordered_set<Long> checksCounted_;
    // The reads kept for later lines: each employee's master row (for the run) and each check's row (for
    // the week), as the read left the buffer, with its answer, and whether the check's lines count.
    // An employee's row is kept whole only where an export or the clerk's own tests may read any of it;
    // else its fields the run uses, read alone.
    struct EmployeeRead {
        int rc = 0;
        EmployeeLine fields;
        std::string name;               // the sort name
        std::unique_ptr<PREMP> whole;
        std::string block;              // the WH-347 employee block, once made
    };
    struct CheckRead {
        int rc = 0;
        PRTRANS row{};
        std::optional<bool> counts;
        std::optional<Long> lastVoid;   // the last entry that voids the check (0: none), when read ahead
    };
    std::unordered_map<UShort, EmployeeRead> employeesRead_;
    std::unordered_map<Long, CheckRead> checksRead_;
    // A check's deductions (in their key's order), read once a week; a deduction's setup, read once a run.
    std::unordered_map<Long, std::vector<PRTDED>> deductionsRead_;
    std::map<UShort, std::optional<PRDED>> deductionSetups_;
    std::map<UShort, std::string> taxStatusOf_;   // a tax table number's status text, found once a run
    const std::vector<PRTDED>& deductionsOf(Long check);
    const PRDED* deductionSetup(UShort number);
    std::optional<UShort> employeeKept_;   // the employee buffer was last loaded from the kept rows
    const EmployeeRead* lineEmployee_ = nullptr;  // the kept read of the line's employee
    std::vector<WeekLine> weekLines_;      // the job's lines of the week, as the walk read them
    std::vector<PRDETAIL> wholeLines_;     // and whole, for the clerk's own employee tests
    int readEmployee(UShort id);
    CheckRead& readCheck(Long id);
    const std::vector<int>& checkColumns() const;
    void weekChecks(const std::vector<WeekLine>& lines);
    JobTotals grand_;
    std::string localSdiTitle_ = "SDI";
    std::string localSdiLineTitle_ = "SDI";

    // The employee and the craft line being printed.
    PREMP emp_{};
    bool empFieldsOnly_ = false;     // emp_ holds kept fields alone, its other members cleared
    PRCERT craft_{};
    PRTRANS check_{};
    const CheckRead* checkLoaded_ = nullptr;   // the week's kept read check_ holds
    JCWAGE wage_{};
    CraftLine line_;
    std::string employeeInfo_, idText_, idLine_, employeeBlock_;
    // The WH-347 row's check columns: shown on the check's first line of the week only, so that every
    // column of the form adds up to its job total.
    struct CheckColumns {
        Decimal TRANSGROSS, FICA, WITHHOLDING, DEDUCTION3, DEDUCTION4, OTHERDEDUCTION, TOTALDEDUCTIONS, net;
    } check347_;
    bool shown347_ = false;          // the row shows its employee block and exemptions
    Decimal itemAmount_;             // the fringe, deduction or accrual item being printed
    std::string itemText_;
    Date runDate_;
    Time runTime_;

    struct Bands {
        report::Band *employee = nullptr, *craft = nullptr, *craftPremium = nullptr, *craftNoCheck = nullptr,
                     *craftNoCheckPremium = nullptr, *pusher = nullptr, *fringe = nullptr, *deductionHeader = nullptr,
                     *deduction = nullptr, *space = nullptr, *jobTotal = nullptr, *jobTotalPremium = nullptr;
    } bands_;
    report::Band* noWorkBand_ = nullptr;
};

// The certified report's own number text of an export cell (@n-19.2, blanks removed).
std::string exportNumber(const Decimal& v);
// Day labels: mm/dd/yy, or the weekday letter, a blank and mm/dd.
std::string dayLabel(Date d, bool weekdayLetters);
std::string weekdayName(Date d);
// The ethnicity an employee line shows for a stored code, by the definition's eight label slots.
std::string ethnicityText(std::string_view code, const std::array<std::string, 8>& slots);
// The employee's sort name: last, first and middle names without their trailing blanks, joined, cut to 30.
std::string sortName(const PREMP& e);

} // namespace tespr::certified
