// The state unemployment quarterly tax report: per state, each employee's period gross, hours on request,
// the deductions exempt from SUI, the wages subject to SUI, the SUI wages below the annual limit and those
// in excess of it; the state's totals, its unemployment block and the employee counts; tab-separated export
// lines beside it. After a run that was put out, the ICESA wage file when the definition asks for it.
#include <algorithm>
#include <map>
#include <vector>
#include <optional>
#include <string>
#include <tuple>

#include "platform/data/Records.h"
#include "platform/report/Report.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/quarter_frame/QuarterEndFrame.h"
#include "reports/state_quarter_end/IcesaRecords.h"
#include "reports/state_quarter_end/IcesaWageFile.h"
#include "reports/state_quarter_end/StateFamily.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace suireport {

using namespace statequarter;
using report::Align;
using report::BandKind;
using report::Rect;

constexpr int kLine = kQuarterLine, kWidth = 8000;
constexpr const char* kCaption = "State Unemployment Quarterly Tax Report";

enum { Name, Id, Ssn, Hours, Gross, Exempt, Subject, Below, Excess };
constexpr QuarterColumn kColumns[] = {{0, 1480}, {1500, 360}, {1900, 760}, {2680, 700}, {3400, 900},
                                      {4320, 880}, {5220, 900}, {6140, 900}, {7080, 920}};
Rect at(int column, int y) { return kColumns[column].at(y); }

std::optional<GLFISCAL> fiscalRow(Session& s, std::uint16_t number)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = number;
    if (number == 0 || get(f, GLF::KEYFISCALPERIODUP) != err::None)
        return std::nullopt;
    return GLFISCAL(f);
}

// The posted checks the report walks for its range figures and hours: dated from the start of the first
// period to the end of the last, placed by the period they were paid in. A quarter runs over its month
// periods; the current month over the company's current period.
struct CheckWindow {
    Date first, last;
    std::uint16_t lastPeriod = 0, thirdMonth = 0;
    bool valid = false;
};
CheckWindow checkWindow(Session& s, const StatePeriod& p)
{
    CheckWindow w;
    w.thirdMonth = p.lastOfQuarter();
    std::optional<GLFISCAL> from, to;
    switch (p.kind) {
    case PeriodKind::FiscalRange:
        w.first = p.rangeFirst;
        w.last = p.rangeLast;
        w.lastPeriod = p.fpTo;
        w.valid = true;
        return w;
    case PeriodKind::Quarter:
        from = fiscalRow(s, p.monthPeriods[0]);
        to = fiscalRow(s, p.monthPeriods[2]);
        w.lastPeriod = p.monthPeriods[2];
        break;
    case PeriodKind::MonthToDate:
        from = to = fiscalRow(s, p.currentPeriod);
        w.lastPeriod = p.currentPeriod;
        break;
    }
    if (from && to) {
        w.first = from->StartDate;
        w.last = to->EndDate;
        w.valid = true;
    }
    return w;
}

struct SuiReport {
    Session& s;
    report::Report r{report::Paper::letter(), Rect{250, 250, kWidth, 10500}};
    QuarterEndReport spec{.procedure = "PrintStateEndofQuarter3", .pdfName = "State Quarter End Report.pdf"};
    StateFigures row{};
    Decimal UNEMPWAGES, UNEMPEXEMPTWAGES;
    Decimal TOTQTDSTATEGROSS, TOTQTDHOURS, TOTQTDNONTAXABLEDED, TOTQTDSUIWAGES, TOTQTDSTATEUNEMP, TOTUNEMPEXEMPTWAGES, AMTOWED;
    Decimal LEUNEMPEMPLRRATE = Decimal::fromParts(0, 3), limit;
    std::string ERRMSG;
    long long employeeId = 0, ssn = 0;
    EmployeeCounts counts;
    report::Band *detail = nullptr, *totals = nullptr, *summary = nullptr, *countBand = nullptr, *pageBreak = nullptr;
    std::vector<report::Control*> hoursControls;
    // The run's: the period, the checks' window, and the SUI wages each (state, employee) had before it.
    std::optional<StatePeriod> period;
    CheckWindow window;
    std::map<std::pair<std::string, std::uint32_t>, Decimal> earlierWages;
    // The wages each state's unemployment took from days worked in another state, read once per state.
    std::map<std::string, UnemploymentMoves> moves;
    // The run reached its definition, and was cancelled on the way.
    bool reached = false, cancelled = false;

