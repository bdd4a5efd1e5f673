// The Union Labor Summary of one month-end definition: per union and union table one line per employee
// with the regular, overtime (and premium) hours and earnings of the checks behind the selected union
// transactions, the table's totals and its Fringe Liability Summary (the amount due per fringe), then the
// grand totals and the overall Fringe Liability Summary. Two passes: the union transactions are gathered
// into working lists (a check counted once per table), then the lists are printed in order.
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/unions/MonthEndUnionFigures.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

// In a namespace of its own: the folder builds as one unit.
namespace unionsummary {

using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;

constexpr int kLine = kMonthEndLine;

// The eight sums of an employee, a table or the report.
struct Figures {
    Decimal regHours, ovtHours, premHours, regEarnings, ovtEarnings, premEarnings, totalHours, totalEarnings;
    void add(const Figures& o)
    {
        regHours += o.regHours;
        ovtHours += o.ovtHours;
        premHours += o.premHours;
        regEarnings += o.regEarnings;
        ovtEarnings += o.ovtEarnings;
        premEarnings += o.premEarnings;
        totalHours += o.totalHours;
        totalEarnings += o.totalEarnings;
    }
};

std::string amount(const Decimal& v) { return trim(format(v, "@n-19.2")); }

class UnionSummaryReport {
public:
    explicit UnionSummaryReport(Session& s) : s_(s), r_(report::Paper::letter(), Rect{250, 250, 8000, 10500})
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    void prepare(ReportFrame& f);
    void gather(ReportFrame& f);
    void printUnions(ReportFrame& f);
    void printTable(ReportFrame& f, UShort table);
    std::vector<std::string> figureCells(const Figures& v) const;
    std::string fringeName(const std::string& fringeId);
    void buildBands();

    Session& s_;
    report::Report r_;
    PRLIMITS d_{};
    bool premium_ = false;
    std::string companyName_;
    Date runDate_;
    Time runTime_;

    // The working lists.
    std::set<long> UNQ;
    std::set<std::pair<long, UShort>> TBQ;                             // union, table
    std::map<std::pair<UShort, UShort>, std::string> EMQ;              // table, employee -> sort name
    std::map<std::pair<ULong, UShort>, std::pair<UShort, TableWages>> TQ;   // check, table -> employee, pay
    std::map<std::pair<UShort, std::string>, Decimal> LBQ;             // table, fringe id (as text)
    std::map<std::string, Decimal> GLQ;

