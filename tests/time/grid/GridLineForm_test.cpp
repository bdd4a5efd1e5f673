// The hours already entered on the grid's days as the grid forms list them: the row being edited, the
// grid's other rows, the employee's lines of other timesheets merged by place, and the posted lines; the
// lines the grid holds are its rows and are not counted again.
#include <gtest/gtest.h>

#include "suite/tesdata/PRDETAIL.h"
#include "tests/time/timesheet/GridFixture.h"
#include "time/grid/GridLineForm.h"

namespace tespr {

namespace {

struct GridHoursEntered : GridFixture {};

TEST_F(GridHoursEntered, ListsEachPlaceOnceWithItsHoursByDay)
{
    GridQueue q;
    GridRow other;
    other.line = line(end, "0");
    other.reg[0] = Decimal(8);
    q.rows.push_back(other);
    q.current = 1;
    GridRow edited;
    edited.line = line(end, "0");
    edited.line.GLAccount = "6000";
    edited.reg[0] = Decimal(2);
    edited.ovt[0] = Decimal(1);

    q.held.push_back(store(line(end - 6, "8")).DetailID);   // the grid's own line: its row stands for it
    PRTIMDET elsewhere = line(end - 6, "3");
    elsewhere.TIMESHEETID = 2;
    store(elsewhere);
    elsewhere.Date_ = end - 5;
    elsewhere.REGHOURS = Decimal(1);
    store(elsewhere);
    elsewhere.Date_ = end + 1;                               // after the period
    store(elsewhere);
    PRDETAIL posted{};
    posted.EmployeeID = 7;
    posted.Date_ = end;
    posted.DetailType = "G/L Account";
    posted.GLAccount = "5000";
    posted.RegHours = Decimal(4);
    c.add(posted);

    const HoursEnteredRange l = gridHoursAlreadyEntered(s, q, edited, end, 7, false);
    ASSERT_EQ(l.rows.size(), 3u);
    EXPECT_EQ(l.rows[0].description, "Current Timesheet (Account 6000)");
    EXPECT_EQ(l.rows[0].hours[0], Decimal(3));
    // The other timesheet's lines joined the row of their place, each on its own day.
    EXPECT_EQ(l.rows[1].description, "Unposted Timesheet (Account 5000)");
    EXPECT_EQ(l.rows[1].hours[0], Decimal(11));
    EXPECT_EQ(l.rows[1].hours[1], Decimal(1));
    EXPECT_EQ(l.rows[2].description, "Posted Timesheet (Account 5000)");
    EXPECT_EQ(l.rows[2].hours[6], Decimal(4));
    EXPECT_EQ(l.totals[0], Decimal(14));   // 3 + 8 + 3
    EXPECT_EQ(l.totals[1], Decimal(1));
    EXPECT_EQ(l.totals[6], Decimal(4));

    // Changing the row edits it in place: it is not listed again as another row.
    q.current = 0;
    EXPECT_EQ(gridHoursAlreadyEntered(s, q, q.rows[0], end, 7, true).rows.size(), 3u);
}

} // namespace

} // namespace tespr
