// The earnings report of one saved definition: the definition's preparation (title, captions, parameter
// lines, the open ends of its ranges), the walk of the employees it selects and of their posted checks in
// print order, and the figures each check, employee and the report add up. The parts of a check (payroll
// detail, deductions, fringes) and the employee count are EarningsSections.cpp's; the export lines
// EarningsExportLines.cpp's; the bands EarningsReportLayout.cpp's.
#include <algorithm>
#include <tuple>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/earnings/EarningsReport.h"
#include "reports/earnings/EarningsReportWork.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/USERDEF.h"

namespace tespr::earnings {

namespace {

// Passed to runReport before the definition has been read, so it names the detail report whatever
// the format; prepare() sets title_ by the format afterwards.
constexpr const char* kTitle = "Earnings Detail Report";
// What an open upper end of a range stands for.
constexpr int kOpenPeriodPosted = 57599;
constexpr long long kOpenPeriodPaid = 99999999;
// Days added to today for a date range without an upper end.
constexpr int kOpenDays = 1000;
// The largest value the 16-bit employee number can hold, so no number compares above it and the
// walk by number runs to the end of the key.
constexpr std::uint16_t kOpenEmployee = 65535;

std::string padded(std::string_view text, std::size_t width) { return padTo(text, width); }

// An employee's names as the name key orders them, at full widths and in upper case: last, first and
// middle (the stop value of a range adds the suffix).
std::string sortName(const PREMP& e, bool withSuffix)
{
    // The padding makes the joined string compare field by field. Unpadded, LEE + ZOE would sort
    // after LEEDS + AL, because Z follows D; at full width the blank after LEE sorts before the D,
    // as it does in the key.
    std::string name = padded(e.LastName.view(), 20) + padded(e.FirstName.view(), 20) + padded(e.Middle.view(), 20);
    // With the suffix the string is longer than one built without it. An employee with the same
    // three names as the bound therefore compares as a prefix of the stop value, never as greater,
    // and stays in the range whatever the suffix.
    if (withSuffix)
        name += padded(e.Suffix.view(), 8);
    return upper(name);
}

// Gives back a copy of the row, so the result outlives the local alias. Any failure of the read
// comes back as no value, and callers turn that into a blank name or a blank bound.
std::optional<PREMP> employeeById(Session& s, std::uint16_t id)
{
    Alias<PREMP> e(s);
    e.EmployeeID = id;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        return std::nullopt;
    return static_cast<const PREMP&>(e);
}

// The rows of one check in a list kept in check order.
template <class R>
std::span<const R> rowsOfCheck(const std::vector<R>& all, long trans)
{
    // Two binary searches, which hold only while the rows are in ascending check order;
    // readCheckRows() sorts the IDs for that reason. With rows of checks 5, 7, 7, 9, asking for 7
    // gives positions 1 to 3, two rows; asking for 8 gives an empty span.
    const auto from = std::lower_bound(all.begin(), all.end(), trans, [](const R& r, long t) { return checkOf(r) < t; });
    const auto to = std::upper_bound(from, all.end(), trans, [](long t, const R& r) { return t < checkOf(r); });
    // The span points into the vector and copies nothing, so it is valid only until the list is
    // read again for the next employee.
    return {all.data() + (from - all.begin()), std::size_t(to - from)};
}

// Cents of `total` shared out by the weights, the shares adding up to it exactly (the last cent goes to
// the heaviest weight).
std::vector<Decimal> apportion(const Decimal& total, const std::vector<Decimal>& weights)
{
    std::vector<Decimal> shares(weights.size());
    Decimal sum;
    for (auto& w : weights)
        sum += w;
    // Without a sum of weights there is nothing to divide by, and a zero total has nothing to
    // share: the shares all stay zero.
    if (sum.isZero() || total.isZero())
        return shares;
    Decimal given;
    std::size_t heaviest = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        shares[i] = (total * weights[i] / sum).round(2);
        given += shares[i];
        // Compared by size without sign, as weights may be negative. The strict comparison keeps
        // the first of several equal weights.
        if (weights[i].abs() > weights[heaviest].abs())
            heaviest = i;
    }
    // Rounding can leave a cent over or short. A total of 100.00 over three equal weights gives
    // 33.33 each, 99.99 together; the missing 0.01 goes to the first, making 33.34.
    shares[heaviest] += total - given;
    return shares;
}

} // namespace

// Adds field by field; a sum added to the struct needs its line here as well, or it never reaches
// the higher totals.
void DetailSums::add(const DetailSums& o)
{
    regHours += o.regHours;
    ovtHours += o.ovtHours;
    premHours += o.premHours;
    gross += o.gross;
    fica += o.fica;
    fedUnemp += o.fedUnemp;
    stateUnemp += o.stateUnemp;
    workersComp += o.workersComp;
    unionFringe += o.unionFringe;
    liability += o.liability;
    total += o.total;
}

// Totals are added in three groups because checkSection() adds them at different points: pay for
// each check, accruals only when the definition asks for them, time off last.
void Totals::addPay(const Totals& c)
{
    // The first element is spelled out as a pair of pointers so that the list has a type; the
    // braces after it are converted to that type. Each pair must name the same field on both
    // sides.
    for (auto [to, from] : {std::pair{&regHours, &c.regHours}, {&ovtHours, &c.ovtHours}, {&premHours, &c.premHours},
                            {&regEarnings, &c.regEarnings}, {&ovtEarnings, &c.ovtEarnings},
                            {&premEarnings, &c.premEarnings}, {&other, &c.other}, {&nonTax, &c.nonTax},
                            {&gross, &c.gross}, {&taxable, &c.taxable}, {&federal, &c.federal},
                            {&socialSecurity, &c.socialSecurity}, {&medicare, &c.medicare}, {&state, &c.state},
                            {&local, &c.local}, {&sdi, &c.sdi}, {&tier2, &c.tier2}, {&net, &c.net}})
        *to += *from;
}

