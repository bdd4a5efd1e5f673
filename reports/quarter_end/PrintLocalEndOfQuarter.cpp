// The local quarter-end report: per state, every selected locality's employees with their local gross wages
// and local withholding of the year, the quarter (or fiscal-period range) and the month, with locality and
// state totals, each state on pages of its own, and the same lines tab-separated for the export.
#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/quarter_end/LocalQuarterEndFigures.h"
#include "reports/quarter_end/QuarterEnd.h"
#include "reports/quarter_frame/QuarterEndFrame.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

bool LocalFigures::allZero() const
{
    return YTDLOCALGROSS.isZero() && QTDLOCALGROSS.isZero() && MTDLOCALGROSS.isZero() && YTDTAX.isZero() &&
           QTDTAX.isZero() && MTDTAX.isZero();
}

// In a namespace of its own: the folder builds as one unit.
namespace localquarter {

std::optional<GLFISCAL> fiscalPeriod(Session& s, int number)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = static_cast<UShort>(number);
    if (number <= 0 || get(f, GLF::KEYFISCALPERIODUP) != err::None)
        return std::nullopt;
    return static_cast<GLFISCAL&>(f);
}

int currentFiscalPeriod(Session& s)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    return next(sys) == err::None ? int(sys.CurrentFP.value().toInt()) : 0;
}

std::string employeeName(const PREMP& e)
{
    std::string name = clip(e.LastName.view()) + ", " + clip(e.FirstName.view()) + " " + clip(e.Middle.view());
    if (!clip(e.Suffix.view()).empty())
        name += ", " + clip(e.Suffix.view());
    return cutTo(name, 50);
}

// A locality is selected by a blank list, or when its id or its name occurs anywhere in the list: the
// clerk types ids and names as they come, so the test is a search, not a split.
bool localitySelected(const PRLIMITS& d, const PRLOCAL& l)
{
    const std::string list = upper(clip(d.W2Filename.view()));
    if (list.empty())
        return true;
    const std::string id = upper(clip(l.LocalID.view())), name = upper(clip(l.LocalName.view()));
    // A blank id or name is in every text; it selects nothing.
    return (!id.empty() && list.find(id) != std::string::npos) || (!name.empty() && list.find(name) != std::string::npos);
}

// The per-year figures of one quarter (1 to 4) and the year.
struct Quarters {
    std::array<Decimal, 5> gross, tax, deferred;   // [0] the year
};
Quarters quartersOf(const PRPRIORL& p)
{
    return {{p.YTDLocalGrossUser, p.Q1LocalGrossUser, p.Q2LocalGrossUser, p.Q3LocalGrossUser, p.Q4LocalGrossUser},
            {p.YTDLocalTaxUser, p.Q1LocalTaxUser, p.Q2LocalTaxUser, p.Q3LocalTaxUser, p.Q4LocalTaxUser},
            {p.YTDLocalNonTaxableDedUser, p.Q1LocalNonTaxableDedUser, p.Q2LocalNonTaxableDedUser,
             p.Q3LocalNonTaxableDedUser, p.Q4LocalNonTaxableDedUser}};
}
Decimal through(const std::array<Decimal, 5>& v, int q)
{
    Decimal sum;
    for (int k = 1; k <= q; ++k)
        sum += v[std::size_t(k)];
    return sum;
}
bool disagree(const Quarters& q) { return through(q.gross, 4) != q.gross[0]; }

std::optional<PRPRIORL> priorOf(Session& s, std::uint32_t employee, std::string_view locality, int year)
{
    Alias<PRPRIORL> p(s);
    p.EmployeeID = static_cast<UShort>(employee);
    p.LocalityID = std::string(locality);
    p.EarningsYear = static_cast<UShort>(year);
    if (get(p, PRPL::KEYEMPLOYEELOCALITYYEAR) != err::None)
        return std::nullopt;
    return static_cast<PRPRIORL&>(p);
}

class Gathering {
public:
    Gathering(Session& s, const PRLIMITS& d, const LocalPeriod& period, const LocalEmployeeTest& selected)
        : s_(s), d_(d), period_(period), selected_(selected) {}

    std::vector<LocalStateFigures> run();

private:
    void employee(LocalStateFigures& state, const PRLOCAL& locality, const PREMP& e);
    void fromYearFigures(LocalFigures entry, std::vector<LocalFigures>& into);
    void fromChecks(LocalFigures entry, std::vector<LocalFigures>& into);

