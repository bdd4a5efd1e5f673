// The employees whose FUTA wages of the year run past the federal limit, as the federal quarter-end report
// found them in this session: a list to read, which changes nothing.
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "reports/quarter_frame/QuarterEndFrame.h"

namespace tespr {

void AdjustFUTA(Session& s)
{
    WindowManager w(s, "AdjustFUTA", "FUTA Wages Over the Limit");
    ListRows list(w, "?List", {{.header = "Employee ID", .picture = "@n_7"}, {.header = "Employee Name"},
                               {.header = "FUTA Over Limit", .picture = "@n-10.2"}});
    for (const auto& e : quarterEndSession(s).futaOverLimit)
        list.add({.values = {std::int64_t(e.employeeId), e.employeeName.substr(0, 60), e.overLimit}});
    list.show();
    list.selectFirst();
    w.button("?Close", "Close", [&w] { w.close(RequestCompleted); });
    s.GLOBALRESPONSE = w.run();
}

} // namespace tespr
