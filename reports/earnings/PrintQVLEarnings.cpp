// The payroll summary by hour class: one line per active employee of an earnings definition, the hours of
// the chosen pay periods classed by the rate they were paid at (regular, overtime, swing, swing overtime,
// vacation, holiday, special) with their total, and deduction numbers 1 to 10; posted checks and unposted
// timesheets both count, so it can be printed before the payroll is posted. Every line is gathered before
// the first prints, since the lines go in name order.
//
// Where the stored rules would give wrong figures, they do not: heading k is the abbreviation of deduction
// number k (not of the k-th deduction on file); an unposted timesheet's standard deduction of a percentage of
// gross is that percentage of the timesheet's gross, and one per hour that rate times its hours, not the
// rate added as an amount; a timesheet of a repeating batch whose period that batch has posted already is
// in the posted check and is not counted again (each other timesheet's standard deductions count once,
// as the posting takes them from each timesheet's check). A voided check and its reversal are kept or left out
// together, so that they add nothing.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/earnings/EarningsDefinitions.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

// The file's own pieces, named apart from its neighbours' in a unity build.
namespace summary {

using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;

constexpr const char* kTitle = "Payroll Summary Report";
constexpr int kLine = 167;
constexpr int kDeductions = 10;
// The report's numbers: two places, a leading minus, grouped; wider than the layout's ten characters so
// that a large total is shown rather than overflowing.
constexpr const char* kNumber = "@n-14.2";

// One employee's line, or the totals.
struct Line {
    std::uint16_t id = 0;
    std::string name, sortName;
    bool hourly = false;
    Decimal reg, ovt, swing, swingOvt, vacation, holiday, special, total;
    std::array<Decimal, kDeductions> ded{};

    void add(const Line& o)
    {
        for (auto [to, from] : {std::pair{&reg, &o.reg}, {&ovt, &o.ovt}, {&swing, &o.swing}, {&swingOvt, &o.swingOvt},
                                {&vacation, &o.vacation}, {&holiday, &o.holiday}, {&special, &o.special},
                                {&total, &o.total}})
            *to += *from;
        for (int k = 0; k < kDeductions; ++k)
            ded[std::size_t(k)] += o.ded[std::size_t(k)];
    }
    std::vector<const Decimal*> hours() const { return {&reg, &ovt, &swing, &swingOvt, &vacation, &holiday, &special, &total}; }
};

std::string number(const Decimal& v) { return trim(format(v, kNumber)); }
Decimal rate(double r) { return Decimal::fromDouble(r, 4); }

class PayrollSummary {
public:
    explicit PayrollSummary(Session& s) : s_(s), r_(report::Paper::letter(), Rect{250, 250, 10500, 7800}, true)
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    void setUp(ReportFrame& f);
    void walkEmployees(ReportFrame& f);
    bool keep(const PREMP& e);
    void count(Line& line, const PREMP& e);
    void countCheck(Line& line, const PRTRANS& t);
    void countTimesheet(Line& line, const PREMP& e, const PRTIMHD& h);
    void classify(Line& line, const Str<11>& detailType, const Str<12>& account, const std::array<std::pair<Decimal, double>, 3>& pairs);
    bool postedAlready(const PRTIMHD& h);
    void output(ReportFrame& f);
    void exportLine(ReportFrame& f, const Line& l, bool salaried);
    void buildBands();