    Session& s_;
    const PRLIMITS& d_;
    const LocalPeriod& period_;
    const LocalEmployeeTest& selected_;
};

std::vector<LocalStateFigures> Gathering::run()
{
    std::vector<LocalStateFigures> states;
    const std::string only = clip(d_.StateID.view());
    std::vector<PRSTATE> rows;
    if (only.empty()) {
        for (auto& st : walk(s_, PRS::KEYSTATEID))
            rows.push_back(st);
    } else {
        eachRow(s_, PRS::KEYSTATEID, [&](const PRSTATE& st) { rows.push_back(st); }, only);
    }
    for (const PRSTATE& st : rows) {
        LocalStateFigures state;
        state.stateId = clip(st.StateID.view());
        state.stateName = clip(st.StateName.view());
        state.title = cutTo("Local " + clip(period_.quarterLabel) + " Report for the State of " + state.stateName, 100);
        std::vector<PRLOCAL> localities;
        eachRow(s_, PRLO::KEYSTATEID, [&](const PRLOCAL& l) {
            if (localitySelected(d_, l))
                localities.push_back(l);
        }, state.stateId);
        state.localitySelected = !localities.empty();
        for (const PRLOCAL& l : localities) {
            std::vector<UShort> employees;
            eachRow(s_, PREL::KEYLOCALID, [&](const PREMPL& m) { employees.push_back(m.EmployeeID); },
                    clip(l.LocalID.view()));
            for (UShort id : employees) {
                auto& PRE = s_.buffer<PREMP>();
                PRE.EmployeeID = id;
                if (get(s_, PRE::KEYEMPLOYEEID) != err::None)
                    continue;
                employee(state, l, PRE);
            }
        }
        states.push_back(std::move(state));
    }
    return states;
}

void Gathering::employee(LocalStateFigures& state, const PRLOCAL& locality, const PREMP& e)
{
    LocalFigures entry;
    entry.EMPLOYEENAME = employeeName(e);
    if (!selected_(e, entry.EMPLOYEENAME))
        return;
    entry.STATEID = state.stateId;
    entry.STATENAME = state.stateName;
    entry.LOCALID = clip(locality.LocalID.view());
    entry.localName = clip(locality.LocalName.view());
    entry.LOCALITY = cutTo("(" + entry.LOCALID + ") " + entry.localName, 30);
    entry.EMPLOYEEID = e.EmployeeID;
    entry.SSN = e.SSN;
    if (d_.QUARTER >= 1 && d_.QUARTER <= 4)
        fromYearFigures(std::move(entry), state.EMQ);
    else if (d_.QUARTER == 6 && period_.known)
        fromChecks(std::move(entry), state.EMQ);
}

void Gathering::fromYearFigures(LocalFigures entry, std::vector<LocalFigures>& into)
{
    const auto prior = priorOf(s_, entry.EMPLOYEEID, entry.LOCALID, d_.W2YEAR);
    if (!prior)
        return;
    const Quarters q = quartersOf(*prior);
    const int n = d_.QUARTER;
    const bool mismatch = disagree(q);
    const bool deferredOut = d_.INCLUDETAXDEFERRED == 0;
    entry.QTDLOCALGROSS = q.gross[std::size_t(n)];
    entry.QTDTAX = q.tax[std::size_t(n)];
    if (deferredOut)
        entry.QTDLOCALGROSS -= q.deferred[std::size_t(n)];
    if (d_.LABOR == 0 && !mismatch) {
        entry.YTDLOCALGROSS = through(q.gross, n);
        entry.YTDTAX = through(q.tax, n);
        if (deferredOut && !entry.YTDLOCALGROSS.isZero())
            entry.YTDLOCALGROSS -= through(q.deferred, n);
    } else {
        // The year as stored: it is current (the option), or the quarters cannot be trusted to make it.
        entry.YTDLOCALGROSS = q.gross[0];
        entry.YTDTAX = q.tax[0];
        if (deferredOut)
            entry.YTDLOCALGROSS -= q.deferred[0];
    }
    into.push_back(std::move(entry));
}

