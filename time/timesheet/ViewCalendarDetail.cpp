// The calendar's detail rows (one employee's lines of one day) in a window of their own: whatever the
// calendar last filled.
#include "time/timesheet/TimeCalendar.h"
#include "time/timesheet/Timesheet.h"

#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"

namespace tespr {

void ViewCalendarDetail(Session& s)
{
    auto& state = calendarState(s);
    WindowManager w(s, "ViewCalendarDetail", state.detailHeading.empty() ? "Hours for" : state.detailHeading);
    ListRows detail(w, "?DetailList", calendarDetailColumns());
    showCalendarDetail(detail, state);
    w.button("?Close", "Close", [&] { w.close(RequestCompleted); });
    w.run();
}

} // namespace tespr