    Session& s_;
    report::Report r_;
    PRLIMITS def_{};
    SYSTEMS sys_{};
    std::string companyName_;
    bool userDefined_ = false;
    std::array<std::string, kDeductions> DEDNAME{};
    std::string notes_;
    Decimal R_, O_;             // the employee's current regular and overtime rates
    std::vector<Line> lines_;
    Line totals_;
    Line shown_;                // the line the detail bands print
};

void PayrollSummary::run()
{
    const auto wanted = static_cast<std::uint32_t>(s_.DECIMALVARIABLE.toInt());
    buildBands();
    auto& PRLIM = s_.buffer<PRLIMITS>();
    // The definitions are read in file order; only the one asked for prints.
    bool started = false;
    report::PrimaryFile definitions{
        .name = "PRLimits",
        .count = [this] { return static_cast<long long>(records<PRLIMITS>(s_)); },
        .next = [this, started]() mutable {
            if (!started) {
                started = true;
                setStored(On<PRLIMITS>(s_));
            }
            return next<PRLIMITS>(s_);
        },
        .test = [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; },
    };
    report::runReport(s_, r_, {.title = "Payroll Summary", .parameterLinesExported = 3}, definitions, [this](ReportFrame& f) {
        setUp(f);
        walkEmployees(f);
        if (!f.cancelled())
            output(f);
    });
}

void PayrollSummary::setUp(ReportFrame& f)
{
    def_ = s_.buffer<PRLIMITS>();
    prepareDispatch(s_, "Payroll Summary.pdf");
    auto& st = report::reportState(s_);
    st.LIMIT = {};
    st.LIMIT[0] = "Pay Period Ending: " + trim(format(def_.DATETO, "@d1b"));
    st.LIMIT[1] = "Payroll Paid: " + trim(format(def_.CHECKDATETO, "@d1b"));
    if (executivesExcluded(s_))
        st.LIMIT[2] = kExecutivesExcluded;
    notes_ = clip(def_.FieldList.padded() + def_.Filename.padded() + def_.W2Filename.padded() + def_.Groups.padded());
    lines_.clear();
    totals_ = {};
    for (int k = 0; k < kDeductions; ++k) {
        Alias<PRDED> d(s_);
        d.DEDNUMBER = static_cast<UShort>(k + 1);
        DEDNAME[std::size_t(k)] = get(d, PRD::KEYDEDNUMBER) == err::None ? clip(d.ABBREVIATION.view()) : std::string();
    }
    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) == err::None)
        sys_ = sys;
    companyName_ = clip(sys_.COMPANYNAME.view());
    userDefined_ = hasUserDefinedSelections(s_, def_.LimitID);

    f.exportLine({companyName_});
    f.exportLine({kTitle});
    f.exportLine({});
    std::vector<std::string> groups{"", "Hours:"};
    groups.resize(10);
    groups.push_back("Deductions:");
    f.exportLine(groups);
    std::vector<std::string> headings{"Employee Name", "Regular", "Overtime", "Swing", "Swing OT", "Vacation",
                                      "Holiday", "Special", "Total", ""};
    headings.insert(headings.end(), DEDNAME.begin(), DEDNAME.end());
    f.exportLine(headings);
}

// The names of an employee joined at their full widths, as the name key orders them, in capitals.
std::string joinedName(const PREMP& e, bool suffix)
{
    return upper(e.LastName.padded() + e.FirstName.padded() + e.Middle.padded() + (suffix ? e.Suffix.padded() : ""));
}

