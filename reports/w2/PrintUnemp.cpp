// The state unemployment wage report of one definition: per employee the weeks and hours worked and the
// wages paid in the period, then the total, unemployment-insurance and disability-insurance taxable wages.
// A quarter takes its wages from the employees' state year figures and its weeks and hours from the pay
// lines of the checks paid in the quarter's fiscal periods; a date range takes everything from the pay
// lines of its pay periods. Time-off pay lines never count.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Control.h"
#include "platform/window/Messages.h"
#include "reports/state_quarter_end/StateQuarterEnd.h"
#include "reports/w2/Unemployment.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace unemployment {

using report::Align;
using report::BandKind;
using report::Rect;

constexpr int kLine = 167;

struct Employee {
    std::uint16_t id = 0;
    std::string fullName, sortName;
    Decimal hours;
    std::set<std::int32_t> weeks;   // the week-ending dates worked
    Decimal wages, unemploymentWages, disabilityWages;
};

class Report {
public:
    explicit Report(Session& s) : s_(s), r_(report::Paper::letter(), {500, 500, 7500, 10000}) {}
    void run();

private:
    void buildBands();
    void prepare(report::ReportFrame& f);
    bool counts(const PRDETAIL& line) const;
    Employee* employee(std::uint16_t id);
    void week(Employee& e, const PRDETAIL& line);
    void dateRange();
    void quarter();
    void print(report::ReportFrame& f);

    Session& s_;
    report::Report r_;
    PRLIMITS d_{};
    SYSTEMS sys_{};
    std::string companyName_, title_, state_;
    Date runDate_;
    Time runTime_;
    int year_ = 0;
    long firstPeriod_ = 0, lastPeriod_ = 0;
    std::map<std::uint16_t, Employee> employees_;
    std::set<std::uint16_t> counted_;   // employees whose pay lines were counted (quarter kind)
    // The line printed and the totals.
    long long ssn_ = 0;
    std::string name_;
    long long weeksWorked_ = 0;
    Decimal hoursWorked_, employeeWages_, diTips_, totalWages_, totalUnemploymentWages_, totalDisabilityWages_;
};

std::string exportAmount(const Decimal& v) { return trim(format(v, "@n-19.2")); }

void Report::buildBands()
{
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, 1100);
    header.text("?COMPANYNAME", Rect{0, 0, 5500, 250}, [this] { return companyName_; }).font.size = 12;
    header.text("?REPORTTITLE", Rect{0, 250, 5500, 250}, [this] { return title_; }).font.size = 12;
    header.text("?REPORTRUNDATE", Rect{6000, 0, 1500, kLine}, runDate_, "@d1", Align::Right);
    header.text("?REPORTRUNTIME", Rect{6000, kLine, 1500, kLine}, runTime_, "@t3", Align::Right);
    header.line(0, 700, 7500, 700);
    header.box(Rect{0, 700, 7500, 300}, std::nullopt, false).name = "?HEADERSHADING";
    header.line(0, 1000, 7500, 1000);
    const struct {
        const char* top;
        const char* bottom;
        int x;
    } headings[] = {{"Dept", "Use", 115},           {"", "SSN#", 1094},         {"", "Name", 2021},
                    {"Weeks", "Worked", 3885},       {"Hours", "Worked", 4729},  {"Wages Paid", "This Quarter", 5583}};
    for (int i = 0; i < 6; ++i) {
        const auto& h = headings[i];
        if (*h.top)
            header.text("?Heading" + std::to_string(i + 1), Rect{h.x, 719, 1000, kLine}, std::string(h.top));
        header.text("?Heading" + std::to_string(i + 1) + ":2", Rect{h.x, 833, 1000, kLine}, std::string(h.bottom));
    }
    header.text("?Heading7", Rect{6521, 719, 1000, kLine}, std::string("Disablility Insurance"));
    header.text("?Heading7:2", Rect{6854, 833, 600, kLine}, std::string("Tips"));

    auto& detail = r_.addBand("DETAIL", BandKind::Detail, kLine);
    detail.text("?PRE:SSN", Rect{1094, 0, 611, kLine}, ssn_, "@p###-##-####p");
    detail.text("?EMQ:FULLNAME", Rect{2021, 0, 1667, kLine}, name_, "@s50");
    detail.text("?WEEKSWORKED", Rect{3771, 0, 376, kLine}, weeksWorked_, "@n6", Align::Right);
    detail.text("?EMQ:HOURSWORKED", Rect{4146, 0, 942, kLine}, hoursWorked_, "@n18.2b", Align::Right);
    detail.text("?EMPLOYEEWAGES", Rect{5115, 0, 974, kLine}, employeeWages_, "@n-19.2", Align::Right);
    detail.text("?DITIPS", Rect{6396, 0, 974, kLine}, diTips_, "@n-19.2b", Align::Right);

    auto& totals = r_.addBand("TOTALS", BandKind::Detail, 450);
    totals.line(5115, 10, 6089, 10);
    const std::pair<const char*, Decimal*> lines[] = {{"Total Wages", &totalWages_},
                                                      {"Unemployment Insurance Taxable Wages", &totalUnemploymentWages_},
                                                      {"Disability Insurance Taxable Wages", &totalDisabilityWages_}};
    const int ys[] = {21, 146, 281};
    for (int i = 0; i < 3; ++i) {
        totals.text("?TotalLabel" + std::to_string(i + 1), Rect{3313, ys[i], 1800, kLine}, std::string(lines[i].first));
        totals.text("?Total" + std::to_string(i + 1), Rect{5115, ys[i], 974, kLine}, *lines[i].second, "@n-19.2",
                    Align::Right);
    }

    auto& footer = r_.addBand("FOOTER", BandKind::PageFooter, 6 * kLine + 40);
    footer.line(0, 20, 7500, 20);
    footer.text("?PAGEPROMPT", Rect{6400, 40, 450, kLine}, std::string("Page:"), Align::Right);
    footer.pageNumberText("?REPORTPAGENO", Rect{6900, 40, 600, kLine}, [](int page) { return format(page, "@n4"); });
    for (int i = 0; i < 12; ++i)
        footer.text("?LIMIT" + std::to_string(i + 1), Rect{(i / 4) * 2500, 40 + kLine + (i % 4) * kLine, 2450, kLine},
                    [this, i] { return report::reportState(s_).LIMIT[std::size_t(i)]; })
            .fit = true;
    footer.text("?REPORTFOOTERMESSAGE", Rect{0, 40 + 5 * kLine, 7500, kLine}, std::string(), Align::Center);
}

