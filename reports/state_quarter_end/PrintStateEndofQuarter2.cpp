// State report format 2, the earnings register for state tax withholdings: per state and employee the
// period's state gross, other pay and deductions each split into taxable and non-taxable, the wages taxable
// for the state and the state tax withheld; the state's totals, its unemployment summary and, when asked,
// the employee counts. Every reduction of the state gross lands on the taxable wages: the gross column
// stays what was earned.
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/quarter_frame/QuarterEndFrame.h"
#include "reports/state_quarter_end/StateFamily.h"
#include "reports/state_quarter_end/StateFormats.h"
#include "reports/state_quarter_end/StateQuarterEnd.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORS.h"

namespace tespr {

namespace earningsregister {

using namespace statequarter;
using report::Align;
using report::BandKind;
using report::Rect;

constexpr int kLine = kQuarterLine;
constexpr int kWidth = 8000;

// Left edges and widths: name, id, SSN, gross, other pay taxable and non-taxable, deductions taxable and
// non-taxable, taxable wages, withholding, the mark.
constexpr QuarterColumn kName{0, 1450}, kId{1470, 380}, kSsn{1870, 700}, kMark{7900, 100};
constexpr QuarterColumn amount(int i) { return {2580 + 760 * i, 740}; }
enum { Gross, OtherTaxable, OtherNonTaxable, DedTaxable, DedNonTaxable, Taxable, Withholding };
Rect at(QuarterColumn c, int y) { return c.at(y); }

// Format 2's figures of one (state, employee) row.
void figures(StateGathering& g, const EmployeeInState& e, StateFigures& row)
{
    const PRLIMITS& d = g.definition();
    const StatePeriod& period = g.period();
    const PRPRIORS& p = e.prior;
    const bool deferredOut = d.INCLUDETAXDEFERRED != 1;
    if (period.kind == PeriodKind::MonthToDate) {
        const int c = period.currentQuarter;
        row.QTDSTATEWITHHOLDING += e.stateRow.MTDStateTax;
        row.QTDSTATEGROSS += e.stateRow.MTDStateGross;
        row.QTDSTATETAXABLEGROSS += e.stateRow.MTDStateGross;
        row.YTDSTATEGROSS += through(stateGross, p, c);
        if (deferredOut) {
            if (!row.QTDSTATETAXABLEGROSS.isZero())
                row.QTDSTATETAXABLEGROSS -= e.stateRow.MTDStateNonTaxableDed;
            if (!row.YTDSTATEGROSS.isZero())
                row.YTDSTATEGROSS -= through(nonTaxableDeductions, p, c);
        }
    } else {
        const int q = period.quarter;
        row.QTDSTATEWITHHOLDING += stateTax(p, q);
        row.QTDSTATEGROSS += stateGross(p, q);
        row.QTDSTATETAXABLEGROSS += stateGross(p, q);
        row.QTDNONTAXABLEOTHER += stateOtherPay(p, q);
        row.QTDNONTAXABLEDED += nonTaxableDeductions(p, q);
        row.YTDSTATEGROSS += through(stateGross, p, q);
        if (deferredOut) {
            if (!row.QTDSTATETAXABLEGROSS.isZero())
                row.QTDSTATETAXABLEGROSS -= nonTaxableDeductions(p, q);
            if (!row.YTDSTATEGROSS.isZero())
                row.YTDSTATEGROSS -= through(nonTaxableDeductions, p, q);
        }
        row.QTDUNEMPWAGES += unemploymentWages(p, q);
        row.QTDTAXABLEDED += taxableDeductions(g, e, q);
    }
    if (period.fiscalRange())
        g.rangeFigures(e, row, true);
    else
        g.localFigures(e, row, false);
    // The family's deduction step works on the gross; here its Section 125 reductions go to the taxable
    // wages and the year, and the gross keeps them.
    StateFigures moved;
    g.deductionFigures(e, moved);
    for (std::size_t k = 0; k < 4; ++k)
        row.UNEMPDED[k] += moved.UNEMPDED[k];
    row.QTDSTATETAXABLEGROSS += moved.QTDSTATEGROSS;
    row.YTDSTATEGROSS += moved.YTDSTATEGROSS;
    bool anyDeduction = false;
    g.eachDeduction(e, [&](const PRDED&, const PRPRIORD&, const PREMPD&) { anyDeduction = true; });
    if (anyDeduction) {
        if (row.QTDSTATETAXABLEGROSS < Decimal())
            row.QTDSTATETAXABLEGROSS = Decimal::fromParts(0, 2);
        if (row.YTDSTATEGROSS < Decimal())
            row.YTDSTATEGROSS = Decimal::fromParts(0, 2);
    }
    row.MTDUNEMPWAGESNOLIMIT += e.stateRow.MTDUnemploymentWages;
}

class EarningsRegister : public FormatReport {
public:
    explicit EarningsRegister(Session& s) : FormatReport(s, "PrintStateEndofQuarter2", kWidth) { buildBands(); }
    void pass(QuarterEndRun& run);

private:
    void buildBands();
    std::string title(const StateEntry& state) const;