void PayrollSummary::walkEmployees(ReportFrame& f)
{
    const bool byNumber = clip(def_.PRINTORDER.view()) == "N";
    const bool range = def_.SELECTEDEMPLOYEES == 1;
    Alias<PREMP> e(s_);
    std::string stopName;
    // Positions the walk at its first employee.
    std::function<void()> start;
    if (byNumber) {
        start = [&] {
            e.EmployeeID = def_.EMPLOYEEFROM;
            range ? setAt(e, PRE::KEYEMPLOYEEID) : set(e, PRE::KEYEMPLOYEEID);
        };
    } else {
        // A range by name runs from the From employee's names to the To employee's; a bound that is no
        // employee gives blank names.
        auto byId = [this](UShort id) {
            Alias<PREMP> b(s_);
            b.EmployeeID = id;
            PREMP found{};
            if (get(b, PRE::KEYEMPLOYEEID) == err::None)
                found = b;
            return found;
        };
        const PREMP from = byId(def_.EMPLOYEEFROM);
        stopName = joinedName(byId(def_.EMPLOYEETO), true);
        start = [&, from] {
            e.LastName = from.LastName;
            e.FirstName = from.FirstName;
            e.Middle = from.Middle;
            e.Suffix = from.Suffix;
            range ? setAt(e, PRE::KEYEMPLOYEENAME) : set(e, PRE::KEYEMPLOYEENAME);
        };
    }
    auto pastTheEnd = [&] {
        return range && (byNumber ? e.EmployeeID > def_.EMPLOYEETO : joinedName(e, false) > stopName);
    };
    // The bar runs over the employees expected: all, those of the range (a first pass counts them), or
    // the list's members.
    long long expected = 0;
    if (def_.SELECTEDEMPLOYEES == 2) {
        eachRow(s_, LL::KEYLIMIT, [&](const LIMLIST& m) { expected += equalNoCase(clip(m.ListName.view()), "EmployeeID"); },
                std::string(kLimitFile), def_.LimitID);
    } else if (range) {
        start();
        while (next(e) == err::None && !pastTheEnd())
            ++expected;
    } else {
        expected = records<PREMP>(s_);
    }
    f.expect(expected);
    start();
    while (next(e) == err::None) {
        if (pastTheEnd())
            break;
        const PREMP employee = e;
        if (def_.SELECTEDEMPLOYEES == 2 && !inDefinitionList(s_, def_.LimitID, "EmployeeID", employee.EmployeeID))
            continue;
        f.record();
        if (!keep(employee))
            continue;
        Line line;
        line.id = employee.EmployeeID;
        line.name = clip(employee.FullName.view());
        const std::string sortName = clip(employee.PreferredName.view()).empty()
                                         ? employee.LastName.padded() + employee.FirstName.padded() +
                                               employee.Middle.padded() + employee.Suffix.padded()
                                         : employee.LastName.padded() + employee.PreferredName.padded();
        line.sortName = cutTo(sortName, 50);
        line.hourly = clip(employee.PayType.view()) == "Hourly";
        count(line, employee);
        totals_.add(line);
        lines_.push_back(std::move(line));
    }
}

bool PayrollSummary::keep(const PREMP& e)
{
    if (userDefined_) {
        s_.buffer<PREMP>() = e;
        if (!USERDEFTEST(s_, "PREmpUD", def_.LimitID, kLimitFile))
            return false;
    }
    if (e.Status == 0)
        return false;
    return !(e.Executive == 1 && executivesExcluded(s_));
}

void PayrollSummary::count(Line& line, const PREMP& e)
{
    R_ = rate(e.RegularRate);
    O_ = rate(e.OvertimeRate);
    std::vector<PRTRANS> checks;
    eachRow(s_, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) { checks.push_back(t); }, e.EmployeeID);
    for (const PRTRANS& t : checks)
        countCheck(line, t);
    std::vector<PRTIMHD> headers;
    eachRow(s_, PRTH::KEYEMPLOYEEID, [&](const PRTIMHD& h) { headers.push_back(h); }, e.EmployeeID);
    for (const PRTIMHD& h : headers)
        if (h.ENDDATE >= def_.DATEFROM && h.ENDDATE <= def_.DATETO && !postedAlready(h))
            countTimesheet(line, e, h);
}

void PayrollSummary::countCheck(Line& line, const PRTRANS& t)
{
    if (t.PeriodEndDate < def_.DATEFROM || t.PeriodEndDate > def_.DATETO)
        return;
    // A check without federal wages and with no negative net pay is no pay. The reversal of a void is
    // taken or left with the check it turns round (the posting numbers it after that check).
    const bool reversal = t.Voided != 0 && static_cast<ULong>(t.TransID) > t.Voided;
    const Decimal net = reversal ? -t.NetPay.value() : t.NetPay.value();
    if (t.FedWages.isZero() && net.sign() >= 0)
        return;
    if (line.hourly)
        eachRow(s_, PRDET::KEYTRANSID, [&](const PRDETAIL& d) {
            classify(line, d.DetailType, d.GLAccount,
                     {{{d.RegHours, d.RegRate}, {d.OvtHours, d.OvtRate}, {d.PremiumHours, d.PremiumRate}}});
        }, t.TransID);
    eachRow(s_, PRTRD::KEYTRANSID, [&](const PRTDED& d) {
        if (d.DedNumber >= 1 && d.DedNumber <= kDeductions)
            line.ded[d.DedNumber - 1u] += d.AMOUNT;
    }, t.TransID);
}