// checkSection() calls this only under otherAccruals(), and after the check's detail and
// deductions have been worked through.
void Totals::addAccruals(const Totals& c)
{
    for (auto [to, from] : {std::pair{&accSS, &c.accSS}, {&accMC, &c.accMC}, {&accWC, &c.accWC}, {&accLiab, &c.accLiab},
                            {&accFedUnemp, &c.accFedUnemp}, {&accStateUnemp, &c.accStateUnemp}, {&accTier2, &c.accTier2}})
        *to += *from;
}

void Totals::addTimeOff(const Totals& c)
{
    for (auto [to, from] : {std::pair{&vacationHours, &c.vacationHours}, {&sickHours, &c.sickHours},
                            {&pensionHours, &c.pensionHours}, {&vacationPay, &c.vacationPay}, {&sickPay, &c.sickPay},
                            {&pensionPay, &c.pensionPay}})
        *to += *from;
}

std::string amount(const Decimal& v) { return trim(format(v, "@n-19.2")); }

// The definition starts as an empty row and is replaced in run() once the wanted one is in the
// session's buffer.
EarningsReport::EarningsReport(Session& s)
    : s_(s), r_(report::Paper::letter(), report::Rect{250, 250, 8000, 10500}), def_(PRLIMITS{})
{
}

void EarningsReport::run()
{
    // The ID of the wanted definition comes in through the session's DECIMALVARIABLE. It is copied
    // first, so later use of that variable during the run cannot change the choice.
    const auto wanted = static_cast<std::uint32_t>(s_.DECIMALVARIABLE.toInt());
    buildBands();
    runDate_ = s_.clock().today();
    runTime_ = s_.clock().clock();
    // This alias and the row readers below are made once and used again for each employee.
    checkRows_ = std::make_unique<Alias<PRTRANS>>(s_);
    // The check columns the report works with. When a calculation or band starts using another
    // field of PRTRANS, add it here too.
    checkRows_->fileBuffer().columns =
        columnsOf(&PRTRANS::TransID, &PRTRANS::EmployeeID, &PRTRANS::Paid, &PRTRANS::PeriodEndDate, &PRTRANS::FPPosted,
                  &PRTRANS::FPPaid, &PRTRANS::CheckNo, &PRTRANS::CheckDate, &PRTRANS::GrossPay, &PRTRANS::RegHours,
                  &PRTRANS::OvtHours, &PRTRANS::PremiumHours, &PRTRANS::VacationHours, &PRTRANS::SickHours,
                  &PRTRANS::PensionHours, &PRTRANS::RegEarnings, &PRTRANS::OvtEarnings, &PRTRANS::PremiumEarnings,
                  &PRTRANS::VacationAccrued, &PRTRANS::SickAccrued, &PRTRANS::PensionAccrued, &PRTRANS::NetPay,
                  &PRTRANS::NonTaxPay, &PRTRANS::VacationPay, &PRTRANS::SickPay, &PRTRANS::PensionPay,
                  &PRTRANS::Federal, &PRTRANS::SSWithheld, &PRTRANS::SSAccrued, &PRTRANS::MCWithheld,
                  &PRTRANS::MCAccrued, &PRTRANS::FedUnemp, &PRTRANS::State, &PRTRANS::Local, &PRTRANS::WCAccrued,
                  &PRTRANS::LiabAccrued, &PRTRANS::StateUnempAccr, &PRTRANS::SDIWithheld, &PRTRANS::FedWages,
                  &PRTRANS::Voided, &PRTRANS::T2WITHHELD, &PRTRANS::T2ACCRUED);
    // The same for the payroll lines: the state filters, stateShare() and the detail lines draw on
    // these columns.
    lineRows_ = std::make_unique<CheckRows<PRDETAIL>>(
        s_, PRDET::KEYPAYROLLDETAIL,
        columnsOf(&PRDETAIL::TransID, &PRDETAIL::EmployeeID, &PRDETAIL::RecordType, &PRDETAIL::Date_,
                  &PRDETAIL::DetailType, &PRDETAIL::GLAccount, &PRDETAIL::JobID, &PRDETAIL::CostCode,
                  &PRDETAIL::EquipmentID, &PRDETAIL::CostCategory, &PRDETAIL::RegHours, &PRDETAIL::RegRate,
                  &PRDETAIL::OvtHours, &PRDETAIL::OvtRate, &PRDETAIL::PremiumHours, &PRDETAIL::PremiumRate,
                  &PRDETAIL::CertID, &PRDETAIL::WCID, &PRDETAIL::WCState, &PRDETAIL::WCEmplrRate, &PRDETAIL::AddWCEmplr,
                  &PRDETAIL::State, &PRDETAIL::UnempState, &PRDETAIL::StateWith, &PRDETAIL::LocWith,
                  &PRDETAIL::Loc2With, &PRDETAIL::SSAccrual, &PRDETAIL::FedUnempAccr, &PRDETAIL::StateUnempAccr,
                  &PRDETAIL::MCAccrual, &PRDETAIL::WCEmplr, &PRDETAIL::LBEmplr, &PRDETAIL::FRTotal,
                  &PRDETAIL::AddWCEmple, &PRDETAIL::MatchAmount, &PRDETAIL::FRTable, &PRDETAIL::FedWages,
                  &PRDETAIL::StateUnempWith, &PRDETAIL::WCEmple, &PRDETAIL::LBEmple, &PRDETAIL::SDIWithheld,
                  &PRDETAIL::Description, &PRDETAIL::RegEarnings, &PRDETAIL::OvtEarnings,
                  &PRDETAIL::PremiumEarnings, &PRDETAIL::Amount));
    deductionRows_ = std::make_unique<CheckRows<PRTDED>>(s_, PRTRD::KEYTRANSID);
    fringeRows_ = std::make_unique<CheckRows<PRUNTRAN>>(s_, PRUNTR::KEYTRANSID);
    auto& PRLIM = s_.buffer<PRLIMITS>();
    // The walk reads the definitions through the session's buffer; the caller's row is left as it was.
    const PRLIMITS caller = PRLIM;
    const bool preview = definitionPrinting(s_).PRINTPREVIEW != 0;
    report::runReport(
        s_, r_,
        {.title = kTitle, .askPreview = preview, .preview = preview,
         .emptyCheck = [this] { return static_cast<long long>(records<PRTRANS>(s_)); }, .parameterLinesExported = 9},
        report::primaryFile<PRLIMITS>(s_, PRLIM::KEYLIMITID, [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }),
        [this, &PRLIM](report::ReportFrame& f) {
            // Kept as a member so that the walk and the closings can reach the frame for paging,
            // progress and cancelling; it is meant for use only while this callback runs.
            f_ = &f;
            // At this point the session's buffer holds the row whose LimitID matched, so the
            // definition is copied here and not earlier. prepare() must follow, since the walk
            // depends on the format, the ranges and userDefined_ that it sets.
            def_ = EarningsLimits(PRLIM);
            prepare();
            walkEmployees();
            // No grand totals are printed for a run without a selected check, nor for a cancelled
            // one, whose sums would be partial.
            if (anyCheck_ && !f.cancelled())
                grandClosing();
        });
    PRLIM = caller;
}

