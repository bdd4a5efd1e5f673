// The Union Detail Report of one month-end definition: for every union, union table, employee and fringe
// the hours, rates and earnings of the checks behind the union transactions and the contributions they
// recorded, with totals per fringe, employee, table, union and for the report. Two passes: the selected
// union transactions are gathered into report lines, then the lines are sorted and printed, each band
// with its tab-separated export line. Above the fringe level hours and earnings are counted once a check.
#include <algorithm>
#include <initializer_list>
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
namespace uniondetail {

using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;

constexpr int kLine = kMonthEndLine;

// One report line (FRQ): a union, table, employee, fringe, craft and the check's rates.
struct Line {
    // Held wider than the 16-bit key of the union file; startUnion checks the range before it
    // looks the number up.
    long unionId = 0;
    UShort tableId = 0, employeeId = 0;
    // sortName is used for ordering alone. idName and fringeLabel are ready-cut display texts,
    // while fringeId stays the raw id that grouping and lookups rely on.
    std::string sortName, idName, fringeId, fringeLabel, craft;
    Long ssn = 0;
    double regRate = 0, ovtRate = 0, premRate = 0;
    Decimal regHours, regEarnings, ovtHours, ovtEarnings, premHours, premEarnings, amount;
};
using LineKey = std::tuple<long, UShort, UShort, std::string, std::string, double, double, double>;

// One selected union transaction (TQ): its check, with the transaction's hours and the check's wages on the table.
struct Counted {
    // The check's TRANSID. Several entries share it when one check has more than one union
    // transaction, and countChecks uses it to take the check once.
    ULong trans = 0;
    UShort tableId = 0, employeeId = 0;
    Decimal regHours, ovtHours, premHours, earnings;
};

// Running figures of one total level. Contributions are added line by line in printLines for every
// level, but hours and earnings reach the levels above the fringe through countChecks and
// carryHours.
struct Totals {
    std::string label;
    Decimal reg, ovt, prem, earnings, contribution;
    // Leaves the label alone, as each close method sets a new one before it prints.
    void clearFigures() { reg = ovt = prem = earnings = contribution = Decimal(); }
    // Hours and earnings counted a check once below, carried up to the totals above.
    void carryHours(std::initializer_list<Totals*> above) const
    {
        for (Totals* t : above) {
            t->reg += reg;
            t->ovt += ovt;
            t->prem += prem;
            t->earnings += earnings;
        }
    }
};

std::string hours(const Decimal& v) { return trim(format(v, "@n-19.2")); }
std::string rateText(double v) { return trim(format(v, "@n6.2")); }
// Zero gives an empty text. printLines depends on this: it sets the number to 0 to blank it on a
// repeated employee.
std::string ssnText(Long ssn) { return ssn == 0 ? std::string() : trim(format(static_cast<long long>(ssn), "@p###-##-####p")); }

// A label and a number in brackets that together fit `width` characters.
std::string labelled(const std::string& text, const std::string& number, std::size_t width)
{
    // The number is kept whole and the text gives way: with width 30 and number 1234 the tail
    // takes 7 characters and the text is cut to 23. A tail longer than the width leaves no room
    // for text, and the result then exceeds the width.
    const std::string tail = " (" + number + ")";
    const std::size_t room = width > len(tail) ? width - len(tail) : 0;
    return clip(cutTo(text, room)) + tail;
}

class UnionDetailReport {
public:
    // The area is 8000 wide, the same width that the column tables, the shading box and the rules
    // in buildBands are laid out for.
    explicit UnionDetailReport(Session& s) : s_(s), r_(report::Paper::letter(), Rect{250, 250, 8000, 10500})
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    void prepare(ReportFrame& f);
    void gather(ReportFrame& f);
    void accumulate(const PRUNTRAN& u, const UnionTransactionRows& rows);
    void printLines(ReportFrame& f);
    void closeFringe(ReportFrame& f);
    void closeEmployee(ReportFrame& f);
    void closeTable(ReportFrame& f, const Line* next);
    void closeUnion(ReportFrame& f, const Line* next);
    void startUnion(ReportFrame& f, const Line& l);
    void startTable(ReportFrame& f, const Line& l);
    void blankLine(ReportFrame& f);
    void countChecks(Totals& into, UShort table, std::optional<UShort> employee);
    void printTotals(ReportFrame& f, const char* band, const Totals& t);
    void buildBands();
    std::vector<std::string> headingLine() const;
    std::vector<std::string> columnLine() const;
    std::string fringeName(const std::string& fringeId, bool* found = nullptr);