void PayrollSummary::classify(Line& line, const Str<11>& detailType, const Str<12>& account,
                              const std::array<std::pair<Decimal, double>, 3>& pairs)
{
    const Decimal hours = pairs[0].first + pairs[1].first + pairs[2].first;
    line.total += hours;
    const bool ledger = clip(detailType.view()) == "G/L Account" && !clip(account.view()).empty();
    if (ledger && account == sys_.VacationPay) {
        line.vacation += hours;
        return;
    }
    if (ledger && account == sys_.PensionPay) {
        line.holiday += hours;
        return;
    }
    static const Decimal tolerance = Decimal(1) / Decimal(100);
    static const Decimal swing = Decimal("1.05"), swingOvt = Decimal("1.575");
    auto near = [](const Decimal& r, const Decimal& target) { return (r - target).abs() <= tolerance; };
    for (const auto& [h, paid] : pairs) {
        if (h.isZero())
            continue;
        const Decimal r = rate(paid);
        Decimal* into = near(r, R_)               ? &line.reg
                        : near(r, O_)             ? &line.ovt
                        : near(r, R_ * swing)     ? &line.swing
                        : near(r, R_ * swingOvt) ? &line.swingOvt
                                                  : &line.special;
        *into += h;
    }
}

bool PayrollSummary::postedAlready(const PRTIMHD& h)
{
    // A repeating batch keeps its timesheets once it posted them: one that a check of the batch already
    // paid for its period is that check's pay (the posting would refuse to post the period again).
    const auto batchId = wholeNumber(clip(h.BatchID.view()));
    Alias<PRBATCH> batch(s_);
    batch.BatchID = static_cast<UShort>(batchId.value_or(0));
    if (!batchId || get(batch, PRB::KEYBATCHID) != err::None || batch.REPEATING == 0)
        return false;
    bool posted = false;
    eachRow(s_, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) {
        posted = posted || (t.BatchID == h.BatchID && t.PeriodEndDate == h.ENDDATE && t.Voided == 0);
    }, h.EmployeeID);
    return posted;
}

void PayrollSummary::countTimesheet(Line& line, const PREMP& e, const PRTIMHD& h)
{
    // The timesheet's pay and hours that its standard deductions are taken from, as the posting takes them.
    Decimal gross, hours;
    eachRow(s_, PRTD::KEYTIMESHEETID, [&](const PRTIMDET& d) {
        if (d.RecordType == 1 && line.hourly)
            classify(line, d.DETAILTYPE, d.GLAccount,
                     {{{d.REGHOURS, d.REGRATE}, {d.OVTHOURS, d.OVTRATE}, {d.PREMIUMHOURS, d.PREMIUMRATE}}});
        else if (d.RecordType == 5 && d.DEDNUMBER >= 1 && d.DEDNUMBER <= kDeductions)
            line.ded[d.DEDNUMBER - 1u] += d.AMOUNT;
        if (d.RecordType == 5 || d.NOSTANDARDDEDUCTIONS)
            return;
        if (d.RecordType == 1 || d.RecordType == 2) {
            hours += Decimal(d.REGHOURS) + d.OVTHOURS + d.PREMIUMHOURS;
            gross += (Decimal(d.REGHOURS) * rate(d.REGRATE)).round(2) + (Decimal(d.OVTHOURS) * rate(d.OVTRATE)).round(2) +
                     (Decimal(d.PREMIUMHOURS) * rate(d.PREMIUMRATE)).round(2);
            if (h.Piecework)
                gross += d.AMOUNT;
        } else {
            gross += d.AMOUNT;
        }
    }, static_cast<Long>(h.TimesheetID));
    eachRow(s_, PRED::KEYEMPLOYEEID, [&](const PREMPD& d) {
        if (d.DedNumber < 1 || d.DedNumber > kDeductions)
            return;
        Alias<PRDED> setup(s_);
        setup.DEDNUMBER = d.DedNumber;
        const DeductionMethod method = get(setup, PRD::KEYDEDNUMBER) == err::None ? deductionMethod(setup)
                                                                                   : DeductionMethod::FlatAmount;
        Decimal amount = rate(d.RATE);
        if (method == DeductionMethod::PercentOfGross)
            amount = amount * gross / Decimal(100);
        else if (method == DeductionMethod::AmountPerHour)
            amount = amount * hours;
        line.ded[d.DedNumber - 1u] += amount.round(2);
    }, e.EmployeeID);
}