    // What the bands print.
    std::string UNIONNAME, TABLENAME, employeeNumber_, employeeName_, fringeName_, tableLabel_;
    Long ssn_ = 0;
    Figures employee_, table_, grand_;
    Decimal fringeAmount_, tableDue_, overallDue_;
};

void UnionSummaryReport::run()
{
    runDate_ = s_.clock().today();
    runTime_ = s_.clock().clock();
    premium_ = tracksPremium(s_);
    buildBands();
    runMonthEndReport(s_, r_, "Union Labor Summary", [this](ReportFrame& f, PRLIMITS& d) {
        d_ = d;
        prepare(f);
        gather(f);
        if (f.cancelled())
            return;
        printUnions(f);
    });
}

void UnionSummaryReport::prepare(ReportFrame& f)
{
    for (auto& c : r_["HEADER"].controls()) {
        if (c.name.starts_with("?REGULARGROUP"))
            c.hidden = premium_;
        if (c.name.starts_with("?PREMIUMGROUP"))
            c.hidden = !premium_;
    }
    if (clip(d_.ORIENTATION.view()) == "L")
        report::turnToLandscape(r_);
    std::vector<std::vector<std::string>> headings;
    if (premium_)
        headings = {{"Employee Information", "", "", "Regular", "", "Overtime", "", "Premium", "", "Total"},
                    {"ID", "Name", "SSN", "Hours", "Earnings", "Hours", "Earnings", "Hours", "Earnings", "Hours", "Earnings"}};
    else
        headings = {{"Employee Information", "", "", "Regular", "", "Overtime", "", "Total"},
                    {"ID", "Name", "SSN", "Hours", "Earnings", "Hours", "Earnings", "Hours", "Earnings"}};
    companyName_ = startMonthEndExport(s_, f, d_, MonthEndReport::Summary, "Union Labor Summary", headings);
}

void UnionSummaryReport::gather(ReportFrame& f)
{
    const MonthEndSelection selection(s_, d_, MonthEndReport::Summary);
    f.expect(static_cast<long long>(records<PRUNTRAN>(s_)));
    for (auto& u : walk<PRUNTRAN>(s_, PRUNTR::KEYTRANSUNIONFRINGE)) {
        f.record();
        if (f.cancelled())
            return;
        const UnionTransactionRows rows = rowsOfUnionTransaction(s_, u);
        if (!selection.passes(u, rows))
            continue;
        UNQ.insert(rows.unionNumber);
        TBQ.insert({rows.unionNumber, u.UnionID});
        const PREMP& e = rows.employee;
        EMQ.try_emplace({u.UnionID, u.EMPLOYEEID},
                        padTo(e.LastName.view(), 20) + padTo(e.FirstName.view(), 20) + padTo(e.Middle.view(), 20));
        const std::string fringe = padTo(u.FringeID.view(), 5);
        LBQ[{u.UnionID, fringe}] += u.AMOUNT;
        GLQ[fringe] += u.AMOUNT;
        // A check's pay on a table, counted once however many of its fringes are selected; a missing check
        // has none.
        if (!TQ.contains({u.TRANSID, u.UnionID}))
            TQ[{u.TRANSID, u.UnionID}] = {u.EMPLOYEEID, rows.checkFound ? tableWages(s_, u.TRANSID, u.UnionID, premium_, false)
                                                                       : TableWages{}};
    }
}

std::string UnionSummaryReport::fringeName(const std::string& fringeId)
{
    Alias<PRFRINGE> fr(s_);
    const std::string id = trim(fringeId);
    if (!numeric(id) || id.empty() || val(id).sign() < 0)
        return "Not Found";
    fr.FRINGEID = static_cast<ULong>(val(id).toInt());
    return get(fr, PRF::KEYFRINGEID) == err::None ? clip(fr.Description.view()) : std::string("Not Found");
}

std::vector<std::string> UnionSummaryReport::figureCells(const Figures& v) const
{
    std::vector<std::string> cells{amount(v.regHours), amount(v.regEarnings), amount(v.ovtHours), amount(v.ovtEarnings)};
    if (premium_)
        cells.insert(cells.end(), {amount(v.premHours), amount(v.premEarnings)});
    cells.insert(cells.end(), {amount(v.totalHours), amount(v.totalEarnings)});
    return cells;
}

void UnionSummaryReport::printTable(ReportFrame& f, UShort table)
{
    Alias<PRUNTABL> t(s_);
    t.TABLEID = table;
    TABLENAME = "Table: " + std::to_string(table) +
                (get(t, PRUT::KEYTABLEID) == err::None ? " " + clip(t.Description.view()) : std::string(" Not Found"));
    f.print(r_["TABLEHEADER"]);
    f.exportLine({clip(TABLENAME)});

    std::vector<std::pair<std::string, UShort>> employees;   // sort name (when by name), number
    const bool byName = clip(d_.REPORTBASEDON.view()) == "A";
    for (const auto& [at, sortName] : EMQ)
        if (at.first == table)
            employees.emplace_back(byName ? sortName : std::string(), at.second);
    std::sort(employees.begin(), employees.end());
    auto& detail = r_[premium_ ? "PREMIUMTABLEDETAIL" : "TABLEDETAIL"];
    for (const auto& [sortName, id] : employees) {
        if (f.cancelled())
            return;
        Alias<PREMP> e(s_);
        e.EmployeeID = id;
        const bool found = get(e, PRE::KEYEMPLOYEEID) == err::None;
        employeeNumber_ = std::to_string(id);
        employeeName_ = found ? clip(e.FullName.view()) : std::string("Not Found");
        ssn_ = found ? e.SSN : 0;
        employee_ = {};
        for (const auto& [check, pay] : TQ) {
            if (check.second != table || pay.first != id)
                continue;
            const TableWages& w = pay.second;
            employee_.regHours += w.regHours;
            employee_.ovtHours += w.ovtHours;
            employee_.premHours += w.premHours;
            employee_.regEarnings += w.regEarnings;
            employee_.ovtEarnings += w.ovtEarnings;
            employee_.premEarnings += w.premEarnings;
        }
        employee_.totalHours = employee_.regHours + employee_.ovtHours + employee_.premHours;
        employee_.totalEarnings = employee_.regEarnings + employee_.ovtEarnings + employee_.premEarnings;
        table_.add(employee_);
        f.print(detail);
        std::vector<std::string> cells{employeeNumber_, employeeName_,
                                       ssn_ == 0 ? std::string() : trim(format(static_cast<long long>(ssn_), "@p###-##-####p"))};
        const auto figures = figureCells(employee_);
        cells.insert(cells.end(), figures.begin(), figures.end());
        f.exportLine(cells);
    }
    f.print(r_[premium_ ? "PREMIUMTABLETOTAL" : "TABLETOTAL"]);
    std::vector<std::string> cells{"", tableLabel_, ""};
    const auto figures = figureCells(table_);
    cells.insert(cells.end(), figures.begin(), figures.end());
    f.exportLine(cells);
    f.print(r_["SPACE"]);
    f.exportLine({});
    f.print(r_["LIABSUMHDR"]);
    f.exportLine({"", "Fringe Liability Summary"});
    f.exportLine({"", "Fringe Name", "Amount Due"});
    tableDue_ = Decimal();
    for (const auto& [at, due] : LBQ) {
        if (at.first != table)
            continue;
        fringeName_ = fringeName(at.second);
        fringeAmount_ = due;
        f.print(r_["LIABSUMDET"]);
        f.exportLine({"", fringeName_, amount(due)});
        tableDue_ += due;
    }
    f.print(r_["LIABSUMFTR"]);
    f.exportLine({"", "Total:", amount(tableDue_)});
    f.exportLine({});
    f.exportLine({});
    f.newPage();
    grand_.add(table_);
    table_ = {};
}

void UnionSummaryReport::printUnions(ReportFrame& f)
{
    for (long number : UNQ) {
        if (f.cancelled())
            return;
        Alias<PRUNHD> u(s_);
        u.UNIONID = static_cast<UShort>(number);
        const bool found = number > 0 && number <= 65535 && get(u, PRUH::KEYUNIONID) == err::None;
        UNIONNAME = found ? "Union: " + std::to_string(number) + " " + clip(u.Description.view()) : "Union: Not Found";
        f.exportLine({clip(UNIONNAME)});
        for (const auto& [unionId, table] : TBQ)
            if (unionId == number)
                printTable(f, table);
    }
    UNIONNAME.clear();
    f.print(r_[premium_ ? "PREMIUMGRANDTOTALS" : "GRANDTOTALS"]);
    std::vector<std::string> cells{"", "Grand Totals", ""};
    const auto figures = figureCells(grand_);
    cells.insert(cells.end(), figures.begin(), figures.end());
    f.exportLine(cells);
    f.exportLine({});
    f.exportLine({"", "Fringe Liability Summary"});
    f.exportLine({"", "Fringe Name", "Amount Due"});
    overallDue_ = Decimal();
    for (const auto& [fringe, due] : GLQ) {
        fringeName_ = fringeName(fringe);
        fringeAmount_ = due;
        f.print(r_["LIABTOTDET"]);
        f.exportLine({"", fringeName_, amount(due)});
        overallDue_ += due;
    }
    f.print(r_["LIABTOTFTR"]);
    f.exportLine({"", "Total:", amount(overallDue_)});
    f.exportLine({});
    f.exportLine({});
}

void UnionSummaryReport::buildBands()
{
    // ID, name, SSN, then hours and earnings per class and the totals.
    const int pairs = premium_ ? 4 : 3;
    const int figureX = 2900, pairWidth = (8000 - figureX) / pairs;
    auto figure = [&](int pair, bool earnings, int y) {
        return Rect{figureX + pair * pairWidth + (earnings ? pairWidth / 2 : 0), y, pairWidth / 2 - 20, kLine};
    };
    const char* hoursPicture = premium_ ? "@n-11.2" : "@n-15.2";
    const char* earningsPicture = premium_ ? "@n-13.2" : "@n-15.2";

    const int caption = 570, second = caption + kLine, rule = second + kLine + 30;
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, rule + 60);
    header.box(Rect{0, 0, 8000, rule + 50}, std::nullopt, false).name = "?HEADERSHADING";
    monthEndPageTop(header, "Union Labor Summary", companyName_, runDate_, runTime_, UNIONNAME);
    for (const char* group : {"?REGULARGROUP", "?PREMIUMGROUP"}) {
        const bool withPremium = std::string(group) == "?PREMIUMGROUP";
        const int groupPairs = withPremium ? 4 : 3;
        const int width = (8000 - figureX) / groupPairs;
        std::vector<const char*> classes{"Regular", "Overtime"};
        if (withPremium)
            classes.push_back("Premium");
        classes.push_back("Total");
        const std::string g = group;
        header.text(g + ":Employee", Rect{0, caption, 2880, kLine}, std::string("Employee"), Align::Center);
        header.text(g + ":ID", Rect{0, second, 500, kLine}, std::string("ID"));
        header.text(g + ":Name", Rect{520, second, 1700, kLine}, std::string("Name"));
        header.text(g + ":SSN", Rect{2240, second, 640, kLine}, std::string("SSN"));
        for (int k = 0; k < groupPairs; ++k) {
            header.text(g + ":Class" + std::to_string(k), Rect{figureX + k * width, caption, width - 20, kLine},
                        std::string(classes[std::size_t(k)]), Align::Center);
            header.text(g + ":Hours" + std::to_string(k), Rect{figureX + k * width, second, width / 2 - 20, kLine},
                        std::string("Hours"), Align::Right);
            header.text(g + ":Earnings" + std::to_string(k),
                        Rect{figureX + k * width + width / 2, second, width / 2 - 20, kLine}, std::string("Earnings"),
                        Align::Right);
        }
    }
    header.line(0, rule, 8000, rule);

