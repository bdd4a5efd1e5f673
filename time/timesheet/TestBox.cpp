// A bare window over the open timesheet form's weekly grid rows, as the form's weekly list shows them.
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/GridList.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {

void TestBox(Session& s)
{
    WindowManager w(s, "TestBox", "Test Box");
    w.keepsPlace();
    auto columns = gridListColumns(7);
    const GridHeaders h = SetGridHeaders(s.buffer<PRTIMHD>().ENDDATE);
    for (int k = 0; k < 7; ++k)
        columns[k + 2].header = h.weeklyNames[k] + " " + h.weeklyDates[k];
    ListRows rows(w, "?List", std::move(columns));
    rows.control().textRows = 3;
    // Only a weekly grid: the bi-weekly one has twice the days.
    if (const GridQueue* q = timesheetModule(s).grid; q && q->mode == 1)
        for (const GridRow& r : q->rows)
            rows.add(gridListRow(r, 7));
    rows.show();
    w.run();
}

} // namespace tespr
