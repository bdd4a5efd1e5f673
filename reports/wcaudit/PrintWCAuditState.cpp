// The WC audit by state: the selected posted wage lines summed by compensation state and code, with hours,
// earnings, taxable fringes, WC wages and the employer and employee amounts beside the rates the state's
// rate table holds now; with "Print Employee Detail" one line per employee and pay period under each code.
// The selection is the definition's coded predicate over bound values (LineSelection); a line whose state
// is not on file is filed under "Unknown", never under another state.
#include <algorithm>
#include <map>
#include <tuple>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/wcaudit/WcAudit.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRWC.h"

namespace tespr {

namespace wcauditstate {

using report::Align;
using report::Rect;

constexpr const char* kNoCode = "'  '";
constexpr const char* kUnknownState = "Unknown";

// The twelve amounts: regular, overtime, premium, total hours; regular, overtime, premium, total
// earnings; fringes; WC wages; employer amount; employee amount.
struct Amounts {
    std::array<Decimal, 12> v{};
    Amounts& operator+=(const Amounts& o)
    {
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] += o.v[i];
        return *this;
    }
    bool zero() const
    {
        return std::all_of(v.begin(), v.end(), [](const Decimal& x) { return x.isZero(); });
    }
};

Amounts lineAmounts(const PRDETAIL& line)
{
    Amounts a;
    const LineHours worked = hoursWorked(line);
    a.v[0] = worked.reg;
    a.v[1] = worked.ovt;
    a.v[2] = worked.prem;
    a.v[3] = worked.total();
    const Decimal reg(line.RegEarnings), ovt(line.OvtEarnings), prem(line.PremiumEarnings);
    if (reg.isZero() && ovt.isZero() && prem.isZero()) {
        a.v[4] = Decimal(line.Amount);
        a.v[7] = Decimal(line.Amount);
    } else {
        a.v[4] = reg;
        a.v[5] = ovt;
        a.v[6] = prem;
        a.v[7] = reg + ovt + prem;
    }
    a.v[8] = Decimal(line.TaxableFRTotal);
    a.v[9] = Decimal(line.WCGross).round(2);
    a.v[10] = Decimal(line.WCEmplr);
    a.v[11] = Decimal(line.WCEmple);
    return a;
}

struct State {
    std::string id, name;
    bool used = false;
};

// A code row: state name, state id and code.
struct CodeKey {
    std::string state, stateId, code;
    auto operator<=>(const CodeKey&) const = default;
};

struct EmployeeKey {
    std::string sortName;
    long periodEnd;
    std::uint32_t employee;
    std::string stateId, code;
    auto operator<=>(const EmployeeKey&) const = default;
};
struct EmployeeRow {
    std::string name;
    Date periodEnd;
    Amounts amounts;
};

class AuditByState {
public:
    explicit AuditByState(Session& s) : s_(s), r_(report::Paper::letter(), Rect{250, 250, 8000, 10500})
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    void gather(AuditRun& run);
    void print(AuditRun& run);
    long long expectedLines(const WcLimits& d) const;
    void buildBands();
    std::vector<std::string> amountCells(const Amounts& a, bool rates) const;

