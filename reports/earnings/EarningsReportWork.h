// The earnings report's own state, shared by its units: the walk (PrintPREarnings.cpp), the sections of a
// check's parts (EarningsSections.cpp), the export lines (EarningsExportLines.cpp) and the bands
// (EarningsReportLayout.cpp). Money and hours are the runtime's wide decimals, whatever a record holds.
#pragma once

#include <cstdint>
#include <map>
#include <algorithm>
#include <memory>
#include <span>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/Frame.h"
#include "platform/runtime/Decimal.h"
#include "reports/earnings/EarningsLimits.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

class Session;

namespace earnings {

// The hours, gross and employer costs of detail lines: one check's, or one kind's per employee or report.
struct DetailSums {
    Decimal regHours, ovtHours, premHours, gross, fica, fedUnemp, stateUnemp, workersComp, unionFringe, liability,
        total;
    void add(const DetailSums& o);
};

// The figures a check adds to the employee's and the report's totals.
struct Totals {
    Decimal regHours, ovtHours, premHours, regEarnings, ovtEarnings, premEarnings, other, nonTax, gross, taxable,
        federal, socialSecurity, medicare, state, local, sdi, tier2, net;
    // Employer accruals (with "Other Accruals").
    Decimal accSS, accMC, accWC, accLiab, accFedUnemp, accStateUnemp, accTier2;
    // Time off used.
    Decimal vacationHours, sickHours, pensionHours, vacationPay, sickPay, pensionPay;
    // What a check adds to an employee's and the report's totals, part by part.
    void addPay(const Totals& check);
    void addAccruals(const Totals& check);
    void addTimeOff(const Totals& check);
};

// A deduction or employer accrual of a check, an employee or the report, by its id as text ("10" before
// "9"; 255 to 260 the lines worked out from the detail lines).
struct Deduction {
    std::string description;   // the entry's text, ":" included
    std::string setupText;     // the deduction's own description, as a check's export line shows it
    Decimal amount;
    bool accrual = false;
};
using Deductions = std::map<std::string, Deduction>;

struct Fringe {
    std::string description;
    Decimal amount;
};
using Fringes = std::map<std::string, Fringe>;   // by fringe id (the craft for a craft's own fringe)

using Band = report::Band;

// The field naming a posted row's check: the union transactions spell it TRANSID, the other files TransID.
template <class R>
constexpr auto checkField()
{
    if constexpr (requires { &R::TRANSID; })
        return &R::TRANSID;
    else
        return &R::TransID;
}
template <class R>
long checkOf(const R& r)
{
    return long(r.*checkField<R>());
}

// The posted rows of some checks, read into a list in the order of a key that begins with the check,
// through one buffer kept for the whole run and narrowed to the columns the report reads: a few queries of
// many checks each rather than one query a check.
template <class R>
struct CheckRows {
    CheckRows(Session& s, KeyRef<R> k, std::vector<int> columns = {}) : buffer(s), key(k)
    {
        buffer.fileBuffer().columns = std::move(columns);
    }
    // `trans`: the checks' transaction ids, ascending.
    std::vector<R>& read(const std::vector<std::int64_t>& trans)
    {
        constexpr std::size_t kChecksAQuery = 500;
        rows.clear();
        auto& b = buffer.fileBuffer();
        for (std::size_t at = 0; at < trans.size(); at += kChecksAQuery) {
            Condition in{.column = columnOf(checkField<R>()), .op = Condition::In};
            for (std::size_t i = at; i < std::min(trans.size(), at + kChecksAQuery); ++i)
                in.values.emplace_back(trans[i]);
            b.prefix.clear();
            b.where = {std::move(in)};
            set(buffer, key);
            while (next(buffer) == err::None)
                rows.push_back(buffer);
        }
        b.where.clear();
        return rows;
    }
    Alias<R> buffer;
    KeyRef<R> key;
    std::vector<R> rows;
};

// A check's detail lines, in the order of its payroll detail key.
using Lines = std::span<const PRDETAIL>;

// The report's bands, found once by name (EarningsReportLayout.cpp builds them).
struct EarningsBands {
    Band *header, *footer, *employee, *address, *check, *timeOff, *accruals, *timeOffUsed, *employeeTotals,
        *employeeAccruals, *employeeTimeOff, *thickLine, *grandTotal, *grandAccruals, *grandTimeOff, *bareCheck,
        *bareEmployee;
    Band *detailHeading, *detailHeadingPremium, *detail, *detailPremium, *salary, *salaryPremium, *taxableOther,
        *taxableOtherPremium, *otherPay, *detailTotals, *detailTotalsPremium, *kindHeading, *employeeKind, *grandKind,
        *bareHeading, *bareDetail, *bareTotals;
    Band *deductionsHead, *employeeDeductionsHead, *grandDeductionsHead, *accrualsHead, *deductions,
        *employeeDeductions, *grandDeductions, *fringeHead, *employeeFringeHead, *grandFringeHead, *fringes,
        *employeeFringes, *grandFringes, *space, *countHeader, *countDetail;
};

class EarningsReport {
public:
    explicit EarningsReport(Session& s);
    void run();