    explicit SuiReport(Session& session) : s(session)
    {
        r.defaultFont = report::Font{"Arial Narrow", 8};
        auto& header = addQuarterEndHeader(r, spec, [this] { return stateReportValues(s).StateReportTitle; }, kWidth, 900);
        const auto heading = [&](const char* use, int column, int y, const char* text, Align a = Align::Right) {
            return &header.text(use, at(column, y), text, a);
        };
        heading("?EMPLOYEEPROMPT", Name, 560, "Employee", Align::Left);
        heading("?EXEMPTPROMPT", Exempt, 560, "SUI Exempt");
        heading("?SUBJECTPROMPT", Subject, 560, "Wages Subject");
        heading("?BELOWPROMPT", Below, 560, "SUI Wages");
        heading("?EXCESSPROMPT", Excess, 560, "Wages In Excess");
        heading("?NAMEPROMPT", Name, 727, "Name", Align::Left);
        heading("?IDPROMPT", Id, 727, "ID");
        heading("?SSNPROMPT", Ssn, 727, "Social Security", Align::Left);
        hoursControls.push_back(heading("?HOURSPROMPT", Hours, 727, "Hours"));
        heading("?GROSSPROMPT", Gross, 727, "Gross Wages");
        heading("?DEDUCTIONSPROMPT", Exempt, 727, "Deductions");
        heading("?TOSUIPROMPT", Subject, 727, "to SUI");
        heading("?BELOWLIMITPROMPT", Below, 727, "Below SUI Limit");
        heading("?OFLIMITPROMPT", Excess, 727, "of SUI Limit");
        header.line(0, 895, kWidth, 895);
        addQuarterEndFooter(r, kWidth);

        detail = &r.addBand("DETAIL", BandKind::Detail, kLine);
        detail->text("?EMQ:EMPLOYEENAME", at(Name, 0), row.EMPLOYEENAME, "@s50");
        detail->text("?EMQ:EMPLOYEEID", at(Id, 0), employeeId, "@n_5", Align::Right);
        detail->text("?EMQ:SSN", at(Ssn, 0), ssn, "@p###-##-####p");
        hoursControls.push_back(&detail->text("?EMQ:QTDHOURS", at(Hours, 0), row.QTDHOURS, "@n-15.2", Align::Right));
        detail->text("?EMQ:QTDSTATEGROSS", at(Gross, 0), row.QTDSTATEGROSS, "@n-15.2", Align::Right);
        detail->text("?EMQ:QTDNONTAXABLEDED", at(Exempt, 0), row.QTDNONTAXABLEDED, "@n-14.2", Align::Right);
        detail->text("?EMQ:UNEMPWAGESNOLIMIT", at(Subject, 0), row.UNEMPWAGESNOLIMIT, "@n-14.2", Align::Right);
        detail->text("?UNEMPWAGES", at(Below, 0), UNEMPWAGES, "@n-15.2", Align::Right);
        detail->text("?UNEMPEXEMPTWAGES", at(Excess, 0), UNEMPEXEMPTWAGES, "@n-15.2", Align::Right);

        totals = &r.addBand("TOTALS", BandKind::Detail, kLine + 40);
        totals->line(2680, 10, kWidth, 10);
        hoursControls.push_back(&totals->text("?TOTQTDHOURS", at(Hours, 30), TOTQTDHOURS, "@n-15.2", Align::Right));
        for (auto [use, column, value, picture] :
             {std::tuple{"?TOTQTDSTATEGROSS", Gross, &TOTQTDSTATEGROSS, "@n-15.2"},
              {"?TOTQTDNONTAXABLEDED", Exempt, &TOTQTDNONTAXABLEDED, "@n-14.2"},
              {"?TOTQTDSUIWAGES", Subject, &TOTQTDSUIWAGES, "@n-14.2"},
              {"?TOTQTDSTATEUNEMP", Below, &TOTQTDSTATEUNEMP, "@n-15.2"},
              {"?TOTUNEMPEXEMPTWAGES", Excess, &TOTUNEMPEXEMPTWAGES, "@n-15.2"}})
            totals->text(use, at(column, 30), *value, picture, Align::Right);

        summary = &r.addBand("UNEMPLOYMENT", BandKind::Detail, 4 * kLine);
        summary->text("?LIMITPROMPT", at(Exempt, 0), "Annual Wage Limit", Align::Right);
        summary->text("?RATEPROMPT", at(Subject, 0), "Rate", Align::Right);
        summary->text("?WAGESPROMPT", at(Below, 0), "Wages", Align::Right);
        summary->text("?OWEDPROMPT", at(Excess, 0), "Amount Owed", Align::Right);
        summary->line(1900, kLine + 10, kWidth, kLine + 10);
        summary->text("?SUMMARYPROMPT", {0, kLine + 30, 1900, kLine}, "State Unemployment:");
        summary->text("?STQ:UNEMPWAGELIMIT", at(Exempt, kLine + 30), limit, "@n-14.2", Align::Right);
        summary->text("?LEUNEMPEMPLRRATE", at(Subject, kLine + 30), LEUNEMPEMPLRRATE, "@n-9.3~%~", Align::Right);
        summary->text("?TOTALUNEMP", at(Below, kLine + 30), TOTQTDSTATEUNEMP, "@n-14.2", Align::Right);
        summary->text("?AMTOWED", at(Excess, kLine + 30), AMTOWED, "@n-14.2", Align::Right);
        summary->text("?ERRMSG", {0, 2 * kLine + 60, 7000, kLine}, ERRMSG, "@s90");

        countBand = &addEmployeeCountBand(r, counts);
        pageBreak = &r.addBand("PAGEBREAK", BandKind::GroupFooter, 10);
        pageBreak->pageAfter = true;
    }

