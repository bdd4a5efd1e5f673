// The Weekly Union Report of one weekly definition: per union, the employees who worked under one of its
// fringe benefit tables in the checks of one pay-period end date, with rate, hours by class, gross wages,
// union dues and 401(k), the union's totals and, from three unions on, grand totals; the same lines
// tab-separated for the export.
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/unions/UnionListingLines.h"
#include "reports/unions/Unions.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace weeklyunion {

using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;
using unionlistings::cell;
using unionlistings::kLine;

// One employee under one union: name, sort name, SSN as printed, and the dues and 401(k) of his counted
// checks of the week under this union.
struct Entry {
    UShort TQEMPID = 0;
    std::string TQEMPNAME, TQEMPSORTNAME, TQSS;
    UShort TQUNIONID = 0;
    Decimal TQDUES, TQ401K;
    // The 401(k) of each check behind TQ401K, so that the grand total counts one check's 401(k) once
    // however many unions its lines were under.
    std::vector<std::pair<Long, Decimal>> checks401k;
};

// One rate line of an employee under a union.
struct RateLine {
    UShort QEMPID = 0, QUNIONID = 0;
    Decimal QRATE, QREGHRS, QOVTHRS, QPREMHRS, QWAGES;
};

struct Totals {
    Decimal REGHRS, OVTHRS, PREMHRS, GROSS, DUES, K401;
};

// The sort name: the last name without blanks and without a "JR." or "SR." in it, the first name, then that
// suffix as written in the name, or else the middle name.
std::string sortName(const PREMP& e)
{
    std::string last;
    for (char c : clip(e.LastName.view()))
        if (c != ' ')
            last += c;
    std::string suffix;
    for (const char* mark : {"JR.", "SR."}) {
        const std::size_t at = upper(last).find(mark);
        if (at != std::string::npos) {
            suffix = last.substr(at, 3);
            last.erase(at, 3);
            break;
        }
    }
    return cutTo(last + clip(e.FirstName.view()) + (suffix.empty() ? clip(e.Middle.view()) : suffix), 40);
}

std::string ssnShown(Long ssn, bool lastFour)
{
    if (ssn == 0)
        return {};
    const std::string full = format(static_cast<long long>(ssn), "@p###-##-####p");
    return lastFour ? "XXX-XX-" + full.substr(full.size() - 4) : full;
}

// The 60 characters the name key compares: last, first and middle name, 20 each, in capitals.
std::string nameKey(const PREMP& e)
{
    return upper(padTo(cutTo(clip(e.LastName.view()), 20), 20) + padTo(cutTo(clip(e.FirstName.view()), 20), 20) +
                 padTo(cutTo(clip(e.Middle.view()), 20), 20));
}

class WeeklyUnionReport : unionlistings::LetterReport {
public:
    explicit WeeklyUnionReport(Session& s) : LetterReport(s) {}
    void run();

private:
    void prepare();
    void parameterLines();
    void employeePass();
    void checks(const PREMP& e);
    std::optional<UShort> unionOfTable(UShort table);
    Decimal duesOf(Long check, UShort unionNo);
    Decimal k401Of(Long check);
    void print(ReportFrame& f);
    void unionTotals(ReportFrame& f);
    void buildBands();

    PRLIMITS d_{};
    std::string company_;
    int skipped_ = 0;
    std::vector<std::string> lines_;
    std::vector<Entry> TQ;
    std::map<std::pair<UShort, UShort>, std::size_t> entryOf_;
    std::vector<RateLine> Q;
    std::map<std::tuple<UShort, UShort, Decimal>, std::size_t> rateOf_;
    // The checks whose dues and 401(k) an entry already holds.
    std::set<std::tuple<UShort, UShort, Long>> counted_;
    std::map<Long, Decimal> k401_;
    Totals union_{}, grand_{};
    std::set<Long> grand401kChecks_;
    // What the bands print.
    Entry shown_;
    RateLine line_;
    std::string unionName_;
};