    bool byEmployee() const { return byEmployee_; }
    const char* bandName(const char* regular) const;

    Session& s_;
    report::Report r_;
    PRLIMITS d_{};
    // premium_ is fixed at the start of run and decides which bands exist. byEmployee_ and byName_
    // come from the definition, so they hold their real values only after prepare.
    bool premium_ = false, byEmployee_ = true, byName_ = false;
    std::string companyName_;
    Date runDate_;
    Time runTime_;
    // Filled by gather and left unchanged while printing, because printLines works with pointers
    // into this map.
    std::map<LineKey, Line> lines_;
    // One entry for each selected transaction, duplicates of a check included; countChecks removes
    // them for the group it totals.
    std::vector<Counted> counted_;
    Line shown_;                     // the line the detail band prints, its labels blanked as the group says
    Decimal TOTALEARNINGS;
    // Read when the page header and the table header print, so each must be set before its band is
    // printed.
    std::string UNIONNAME, TABLENAME;
    // Each level is cleared after its total prints, except grand_, which gathers for the whole
    // run, and employee_, which is only printed and cleared in the employee grouping.
    Totals fringe_, employee_, table_, union_, grand_{"Grand Totals"};
};

const char* UnionDetailReport::bandName(const char* regular) const
{
    // The keys are the five total bands; at() throws for any other name, so a new total band needs
    // an entry here before the premium layout can use it.
    static const std::map<std::string, std::string> premiumOf = {
        {"FRINGETOTAL", "PREMIUMFRINGETOTAL"}, {"EMPLOYEETOTAL", "PREMIUMEMPLOYEETOTAL"},
        {"TABLETOTAL", "PREMIUMTABLETOTAL"},   {"UNIONTOTAL", "PREMIUMUNIONTOTAL"},
        {"GRANDTOTALS", "PREMIUMGRANDTOTALS"}};
    return premium_ ? premiumOf.at(regular).c_str() : regular;
}

void UnionDetailReport::run()
{
    runDate_ = s_.clock().today();
    runTime_ = s_.clock().clock();
    // Must come before buildBands, which takes the number of hour classes, the column widths and
    // the band names from it.
    premium_ = tracksPremium(s_);
    // The layout follows the definition, which is only known in the run: the bands of both groupings are
    // made now and the run shows the one it needs.
    buildBands();
    runMonthEndReport(s_, r_, "Union Detail Report", [this](ReportFrame& f, PRLIMITS& d) {
        d_ = d;
        prepare(f);
        gather(f);
        // A cancelled gather leaves the lines half filled, so nothing is printed from them.
        if (f.cancelled())
            return;
        printLines(f);
    });
}

void UnionDetailReport::prepare(ReportFrame& f)
{
    // The default goes into d_, the copy from which the export and the selection are set up
    // afterwards.
    if (clip(d_.Groups.view()).empty())
        d_.Groups = "Period End Date";
    // Only "E" groups by employee; any other value, blank included, groups by fringe. In the same
    // way only "A" sorts employees by name, and anything else sorts them by number.
    byEmployee_ = clip(d_.PRINTORDER.view()) == "E";
    byName_ = clip(d_.REPORTBASEDON.view()) == "A";
    // Control names begin with their group, so the prefix finds all headings of a layout.
    // buildBands makes just the two groups that fit premium_; the other two names match no
    // control, and of the two that exist the one for the chosen grouping stays visible.
    for (const char* group : {"?EMPLOYEEREGULARGROUP", "?EMPLOYEEPREMIUMGROUP", "?FRINGEREGULARGROUP", "?FRINGEPREMIUMGROUP"}) {
        const std::string g = group;
        const bool shown = (g.find("EMPLOYEE") != std::string::npos) == byEmployee_ &&
                           (g.find("PREMIUM") != std::string::npos) == premium_;
        for (auto& c : r_["HEADER"].controls())
            if (c.name.starts_with(g))
                c.hidden = !shown;
    }
    if (clip(d_.ORIENTATION.view()) == "L")
        report::turnToLandscape(r_);
    // Comes last because columnLine orders its captions by byEmployee_, which must be settled by
    // now.
    companyName_ = startMonthEndExport(s_, f, d_, MonthEndReport::Detail, "Union Detail Report", {headingLine(), columnLine()});
}

std::vector<std::string> UnionDetailReport::headingLine() const
{
    // Each class caption stands over the Rate cell of its class, at cells 4, 7 and, with premium,
    // 10. The row has 12 cells, or 15 with premium, the same as columnLine and the detail lines.
    if (premium_)
        return {"", "", "", "", "Regular", "", "", "Overtime", "", "", "Premium", "", "", "Total", "Union"};
    return {"", "", "", "", "Regular", "", "", "Overtime", "", "", "Total", "Union"};
}

std::vector<std::string> UnionDetailReport::columnLine() const
{
    std::vector<std::string> out = byEmployee_ ? std::vector<std::string>{"Employee Name", "SSN", "Fringe Name", "Craft"}
                                               : std::vector<std::string>{"Fringe Name", "Craft", "Employee Name", "SSN"};
    // Each hour class adds three cells, so the full row is 4 + 2 * 3 + 2 = 12 cells, or 4 + 3 * 3
    // + 2 = 15 with premium.
    for (int i = 0; i < (premium_ ? 3 : 2); ++i)
        out.insert(out.end(), {"Rate", "Hours", "Earnings"});
    out.insert(out.end(), {"Earnings", "Contributions"});
    return out;
}

void UnionDetailReport::gather(ReportFrame& f)
{
    const MonthEndSelection selection(s_, d_, MonthEndReport::Detail);
    // The expected count is the whole file, and each record read is reported before the selection
    // is tested, so progress follows the reading and not the number of lines found.
    f.expect(static_cast<long long>(records<PRUNTRAN>(s_)));
    Alias<PRUNTRAN> u(s_);
    setStored(On<PRUNTRAN>(u));
    while (next(u) == err::None) {
        f.record();
        if (f.cancelled())
            return;
        const UnionTransactionRows rows = rowsOfUnionTransaction(s_, u);
        if (selection.passes(u, rows))
            accumulate(u, rows);
    }
}

// Transactions carry the fringe id as text while the fringe file is keyed by number. Blank,
// non-numeric and negative ids are never looked up and count as not found. The found flag lets a
// caller tell a missing fringe from one whose description is blank.
std::string UnionDetailReport::fringeName(const std::string& fringeId, bool* found)
{
    Alias<PRFRINGE> fr(s_);
    const std::string id = trim(fringeId);
    const bool number = numeric(id) && !id.empty() && val(id).sign() >= 0;
    fr.FRINGEID = number ? static_cast<ULong>(val(id).toInt()) : 0;
    const bool ok = number && get(fr, PRF::KEYFRINGEID) == err::None;
    if (found)
        *found = ok;
    return ok ? clip(fr.Description.view()) : std::string();
}

void UnionDetailReport::accumulate(const PRUNTRAN& u, const UnionTransactionRows& rows)
{
    // A transaction whose check is missing has no rates and no wages: it shows its contribution alone.
    const CheckRates rates = rows.checkFound ? checkRates(rows.check) : CheckRates{};
    const std::string fringeId = clip(u.FringeID.view()), craft = clip(u.CertifiedCraft.view());
    // Transactions that agree in the whole key merge into one line: two checks at 25.00 and 37.50
    // add up, while one at 26.00 starts a new line. Without premium tracking the premium rate is
    // zero in the key, so checks that differ in that rate alone still share a line.
    const LineKey key{rows.unionNumber, u.UnionID, u.EMPLOYEEID, fringeId, craft, rates.regular, rates.overtime,
                      premium_ ? rates.premium : 0.0};
    auto [at, made] = lines_.try_emplace(key);
    Line& l = at->second;
    // Labels, rates and the fringe lookup are needed once for each key; later transactions only
    // add to the figures.
    if (made) {
        l.unionId = rows.unionNumber;
        l.tableId = u.UnionID;
        l.employeeId = u.EMPLOYEEID;
        l.fringeId = fringeId;
        l.craft = craft;
        l.regRate = rates.regular;
        l.ovtRate = rates.overtime;
        l.premRate = premium_ ? rates.premium : 0.0;
        const PREMP& e = rows.employee;
        // Each part is padded so that names compare part by part. LI, ZOE sorts before LIN, ADA,
        // whereas the unpadded LIZOE would sort after LINADA.
        l.sortName = padTo(e.LastName.view(), 20) + padTo(e.FirstName.view(), 20) + padTo(e.Middle.view(), 20);
        // The widths 25 and 30 here, and 15 and 20 for the fringe, go with the narrower text
        // columns of the premium layout.
        l.idName = labelled(rows.employeeFound ? std::string(e.FullName.view()) : std::string("Not Found"),
                            std::to_string(u.EMPLOYEEID), premium_ ? 25 : 30);
        l.ssn = rows.employeeFound ? e.SSN : 0;
        bool known = false;
        const std::string name = fringeName(fringeId, &known);
        l.fringeLabel = labelled(known ? name : std::string(), fringeId, premium_ ? 15 : 20);
    }
    TableWages w;
    // The check's wages on the table are added for each of its transactions, so a check with two
    // fringes puts its full hours on both lines. That is right for a line and a fringe total, and
    // it is why the higher totals are not summed from lines.
    if (rows.checkFound)
        w = tableWages(s_, u.TRANSID, u.UnionID, premium_, true);
    l.regHours += w.regHours;
    l.regEarnings += w.regEarnings;
    l.ovtHours += w.ovtHours;
    l.ovtEarnings += w.ovtEarnings;
    l.premHours += w.premHours;
    l.premEarnings += w.premEarnings;
    l.amount += u.AMOUNT;
    // Without premium tracking, premium hours are counted as overtime: 5 overtime and 2 premium
    // hours give 7 and 0. With tracking they stay 5 and 2.
    counted_.push_back({u.TRANSID, u.UnionID, u.EMPLOYEEID, u.REGULARHOURS,
                        premium_ ? Decimal(u.OVERTIMEHOURS) : Decimal(u.OVERTIMEHOURS) + u.PREMIUMHOURS,
                        premium_ ? Decimal(u.PREMIUMHOURS) : Decimal(), w.earnings()});
}

// Adds the hours and earnings of each check in a table once, for one employee or, without one, for
// the whole table. A check of 40 hours with two fringes has two entries; the first adds 40 and the
// second is skipped, so the employee gets 40 although each of the two fringe totals shows 40.
void UnionDetailReport::countChecks(Totals& into, UShort table, std::optional<UShort> employee)
{
    std::set<ULong> taken;   // TRQ
    for (const Counted& c : counted_) {
        // The insert comes last in the condition, so a check is marked as taken only by an entry
        // that belongs to the group.
        if (c.tableId != table || (employee && c.employeeId != *employee) || !taken.insert(c.trans).second)
            continue;
        into.reg += c.regHours;
        into.ovt += c.ovtHours;
        into.prem += c.premHours;
        into.earnings += c.earnings;
    }
}

void UnionDetailReport::printTotals(ReportFrame& f, const char* band, const Totals& t)
{
    auto& b = r_[bandName(band)];
    auto* label = b.control("?TOTALLABEL");
    label->text = t.label;
    auto set = [&b](const char* name, const Decimal& v) {
        // The premium hours control exists only in the premium layout, so a control that is not
        // there is passed over.
        if (auto* c = b.control(name))
            c->text = format(v, "@n-15.2");
    };
    set("?TOTALREGHOURS", t.reg);
    set("?TOTALOVTHOURS", t.ovt);
    set("?TOTALPREMHOURS", t.prem);
    set("?TOTALEARNINGS", t.earnings);
    set("?TOTALCONTRIBUTION", t.contribution);
    f.print(b);
    // The blanks put the hours at cells 5, 8 and 11, under the Hours captions, and the last two
    // figures under total earnings and contributions.
    std::vector<std::string> cells{"", "", t.label, "", "", hours(t.reg), "", "", hours(t.ovt)};
    if (premium_)
        cells.insert(cells.end(), {"", "", hours(t.prem)});
    cells.insert(cells.end(), {"", hours(t.earnings), hours(t.contribution)});
    f.exportLine(cells);
}

void UnionDetailReport::blankLine(ReportFrame& f)
{
    f.print(r_["SPACE"]);
    f.exportLine({});
}

// Nothing is printed here: the page header shows UNIONNAME, and only the export gets a line of its
// own.
void UnionDetailReport::startUnion(ReportFrame& f, const Line& l)
{
    Alias<PRUNHD> u(s_);
    u.UNIONID = static_cast<UShort>(l.unionId);
    // The range test guards the narrowing above it. Union 70000 would become 4464 in the key and
    // could find another union's name; here the lookup is skipped and the heading reads "Union:
    // 70000 Not Found".
    const bool found = l.unionId > 0 && l.unionId <= 65535 && get(u, PRUH::KEYUNIONID) == err::None;
    UNIONNAME = "Union: " + std::to_string(l.unionId) + (found ? " " + clip(u.Description.view()) : " Not Found");
    f.exportLine({clip(UNIONNAME)});
}

void UnionDetailReport::startTable(ReportFrame& f, const Line& l)
{
    Alias<PRUNTABL> t(s_);
    t.TABLEID = l.tableId;
    const bool found = get(t, PRUT::KEYTABLEID) == err::None;
    TABLENAME = "Table: " + std::to_string(l.tableId) + (found ? " " + clip(t.Description.view()) : " Not Found");
    f.print(r_["TABLEHEADER"]);
    f.exportLine({clip(TABLENAME)});
}

// Like the other close methods, this runs before shown_ takes the new line, so shown_ still
// describes the group that is ending.
void UnionDetailReport::closeFringe(ReportFrame& f)
{
    bool known = false;
    // Looked up again from the id because fringeLabel is cut to the column width and is blank when
    // the last line repeated its fringe.
    const std::string name = fringeName(shown_.fringeId, &known);
    fringe_.label = known ? name + " Totals:" : "Fringe Totals:";
    printTotals(f, "FRINGETOTAL", fringe_);
    fringe_.clearFigures();
}

void UnionDetailReport::closeEmployee(ReportFrame& f)
{
    // employee_ already holds its contributions from printLines; its hours and earnings are
    // counted only now. They must be carried up before clearFigures, since this is how the table,
    // union and grand totals get theirs in the employee grouping.
    countChecks(employee_, shown_.tableId, shown_.employeeId);
    employee_.carryHours({&table_, &union_, &grand_});
    employee_.label = "Employee (" + std::to_string(shown_.employeeId) + ") Totals:";
    printTotals(f, "EMPLOYEETOTAL", employee_);
    employee_.clearFigures();
}

void UnionDetailReport::closeTable(ReportFrame& f, const Line* next)
{
    // In the fringe grouping an employee's lines are scattered over the fringes and closeEmployee
    // never runs, so the checks are counted here for the whole table. Doing this in the employee
    // grouping as well would double the hours above.
    if (!byEmployee()) {
        Totals checks;
        countChecks(checks, shown_.tableId, std::nullopt);
        checks.carryHours({&table_, &union_, &grand_});
    }
    table_.label = "Table " + std::to_string(shown_.tableId) + " Totals:";
    printTotals(f, "TABLETOTAL", table_);
    table_.clearFigures();
    // Only a further table of the same union is opened here. For another union closeUnion opens
    // the table, after the page break and the union heading.
    if (next && next->unionId == shown_.unionId) {
        blankLine(f);
        startTable(f, *next);
    }
}

void UnionDetailReport::closeUnion(ReportFrame& f, const Line* next)
{
    union_.label = "Union " + std::to_string(shown_.unionId) + " Totals:";
    printTotals(f, "UNIONTOTAL", union_);
    union_.clearFigures();
    UNIONNAME.clear();
    f.newPage();
    f.exportLine({});
    f.exportLine({});
    if (next) {
        // Two further blank export lines separate the unions; after the last union they are left
        // out.
        f.exportLine({});
        f.exportLine({});
        startUnion(f, *next);
        startTable(f, *next);
    }
}

void UnionDetailReport::printLines(ReportFrame& f)
{
    // With nothing selected there are no bands to print, not even grand totals, and the closing
    // calls after the loop can rely on shown_ holding a real line.
    if (lines_.empty())
        return;
    std::vector<const Line*> order;
    for (const auto& [key, l] : lines_)
        order.push_back(&l);
    // Sorting by number leaves the name empty so that the id alone decides. Sorting by name uses
    // the id as tie-breaker, which keeps two employees of the same name from mixing their lines.
    auto employeeKey = [this](const Line& l) {
        return byName_ ? std::tuple(l.sortName, l.employeeId) : std::tuple(std::string(), l.employeeId);
    };
    // The order must follow the grouping, because the loop finds breaks only by comparing
    // neighbours; a group that was not contiguous would be totalled in pieces. Fringe ids compare
    // as text, so "10" comes before "9".
    std::sort(order.begin(), order.end(), [&](const Line* a, const Line* b) {
        auto rates = [](const Line& l) { return std::tuple(l.regRate, l.ovtRate, l.premRate); };
        if (byEmployee_)
            return std::tuple(a->unionId, a->tableId, employeeKey(*a), a->fringeId, a->craft, rates(*a)) <
                   std::tuple(b->unionId, b->tableId, employeeKey(*b), b->fringeId, b->craft, rates(*b));
        return std::tuple(a->unionId, a->tableId, a->fringeId, a->craft, employeeKey(*a), rates(*a)) <
               std::tuple(b->unionId, b->tableId, b->fringeId, b->craft, employeeKey(*b), rates(*b));
    });

    auto& detail = r_[premium_ ? (byEmployee_ ? "PREMIUMDETAIL" : "PREMIUMDETAILBYFRINGE")
                               : (byEmployee_ ? "DETAIL" : "DETAILBYFRINGE")];
    const Line* previous = nullptr;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (f.cancelled())
            return;
        const Line& l = *order[i];
        // A copy, so that labels can be blanked for display while l keeps the values used for
        // breaks and figures.
        Line shown = l;
        if (!previous) {
            startUnion(f, l);
            startTable(f, l);
        } else {
            // A change of union always counts as a change of table, even when the table number is
            // the same.
            const bool otherUnion = l.unionId != previous->unionId, otherTable = otherUnion || l.tableId != previous->tableId;
            const bool otherEmployee = l.employeeId != previous->employeeId, otherFringe = l.fringeId != previous->fringeId;
            if (byEmployee_) {
                if (otherTable) {
                    // Levels close from the inside out: closeEmployee carries the last employee's
                    // hours into the table and union totals, which would otherwise print without
                    // them.
                    closeFringe(f);
                    closeEmployee(f);
                    closeTable(f, &l);
                    if (otherUnion)
                        closeUnion(f, &l);
                } else if (otherEmployee) {
                    closeFringe(f);
                    closeEmployee(f);
                    blankLine(f);
                } else {
                    // The same employee as on the line above, so name and number are blanked. The
                    // fringe label goes too if the fringe repeats, and the craft only if both
                    // fringe and craft repeat.
                    shown.idName.clear();
                    shown.ssn = 0;
                    if (otherFringe) {
                        closeFringe(f);
                    } else {
                        shown.fringeLabel.clear();
                        if (l.craft == previous->craft)
                            shown.craft.clear();
                    }
                }
            } else {
                if (otherTable) {
                    closeFringe(f);
                    closeTable(f, &l);
                    if (otherUnion)
                        closeUnion(f, &l);
                } else if (otherFringe) {
                    closeFringe(f);
                } else {
                    shown.fringeLabel.clear();
                    if (l.craft == previous->craft)
                        shown.craft.clear();
                    // Within one fringe the employee is blanked when repeated; a different
                    // employee keeps the name and is set off by a blank line.
                    if (!otherEmployee) {
                        shown.idName.clear();
                        shown.ssn = 0;
                    } else {
                        blankLine(f);
                    }
                }
            }
        }
        // Must precede the print, as the band's label callbacks read shown_ at that moment, and
        // must follow the closes above, which need the previous line.
        shown_ = shown;
        shown_.fringeId = l.fringeId;
        shown_.tableId = l.tableId;
        shown_.unionId = l.unionId;
        shown_.employeeId = l.employeeId;
        TOTALEARNINGS = l.regEarnings + l.ovtEarnings + l.premEarnings;
        f.print(detail);
        // The export repeats the blanked labels of the printed line, with the two text pairs in
        // the order of the grouping.
        std::vector<std::string> who{shown.idName, ssnText(shown.ssn)}, what{shown.fringeLabel, shown.craft};
        std::vector<std::string> cells = byEmployee_ ? who : what;
        const auto& second = byEmployee_ ? what : who;
        cells.insert(cells.end(), second.begin(), second.end());
        cells.insert(cells.end(), {rateText(l.regRate), hours(l.regHours), hours(l.regEarnings), rateText(l.ovtRate),
                                   hours(l.ovtHours), hours(l.ovtEarnings)});
        if (premium_)
            cells.insert(cells.end(), {rateText(l.premRate), hours(l.premHours), hours(l.premEarnings)});
        cells.insert(cells.end(), {hours(TOTALEARNINGS), hours(l.amount)});
        f.exportLine(cells);
        // Only the fringe total takes hours and earnings from the lines. The contribution belongs
        // to the transaction and not to the check, so it can be added at every level without
        // counting anything twice.
        fringe_.reg += l.regHours;
        fringe_.ovt += l.ovtHours;
        fringe_.prem += l.premHours;
        fringe_.earnings += TOTALEARNINGS;
        for (Totals* t : {&fringe_, &employee_, &table_, &union_, &grand_})
            t->contribution += l.amount;
        previous = &l;
    }
    // The last groups have no following line to trigger their breaks, so they are closed here in
    // the same inner-to-outer order, with no next line to open.
    closeFringe(f);
    if (byEmployee_)
        closeEmployee(f);
    closeTable(f, nullptr);
    closeUnion(f, nullptr);
    grand_.label = "Grand Totals";
    auto& b = r_[bandName("GRANDTOTALS")];
    for (auto [name, v] : {std::pair{"?TOTALREGHOURS", &grand_.reg}, std::pair{"?TOTALOVTHOURS", &grand_.ovt},
                           std::pair{"?TOTALPREMHOURS", &grand_.prem}, std::pair{"?TOTALEARNINGS", &grand_.earnings},
                           std::pair{"?TOTALCONTRIBUTION", &grand_.contribution}})
        if (auto* c = b.control(name))
            c->text = format(*v, "@n-15.2");
    f.print(b);
    std::vector<std::string> cells{"", "", "Grand Totals:", "", "", hours(grand_.reg), "", "", hours(grand_.ovt)};
    if (premium_)
        cells.insert(cells.end(), {"", "", hours(grand_.prem)});
    cells.insert(cells.end(), {"", hours(grand_.earnings), hours(grand_.contribution)});
    f.exportLine(cells);
}