    bool withHours(const QuarterEndRun& run) const { return run.definition.INCLUDEADDRESS != 0; }

    // Figures 1 to 7 of one (state, employee) row.
    void figures(StateGathering& g, const EmployeeInState& e, StateFigures& out, const QuarterEndRun& run)
    {
        const PRLIMITS& d = run.definition;
        const StatePeriod& p = *period;
        const int q = p.quarter;
        switch (p.kind) {
        case PeriodKind::Quarter:
            // An unemployment report's gross is what was charged to the state's unemployment.
            out.QTDSTATEGROSS = unemploymentGross(e.prior, q, movesOf(e.state, p.year));
            out.QTDUNEMPWAGES = unemploymentWages(e.prior, q);
            break;
        case PeriodKind::MonthToDate:
            out.QTDSTATEWITHHOLDING = e.stateRow.MTDStateTax;
            out.QTDSTATEGROSS = e.stateRow.MTDStateGross;
            out.YTDSTATEGROSS = through(stateGross, e.prior, p.currentQuarter);
            break;
        case PeriodKind::FiscalRange:
            break;
        }
        if ((p.fiscalRange() || withHours(run)) && window.valid)
            checks(g, e, out, d);
        if (!p.fiscalRange())
            g.localFigures(e, out);
        const bool month = p.kind == PeriodKind::MonthToDate;
        g.eachDeduction(e, [&](const PRDED& code, const PRPRIORD& prior, const PREMPD& own) {
            // A Section 125 deduction already taken off the gross is not taken off it again as exempt from
            // SUI: the wages subject to SUI are the gross less the exempt deductions still in it.
            const bool offGross = d.WCREPORTTYPE == 1 && code.SECTION125 == 1 && !p.fiscalRange();
            if (code.EXEMPTSTATEUNEMP == 1 && !month && !offGross)
                out.QTDNONTAXABLEDED += deductionAmount(prior, q);
            if (!offGross)
                return;
            if (month) {
                const Decimal amount = g.monthDeduction(own);
                out.QTDSTATEGROSS -= amount;
                out.YTDSTATEGROSS -= amount;
                return;
            }
            out.QTDSTATEGROSS -= deductionAmount(prior, q);
            for (int k = 1; k <= q; ++k)
                out.YTDSTATEGROSS -= deductionAmount(prior, k);
        });
        out.UNEMPWAGESNOLIMIT = !out.QTDSTATEGROSS.isZero() ? out.QTDSTATEGROSS - out.QTDNONTAXABLEDED : out.QTDUNEMPWAGES;
        earlierWages[{e.state, e.employee.EmployeeID}] = earlierSuiWages(g, e);
    }