    Session& s_;
    report::Report r_;
    AuditTitles titles_;
    bool detail_ = false, unknownUsed_ = false;
    std::map<std::string, State> states_;           // by upper-case id
    std::map<CodeKey, Amounts> codes_;
    std::map<EmployeeKey, EmployeeRow> employees_;
    // What the bands print.
    std::string stateName_, wcId_, wcDescription_, endDatePrompt_, employeeText_;
    long long employeeId_ = 0;
    Date periodEnd_;
    Amounts row_, stateTotals_, grand_;
    Decimal employerRate_, employeeRate_;
    std::string ratePicture_ = "@n-9.3~%~";
};

void AuditByState::run()
{
    titles_ = auditTitles(s_, "Workers Compensation Audit by State");
    buildBands();
    runAudit(s_, r_,
             {.procedure = "PrintWCAuditState",
              .detailCount = [this] { return static_cast<long long>(records<PRDETAIL>(s_)); },
              .landscapeOption = false},
             wcAuditModule(s_), [this](AuditRun& run) {
                 const WcLimits d(run.definition);
                 detail_ = d.printEmployeeDetail();
                 endDatePrompt_ = detail_ ? "Pay Period" : "";
                 run.exportLine({titles_.company});
                 run.exportLine({titles_.title});
                 run.exportLine({});
                 run.exportLine({"Craft", "", "", "Hours Worked", "", "", "", "Earnings", "", "", "", "", "",
                                 "Employer Tax", "", "Employee Deductions"});
                 run.exportLine({"ID", "Name", endDatePrompt_, "Regular", "Overtime", "Premium", "Total", "Regular",
                                 "Overtime", "Premium", "Total", "Taxable Fringes", "WComp Wages", "Rate", "Amount",
                                 "Rate", "Amount"});
                 run.frame.expect(expectedLines(d));
                 gather(run);
                 if (run.cancelled())
                     return;
                 print(run);
             });
}

// The lines the walk will read, for the percentage: the file's count scaled by the share of dates and
// of fiscal periods selected; every divisor guarded, and the file's count when the estimate comes to 0.
long long AuditByState::expectedLines(const WcLimits& d) const
{
    const long long all = static_cast<long long>(records<PRDETAIL>(s_));
    long double expected = static_cast<long double>(all);
    if (d.datesSelected()) {
        Alias<PRDETAIL> first(s_), last(s_);
        setStored(On<PRDETAIL>(first));
        setStored(On<PRDETAIL>(last));
        if (next(first) == err::None && previous(last) == err::None) {
            const long span = last.Date_.dayNumber() - first.Date_.dayNumber();
            const long days = d.row.DATETO.dayNumber() - d.row.DATEFROM.dayNumber() + 1;
            if (span > 0 && days > 0)
                expected = expected * days / span;
        }
    }
    if (d.periodsSelected()) {
        const long long periods = static_cast<long long>(records<GLFISCAL>(s_));
        const long selected = long(d.row.FPTO) - long(d.row.FPFROM) + 1;
        if (periods > 0 && selected > 0)
            expected = expected * selected / periods;
    }
    const long long n = static_cast<long long>(std::min<long double>(expected, static_cast<long double>(all)));
    return n > 0 ? n : all;
}

void AuditByState::gather(AuditRun& run)
{
    const WcLimits d(run.definition);
    for (auto& st : walk<PRSTATE>(s_, PRS::KEYSTATEID))
        states_[upper(clip(st.StateID.view()))] = {clip(st.StateID.view()), clip(st.StateName.view())};
    LineSelection selection(s_, d, {&PRDETAIL::WCID, &PRDETAIL::WCState}, AuditDates::LineDate, AuditPeriods::Posted,
                            run.module.EmployeeUDActive);
    walkLinesByDate(run, d, [&](const PRDETAIL& line) {
        if (!selection.lineFields(line))
            return;
        Alias<PREMP> e(s_);
        e.EmployeeID = line.EmployeeID;
        if (get(e, PRE::KEYEMPLOYEEID) != err::None) {
            // A line without its employee is judged and named as nobody's, never by another's row.
            clear(e);
            e.EmployeeID = line.EmployeeID;
        }
        if (!selection.employee(e))
            return;
        // The state of the line; one not on file (or none) is a group of its own.
        const std::string stateKey = upper(clip(line.WCState.view()));
        std::string stateName = kUnknownState;
        if (auto at = states_.find(stateKey); at != states_.end() && !stateKey.empty()) {
            at->second.used = true;
            stateName = at->second.name;
        } else {
            unknownUsed_ = true;
        }
        const std::string code = clip(line.WCID.view()).empty() ? std::string(kNoCode) : upper(clip(line.WCID.view()));
        const Amounts a = lineAmounts(line);
        codes_[{upper(stateName), stateKey, code}] += a;
        if (detail_) {
            const PRTRANS* t = selection.check();
            Alias<PRTRANS> check(s_);
            Date end;
            if (t) {
                end = t->PeriodEndDate;
            } else {
                check.TransID = line.TransID;
                if (get(check, PRTR::KEYTRANSID) == err::None)
                    end = check.PeriodEndDate;
            }
            const std::string sortName = clip(e.LastName.view()) + clip(e.FirstName.view()) + clip(e.Middle.view());
            auto& row = employees_[{upper(sortName), end.dayNumber(), e.EmployeeID, stateKey, code}];
            if (row.name.empty()) {
                const std::string first = clip(e.PreferredName.view()).empty() ? clip(e.FirstName.view()) : clip(e.PreferredName.view());
                row.name = cutTo(first + " " + clip(e.LastName.view()), 40);
                row.periodEnd = end;
            }
            row.amounts += a;
        }
    });
}

std::vector<std::string> AuditByState::amountCells(const Amounts& a, bool rates) const
{
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < 10; ++i)
        cells.push_back(auditAmount(a.v[i]));
    const auto rate = [](const Decimal& r) { return trim(format(r, "@n-8.2~%~")); };
    cells.push_back(rates ? rate(employerRate_) : std::string());
    cells.push_back(auditAmount(a.v[10]));
    cells.push_back(rates ? rate(employeeRate_) : std::string());
    cells.push_back(auditAmount(a.v[11]));
    return cells;
}

