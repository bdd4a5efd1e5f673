// The commission report of one saved definition: per salesperson one line per invoice with the commission
// available, paid on posted checks, pending on unposted timesheets and remaining, optionally the payments
// under each line, and the salesperson's totals; the same lines tab-separated for the export.
#include <algorithm>
#include <tuple>
#include <vector>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/LimitLines.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/commission/Commission.h"
#include "reports/commission/PrintCommissionReportWalks.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/ARINVCP.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace commissionreport {

using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;

constexpr int kLine = 167, kWidth = 7500;
// Columns: customer, its name, invoice, date, job, then the six figures.
constexpr int kCustId = 0, kCustName = 380, kInvoice = 1800, kDate = 2520, kJob = 3040;
// The two arrays pair up by index, and each figure ends 10 units before the next begins: 3650 +
// 680 = 4330 against 4340. The last one, 6840 + 660, ends exactly at kWidth, so widening a column
// means moving those after it.
constexpr int kFigures[] = {3650, 4340, 4890, 5540, 6190, 6840};
constexpr int kFigureWidth[] = {680, 540, 640, 640, 640, 660};
constexpr const char* kAmount = "@n-14.2b";

// Trimming drops the picture's padding so the sign stands against the digits. Only the printed
// bands use this; the tab-separated lines format their percents with a two-place picture.
std::string percentText(const Decimal& v) { return trim(format(v, "@n-9.4")) + "%"; }

// The bands are built once with callbacks that read this object's members at the moment of
// printing. So each member has to be set before the printBand call that shows it.
class CommissionReport : CommissionPages {
public:
    explicit CommissionReport(Session& s) : CommissionPages(s, "Commission Report") {}
    void run();

private:
    void print(ReportFrame& f);
    void closeEmployee(ReportFrame& f);
    void paymentDetail(ReportFrame& f, const CommissionLine& l);
    void buildBands();

    std::vector<CommissionLine> CommissionQueue;
    // What the bands print.
    CommissionLine shown_;
    // Shared by the posted and unposted payment bands; paymentDetail overwrites them before each
    // line.
    Date periodEnd_;
    std::string checkNo_;
    Decimal payment_;
    // Running sums for the salesperson being printed, set back to zero by closeEmployee.
    // TOTALPERCENT is not summed but worked out from two of the others.
    Decimal TOTALCOMMISSIONABLE, TOTALCOMMISSION, TOTALCOMMISSIONPAID, TOTALCOMMISSIONPENDING,
        TOTALCOMMISSIONREMAINING, TOTALPERCENT;
    std::string TOTALSTRING;
};

void CommissionReport::run()
{
    // The bands have to exist before the callback below prints them by name. The base run is
    // called by its qualified name because this class's own run() hides it.
    buildBands();
    CommissionPages::run("PrintCommissionReport", "Commission Report.pdf", [this](ReportFrame& f) {
        // Eleven tab-separated columns, which every line in print() and paymentDetail() fills in
        // the same order. Seven tabs put the upper caption in the eighth column, over "Available".
        begin(f, {"\t\t\t\t\t\t\t________Commission Amounts________",
                  "Customer\t\tInvoice #\tDate\tJob\tCommissionable\t%\tAvailable\tPaid\tPending\tRemaining"});
        CommissionQueue.clear();
        // All selected salespeople are gathered before anything prints, because the sort and the
        // change of employee need the whole queue.
        eachSelectedEmployee(s_, o_, [&](const PREMP& e) { gatherCommissions(s_, o_, e, CommissionQueue); },
                             [&] {
                                 f.record();
                                 return !f.cancelled();
                             });
        // After a cancel the queue may hold only part of the lines, so nothing is printed from it.
        if (!f.cancelled())
            print(f);
    });
}

