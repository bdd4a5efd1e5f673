// The invoice a commission was earned on, as the commission windows show it. A missing invoice or
// customer is not an error: the texts stay blank and the amounts zero.
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/ARCUST.h"
#include "suite/tesdata/ARINV.h"
#include "suite/tesdata/ARINVB.h"
#include "suite/tesdata/ARINVC.h"
#include "time/otherpay/OtherPayLines.h"

namespace tespr {

CommissionInvoice commissionInvoice(Session& s, const ARINVC& row)
{
    CommissionInvoice out;
    std::uint32_t customer = 0;
    bool found = false;
    // A posted invoice lies in ARINV; one still in a receivables batch in ARINVB, whatever ARINV holds.
    if (row.INVOICEPOSTED != 0) {
        Alias<ARINV> i(s);
        i.InvoiceID = row.INVOICEID;
        if (get(i, ARI::KEYINVOICEID) == err::None) {
            found = true;
            customer = i.CustomerID;
            out.number = clip(i.InvoiceNumber.view());
            out.date = i.InvoiceDate;
            out.amount = Decimal(i.InvoiceAmount);
        }
        out.status = found && clip(i.PaidStatus.view()) == "P" ? "Paid" : "Unpaid";
    } else {
        Alias<ARINVB> i(s);
        i.InvoiceID = row.INVOICEID;
        if (get(i, ARIB::KEYINVOICEID) == err::None) {
            found = true;
            customer = i.CustomerID;
            out.number = clip(i.InvoiceNumber.view());
            out.date = i.InvoiceDate;
            out.amount = Decimal(i.InvoiceAmount);
        }
        out.status = "Unposted";
    }
    if (found) {
        Alias<ARCUST> c(s);
        c.CUSTOMERID = customer;
        if (get(c, ARC::KEYCUSTOMERID) == err::None)
            out.customer = "(" + std::to_string(customer) + ") " + clip(c.CUSTOMERNAME.view());
    }
    return out;
}

} // namespace tespr