void AuditByState::print(AuditRun& run)
{
    // States in name order; the unknown group last.
    std::vector<State> order;
    for (auto& [key, st] : states_)
        if (st.used)
            order.push_back(st);
    std::sort(order.begin(), order.end(), [](const State& a, const State& b) { return upper(a.name) < upper(b.name); });
    if (unknownUsed_)
        order.push_back({"", kUnknownState, true});
    run.generating(static_cast<long long>(order.size()));
    auto& space = r_["SPACE"];
    for (const State& st : order) {
        run.step();
        if (run.cancelled())
            return;
        // An amount per hour prints as money, a percentage with its sign.
        Alias<PRSTATE> ps(s_);
        ps.StateID = st.id;
        const bool perHour = !st.id.empty() && get(ps, PRS::KEYSTATEID) == err::None && ps.WCBase >= 3;
        ratePicture_ = perHour ? "@n$-7.3" : "@n-9.3~%~";
        stateTotals_ = {};
        bool headingPending = true, totalsDue = false;
        for (auto& [key, amounts] : codes_) {
            if (key.state != upper(st.name) || (st.name != kUnknownState && key.stateId != upper(st.id)))
                continue;
            if (amounts.zero())
                continue;
            if (headingPending) {
                stateName_ = st.name;
                run.print(r_["STATENAME"], {"", "", "", "", "", "", stateName_});
                run.print(space, {});
                headingPending = false;
                totalsDue = true;
            }
            wcId_ = key.code;
            if (key.code == kNoCode) {
                wcDescription_ = "No Name";
            } else {
                Alias<PRWC> wc(s_);
                wc.WCID = key.code;
                wcDescription_ = get(wc, PRWC_::KEYWCID) == err::None ? clip(wc.Description.view()) : std::string();
            }
            Alias<PRSTWC> rate(s_);
            rate.STATEID = key.stateId;
            rate.WCID = key.code;
            const bool found = !key.stateId.empty() && get(rate, PRSW::KEYSTATEWCID) == err::None;
            if (!found) {
                if (!amounts.v[10].isZero() || !amounts.v[11].isZero())
                    message(s_, "Rate not found|Workers Comp Code: " + key.code + "|State ID: " + st.name, "Warning",
                            Icon::Exclamation);
                clear(rate);
            }
            if (!clip(rate.StateWCCode.view()).empty())
                wcDescription_ = cutTo(clip(wcDescription_) + "  (" + clip(rate.StateWCCode.view()) + ")", 40);
            employerRate_ = Decimal::fromDouble(rate.EMPLOYERRATE, 3);
            employeeRate_ = Decimal::fromDouble(rate.EMPLOYEERATE, 3);
            row_ = amounts;
            if (detail_) {
                run.print(r_["CRAFTHEADER"], {wcId_, wcDescription_});
                for (auto& [ek, er] : employees_) {
                    if (ek.stateId != key.stateId || ek.code != key.code)
                        continue;
                    employeeId_ = ek.employee;
                    employeeText_ = er.name;
                    periodEnd_ = er.periodEnd;
                    row_ = er.amounts;
                    std::vector<std::string> cells{"", "(" + std::to_string(ek.employee) + ") " + er.name,
                                                   trim(format(er.periodEnd, "@d1b"))};
                    for (auto& c : amountCells(er.amounts, true))
                        cells.push_back(c);
                    run.print(r_["EMPLOYEEDETAIL"], cells);
                }
                row_ = amounts;
                std::vector<std::string> cells{"", "Total for " + clip(wcDescription_) + ":", ""};
                for (auto& c : amountCells(amounts, false))
                    cells.push_back(c);
                run.print(r_["CRAFTTOTAL"], cells);
                run.exportLine({});
            } else {
                std::vector<std::string> cells{wcId_, wcDescription_, ""};
                for (auto& c : amountCells(amounts, true))
                    cells.push_back(c);
                run.print(r_["CRAFTDETAIL"], cells);
            }
            stateTotals_ += amounts;
            grand_ += amounts;
        }
        if (totalsDue) {
            std::vector<std::string> cells{"", "State Totals:", ""};
            for (auto& c : amountCells(stateTotals_, false))
                cells.push_back(c);
            run.print(r_["STATETOTALS"], cells);
            run.print(space, {});
        }
    }
    run.print(space, {});
    std::vector<std::string> cells{"", "Grand Totals:", ""};
    for (auto& c : amountCells(grand_, false))
        cells.push_back(c);
    run.print(r_["GRANDTOTALS"], cells);
}