// Prints the queue as a control break: a header when the employee number changes, the detail
// lines, then the totals before the next header and once more after the last line.
void CommissionReport::print(ReportFrame& f)
{
    applyIncludes(o_, CommissionQueue);
    // Two salespeople of one sort name stay apart: the employee change compares numbers.
    std::stable_sort(CommissionQueue.begin(), CommissionQueue.end(), [this](const CommissionLine& a, const CommissionLine& b) {
        // By number, both names are empty and compare equal, so CQEMPID decides, then the invoice
        // date. The names are kept in locals because std::tie holds references, and the stable
        // sort leaves lines with equal keys in gathered order.
        const std::string na = o_.byNumber() ? std::string() : upper(a.CQSORTNAME);
        const std::string nb = o_.byNumber() ? std::string() : upper(b.CQSORTNAME);
        return std::tie(na, a.CQEMPID, a.CQINVOICEDATE) < std::tie(nb, b.CQEMPID, b.CQINVOICEDATE);
    });
    for (std::size_t i = 0; i < CommissionQueue.size(); ++i) {
        if (f.cancelled())
            return;
        shown_ = CommissionQueue[i];
        // Comparing with the previous line is enough only because the sort has put one employee's
        // lines next to each other.
        if (i == 0 || shown_.CQEMPID != CommissionQueue[i - 1].CQEMPID) {
            // By now shown_ already holds the next salesperson's first line, so closeEmployee must
            // work from the totals and TOTALSTRING alone.
            if (i != 0)
                closeEmployee(f);
            // Fixed here, while shown_ still belongs to this salesperson, for use when the group
            // closes.
            TOTALSTRING = "Totals for " + clip(shown_.CQEMPLOYEENAME) + ":";
            printBand(f, "EMPLOYEEHEADER", {shown_.CQEMPLOYEENAME});
        }
        printBand(f, "DETAIL",
                  {shown_.CQCUSTID, shown_.CQCUSTNAME, shown_.CQINVOICENO, dateText(shown_.CQINVOICEDATE), shown_.CQJOBID,
                   amountText(shown_.CQCOMMISSIONABLE), trim(format(shown_.CQPERCENT, "@n-9.2")) + "%",
                   amountText(shown_.CQAMOUNT), amountText(shown_.CQPAID), amountText(shown_.CQPENDING),
                   amountText(shown_.CQREMAINING)});
        // This flag is what turns the payment lines on. Their amounts are not added to the totals
        // below, which take paid and pending from the commission line itself.
        if (o_.d.INCLUDEFRINGES != 0)
            paymentDetail(f, shown_);
        TOTALCOMMISSIONABLE += shown_.CQCOMMISSIONABLE;
        TOTALCOMMISSION += shown_.CQAMOUNT;
        TOTALCOMMISSIONPAID += shown_.CQPAID;
        TOTALCOMMISSIONPENDING += shown_.CQPENDING;
        TOTALCOMMISSIONREMAINING += shown_.CQREMAINING;
    }
    // The last salesperson has no following change to trigger the totals; an empty queue prints
    // none.
    if (!CommissionQueue.empty())
        closeEmployee(f);
}

// Every payment of the line's commission row, on any check, then the timesheet paying it now. A check or
// timesheet not on file prints its line blank.
void CommissionReport::paymentDetail(ReportFrame& f, const CommissionLine& l)
{
    // The walk over the payments is finished before the timesheet lookups and the printing start.
    std::vector<ARINVCP> payments;
    eachRow(s_, ARICP::KEYCOMMISSIONID, [&](const ARINVCP& p) { payments.push_back(p); }, l.CQARICID);
    for (const ARINVCP& p : payments) {
        Alias<PRTRANS> t(s_);
        t.TransID = static_cast<Long>(p.PRTransID);
        // Clearing blanks the period end and check number only; the amount comes from the payment
        // row and still prints.
        if (get(t, PRTR::KEYTRANSID) != err::None)
            clear(t);
        periodEnd_ = t.PeriodEndDate;
        checkNo_ = clip(t.CheckNo.view());
        payment_ = p.AMOUNT;
        printBand(f, "PRTRANSDETAIL",
                  {"", "", "", "", "Posted Timesheet, Pay Period Ending " + dateText(periodEnd_), "", "", "",
                   "Check #: " + checkNo_, "", amountText(payment_)});
    }
    Alias<ARINVC> c(s_);
    c.CommissionID = l.CQARICID;
    // The order matters: a zero ID is never looked up, and AMOUNTTOPAY is read only once the row
    // has been found. A row with nothing to pay now gets no unposted line.
    if (l.CQARICID == 0 || get(c, ARIC::KEYCOMMISSIONID) != err::None || c.AMOUNTTOPAY.isZero())
        return;
    Alias<PRTIMHD> h(s_);
    h.TimesheetID = c.TIMHDID;
    // A zero timesheet ID counts as not on file, without a lookup.
    if (c.TIMHDID == 0 || get(h, PRTH::KEYTIMESHEETID) != err::None)
        clear(h);
    periodEnd_ = h.ENDDATE;
    payment_ = c.AMOUNTTOPAY;
    printBand(f, "PRTIMHDDETAIL",
              {"", "", "", "", "Unposted Timesheet, Pay Period Ending " + dateText(periodEnd_), "", "", "", "", "",
               amountText(payment_)});
}

