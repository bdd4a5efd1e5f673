// State report format 4, the employer's quarterly wage report: one section for the definition's state, a
// line per employee with his year and period state gross wages, state and local (California: SDI)
// withholding, and whether he is a resident of the state. Every state is gathered: a resident's wages are
// those of all his states, as the explanation under the totals tells the reader; a non-resident's are the
// report state's alone.
#include <algorithm>
#include <map>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/quarter_frame/QuarterEndFrame.h"
#include "reports/state_quarter_end/StateFamily.h"
#include "reports/state_quarter_end/StateFormats.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIORS.h"

namespace tespr {

namespace wagereport {

using namespace statequarter;
using report::Align;
using report::BandKind;
using report::Rect;

constexpr int kLine = kQuarterLine;
constexpr int kWidth = 7500;

// The report's columns (left edges and widths, thousandths of an inch) and their heading rows.
enum { Name, Id, Ssn, Resident, Year, Period, State, Local };
constexpr QuarterColumn kColumns[] = {{0, 1600}, {1635, 450}, {2135, 880}, {3156, 600}, {3802, 800},
                                      {4625, 800}, {5854, 740}, {6625, 860}};
Rect at(int column, int y) { return kColumns[column].at(y); }

// BuildWageReportLines: a line per employee of the employee file, in its record order. A non-resident's is
// his entry of the report's state; a resident's adds up the wages of all his states' entries (once, when
// the entries already carry every state's gross) and keeps the report state's withholding.
std::vector<StateFigures> buildWageReportLines(Session& s, const StateGathering& g, const std::string& state)
{
    std::map<std::uint32_t, std::vector<const StateFigures*>> byEmployee;
    for (const StateFigures& row : g.rows())
        byEmployee[row.EMPLOYEEID].push_back(&row);
    const bool allStates = g.definition().INCLUDEGL == 1;
    std::vector<StateFigures> lines;
    Alias<PREMP> e(s);
    setStored(On<PREMP>(e));
    while (next(e) == err::None) {
        const auto found = byEmployee.find(e.EmployeeID);
        if (found == byEmployee.end())
            continue;
        const auto& entries = found->second;
        const auto own = std::find_if(entries.begin(), entries.end(), [&](auto* r) { return r->STATEID == state; });
        const bool resident = equalNoCase(clip(e.TaxState.view()), state);
        if (!resident) {
            if (own == entries.end())
                continue;
            lines.push_back(**own);
            lines.back().RESIDENT = 0;
            continue;
        }
        StateFigures line = own != entries.end() ? **own : StateFigures{};
        line.STATEID = state;
        line.EMPLOYEENAME = entries.front()->EMPLOYEENAME;
        line.SORTNAME = entries.front()->SORTNAME;
        line.EMPLOYEEID = entries.front()->EMPLOYEEID;
        line.SSN = entries.front()->SSN;
        line.RESIDENT = 1;
        if (own == entries.end()) {
            line.QTDSTATEWITHHOLDING = line.QTDLOCALWITHHOLDING = Decimal::fromParts(0, 2);
            line.QTDSTATEGROSS = line.YTDSTATEGROSS = line.QTDUNEMPWAGES = Decimal::fromParts(0, 2);
        }
        if (!allStates) {
            line.QTDSTATEGROSS = line.YTDSTATEGROSS = Decimal::fromParts(0, 2);
            for (const StateFigures* r : entries) {
                line.QTDSTATEGROSS += r->QTDSTATEGROSS;
                line.YTDSTATEGROSS += r->YTDSTATEGROSS;
            }
        } else if (own == entries.end()) {
            line.QTDSTATEGROSS = entries.front()->QTDSTATEGROSS;
            line.YTDSTATEGROSS = entries.front()->YTDSTATEGROSS;
        }
        line.QTDUNEMPWAGES = Decimal::fromParts(0, 2);
        for (const StateFigures* r : entries)
            line.QTDUNEMPWAGES += r->QTDUNEMPWAGES;
        lines.push_back(std::move(line));
    }
    return lines;
}

// The stored year of a line, for "Year to Date is Current": the report state's, or a resident's states'
// together. Nothing when the report state's rows of the employee are gone.
std::optional<Decimal> storedYear(Session& s, const StateGathering& g, const StateFigures& line)
{
    const PRLIMITS& d = g.definition();
    const UShort id = static_cast<UShort>(line.EMPLOYEEID);
    auto yearOf = [&](const std::string& state) -> std::optional<Decimal> {
        Alias<PRPRIORS> p(s);
        p.EmployeeID = id;
        p.StateID = state;
        p.EarningsYear = static_cast<UShort>(g.period().year);
        if (get(p, PRPS::KEYEMPLOYEESTATEYEAR) != err::None)
            return std::nullopt;
        return d.INCLUDETAXDEFERRED == 1 ? Decimal(p.YTDStateGrossUser)
                                         : Decimal(p.YTDStateGrossUser) - p.YTDStateNonTaxableDedUser;
    };
    auto year = yearOf(line.STATEID);
    if (!year || line.RESIDENT == 0)
        return year;
    Decimal sum = *year;
    for (const StateFigures& row : g.rows())
        if (row.EMPLOYEEID == line.EMPLOYEEID && row.STATEID != line.STATEID)
            sum += yearOf(row.STATEID).value_or(Decimal());
    return sum;
}

class WageReport : public FormatReport {
public:
    explicit WageReport(Session& s) : FormatReport(s, "PrintStateEndofQuarter4", kWidth) { buildBands(); }
    void pass(QuarterEndRun& run);

private:
    void buildBands();

