// The fringe figures list: the employee's rows of the chosen fringe only, by year, and nothing to change.
#include "tests/employees/subrecords/PriorFigureTest.h"

#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRPRIORF.h"

namespace tespr {
namespace {

using ViewPRPriorFTest = PriorFigureTest;

// Seeds four rows that differ in year, fringe or employee, then opens the browse through a
// scripted window and reads the list it shows. Fringe 2 in the module state and employee 7 pick
// the rows, so two of the four must appear, in year order.
TEST_F(ViewPRPriorFTest, ListsTheEmployeesYearsOfTheChosenFringeOnly)
{
    c.add(PRPRIORF{.EMPLOYEEID = 7, .EARNINGSYEAR = 2024, .FringeID = 2, .QUARTER1USER = Decimal(10), .YEARUSER = Decimal(40)});
    c.add(PRPRIORF{.EMPLOYEEID = 7, .EARNINGSYEAR = 2025, .FringeID = 2, .YEARUSER = Decimal("1234.5")});
    c.add(PRPRIORF{.EMPLOYEEID = 7, .EARNINGSYEAR = 2025, .FringeID = 1, .YEARUSER = Decimal(77)});
    // This row and the one before each miss on one key, fringe 1 or employee 8, so a dropped
    // filter would show 77 or 88.
    c.add(PRPRIORF{.EMPLOYEEID = 8, .EARNINGSYEAR = 2025, .FringeID = 2, .YEARUSER = Decimal(88)});
    s.buffer<PRFRINGE>().Description = "Health Plan";
    employeeModule(s).FringeID = 2;
    ui.on("ViewPRPriorF")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Viewing Prior Years Fringes");
            EXPECT_EQ(trim(w.control("?PRF:Description").display()), "Health Plan");
            for (const char* use : {"?Insert", "?Change", "?Delete", "?Select"})
                EXPECT_FALSE(w.reachable(w.control(use))) << use;
            EXPECT_TRUE(w.reachable(w.control("?Help")));
            auto& list = w.control("?Browse:1");
            ASSERT_EQ(list.rows.size(), 2u);
            EXPECT_EQ(trim(list.rows[0][0].text), "2024");
            EXPECT_EQ(trim(list.rows[0][1].text), "10.00");
            EXPECT_EQ(trim(list.rows[1][0].text), "2025");
            // Column 0 is the year, column 1 the first quarter and column 5 the year's total.
            EXPECT_EQ(trim(list.rows[1][5].text), "1,234.50");
        })
        .press("&Close");
    s.GLOBALREQUEST = 0;
    ViewPRPriorF(s);
    ui.done();
    // All four rows are still stored after the window closes.
    EXPECT_EQ(c.count<PRPRIORF>(), 4);
}

} // namespace
} // namespace tespr