// A fiscal range from the posted checks: year, range and month sums of the check lines of this locality,
// dated from the year's start to the range's end. Every posted check counts, a voided one and its reversal
// alike, so that together they add nothing.
void Gathering::fromChecks(LocalFigures entry, std::vector<LocalFigures>& into)
{
    Decimal yearGross, yearTax, rangeGross, rangeTax, monthGross, monthTax;
    std::vector<std::pair<Long, Date>> checks;
    const auto firstPeriod = std::max(0, period_.yearFirstPeriod - 1);
    for (auto& t : walk(s_, PRTR::KEYEMPLOYEEFPPAID)
                       .where(&PRTRANS::EmployeeID, Condition::Eq, static_cast<int>(entry.EMPLOYEEID))
                       .where(&PRTRANS::FPPaid, Condition::Ge, firstPeriod)
                       .where(&PRTRANS::FPPaid, Condition::Le, int(d_.FPTO) + 1))
        checks.emplace_back(t.TransID, t.CheckDate);
    for (auto& [id, day] : checks) {
        if (day < period_.yearStart || day > period_.rangeEnd)
            continue;
        eachRow(s_, PRDET::KEYTRANSID, [&](const PRDETAIL& line) {
            Decimal wages, tax;
            if (equalNoCase(clip(line.Locality.view()), entry.LOCALID)) {
                wages = line.LocWages;
                tax = line.LocWith;
            } else if (equalNoCase(clip(line.Locality2.view()), entry.LOCALID)) {
                wages = line.Loc2Wages;
                tax = line.Loc2With;
            } else {
                return;
            }
            yearGross += wages;
            yearTax += tax;
            if (day >= period_.rangeStart) {
                rangeGross += wages;
                rangeTax += tax;
            }
            if (day.month() == period_.rangeStart.month()) {
                monthGross += wages;
                monthTax += tax;
            }
        }, id);
    }
    if (rangeGross.isZero() && rangeTax.isZero())
        return;
    auto same = std::find_if(into.begin(), into.end(), [&](const LocalFigures& f) {
        return f.EMPLOYEEID == entry.EMPLOYEEID && f.LOCALID == entry.LOCALID && f.STATEID == entry.STATEID;
    });
    if (same == into.end()) {
        entry.YTDLOCALGROSS = yearGross;
        entry.YTDTAX = yearTax;
        entry.QTDLOCALGROSS = rangeGross;
        entry.QTDTAX = rangeTax;
        entry.MTDLOCALGROSS = monthGross;
        entry.MTDTAX = monthTax;
        into.push_back(std::move(entry));
    } else {
        same->YTDLOCALGROSS = yearGross;
        same->YTDTAX = yearTax;
        same->MTDLOCALGROSS = monthGross;
        same->MTDTAX = monthTax;
        same->QTDLOCALGROSS += rangeGross;
        same->QTDTAX += rangeTax;
    }
}

} // namespace localquarter

LocalPeriod localPeriod(Session& s, PRLIMITS& d)
{
    using namespace localquarter;
    static const char* const quarters[] = {"First Quarter", "Second Quarter", "Third Quarter", "Fourth Quarter"};
    LocalPeriod p;
    if (d.QUARTER >= 1 && d.QUARTER <= 4) {
        p.quarterLabel = quarters[d.QUARTER - 1];
        return p;
    }
    if (d.QUARTER == 5) {
        const int current = currentFiscalPeriod(s);
        d.FPFROM = static_cast<UShort>(current);
        d.FPTO = static_cast<UShort>(current);
    }
    const auto from = fiscalPeriod(s, d.FPFROM), to = fiscalPeriod(s, d.FPTO);
    if (!from || !to) {
        p.known = false;
        return p;
    }
    const std::string first = clip(from->Description.view()), last = clip(to->Description.view());
    if (d.FPFROM == d.FPTO) {
        p.limitLine = "Period: " + first;
        p.quarterLabel = first;
    } else {
        p.limitLine = "Periods: " + first + " to " + last;
        p.quarterLabel = first + " - " + last;
    }
    p.quarterLabel = cutTo(p.quarterLabel, 30);
    // The year's first period: the first in file order that ends in January of the range's last year.
    Alias<GLFISCAL> f(s);
    setStored(On<GLFISCAL>(f));
    bool found = false;
    while (next(f) == err::None) {
        if (f.EndDate == f.StartDate)
            continue;
        if (f.EndDate.year() == to->EndDate.year() && f.EndDate.month() == 1) {
            p.yearStart = f.StartDate;
            p.yearFirstPeriod = f.FiscalPeriod;
            found = true;
            break;
        }
    }
    p.rangeStart = from->StartDate;
    p.rangeEnd = to->EndDate;
    if (!found)
        p.known = false;
    return p;
}

