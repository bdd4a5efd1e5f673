// The employee profitability report of one saved commission definition: per selected employee with
// revenue, the commissionable amounts of his commission lines and what the ledger billed for him, set
// against his gross pay and the employer's burden of his checks, and the profit; grand totals; the same
// lines tab-separated for the export. Gross pay and burden are pay figures: a clerk without the wage-rate
// right sees the revenue columns only.
#include <algorithm>
#include <map>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/LimitLines.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "reports/commission/Commission.h"
#include "reports/commission/PrintCommissionReportWalks.h"
#include "suite/tesdata/ARINV.h"
#include "suite/tesdata/ARINVB.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace commissionreport {

namespace {

using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;

// Prints one line of revenue, cost and profit per employee, with grand totals. It works in two
// stages: while employees are walked, gather adds up pay, burden and billed amounts and collects
// commission lines; print then applies the include options, adds the commissionable amounts, sorts
// and prints. Nothing can be printed during the walk, because the commissionable amounts and the
// profit aren't known until the second stage. The bands are built beforehand and read their
// figures through references to two members, so those must be filled before a band is printed.
constexpr int kLine = 167, kWidth = 7500, kColumn = 844;
// Left edges of the six figure columns, in the order of the captions and of the export cells. The
// last one ends at 6615 + 844 = 7459, inside the 7500 width.
constexpr int kFigures[] = {2396, 3240, 4083, 4927, 5771, 6615};
// The closing b leaves a zero blank on paper; the export uses amountText and writes 0.00.
constexpr const char* kAmount = "@n-14.2b";
inline constexpr std::string_view kWagesExcluded = "Gross Pay and Burden Excluded";

// One employee's line.
struct EmployeeLine {
    std::string NQFIRSTNAME, NQLASTNAME, NQMIDDLE, NQSUFFIX, NQFULLNAME;
    UShort NQEMPLOYEEID = 0;
    // Total cost and profit stay 0 until print works them out from the other four.
    Decimal NQCOMMISSIONABLE, NQBILLED, NQGROSS, NQBURDEN, NQTOTALCOST, NQPROFIT;
};

EmployeeLine lineOf(const PREMP& e)
{
    EmployeeLine l;
    l.NQFIRSTNAME = clip(e.FirstName.view());
    l.NQLASTNAME = clip(e.LastName.view());
    l.NQMIDDLE = clip(e.Middle.view());
    l.NQSUFFIX = clip(e.Suffix.view());
    l.NQFULLNAME = clip(e.FullName.view());
    l.NQEMPLOYEEID = e.EmployeeID;
    return l;
}

// The date a ledger row of a receivable invoice is tested by: its invoice's, else its own.
Date billedDate(Session& s, const GLTRANS& g)
{
    if (g.InvoiceType == 1) {
        Alias<ARINV> i(s);
        i.InvoiceID = g.InvoiceID;
        if (get(i, ARI::KEYINVOICEID) == err::None)
            return i.InvoiceDate;
    } else {
        Alias<ARINVB> i(s);
        i.InvoiceID = g.InvoiceID;
        if (get(i, ARIB::KEYINVOICEID) == err::None)
            return i.InvoiceDate;
    }
    // Reached when the invoice isn't on file, so the ledger row can still be placed in or out of
    // the range.
    return g.Date_;
}

// The base is inherited privately, so run() is the one entry for callers; it hides the base's run,
// which is why that call is qualified.
class ProfitReport : CommissionPages {
public:
    explicit ProfitReport(Session& s) : CommissionPages(s, "Employee Profitability Report") {}
    void run();

private:
    void gather(const PREMP& e);
    void print(ReportFrame& f);
    std::string wage(const Decimal& v, bool forExport) const
    {
        // Paper and export both get their pay figures here, so this one test blanks them in both
        // places.
        if (!wages_)
            return std::string();
        return forExport ? amountText(v) : format(v, kAmount);
    }
    std::vector<std::string> cells(std::string first, std::string second, const EmployeeLine& l) const
    {
        // A withheld figure remains as an empty cell, so a row has eight cells either way and the
        // export columns don't shift.
        return {std::move(first), std::move(second), amountText(l.NQCOMMISSIONABLE), amountText(l.NQBILLED),
                wage(l.NQGROSS, true), wage(l.NQBURDEN, true), wage(l.NQTOTALCOST, true), wage(l.NQPROFIT, true)};
    }
    void buildBands();