    // ---- The bands (EarningsReportLayout.cpp) ----
    void buildBands();
    void relabel();                    // railroad captions, the Social Security number shown or not
    using Bands = EarningsBands;
    std::unique_ptr<Bands> bands_;
    void print(Band& band);

    // ---- The walk (PrintPREarnings.cpp) ----
    void prepare();
    void limitLines();
    long long expectedEmployees();
    void walkEmployees();
    bool employeeSelected(const PREMP& e);
    void selectChecks();
    void checkSection();
    void stateShare(Lines lines);
    void employeeClosing();
    void grandClosing();
    void employeeHeader();
    void pageRule();
    bool lineSelected(const PRDETAIL& line) const;

    // ---- The parts of a check and their totals (EarningsSections.cpp) ----
    void detailLines(Lines lines);
    // The line's employer figures; with `shown`, also the texts its printed line and export line show.
    void lineFigures(const PRDETAIL& line, bool shown);
    void detailTotalsByKind(const std::map<std::string, DetailSums>& kinds, bool grand);
    static bool anyTimeOffUsed(const Totals& t);
    void checkDeductions(Lines lines);
    // The entries of a list that are (or are not) employer accruals, the heading before the first; a
    // check's own entries export the deduction's own text.
    void listDeductions(const Deductions& list, bool accruals, Band& head, Band& entry, bool ownTexts = false);
    void checkFringes();
    void employeeFringes();
    void grandFringes();
    void employeeCount();
    void addDeduction(Deductions& list, const std::string& id, const Deduction& d);

    // ---- The export lines (EarningsExportLines.cpp) ----
    void exportOpening();
    void exportEmployee();
    void exportCheck();
    void exportTimeOff();
    void exportDetailHeading(bool premium);
    void exportDetailLine(bool premium);
    void exportDetailTotals(bool premium);
    void exportDeduction(const std::string& description, const Decimal& amount);
    void exportDeductionsHead();
    void exportAccrualsHead();
    void exportAccruals(const Totals& totals, bool tier2);
    void exportFringesHead();
    void exportFringe(const std::string& description, const Decimal& amount);
    void exportTimeOffUsed(const Totals& totals, int dashes);
    void exportTotals(const Totals& totals, bool grand);
    void exportDetailKindsHeading();
    void exportDetailKind(const std::string& title, const DetailSums& sums);
    void exportRule();
    void exportCountHeading();
    void exportCount(Date date, unsigned fullTime, unsigned partTime);
    void line(std::vector<std::string> cells);

    // ---- What the run holds ----
    Session& s_;
    report::Report r_;
    report::ReportFrame* f_ = nullptr;
    EarningsLimits def_;
    char format_ = 'D';
    bool simplified_ = false, railroad_ = false, premium_ = false;
    SYSTEMS sys_{};
    std::string companyName_, title_;
    std::vector<std::string> limits_;
    Date runDate_;
    Time runTime_;
    // Open ends of the check ranges, in memory only.
    EarningsLimits::Dates periodEnds_, checkDates_;
    EarningsLimits::Periods posted_, paid_;
    bool userDefined_ = false;
    bool anyCheck_ = false;          // a check selected: without one the report prints nothing
    bool headerPrinted_ = false;     // any employee header yet, for "New Page per Employee"
    bool employeeShown_ = false;     // the employee in hand's header

