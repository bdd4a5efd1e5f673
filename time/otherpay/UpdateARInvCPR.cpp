// The plain update form of one commission row. It has no entry fields: OK writes the row in the buffer
// back as it is (or adds or deletes it, as asked); Cancel and a view write nothing.
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/window/Form.h"
#include "suite/tesdata/ARINVC.h"
#include "time/otherpay/OtherPayLines.h"

namespace tespr {

void UpdateARInvCPR(Session& s)
{
    auto& ARIC = s.buffer<ARINVC>();
    FormWindow f(s, "UpdateARInvCPR", "Update the ARInvC File");
    // Opened to view, OK is how the user leaves it.
    f.record(ARIC).okClosesView();
    f.captions("Adding a Commission", "Changing a Commission");
    f.keepsPlace();
    f.window().helpTopic = "UpdateARInvCPR";
    f.group("Invoice Information");
    f.prompt("Invoice ID");
    f.prompt("Commissionable:");
    f.prompt("Distribution Percent:");
    f.group("Commission Information");
    f.prompt("Commission Percent:");
    f.prompt("Commission Amount:");
    f.prompt("PRT rans ID:");
    f.prompt("Prior Paid Amount:");
    f.prompt("Invoice Posted:");
    f.run();
}

} // namespace tespr
