// The standard state quarter-end report: per state, each employee's year and period state gross (with
// the taxable employer accruals, which it rebuilds first), unemployment taxable wages, state and local
// (California: SDI) withholding; the state's totals, its unemployment summary and, on request, the
// employee counts; tab-separated export lines beside it.
#include <string>
#include <tuple>

#include "platform/report/Report.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/quarter_frame/QuarterEndFrame.h"
#include "reports/state_quarter_end/StateFamily.h"

namespace tespr {

namespace standardstate {

using namespace statequarter;
using report::Align;
using report::BandKind;
using report::Rect;

constexpr int kLine = kQuarterLine, kWidth = 8000;
constexpr const char* kCaption = "Standard State Report";

// The columns left to right: name, id, SSN, year gross, mark, period gross, unemployment wages, state and
// local withholding.
enum { Name, Id, Ssn, Year, Mark, Period, Unemployment, State, Local };
constexpr QuarterColumn kColumns[] = {{0, 1900}, {1950, 400}, {2420, 800}, {3250, 880}, {4140, 100},
                                      {4260, 880}, {5180, 920}, {6140, 900}, {7080, 900}};
Rect at(int column, int y) { return kColumns[column].at(y); }

struct StandardReport {
    Session& s;
    report::Report r{report::Paper::letter(), Rect{250, 250, kWidth, 10500}};
    QuarterEndReport spec{.procedure = "PrintStateEndofQuarter", .pdfName = "State Quarter End Report.pdf"};
    StateFigures row{};
    std::string mark, periodLabel = "Quarter", grossHeading = "State Gross Wages", ERRMSG;
    long long employeeId = 0, ssn = 0;
    Decimal year, quarter, unemployment, state, local, owed;   // the state's totals and amount owed
    Decimal rate = Decimal::fromParts(0, 3);
    EmployeeCounts counts;
    report::Band *detail = nullptr, *totals = nullptr, *summary = nullptr, *countBand = nullptr, *pageBreak = nullptr;

    explicit StandardReport(Session& session) : s(session)
    {
        r.defaultFont = report::Font{"Arial Narrow", 8};
        auto& header = addQuarterEndHeader(r, spec, [this] { return stateReportValues(s).StateReportTitle; }, kWidth, 900);
        header.text("?EMPLOYEEPROMPT", {0, 560, 1900, kLine}, "Employee");
        header.text("?GROSSPROMPT", {3250, 560, 1890, kLine}, [this] { return grossHeading; }, Align::Center);
        header.text("?UNEMPPROMPT", at(Unemployment, 560), "State Unemployment", Align::Right);
        header.text("?STATEPROMPT", at(State, 560), "State", Align::Right);
        header.text("?LOCALSDI", at(Local, 560), [this] { return stateReportValues(s).localHeading; }, Align::Right);
        header.text("?NAMEPROMPT", at(Name, 727), "Name");
        header.text("?IDPROMPT", at(Id, 727), "ID", Align::Right);
        header.text("?SSNPROMPT", at(Ssn, 727), "Social Security Number");
        header.text("?YEARPROMPT", at(Year, 727), "Year", Align::Right);
        header.text("?QUARTERPROMPT", at(Period, 727), [this] { return periodLabel; }, Align::Right);
        header.text("?TAXABLEPROMPT", at(Unemployment, 727), "Taxable Wages", Align::Right);
        header.text("?WITHHOLDINGPROMPT", at(State, 727), "Withholding", Align::Right);
        header.text("?WITHHOLDINGPROMPT:2", at(Local, 727), "Withholding", Align::Right);
        // Below the title, over its column's heading: a line higher it ran into a long title.
        header.text("?LIMITTEXT", {5180, 455, 920, 105},
                    [this] { return stateReportValues(s).StateWageLimitText; }, Align::Right)
            .font = report::Font{"Arial Narrow", 7};
        header.line(0, 895, kWidth, 895);
        addQuarterEndFooter(r, kWidth);

        detail = &r.addBand("DETAIL", BandKind::Detail, kLine);
        detail->text("?EMQ:EMPLOYEENAME", at(Name, 0), row.EMPLOYEENAME, "@s50");
        detail->text("?EMQ:EMPLOYEEID", at(Id, 0), employeeId, "@n_5", Align::Right);
        detail->text("?EMQ:SSN", at(Ssn, 0), ssn, "@p###-##-####p");
        detail->text("?EMQ:YTDSTATEGROSS", at(Year, 0), row.YTDSTATEGROSS, "@n-15.2", Align::Right);
        detail->text("?ERRMARK", at(Mark, 0), mark, "@s2");
        detail->text("?EMQ:QTDSTATEGROSS", at(Period, 0), row.QTDSTATEGROSS, "@n-15.2", Align::Right);
        detail->text("?UNEMPWAGES", at(Unemployment, 0), row.QTDUNEMPWAGES, "@n-15.2", Align::Right);
        detail->text("?EMQ:QTDSTATEWITHHOLDING", at(State, 0), row.QTDSTATEWITHHOLDING, "@n-15.2", Align::Right);
        detail->text("?EMQ:QTDLOCALWITHHOLDING", at(Local, 0), row.QTDLOCALWITHHOLDING, "@n-15.2", Align::Right);

        totals = &r.addBand("TOTALS", BandKind::Detail, kLine + 40);
        totals->line(3250, 10, kWidth, 10);
        for (auto [use, column, value] : {std::tuple{"?TOTYTDSTATEGROSS", Year, &year}, {"?TOTQTDSTATEGROSS", Period, &quarter},
                                          {"?TOTQTDSTATEUNEMP", Unemployment, &unemployment},
                                          {"?TOTQTDSTATEWITHHOLDING", State, &state},
                                          {"?TOTQTDLOCALWITHHOLDING", Local, &local}})
            totals->text(use, at(column, 30), *value, "@n-14.2", Align::Right);

        summary = &r.addBand("UNEMPLOYMENT", BandKind::Detail, 4 * kLine);
        summary->text("?RATEPROMPT", {3400, 0, 700, kLine}, "Rate", Align::Right);
        summary->text("?WAGESPROMPT", at(Unemployment, 0), "Wages", Align::Right);
        summary->text("?OWEDPROMPT", at(State, 0), "Amount Owed", Align::Right);
        summary->line(1900, kLine + 10, 7040, kLine + 10);
        summary->text("?SUMMARYPROMPT", {0, kLine + 30, 1900, kLine}, "State Unemployment:");
        summary->text("?LEUNEMPEMPLRRATE", {3400, kLine + 30, 700, kLine}, rate, "@n-9.3~%~", Align::Right);
        summary->text("?TOTALUNEMP", at(Unemployment, kLine + 30), unemployment, "@n-14.2", Align::Right);
        summary->text("?AMTOWED", at(State, kLine + 30), owed, "@n-14.2", Align::Right);
        summary->text("?ERRMSG", {0, 2 * kLine + 60, 7000, kLine}, ERRMSG, "@s90");

        countBand = &addEmployeeCountBand(r, counts);
        pageBreak = &r.addBand("PAGEBREAK", BandKind::GroupFooter, 10);
        pageBreak->pageAfter = true;
    }