// ---- The chosen definition ----

void EarningsReport::prepare()
{
    Alias<SYSTEMS> sys(s_);
    set(sys.fileBuffer(), -1);
    if (next(sys) == err::None)
        sys_ = sys;
    // For other payrolls checkSection() zeroes the Tier II amounts of each check, so this must be
    // known before the walk.
    railroad_ = sys_.PAYROLLTYPE == 1;
    companyName_ = clip(sys_.COMPANYNAME.view());
    relabel();

    const std::string vacation = clip(sys_.VacationTitle.view()), sick = clip(sys_.SickTitle.view()),
                      pension = clip(sys_.PensionTitle.view());
    // The captions follow the company's own titles. Titles of Vacation, Sick and Pension give
    // "Vacation, Sick, and Pension" here and "Vacation Hours Used:" below; long titles are cut to
    // 100 and 30 characters.
    VACSICKPENPROMPT = cutTo(vacation + ", " + sick + ", and " + pension, 100);
    VACHOURSPROMPT = cutTo(vacation + " Hours Used:", 30);
    SICKHOURSPROMPT = cutTo(sick + " Hours Used:", 30);
    PENHOURSPROMPT = cutTo(pension + " Hours Used:", 30);
    VACAMTPROMPT = cutTo(vacation + " Amount Used:", 30);
    SICKDOLLARSPROMPT = cutTo(sick + " Amount Used:", 30);
    PENDOLLARSPROMPT = cutTo(pension + " Amount Used:", 30);

    format_ = def_.format();
    if (format_ != 'D' && format_ != 'S' && format_ != 'T') {
        // Saved with a format this report does not know: printed, and kept from now on, as the detail.
        format_ = 'D';
        def_.row.LABELFORMAT = "D";
        // The stored row is read afresh and only its format is changed before it is written back.
        // If it can no longer be read, the run goes on with the format corrected in def_ alone.
        Alias<PRLIMITS> row(s_);
        row.LimitID = def_.row.LimitID;
        if (get(row, PRLIM::KEYLIMITID) == err::None) {
            row.LABELFORMAT = "D";
            put(row);
        }
    }
    title_ = format_ == 'S' ? "Earnings Summary Report" : format_ == 'T' ? "Earnings Total Report" : "Earnings Detail Report";
    simplified_ = def_.simplified();
    if (def_.landscape())
        report::turnToLandscape(r_);

    exportOpening();
    limitLines();
    f_->expect(expectedEmployees());
    auto& st = report::reportState(s_);
    // The lines live in the session's report state, so slots beyond the last line are blanked;
    // otherwise text of an earlier report could remain in them.
    for (std::size_t i = 0; i < st.LIMIT.size(); ++i)
        st.LIMIT[i] = i < limits_.size() ? limits_[i] : std::string();
    EHQ.clear();
    headerPrinted_ = false;
    anyCheck_ = false;

    // Open upper ends, for the walk only: the parameter lines show the bounds as stored.
    periodEnds_ = def_.periodEndDates();
    checkDates_ = def_.checkDates();
    posted_ = def_.periodsPosted();
    paid_ = def_.periodsPaid();
    // A date range without an upper end runs to 1000 days from today, which takes in period ends
    // and check dates that lie ahead. An open lower end is left as it is.
    const Date openDate = s_.clock().today() + kOpenDays;
    if (periodEnds_.to.isNull())
        periodEnds_.to = openDate;
    if (checkDates_.to.isNull())
        checkDates_.to = openDate;
    // Periods mark an open end with zero, where dates use null.
    if (posted_.to.isZero())
        posted_.to = Decimal(kOpenPeriodPosted);
    if (paid_.to.isZero())
        paid_.to = Decimal(kOpenPeriodPaid);
    prepareDispatch(s_, "Earnings Detail Report.pdf");
}

