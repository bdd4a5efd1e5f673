// The question before a timesheet becomes a handcheck: the change cannot be taken back.
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "time/batches/Batches.h"

namespace tespr {

void ConfirmConvert(Session& s)
{
    WindowManager w(s, "ConfirmConvert", "Convert Timesheet to Handcheck?");
    w.keepsPlace();
    w.prompt("This will permanently convert this timesheet to a handcheck.  This process cannot be reversed!",
             "?PROMPT1");
    w.prompt("Are you sure you wish to convert this timesheet to a handcheck?", "?PROMPT2");
    w.button("?OK", "&OK", [&] {
        batchModule(s).ConvertConfirmed = true;
        w.close(RequestCompleted);
    });
    w.button("?Cancel", "&Cancel", [&] { w.close(RequestCancelled); });
    w.run();
}

} // namespace tespr