void Report::prepare(report::ReportFrame& f)
{
    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        clear(sys);
    sys_ = sys;
    companyName_ = clip(sys_.COMPANYNAME.view());
    title_ = clip(d_.ReportTitle.view());
    s_.EMAILME = 0;
    s_.EXPORTME = 0;
    if (clip(d_.ORIENTATION.view()) == "L")
        report::turnToLandscape(r_);

    f.exportLine({companyName_});
    f.exportLine({title_});
    f.exportLine({});
    f.exportLine({"Dept", "", "", "Weeks", "Hours", "Wages Paid", "Disability Ins."});
    f.exportLine({"Use", "SSN", "Name", "Worked", "Worked", "This Quarter", "Tips"});

    if (clip(d_.JobFrom.view()).empty())
        d_.JobFrom = "All States";
    state_ = clip(d_.JobFrom.view()) == "All States" ? std::string() : upper(clip(d_.JobFrom.view()).substr(0, 2));
    std::string stateName;
    if (!state_.empty()) {
        Alias<PRSTATE> st(s_);
        st.StateID = state_;
        if (get(st, PRS::KEYSTATEID) == err::None)
            stateName = clip(st.StateName.view());
    }
    auto& limit = report::reportState(s_).LIMIT;
    limit = {};
    limit[0] = "Payroll > Reports > Unemployment Reports";
    limit[1] = "Report Title: " + std::string(d_.ReportTitle.view());
    limit[2] = "Dates: " + format(d_.DATEFROM, "@d01") + " TO " + format(d_.DATETO, "@d01");
    limit[3] = "Calculate Wages for: " + clip(d_.JobFrom.view()) + (state_.empty() ? "" : " - " + stateName);
    if (executivesExcluded(s_))
        limit[4] = std::string(kExecutivesExcluded);

    year_ = d_.W2YEAR ? d_.W2YEAR : s_.clock().today().year();
    if (d_.PRINTINACTIVE == 1) {
        // The quarter's fiscal periods: the ledger read from its last period down, those of later years
        // passed over, the scan ended by the first of an earlier year.
        Alias<GLFISCAL> g(s_);
        set(g, GLF::KEYFISCALPERIODDOWN);
        bool taken = false;
        while (next(g) == err::None) {
            const int y = g.EndDate.year();
            if (y > year_)
                continue;
            if (y < year_)
                break;
            if (g.Quarter != d_.QUARTER)
                continue;
            if (!taken)
                lastPeriod_ = g.FiscalPeriod;
            firstPeriod_ = g.FiscalPeriod;
            taken = true;
        }
    }
}