// The order of the lines matters, since the list is cut at its end when it grows too long. Besides
// the text, this sets two things used elsewhere: userDefined_, which switches on a test in
// walkEmployees(), and the range names in def_.row.
void EarningsReport::limitLines()
{
    const PRLIMITS& d = def_.row;
    limits_.clear();
    auto add = [this](std::string text) { limits_.push_back(cutTo(text, 100)); };
    add("Payroll > Reports > Earnings Detail");
    add("Report Title: " + clip(d.ReportTitle.view()));
    if (executivesExcluded(s_))
        add(std::string(kExecutivesExcluded));
    // Only a one-sided choice gets a line; with both kinds chosen, or neither, nothing is added.
    if (!def_.paidEarnings() && def_.unpaidEarnings())
        add("Do NOT Print Paid Earnings");
    if (def_.paidEarnings() && !def_.unpaidEarnings())
        add("Do NOT Print Unpaid Earnings");
    // A period without a fiscal row gives an empty label, and the line then shows just the number.
    auto label = [this](long long period) {
        Alias<GLFISCAL> f(s_);
        f.FiscalPeriod = static_cast<UShort>(period);
        return get(f, GLF::KEYFISCALPERIODDOWN) == err::None ? clip(f.Label.view()) : std::string();
    };
    // Bounds 3 and 5 give "Fiscal Periods from (3)... to (5)..."; 5 and 5 give "Fiscal Period
    // (5)...", each number followed by its label. The texts are passed beside the numbers because
    // paid periods are stored as decimals: the whole number finds the label, the decimal's own
    // text is shown.
    auto periods = [&](const char* many, const char* one, long long from, long long to, const std::string& fromText,
                       const std::string& toText) {
        if (from != to)
            add(std::string(many) + "(" + fromText + ")" + label(from) + " to (" + toText + ")" + label(to));
        else
            add(std::string(one) + "(" + fromText + ")" + label(from));
    };
    if (d.SELECTEDFP == 1)
        periods("Fiscal Periods from ", "Fiscal Period ", d.FPFROM, d.FPTO, std::to_string(d.FPFROM), std::to_string(d.FPTO));
    if (d.SELECTEDREF == 1)
        periods("Paid Fiscal Periods from ", "Paid Fiscal Period ", d.REFFROM.value().toInt(), d.REFTO.value().toInt(),
                d.REFFROM.value().normalized().toString(), d.REFTO.value().normalized().toString());
    auto dates = [&](const char* what, Date from, Date to) {
        add(std::string(what) + format(from, "@d01") + " TO " + format(to, "@d01"));
    };
    if (d.SELECTEDDATES == 1)
        dates("Pay Period Ending Dates: ", d.DATEFROM, d.DATETO);
    if (d.SELECTEDCHECKDATES == 1)
        dates("Check Dates: ", d.CHECKDATEFROM, d.CHECKDATETO);
    // Looks up at most the first two characters of the code. An unknown state gives an empty name,
    // and the line then ends after the dash.
    auto stateName = [this](const std::string& code) {
        Alias<PRSTATE> st(s_);
        st.StateID = code.substr(0, 2);
        return get(st, PRS::KEYSTATEID) == err::None ? clip(st.StateName.view()) : std::string();
    };
    if (d.SELECTEDSTATE == 1 && !clip(d.StateID.view()).empty())
        add("State of Residence: " + clip(d.StateID.view()) + " - " + stateName(clip(d.StateID.view())));
    if (auto st = def_.taxState())
        add("Detail for Tax State: " + *st + " - " + stateName(*st));
    if (auto st = def_.unemploymentState())
        add("Detail for Unemployment State: " + *st + " - " + stateName(*st));
    if (auto st = def_.compensationState())
        add("Detail for Workers Comp State: " + *st + " - " + stateName(*st));
    add(def_.nonTaxableInGross() ? "Non-Taxable Pay Included in Gross" : "Non-Taxable Pay Excluded from Gross");

    const ULong id = d.LimitID;
    // Selector 1 is a range and 2 a list of employees; any other value selects them all and adds
    // no line here.
    if (def_.employeeSelector() == 1) {
        if (!def_.byNumber()) {
            const std::string from = clip(d.NameFrom.view()), to = clip(d.NameTo.view());
            if (from != to) {
                add("Sort by Employee Name");
                add("Employees: " + from + " TO " + to);
            } else {
                add("Employee: " + from);
            }
        } else {
            auto nameOf = [this](std::uint16_t e) {
                auto row = employeeById(s_, e);
                return row ? clip(row->FullName.view()) : std::string();
            };
            // The names are looked up again by number instead of being taken as saved. d refers to
            // this same row, so the lines below already read the new names; a number not on file
            // gives a blank one.
            def_.row.NameFrom = nameOf(d.EMPLOYEEFROM);
            def_.row.NameTo = nameOf(d.EMPLOYEETO);
            if (d.EMPLOYEEFROM != d.EMPLOYEETO) {
                add("Sort by Employee ID");
                add("Employees: (" + std::to_string(d.EMPLOYEEFROM) + ") " + clip(d.NameFrom.view()) + " TO (" +
                    std::to_string(d.EMPLOYEETO) + ") " + clip(d.NameTo.view()));
            } else {
                add("Employee: (" + std::to_string(d.EMPLOYEEFROM) + ") " + clip(d.NameFrom.view()));
            }
        }
    } else if (def_.employeeSelector() == 2) {
        add(def_.byNumber() ? "Sort by Employee ID" : "Sort by Employee Name");
        std::string members = "Employees:";
        for (auto& member : walk(s_, LL::KEYLIMIT)
                                .where(&LIMLIST::LimitFile, Condition::Eq, std::string(kLimitFile))
                                .where(&LIMLIST::LimitID, Condition::Eq, id)
                                .where(&LIMLIST::ListName, Condition::Eq, std::string("EmployeeID"))) {
            const auto e = employeeById(s_, static_cast<std::uint16_t>(member.NumericValue));
            members += " (" + std::to_string(member.NumericValue) + ") " +
                       (e ? clip(e->FirstName.view()) + " " + clip(e->LastName.view()) +
                                (clip(e->Suffix.view()).empty() ? std::string() : ", " + clip(e->Suffix.view()))
                          : std::string(" "));
            // The line is cut to 100 characters anyway, so further members need not be read.
            if (members.size() > 100)
                break;
        }
        // A line that fills the field is cut before a blank near its end and marked as cut.
        std::string line = clip(cutTo(members, 100));
        // Exactly 100 characters after clipping is taken to mean that members were cut off. With
        // the first blank from position 89 on at 92, the line keeps 92 characters and gains three
        // dots. Without a blank in that stretch it stays as cut.
        if (line.size() == 100) {
            const auto blank = line.find(' ', 89);
            if (blank != std::string::npos && blank <= 99)
                line = line.substr(0, blank) + "...";
        }
        limits_.push_back(line);
    }
    // Selections on the employees' own fields, each with the field's prompt.
    Alias<USERDEF> prompts(s_);
    prompts.File = "PREmp";
    // Without a prompt row the selections still get their lines, only with the prompt left empty.
    const bool havePrompts = get(prompts, USD::KEYFILE) == err::None;
    userDefined_ = false;
    for (auto& selection : walk(s_, LL::KEYLIMIT)
                               .where(&LIMLIST::LimitFile, Condition::Eq, std::string(kLimitFile))
                               .where(&LIMLIST::LimitID, Condition::Eq, id)
                               .where(&LIMLIST::ListName, Condition::Eq, std::string("PREmpUD"))) {
        // Set by any selection, even one whose field number is outside 1 to 15, so that the walk
        // tests the employees against it.
        userDefined_ = true;
        std::string text = "Employee User Defined:";
        const long field = selection.NumericValue;
        // The number picks the prompt, 1 for U1 up to 15 for U15. Outside that range the array is
        // not touched and the line carries only its heading.
        if (field >= 1 && field <= 15) {
            const Str<40>* fields[] = {&prompts.U1, &prompts.U2, &prompts.U3, &prompts.U4, &prompts.U5,
                                       &prompts.U6, &prompts.U7, &prompts.U8, &prompts.U9, &prompts.U10,
                                       &prompts.U11, &prompts.U12, &prompts.U13, &prompts.U14, &prompts.U15};
            text += " " + (havePrompts ? clip(fields[field - 1]->view()) : std::string()) + " = " +
                    clip(selection.StringValue.view());
        }
        add(text);
    }
    // Fourteen lines are kept; the footer shows twelve.
    if (limits_.size() > 14)
        limits_.resize(14);
}

