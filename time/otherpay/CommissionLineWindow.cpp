// The window of a line that pays invoice commissions: the tags the retrieval window takes for the line, and
// those the line's own mark releases, are the line's work until its OK.
#include "platform/data/Session.h"
#include "platform/window/Form.h"
#include "time/otherpay/OtherPayLines.h"

namespace tespr {

namespace {

// A form that holds what the windows it opens write (the retrieval window has no OK of its own): kept with
// the line's OK, undone with its Cancel or its clerk's death, also on a line that was already saved.
class CommissionLineWindow : public FormWindow {
public:
    using FormWindow::FormWindow;
    PendingWork pendingWork() override { return PendingWork::Holding; }
};

} // namespace

std::unique_ptr<FormWindow> commissionLineWindow(Session& s, std::string procedure, std::string caption)
{
    return std::make_unique<CommissionLineWindow>(s, std::move(procedure), std::move(caption));
}

} // namespace tespr