    // Step 4: in a fiscal range the family's figures of the range's posted checks; with hours, the hours of
    // every check of the window paid by its last period (per check, whatever its states).
    void checks(StateGathering& g, const EmployeeInState& e, StateFigures& out, const PRLIMITS& d)
    {
        if (period->fiscalRange())
            g.rangeFigures(e, out);
        if (d.INCLUDEADDRESS == 0)
            return;
        for (const PostedCheck& c : g.postedChecks(e.employee.EmployeeID)) {
            const PRTRANS& t = c.check;
            if (t.Paid != 0 && t.CheckDate >= window.first && t.CheckDate <= window.last && t.FPPaid <= window.lastPeriod)
                out.QTDHOURS += Decimal(t.RegHours) + t.OvtHours + t.PremiumHours;
        }
    }

    // The SUI wages of the year before the period: the earlier quarters' stored figures, and for a range
    // also the state's posted unemployment wages dated in its quarter before the range.
    Decimal earlierSuiWages(StateGathering& g, const EmployeeInState& e)
    {
        const StatePeriod& p = *period;
        Decimal earlier = through(unemploymentWages, e.prior, p.figuresQuarter() - 1);
        if (!p.fiscalRange())
            return earlier;
        const Date quarterStart = Date::fromYmd(p.year, 3 * p.quarter - 2, 1);
        for (const PostedCheck& c : g.postedChecks(e.employee.EmployeeID)) {
            if (c.check.Paid == 0 || c.check.CheckDate < quarterStart || c.check.CheckDate >= p.rangeFirst)
                continue;
            for (const PostedLine& line : c.lines)
                if (chargedTo(line) == e.state)
                    earlier += line.StateUnempWages.round(2);
        }
        return earlier;
    }

    const UnemploymentMoves& movesOf(const std::string& state, int year)
    {
        auto at = moves.find(state);
        if (at == moves.end())
            at = moves.emplace(state, UnemploymentMoves(s, state, year)).first;
        return at->second;
    }

    // The state's yearly SUI wage base as its settings keep it (0: none).
    Decimal wageBase(const std::string& state)
    {
        Alias<PRSTATE> st(s);
        st.StateID = state;
        return get(st, PRS::KEYSTATEID) == err::None ? st.UnempWageLimit.value() : Decimal::fromParts(0, 2);
    }