// The rules every pay line meets: the chosen state, no time-off pay; and the voids rule: a voided check
// and its reversal, which add nothing together, add no hours or week either.
bool Report::counts(const PRDETAIL& line) const
{
    if (!state_.empty() && upper(clip(line.UnempState.view())) != state_)
        return false;
    const std::string type = clip(line.DetailType.view());
    if (!type.empty() && type[0] == 'G')
        for (const Str<12>* account : {&sys_.VacationPay, &sys_.VacationPay2, &sys_.SickPay, &sys_.SickPay2,
                                       &sys_.PensionPay, &sys_.PensionPay2})
            if (line.GLAccount == *account)
                return false;
    if (!type.empty() && type[0] == 'J')
        for (const Str<14>* code : {&sys_.VacationPayCostCode, &sys_.SickPayCostCode, &sys_.PensionPayCostCode})
            if (line.CostCode == *code)
                return false;
    return true;
}

Employee* Report::employee(std::uint16_t id)
{
    if (auto it = employees_.find(id); it != employees_.end())
        return &it->second;
    Alias<PREMP> e(s_);
    e.EmployeeID = id;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        return nullptr;
    if (e.Executive == 1 && executivesExcluded(s_))
        return nullptr;
    Employee m;
    m.id = id;
    m.fullName = std::string(e.FullName.view());
    auto padded = [](std::string_view v, std::size_t n) {
        std::string t(v.substr(0, std::min(v.size(), n)));
        t.resize(n, ' ');
        return t;
    };
    m.sortName = padded(upper(std::string(e.LastName.view())), 20);
    if (!clip(e.PreferredName.view()).empty())
        m.sortName += padded(upper(std::string(e.PreferredName.view())), 20);
    else
        m.sortName += padded(upper(std::string(e.FirstName.view())), 20) + padded(upper(std::string(e.Middle.view())), 20) +
                      padded(upper(std::string(e.Suffix.view())), 8);
    return &employees_.emplace(id, std::move(m)).first->second;
}

// The week of a line: the first day on or after its work date that falls on the weekday of its own pay
// period's ending date.
void Report::week(Employee& e, const PRDETAIL& line)
{
    const int d = line.Date_.dayNumber(), p = line.PeriodEndDate.dayNumber();
    const int w = d > p ? p + 7 * ((d - p - 1) / 7 + 1) : p - 7 * ((p - d) / 7);
    e.weeks.insert(w);
    e.hours += line.RegHours.value() + line.OvtHours.value() + line.PremiumHours.value();
}

void Report::dateRange()
{
    auto& PRDET = s_.buffer<PRDETAIL>();
    Alias<PRTRANS> t(s_);
    clear(On<PRDETAIL>(s_));
    PRDET.PeriodEndDate = Date::fromYmd(d_.DATEFROM ? d_.DATEFROM.year() : year_, 1, 1);
    setAt(s_, PRDET::KEYPERIODENDDATEJOB);
    while (next(On<PRDETAIL>(s_)) == err::None) {
        const PRDETAIL line = PRDET;
        if (line.PeriodEndDate > d_.DATETO)
            break;
        if (line.RecordType == 5 || line.PeriodEndDate < d_.DATEFROM || !counts(line))
            continue;
        t.TransID = line.TransID;
        if (get(t, PRTR::KEYTRANSID) != err::None || t.Voided != 0)
            continue;
        Employee* e = employee(line.EmployeeID);
        if (!e)
            continue;
        e->wages += linePay(line).round(2);
        e->unemploymentWages += line.StateUnempWages.value().round(2);
        e->disabilityWages += line.SDIGross.value().round(2);
        week(*e, line);
    }
}

void Report::quarter()
{
    const int q = d_.QUARTER;
    // The year figures of every state the employee's checks were worked in, whether or not he has a state
    // row set up for it.
    Alias<PRDETAIL> lines(s_);
    Alias<PRTRANS> t(s_);
    // A state's wages are those charged to its unemployment: its days worked for another state's
    // unemployment are that state's. Over every state they move nothing.
    std::optional<UnemploymentMoves> moves;
    if (!state_.empty() && q >= 1 && q <= 4)
        moves.emplace(s_, state_, year_);
    for (auto& p : walk(s_, PRPS::KEYEMPLOYEESTATEYEAR)
                       .where(&PRPRIORS::EarningsYear, Condition::Eq, static_cast<UShort>(year_))) {
        if (!state_.empty() && upper(clip(p.StateID.view())) != state_)
            continue;
        Employee* e = employee(p.EmployeeID);
        if (!e)
            continue;
        Alias<PRSTATE> st(s_);
        st.StateID = p.StateID;
        if (get(st, PRS::KEYSTATEID) != err::None)
            clear(st);
        if (q >= 1 && q <= 4) {
            const Dec<15, 2>* gross[] = {&p.Q1StateGrossUser, &p.Q2StateGrossUser, &p.Q3StateGrossUser, &p.Q4StateGrossUser};
            const Dec<15, 2>* unemp[] = {&p.Q1UnemploymentWagesUser, &p.Q2UnemploymentWagesUser,
                                         &p.Q3UnemploymentWagesUser, &p.Q4UnemploymentWagesUser};
            const Dec<15, 2>* disability[] = {&p.Q1DisabilityUser, &p.Q2DisabilityUser, &p.Q3DisabilityUser,
                                              &p.Q4DisabilityUser};
            e->wages += gross[q - 1]->value() + (moves ? moves->of(p.EmployeeID, q) : Decimal());
            e->unemploymentWages += unemp[q - 1]->value();
            const Decimal withheld = disability[q - 1]->value(), rate = st.SDIRate.value();
            if (!withheld.isZero() && !rate.isZero())
                e->disabilityWages += div(withheld * Decimal(100), rate, 2);
        }
        // Weeks and hours from the employee's lines of checks paid in the quarter's periods, once a run.
        const UShort id = p.EmployeeID;
        if (!counted_.insert(id).second)
            continue;
        clear(lines);
        lines.EmployeeID = id;
        setAt(lines, PRDET::KEYEMPLOYEEID);
        while (next(lines) == err::None && lines.EmployeeID == id) {
            if (!counts(lines))
                continue;
            t.TransID = lines.TransID;
            if (get(t, PRTR::KEYTRANSID) != err::None || t.Voided != 0 || t.FPPaid < firstPeriod_ ||
                t.FPPaid > lastPeriod_ || firstPeriod_ == 0)
                continue;
            week(*e, lines);
        }
    }
}

