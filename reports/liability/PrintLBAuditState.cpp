// The general-liability audit by state: the selected posted pay summed by liability state and, within it,
// by liability code: hours, earnings, taxable fringes, liability wages, and the employer and employee
// rates of the state's liability table with the amounts of the lines. The column headings print under each
// state's name.
#include <map>
#include <set>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/liability/LiabilityLines.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"

namespace tespr {

namespace lbauditstate {

using report::Align;
using report::Rect;
using lbaudit::keyOf;

// The eleven amounts of a code row, in column order.
enum Amount { RegHours, OvtHours, PremHours, TotalHours, RegEarnings, OvtEarnings, PremEarnings, Fringes, Wages,
              EmployerAmount, EmployeeAmount, kAmounts };
using Amounts = std::array<Decimal, kAmounts>;

Amounts valueOf(const PRDETAIL& line)
{
    Amounts a{};
    const LineHours worked = hoursWorked(line);
    a[RegHours] = worked.reg;
    a[OvtHours] = worked.ovt;
    a[PremHours] = worked.prem;
    a[TotalHours] = worked.total();
    const Decimal reg(line.RegEarnings), ovt(line.OvtEarnings), prem(line.PremiumEarnings);
    a[RegEarnings] = reg.isZero() && ovt.isZero() && prem.isZero() ? Decimal(line.Amount) : reg;
    a[OvtEarnings] = ovt;
    a[PremEarnings] = prem;
    // Each line's taxable fringes, as the WC twin sums them.
    a[Fringes] = Decimal(line.TaxableFRTotal);
    a[Wages] = Decimal(line.LBGross).round(2);
    a[EmployerAmount] = Decimal(line.LBEmplr);
    a[EmployeeAmount] = Decimal(line.LBEmple);
    return a;
}

void add(Amounts& to, const Amounts& a)
{
    for (std::size_t i = 0; i < to.size(); ++i)
        to[i] += a[i];
}

bool zero(const Amounts& a)
{
    return std::all_of(a.begin(), a.end(), [](const Decimal& x) { return x.isZero(); });
}

struct State {
    std::string id, name;
    auto operator<=>(const State&) const = default;   // by name, then id
};

// Column positions: code, description, then the thirteen figures.
constexpr int kCodeX = 0, kCodeW = 480, kNameX = 500, kNameW = 1250, kFirst = 1780, kWidth = 478;
Rect column(int i, int y) { return Rect{kFirst + i * kWidth, y, kWidth - 20, kAuditLine}; }

class AuditByState {
public:
    explicit AuditByState(Session& s) : s_(s), r_(report::Paper::letter(), Rect{250, 250, 8000, 10500})
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    void buildBands();
    void print(AuditRun& run);
    std::vector<std::string> totalCells(const char* label, const Amounts& a) const
    {
        std::vector<std::string> cells{"", label};
        for (int i = RegHours; i <= Wages; ++i)
            cells.push_back(auditAmount(a[std::size_t(i)]));
        cells.insert(cells.end(), {"", auditAmount(a[EmployerAmount]), "", auditAmount(a[EmployeeAmount])});
        return cells;
    }