// An estimate for the progress bar. Numbers are counted whether or not an employee has them: 10 to
// 20 counts 11, and an open range from 100 counts 65535 - 100 + 1 = 65436. A range by name cannot
// be counted this way and uses the whole file.
long long EarningsReport::expectedEmployees()
{
    // The bar rises per employee read. A range of one employee counts one: the difference of its bounds
    // would be none, and nothing would show.
    if (def_.employeeSelector() == 1 && def_.byNumber()) {
        const long long to = def_.row.EMPLOYEETO ? def_.row.EMPLOYEETO : kOpenEmployee;
        // Bounds in the wrong order would give a negative count: 20 to 10 makes -9, which becomes
        // 0.
        return std::max<long long>(0, to - def_.row.EMPLOYEEFROM + 1);
    }
    if (def_.employeeSelector() == 2) {
        long long n = 0;
        for (auto& member : walk(s_, LL::KEYLIMIT)
                                .where(&LIMLIST::LimitFile, Condition::Eq, std::string(kLimitFile))
                                .where(&LIMLIST::LimitID, Condition::Eq, def_.row.LimitID)
                                .where(&LIMLIST::ListName, Condition::Eq, std::string("EmployeeID"))) {
            (void)member;
            ++n;
        }
        return n;
    }
    return records<PREMP>(s_);
}

// ---- The employees ----

void EarningsReport::walkEmployees()
{
    const PRLIMITS& d = def_.row;
    const bool range = def_.employeeSelector() == 1, list = def_.employeeSelector() == 2;
    const bool byNumber = def_.byNumber();
    // An open upper end takes every employee from the lower one.
    const bool openEnd = d.EMPLOYEETO == 0;
    const std::uint16_t last = openEnd ? kOpenEmployee : d.EMPLOYEETO;
    Alias<PREMP> e(s_);
    std::string stop;
    // The key fields are filled before setAt() and the loop then reads forward from there. Without
    // a range the walk starts from number 0, or from blank names.
    if (byNumber) {
        e.EmployeeID = range ? d.EMPLOYEEFROM : 0;
        setAt(e, PRE::KEYEMPLOYEEID);
    } else {
        clear(e);
        if (range) {
            if (auto from = employeeById(s_, d.EMPLOYEEFROM)) {
                e.LastName = from->LastName;
                e.FirstName = from->FirstName;
                e.Middle = from->Middle;
                e.Suffix = from->Suffix;
            }
            // A bound employee that is no longer on file gives blank bounds.
            auto to = employeeById(s_, d.EMPLOYEETO);
            stop = to ? sortName(*to, true) : std::string();
        }
        setAt(e, PRE::KEYEMPLOYEENAME);
    }
    while (next(e) == err::None) {
        // Leaving here skips the employee's closing too; run() sees the cancelled state and prints
        // no grand totals.
        if (f_->cancelled())
            return;
        if (range) {
            // Rows come in the order of the key compared, so the first one past the bound ends the
            // walk. With an open end the name test is skipped. With an end that is not open, an
            // empty stop value ends it at once, as any padded name is greater.
            if (byNumber ? e.EmployeeID > last : (!openEnd && sortName(e, false) > stop))
                break;
        }
        // A list is tested against each employee in key order instead of being walked itself,
        // which prints the members sorted by number or name and not in list order.
        if (list && !inDefinitionList(s_, d.LimitID, "EmployeeID", e.EmployeeID))
            continue;
        if (userDefined_) {
            // USERDEFTEST is given no employee, so the row has to be in the session's buffer
            // before the call.
            s_.buffer<PREMP>() = e;
            if (!USERDEFTEST(s_, "PREmpUD", d.LimitID, kLimitFile))
                continue;
        }
        // Counted before the remaining tests, so employees turned down by them still move the
        // progress bar.
        f_->record();
        if (!employeeSelected(e))
            continue;
        employee_ = e;
        INCLADDRESS = def_.address() ? cutTo(clip(employee_.Address1.view()) + " " + clip(employee_.Address2.view()) + ", " +
                                                  clip(employee_.City.view()) + ", " + clip(employee_.State.view()) + "  " +
                                                  clip(employee_.Zip.view()),
                                              100)
                                     : std::string();
        selectChecks();
        for (const PRTRANS& t : checks_) {
            if (f_->cancelled())
                return;
            // A working copy: checkSection() and stateShare() overwrite its amounts, while the row
            // in checks_ stays as read.
            check_ = t;
            checkSection();
        }
        // Also called for an employee without a selected check; then it prints nothing and only
        // resets.
        employeeClosing();
    }
}

