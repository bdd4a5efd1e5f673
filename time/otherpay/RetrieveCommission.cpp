// "Retrieve Commission Amounts": the employee's unpaid commissions that the line in the buffer may pay (no
// line pays them yet, or this one does; only its job's when it has one), tagged and untagged row by row.
// Every change goes through the commission service, which re-reads the row: the list may be minutes old,
// and a row another clerk took meanwhile is left to them.
#include <string>
#include <vector>

#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Browse.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/otherpay/OtherPayLines.h"

namespace tespr {

namespace {

// What the window works for: the open timesheet's employee and the line.
struct RetrievalLine {
    std::uint32_t employee = 0;
    std::uint32_t timesheet = 0;
    std::uint32_t detail = 0;
    std::string job;

    // The list's filter: unpaid, paid by no line or by this one, and of the line's job when it has one.
    bool offers(const ARINVC& r) const
    {
        return r.Paid == 0 && (r.TIMDETID == 0 || r.TIMDETID == detail) &&
               (job.empty() || clip(r.JOBID.view()) == job);
    }
};

// The employee's rows in key order, read into an alias of their own.
std::vector<ARINVC> employeeCommissions(Session& s, std::uint32_t employee)
{
    std::vector<ARINVC> rows;
    Alias<ARINVC> a(s);
    a.fileBuffer().prefix = {View<ARINVC>::fieldValue(employee)};
    set(a.fileBuffer(), ARIC::KEYEMPLOYEEID.index);
    while (next(a) == err::None) {
        rows.push_back(static_cast<ARINVC&>(a));
        dropStaleTag(s, rows.back());
    }
    return rows;
}

void tellTaken(Session& s)
{
    message(s, "Another timesheet has taken this commission meanwhile; it is left as it is.", "Commission Taken",
            Icon::Information);
}

} // namespace

void RetrieveCommission(Session& s)
{
    auto& ARIC = s.buffer<ARINVC>();
    const auto& PRTH = s.buffer<PRTIMHD>();
    const auto& PRTD = s.buffer<PRTIMDET>();
    const RetrievalLine line{PRTH.EmployeeID, PRTH.TimesheetID, PRTD.DetailID, clip(PRTD.JobID.view())};

    std::string customer, invoiceNo, payStatus;
    Date invoiceDate;
    Decimal invoiceAmount, remaining, totalAvailable, totalSelected;
    std::string jobLimitMessage;
    if (equalNoCase(clip(PRTD.DETAILTYPE.view()), "Job") && !line.job.empty())
        jobLimitMessage = "Only Invoices for Job " + line.job + " are displayed.";

    BrowseWindow w(s, "RetrieveCommission", "Retrieve Commission Amounts");
    w.picksOnly().keepsPlace();
    w.window().helpTopic = "RetrieveCommission";
    if (s.OPENMAX == 1)
        w.window().at.height = s.MAXHEIGHT;
    w.group("Unpaid Commissions for This Employee");

    // Each row's invoice is read once as the row is shown.
    std::uint32_t invoiceOf = 0;
    auto fillRow = [&] {
        remaining = openCommission(ARIC);
        if (invoiceOf == ARIC.CommissionID && invoiceOf != 0)
            return;
        invoiceOf = ARIC.CommissionID;
        const CommissionInvoice inv = commissionInvoice(s, ARIC);
        customer = inv.customer;
        invoiceNo = inv.number;
        invoiceDate = inv.date;
        invoiceAmount = inv.amount;
        payStatus = inv.status;
    };
    auto shown = [&fillRow](auto& var) {
        return Binding{.get = [&fillRow, &var] { fillRow(); return bind(var).get(); },
                       .set = [](std::string_view) { return false; }};
    };
    auto tagColumn = BrowseColumn::computed("", [] { return std::string(); });
    tagColumn.icon = [&ARIC, &line] {
        return std::string(ARIC.TIMHDID != 0 && ARIC.TIMHDID == line.timesheet ? "~checkon.ico" : "~checkoff.ico");
    };
    auto& list = w.list(ARIC, {std::move(tagColumn),
                               BrowseColumn::bound("Customer", shown(customer), &customer),
                               BrowseColumn::bound("Invoice #", shown(invoiceNo), &invoiceNo),
                               BrowseColumn::bound("Date", shown(invoiceDate), &invoiceDate, "@d2b"),
                               BrowseColumn::bound("Amount", shown(invoiceAmount), &invoiceAmount, "@n-15.2"),
                               BrowseColumn::bound("Status", shown(payStatus), &payStatus),
                               BrowseColumn::bound("Commission", shown(remaining), &remaining, "@n-15.2"),
                               BrowseColumn{"Selected", ARIC.AMOUNTTOPAY, "@n-15.2"}.as("ARIC:AMOUNTTOPAY")})
                      .order(ARIC::KEYEMPLOYEEID)
                      .range(std::to_string(line.employee), std::to_string(line.employee))
                      .filter([&s, &ARIC, &line] {
                          dropStaleTag(s, ARIC);
                          return line.offers(ARIC);
                      });

    // Totals over every row the list offers: the full commission earned, and what is tagged to pay.
    list.onFilled([&] {
        totalAvailable = Decimal();
        totalSelected = Decimal();
        for (const ARINVC& r : employeeCommissions(s, line.employee))
            if (line.offers(r)) {
                totalAvailable += Decimal(r.COMMISSIONAMOUNT);
                totalSelected += Decimal(r.AMOUNTTOPAY);
            }
    });

    // The highlighted row's commission id; 0 when none is highlighted.
    auto highlighted = [&]() -> std::uint32_t {
        auto at = list.selectedRow();
        if (!at || !list.source().load(*at))
            return 0;
        return ARIC.CommissionID;
    };
    auto refill = [&] {
        if (auto at = list.selectedRow())
            list.resetTo(*at);
        else
            list.reset();
    };
    auto fresh = [&s](std::uint32_t id, ARINVC& out) {
        Alias<ARINVC> a(s);
        a.CommissionID = id;
        if (get(a, ARIC::KEYCOMMISSIONID) != err::None)
            return false;
        out = a;
        dropStaleTag(s, out);
        return true;
    };

    // Opened to view, the window only shows.
    const bool viewing = s.GLOBALREQUEST == ViewRecord;
    w.button("?TagUntag", "Tag/Untag", [&] {
        const std::uint32_t id = viewing ? 0 : highlighted();
        ARINVC row{};
        if (id == 0 || !fresh(id, row))
            return;
        CommissionTag done = CommissionTag::Unchanged;
        if (row.TIMHDID == line.timesheet && (row.TIMDETID == 0 || row.TIMDETID == line.detail))
            done = untagCommission(s, id, line.timesheet);
        else if (row.TIMHDID == 0)
            done = tagCommission(s, id, line.timesheet, line.detail);
        else
            done = CommissionTag::TakenElsewhere;
        if (done == CommissionTag::TakenElsewhere)
            tellTaken(s);
        refill();
    });
    list.acceptsWith("?TagUntag");

    w.button("?TagAll", "Tag All", [&] {
        if (viewing)
            return;
        for (const ARINVC& r : employeeCommissions(s, line.employee))
            if (r.Paid != 1 && r.TIMHDID == 0 && line.offers(r))
                tagCommission(s, r.CommissionID, line.timesheet, line.detail);   // one taken meanwhile stays theirs
        refill();
    });
    w.button("?UntagAll", "Untag All", [&] {
        if (viewing)
            return;
        for (const ARINVC& r : employeeCommissions(s, line.employee))
            if (r.Paid != 1 && (r.TIMDETID == 0 || r.TIMDETID == line.detail) && r.TIMHDID == line.timesheet)
                untagCommission(s, r.CommissionID, line.timesheet);
        refill();
    });
    w.button("?Partial", "Partial", [&] {
        const std::uint32_t id = highlighted();
        if (id == 0 || !fresh(id, ARIC))
            return;
        // Refilled whatever the answer: a row another clerk took meanwhile must show as theirs.
        w.run(PartialCommission, ChangeRecord);
        refill();
    });

    w.prompt("Totals:");
    w.text("?LOC:TOTALAVAILABLE", totalAvailable).picture = "@n-15.2";
    w.text("?LOC:TOTALSELECTED", totalSelected).picture = "@n-15.2";
    w.text("?LOC:JOBLIMITMESSAGE", jobLimitMessage);
    w.window().control("?Close").text = "Close";
    w.before(EventKind::OpenWindow, {}, [&w](const UiEvent&) {
        w.window().control("?Help").show();
        return Proceed;
    });
    w.run();
}

} // namespace tespr