    auto& tableHeader = r_.addBand("TABLEHEADER", BandKind::Detail, kLine + 40);
    tableHeader.text("?TABLENAME", Rect{0, 20, 8000, kLine}, [this] { return TABLENAME; }).font.bold = true;

    auto figuresOf = [&](report::Band& band, Figures& v, int y) {
        const Decimal* classes[][2] = {{&v.regHours, &v.regEarnings}, {&v.ovtHours, &v.ovtEarnings},
                                       {&v.premHours, &v.premEarnings}, {&v.totalHours, &v.totalEarnings}};
        int pair = 0;
        for (int k = 0; k < 4; ++k) {
            if (k == 2 && !premium_)
                continue;
            band.text("?Hours" + std::to_string(k), figure(pair, false, y), *classes[k][0], hoursPicture, Align::Right);
            band.text("?Earnings" + std::to_string(k), figure(pair, true, y), *classes[k][1], earningsPicture, Align::Right);
            ++pair;
        }
    };
    auto& detail = r_.addBand(premium_ ? "PREMIUMTABLEDETAIL" : "TABLEDETAIL", BandKind::Detail, kLine);
    detail.text("?EMPLOYEEID", Rect{0, 0, 500, kLine}, [this] { return employeeNumber_; });
    detail.text("?PRE:FULLNAME", Rect{520, 0, 1700, kLine}, [this] { return cutTo(employeeName_, 30); });
    detail.text("?PRE:SSN", Rect{2240, 0, 640, kLine},
                [this] { return ssn_ == 0 ? std::string() : format(static_cast<long long>(ssn_), "@p###-##-####p"); });
    figuresOf(detail, employee_, 0);