// These tests apply to range, list and all employees alike. Executives are left out only where the
// session excludes them, and a residence state is compared only if one was chosen.
bool EarningsReport::employeeSelected(const PREMP& e)
{
    if (e.Executive == 1 && executivesExcluded(s_))
        return false;
    if (e.Status == 0 && !def_.printInactive())
        return false;
    if (auto state = def_.residenceState(); state && clip(e.TaxState.view()) != clip(*state))
        return false;
    return true;
}

void EarningsReport::selectChecks()
{
    checks_.clear();
    Alias<PRTRANS>& read = *checkRows_;
    // Keeps the read to this employee's rows of the key, so the loop ends with the employee and
    // not with the file.
    read.fileBuffer().prefix = {static_cast<std::int64_t>(employee_.EmployeeID)};
    set(read, PRTR::KEYEMPLOYEEID);
    while (next(read) == err::None) {
        const PRTRANS& t = read;
        // A void's reversal is chosen as the check it turns round is.
        const PRTRANS judged = t.Voided ? selectionCheck(s_, t) : PRTRANS{};
        // For a voided row the dates, periods and payment state tested are those of the check
        // selectionCheck() returns, but the row kept is still t with its own amounts.
        const PRTRANS& c = t.Voided ? judged : t;
        if (!periodEnds_.contains(c.PeriodEndDate) || !checkDates_.contains(c.CheckDate) ||
            !posted_.contains(Decimal(static_cast<long long>(c.FPPosted))) ||
            !paid_.contains(Decimal(static_cast<long long>(c.FPPaid))) || !def_.paymentPasses(c.Paid))
            continue;
        checks_.push_back(t);
        const Decimal hours = t.RegHours.value() + t.OvtHours.value() + t.PremiumHours.value();
        // Hours add up per period end and employee over the selected checks: one of 40 and one of
        // 5 hours in the same period make 45. They are summed here, before stateShare() can narrow
        // a check to one state.
        if (!hours.isZero())
            EHQ[{t.PeriodEndDate.dayNumber(), t.EmployeeID}] += hours;
    }
    // With no checks the lists keep the previous employee's rows; they are not looked at, since
    // the walk then has no check to print.
    if (!checks_.empty())
        readCheckRows();
    const bool oldestFirst = def_.oldestFirst();
    std::sort(checks_.begin(), checks_.end(), [oldestFirst](const PRTRANS& a, const PRTRANS& b) {
        return oldestFirst ? a.TransID < b.TransID : a.TransID > b.TransID;
    });
}

// Reads the parts of all the employee's checks together, once per file, in place of one read per
// check. The IDs are sorted apart from checks_, which may be printed newest first.
void EarningsReport::readCheckRows()
{
    std::vector<std::int64_t> trans;
    trans.reserve(checks_.size());
    for (const PRTRANS& t : checks_)
        trans.push_back(t.TransID);
    std::sort(trans.begin(), trans.end());
    lineRows_->read(trans);
    deductionRows_->read(trans);
    // Read under the same condition as checkFringes() is called, so a report without fringes saves
    // the read.
    if (def_.fringes())
        fringeRows_->read(trans);
}

Lines EarningsReport::linesOf(long trans) const { return rowsOfCheck(lineRows_->rows, trans); }

std::span<const PRTDED> EarningsReport::deductionsOf(long trans) const { return rowsOfCheck(deductionRows_->rows, trans); }

std::span<const PRUNTRAN> EarningsReport::fringesOf(long trans) const { return rowsOfCheck(fringeRows_->rows, trans); }

void EarningsReport::pageRule()
{
    // The first header starts no new page, or the report would open with an empty one.
    if (def_.newPagePerEmployee() && headerPrinted_)
        f_->newPage();
    headerPrinted_ = true;
}

// Called from checkSection() before the first check in the detail format, and from
// employeeClosing() in the summary. employeeShown_ keeps it to one header per employee.
void EarningsReport::employeeHeader()
{
    pageRule();
    print(*bands_->employee);
    if (def_.address())
        print(*bands_->address);
    exportEmployee();
    employeeShown_ = true;
}

// ---- A check ----

bool EarningsReport::lineSelected(const PRDETAIL& line) const
{
    // Each state that was chosen must match; one not chosen lets every line through. With two
    // chosen, a line that matches only one is left out.
    if (auto st = def_.taxState(); st && clip(line.State.view()) != *st)
        return false;
    if (auto st = def_.unemploymentState(); st && clip(line.UnempState.view()) != *st)
        return false;
    if (auto st = def_.compensationState(); st && clip(line.WCState.view()) != *st)
        return false;
    return true;
}