    Session& s_;
    report::Report r_;
    AuditTitles titles_;
    std::map<State, std::map<std::string, Amounts>> states_;   // state -> code -> row
    std::string stateName_, lbId_, lbDescription_;
    Decimal employerRate_, employeeRate_;
    Amounts row_{}, state_{}, grand_{};
};

void AuditByState::run()
{
    titles_ = auditTitles(s_, "General Liability Audit by State");
    buildBands();
    runAudit(s_, r_,
             {.procedure = "PrintLBAuditState",
              .detailCount = [this] { return static_cast<long long>(records<PRDETAIL>(s_)); },
              .readabilityBars = false,
              .landscapeOption = false},
             lbAuditModule(s_), [this](AuditRun& run) {
                 run.exportLine({titles_.company});
                 run.exportLine({titles_.title});
                 run.exportLine({});
                 std::map<std::string, State> stateOf;   // by the lines' state ID
                 lbaudit::eachSelectedLine(s_, run, [&](const PRDETAIL& line, const lbaudit::LineEmployee&) {
                     const std::string id = keyOf(line.LBState.view());
                     auto [it, added] = stateOf.try_emplace(id);
                     if (added) {
                         // A state without its row is the blank state, never the one read before.
                         Alias<PRSTATE> st(s_);
                         st.StateID = id;
                         if (!id.empty() && get(st, PRS::KEYSTATEID) == err::None)
                             it->second = State{clip(st.StateID.view()), clip(st.StateName.view())};
                     }
                     add(states_[it->second][keyOf(line.LiabID.view())], valueOf(line));
                 });
                 if (run.cancelled())
                     return;
                 print(run);
             });
}

void AuditByState::print(AuditRun& run)
{
    run.generating(static_cast<long long>(states_.size()));
    std::set<std::pair<std::string, std::string>> warned;
    for (auto& [state, codes] : states_) {
        run.step();
        if (run.cancelled())
            return;
        stateName_ = state.name;
        state_ = {};
        bool headed = false;
        for (auto& [code, amounts] : codes) {
            if (zero(amounts))
                continue;
            if (!headed) {
                run.print(r_["STATENAME"], {"", "", "", "", "", "", stateName_});
                run.print(r_["SPACE"], {});
                run.print(r_["STATEHDR"], {"Craft", "", "Hours Worked", "", "", "", "Earnings", "", "", "", "",
                                           "Employer Tax", "", "Employee Deductions"});
                run.exportLine({"ID", "Name", "Regular", "Overtime", "Premium", "Total", "Regular", "Overtime", "Premium",
                                "Tax Fringes", "GL Wages", "Rate", "Amount", "Rate", "Amount"});
                headed = true;
            }
            lbId_ = code;
            Alias<PRLIAB> lb(s_);
            lb.LBID = code;
            lbDescription_ = get(lb, PRL::KEYLBID) == err::None ? clip(lb.Description.view()) : std::string();
            if (lbDescription_.empty())
                lbDescription_ = "No Name";
            Alias<PRSTLIAB> rate(s_);
            rate.STATEID = state.id;
            rate.LBID = code;
            const bool found = !state.id.empty() && get(rate, PRSL::KEYSTATELBID) == err::None;
            if (!found && (!amounts[EmployerAmount].isZero() || !amounts[EmployeeAmount].isZero()) &&
                warned.insert({state.id, code}).second)
                message(s_, "Rate not found|Liability Code: " + code + "|State ID: " + state.name, "Warning",
                        Icon::Exclamation);
            employerRate_ = found ? Decimal::fromDouble(rate.EMPLOYERRATE, 6).round(3) : Decimal();
            employeeRate_ = found ? Decimal::fromDouble(rate.EMPLOYEERATE, 6).round(3) : Decimal();
            row_ = amounts;
            std::vector<std::string> cells{lbId_, lbDescription_};
            for (int i = RegHours; i <= Wages; ++i)
                cells.push_back(auditAmount(amounts[std::size_t(i)]));
            cells.insert(cells.end(), {auditAmount(employerRate_), auditAmount(amounts[EmployerAmount]),
                                       auditAmount(employeeRate_), auditAmount(amounts[EmployeeAmount])});
            run.print(r_["STATEDETAIL"], cells);
            add(state_, amounts);
            add(grand_, amounts);
        }
        if (headed) {
            run.print(r_["STATETOTALS"], totalCells("State Totals:", state_));
            run.print(r_["SPACE"], {});
        }
    }
    run.print(r_["SPACE"], {});
    run.print(r_["GRANDTOTALS"], totalCells("Grand Totals:", grand_));
    for (std::size_t i = 0; i < grand_.size(); ++i)
        run.totals["grand" + std::to_string(i)] = grand_[i];
}

void AuditByState::buildBands()
{
    constexpr int kLine = kAuditLine;
    addAuditHeader(r_, titles_, 0);
    r_.addBand("STATENAME", report::BandKind::Detail, kLine + 40)
        .text("?STQ:STATE", Rect{0, 20, 3000, kLine}, [this] { return stateName_; })
        .font.bold = true;
    r_.addBand("SPACE", report::BandKind::Detail, kLine);

    auto& hdr = r_.addBand("STATEHDR", report::BandKind::Detail, 2 * kLine + 60);
    hdr.box(Rect{0, 0, 8000, 2 * kLine + 40}, std::nullopt, false).name = "?STATESHADING";
    auto caption = [&](const std::string& use, Rect at, const char* text, Align align = Align::Right) {
        hdr.text(use, at, std::string(text), align);
    };
    caption("?Craft", Rect{kCodeX, 10, kCodeW + kNameW, kLine}, "Craft", Align::Left);
    caption("?CraftID", Rect{kCodeX, 10 + kLine, kCodeW, kLine}, "ID", Align::Left);
    caption("?CraftName", Rect{kNameX, 10 + kLine, kNameW, kLine}, "Name", Align::Left);
    caption("?HoursWorked", Rect{kFirst, 10, 4 * kWidth, kLine}, "Hours Worked", Align::Center);
    caption("?Earnings", Rect{kFirst + 4 * kWidth, 10, 3 * kWidth, kLine}, "Earnings", Align::Center);
    caption("?Tax", column(7, 10), "Tax");
    caption("?GenLiability", column(8, 10), "Gen Liability");
    caption("?EmployerTax", Rect{kFirst + 9 * kWidth, 10, 2 * kWidth, kLine}, "Employer Tax", Align::Center);
    caption("?EmployeeDeductions", Rect{kFirst + 11 * kWidth, 10, 2 * kWidth, kLine}, "Employee Deductions", Align::Center);
    const char* lower[] = {"Regular", "Overtime", "Premium", "Total", "Regular", "Overtime", "Premium",
                           "Fringes", "Wages",   "Rate",     "Amount",  "Rate",  "Amount"};
    for (int i = 0; i < 13; ++i)
        caption("?Caption" + std::to_string(i), column(i, 10 + kLine), lower[i]);

    // The figures of a row in the order the columns print them: the four hours, three earnings, fringes,
    // wages, then rate and amount of the employer and of the employee.
    auto figures = [&](report::Band& b, const std::string& prefix, Amounts& a, bool rates, bool blanks) {
        const std::array<std::pair<int, const char*>, 9> firstNine{{{RegHours, "@n-10.2"}, {OvtHours, "@n-10.2"},
                                                                    {PremHours, "@n-10.2"}, {TotalHours, "@n-10.2"},
                                                                    {RegEarnings, "@n-12.2"}, {OvtEarnings, "@n-12.2"},
                                                                    {PremEarnings, "@n-12.2"}, {Fringes, "@n-10.2"},
                                                                    {Wages, "@n-12.2"}}};
        const int y = rates ? 0 : 30;
        for (int i = 0; i < 9; ++i) {
            auto [amount, picture] = firstNine[std::size_t(i)];
            b.text(prefix + std::to_string(i), column(i, y), a[std::size_t(amount)],
                   std::string(picture) + (blanks ? "B" : ""), Align::Right)
                .fit = true;
        }
        if (rates) {
            b.text("?EMPLOYERRATE", column(9, y), employerRate_, "@n-9.3~%~", Align::Right).fit = true;
            b.text("?EMPLOYEERATE", column(11, y), employeeRate_, "@n-9.3~%~", Align::Right).fit = true;
        }
        b.text(prefix + "EMPLR", column(10, y), a[EmployerAmount], std::string("@n-15.2") + (blanks ? "B" : ""), Align::Right)
            .fit = true;
        b.text(prefix + "EMPLE", column(12, y), a[EmployeeAmount], std::string("@n-15.2") + (blanks ? "B" : ""), Align::Right)
            .fit = true;
    };
    auto& detail = r_.addBand("STATEDETAIL", report::BandKind::Detail, kLine);
    detail.text("?LBQ:LBID", Rect{kCodeX, 0, kCodeW, kLine}, [this] { return lbId_; });
    detail.text("?LBDESCRIPTION", Rect{kNameX, 0, kNameW, kLine}, [this] { return lbDescription_; }).fit = true;
    figures(detail, "?LBQ:", row_, true, true);
    auto& totals = r_.addBand("STATETOTALS", report::BandKind::Detail, kLine + 50);
    totals.line(kFirst, 15, 8000, 15);
    totals.text("?TotalsLabel", Rect{kNameX, 30, kNameW, kLine}, std::string("Totals:"));
    figures(totals, "?TOT", state_, false, false);
    auto& grand = r_.addBand("GRANDTOTALS", report::BandKind::Detail, kLine + 50);
    grand.line(kFirst, 15, 8000, 15);
    grand.text("?GrandLabel", Rect{kNameX, 30, kNameW, kLine}, std::string("Grand Totals:")).font.bold = true;
    figures(grand, "?GRAND", grand_, false, false);
    addAuditFooter(s_, r_);
}

} // namespace lbauditstate

void PrintLBAuditState(Session& s) { lbauditstate::AuditByState(s).run(); }

} // namespace tespr