void WeeklyUnionReport::run()
{
    company_ = clip(unionlistings::companyRecord(s_).COMPANYNAME.view());
    buildBands();
    unionlistings::runDefinition(
        s_, r_,
        {.title = "Weekly Union Report", .progressLine = "Calculating Totals",
         .emptyCheck = [this] { return static_cast<long long>(records<PRUNHD>(s_)); }, .parameterLinesExported = 6},
        [this](ReportFrame& f) {
            d_ = s_.buffer<PRLIMITS>();
            prepare();
            employeePass();
            // The executives skipped are known only after the pass.
            if (skipped_ == 1)
                lines_.emplace_back("One Executive Employee was Skipped");
            else if (skipped_ > 1)
                lines_.push_back(std::to_string(skipped_) + " Executive Employees were Skipped");
            std::vector<std::string> shown(lines_.begin(), lines_.begin() + std::min<std::size_t>(6, lines_.size()));
            unionlistings::setLimitLines(s_, shown);
            if (!f.cancelled())
                print(f);
            s_.buffer<PRLIMITS>() = d_;
        });
}

void WeeklyUnionReport::prepare()
{
    prepareDispatch(s_, "Weekly Union Report.pdf");
    s_.EXPORTME = 0;
    report::reportState(s_).PdfRequested = false;
    if (clip(d_.ORIENTATION.view()) == "L")
        report::turnToLandscape(r_);
    auto& rx = report::reportState(s_).RXQUEUE;
    rx.clear();
    rx.push_back(company_);
    rx.emplace_back("Weekly Union Report");
    rx.emplace_back();
    rx.emplace_back("Employee\t\tSocial Security\tPay Rate\tReg Hours\tOvt Hours\tPrem Hours\tGross Wages\tUnion Dues\t401(k)");
    parameterLines();
}

void WeeklyUnionReport::parameterLines()
{
    lines_ = {"Payroll > Unions > Print Weekly Union Reports", "Report Title: " + clip(d_.ReportTitle.view()),
              "Period End Date: " + clip(format(d_.DATEFROM, "@d01"))};
    if (d_.SELECTEDFP == 1)
        lines_.push_back("Unions: " + std::to_string(d_.FPFROM) + " TO " + std::to_string(d_.FPTO));
    if (d_.SELECTEDEMPLOYEES == 1)
        lines_.push_back("Employees: " + std::to_string(d_.EMPLOYEEFROM) + " TO " + std::to_string(d_.EMPLOYEETO));
    auto unionName = [this](long n) { return unionlistings::unionDescription(s_, n); };
    auto employeeName = [this](long n) { return unionlistings::employeeFirstLast(s_, n); };
    if (d_.SELECTEDFP == 2)
        lines_.push_back(unionlistings::listLine(s_, d_.LimitID, "UnionID", "Unions:", unionName, true));
    if (d_.SELECTEDEMPLOYEES == 2)
        lines_.push_back(unionlistings::listLine(s_, d_.LimitID, "EmployeeID", "Employees:", employeeName, true));
    for (std::string& line : userDefinedLimitLines(s_, d_.LimitID))
        lines_.push_back(std::move(line));
}

void WeeklyUnionReport::employeePass()
{
    std::vector<PREMP> byName;
    eachRow(s_, PRE::KEYEMPLOYEENAME, [&](const PREMP& e) { byName.push_back(e); });
    std::optional<std::string> from, to;
    if (d_.SELECTEDEMPLOYEES == 1) {
        auto keyOf = [this](UShort id) -> std::optional<std::string> {
            Alias<PREMP> e(s_);
            e.EmployeeID = id;
            if (get(e, PRE::KEYEMPLOYEEID) != err::None)
                return std::nullopt;
            return nameKey(e);
        };
        from = keyOf(d_.EMPLOYEEFROM);
        to = keyOf(d_.EMPLOYEETO);
        if (!to)
            return;   // the "To" employee is gone: nobody
    }
    const bool userDefined = hasUserDefinedSelections(s_, d_.LimitID);
    for (const PREMP& e : byName) {
        if (from && nameKey(e) < *from)
            continue;
        if (to && nameKey(e) > *to)
            break;
        if (d_.SELECTEDEMPLOYEES == 2 && !inDefinitionList(s_, d_.LimitID, "EmployeeID", long(e.EmployeeID)))
            continue;
        if (userDefined) {
            s_.buffer<PREMP>() = e;
            if (!USERDEFTEST(s_, "PREmpUD", d_.LimitID))
                continue;
        }
        if (executivesExcluded(s_) && e.Executive == 1) {
            ++skipped_;
            continue;
        }
        checks(e);
    }
}

std::optional<UShort> WeeklyUnionReport::unionOfTable(UShort table)
{
    Alias<PRUNTABL> t(s_);
    t.TABLEID = table;
    if (get(t, PRUT::KEYTABLEID) != err::None)
        return std::nullopt;
    return static_cast<UShort>(val(t.UNIONID.view()).toInt());
}

