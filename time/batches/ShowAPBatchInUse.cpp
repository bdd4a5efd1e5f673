// The refusal of a posting that may write invoices into a payables batch another clerk has open.
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "time/batches/PostingChecks.h"

namespace tespr {

void ShowAPBatchInUse(Session& s, const BusyAPBatch& busy)
{
    const std::string batch = std::to_string(busy.batch);
    message(s,
            "The program has detected that user " + clip(busy.user) + " is currently|" +
                "entering or editing Accounts Payable Invoices in AP |" + "Invoice Batch #" + batch +
                ".  Since this payroll posting will possibly|" +
                "create new A/P Invoices in this batch, exclusive access |" +
                "to the batch is necessary before this posting can proceed.|" +
                "Please try again when Accounts Payable Invoices are not|" + "being entered in AP Invoice Batch #" +
                batch + ".",
            "Unable to Proceed with Posting", Icon::Exclamation);
}

} // namespace tespr