    // The employee in hand and the checks selected for them, in print order.
    PREMP employee_{};
    std::vector<PRTRANS> checks_;
    std::string INCLADDRESS;

    // The check in hand as it prints (a state's share of it in a state-detail mode), and what it adds to
    // the totals.
    PRTRANS check_{};
    Totals fig_;
    Decimal NEWGROSS, TAXABLEGROSS, OTHEREARNINGS;
    std::string PAIDUNPAID;
    int employeeChecks_ = 0;

    // The detail line in hand.
    PRDETAIL line_{};
    std::string SHORTDATE, JOBORACCOUNT, WCCODERATE, PAYDESCRIPTION, ACCOUNTDESC;
    // LINEPAY: what the line paid (the Gross column), its earnings and its amount as the posting keeps them.
    Decimal LINEPAY, FICAACRUAL, WORKERSCOMPCOMBINED, NETDETAIL, BAREAMOUNT;
    DetailSums detail_;               // the check's lines
    Decimal DETAILTOTALHOURS;
    std::map<std::string, DetailSums> empDetail_, grandDetail_;
    std::string lastKind_;            // the kind of the line before, and its entries in the two lists
    std::pair<DetailSums*, DetailSums*> kindEntries_{};
    std::string kindTitle_;           // the by-kind band's entry
    DetailSums kindSums_;

    // Deductions, accruals and fringes.
    Deductions DQ, EQ, GD;
    std::string deductionText_;       // the deduction bands' entry
    Decimal deductionAmount_;
    Fringes FQ, GF;
    std::string fringeText_;
    Decimal fringeAmount_;

    Totals emp_, grand_;
    // The check's time off accrued, used and paid, as TimeOffQueue holds it.
    Decimal TPQVACATIONACCRUED, TPQSICKPAYACCRUED, TPQPENSIONACCRUED;

    // Hours per pay period end date and employee (EHQ), and the printed count of one date.
    std::map<std::pair<std::int32_t, std::uint16_t>, Decimal> EHQ;
    Date countDate_;
    unsigned countFull_ = 0, countPart_ = 0;

    // Time-off captions from the company's names of its three kinds.
    std::string VACSICKPENPROMPT, VACHOURSPROMPT, VACAMTPROMPT, SICKHOURSPROMPT, SICKDOLLARSPROMPT, PENHOURSPROMPT,
        PENDOLLARSPROMPT;
    // The captions that follow the payroll type.
    std::string ficaLabel() const { return railroad_ ? "RR Tax" : "FICA"; }
    std::string socialSecurityLabel() const { return railroad_ ? "Tier I Tax:" : "Social Security:"; }
    std::string fedUnempLabel() const { return railroad_ ? "RUIA:" : "Federal Unempl:"; }

    // The checks of the employee in hand, and the lines, deductions and union rows of their selected ones,
    // read at once, in check order.
    void readCheckRows();
    Lines linesOf(long trans) const;
    std::span<const PRTDED> deductionsOf(long trans) const;
    std::span<const PRUNTRAN> fringesOf(long trans) const;
    std::unique_ptr<Alias<PRTRANS>> checkRows_;
    std::unique_ptr<CheckRows<PRDETAIL>> lineRows_;
    std::unique_ptr<CheckRows<PRTDED>> deductionRows_;
    std::unique_ptr<CheckRows<PRUNTRAN>> fringeRows_;

    // Look-ups read once per run.
    struct DeductionSetup {
        std::string description;
        bool accrual = false, exemptFederal = false;
    };
    const DeductionSetup& deductionSetup(unsigned number);
    int wcBase(const std::string& state);
    const std::string& accountName(const std::string& account);
    const std::string& fringeName(long id);
    std::map<unsigned, DeductionSetup> deductionSetup_;
    std::map<std::string, int> wcBase_;
    std::map<std::string, std::string> accountNames_;
    std::map<long, std::string> fringeNames_;
};

// Number and date texts as the export writes them: the picture's text without its blanks.
std::string amount(const Decimal& v);

} // namespace earnings
} // namespace tespr
