// The payables invoices made for the federal liabilities at each timesheet posting: per liability, the
// vendor, the batch and what to do when the vendor already has an invoice in the batch. Edits the company
// record in the caller's buffer; the caller saves it.
#include <string>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/Form.h"
#include "setup/company/CompanySetup.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

void APInvoiceSetup(Session& s)
{
    auto& SYS = s.buffer<SYSTEMS>();
    struct Liability {
        const char* caption;
        const char* name;      // of its controls
        ULong& vendor;
        UShort& batch;
        Byte& createNew;
    };
    const Liability rows[] = {
        {"Federal Tax Withheld", "FEDTAX", SYS.FEDTAXVENDORID, SYS.FEDTAXBATCH, SYS.FEDTAXCREATENEW},
        {SYS.PAYROLLTYPE == 1 ? "Tier I / II Withheld/Accrued" : "Social Security Withheld/Accrued", "SS",
         SYS.SSVENDORID, SYS.SSBATCH, SYS.SSCREATENEW},
        {"Medicare Withheld/Accrued", "MC", SYS.MCVENDORID, SYS.MCBATCH, SYS.MCCREATENEW},
        {"Federal Unemployment Accrued", "FEDUNEMP", SYS.FEDUNEMPVENDORID, SYS.FEDUNEMPBATCH,
         SYS.FEDUNEMPCREATENEW},
    };

    FormWindow w(s, "APInvoiceSetup", "AP Invoice Creation Settings");
    w.help("html/SU_Miscellaneous_Payroll.htm#CreateAPInvoiceCB").keepsPlace();
    w.prompt("Indicate the appropriate Vendor and AP Invoice Batch for each listed withholding or accrual. "
             "During each timesheet posting, if an invoice from the specified vendor does not exist in the "
             "specified batch, a new invoice will be created.", "?Explanation");
    w.prompt("Vendor ID", "?VendorHeading");
    w.prompt("Batch ID", "?BatchHeading");
    w.prompt("If invoice already exists in batch:", "?ChoiceHeading");
    for (auto& r : rows) {
        const std::string name = r.name;
        w.prompt(r.caption, "?" + name + "Caption");
        w.lookup(payablesVendor(r.vendor, "@n_6b").on("?SYS:" + name + "VENDORID"));
        w.lookup(payablesBatch(r.batch, "@n_3b", tableProcedure("SELECTAPBATCHPR@F")).on("?SYS:" + name + "BATCH"));
        w.option("?SYS:" + name + "CREATENEW", "", r.createNew, {{"Add a Line Item", "0"}, {"Create a New Invoice", "1"}});
    }
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    // Close is the window's OK: it only checks that every vendor has its batch.
    w.button("?OK", "Close");
    w.button("?Cancel", "Cancel").hide();
    // The close box is Close too: it keeps the edits in the caller's buffer, so it checks them the same way.
    w.before(EventKind::CloseWindow, {}, [&w](const UiEvent&) {
        if (w.request() == ViewRecord)
            return Proceed;
        w.press("?OK");
        return Refuse;
    });
    w.beforeSave([&] {
        for (auto& r : rows)
            if (r.vendor != 0 && r.batch == 0) {
                message(s, "Please supply a batch number.", "Missing Batch Number", Icon::Information);
                w.window().select("?SYS:" + std::string(r.name) + "BATCH");
                return Refuse;
            }
        return Proceed;
    });
    w.run();
}

} // namespace tespr
