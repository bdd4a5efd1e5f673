// The weekly and bi-weekly line forms are one form over the timesheet form's grid row, set up for seven or
// fourteen days; what differs between the two is in GridFormShape.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

class Session;
struct GridQueue;
struct GridRow;
struct PRTIMDET;

struct GridFormShape {
    int days;                  // day columns: 7 or 14
    const char* procedure;     // "UpdatePRTempQ" or "UpdatePRTempQ14"
    int weekendBoxes;          // shading boxes for the first weekend days
    int boxX0, boxStep;        // a box's x = boxX0 + boxStep * column
    bool stateLookupFirst;     // the default state's picker runs before the state goes into the four fields
    bool rereadCompany;        // the company record is read afresh before an account is checked against it
};
GridFormShape weeklyGridShape();
GridFormShape biWeeklyGridShape();

// The list of hours the row's employee already has on the grid's days: the row being edited first, the
// grid's other rows, then the unposted lines of other timesheets and the posted lines, one row per place.
HoursEnteredRange gridHoursAlreadyEntered(Session& s, const GridQueue& q, const GridRow& edited, Date end,
                                          int days, bool changing);
// The first row again from the row being edited (its place without the change order); the totals follow.
void refreshGridCurrentHours(HoursEnteredRange& list, const GridRow& edited, int days);

// The other row of the grid that the edited row would merge with on write-back; none (rows.size()) when it
// is a distribution of its own. In change mode the row being changed is not compared with itself.
std::size_t duplicateGridRow(const GridQueue& q, const PRTIMDET& edited, bool changing);

// The form, run on the queue's buffer (`TempQAction` 'I' or 'C'): OK writes the row into the queue.
class GridLineForm {
public:
    GridLineForm(Session& s, GridFormShape shape) : s_(s), shape_(shape) {}
    void run();

private:
    Session& s_;
    GridFormShape shape_;
};

} // namespace tespr
