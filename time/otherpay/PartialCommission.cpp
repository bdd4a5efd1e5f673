// "Selecting Commission Amount": how much of one commission (the ARINVC buffer) the line in the buffer
// pays. The amount is written through the commission service, which re-reads the row, so a commission
// another clerk took meanwhile stays theirs; an amount outside 0 to the open commission is refused.
#include <string>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Form.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/otherpay/OtherPayLines.h"

namespace tespr {

void PartialCommission(Session& s)
{
    auto& ARIC = s.buffer<ARINVC>();
    const std::uint32_t timesheet = s.buffer<PRTIMHD>().TimesheetID;
    const std::uint32_t detail = s.buffer<PRTIMDET>().DetailID;

    // Only a change or a look: the window neither adds nor removes commissions.
    if (s.GLOBALREQUEST != ChangeRecord && s.GLOBALREQUEST != ViewRecord) {
        message(s, "Commissions cannot be added or deleted here.", "Request Not Allowed", Icon::Exclamation);
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }

    const CommissionInvoice inv = commissionInvoice(s, ARIC);
    std::string customerInfo = inv.customer;
    std::string invoiceNumber = inv.number;
    Date invoiceDate = inv.date;
    Decimal invoiceAmount = inv.amount;
    Decimal remainingAmount = openCommission(ARIC);
    if (Decimal(ARIC.AMOUNTTOPAY) == Decimal())
        ARIC.AMOUNTTOPAY = remainingAmount;

    FormWindow f(s, "PartialCommission", "Selecting Commission Amount");
    f.captions({}, "Selecting Commission Amount");
    f.window().helpTopic = "PartialCommission";
    f.group("Invoice Information");
    f.prompt("Customer:");
    f.text("?LOC:CUSTOMERINFO", customerInfo);
    f.prompt("Invoice Number:");
    f.text("?LOC:INVOICENUMBER", invoiceNumber);
    f.prompt("Invoice Date:");
    f.text("?LOC:INVOICEDATE", invoiceDate).picture = "@d2b";
    f.prompt("Invoice Amount:");
    f.text("?LOC:INVOICEAMOUNT", invoiceAmount).picture = "@n-15.2";
    f.group("Commission Information");
    f.prompt("Commission Amount:");
    f.text("?ARIC:COMMISSIONAMOUNT", ARIC.COMMISSIONAMOUNT).picture = "@n-15.2";
    f.prompt("Commission Paid:");
    f.text("?ARIC:RECONCILEDAMOUNT", ARIC.RECONCILEDAMOUNT).picture = "@n-15.2";
    f.prompt("Remaining:");
    f.text("?LOC:REMAININGAMOUNT", remainingAmount).picture = "@n-15.2";
    f.prompt("Amount To Pay:");
    f.entry("?ARIC:AMOUNTTOPAY", ARIC.AMOUNTTOPAY, "@n-15.2");

    // Never more than is open, never less than nothing: a commission is paid once.
    f.onAccepted("?ARIC:AMOUNTTOPAY", [&] {
        const Decimal amount(ARIC.AMOUNTTOPAY);
        if (amount >= Decimal() && amount <= remainingAmount)
            return Proceed;
        message(s, "The amount to pay must lie between 0.00 and " + trim(format(remainingAmount, "@n-15.2")) + ".",
                "Amount To Pay", Icon::Exclamation);
        f.window().select("?ARIC:AMOUNTTOPAY");
        return Refuse;
    });
    f.beforeSave([&] {
        const Decimal amount(ARIC.AMOUNTTOPAY);
        // An amount of 0 leaves the tag as it is.
        const CommissionTag done = amount == Decimal()
                                       ? setCommissionAmount(s, ARIC.CommissionID, timesheet, amount)
                                       : tagCommission(s, ARIC.CommissionID, timesheet, detail, amount);
        if (done == CommissionTag::TakenElsewhere) {
            message(s, "Another timesheet has taken this commission meanwhile; it is left as it is.",
                    "Commission Taken", Icon::Information);
            f.close(RequestCancelled);
            return Refuse;
        }
        return done == CommissionTag::Failed ? Refuse : Proceed;
    });
    f.run();
}

} // namespace tespr