std::vector<LocalStateFigures> gatherLocalFigures(Session& s, const PRLIMITS& definition, const LocalPeriod& period,
                                                  const LocalEmployeeTest& selected)
{
    return localquarter::Gathering(s, definition, period, selected).run();
}

bool localQuartersDisagree(Session& s, std::uint32_t employee, std::string_view locality, int year)
{
    const auto prior = localquarter::priorOf(s, employee, locality, year);
    return prior && localquarter::disagree(localquarter::quartersOf(*prior));
}

void sortLocalFigures(std::vector<LocalFigures>& figures, char order)
{
    auto byLocality = [](const LocalFigures& a, const LocalFigures& b) {
        return std::tie(a.STATEID, a.LOCALID) < std::tie(b.STATEID, b.LOCALID);
    };
    switch (order) {
    case 'N':
        std::stable_sort(figures.begin(), figures.end(), [&](const LocalFigures& a, const LocalFigures& b) {
            return byLocality(a, b) || (!byLocality(b, a) && a.EMPLOYEENAME < b.EMPLOYEENAME);
        });
        break;
    case 'I':
        std::stable_sort(figures.begin(), figures.end(), [&](const LocalFigures& a, const LocalFigures& b) {
            return byLocality(a, b) || (!byLocality(b, a) && a.EMPLOYEEID < b.EMPLOYEEID);
        });
        break;
    case 'S':
        std::stable_sort(figures.begin(), figures.end(), [&](const LocalFigures& a, const LocalFigures& b) {
            return byLocality(a, b) || (!byLocality(b, a) && a.SSN < b.SSN);
        });
        break;
    default: break;
    }
}

namespace localquarter {

using report::Align;
using report::BandKind;
using report::Rect;

constexpr int kLine = kQuarterLine;
constexpr int kWidth = 8000;

// Left edges and widths of the columns: name, id, SSN, the three gross and the three tax columns, the mark.
constexpr QuarterColumn kName{0, 1700}, kId{1720, 400}, kSsn{2140, 760}, kMark{7380, 150};
constexpr QuarterColumn amountColumn(int i) { return {2920 + 740 * i, 720}; }
Rect at(QuarterColumn c, int y, int height = kLine) { return c.at(y, height); }

std::string exportAmount(const Decimal& v) { return trim(format(v, "@n-19.2")); }
std::string ssnText(std::int32_t ssn) { return trim(format(static_cast<long long>(ssn), "@p###-##-####p")); }

// The six amounts of a line or a total, in column order.
struct Six {
    std::array<Decimal, 6> v{};
    void add(const LocalFigures& f)
    {
        const Decimal a[] = {f.YTDLOCALGROSS, f.QTDLOCALGROSS, f.MTDLOCALGROSS, f.YTDTAX, f.QTDTAX, f.MTDTAX};
        for (std::size_t i = 0; i < 6; ++i)
            v[i] += a[i];
    }
    std::vector<std::string> cells() const
    {
        std::vector<std::string> out;
        for (const Decimal& x : v)
            out.push_back(exportAmount(x));
        return out;
    }
};

class LocalReport {
public:
    explicit LocalReport(Session& s) : s_(s), report(report::Paper::letter(), Rect{250, 250, kWidth, 10500})
    {
        report.defaultFont = report::Font{"Arial Narrow", 8};
        buildBands();
    }
    void pass(QuarterEndRun& run);

    const QuarterEndReport spec{.procedure = "PrintLocalEndOfQuarter", .pdfName = "Local Quarter End Report.pdf"};

private:
    void buildBands();
    void printState(QuarterEndRun& run, LocalStateFigures& state);
    void localityHeading(QuarterEndRun& run);
    void localityTotals(QuarterEndRun& run);