    void pass(QuarterEndRun& run)
    {
        const auto period = openStateRun(s, run, kCaption,
                                         "Year to date and Quarter to date Gross Wages include wages earned in ALL STATES",
                                         LimitPlace::AfterYearToDate);
        if (!period)
            return;
        if (run.definition.INCLUDEGL == 1)
            grossHeading = "Gross Wages - All States";
        periodLabel = period->periodLabel;
        RebuildStateAccruals(s, run.definition.W2YEAR);

        GatherRules rules;
        rules.figures = [](StateGathering& g, const EmployeeInState& e, StateFigures& r) { g.familyFigures(e, r, true); };
        StateGathering g(s, run.definition, *period, frameRules(run, rules));
        if (!gatherForRun(run, g))
            return;

        const std::string quarterTitle = period->kind == PeriodKind::Quarter ? ") End-of-Quarter Report  -  " + period->quarterName
                                         : period->kind == PeriodKind::MonthToDate ? ") Tax Report for Current Month to Date"
                                                                                          : ") Tax Report";
        StatePrinting p;
        p.title = [&](const StateEntry& e) { return "State (" + e.STATENAME + quarterTitle; };
        p.exportHeadings = [&](const StateEntry&) {
            exportText(run, "Employee\t\t\tState Gross Wages\t\tState Unemployment\tState\t" +
                                clip(stateReportValues(s).localHeading));
            exportText(run, "Name\tID\tSSN\tYear\t" + clip(periodLabel) + "\tTaxable Wages\tWithholding\tWithholding");
            exportText(run, "\t\t\t\t\t" + clip(stateReportValues(s).StateWageLimitText));
        };
        p.detail = [&](const StateFigures& r, const std::string& m) {
            row = r;
            employeeId = r.EMPLOYEEID;
            ssn = r.SSN;
            mark = m;
            run.printShaded(*detail);
            exportText(run, clip(r.EMPLOYEENAME) + "\t" + std::to_string(r.EMPLOYEEID) + "\t" + exportSsn(r.SSN) + "\t" +
                                exportAmount(r.YTDSTATEGROSS) + "\t" + exportAmount(r.QTDSTATEGROSS) + "\t" +
                                exportAmount(r.QTDUNEMPWAGES) + "\t" + exportAmount(r.QTDSTATEWITHHOLDING) + "\t" +
                                exportAmount(r.QTDLOCALWITHHOLDING));
            year += r.YTDSTATEGROSS;
            quarter += r.QTDSTATEGROSS;
            unemployment += r.QTDUNEMPWAGES;
            state += r.QTDSTATEWITHHOLDING;
            local += r.QTDLOCALWITHHOLDING;
        };
        p.closing = [&](const StateSection& section) {
            run.printShaded(*totals);
            exportText(run, "\t\t\t" + exportAmount(year) + "\t" + exportAmount(quarter) + "\t" + exportAmount(unemployment) +
                                "\t" + exportAmount(state) + "\t" + exportAmount(local));
            exportText(run, "");
            rate = stateReportValues(s).StateUnemploymentRate;
            owed = section.amountOwed(unemployment);
            ERRMSG = section.message;
            run.print(*summary);
            exportUnemploymentSummary(run, rate, unemployment, owed);
            ERRMSG.clear();
            for (Decimal* v : {&year, &quarter, &unemployment, &state, &local})
                *v = Decimal::fromParts(0, 2);
        };
        p.countBand = countBand;
        p.counts = &counts;
        p.pageBreak = pageBreak;
        printStates(g, run, p);
    }
};

} // namespace standardstate

void PrintStateEndofQuarter(Session& s)
{
    if (!statequarter::payShown(s, standardstate::kCaption))
        return;
    standardstate::StandardReport r(s);
    runQuarterEndReport(s, r.r, r.spec, [&](QuarterEndRun& run) { r.pass(run); });
}

} // namespace tespr
