// State report format 5, the health insurance contribution report: per state, each employee's period state
// gross split into the wages subject to the contribution (until his year's state wages reach the
// definition's annual limit) and the wages not subject to it, beside his other pay and his taxed
// deductions; the state's totals and, when asked, the employee counts.
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/quarter_frame/QuarterEndFrame.h"
#include "reports/state_quarter_end/StateFamily.h"
#include "reports/state_quarter_end/StateFormats.h"
#include "suite/tesdata/PRPRIORS.h"

namespace tespr {

namespace contribution {

using namespace statequarter;
using report::Align;
using report::BandKind;
using report::Rect;

constexpr int kLine = kQuarterLine;
constexpr int kWidth = 7500;

enum { Name, Id, Ssn, Gross, Other, Deductions, Subject, NotSubject };
constexpr QuarterColumn kColumns[] = {{0, 1323}, {1375, 380}, {1792, 880}, {2771, 900}, {3760, 900},
                                      {4750, 860}, {5688, 880}, {6604, 890}};
Rect at(int column, int y) { return kColumns[column].at(y); }

// The wages of the period subject to the contribution and those not, at an annual limit: subject until the
// year's wages before the period and in it reach the limit.
struct Split {
    Decimal subject, notSubject;
};
Split split(const Decimal& period, const Decimal& year, const Decimal& limit)
{
    const Decimal before = year - period;
    if (limit <= before)
        return {Decimal::fromParts(0, 2), period};
    if (year < limit)
        return {period, Decimal::fromParts(0, 2)};
    const Decimal subject = limit - before;
    return {subject, period - subject};
}

// The family's figures, and the columns the report leaves to the stored figures: the state's other pay and
// the deductions the state taxes, of the period's quarter (none for the current month).
void figures(StateGathering& g, const EmployeeInState& e, StateFigures& row)
{
    g.familyFigures(e, row);
    if (g.period().kind == PeriodKind::MonthToDate)
        return;
    row.QTDTAXABLEOTHER += stateOtherPay(e.prior, g.period().quarter);
    row.QTDTAXABLEDED += taxableDeductions(g, e, g.period().quarter);
}

class ContributionReport : public FormatReport {
public:
    explicit ContributionReport(Session& s) : FormatReport(s, "PrintStateEndofQuarter5", kWidth) { buildBands(); }
    void pass(QuarterEndRun& run);

private:
    void buildBands();