// The percent is weighted by amount, not an average of the line percents: 150.00 on 1000.00 and
// 50.00 on 3000.00 give 200 * 100 / 4000 = 5.00, where the average of 15 and 1.67 would be 8.33.
void CommissionReport::closeEmployee(ReportFrame& f)
{
    // A salesperson with nothing commissionable has no percent to show: 0.
    TOTALPERCENT = TOTALCOMMISSIONABLE.isZero() ? Decimal::fromParts(0, 2)
                                                : div(TOTALCOMMISSION * Decimal(100), TOTALCOMMISSIONABLE, 2);
    printBand(f, "EMPLOYEETOTAL",
              {"", "", TOTALSTRING, "", "", amountText(TOTALCOMMISSIONABLE), trim(format(TOTALPERCENT, "@n-9.2")) + "%",
               amountText(TOTALCOMMISSION), amountText(TOTALCOMMISSIONPAID), amountText(TOTALCOMMISSIONPENDING),
               amountText(TOTALCOMMISSIONREMAINING)});
    // Without this reset the next salesperson would start from these sums. TOTALPERCENT needs
    // none, as it is recomputed at each close.
    TOTALCOMMISSIONABLE = TOTALCOMMISSION = TOTALCOMMISSIONPAID = TOTALCOMMISSIONPENDING = TOTALCOMMISSIONREMAINING = Decimal();
}