void AuditByState::buildBands()
{
    constexpr int kLine = kAuditLine;
    // Columns: code, name, pay period, four hours, four earnings, fringes, WC wages, rate, amount, rate, amount.
    struct Column {
        int x, width;
    };
    static constexpr Column columns[] = {{0, 400},    {400, 1150},  {1550, 420}, {1970, 380}, {2350, 380},
                                         {2730, 380}, {3110, 380},  {3490, 460}, {3950, 460}, {4410, 460},
                                         {4870, 460}, {5330, 400},  {5730, 500}, {6230, 400}, {6630, 450},
                                         {7080, 400}, {7480, 520}};
    auto at = [](int c, int y) { return Rect{columns[c].x, y, columns[c].width - 20, kLine}; };
    auto& header = addAuditHeader(r_, titles_, 3 * kLine);
    const int top = kAuditCaptionTop;
    header.text("Caption:Craft", at(0, top + kLine), std::string("Craft"));
    header.text("Caption:ID", at(0, top + 2 * kLine), std::string("ID"));
    header.text("Caption:Name", at(1, top + 2 * kLine), std::string("Name"));
    header.text("?ENDDATEPROMPT", at(2, top + 2 * kLine), [this] { return endDatePrompt_; });
    header.text("Caption:Hours", Rect{columns[3].x, top + kLine, 4 * 380, kLine}, std::string("Hours Worked"), Align::Center);
    header.text("Caption:Earnings", Rect{columns[7].x, top + kLine, 4 * 460, kLine}, std::string("Earnings"), Align::Center);
    const char* words[] = {"Regular", "Overtime", "Premium", "Total"};
    for (int i = 0; i < 4; ++i) {
        header.text("Caption:H" + std::to_string(i), at(3 + i, top + 2 * kLine), std::string(words[i]), Align::Right);
        header.text("Caption:E" + std::to_string(i), at(7 + i, top + 2 * kLine), std::string(words[i]), Align::Right);
    }
    header.text("Caption:Taxable", at(11, top + kLine), std::string("Taxable"), Align::Right);
    header.text("Caption:Fringes", at(11, top + 2 * kLine), std::string("Fringes"), Align::Right);
    header.text("Caption:WComp", at(12, top + kLine), std::string("WComp"), Align::Right);
    header.text("Caption:Wages", at(12, top + 2 * kLine), std::string("Wages"), Align::Right);
    header.text("Caption:Employer", Rect{columns[13].x, top, 850, kLine}, std::string("Employer Tax"), Align::Center);
    header.text("Caption:Employee", Rect{columns[15].x, top, 920, kLine}, std::string("Employee Deductions"), Align::Center);
    for (int c : {13, 15}) {
        header.text("Caption:Rate" + std::to_string(c), at(c, top + 2 * kLine), std::string("Rate"), Align::Right);
        header.text("Caption:Amount" + std::to_string(c), at(c + 1, top + 2 * kLine), std::string("Amount"), Align::Right);
    }

    r_.addBand("STATENAME", report::BandKind::GroupHeader, kLine + 40)
        .text("?STQ:STATE", Rect{0, 20, 3000, kLine}, [this] { return stateName_; })
        .font.bold = true;
    r_.addBand("SPACE", report::BandKind::Detail, kLine);
    auto& craftHeader = r_.addBand("CRAFTHEADER", report::BandKind::GroupHeader, kLine);
    craftHeader.text("?WCQ:WCID", at(0, 0), [this] { return wcId_; });
    craftHeader.text("?WCDESCRIPTION", Rect{400, 0, 3000, kLine}, [this] { return wcDescription_; });

    // The rates print with the picture of the state being printed.
    auto rateTexts = [&](report::Band& band, const std::string& prefix, int y) {
        band.text(prefix + "EMPLOYERRATE", at(13, y), [this] { return format(employerRate_, ratePicture_); }, Align::Right);
        band.text(prefix + "EMPLOYEERATE", at(15, y), [this] { return format(employeeRate_, ratePicture_); }, Align::Right);
    };
    // The twelve amounts and the two rates of a line, as blank-for-zero or as totals.
    auto amounts = [&](report::Band& band, const std::string& prefix, Amounts& a, bool totals, bool rates) {
        const char* hours = totals ? "@n-10.2" : "@n-10.2B";
        const char* money = totals ? "@n-12.2" : "@n-12.2B";
        const char* tax = totals ? "@n-15.2" : "@n-15.2B";
        const char* pictures[] = {hours, hours, hours, hours, money, money, money, money, hours, money};
        for (int i = 0; i < 10; ++i)
            band.text(prefix + std::to_string(i), at(3 + i, totals ? 40 : 0), a.v[std::size_t(i)], pictures[i], Align::Right);
        band.text(prefix + "10", at(14, totals ? 40 : 0), a.v[10], tax, Align::Right);
        band.text(prefix + "11", at(16, totals ? 40 : 0), a.v[11], tax, Align::Right);
        if (rates)
            rateTexts(band, prefix, totals ? 40 : 0);
    };
    auto& employee = r_.addBand("EMPLOYEEDETAIL", report::BandKind::Detail, kLine);
    employee.text("?EQEMPLOYEEID", at(0, 0), employeeId_, "@n_6");
    employee.text("?EQEMPLOYEENAME", at(1, 0), [this] { return employeeText_; });
    employee.text("?EQPERIODENDDATE", at(2, 0), periodEnd_, "@d1b");
    amounts(employee, "?EQ:", row_, false, true);
    auto& craftDetail = r_.addBand("CRAFTDETAIL", report::BandKind::Detail, kLine);
    craftDetail.text("?WCQ:WCID:2", at(0, 0), [this] { return wcId_; });
    craftDetail.text("?WCDESCRIPTION:2", Rect{400, 0, 1550, kLine}, [this] { return wcDescription_; });
    amounts(craftDetail, "?WCQ:", row_, false, true);
    auto& craftTotal = r_.addBand("CRAFTTOTAL", report::BandKind::Detail, kLine + 60);
    craftTotal.line(columns[3].x, 20, 8000, 20);
    craftTotal.text("?CRAFTTOTAL:Label", Rect{400, 40, 1500, kLine}, [this] { return "Total for " + wcId_; });
    amounts(craftTotal, "?CT:", row_, false, false);
    rateTexts(craftTotal, "?CT:", 40);
    auto& stateTotals = r_.addBand("STATETOTALS", report::BandKind::Detail, kLine + 60);
    stateTotals.line(columns[3].x, 20, 8000, 20);
    stateTotals.text("?STATETOTALS:Label", Rect{400, 40, 1500, kLine}, std::string("State Totals:"));
    amounts(stateTotals, "?TOT:", stateTotals_, true, false);
    auto& grand = r_.addBand("GRANDTOTALS", report::BandKind::Detail, kLine + 60);
    grand.text("?GRANDTOTALS:Label", Rect{400, 40, 1500, kLine}, std::string("Grand Totals:"));
    amounts(grand, "?GRAND:", grand_, true, false);
    addAuditFooter(s_, r_);
}

} // namespace wcauditstate

void PrintWCAuditState(Session& s) { wcauditstate::AuditByState(s).run(); }

} // namespace tespr
