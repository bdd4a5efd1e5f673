// The Union File Transaction Edit Listing of one union transaction listing definition: the union
// transactions grouped by posted check, each with its union, table, fringe, craft, hours by class, the
// check's average rates, the transaction's total hours, its amount as union dues and the check's gross;
// the same lines tab-separated for the export. It totals nothing.
#include <cmath>
#include <optional>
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
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace untranlisting {

using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;
using unionlistings::cell;
using unionlistings::kLine;

// |numerator / divisor|, 0 when the divisor is 0.
double rateOf(const Decimal& amount, const Decimal& hours)
{
    return hours.isZero() ? 0.0 : std::fabs(amount.toDouble() / hours.toDouble());
}

// A label of a description and its number that fits its column: the description shortened so that
// " (" number ")" stays visible.
std::string label(std::string_view description, const std::string& number, std::size_t width)
{
    const std::size_t room = width > number.size() + 3 ? width - number.size() - 3 : 0;
    return clip(cutTo(clip(description), room)) + " (" + number + ")";
}

// What one transaction prints: its labels, hours, the check's rates and gross.
struct Shown {
    std::string UNIDDESC, TBIDDESC, FRIDDESC, craft;
    Decimal reg, ovt, prem, TOTHOURS, amount, GROSS;
    double REGULARRATE = 0, OVERTIMERATE = 0, PREMIUMRATE = 0;
};

class UnTranListing : unionlistings::LetterReport {
public:
    explicit UnTranListing(Session& s) : LetterReport(s) {}
    void run();

private:
    void prepare();
    void parameterLines();
    void walkTransactions(ReportFrame& f);
    void transaction(ReportFrame& f, const PRUNTRAN& u);
    void buildBands();

    PRLIMITS d_{};
    bool premium_ = false;
    std::string company_;
    std::string HEADERSTRING;
    Shown shown_;
    bool anyGroup_ = false;
    std::optional<std::tuple<ULong, UShort, Date>> last_;
};

void UnTranListing::run()
{
    const SYSTEMS sys = unionlistings::companyRecord(s_);
    company_ = clip(sys.COMPANYNAME.view());
    premium_ = sys.TRACKPREMIUM != 0;
    buildBands();
    unionlistings::runDefinition(
        s_, r_, {.title = "Union Transaction Edit Listing", .emptyCheck = [this] { return static_cast<long long>(records<PRUNTRAN>(s_)); }},
        [this](ReportFrame& f) {
            d_ = s_.buffer<PRLIMITS>();
            prepare();
            f.expect(static_cast<long long>(records<PRUNTRAN>(s_)));
            walkTransactions(f);
            s_.buffer<PRLIMITS>() = d_;
        });
}

void UnTranListing::prepare()
{
    prepareDispatch(s_, "Union Transaction Edit Listing.pdf");
    s_.EXPORTME = 0;
    if (clip(d_.ORIENTATION.view()) == "L")
        report::turnToLandscape(r_);
    auto& rx = report::reportState(s_).RXQUEUE;
    rx.clear();
    rx.push_back(company_);
    rx.emplace_back("Union File Transaction Edit Listing");
    rx.emplace_back();
    if (premium_) {
        rx.emplace_back("\t\t\t\tRegular\t\tOvertime\t\tPremium");
        rx.emplace_back("Union Name\tTable Name\tFringe Name\tCraft\tHours\tRate\tHours\tRate\tHours\tRate\tTotal Hours\tUnion Dues\tGross");
    } else {
        rx.emplace_back("\t\t\t\tRegular\t\tOvertime");
        rx.emplace_back("Union Name\tTable Name\tFringe Name\tCraft\tHours\tRate\tHours\tRate\tTotal Hours\tUnion Dues\tGross");
    }
    parameterLines();
}

void UnTranListing::parameterLines()
{
    std::vector<std::string> lines{"Payroll > Unions > Edit / List Union Transactions",
                                   "Report Title: " + clip(d_.ReportTitle.view())};
    if (executivesExcluded(s_))
        lines.emplace_back(kExecutivesExcluded);
    if (d_.SELECTEDEMPLOYEES == 1)
        lines.push_back("Employees: " + std::to_string(d_.EMPLOYEEFROM) + " TO " + std::to_string(d_.EMPLOYEETO));
    if (d_.SELECTEDFP == 1)
        lines.push_back("Tables: " + std::to_string(d_.FPFROM) + " TO " + std::to_string(d_.FPTO));
    if (d_.SELECTEDREF == 1)
        lines.push_back("Unions: " + plain(d_.REFFROM.value()) + " TO " + plain(d_.REFTO.value()));
    if (d_.SELECTEDDATES == 1)
        lines.push_back("Period End Dates: " + clip(format(d_.DATEFROM, "@d01")) + " TO " + clip(format(d_.DATETO, "@d01")));
    auto unionName = [this](long n) { return unionlistings::unionDescription(s_, n); };
    auto employeeName = [this](long n) { return unionlistings::employeeFirstLast(s_, n); };
    if (d_.SELECTEDEMPLOYEES == 2)
        lines.push_back(unionlistings::listLine(s_, d_.LimitID, "EmployeeID", "Employees:", employeeName, false));
    if (d_.SELECTEDREF == 2)
        lines.push_back(unionlistings::listLine(s_, d_.LimitID, "UnionID", "Unions:", unionName, false));
    unionlistings::setLimitLines(s_, lines);
}

void UnTranListing::walkTransactions(ReportFrame& f)
{
    auto each = [&](KeyRef<PRUNTRAN> key, auto stop, auto start) {
        Alias<PRUNTRAN> u(s_);
        clear(u);
        start(static_cast<PRUNTRAN&>(u));
        set(u, key);
        while (next(u) == err::None) {
            if (f.cancelled())
                return;
            f.record();
            if (stop(static_cast<const PRUNTRAN&>(u)))
                return;
            const PRUNTRAN row = u;
            transaction(f, row);
        }
    };
    if (d_.SELECTEDDATES == 1) {
        const long fromDay = std::max(0L, long(d_.DATEFROM.dayNumber()) - 30);
        const Date last = d_.DATETO + 30;
        each(PRUNTR::KEYDATE, [last](const PRUNTRAN& u) { return u.POSTINGDATE > last; },
             [fromDay](PRUNTRAN& u) { u.POSTINGDATE = Date(std::int32_t(fromDay)); });
    } else if (d_.SELECTEDEMPLOYEES == 1) {
        const UShort to = d_.EMPLOYEETO;
        each(PRUNTR::KEYEMPLOYEEID, [to](const PRUNTRAN& u) { return u.EMPLOYEEID > to; },
             [this](PRUNTRAN& u) { u.EMPLOYEEID = d_.EMPLOYEEFROM; });
    } else {
        each(PRUNTR::KEYTRANSUNIONFRINGE, [](const PRUNTRAN&) { return false; }, [](PRUNTRAN&) {});
    }
}

void UnTranListing::transaction(ReportFrame& f, const PRUNTRAN& u)
{
    if (d_.SELECTEDEMPLOYEES == 2 && !inDefinitionList(s_, d_.LimitID, "EmployeeID", long(u.EMPLOYEEID)))
        return;
    // Every lookup starts from a cleared record: a row that is missing reads as not found with nothing in
    // it, never as the row read before.
    Alias<PRTRANS> check(s_);
    check.TransID = static_cast<Long>(u.TRANSID);
    const bool checkFound = get(check, PRTR::KEYTRANSID) == err::None;
    if (!checkFound)
        clear(check);
    Alias<PREMP> e(s_);
    e.EmployeeID = u.EMPLOYEEID;
    const bool employeeFound = get(e, PRE::KEYEMPLOYEEID) == err::None;
    if (!employeeFound)
        clear(e);
    Alias<PRUNTABL> table(s_);
    table.TABLEID = u.UnionID;
    const bool tableFound = get(table, PRUT::KEYTABLEID) == err::None;
    if (!tableFound)
        clear(table);
    const long unionNo = long(val(table.UNIONID.view()).toInt());
    if (d_.SELECTEDREF == 1 && (Decimal(unionNo) < d_.REFFROM || Decimal(unionNo) > d_.REFTO))
        return;
    if (d_.SELECTEDREF == 2 && !inDefinitionList(s_, d_.LimitID, "UnionID", unionNo))
        return;
    if (d_.SELECTEDFP == 1 && (u.UnionID < d_.FPFROM || u.UnionID > d_.FPTO))
        return;
    if (d_.SELECTEDEMPLOYEES == 1 && (u.EMPLOYEEID < d_.EMPLOYEEFROM || u.EMPLOYEEID > d_.EMPLOYEETO))
        return;
    if (d_.SELECTEDDATES == 1 && (check.PeriodEndDate < d_.DATEFROM || check.PeriodEndDate > d_.DATETO))
        return;
    if (executivesExcluded(s_) && employeeFound && e.Executive == 1)
        return;
    Alias<PRUNHD> un(s_);
    un.UNIONID = static_cast<UShort>(unionNo);
    const bool unionFound = tableFound && get(un, PRUH::KEYUNIONID) == err::None;
    if (!unionFound)
        clear(un);
    Alias<PRFRINGE> fringe(s_);
    fringe.FRINGEID = static_cast<ULong>(val(u.FringeID.view()).toInt());
    const bool fringeFound = get(fringe, PRF::KEYFRINGEID) == err::None;
    if (!fringeFound)
        clear(fringe);

    const auto group = std::make_tuple(u.TRANSID, u.EMPLOYEEID, check.PeriodEndDate);
    if (last_ != group) {
        HEADERSTRING = "Reference: " + std::to_string(u.TRANSID) + "      Employee: " +
                       (employeeFound ? clip(e.FullName.view()) : std::string("Not Found")) + " (" +
                       std::to_string(u.EMPLOYEEID) + ")      Period End: " + clip(format(check.PeriodEndDate, "@d01"));
        if (anyGroup_) {
            f.print("SPACE");
            f.exportLine({});
        }
        anyGroup_ = true;
        f.print("HEADER");
        f.exportLine({clip(HEADERSTRING)});
    }
    last_ = group;

    Shown& w = shown_;
    w = Shown{};
    const std::size_t unionWidth = premium_ ? 25 : 30, fringeWidth = premium_ ? 20 : 27;
    w.UNIDDESC = label(unionFound ? un.Description.view() : std::string_view("Not Found"), std::to_string(unionNo), unionWidth);
    w.TBIDDESC = label(tableFound ? table.Description.view() : std::string_view("Not Found"), std::to_string(u.UnionID), 25);
    w.FRIDDESC = label(fringeFound ? fringe.Description.view() : std::string_view("Not Found"), clip(u.FringeID.view()),
                       fringeWidth);
    w.craft = clip(u.CertifiedCraft.view());
    w.reg = u.REGULARHOURS;
    w.ovt = u.OVERTIMEHOURS;
    w.prem = u.PREMIUMHOURS;
    if (!premium_) {
        w.ovt += w.prem;
        w.prem = Decimal();
    }
    w.TOTHOURS = w.reg + w.ovt + w.prem;
    w.amount = u.AMOUNT;
    if (checkFound) {
        w.REGULARRATE = rateOf(check.RegEarnings, check.RegHours);
        w.OVERTIMERATE = rateOf(check.OvtEarnings, check.OvtHours);
        w.PREMIUMRATE = rateOf(check.PremiumEarnings, check.PremiumHours);
        if (w.REGULARRATE == 0 && w.OVERTIMERATE == 0 && w.PREMIUMRATE == 0)
            w.REGULARRATE = rateOf(check.GrossPay, check.RegHours);
        w.GROSS = clip(check.BatchID.view()) == "ZT4 v12.3" ? Decimal(check.GrossPay)
                                                              : Decimal(check.GrossPay) + check.NonTaxPay;
    }
    f.print(premium_ ? "PREMIUMDETAIL" : "DETAIL");
    std::vector<std::string> cells{clip(w.UNIDDESC), clip(w.TBIDDESC), clip(w.FRIDDESC), w.craft,
                                   cell(w.reg, "@n-10.2"), cell(w.REGULARRATE, "@n-10.2"),
                                   cell(w.ovt, "@n-10.2"), cell(w.OVERTIMERATE, "@n-10.2")};
    if (premium_) {
        cells.push_back(cell(w.prem, "@n-10.2"));
        cells.push_back(cell(w.PREMIUMRATE, "@n-10.2"));
    }
    cells.push_back(cell(w.TOTHOURS, "@n-19.2"));
    cells.push_back(cell(w.amount, "@n-19.2"));
    cells.push_back(cell(w.GROSS, "@n-19.2"));
    f.exportLine(cells);
}

void UnTranListing::buildBands()
{
    // Column places of the two layouts: labels, craft, hour and rate pairs, total hours, dues and gross.
    struct Layout {
        int table, fringe, craft, pairs, total, dues, gross;
        const char *unionPicture, *fringePicture;
    };
    const Layout normal{1520, 2790, 4110, 4550, 6030, 6500, 6970, "@s30", "@s27"};
    const Layout withPremium{1270, 2540, 3560, 4000, 6220, 6640, 7060, "@s25", "@s20"};
    const Layout& k = premium_ ? withPremium : normal;
    const int pairCount = premium_ ? 3 : 2, pair = 740, hoursWidth = 380, rateWidth = 330;

    auto& header = r_.addBand("PAGEHEADER", BandKind::PageHeader, 560 + 3 * kLine + 60);
    const int top = unionlistings::headerTitles(header, 7500, company_, "Union File Transaction Edit Listing",
                                                s_.clock().today(), s_.clock().clock());
    const int row1 = top + 20, row2 = row1 + kLine;
    const char* group = premium_ ? "PREMIUMGROUP:" : "NORMALGROUP:";
    auto caption = [&](const char* name, Rect r, const char* text, Align a = Align::Left) {
        header.text(std::string(group) + name, r, std::string(text), a);
    };
    caption("Union", Rect{0, row2, k.table - 20, kLine}, "Union Name");
    caption("Table", Rect{k.table, row2, k.fringe - k.table - 20, kLine}, "Table Name");
    caption("Fringe", Rect{k.fringe, row2, k.craft - k.fringe - 20, kLine}, "Fringe Name");
    caption("Craft", Rect{k.craft, row2, 420, kLine}, "Craft");
    const char* classes[] = {"Regular", "Overtime", "Premium"};
    for (int p = 0; p < pairCount; ++p) {
        const int x = k.pairs + p * pair;
        header.text(std::string(group) + classes[p], Rect{x, row1, hoursWidth + rateWidth, kLine}, std::string(classes[p]),
                    Align::Center);
        header.text(std::string(group) + "Hours" + std::to_string(p), Rect{x, row2, hoursWidth, kLine}, std::string("Hours"),
                    Align::Right);
        header.text(std::string(group) + "Rate" + std::to_string(p), Rect{x + hoursWidth, row2, rateWidth, kLine},
                    std::string("Rate"), Align::Right);
    }
    header.text(std::string(group) + "Total", Rect{k.total, row1, k.dues - k.total - 20, kLine}, std::string("Total"), Align::Right);
    caption("TotalHours", Rect{k.total, row2, k.dues - k.total - 20, kLine}, "Hours", Align::Right);
    header.text(std::string(group) + "Union", Rect{k.dues, row1, k.gross - k.dues - 20, kLine}, std::string("Union"), Align::Right);
    caption("Dues", Rect{k.dues, row2, k.gross - k.dues - 20, kLine}, "Dues", Align::Right);
    caption("Gross", Rect{k.gross, row2, 7500 - k.gross, kLine}, "Gross", Align::Right);
    header.line(0, row2 + kLine + 20, 7500, row2 + kLine + 20);

    r_.addBand("HEADER", BandKind::Detail, kLine).text("?HEADERSTRING", Rect{0, 0, 7500, kLine}, HEADERSTRING, "@s200").font.bold = true;
    r_.addBand("SPACE", BandKind::Detail, kLine);
    auto& detail = r_.addBand(premium_ ? "PREMIUMDETAIL" : "DETAIL", BandKind::Detail, kLine);
    detail.text("?UNIDDESC", Rect{0, 0, k.table - 20, kLine}, shown_.UNIDDESC, k.unionPicture).fit = true;
    detail.text("?TBIDDESC", Rect{k.table, 0, k.fringe - k.table - 20, kLine}, shown_.TBIDDESC, "@s25").fit = true;
    detail.text("?FRIDDESC", Rect{k.fringe, 0, k.craft - k.fringe - 20, kLine}, shown_.FRIDDESC, k.fringePicture).fit = true;
    detail.text("?PRUNTR:CERTIFIEDCRAFT", Rect{k.craft, 0, 420, kLine}, shown_.craft, "@s8");
    const Decimal* hours[] = {&shown_.reg, &shown_.ovt, &shown_.prem};
    const double* rates[] = {&shown_.REGULARRATE, &shown_.OVERTIMERATE, &shown_.PREMIUMRATE};
    for (int p = 0; p < pairCount; ++p) {
        const int x = k.pairs + p * pair;
        detail.text("?HOURS" + std::to_string(p), Rect{x, 0, hoursWidth, kLine}, *hours[p], "@n-7.2B", Align::Right);
        detail.text("?RATE" + std::to_string(p), Rect{x + hoursWidth, 0, rateWidth, kLine}, *rates[p], "@N6.2B", Align::Right);
    }
    detail.text("?TOTHOURS", Rect{k.total, 0, k.dues - k.total - 20, kLine}, shown_.TOTHOURS, "@n-10.2B", Align::Right);
    detail.text("?PRUNTR:AMOUNT", Rect{k.dues, 0, k.gross - k.dues - 20, kLine}, shown_.amount, "@n-10.2B", Align::Right);
    detail.text("?GROSS", Rect{k.gross, 0, 7500 - k.gross, kLine}, shown_.GROSS, "@n-13.2B", Align::Right).fit = true;
    unionlistings::pageFooter(s_, r_, 7500, 12);
}

} // namespace untranlisting

void PrintPRUnTran(Session& s) { untranlisting::UnTranListing(s).run(); }

} // namespace tespr