// ---- The bands ----

// The columns of a layout from the left: the two text pairs, then rate, hours and earnings per hour class,
// then total earnings and the contribution.
struct Column {
    int x, width;
};
// Each column starts 20 after the end of the one before: in the premium layout the second starts
// at 950 + 20 = 970. Widths and gaps come to exactly 8000 in both layouts, so widening one column
// means narrowing another.
std::vector<Column> columnsOf(bool premium)
{
    // Either layout is at most 8,000 wide with the gaps: the page area, and in landscape its widened columns
    // still inside the wider area.
    const std::vector<int> widths = premium ? std::vector<int>{950, 600, 700, 380, 360, 440, 540, 360, 440, 540, 360,
                                                               440, 540, 540, 530}
                                            : std::vector<int>{1450, 650, 990, 450, 400, 500, 600, 400, 500, 600, 620, 620};
    std::vector<Column> out;
    int x = 0;
    for (int w : widths) {
        out.push_back({x, w});
        x += w + 20;
    }
    return out;
}

void UnionDetailReport::buildBands()
{
    const auto cols = columnsOf(premium_);
    auto at = [&cols](std::size_t c, int y) { return Rect{cols[c].x, y, cols[c].width, kLine}; };
    const std::size_t classes = premium_ ? 3 : 2;
    // Columns 0 to 3 are text and each class takes three, so total earnings and contribution are
    // columns 10 and 11, or 13 and 14 with premium.
    const std::size_t total = 4 + 3 * classes, contribution = total + 1;

    const int caption = 570, second = caption + kLine, rule = second + kLine + 30;
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, rule + 60);
    header.box(Rect{0, 0, 8000, rule + 50}, std::nullopt, false).name = "?HEADERSHADING";
    monthEndPageTop(header, "Union Detail Report", companyName_, runDate_, runTime_, UNIONNAME);
    // The four heading groups; the run shows the one of its layout.
    for (const bool employeeFirst : {true, false}) {
        // The group names must match the prefixes in prepare, or the headings of both groupings
        // stay visible on top of each other.
        const std::string group = std::string(employeeFirst ? "?EMPLOYEE" : "?FRINGE") + (premium_ ? "PREMIUM" : "REGULAR") + "GROUP";
        std::vector<std::string> names = employeeFirst ? std::vector<std::string>{"Employee Name", "SSN", "Fringe Name", "Craft"}
                                                       : std::vector<std::string>{"Fringe Name", "Craft", "Employee Name", "SSN"};
        const char* classNames[] = {"Regular", "Overtime", "Premium"};
        for (std::size_t k = 0; k < classes; ++k) {
            // The caption spans its class from the rate column to the end of the earnings column;
            // for Regular in the layout without premium that is 400 + 500 + 600 and two gaps, 1540
            // wide.
            header.text(group + ":Class" + std::to_string(k), Rect{cols[4 + 3 * k].x, caption, cols[4 + 3 * k + 2].x +
                        cols[4 + 3 * k + 2].width - cols[4 + 3 * k].x, kLine}, std::string(classNames[k]), Align::Center);
            const bool grossHeading = premium_ && !employeeFirst && k == 2;
            names.insert(names.end(), {"Rate", "Hours", grossHeading ? "Gross" : "Earnings"});
        }
        names.insert(names.end(), {"Earnings", premium_ ? "Contrib." : "Contributions"});
        header.text(group + ":Total", at(total, caption), std::string("Total"), Align::Right);
        header.text(group + ":Union", at(contribution, caption), std::string("Union"), Align::Right);
        for (std::size_t c = 0; c < names.size(); ++c)
            header.text(group + ":" + std::to_string(c), at(c, second), names[c], c >= 4 ? Align::Right : Align::Left);
    }
    header.line(0, rule, 8000, rule);

    // The detail bands of the layout, employee columns first or fringe columns first.
    for (const bool employeeFirst : {true, false}) {
        auto& detail = r_.addBand(premium_ ? (employeeFirst ? "PREMIUMDETAIL" : "PREMIUMDETAILBYFRINGE")
                                           : (employeeFirst ? "DETAIL" : "DETAILBYFRINGE"),
                                  BandKind::Detail, kLine);
        // The two text pairs trade places with the grouping, but widths belong to positions: the
        // leading pair gets the first two columns whichever it is.
        const std::size_t who = employeeFirst ? 0 : 2, what = employeeFirst ? 2 : 0;
        detail.text("?FRQ:IDNAME", at(who, 0), [this] { return shown_.idName; });
        detail.text("?FRQ:SSN", at(who + 1, 0), [this] { return ssnText(shown_.ssn); });
        detail.text("?FRQ:FRIDDESC", at(what, 0), [this] { return shown_.fringeLabel; });
        detail.text("?FRQ:CERTIFIEDID", at(what + 1, 0), [this] { return shown_.craft; });
        const double* rates[] = {&shown_.regRate, &shown_.ovtRate, &shown_.premRate};
        const Decimal* figures[][2] = {{&shown_.regHours, &shown_.regEarnings},
                                       {&shown_.ovtHours, &shown_.ovtEarnings},
                                       {&shown_.premHours, &shown_.premEarnings}};
        const char* names[] = {"REGULAR", "OVERTIME", "PREMIUM"};
        for (std::size_t k = 0; k < classes; ++k) {
            detail.text(std::string("?FRQ:") + names[k] + "RATE", at(4 + 3 * k, 0), *rates[k], "@n6.2b", Align::Right);
            detail.text(std::string("?FRQ:") + names[k] + "HOURS", at(5 + 3 * k, 0), *figures[k][0], "@n-10.2b", Align::Right);
            detail.text(std::string("?FRQ:") + names[k] + "EARNINGS", at(6 + 3 * k, 0), *figures[k][1], "@n-13.2b",
                        Align::Right);
        }
        detail.text("?TOTALEARNINGS", at(total, 0), TOTALEARNINGS, "@n-13.2b", Align::Right);
        detail.text("?FRQ:AMOUNT", at(contribution, 0), shown_.amount, "@n-13.2b", Align::Right);
    }

    auto& tableHeader = r_.addBand("TABLEHEADER", BandKind::Detail, kLine + 40);
    tableHeader.text("?TABLENAME", Rect{0, 20, 8000, kLine}, [this] { return TABLENAME; }).font.bold = true;
    r_.addBand("SPACE", BandKind::Detail, kLine);
    // The total bands: a label across the text columns and the figures under the columns they total.
    for (const char* name : {"FRINGETOTAL", "EMPLOYEETOTAL", "TABLETOTAL", "UNIONTOTAL", "GRANDTOTALS"}) {
        // Created under the same bandName result that printTotals uses to find the band. The
        // figures start empty and are filled just before each print.
        auto& band = r_.addBand(bandName(name), BandKind::Detail, kLine + 50);
        band.line(cols[5].x, 20, 8000, 20);
        band.text("?TOTALLABEL", Rect{0, 40, cols[4].x + cols[4].width, kLine}, std::string(std::string(name) == "GRANDTOTALS" ? "Grand Totals" : ""));
        // Columns 5, 8 and 11 are the hours of each class. Rates and earnings by class are not
        // totalled; only total earnings are.
        band.text("?TOTALREGHOURS", at(5, 40), std::string(), Align::Right);
        band.text("?TOTALOVTHOURS", at(8, 40), std::string(), Align::Right);
        if (premium_)
            band.text("?TOTALPREMHOURS", at(11, 40), std::string(), Align::Right);
        band.text("?TOTALEARNINGS", at(total, 40), std::string(), Align::Right);
        band.text("?TOTALCONTRIBUTION", at(contribution, 40), std::string(), Align::Right);
    }

    monthEndFooter(s_, r_);
}

} // namespace uniondetail

// The temporary lives until run returns, which the band callbacks need because they hold a pointer
// to it.
void PrintPRUnionReport(Session& s) { uniondetail::UnionDetailReport(s).run(); }

} // namespace tespr
