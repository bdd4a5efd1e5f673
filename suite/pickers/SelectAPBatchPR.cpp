// The payables invoice batch picker of payroll: each batch with the number of invoices entered in it.
#include "platform/window/Browse.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APINVB.h"
#include "platform/window/FileSource.h"

namespace tespr {

namespace {

// The invoices whose batch text holds this batch's number; read from the batch's place in the key
// onward and stopped at the first invoice of another batch.
long invoiceCount(Session& s, UShort batch)
{
    Alias<APINVB> inv(s);
    inv.BATCHNO = std::to_string(batch);
    setAt(inv, APIB::KEYBATCHNO);
    long n = 0;
    while (next(inv) == err::None) {
        auto number = wholeNumber(inv.BATCHNO.view());
        if (!number || *number != batch)
            break;
        ++n;
    }
    return n;
}

} // namespace

void SelectAPBatchPR(Session& s)
{
    auto& B = s.buffer<APBATCH>();
    BrowseWindow w(s, "SelectAPBatchPR", "Select an Invoice Batch");
    w.picksOnly();
    w.help("SelectAIABatch");

    // Counted once per row: the row's weight is worked out before its cells.
    long count = 0;
    auto invoices = BrowseColumn::computed("Invoices", [&count] { return std::to_string(count); }, "@n13");
    w.list(B, {{"Batch ID", B.BATCHID, "@s10"}, {"Description", B.DESCRIPTION, "@s25"}, invoices})
        .order(APB::KEYBATCHID)
        .stepLocator()
        .rowWeight([&] {
            count = invoiceCount(s, B.BATCHID);
            return count > 0 ? 700 : 400;      // batches that hold invoices stand out in bold
        });

    const auto kept = B;
    // Only a pick changes the caller's buffer.
    if (w.run() != RequestCompleted || w.request() != SelectRecord)
        B = kept;
}

} // namespace tespr