    auto& total = r_.addBand(premium_ ? "PREMIUMTABLETOTAL" : "TABLETOTAL", BandKind::Detail, kLine + 60);
    total.line(figureX, 20, 8000, 20);
    total.text("?TABLETOTALLABEL", Rect{0, 40, 2880, kLine}, [this] { return tableLabel_; });
    figuresOf(total, table_, 40);

    r_.addBand("SPACE", BandKind::Detail, kLine);
    for (const bool overall : {false, true}) {
        if (!overall) {
            auto& head = r_.addBand("LIABSUMHDR", BandKind::Detail, 3 * kLine + 40);
            head.text("?LIABTITLE", Rect{520, 0, 3000, kLine}, std::string("Fringe Liability Summary")).font.bold = true;
            head.text("?FRINGEPROMPT", Rect{520, kLine, 1700, kLine}, std::string("Fringe"));
            head.text("?FRINGEPROMPT:2", Rect{520, 2 * kLine, 1700, kLine}, std::string("Name"));
            head.text("?DUEPROMPT", Rect{2240, kLine, 900, kLine}, std::string("Amount"), Align::Right);
            head.text("?DUEPROMPT:2", Rect{2240, 2 * kLine, 900, kLine}, std::string("Due"), Align::Right);
            head.line(520, 3 * kLine + 20, 3140, 3 * kLine + 20);
        }
        auto& line = r_.addBand(overall ? "LIABTOTDET" : "LIABSUMDET", BandKind::Detail, kLine);
        line.text("?PRF:DESCRIPTION", Rect{520, 0, 1700, kLine}, [this] { return cutTo(fringeName_, 20); });
        line.text("?AMOUNT", Rect{2240, 0, 900, kLine}, fringeAmount_, "@n-15.2", Align::Right);
        auto& foot = r_.addBand(overall ? "LIABTOTFTR" : "LIABSUMFTR", BandKind::Detail, kLine + 60);
        foot.line(2240, 20, 3140, 20);
        foot.text("?TOTALPROMPT", Rect{520, 40, 1700, kLine}, std::string("Total:"));
        foot.text("?TOTALDUE", Rect{2240, 40, 900, kLine}, overall ? overallDue_ : tableDue_, "@n-15.2", Align::Right);
    }
    auto& grand = r_.addBand(premium_ ? "PREMIUMGRANDTOTALS" : "GRANDTOTALS", BandKind::Detail, 5 * kLine + 80);
    grand.line(figureX, 20, 8000, 20);
    grand.text("?GRANDLABEL", Rect{0, 40, 2880, kLine}, std::string("Grand Totals")).font.bold = true;
    figuresOf(grand, grand_, 40);
    grand.text("?LIABTITLE", Rect{520, 2 * kLine + 40, 3000, kLine}, std::string("Fringe Liability Summary")).font.bold = true;
    grand.text("?FRINGEPROMPT", Rect{520, 3 * kLine + 40, 1700, kLine}, std::string("Fringe"));
    grand.text("?FRINGEPROMPT:2", Rect{520, 4 * kLine + 40, 1700, kLine}, std::string("Name"));
    grand.text("?DUEPROMPT", Rect{2240, 3 * kLine + 40, 900, kLine}, std::string("Amount"), Align::Right);
    grand.text("?DUEPROMPT:2", Rect{2240, 4 * kLine + 40, 900, kLine}, std::string("Due"), Align::Right);

    monthEndFooter(s_, r_);
}

} // namespace unionsummary

void PrintPRUnionSummary(Session& s) { unionsummary::UnionSummaryReport(s).run(); }

} // namespace tespr