    StatePeriod period_;
    StateFigures line_;
    std::string ERR, ERRMSG;
    std::array<Decimal, 7> TOT{};
    Decimal TOTQTDSTATEUNEMP, AMTOWED, LEUNEMPEMPLRRATE;
    EmployeeCounts counts_;
};

std::string EarningsRegister::title(const StateEntry& state) const
{
    const std::string name = "State (" + clip(state.STATENAME) + ") Earnings Register";
    switch (period_.kind) {
    case PeriodKind::MonthToDate: return name + " for Current Month to Date";
    case PeriodKind::FiscalRange: return name;
    default: return name + "  -  " + clip(period_.quarterName);
    }
}

void EarningsRegister::buildBands()
{
    const int upper = 560, lower = upper + kLine, rule = lower + kLine + 30;
    auto& header = addQuarterEndHeader(report, spec, [this] { return stateReportValues(s_).StateReportTitle; }, kWidth,
                                       rule + 40);
    header.text("Employee", at(kName, upper), std::string("Employee"));
    header.text("Other Pay", Rect{amount(OtherTaxable).x, upper, 2 * 760 - 20, kLine}, std::string("Other Pay"), Align::Center);
    header.text("Deductions", Rect{amount(DedTaxable).x, upper, 2 * 760 - 20, kLine}, std::string("Deductions"), Align::Center);
    header.text("Taxable", at(amount(Taxable), upper), std::string("Taxable"), Align::Right);
    header.text("State", at(amount(Withholding), upper), std::string("State"), Align::Right);
    header.text("Name", at(kName, lower), std::string("Name"));
    header.text("ID", at(kId, lower), std::string("ID"));
    header.text("Social Security", at(kSsn, lower), std::string("Social Security"));
    const char* captions[] = {"Gross Wages", "Taxable", "Non-Taxable", "Taxable", "Non-Taxable", "Wages", "Withholding"};
    for (int i = 0; i < 7; ++i)
        header.text("Caption:" + std::to_string(i), at(amount(i), lower), std::string(captions[i]), Align::Right);
    header.line(0, rule, kWidth, rule);
    addQuarterEndFooter(report, kWidth);

    auto& detail = report.addBand("DETAIL", BandKind::Detail, kLine);
    detail.text("?EMQ:EMPLOYEENAME", at(kName, 0), line_.EMPLOYEENAME, "@s50");
    detail.text("?EMQ:EMPLOYEEID", at(kId, 0), [this] { return format(static_cast<long long>(line_.EMPLOYEEID), "@n_5"); });
    detail.text("?EMQ:SSN", at(kSsn, 0), [this] { return exportSsn(line_.SSN); });
    const Decimal* values[] = {&line_.QTDSTATEGROSS,    &line_.QTDTAXABLEOTHER,      &line_.QTDNONTAXABLEOTHER,
                               &line_.QTDTAXABLEDED,    &line_.QTDNONTAXABLEDED,     &line_.QTDSTATETAXABLEGROSS,
                               &line_.QTDSTATEWITHHOLDING};
    const char* names[] = {"?EMQ:QTDSTATEGROSS", "?EMQ:QTDTAXABLEOTHER", "?EMQ:QTDNONTAXABLEOTHER", "?EMQ:QTDTAXABLEDED",
                           "?EMQ:QTDNONTAXABLEDED", "?EMQ:QTDSTATETAXABLEGROSS", "?EMQ:QTDSTATEWITHHOLDING"};
    auto picture = [](int i) { return i == DedTaxable || i == DedNonTaxable ? "@n-14.2" : "@n-15.2"; };
    for (int i = 0; i < 7; ++i)
        detail.text(names[i], at(amount(i), 0), *values[i], picture(i), Align::Right);
    // The mark the year test sets: the note under the summary tells what it means.
    detail.text("?ERR", at(kMark, 0), ERR, "@s2");

    auto& totals = report.addBand("TOTALS", BandKind::Detail, 60 + kLine + 40);
    totals.line(amount(0).x, 30, amount(6).x + amount(6).width, 30);
    const char* totalNames[] = {"?TOTQTDSTATEGROSS", "?TOTQTDTAXABLEOTHER", "?TOTQTDNONTAXABLEOTHER", "?TOTQTDTAXABLEDED",
                                "?TOTQTDNONTAXABLEDED", "?TOTQTDSTATETAXABLEGROSS", "?TOTQTDSTATEWITHHOLDING"};
    for (std::size_t i = 0; i < 7; ++i)
        totals.text(totalNames[i], at(amount(int(i)), 60), TOT[i], picture(int(i)), Align::Right);

    auto& unemployment = report.addBand("UNEMPLOYMENT", BandKind::Detail, 4 * kLine + 80);
    unemployment.text("Rate", at(amount(4), 20), std::string("Rate"), Align::Right);
    unemployment.text("Wages", at(amount(5), 20), std::string("Wages"), Align::Right);
    unemployment.text("Amount Owed", at(amount(6), 20), std::string("Amount Owed"), Align::Right);
    unemployment.line(amount(4).x, 20 + kLine + 10, amount(6).x + amount(6).width, 20 + kLine + 10);
    unemployment.text("State Unemployment:", Rect{amount(2).x, 40 + kLine, 1500, kLine}, std::string("State Unemployment:"));
    unemployment.text("?LEUNEMPEMPLRRATE", at(amount(4), 40 + kLine), LEUNEMPEMPLRRATE, "@n-9.3~%~", Align::Right);
    unemployment.text("?TOTQTDSTATEUNEMP", at(amount(5), 40 + kLine), TOTQTDSTATEUNEMP, "@n-14.2", Align::Right);
    unemployment.text("?AMTOWED", at(amount(6), 40 + kLine), AMTOWED, "@n-14.2", Align::Right);
    unemployment.text("?ERRMSG", Rect{0, 60 + 2 * kLine, kWidth, kLine}, ERRMSG, "@s90");

    addEmployeeCountBand(report, counts_);
    addPageBreakBand(report);
}

void EarningsRegister::pass(QuarterEndRun& run)
{
    const auto found = openStateRun(s_, run, "State Quarter End Report",
                                    "Gross Wages figure includes wages earned in ALL STATES", LimitPlace::BeforeYearToDate);
    if (!found)
        return;
    period_ = *found;
    StateGathering g(s_, run.definition, period_, frameRules(run, {.figures = figures}));
    if (!gatherForRun(run, g))
        return;

    StatePrinting p;
    p.title = [this](const StateEntry& st) { return title(st); };
    p.storedRowsRequired = false;
    p.exportHeadings = [&](const StateEntry&) {
        exportText(run, "Employee\t\t\t\tOther Pay\t\tDeductions\t\tTaxable\tState");
        exportText(run, "Name\tID\tSSN\tGross Wages\tTaxable\tNon-Taxable\tTaxable\tNon-Taxable\tWages\tWithholding");
    };
    p.detail = [&](const StateFigures& row, const std::string& mark) {
        line_ = row;
        ERR = mark;
        run.printShaded(report["DETAIL"]);
        const Decimal values[] = {row.QTDSTATEGROSS, row.QTDTAXABLEOTHER, row.QTDNONTAXABLEOTHER, row.QTDTAXABLEDED,
                                  row.QTDNONTAXABLEDED, row.QTDSTATETAXABLEGROSS, row.QTDSTATEWITHHOLDING};
        std::vector<std::string> cells{clip(row.EMPLOYEENAME), std::to_string(row.EMPLOYEEID), exportSsn(row.SSN)};
        for (std::size_t i = 0; i < 7; ++i) {
            cells.push_back(exportAmount(values[i]));
            TOT[i] += values[i];
        }
        run.exportLine(cells);
        TOTQTDSTATEUNEMP += row.QTDUNEMPWAGES;
    };
    p.closing = [&](const StateSection& section) {
        LEUNEMPEMPLRRATE = section.state.rate();
        AMTOWED = section.amountOwed(TOTQTDSTATEUNEMP);
        run.printShaded(report["TOTALS"]);
        std::vector<std::string> cells{"", "", ""};
        for (const Decimal& v : TOT)
            cells.push_back(exportAmount(v));
        run.exportLine(cells);
        run.exportLine({});
        ERRMSG = section.message;
        run.print(report["UNEMPLOYMENT"]);
        exportUnemploymentSummary(run, LEUNEMPEMPLRRATE, TOTQTDSTATEUNEMP, AMTOWED);
        ERRMSG.clear();
        TOT = {};
        TOTQTDSTATEUNEMP = AMTOWED = Decimal();
    };
    p.countBand = &report["?EMPLOYEECOUNT"];
    p.counts = &counts_;
    p.pageBreak = &report["PAGEBREAK"];
    printStates(g, run, p);
}

} // namespace earningsregister

void PrintStateEndofQuarter2(Session& s) { statequarter::runFormat<earningsregister::EarningsRegister>(s); }

} // namespace tespr