void PayrollSummary::exportLine(ReportFrame& f, const Line& l, bool salaried)
{
    std::vector<std::string> cells{l.name};
    if (salaried) {
        cells.insert(cells.end(), {"(Salary)", "", "", "", "", "", "", "(Salary)"});
    } else {
        for (const Decimal* h : l.hours())
            cells.push_back(number(*h));
    }
    cells.emplace_back();
    for (const Decimal& d : l.ded)
        cells.push_back(number(d));
    f.exportLine(cells);
}

void PayrollSummary::output(ReportFrame& f)
{
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const Line& a, const Line& b) { return upper(a.sortName) < upper(b.sortName); });
    for (const Line& l : lines_) {
        if (f.cancelled())
            return;
        shown_ = l;
        f.print(l.hourly ? "DETAIL" : "SALARY");
        exportLine(f, l, !l.hourly);
    }
    shown_ = totals_;
    shown_.name = "Totals:";
    f.print("TOTALS");
    exportLine(f, shown_, false);
    if (!notes_.empty()) {
        f.print("NOTES");
        f.exportLine({"Notes:", notes_});
    }
}

void PayrollSummary::buildBands()
{
    constexpr int xName = 0, wName = 1500, xHours = 1550, xDed = 5570, step = 490, w = 470;
    const std::array<const char*, 8> hoursHeadings{"Regular", "Overtime", "Swing", "Swing OT", "Vacation",
                                                   "Holiday", "Special", "Total"};
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, 6 * kLine);
    const Date runDate = s_.clock().today();
    const Time runTime = s_.clock().clock();
    header.text("?REPORTRUNDATE", Rect{0, 0, 1500, kLine}, format(runDate, "@d1"));
    header.text("?REPORTRUNTIME", Rect{0, kLine, 1500, kLine}, format(runTime, "@t3"));
    header.text("?COMPANYNAME", Rect{2000, 0, 6500, 250}, [this] { return cutTo(companyName_, 40); }, Align::Center)
        .font.size = 12;
    header.text("?REPORTTITLE", Rect{2000, 250, 6500, 250}, std::string(kTitle), Align::Center).font.size = 12;
    header.text("HoursCaption", Rect{xHours, 3 * kLine, 8 * step, kLine}, std::string("Hours"), Align::Center);
    header.text("DeductionsCaption", Rect{xDed, 3 * kLine, kDeductions * step, kLine}, std::string("Deductions"),
                Align::Center);
    header.line(xHours, 4 * kLine, xHours + 8 * step - 20, 4 * kLine);
    header.line(xDed, 4 * kLine, xDed + kDeductions * step - 20, 4 * kLine);
    header.text("NameHeading", Rect{xName, 4 * kLine + 20, wName, kLine}, std::string("Employee Name"));
    for (std::size_t i = 0; i < hoursHeadings.size(); ++i)
        header.text("HoursHeading" + std::to_string(i + 1), Rect{xHours + int(i) * step, 4 * kLine + 20, w, kLine},
                    std::string(hoursHeadings[i]), Align::Right);
    for (std::size_t k = 0; k < kDeductions; ++k)
        header.text("?DED" + std::to_string(k + 1) + "NAME", Rect{xDed + int(k) * step, 4 * kLine + 20, w, kLine},
                    [this, k] { return DEDNAME[k]; }, Align::Right);
    header.line(0, 6 * kLine - 20, 10500, 6 * kLine - 20);

    auto deductions = [&](report::Band& band, const Line& l) {
        for (std::size_t k = 0; k < kDeductions; ++k)
            band.text("?EQDED" + std::to_string(k + 1), Rect{xDed + int(k) * step, 0, w, kLine}, l.ded[k], kNumber,
                      Align::Right);
    };
    auto& detail = r_.addBand("DETAIL", BandKind::Detail, kLine);
    detail.text("?EQEMPLOYEENAME", Rect{xName, 0, wName, kLine}, [this] { return shown_.name; });
    const std::array<const char*, 8> hoursFields{"?EQREGHRS", "?EQOVTHRS", "?EQSWGHRS", "?EQSWGOVTHRS",
                                                 "?EQVACHRS", "?EQHOLHRS", "?EQSPECIALHRS", "?EQTOTALHRS"};
    const auto shownHours = shown_.hours();
    for (std::size_t i = 0; i < hoursFields.size(); ++i)
        detail.text(hoursFields[i], Rect{xHours + int(i) * step, 0, w, kLine}, *shownHours[i], kNumber, Align::Right);
    deductions(detail, shown_);

    auto& salary = r_.addBand("SALARY", BandKind::Detail, kLine);
    salary.text("?EQEMPLOYEENAME", Rect{xName, 0, wName, kLine}, [this] { return shown_.name; });
    salary.text("SalaryRegular", Rect{xHours, 0, w, kLine}, std::string("(Salary)"), Align::Right);
    salary.text("SalaryTotal", Rect{xHours + 7 * step, 0, w, kLine}, std::string("(Salary)"), Align::Right);
    deductions(salary, shown_);

    auto& totals = r_.addBand("TOTALS", BandKind::Detail, 2 * kLine);
    totals.line(xHours, 20, 10500, 20);
    totals.text("TotalsCaption", Rect{xName, 60, wName, kLine}, std::string("Totals"));
    for (std::size_t i = 0; i < hoursFields.size(); ++i)
        totals.text("TOT" + std::string(hoursFields[i]).substr(3), Rect{xHours + int(i) * step, 60, w, kLine},
                    *shownHours[i], kNumber, Align::Right);
    for (std::size_t k = 0; k < kDeductions; ++k)
        totals.text("?TOTDED" + std::to_string(k + 1), Rect{xDed + int(k) * step, 60, w, kLine}, shown_.ded[k],
                    kNumber, Align::Right);

    auto& notes = r_.addBand("NOTES", BandKind::Detail, 4 * kLine);
    notes.text("NotesCaption", Rect{xName, kLine, 600, kLine}, std::string("Notes:"));
    notes.multiLine("?LOC:NOTES", Rect{700, kLine, 9800, 3 * kLine}, [this] { return notes_; });

    auto& footer = r_.addBand("FOOTER", BandKind::PageFooter, 4 * kLine);
    for (std::size_t i = 0; i < 3; ++i)
        footer.text("?LIMIT" + std::to_string(i + 1), Rect{0, int(i) * kLine, 6000, kLine},
                    [this, i] { return report::reportState(s_).LIMIT[i]; });
    footer.text("?PAGEPROMPT", Rect{8800, 0, 500, kLine}, std::string("Page:"));
    footer.pageNumberText("?REPORTPAGENO", Rect{9300, 0, 600, kLine}, [](int page) { return format(page, "@n4"); });
    footer.text("?REPORTFOOTERMESSAGE", Rect{0, 3 * kLine, 10500, kLine}, std::string());
}

} // namespace summary

void PrintQVLEarnings(Session& s) { summary::PayrollSummary(s).run(); }

} // namespace tespr