// Lays out the page. The band names must match the strings passed to printBand, and the lambdas
// capture this, so they show whatever the members hold when a band prints.
void CommissionReport::buildBands()
{
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, 560 + 2 * kLine + 60);
    headerTitles(header);
    // The caption rows start at 580 and 747 and the rule lies at 934, inside the band height of
    // 560 + 334 + 60 = 954.
    const int row1 = 580, row2 = 580 + kLine;
    // Centred from the Available column to the right edge, 7500 - 4890 = 2610 wide, so it spans
    // the last four figures.
    header.text("Caption:Amounts", Rect{kFigures[2], row1, kWidth - kFigures[2], kLine}, std::string("Commission Amounts"),
                Align::Center)
        .font.bold = true;
    header.text("Caption:Customer", Rect{kCustId, row2, 1400, kLine}, std::string("Customer"));
    header.text("Caption:Invoice", Rect{kInvoice, row2, 700, kLine}, std::string("Invoice #"));
    header.text("Caption:Date", Rect{kDate, row2, 500, kLine}, std::string("Date"));
    header.text("Caption:Job", Rect{kJob, row2, 600, kLine}, std::string("Job"));
    const char* figureCaptions[] = {"Commissionable", "%", "Available", "Paid", "Pending", "Remaining"};
    for (int k = 0; k < 6; ++k)
        header.text(std::string("Caption:") + figureCaptions[k], Rect{kFigures[k], row2, kFigureWidth[k], kLine},
                    std::string(figureCaptions[k]), Align::Right);
    header.line(0, row2 + kLine + 20, kWidth, row2 + kLine + 20);

    r_.addBand("EMPLOYEEHEADER", BandKind::Detail, kLine + 40)
        .text("?CQEMPLOYEENAME", Rect{0, 20, 3000, kLine}, [this] { return shown_.CQEMPLOYEENAME; })
        .font.bold = true;

    auto& detail = r_.addBand("DETAIL", BandKind::Detail, kLine);
    detail.text("?CQCUSTID", Rect{kCustId, 0, 360, kLine}, [this] { return shown_.CQCUSTID; });
    detail.text("?CQCUSTNAME", Rect{kCustName, 0, 1400, kLine}, [this] { return shown_.CQCUSTNAME; }).fit = true;
    detail.text("?CQINVOICENO", Rect{kInvoice, 0, 700, kLine}, [this] { return shown_.CQINVOICENO; }).fit = true;
    detail.text("?CQINVOICEDATE", Rect{kDate, 0, 500, kLine}, [this] { return dateText(shown_.CQINVOICEDATE); });
    detail.text("?CQJOBID", Rect{kJob, 0, 600, kLine}, [this] { return shown_.CQJOBID; });
    // Places a figure by column index at the top of a band, so detail and payment amounts share
    // the header's right edges.
    auto figure = [&](report::Band& b, int k, std::string name, std::function<std::string()> text) {
        b.text(std::move(name), Rect{kFigures[k], 0, kFigureWidth[k], kLine}, std::move(text), Align::Right);
    };
    figure(detail, 0, "?CQCOMMISSIONABLE", [this] { return format(shown_.CQCOMMISSIONABLE, kAmount); });
    figure(detail, 1, "?CQPERCENT", [this] { return percentText(shown_.CQPERCENT); });
    figure(detail, 2, "?CQAMOUNT", [this] { return format(shown_.CQAMOUNT, kAmount); });
    figure(detail, 3, "?CQPAID", [this] { return format(shown_.CQPAID, kAmount); });
    figure(detail, 4, "?CQPENDING", [this] { return format(shown_.CQPENDING, kAmount); });
    figure(detail, 5, "?CQREMAINING", [this] { return format(shown_.CQREMAINING, kAmount); });

    auto& posted = r_.addBand("PRTRANSDETAIL", BandKind::Detail, kLine);
    posted.text("Caption:Posted", Rect{kCustName, 0, 1900, kLine}, std::string("Posted Timesheet, Pay Period Ending:"));
    posted.text("?PRTR:PeriodEndDate", Rect{kInvoice + 500, 0, 600, kLine}, [this] { return dateText(periodEnd_); });
    posted.text("Caption:Check", Rect{kJob, 0, 450, kLine}, std::string("Check #:"));
    posted.text("?PRTR:CheckNo", Rect{kJob + 460, 0, 900, kLine}, [this] { return checkNo_; });
    // Index 3 sets the payment under Paid; the unposted band uses 4, under Pending.
    figure(posted, 3, "?ARICP:AMOUNT", [this] { return format(payment_, kAmount); });

    auto& pending = r_.addBand("PRTIMHDDETAIL", BandKind::Detail, kLine);
    pending.text("Caption:Unposted", Rect{kCustName, 0, 1900, kLine}, std::string("Unposted Timesheet, Pay Period Ending:"));
    pending.text("?PRTH:ENDDATE", Rect{kInvoice + 500, 0, 600, kLine}, [this] { return dateText(periodEnd_); });
    figure(pending, 4, "?ARIC:AMOUNTTOPAY", [this] { return format(payment_, kAmount); });

    auto& total = r_.addBand("EMPLOYEETOTAL", BandKind::Detail, kLine + 100);
    total.line(kFigures[0], 20, kWidth, 20);
    // Like figure, but 40 down, to clear the rule drawn at 20.
    auto totalFigure = [&](int k, std::string name, std::function<std::string()> text) {
        total.text(std::move(name), Rect{kFigures[k], 40, kFigureWidth[k], kLine}, std::move(text), Align::Right);
    };
    total.text("?TOTALSTRING", Rect{kInvoice, 40, kFigures[0] - kInvoice - 40, kLine}, [this] { return TOTALSTRING; }).fit = true;
    totalFigure(0, "?TOTALCOMMISSIONABLE", [this] { return format(TOTALCOMMISSIONABLE, kAmount); });
    totalFigure(1, "?TOTALPERCENT", [this] { return percentText(TOTALPERCENT); });
    totalFigure(2, "?TOTALCOMMISSION", [this] { return format(TOTALCOMMISSION, kAmount); });
    totalFigure(3, "?TOTALCOMMISSIONPAID", [this] { return format(TOTALCOMMISSIONPAID, kAmount); });
    totalFigure(4, "?TOTALCOMMISSIONPENDING", [this] { return format(TOTALCOMMISSIONPENDING, kAmount); });
    totalFigure(5, "?TOTALCOMMISSIONREMAINING", [this] { return format(TOTALCOMMISSIONREMAINING, kAmount); });

    report::limitLinesFooter(s_, r_, kWidth, 12, kLine);
}

} // namespace commissionreport

// The temporary lives until run() returns, which keeps the this captured by the band callbacks
// valid throughout the printing.
void PrintCommissionReport(Session& s) { commissionreport::CommissionReport(s).run(); }

} // namespace tespr
