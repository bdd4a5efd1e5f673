// The journals of the last year to e-mail from: paychecks paid by direct deposit (payroll) or vendor
// payments (payables), newest first; Proceed opens the e-mail window for the chosen journal.
#include "checks/vouchers/VoucherWork.h"
#include "checks/vouchers/Vouchers.h"

#include "core/library/Library.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "suite/tesdata/APINV.h"
#include "suite/tesdata/APINVPMT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

// Gathers payroll checks or vendor payments into one row per journal, lists the rows and hands the
// chosen journal to the e-mail window. JOBFIELD decides which of the two files is read, and both
// are walked backwards from their last record. The rows are collected once, before the window
// runs, and the selected list position is used as an index into them. The choice travels in
// session values: REPORTFILTER tells the kind and DECIMALVARIABLE the journal number.
struct JournalRow {
    std::uint32_t VQJOURNALID = 0;
    std::string VQDESCRIPTION;
    std::uint16_t VQQUANTITY = 0;
    Date VQDATE;
    std::string lastCheck;
};

std::string dateText(Date d) { return clip(left(format(d, "@d01b"))); }

std::vector<JournalRow> payrollJournals(Session& s)
{
    std::vector<JournalRow> rows;
    // A check dated exactly 365 days ago is still listed, since only earlier dates are skipped;
    // one without a date is never too old.
    const Date yearAgo = s.clock().today() - 365;
    Alias<PRTRANS> t(s);
    clear(t, ClearTo::Highest);
    setStored(On<PRTRANS>(t));
    while (previous(t) == err::None) {
        // The file is in transaction order, not date order: an older check may follow a newer one.
        if (t.CheckDate.dayNumber() != 0 && t.CheckDate < yearAgo)
            continue;
        // Paid, and paid by direct deposit as its posting recorded it.
        if (t.Paid == 0 || t.DirectDeposit != 1)
            continue;
        Alias<PREMP> emp(s);
        emp.EmployeeID = t.EmployeeID;
        // Without the employee's record the clerk's right to see that employee cannot be judged,
        // so the check is left out.
        if (get(emp, PRE::KEYEMPLOYEEID) != err::None)
            continue;
        // Checks of employees hidden from this clerk are not counted, so the quantity can be lower
        // than the journal's own, and a journal with none left gets no row.
        if (!userSeesEmployee(s, emp))
            continue;
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const JournalRow& r) { return r.VQJOURNALID == std::uint32_t(t.PaidJournalNo); });
        // The first check met sets the journal's description and date; later ones only raise the
        // count.
        if (it != rows.end()) {
            ++it->VQQUANTITY;
            continue;
        }
        rows.push_back({std::uint32_t(t.PaidJournalNo),
                        "Check date: " + dateText(t.CheckDate) + "   Period End date: " + dateText(t.PeriodEndDate), 1,
                        t.CheckDate, {}});
    }
    return rows;
}

std::vector<JournalRow> payablesJournals(Session& s)
{
    std::vector<JournalRow> rows;
    const Date yearAgo = s.clock().today() - 365;
    Alias<APINVPMT> p(s);
    clear(p, ClearTo::Highest);
    set(p, APIP::KEYRECORDID);
    while (previous(p) == err::None) {
        const std::string check = clip(p.CheckNumber.view());
        if ((p.PaymentDate.dayNumber() != 0 && p.PaymentDate < yearAgo) || check.empty() || p.PaymentType != 0 ||
            check.find(':') != std::string::npos)
            continue;
        Alias<APINV> inv(s);
        inv.InvoiceID = p.InvoiceID;
        // Tested before counting: a check that pays two invoices, one of them marked NoNotify,
        // still counts through the other.
        if (get(inv, API::KEYINVOICEID) != err::None || inv.NoNotify != 0)
            continue;
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const JournalRow& r) { return r.VQJOURNALID == std::uint32_t(p.JournalNo); });
        // Counts checks, not payment rows, by comparing with the last check seen in the same
        // journal: rows 1042, 1042, 1041 give 2. Rows of other journals in between do not disturb
        // this.
        if (it == rows.end()) {
            rows.push_back({std::uint32_t(p.JournalNo), "Payments processed " + dateText(p.PaymentDate), 1,
                            p.PaymentDate, check});
        } else if (it->lastCheck != check) {
            it->lastCheck = check;
            ++it->VQQUANTITY;
        }
    }
    return rows;
}

} // namespace

void BrowseEmailVouchers(Session& s)
{
    const bool payroll = dataArguments(s).JOBFIELD == "PR";
    // The payroll list names direct-deposit pay: only a clerk who may see pay gets it.
    if (payroll && !mayViewPayAmounts(s)) {
        message(s, "You do not have the right to view pay amounts, so vouchers cannot be listed or e-mailed.",
                "Access Denied", Icon::Exclamation);
        return;
    }
    if (!payroll)
        s.REPORTFILTER = "APChecks";
    WindowManager w(s, "BrowseEmailVouchers", payroll ? "Email Pay Vouchers" : "Email Payment Notifications");
    w.keepsPlace();
    w.help(payroll ? "html/PR_Email_Vouchers.htm" : "html/AP_Email_Payment_Notifications.htm");
    ListRows list(w, "?POSTINGLIST",
                  {{.header = "Journal", .picture = "@n_13"},
                   {.header = "Description", .picture = "@s100"},
                   {.header = "# of Payments", .picture = "@n6"}});
    // The list must be filled from rows one for one and in this order, because proceed looks the
    // journal up by position.
    const auto rows = payroll ? payrollJournals(s) : payablesJournals(s);
    for (auto& r : rows)
        list.add({.values = {std::int64_t(r.VQJOURNALID), r.VQDESCRIPTION, std::int64_t(r.VQQUANTITY)}});
    list.show();
    list.selectFirst();

    auto proceed = [&] {
        auto n = list.selected();
        // An empty list has no selection, so Proceed then does nothing.
        if (!n || *n >= rows.size())
            return;
        s.REPORTFILTER = payroll ? "Paychecks" : "APChecks";
        // A nonzero number makes the e-mail window work from that journal instead of a check run's
        // list. It is set at each Proceed because that window zeroes it when it finishes with a
        // journal.
        s.DECIMALVARIABLE = Decimal(std::int64_t(rows[*n].VQJOURNALID));
        callProcedure(s, "EMAILVOUCHERS@F");
    };
    w.button("?PROCEED", "&Proceed", proceed);
    // The key is caught for the whole window; the focus test keeps a double click made with the
    // focus elsewhere from opening a journal.
    w.onKey(Key::MouseLeft2, [&] {
        if (w.window().focus() == "?POSTINGLIST")
            proceed();
    });
    w.button("?CLOSE", "&Close", [&] { w.close(RequestCompleted); });
    w.run();
}

} // namespace tespr