void EarningsReport::checkSection()
{
    const Lines lines = linesOf(check_.TransID);
    TPQVACATIONACCRUED = check_.VacationAccrued;
    TPQSICKPAYACCRUED = check_.SickAccrued;
    TPQPENSIONACCRUED = check_.PensionAccrued;
    // Printed only once a check is at hand, so an employee without selected checks leaves no
    // header.
    if (format_ == 'D' && !employeeShown_)
        employeeHeader();
    PAIDUNPAID = check_.Paid != 0 ? cutTo("PAID CK# " + clip(check_.CheckNo.view()), 25) : std::string("UNPAID");
    // Must happen before stateShare(), which shares T2WITHHELD out over the lines, and before the
    // figures are copied.
    if (!railroad_) {
        check_.T2WITHHELD = 0;
        check_.T2ACCRUED = 0;
    }
    const Decimal gross = grossBeforeNonTaxable(check_);
    // gross is without the non-taxable pay, which is added only if the definition counts it in.
    NEWGROSS = gross + (def_.nonTaxableInGross() ? check_.NonTaxPay.value() : Decimal());
    TAXABLEGROSS = check_.FedWages;
    // What the three named kinds of earnings leave over: gross 1000 less 700 regular, 200 overtime
    // and 50 premium gives 50.
    OTHEREARNINGS = gross - check_.RegEarnings.value() - check_.OvtEarnings.value() - check_.PremiumEarnings.value();
    // Replaces the check's pay and withholding and the three figures just set, so it has to run
    // before they are copied into fig_.
    if (def_.stateDetail())
        stateShare(lines);

    // What the check adds to the totals.
    fig_ = Totals{};
    fig_.regHours = check_.RegHours;
    fig_.ovtHours = check_.OvtHours;
    fig_.premHours = check_.PremiumHours;
    fig_.regEarnings = check_.RegEarnings;
    fig_.ovtEarnings = check_.OvtEarnings;
    fig_.premEarnings = check_.PremiumEarnings;
    fig_.other = OTHEREARNINGS;
    fig_.nonTax = check_.NonTaxPay;
    fig_.gross = NEWGROSS;
    fig_.taxable = TAXABLEGROSS;
    fig_.federal = check_.Federal;
    fig_.socialSecurity = check_.SSWithheld;
    fig_.medicare = check_.MCWithheld;
    fig_.state = check_.State;
    fig_.local = check_.Local;
    fig_.sdi = check_.SDIWithheld;
    fig_.tier2 = check_.T2WITHHELD;
    fig_.net = check_.NetPay;
    fig_.accSS = check_.SSAccrued;
    fig_.accMC = check_.MCAccrued;
    fig_.accWC = check_.WCAccrued;
    fig_.accLiab = check_.LiabAccrued;
    fig_.accFedUnemp = check_.FedUnemp;
    fig_.accStateUnemp = check_.StateUnempAccr;
    fig_.accTier2 = check_.T2ACCRUED;
    fig_.vacationHours = check_.VacationHours;
    fig_.sickHours = check_.SickHours;
    fig_.pensionHours = check_.PensionHours;
    fig_.vacationPay = check_.VacationPay;
    fig_.sickPay = check_.SickPay;
    fig_.pensionPay = check_.PensionPay;

    // The other formats print nothing for the check itself but still add its figures to the totals
    // below.
    if (format_ == 'D') {
        if (simplified_) {
            print(*bands_->bareCheck);
        } else {
            print(*bands_->check);
            exportCheck();
            const Decimal* offs[] = {&TPQVACATIONACCRUED, &TPQSICKPAYACCRUED, &TPQPENSIONACCRUED,
                                     &fig_.vacationHours, &fig_.sickHours, &fig_.pensionHours,
                                     &fig_.vacationPay, &fig_.sickPay, &fig_.pensionPay};
            // One nonzero figure among the nine accrued and used is enough to print the band; all
            // zero prints none.
            if (def_.timeOffAccruals() && std::any_of(std::begin(offs), std::end(offs), [](auto* v) { return !v->isZero(); })) {
                print(*bands_->timeOff);
                exportTimeOff();
            }
        }
    }
    // The count tells employeeClosing() that there is something to close, and anyCheck_ tells
    // run() the same for the report.
    ++employeeChecks_;
    anyCheck_ = true;
    for (Totals* t : {&emp_, &grand_})
        t->addPay(fig_);
    if (def_.payrollDetail())
        detailLines(lines);
    checkDeductions(lines);
    if (def_.otherAccruals()) {
        for (Totals* t : {&emp_, &grand_})
            t->addAccruals(fig_);
        if (format_ == 'D') {
            print(*bands_->accruals);
            exportAccruals(fig_, false);
            listDeductions(DQ, true, *bands_->accrualsHead, *bands_->deductions, true);
        }
    }
    // DQ holds the deductions of one check, so it is emptied whether or not it was listed;
    // otherwise the next check would show them again.
    DQ.clear();
    if (def_.fringes())
        checkFringes();
    if (format_ == 'D' && anyTimeOffUsed(fig_)) {
        print(*bands_->timeOffUsed);
        exportTimeOffUsed(fig_, 100);
    }
    for (Totals* t : {&emp_, &grand_})
        t->addTimeOff(fig_);
}