void Report::print(report::ReportFrame& f)
{
    std::vector<const Employee*> order;
    for (const auto& [id, e] : employees_)
        order.push_back(&e);
    std::sort(order.begin(), order.end(), [](const Employee* a, const Employee* b) {
        return std::tie(a->sortName, a->id) < std::tie(b->sortName, b->id);
    });
    for (const Employee* e : order) {
        // An employee whose wages come to nothing is not printed and adds nothing to the totals.
        if (e->wages.isZero())
            continue;
        Alias<PREMP> emp(s_);
        emp.EmployeeID = e->id;
        ssn_ = get(emp, PRE::KEYEMPLOYEEID) == err::None ? emp.SSN : 0;
        name_ = e->fullName;
        weeksWorked_ = static_cast<long long>(e->weeks.size());
        hoursWorked_ = e->hours;
        employeeWages_ = e->wages;
        totalWages_ += e->wages;
        totalUnemploymentWages_ += e->unemploymentWages;
        totalDisabilityWages_ += e->disabilityWages;
        f.print("DETAIL");
        f.exportLine({"", format(ssn_, "@p###-##-####p"), clip(name_), trim(format(weeksWorked_, "@n13")),
                      trim(format(hoursWorked_, "@n13")), exportAmount(employeeWages_), exportAmount(diTips_)});
    }
    f.print("TOTALS");
    f.exportLine({"", "Total Wages:", "", "", "", exportAmount(totalWages_)});
    f.exportLine({"", "Unemployment Insurance Taxable Wages:", "", "", "", exportAmount(totalUnemploymentWages_)});
    f.exportLine({"", "Disability Insurance Taxable Wages:", "", "", "", exportAmount(totalDisabilityWages_)});
}

void Report::run()
{
    runDate_ = s_.clock().today();
    runTime_ = s_.clock().clock();
    const std::uint32_t wanted = std::uint32_t(wholeNumber(clip(s_.REPORTFILTER)).value_or(0));
    // A definition without a Beginning Date is not run, from the list or from anywhere else.
    {
        Alias<PRLIMITS> d(s_);
        d.LimitID = wanted;
        if (wanted && get(d, PRLIM::KEYLIMITID) == err::None && !d.DATEFROM) {
            message(s_, "You may not proceed until you enter a 'Quarter Beginning Date'", "NOTE...", Icon::Exclamation);
            s_.GLOBALRESPONSE = RequestCancelled;
            return;
        }
    }
    prepareDispatch(s_, "\\Unemployment Report.pdf");
    buildBands();
    auto& PRLIM = s_.buffer<PRLIMITS>();
    report::runReport(
        s_, r_,
        {.title = "Unemployment Report", .askPreview = false, .preview = definitionPrinting(s_).PRINTPREVIEW != 0,
         .emptyCheck = [this] { return static_cast<long long>(records<PREMP>(s_)); }},
        report::primaryFile<PRLIMITS>(s_, PRLIM::KEYLIMITID, [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }),
        [this](report::ReportFrame& f) {
            d_ = s_.buffer<PRLIMITS>();
            prepare(f);
            if (d_.PRINTINACTIVE == 2)
                dateRange();
            else
                quarter();
            print(f);
        });
}

} // namespace unemployment

void PrintUnemp(Session& s)
{
    if (!mayViewPayAmounts(s)) {
        message(s, "You are not allowed to view pay amounts.", "Unemployment Report", Icon::Exclamation);
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    unemployment::Report(s).run();
}

} // namespace tespr