Decimal WeeklyUnionReport::duesOf(Long check, UShort unionNo)
{
    Decimal dues;
    eachRow(s_, PRUNTR::KEYTRANSID, [&](const PRUNTRAN& u) {
        if (clip(u.PAIDBY.view()) != "Employee" || unionOfTable(u.UnionID) != unionNo ||
            !exists(s_, PRF::KEYFRINGEID, static_cast<ULong>(val(u.FringeID.view()).toInt())))
            return;
        dues += u.AMOUNT;
    }, static_cast<ULong>(check));
    return dues;
}

Decimal WeeklyUnionReport::k401Of(Long check)
{
    if (auto known = k401_.find(check); known != k401_.end())
        return known->second;
    Decimal sum;
    eachRow(s_, PRTRD::KEYTRANSID, [&](const PRTDED& taken) {
        Alias<PRDED> d(s_);
        d.DEDNUMBER = taken.DedNumber;
        if (get(d, PRD::KEYDEDNUMBER) != err::None)
            return;
        if (clip(d.BOX12CODE.view()) == "D" || d.DESCRIPTION.view().find("401") != std::string_view::npos)
            sum += taken.AMOUNT;
    }, check);
    return k401_[check] = sum;
}

void WeeklyUnionReport::checks(const PREMP& e)
{
    std::vector<PRTRANS> week;
    eachRow(s_, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) {
        if (t.PeriodEndDate == d_.DATEFROM && t.Paid != 0)
            week.push_back(t);
    }, e.EmployeeID);
    for (const PRTRANS& t : week) {
        std::vector<PRDETAIL> lines;
        eachRow(s_, PRDET::KEYTRANSID, [&](const PRDETAIL& l) { lines.push_back(l); }, t.TransID);
        for (const PRDETAIL& l : lines) {
            if (l.FRTable == 0 || l.RegRate == 0)
                continue;
            const auto unionNo = unionOfTable(l.FRTable);
            if (!unionNo || !selectorPasses(s_, d_.LimitID, d_.SELECTEDFP, "UnionID", *unionNo, d_.FPFROM, d_.FPTO))
                continue;
            auto [at, added] = entryOf_.try_emplace({e.EmployeeID, *unionNo}, TQ.size());
            if (added) {
                Entry q;
                q.TQEMPID = e.EmployeeID;
                q.TQEMPNAME = cutTo(clip(e.FullName.view()), 40);
                q.TQEMPSORTNAME = sortName(e);
                q.TQSS = ssnShown(e.SSN, d_.INCLUDEOTHER == 1);
                q.TQUNIONID = *unionNo;
                TQ.push_back(std::move(q));
            }
            // Every counted check of the week brings its dues and 401(k) into the entry, once.
            if (counted_.insert({e.EmployeeID, *unionNo, t.TransID}).second) {
                Entry& q = TQ[at->second];
                q.TQDUES += duesOf(t.TransID, *unionNo);
                const Decimal k = k401Of(t.TransID);
                q.TQ401K += k;
                q.checks401k.emplace_back(t.TransID, k);
            }
            const Decimal rate = Decimal::fromDouble(l.RegRate, 2);
            auto [r, fresh] = rateOf_.try_emplace({e.EmployeeID, *unionNo, rate}, Q.size());
            if (fresh)
                Q.push_back(RateLine{.QEMPID = e.EmployeeID, .QUNIONID = *unionNo, .QRATE = rate});
            RateLine& q = Q[r->second];
            const LineHours worked = hoursWorked(l);
            q.QREGHRS += worked.reg;
            q.QOVTHRS += worked.ovt;
            q.QPREMHRS += worked.prem;
            q.QWAGES += Decimal(l.RegEarnings) + l.OvtEarnings + l.PremiumEarnings;
        }
    }
}

void WeeklyUnionReport::unionTotals(ReportFrame& f)
{
    f.print("UNIONTOTALS");
    f.exportLine({"", "Totals for " + clip(unionName_), "", "", cell(union_.REGHRS, "@n-19.2"), cell(union_.OVTHRS, "@n-19.2"),
                  cell(union_.PREMHRS, "@n-19.2"), cell(union_.GROSS, "@n-19.2"), cell(union_.DUES, "@n-19.2"),
                  cell(union_.K401, "@n-19.2")});
}