// Rebuilds the check from its selected lines only: the old amounts are shared out, the fields
// zeroed, then the selected lines added up.
void EarningsReport::stateShare(Lines lines)
{
    // The lines carry no federal or Tier II withholding of their own: a line's share of the check's is
    // in proportion to its federal wages.
    std::vector<Decimal> wages;
    wages.reserve(lines.size());
    for (auto& l : lines)
        wages.push_back(l.FedWages);
    // Taken before the fields are zeroed, and over all lines, not just the selected ones. Federal
    // tax of 100 over wages of 600 and 400 gives 60 and 40; if only the first line is selected,
    // the check shows 60.
    const auto federal = apportion(check_.Federal, wages), tier2 = apportion(check_.T2WITHHELD, wages);
    PRTRANS& t = check_;
    for (auto* v : {&t.RegHours, &t.OvtHours, &t.PremiumHours, &t.RegEarnings, &t.OvtEarnings, &t.PremiumEarnings,
                    &t.NonTaxPay, &t.GrossPay, &t.FedWages, &t.Federal, &t.State, &t.SSWithheld, &t.MCWithheld,
                    &t.T2WITHHELD, &t.Local, &t.SDIWithheld, &t.NetPay})
        *v = 0;
    OTHEREARNINGS = Decimal();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PRDETAIL& l = lines[i];
        // Skipping by index keeps federal[i] and tier2[i] in step with the line, as the weights
        // were gathered for each line.
        if (!lineSelected(l))
            continue;
        t.RegHours += l.RegHours;
        t.OvtHours += l.OvtHours;
        t.PremiumHours += l.PremiumHours;
        t.RegEarnings += l.RegEarnings;
        t.OvtEarnings += l.OvtEarnings;
        t.PremiumEarnings += l.PremiumEarnings;
        t.Federal += federal[i];
        t.State += l.StateWith;
        t.SSWithheld += l.SSAccrual;
        t.MCWithheld += l.MCAccrual;
        t.T2WITHHELD += tier2[i];
        t.Local += l.LocWith.value() + l.Loc2With.value();
        t.SDIWithheld += l.SDIWithheld;
        t.FedWages += l.FedWages;
        // A deduction line's amount was taken from the pay, not paid: it is no gross.
        const Decimal pay = linePay(l);
        // Type 4 is non-taxable pay and type 3 other earnings. Pays of 800 on another type, 100 on
        // type 3 and 50 on type 4 give a gross of 900, or 950 if non-taxable pay counts in;
        // NonTaxPay is 50 either way.
        if (l.RecordType == 4) {
            t.NonTaxPay += pay;
            if (def_.nonTaxableInGross())
                t.GrossPay += pay;
        } else {
            t.GrossPay += pay;
            if (l.RecordType == 3)
                OTHEREARNINGS += l.Amount;
        }
    }
    // GrossPay already includes the non-taxable pay where the definition wants it, so it is not
    // added again as checkSection() does.
    NEWGROSS = t.GrossPay;
    TAXABLEGROSS = t.FedWages;
    // The stored net pay belongs to the whole check, so it is worked out again from the rebuilt
    // gross and the seven withheld amounts.
    t.NetPay = t.GrossPay.value() - t.Federal.value() - t.State.value() - t.SSWithheld.value() - t.MCWithheld.value() -
               t.T2WITHHELD.value() - t.Local.value() - t.SDIWithheld.value();
}

// ---- An employee's and the report's closing ----

bool EarningsReport::anyTimeOffUsed(const Totals& t)
{
    for (const Decimal* v : {&t.vacationHours, &t.sickHours, &t.pensionHours, &t.vacationPay, &t.sickPay, &t.pensionPay})
        if (!v->isZero())
            return true;
    return false;
}

void EarningsReport::employeeClosing()
{
    // The total format prints nothing per employee, only the report's closing.
    const bool listed = format_ == 'D' || format_ == 'S';
    if (employeeChecks_ >= 1 && listed) {
        // The summary prints no checks, so its header waits until it is known that the employee
        // has one.
        if (format_ == 'S') {
            check_.EmployeeID = employee_.EmployeeID;
            employeeHeader();
        }
        if (simplified_) {
            print(*bands_->bareEmployee);
        } else {
            print(*bands_->employeeTotals);
            exportTotals(emp_, false);
            detailTotalsByKind(empDetail_, false);
        }
        if (def_.deductions() && !simplified_)
            listDeductions(EQ, false, *bands_->employeeDeductionsHead, *bands_->employeeDeductions);
        // EQ is listed a second time here with the flag set, under the accruals heading, so it
        // must not be emptied before this.
        if (def_.otherAccruals()) {
            print(*bands_->employeeAccruals);
            exportAccruals(emp_, railroad_);
            listDeductions(EQ, true, *bands_->accrualsHead, *bands_->employeeDeductions);
        }
        if (!simplified_)
            employeeFringes();
        if (anyTimeOffUsed(emp_)) {
            print(*bands_->employeeTimeOff);
            exportTimeOffUsed(emp_, 100);
        }
        if (!simplified_) {
            print(*bands_->thickLine);
            exportRule();
        }
    }
    // The reset runs even when nothing was printed. What is left here would be added to the next
    // employee; the grand sums and GD are kept on purpose for grandClosing().
    employeeChecks_ = 0;
    emp_ = Totals{};
    empDetail_.clear();
    kindEntries_ = {};
    EQ.clear();
    FQ.clear();
    employeeShown_ = false;
}

void EarningsReport::grandClosing()
{
    if (!simplified_) {
        // Where each employee has a page, the report's totals get their own instead of following
        // the last employee.
        if (def_.newPagePerEmployee())
            f_->newPage();
        print(*bands_->grandTotal);
        exportTotals(grand_, true);
        detailTotalsByKind(grandDetail_, true);
    }
    if (def_.deductions() && !simplified_)
        listDeductions(GD, false, *bands_->grandDeductionsHead, *bands_->grandDeductions);
    if (def_.otherAccruals()) {
        print(*bands_->grandAccruals);
        exportAccruals(grand_, railroad_);
        listDeductions(GD, true, *bands_->accrualsHead, *bands_->grandDeductions);
    }
    grandFringes();
    if (!simplified_ && anyTimeOffUsed(grand_)) {
        print(*bands_->grandTimeOff);
        exportTimeOffUsed(grand_, 30);
    }
    if (def_.employeeCount())
        employeeCount();
}

} // namespace tespr::earnings

namespace tespr {

// Checks the right to see pay amounts before any report object is made. On refusal it shows a
// message, leaves 2 in GLOBALRESPONSE for the caller and reads no payroll data itself.
void PrintPREarnings(Session& s)
{
    // Pay, taxes and Social Security numbers are shown to clerks who may see pay amounts only.
    if (!mayViewPayAmounts(s)) {
        message(s, "You are not allowed to view pay amounts.", "Earnings Detail Report", Icon::Exclamation);
        s.GLOBALRESPONSE = 2;
        return;
    }
    earnings::EarningsReport(s).run();
}

} // namespace tespr