    Session& s_;

public:
    report::Report report;

private:
    std::string REPORTSTATETITLE, LOCALTOTALSTRING, STATETOTALSTRING, ERR, ERRMSG;
    LocalFigures line_;                 // the entry the bands print
    Six LOCALTOT, TOT;
};

void LocalReport::buildBands()
{
    const int upper = 560, lower = upper + kLine, rule = lower + kLine + 30;
    auto& header = addQuarterEndHeader(report, spec, [this] { return REPORTSTATETITLE; }, kWidth, rule + 40);
    header.text("Locality", at(kName, upper), std::string("Locality"));
    header.text("Employee", at(kId, upper), std::string("Employee"));
    header.text("Local Gross Wages", Rect{amountColumn(0).x, upper, 3 * 740 - 20, kLine}, std::string("Local Gross Wages"),
                Align::Center);
    header.text("Local Withholding", Rect{amountColumn(3).x, upper, 3 * 740 - 20, kLine}, std::string("Local Withholding"),
                Align::Center);
    header.text("Name", at(kName, lower), std::string("Name"));
    header.text("ID", at(kId, lower), std::string("ID"));
    header.text("Social Security", at(kSsn, lower), std::string("Social Security"));
    const char* periods[] = {"Year", "Quarter", "Month"};
    for (int i = 0; i < 6; ++i)
        header.text(std::string(periods[i % 3]) + (i < 3 ? "" : ":2"), at(amountColumn(i), lower),
                    std::string(periods[i % 3]), Align::Right);
    header.line(0, rule, kWidth, rule);
    addQuarterEndFooter(report, kWidth);

    auto& locality = report.addBand("LOCALITY", BandKind::Detail, kLine + 40);
    locality.text("?EMQ:LOCALITY", Rect{0, 20, 3000, kLine}, line_.LOCALITY, "@s30").font.bold = true;

    auto& detail = report.addBand("DETAIL", BandKind::Detail, kLine);
    detail.text("?EMQ:EMPLOYEENAME", at(kName, 0), line_.EMPLOYEENAME, "@s50");
    detail.text("?EMQ:EMPLOYEEID", at(kId, 0), [this] { return format(static_cast<long long>(line_.EMPLOYEEID), "@n_5"); });
    detail.text("?EMQ:SSN", at(kSsn, 0), [this] { return ssnText(line_.SSN); });
    const Decimal* amounts[] = {&line_.YTDLOCALGROSS, &line_.QTDLOCALGROSS, &line_.MTDLOCALGROSS,
                                &line_.YTDTAX,        &line_.QTDTAX,        &line_.MTDTAX};
    const char* names[] = {"?EMQ:YTDLOCALGROSS", "?EMQ:QTDLOCALGROSS", "?EMQ:MTDLOCALGROSS",
                           "?EMQ:YTDTAX",        "?EMQ:QTDTAX",        "?EMQ:MTDTAX"};
    for (int i = 0; i < 6; ++i)
        detail.text(names[i], at(amountColumn(i), 0), *amounts[i], "@n-14.2b", Align::Right);
    detail.text("?ERR", at(kMark, 0), ERR, "@s2");

    auto totalsRow = [](report::Band& band, Six& six, const char* prefix, int y) {
        const char* names[] = {"YTDLOCALGROSS", "QTDLOCALGROSS", "MTDLOCALGROSS", "YTDTAX", "QTDTAX", "MTDTAX"};
        band.line(amountColumn(0).x, y - 20, amountColumn(5).x + amountColumn(5).width, y - 20);
        for (std::size_t i = 0; i < 6; ++i)
            band.text(std::string(prefix) + names[i], at(amountColumn(int(i)), y), six.v[i], "@n-14.2", Align::Right);
    };
    auto& localTotals = report.addBand("LOCALTOTALS", BandKind::Detail, 40 + kLine + 60);
    totalsRow(localTotals, LOCALTOT, "?LOCALTOT", 40);
    localTotals.text("?LOCALTOTALSTRING", Rect{kId.x, 40, 2700, kLine}, LOCALTOTALSTRING, "@s30");

    auto& totals = report.addBand("TOTALS", BandKind::Detail, 60 + kLine + 60);
    totals.text("?STATETOTALSTRING", Rect{kId.x, 60, 2700, kLine}, STATETOTALSTRING, "@s30").font.bold = true;
    totalsRow(totals, TOT, "?TOT", 60);

    auto& note = report.addBand("ERR:2", BandKind::Detail, kLine + 40);
    note.text("?ERRMSG", Rect{0, 20, kWidth, kLine}, ERRMSG, "@s90");

    addPageBreakBand(report);
}

void LocalReport::pass(QuarterEndRun& run)
{
    PRLIMITS& d = run.definition;
    const LocalPeriod period = localPeriod(s_, d);
    if (d.QUARTER == 5 || d.QUARTER == 6) {
        if (!period.known) {
            message(s_, "Fiscal period " + std::to_string(d.FPFROM) + " or " + std::to_string(d.FPTO) +
                            " of the definition, or the first period of its year, is not in the fiscal periods; "
                            "nothing can be reported for the range.",
                    "Local Quarter End Report", Icon::Exclamation);
            return;
        }
        run.setPeriodLine(period.limitLine);
    }
    run.expect(records<PREMPL>(s_));
    bool stopped = false;
    auto states = gatherLocalFigures(s_, d, period, [&](const PREMP& e, std::string_view name) {
        run.record();
        if (stopped || (stopped = run.cancelled()))
            return false;
        return run.employeeSelected(e, std::string(utf8Left(name, 60)));
    });
    if (stopped)
        return;
    for (LocalStateFigures& state : states) {
        if (run.cancelled())
            return;
        printState(run, state);
    }
}

void LocalReport::localityHeading(QuarterEndRun& run)
{
    run.printShaded(report["LOCALITY"]);
    run.exportLine({clip(line_.LOCALITY)});
}

void LocalReport::localityTotals(QuarterEndRun& run)
{
    run.printShaded(report["LOCALTOTALS"]);
    std::vector<std::string> cells{"", "", clip(LOCALTOTALSTRING), ""};
    for (auto& c : LOCALTOT.cells())
        cells.push_back(c);
    run.exportLine(cells);
    run.exportLine({});
    LOCALTOT = {};
}

void LocalReport::printState(QuarterEndRun& run, LocalStateFigures& state)
{
    REPORTSTATETITLE = state.title;
    if (state.localitySelected) {
        run.exportLine({clip(run.companyName)});
        run.exportLine({clip(state.title)});
        run.exportLine({});
        run.exportLine({"", "Employee", "", "", "Local Gross Wages", "", "", "Local Withholding"});
        run.exportLine({"Locality", "Name", "ID", "SSN", "Year", "Quarter", "Month", "Year", "Quarter", "Month"});
    }
    const std::string order = clip(run.definition.PRINTORDER.view());
    sortLocalFigures(state.EMQ, order.empty() ? ' ' : order[0]);
    std::optional<std::string> lastLocality;
    std::string lastName;
    for (const LocalFigures& entry : state.EMQ) {
        ERR.clear();
        if (entry.allZero())
            continue;
        // The mark and the note go with a printed line only: a note about a mark no line shows would
        // send the clerk looking for nothing.
        if (localQuartersDisagree(s_, entry.EMPLOYEEID, entry.LOCALID, run.definition.W2YEAR)) {
            ERR = "*";
            ERRMSG = "*-Quarter to date fields do not equal the year to date field in the employee record.";
        }
        if (lastLocality && *lastLocality != entry.LOCALID) {
            LOCALTOTALSTRING = cutTo(lastName + " Totals:", 30);
            localityTotals(run);
        }
        line_ = entry;
        if (!lastLocality || *lastLocality != entry.LOCALID)
            localityHeading(run);
        run.printShaded(report["DETAIL"]);
        std::vector<std::string> cells{"", clip(entry.EMPLOYEENAME), std::to_string(entry.EMPLOYEEID), ssnText(entry.SSN)};
        Six six;
        six.add(entry);
        for (auto& c : six.cells())
            cells.push_back(c);
        run.exportLine(cells);
        LOCALTOT.add(entry);
        TOT.add(entry);
        lastLocality = entry.LOCALID;
        lastName = entry.localName;
    }
    // A state whose lines were all zero prints no totals: nothing of it is on the report.
    if (lastLocality) {
        LOCALTOTALSTRING = cutTo(lastName + " Totals:", 30);
        localityTotals(run);
        STATETOTALSTRING = cutTo(state.stateName + " Totals:", 30);
        run.printShaded(report["TOTALS"]);
        std::vector<std::string> cells{"", "", clip(STATETOTALSTRING), ""};
        for (auto& c : TOT.cells())
            cells.push_back(c);
        run.exportLine(cells);
        run.exportLine({});
        run.print(report["ERR:2"]);
        ERRMSG.clear();
        run.print(report["PAGEBREAK"]);
    }
    LOCALTOT = {};
    TOT = {};
}

} // namespace localquarter

void PrintLocalEndOfQuarter(Session& s)
{
    if (!quarterWagesShown(s))
        return;
    localquarter::LocalReport r(s);
    runQuarterEndReport(s, r.report, r.spec, [&](QuarterEndRun& run) { r.pass(run); });
}

} // namespace tespr