void WeeklyUnionReport::print(ReportFrame& f)
{
    std::stable_sort(TQ.begin(), TQ.end(), [](const Entry& a, const Entry& b) {
        return a.TQUNIONID != b.TQUNIONID ? a.TQUNIONID < b.TQUNIONID : upper(a.TQEMPSORTNAME) < upper(b.TQEMPSORTNAME);
    });
    f.expect(static_cast<long long>(Q.size()));
    std::optional<UShort> current;
    int unions = 0;
    for (const Entry& q : TQ) {
        if (f.cancelled())
            return;
        if (current != q.TQUNIONID) {
            if (current) {
                unionTotals(f);
                union_ = {};
                f.newPage();
            }
            Alias<PRUNHD> u(s_);
            u.UNIONID = q.TQUNIONID;
            unionName_ = get(u, PRUH::KEYUNIONID) == err::None ? clip(u.Description.view()) : "Not Found";
            if (current) {
                f.exportLine({});
                f.exportLine({});
                f.exportLine({unionName_});
            }
            current = q.TQUNIONID;
            ++unions;
        }
        shown_ = q;
        union_.DUES += q.TQDUES;
        grand_.DUES += q.TQDUES;
        union_.K401 += q.TQ401K;
        for (const auto& [check, amount] : q.checks401k)
            if (grand401kChecks_.insert(check).second)
                grand_.K401 += amount;
        bool first = true;
        for (const RateLine& r : Q) {
            if (r.QEMPID != q.TQEMPID || r.QUNIONID != q.TQUNIONID)
                continue;
            f.record();
            line_ = r;
            for (Totals* t : {&union_, &grand_}) {
                t->REGHRS += r.QREGHRS;
                t->OVTHRS += r.QOVTHRS;
                t->PREMHRS += r.QPREMHRS;
                t->GROSS += r.QWAGES;
            }
            std::vector<std::string> figures{cell(r.QRATE, "@n-10.2"), cell(r.QREGHRS, "@n-10.2"), cell(r.QOVTHRS, "@n-10.2"),
                                             cell(r.QPREMHRS, "@n-10.2"), cell(r.QWAGES, "@n-19.2")};
            if (first) {
                f.print("DETAIL");
                std::vector<std::string> cells{std::to_string(q.TQEMPID), clip(q.TQEMPNAME), q.TQSS};
                cells.insert(cells.end(), figures.begin(), figures.end());
                cells.push_back(cell(q.TQDUES, "@n-19.2"));
                cells.push_back(cell(q.TQ401K, "@n-19.2"));
                f.exportLine(cells);
            } else {
                f.print("DETAIL2");
                std::vector<std::string> cells{"", "", ""};
                cells.insert(cells.end(), figures.begin(), figures.end());
                f.exportLine(cells);
            }
            first = false;
        }
        f.print("SPACE");
        f.exportLine({});
    }
    if (!current)
        unionName_.clear();
    unionTotals(f);
    if (unions >= 3) {
        f.print("SPACE");
        f.exportLine({});
        f.print("GRANDTOTALS");
        f.exportLine({"", "Grand Totals", "", "", cell(grand_.REGHRS, "@n-19.2"), cell(grand_.OVTHRS, "@n-19.2"),
                      cell(grand_.PREMHRS, "@n-19.2"), cell(grand_.GROSS, "@n-19.2"), cell(grand_.DUES, "@n-19.2"),
                      cell(grand_.K401, "@n-19.2")});
    }
}

// Columns: employee, name, SSN, rate, the three hours, wages, dues, 401(k).
constexpr int kEmp = 0, kName = 380, kSsn = 2000, kRate = 2720, kReg = 3290, kOvt = 3860, kPrem = 4430, kWages = 5000,
              kDues = 5770, k401 = 6440, kNum = 550, kMoney = 720;