    bool wages_ = false;
    std::vector<EmployeeLine> lines_;
    // Positions in lines_, valid until print sorts that vector.
    std::map<UShort, std::size_t> byEmployee_;
    std::vector<CommissionLine> commissions_;
    // What the bands print.
    EmployeeLine shown_;
    EmployeeLine totals_;
};

void ProfitReport::run()
{
    wages_ = mayViewWageRates(s_);
    buildBands();
    CommissionPages::run("PrintEmployeeProfitReport", "Employee Profitability Report.pdf", [this](ReportFrame& f) {
        // Two tabs follow Employee because a row starts with two cells, the number and the name.
        begin(f, {"Employee\t\tCommissionable\tBilled\tGross Pay\tBurden\tTotal Cost\tProfit"},
              wages_ ? std::vector<std::string>{} : std::vector<std::string>{std::string(kWagesExcluded)});
        eachSelectedEmployee(s_, o_, [&](const PREMP& e) { gather(e); }, [&] {
            f.record();
            return !f.cancelled();
        });
        // After a cancel the figures cover just part of the employees, so nothing is printed from
        // them.
        if (!f.cancelled())
            print(f);
    });
}

void ProfitReport::gather(const PREMP& e)
{
    // The size before the push is the position of the line added next.
    byEmployee_[e.EmployeeID] = lines_.size();
    lines_.push_back(lineOf(e));
    gatherCommissions(s_, o_, e, commissions_);
    // The reference holds through the walks below because nothing in them adds to lines_;
    // gatherCommissions grows a different vector.
    EmployeeLine& l = lines_.back();
    // Every check in the pay periods, whatever its state: a void's reversal carries the voided check's
    // figures turned round, so the two add nothing.
    eachRow(s_, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) {
        // A reversal is judged by the period of the check it turns round. Judged by its own, 1000
        // of gross pay could be counted in one period without its -1000.
        if (!o_.inPeriods(selectionCheck(s_, t).PeriodEndDate))
            return;
        l.NQGROSS += t.GrossPay;
        l.NQBURDEN += Decimal(t.SSAccrued) + t.MCAccrued + t.FedUnemp + t.WCAccrued + t.LiabAccrued + t.StateUnempAccr +
                      t.T2ACCRUED;
    }, e.EmployeeID);
    eachRow(s_, GLT::KEYEMPLOYEEID, [&](const GLTRANS& g) {
        if (g.InvoiceType == 0)
            return;
        // Invoice dates limit types 1 and 2; rows of any other type but 0 count whatever their
        // date. The pay periods play no part in the billed amount.
        if (o_.invoiceDatesSelected() && (g.InvoiceType == 1 || g.InvoiceType == 2) && !o_.inInvoiceDates(billedDate(s_, g)))
            return;
        l.NQBILLED += g.Amount;
    }, Long(e.EmployeeID));
}

void ProfitReport::print(ReportFrame& f)
{
    // Comes before the sums below, so a dropped commission line adds no commissionable amount.
    // Billed, gross pay and burden aren't touched by the include options.
    applyIncludes(o_, commissions_);
    for (const CommissionLine& c : commissions_) {
        auto at = byEmployee_.find(UShort(c.CQEMPID));
        if (at == byEmployee_.end()) {
            Alias<PREMP> e(s_);
            e.EmployeeID = UShort(c.CQEMPID);
            if (get(e, PRE::KEYEMPLOYEEID) != err::None) {
                clear(e);
                e.EmployeeID = UShort(c.CQEMPID);
            }
            at = byEmployee_.emplace(e.EmployeeID, lines_.size()).first;
            lines_.push_back(lineOf(e));
        }
        lines_[at->second].NQCOMMISSIONABLE += c.CQCOMMISSIONABLE;
    }
    // With 5000 commissionable, 200 billed, 3000 gross and 300 burden, the cost is 3300 and the
    // profit 5200 - 3300 = 1900.
    for (EmployeeLine& l : lines_) {
        l.NQTOTALCOST = l.NQGROSS + l.NQBURDEN;
        l.NQPROFIT = (l.NQCOMMISSIONABLE + l.NQBILLED) - l.NQTOTALCOST;
    }
    // Sorting has to wait until the commission lines are added up, since it makes the positions in
    // byEmployee_ stale.
    if (o_.byNumber())
        std::stable_sort(lines_.begin(), lines_.end(),
                         [](const EmployeeLine& a, const EmployeeLine& b) { return a.NQEMPLOYEEID < b.NQEMPLOYEEID; });
    else
        std::stable_sort(lines_.begin(), lines_.end(), [](const EmployeeLine& a, const EmployeeLine& b) {
            // The suffix isn't compared; the stable sort leaves employees with equal names in the
            // order they were gathered.
            return std::tuple(upper(a.NQLASTNAME), upper(a.NQFIRSTNAME), upper(a.NQMIDDLE)) <
                   std::tuple(upper(b.NQLASTNAME), upper(b.NQFIRSTNAME), upper(b.NQMIDDLE));
        });
    totals_ = EmployeeLine{};
    bool any = false;
    for (const EmployeeLine& l : lines_) {
        if (f.cancelled())
            return;
        // Only employees who brought something in are shown and totalled.
        if (l.NQCOMMISSIONABLE.isZero() && l.NQBILLED.isZero())
            continue;
        // Set before the print, because the band's texts fetch their values from shown_ when they
        // are printed.
        shown_ = l;
        printBand(f, "DETAIL", cells(std::to_string(l.NQEMPLOYEEID), l.NQFULLNAME, l));
        totals_.NQCOMMISSIONABLE += l.NQCOMMISSIONABLE;
        totals_.NQBILLED += l.NQBILLED;
        totals_.NQGROSS += l.NQGROSS;
        totals_.NQBURDEN += l.NQBURDEN;
        totals_.NQTOTALCOST += l.NQTOTALCOST;
        totals_.NQPROFIT += l.NQPROFIT;
        any = true;
    }
    // With no employee printed there is no totals line, and a cancel in the loop returns before
    // reaching it.
    if (any)
        printBand(f, "TOTALS", cells("", "Totals:", totals_));
}