    StateFigures line_;
    Split split_;
    Decimal TOTQTDSTATEGROSS, TOTQTDTAXABLEOTHER, TOTQTDTAXABLEDED, TOTQTDSTATEUNEMP, TOTUNEMPEXEMPTWAGES;
    EmployeeCounts counts_;
};

void ContributionReport::buildBands()
{
    const int upper = 560, lower = upper + kLine, rule = lower + kLine + 30;
    auto& header = addQuarterEndHeader(report, spec, [this] { return stateReportValues(s_).StateReportTitle; }, kWidth,
                                       rule + 40);
    header.text("Employee", at(Name, upper), std::string("Employee"));
    header.text("Wages Subject", at(Subject, upper), std::string("Wages Subject"), Align::Right);
    header.text("Wages Not", at(NotSubject, upper), std::string("Wages Not"), Align::Right);
    const char* captions[] = {"Name",      "ID",         "Social Security", "Gross Wages",
                              "Other Pay", "Deductions", "to HIC",          "Subject to HIC"};
    for (int i = 0; i < 8; ++i)
        header.text("Caption:" + std::to_string(i), at(i, lower), std::string(captions[i]),
                    i >= Gross ? Align::Right : Align::Left);
    header.line(0, rule, kWidth, rule);
    addQuarterEndFooter(report, kWidth);

    auto& detail = report.addBand("DETAIL", BandKind::Detail, kLine);
    detail.text("?EMQ:EMPLOYEENAME", at(Name, 0), line_.EMPLOYEENAME, "@s50").fit = true;
    detail.text("?EMQ:EMPLOYEEID", at(Id, 0), [this] { return format(static_cast<long long>(line_.EMPLOYEEID), "@n_5"); });
    detail.text("?EMQ:SSN", at(Ssn, 0), [this] { return exportSsn(line_.SSN); });
    detail.text("?EMQ:QTDSTATEGROSS", at(Gross, 0), line_.QTDSTATEGROSS, "@n-15.2", Align::Right);
    detail.text("?EMQ:QTDTAXABLEOTHER", at(Other, 0), line_.QTDTAXABLEOTHER, "@n-15.2", Align::Right);
    detail.text("?EMQ:QTDTAXABLEDED", at(Deductions, 0), line_.QTDTAXABLEDED, "@n-14.2", Align::Right);
    detail.text("?UNEMPWAGES", at(Subject, 0), split_.subject, "@n-15.2", Align::Right);
    detail.text("?UNEMPEXEMPTWAGES", at(NotSubject, 0), split_.notSubject, "@n-15.2", Align::Right);

    auto& totals = report.addBand("TOTALS", BandKind::Detail, 30 + kLine + 40);
    totals.line(kColumns[Gross].x, 10, kWidth, 10);
    totals.text("?TOTQTDSTATEGROSS", at(Gross, 30), TOTQTDSTATEGROSS, "@n-15.2", Align::Right);
    totals.text("?TOTQTDTAXABLEOTHER", at(Other, 30), TOTQTDTAXABLEOTHER, "@n-15.2", Align::Right);
    totals.text("?TOTQTDTAXABLEDED", at(Deductions, 30), TOTQTDTAXABLEDED, "@n-14.2", Align::Right);
    totals.text("?TOTQTDSTATEUNEMP", at(Subject, 30), TOTQTDSTATEUNEMP, "@n-15.2", Align::Right);
    totals.text("?TOTUNEMPEXEMPTWAGES", at(NotSubject, 30), TOTUNEMPEXEMPTWAGES, "@n-15.2", Align::Right);

    addEmployeeCountBand(report, counts_);
    addPageBreakBand(report);
}

void ContributionReport::pass(QuarterEndRun& run)
{
    const auto found = openStateRun(s_, run, "Health Insurance Contribution Report",
                                    "Gross Wages figure includes wages earned in ALL STATES", LimitPlace::BeforeYearToDate);
    if (!found)
        return;
    const StatePeriod& period = *found;
    // No limit set: every wage is subject (the run's copy of the definition only).
    if (Decimal(run.definition.REFFROM).isZero())
        run.definition.REFFROM = Decimal("99999999.00");
    const Decimal limit = run.definition.REFFROM;
    StateGathering g(s_, run.definition, period, frameRules(run, {.figures = figures}));
    if (!gatherForRun(run, g))
        return;

    StatePrinting p;
    p.title = [&](const StateEntry& st) {
        const std::string name = clip(st.STATENAME);
        switch (period.kind) {
        case PeriodKind::MonthToDate: return name + " Health Insurance Contribution Report for Current Month to Date";
        case PeriodKind::FiscalRange: return "State (" + name + ") Health Insurance Contribution Report";
        default: return name + " Health Insurance Contribution Report  -  " + clip(period.quarterName);
        }
    };
    p.exportHeadings = [&](const StateEntry&) {
        exportText(run, "Employee\t\t\t\t\t\tWages Subject\tWages Not");
        exportText(run, "Name\tID\tSSN\tGross Wages\tOther Pay\tDeductions\tto HIC\tSubject to HIC");
    };
    p.detail = [&](const StateFigures& row, const std::string&) {
        line_ = row;
        split_ = split(row.QTDSTATEGROSS, row.YTDSTATEGROSS, limit);
        run.printShaded(report["DETAIL"]);
        exportText(run, clip(row.EMPLOYEENAME) + "\t" + std::to_string(row.EMPLOYEEID) + "\t" + exportSsn(row.SSN) + "\t" +
                            exportAmount(row.QTDSTATEGROSS) + "\t" + exportAmount(row.QTDTAXABLEOTHER) + "\t" +
                            exportAmount(row.QTDTAXABLEDED) + "\t" + exportAmount(split_.subject) + "\t" +
                            exportAmount(split_.notSubject));
        TOTQTDSTATEGROSS += row.QTDSTATEGROSS;
        TOTQTDTAXABLEOTHER += row.QTDTAXABLEOTHER;
        TOTQTDTAXABLEDED += row.QTDTAXABLEDED;
        TOTQTDSTATEUNEMP += split_.subject;
        TOTUNEMPEXEMPTWAGES += split_.notSubject;
    };
    p.closing = [&](const StateSection&) {
        run.printShaded(report["TOTALS"]);
        exportText(run, "\t\t\t" + exportAmount(TOTQTDSTATEGROSS) + "\t" + exportAmount(TOTQTDTAXABLEOTHER) + "\t" +
                            exportAmount(TOTQTDTAXABLEDED) + "\t" + exportAmount(TOTQTDSTATEUNEMP) + "\t" +
                            exportAmount(TOTUNEMPEXEMPTWAGES));
        exportText(run, "");
        for (Decimal* v : {&TOTQTDSTATEGROSS, &TOTQTDTAXABLEOTHER, &TOTQTDTAXABLEDED, &TOTQTDSTATEUNEMP, &TOTUNEMPEXEMPTWAGES})
            *v = Decimal();
    };
    p.countBand = &report["?EMPLOYEECOUNT"];
    p.counts = &counts_;
    p.pageBreak = &report["PAGEBREAK"];
    // No mark column and no note; "Year to Date is Current" changes none of this report's figures.
    p.yearCheck = false;
    p.storedYear = false;
    printStates(g, run, p);
}

} // namespace contribution

void PrintStateEndofQuarter5(Session& s) { statequarter::runFormat<contribution::ContributionReport>(s); }

} // namespace tespr