void WeeklyUnionReport::buildBands()
{
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, 560 + 4 * kLine + 60);
    const int top = unionlistings::headerTitles(header, 7500, company_, "Weekly Union Report", s_.clock().today(),
                                                s_.clock().clock());
    header.text("?UNIONNAME", Rect{0, top + 10, 5000, kLine}, unionName_, "@s50").font.bold = true;
    const int row1 = top + 20 + kLine, row2 = row1 + kLine;
    header.text("Caption:Employee", Rect{kEmp, row2, 1200, kLine}, std::string("Employee"));
    header.text("Caption:Ssn", Rect{kSsn, row2, 700, kLine}, std::string("Social Security"));
    header.text("Caption:Rate", Rect{kRate, row2, kNum, kLine}, std::string("Pay Rate"), Align::Right);
    header.text("Caption:Hours", Rect{kReg, row1, kPrem + kNum - kReg, kLine}, std::string("Hours"), Align::Center);
    header.text("Caption:Regular", Rect{kReg, row2, kNum, kLine}, std::string("Regular"), Align::Right);
    header.text("Caption:Overtime", Rect{kOvt, row2, kNum, kLine}, std::string("Overtime"), Align::Right);
    header.text("Caption:Premium", Rect{kPrem, row2, kNum, kLine}, std::string("Premium"), Align::Right);
    header.text("Caption:Wages", Rect{kWages, row2, kMoney, kLine}, std::string("Gross Wages"), Align::Right);
    header.text("Caption:Dues", Rect{kDues, row2, 650, kLine}, std::string("Union Dues"), Align::Right);
    header.text("Caption:401k", Rect{k401, row2, 650, kLine}, std::string("401(k)"), Align::Right);
    header.line(0, row2 + kLine + 20, 7500, row2 + kLine + 20);

    auto figures = [this](report::Band& b, int y) {
        b.text("?QRATE", Rect{kRate, y, kNum, kLine}, line_.QRATE, "@n-9.2", Align::Right);
        b.text("?QREGHRS", Rect{kReg, y, kNum, kLine}, line_.QREGHRS, "@n-9.2", Align::Right);
        b.text("?QOVTHRS", Rect{kOvt, y, kNum, kLine}, line_.QOVTHRS, "@n-9.2", Align::Right);
        b.text("?QPREMHRS", Rect{kPrem, y, kNum, kLine}, line_.QPREMHRS, "@n-9.2", Align::Right);
        b.text("?QWAGES", Rect{kWages, y, kMoney, kLine}, line_.QWAGES, "@n-11.2", Align::Right);
    };
    auto& detail = r_.addBand("DETAIL", BandKind::Detail, kLine);
    detail.text("?TQEMPID", Rect{kEmp, 0, 350, kLine}, [this] { return format(static_cast<long long>(shown_.TQEMPID), "@n_4"); },
                Align::Right);
    detail.text("?TQEMPNAME", Rect{kName, 0, 1600, kLine}, shown_.TQEMPNAME, "@s30");
    detail.text("?TQSS", Rect{kSsn, 0, 700, kLine}, shown_.TQSS, "@s11");
    figures(detail, 0);
    detail.text("?TQDUES", Rect{kDues, 0, 650, kLine}, shown_.TQDUES, "@n-9.2", Align::Right);
    detail.text("?TQ401K", Rect{k401, 0, 650, kLine}, shown_.TQ401K, "@n-9.2", Align::Right);
    figures(r_.addBand("DETAIL2", BandKind::Detail, kLine), 0);
    r_.addBand("SPACE", BandKind::Detail, kLine);

    auto totals = [this](const char* name, std::function<std::string()> label, Totals& t) {
        auto& b = r_.addBand(name, BandKind::Detail, 60 + kLine);
        b.line(kReg, 20, 7500, 20);
        b.text("?LABEL", Rect{kName, 40, 2300, kLine}, std::move(label));
        b.text("?REGHRS", Rect{kReg, 40, kNum, kLine}, t.REGHRS, "@n-9.2", Align::Right);
        b.text("?OVTHRS", Rect{kOvt, 40, kNum, kLine}, t.OVTHRS, "@n-9.2", Align::Right);
        b.text("?PREMHRS", Rect{kPrem, 40, kNum, kLine}, t.PREMHRS, "@n-9.2", Align::Right);
        b.text("?GROSS", Rect{kWages, 40, kMoney, kLine}, t.GROSS, "@n-11.2", Align::Right);
        b.text("?DUES", Rect{kDues, 40, 650, kLine}, t.DUES, "@n-9.2", Align::Right);
        b.text("?401K", Rect{k401, 40, 650, kLine}, t.K401, "@n-9.2", Align::Right);
    };
    totals("UNIONTOTALS", [this] { return "Totals for " + cutTo(unionName_, 40); }, union_);
    totals("GRANDTOTALS", [] { return std::string("Grand Totals"); }, grand_);
    unionlistings::pageFooter(s_, r_, 7500, 6);
}

} // namespace weeklyunion

void PrintPRWeeklyUnionSummary(Session& s) { weeklyunion::WeeklyUnionReport(s).run(); }

} // namespace tespr