    void pass(QuarterEndRun& run)
    {
        reached = true;
        moves.clear();
        period = openStateRun(s, run, kCaption, "Gross Wages figure includes wages earned in ALL STATES",
                              LimitPlace::BeforeYearToDate,
                              run.definition.BURDEN == 1 ? "401k Included in Gross Wages" : std::string());
        if (!period)
            return;
        for (report::Control* c : hoursControls)
            c->hidden = !withHours(run);
        window = checkWindow(s, *period);

        GatherRules rules;
        rules.figures = [&](StateGathering& g, const EmployeeInState& e, StateFigures& out) { figures(g, e, out, run); };
        StateGathering g(s, run.definition, *period, frameRules(run, rules));
        if (!gatherForRun(run, g)) {
            cancelled = true;
            return;
        }

        const std::string titleEnd = period->kind == PeriodKind::Quarter ? ") Unemployment Tax Report  -  " + period->quarterName
                                     : period->kind == PeriodKind::MonthToDate ? ") Unemployment Tax Report for Current Month to Date"
                                                                               : ") Unemployment Tax Report";
        const bool hours = withHours(run);
        std::string state;
        Decimal base;
        StatePrinting p;
        p.title = [&](const StateEntry& e) {
            state = e.STATEID;
            base = wageBase(e.STATEID);
            return "State (" + e.STATENAME + titleEnd;
        };
        p.storedYear = false;   // "Year to Date is Current" is a parameter line only here
        p.exportHeadings = [&](const StateEntry&) {
            exportText(run, std::string("Employee\t\t\t") + (hours ? "\t" : "") + "\tSUI Exempt\tWages Subject\tSUI Wages\tWages In Exess");
            exportText(run, std::string("Name\tID\tSSN\t") + (hours ? "Hours\t" : "") +
                                "Gross Wages\tDeductions\tto SUI\tBelow SUI Limit\tof SUI Limit");
        };
        p.detail = [&](const StateFigures& r, const std::string&) {
            row = r;
            employeeId = r.EMPLOYEEID;
            ssn = r.SSN;
            // The SUI wages: those subject to SUI up to what the year's base leaves after the earlier quarters
            // (a state without a base caps nothing); for the current month only what was posted as such.
            UNEMPWAGES = r.QTDUNEMPWAGES;
            if (period->kind != PeriodKind::MonthToDate && !base.isZero()) {
                const Decimal room = std::max(base - earlierWages[{state, r.EMPLOYEEID}], Decimal::fromParts(0, 2));
                UNEMPWAGES = std::clamp(r.UNEMPWAGESNOLIMIT, Decimal::fromParts(0, 2), room);
            }
            UNEMPEXEMPTWAGES = std::max(r.QTDSTATEGROSS - UNEMPWAGES, Decimal::fromParts(0, 2));
            run.printShaded(*detail);
            exportText(run, clip(r.EMPLOYEENAME) + "\t" + std::to_string(r.EMPLOYEEID) + "\t" + exportSsn(r.SSN) + "\t" +
                                (hours ? exportAmount(r.QTDHOURS) + "\t" : "") + exportAmount(r.QTDSTATEGROSS) + "\t" +
                                exportAmount(r.QTDNONTAXABLEDED) + "\t" + exportAmount(r.UNEMPWAGESNOLIMIT) + "\t" +
                                exportAmount(UNEMPWAGES) + "\t" + exportAmount(UNEMPEXEMPTWAGES));
            TOTQTDSTATEGROSS += r.QTDSTATEGROSS;
            TOTQTDHOURS += r.QTDHOURS;
            TOTQTDNONTAXABLEDED += r.QTDNONTAXABLEDED;
            TOTQTDSUIWAGES += r.UNEMPWAGESNOLIMIT;
            TOTQTDSTATEUNEMP += UNEMPWAGES;
            TOTUNEMPEXEMPTWAGES += UNEMPEXEMPTWAGES;
        };
        p.closing = [&](const StateSection& section) {
            run.printShaded(*totals);
            exportText(run, std::string("\t\t\t") + (hours ? exportAmount(TOTQTDHOURS) + "\t" : "") +
                                exportAmount(TOTQTDSTATEGROSS) + "\t" + exportAmount(TOTQTDNONTAXABLEDED) + "\t" +
                                exportAmount(TOTQTDSUIWAGES) + "\t" + exportAmount(TOTQTDSTATEUNEMP) + "\t" +
                                exportAmount(TOTUNEMPEXEMPTWAGES));
            exportText(run, "");
            limit = section.state.UNEMPWAGELIMIT;
            LEUNEMPEMPLRRATE = stateReportValues(s).StateUnemploymentRate;
            AMTOWED = section.amountOwed(TOTQTDSTATEUNEMP);
            ERRMSG = section.message;
            run.print(*summary);
            ERRMSG.clear();
            exportUnemploymentSummary(run, LEUNEMPEMPLRRATE, TOTQTDSTATEUNEMP, AMTOWED);
            for (Decimal* v : {&TOTQTDSTATEGROSS, &TOTQTDHOURS, &TOTQTDNONTAXABLEDED, &TOTQTDSUIWAGES, &TOTQTDSTATEUNEMP,
                               &TOTUNEMPEXEMPTWAGES})
                *v = Decimal::fromParts(0, 2);
        };
        p.countBand = countBand;
        p.counts = &counts;
        p.pageBreak = pageBreak;
        printStates(g, run, p);
        cancelled = run.cancelled();
    }
};

} // namespace suireport

void PrintStateEndofQuarter3(Session& s)
{
    if (!statequarter::payShown(s, suireport::kCaption))
        return;
    suireport::SuiReport r(s);
    // The report's window has closed: the definition as it is stored now, and its wage file when it asks
    // for one (the writer writes nothing after a cancelled run), before the export is asked for.
    r.spec.beforeExport = [&] {
        const auto id = definitionIdOf(s.REPORTFILTER);
        if (!r.reached || !id)
            return;
        Alias<PRLIMITS> d(s);
        d.LimitID = *id;
        if (get(d, PRLIM::KEYLIMITID) == err::None && d.PRIORYEAR != 0)
            IcesaWageFile(s, d, r.cancelled);
    };
    runQuarterEndReport(s, r.r, r.spec, [&](QuarterEndRun& run) { r.pass(run); });
}

} // namespace tespr