    std::string REPORTSTATETITLE, PERIODLABEL = "Quarter", RESIDENTPROMPT, LOCALSDI = "Local", RESIDENT;
    std::string EXPLANATION1, EXPLANATION2;
    StateFigures line_;
    Decimal TOTYTDSTATEGROSS, TOTQTDSTATEGROSS, TOTQTDSTATEWITHHOLDING, TOTQTDLOCALWITHHOLDING;
    EmployeeCounts counts_;
};

void WageReport::buildBands()
{
    const int upper = 560, lower = upper + kLine, rule = lower + kLine + 30;
    auto& header = addQuarterEndHeader(report, spec, [this] { return REPORTSTATETITLE; }, kWidth, rule + 40);
    header.text("Employee", {1479, upper, 800, kLine}, std::string("Employee"));
    header.text("Gross Wages **", {4510, upper, 1000, kLine}, std::string("Gross Wages **"));
    header.text("State", {6292, upper, 400, kLine}, std::string("State"));
    header.text("?LOCALSDI", {7021, upper, 479, kLine}, [this] { return LOCALSDI; });
    header.text("Name", {0, lower, 800, kLine}, std::string("Name"));
    header.text("ID", {1854, lower, 250, kLine}, std::string("ID"));
    header.text("Social Security", {2135, lower, 850, kLine}, std::string("Social Security"));
    header.text("?RESIDENTPROMPT", {3031, lower, 760, kLine}, [this] { return RESIDENTPROMPT; });
    header.text("Year", {4385, lower, 400, kLine}, std::string("Year"));
    header.text("?PERIODLABEL", {5000, lower, 600, kLine}, [this] { return PERIODLABEL; });
    header.text("Withholding", {6156, lower, 700, kLine}, std::string("Withholding"));
    header.text("Withholding:2", {6927, lower, 573, kLine}, std::string("Withholding"));
    header.line(0, rule, kWidth, rule);
    addQuarterEndFooter(report, kWidth);

    auto& detail = report.addBand("DETAIL", BandKind::Detail, kLine);
    detail.text("?EMQ2:EMPLOYEENAME", at(Name, 0), line_.EMPLOYEENAME, "@s50");
    detail.text("?EMQ2:EMPLOYEEID", at(Id, 0), [this] { return format(static_cast<long long>(line_.EMPLOYEEID), "@n_5"); });
    detail.text("?EMQ2:SSN", at(Ssn, 0), [this] { return exportSsn(line_.SSN); });
    detail.text("?RESIDENT", at(Resident, 0), RESIDENT, "@s3");
    detail.text("?EMQ2:YTDSTATEGROSS", at(Year, 0), line_.YTDSTATEGROSS, "@n-15.2", Align::Right);
    detail.text("?EMQ2:QTDSTATEGROSS", at(Period, 0), line_.QTDSTATEGROSS, "@n-15.2", Align::Right);
    detail.text("?EMQ2:QTDSTATEWITHHOLDING", at(State, 0), line_.QTDSTATEWITHHOLDING, "@n-15.2", Align::Right);
    detail.text("?EMQ2:QTDLOCALWITHHOLDING", at(Local, 0), line_.QTDLOCALWITHHOLDING, "@n-15.2", Align::Right);

    auto& totals = report.addBand("?TOTALS", BandKind::Detail, 406 + kLine + 40);
    totals.line(3823, 10, 3823 + 3677, 10);
    totals.text("?TOTYTDSTATEGROSS", at(Year, 30), TOTYTDSTATEGROSS, "@n-15.2", Align::Right);
    totals.text("?TOTQTDSTATEGROSS", at(Period, 30), TOTQTDSTATEGROSS, "@n-15.2", Align::Right);
    totals.text("?TOTQTDSTATEWITHHOLDING", at(State, 30), TOTQTDSTATEWITHHOLDING, "@n-15.2", Align::Right);
    totals.text("?TOTQTDLOCALWITHHOLDING", at(Local, 30), TOTQTDLOCALWITHHOLDING, "@n-15.2", Align::Right);
    totals.text("**", {10, 260, 120, kLine}, std::string("**"));
    totals.text("?EXPLANATION1", {135, 260, kWidth - 135, kLine}, EXPLANATION1, "@s200").fit = true;
    totals.text("?EXPLANATION2", {135, 406, kWidth - 135, kLine}, EXPLANATION2, "@s200").fit = true;

    addEmployeeCountBand(report, counts_);
    addPageBreakBand(report, "?PAGEBREAK");
}

void WageReport::pass(QuarterEndRun& run)
{
    const auto found = openStateRun(s_, run, "Employer's Quarterly Wage Report",
                                    "Quarter to Date and Year to Date Gross Wages figures include wages earned in ALL STATES",
                                    LimitPlace::BeforeYearToDate);
    if (!found)
        return;
    const StatePeriod& period = *found;
    const std::string state = clip(run.definition.StateID.view());
    GatherRules rules;
    rules.everyState = true;
    rules.figures = [&state](StateGathering& g, const EmployeeInState& e, StateFigures& row) {
        g.familyFigures(e, row);
        row.RESIDENT = equalNoCase(clip(e.employee.TaxState.view()), state) ? 1 : 0;
    };
    StateGathering g(s_, run.definition, period, frameRules(run, rules));
    if (!gatherForRun(run, g))
        return;

    std::string name = state;
    for (const StateEntry& st : g.states())
        if (equalNoCase(st.STATEID, state))
            name = clip(st.STATENAME);
    RESIDENTPROMPT = state + " Resident";
    EXPLANATION1 = "If Employee is a Resident of " + name + ", then Wage amounts include all states.";
    EXPLANATION2 = "If Employee is NOT a Resident of " + name + ", then Wage amounts include only " + name + " Wages.";
    PERIODLABEL = period.periodLabel;
    LOCALSDI = equalNoCase(state, "CA") ? "SDI" : "Local";
    switch (period.kind) {
    case PeriodKind::Quarter: REPORTSTATETITLE = name + " Quarterly Wage Report  -  " + clip(period.quarterName); break;
    case PeriodKind::MonthToDate: REPORTSTATETITLE = name + " Quarterly Wage Report for Current Month to Date"; break;
    case PeriodKind::FiscalRange: REPORTSTATETITLE = "State (" + name + ") Quarterly Wage Report"; break;
    }
    REPORTSTATETITLE = cutTo(REPORTSTATETITLE, 100);
    stateReportValues(s_).StateReportTitle = REPORTSTATETITLE;
    stateReportValues(s_).localHeading = LOCALSDI;

    if (std::any_of(g.rows().begin(), g.rows().end(),
                    [&](const StateFigures& r) { return equalNoCase(r.STATEID, state) && hasFigures(r); })) {
        exportText(run, clip(run.companyName));
        exportText(run, REPORTSTATETITLE);
        exportText(run, "");
        exportText(run, "Employee\t\t\t\tGross Wages **\t\tState\t" + LOCALSDI);
        exportText(run, "Name\tID\tSSN\t" + RESIDENTPROMPT + "\tYear\t" + PERIODLABEL + "\tWithholding\tWithholding");
    }
    std::vector<StateFigures> lines = buildWageReportLines(s_, g, state);
    const std::string order = clip(run.definition.PRINTORDER.view());
    std::stable_sort(lines.begin(), lines.end(), [&](const StateFigures& a, const StateFigures& b) {
        switch (order.empty() ? ' ' : order[0]) {
        case 'N': return a.SORTNAME < b.SORTNAME;
        case 'I': return a.EMPLOYEEID < b.EMPLOYEEID;
        case 'S': return a.SSN < b.SSN;
        default: return false;
        }
    });
    bool printed = false;
    for (StateFigures& line : lines) {
        if (!hasFigures(line))
            continue;
        if (run.definition.LABOR == 1) {
            const auto year = storedYear(s_, g, line);
            if (!year)
                continue;
            line.YTDSTATEGROSS = *year;
        }
        line_ = line;
        RESIDENT = line.RESIDENT == 1 ? "Yes" : "No";
        run.printShaded(report["DETAIL"]);
        exportText(run, clip(line.EMPLOYEENAME) + "\t" + std::to_string(line.EMPLOYEEID) + "\t" + exportSsn(line.SSN) +
                            "\t" + RESIDENT + "\t" + exportAmount(line.YTDSTATEGROSS) + "\t" +
                            exportAmount(line.QTDSTATEGROSS) + "\t" + exportAmount(line.QTDSTATEWITHHOLDING) + "\t" +
                            exportAmount(line.QTDLOCALWITHHOLDING));
        printed = true;
        TOTYTDSTATEGROSS += line.YTDSTATEGROSS;
        TOTQTDSTATEGROSS += line.QTDSTATEGROSS;
        TOTQTDSTATEWITHHOLDING += line.QTDSTATEWITHHOLDING;
        TOTQTDLOCALWITHHOLDING += line.QTDLOCALWITHHOLDING;
    }
    if (!printed)
        return;
    run.print(report["?TOTALS"]);
    exportText(run, "\t\t\t\t" + exportAmount(TOTYTDSTATEGROSS) + "\t" + exportAmount(TOTQTDSTATEGROSS) + "\t" +
                        exportAmount(TOTQTDSTATEWITHHOLDING) + "\t" + exportAmount(TOTQTDLOCALWITHHOLDING));
    exportText(run, "");
    exportText(run, "\t**\t" + EXPLANATION1);
    exportText(run, "\t\t" + EXPLANATION2);
    exportText(run, "");
    if (g.countsOn()) {
        counts_ = g.counts(state);
        run.print(report["?EMPLOYEECOUNT"]);
        run.exportEmployeeCounts(counts_);
    }
    run.print(report["?PAGEBREAK"]);
    TOTYTDSTATEGROSS = TOTQTDSTATEGROSS = TOTQTDSTATEWITHHOLDING = TOTQTDLOCALWITHHOLDING = Decimal();
}

} // namespace wagereport

void PrintStateEndofQuarter4(Session& s) { statequarter::runFormat<wagereport::WageReport>(s); }

} // namespace tespr