void ProfitReport::buildBands()
{
    // The height is 787: captions from 580 to 747, the rule at 767 and 20 below it.
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, 560 + kLine + 60);
    headerTitles(header);
    const int row = 580;
    header.text("Caption:Employee", Rect{125, row, 1500, kLine}, std::string("Employee"));
    const char* captions[] = {"Commissionable", "Billed", "Gross Pay", "Burden", "Total Cost", "Profit"};
    for (int k = 0; k < 6; ++k)
        header.text(std::string("Caption:") + captions[k], Rect{kFigures[k], row, kColumn, kLine}, std::string(captions[k]),
                    Align::Right);
    header.line(0, row + kLine + 20, kWidth, row + kLine + 20);

    // Used for both bands. The texts keep a reference to the line handed in, so it must be a
    // member such as shown_ or totals_; a local would be gone by print time.
    auto figures = [this](report::Band& b, int y, EmployeeLine& l) {
        const std::pair<const char*, Decimal EmployeeLine::*> columns[] = {
            {"COMMISSIONABLE", &EmployeeLine::NQCOMMISSIONABLE}, {"BILLED", &EmployeeLine::NQBILLED},
            {"GROSS", &EmployeeLine::NQGROSS},                   {"BURDEN", &EmployeeLine::NQBURDEN},
            {"TOTALCOST", &EmployeeLine::NQTOTALCOST},           {"PROFIT", &EmployeeLine::NQPROFIT}};
        for (int k = 0; k < 6; ++k) {
            const auto field = columns[k].second;
            // The first two columns are revenue, the rest pay figures that go through the wage
            // method. The local flag has the method's name, hence the this-> in the call below.
            const bool wage = k >= 2;
            b.text(std::string("?NQ:") + columns[k].first, Rect{kFigures[k], y, kColumn, kLine},
                   [this, &l, field, wage] { return wage ? this->wage(l.*field, false) : format(l.*field, kAmount); },
                   Align::Right);
        }
    };
    auto& detail = r_.addBand("DETAIL", BandKind::Detail, kLine);
    detail.text("?NQ:EMPLOYEEID", Rect{63, 0, 440, kLine}, [this] { return std::to_string(shown_.NQEMPLOYEEID); }, Align::Right);
    // The width comes to 1814, which ends the name 40 short of the first figure column.
    detail.text("?NQ:FULLNAME", Rect{542, 0, kFigures[0] - 542 - 40, kLine}, [this] { return shown_.NQFULLNAME; }).fit = true;
    figures(detail, 0, shown_);

    // The rule at 20 sets the totals off from the last row, and the figures start at 40 to clear
    // it.
    auto& totals = r_.addBand("TOTALS", BandKind::Detail, kLine + 60);
    totals.line(kFigures[0], 20, kWidth, 20);
    totals.text("Caption:Totals", Rect{1885, 40, 500, kLine}, std::string("Totals:"));
    figures(totals, 40, totals_);

    report::limitLinesFooter(s_, r_, kWidth, 12, kLine);
}

} // namespace

} // namespace commissionreport

void PrintEmployeeProfitReport(Session& s)
{
    // It shows rates beside pay amounts to a clerk who may see them.
    FileRightScope rates(s, payAndRatesRights);
    // The named scope above lives until the function returns, so the rights hold for the whole
    // run; an unnamed one would end before the report started.
    commissionreport::ProfitReport(s).run();
}

} // namespace tespr
