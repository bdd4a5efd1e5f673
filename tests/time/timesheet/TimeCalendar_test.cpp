// The timesheet calendar: where six weeks start, who is listed in which day box (once, hours and other pay
// only, by name), and the detail of a double-clicked name beside its box, also in a window of its own.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "time/timesheet/TimeCalendar.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {
namespace {

TEST(TimeCalendarStart, SundayOnOrBefore)
{
    struct Case {
        Date day, start;
    } const cases[] = {
        {Date::fromYmd(2025, 1, 1), Date::fromYmd(2024, 12, 29)},   // a month starting on a Wednesday
        {Date::fromYmd(2025, 1, 15), Date::fromYmd(2025, 1, 12)},
        {Date::fromYmd(2025, 1, 30), Date::fromYmd(2025, 1, 26)},   // a Thursday typed
        {Date::fromYmd(2025, 6, 1), Date::fromYmd(2025, 6, 1)},     // a Sunday stays
        {Date::fromYmd(2025, 3, 1), Date::fromYmd(2025, 2, 23)},    // a Saturday
    };
    for (auto& k : cases)
        EXPECT_EQ(calendarStart(k.day), k.start) << k.day.dayNumber();
}

struct Calendar : ::testing::Test {
    Calendar()
    {
        static const bool registered = (registerTimesheetExports(ExportTable::instance()), true);
        (void)registered;
        s.setUi(ui);
        c.add(PREMP{.EmployeeID = 1, .FirstName = "Zed", .LastName = "Young"});
        c.add(PREMP{.EmployeeID = 2, .FirstName = "Ann", .LastName = "Baker"});
        c.add(PREMP{.EmployeeID = 3, .FirstName = "Cy", .LastName = "Baker"});
    }
    void line(UShort employee, Date day, Byte type, const char* job = "", const char* regular = "0")
    {
        PRTIMDET d{};
        d.DetailID = ++detailId;
        d.EMPLOYEEID = employee;
        d.RecordType = type;
        d.JobID = job;
        d.Date_ = day;
        d.REGHOURS = Decimal(regular);
        c.add(d);
    }
    void posted(UShort employee, Date day, Byte type, const char* job = "", const char* regular = "0")
    {
        c.add(PRDETAIL{.EmployeeID = employee, .RecordType = type, .Date_ = day, .JobID = job, .CostCode = "100L",
                       .RegHours = Decimal(regular)});
    }
    static std::vector<std::string> names(const CalendarBoxes& boxes, int box)
    {
        std::vector<std::string> n;
        for (auto& e : boxes[box - 1])
            n.push_back(e.name);
        return n;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    ULong detailId = 0;
    const Date start = Date::fromYmd(2024, 12, 29);
    const Date jan1 = Date::fromYmd(2025, 1, 1);   // box 4
};

TEST_F(Calendar, EachEmployeeOncePerDayByName)
{
    // Three hours lines and an other-pay line of one day: listed once.
    for (Byte type : {1, 2, 3, 4})
        line(1, jan1, type);
    line(2, jan1, 1);
    line(3, jan1, 1);
    // Deductions and salary lines are not time worked.
    line(2, Date::fromYmd(2025, 1, 2), 5);
    line(3, Date::fromYmd(2025, 1, 2), 6);
    // Across the month end, the last box, and the day after the six weeks.
    line(2, Date::fromYmd(2025, 2, 1), 1);
    line(3, Date::fromYmd(2025, 2, 8), 1);
    line(1, Date::fromYmd(2025, 2, 9), 1);
    line(1, Date::fromYmd(2024, 12, 28), 1);
    // Posted lines count alike: mixed with unposted ones an employee is still listed once.
    posted(1, jan1, 1);
    posted(3, jan1, 3);
    posted(2, Date::fromYmd(2025, 1, 3), 1);   // box 6, posted only
    posted(3, Date::fromYmd(2025, 1, 3), 6);
    posted(1, Date::fromYmd(2025, 2, 9), 1);

    const CalendarBoxes boxes = fillCalendar(s, start);
    EXPECT_EQ(names(boxes, 4), (std::vector<std::string>{"Baker, Ann", "Baker, Cy", "Young, Zed"}));
    EXPECT_TRUE(boxes[4].empty());
    EXPECT_EQ(names(boxes, 35), (std::vector<std::string>{"Baker, Ann"}));
    EXPECT_EQ(names(boxes, 42), (std::vector<std::string>{"Baker, Cy"}));
    EXPECT_EQ(names(boxes, 6), (std::vector<std::string>{"Baker, Ann"}));
    int listed = 0;
    for (auto& b : boxes)
        listed += int(b.size());
    EXPECT_EQ(listed, 6);
}

TEST_F(Calendar, DetailListsPostedThenUnpostedLines)
{
    line(1, jan1, 1, "J100", "8.00");
    posted(1, jan1, 1, "J100", "2.00");
    posted(1, jan1, 5, "J100", "1.00");   // a deduction is no time worked
    posted(2, jan1, 1, "J100", "3.00");   // another employee
    fillCalendarDetail(s, 1, jan1);
    const auto& rows = calendarState(s).detail;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].distribution, "J100 100L");
    EXPECT_EQ(rows[0].regular, Decimal("2.00"));
    EXPECT_EQ(rows[0].status, "Posted");
    EXPECT_EQ(rows[1].regular, Decimal("8.00"));
    EXPECT_EQ(rows[1].status, "Not Posted");
}

TEST_F(Calendar, DoubleClickShowsTheDetailBesideTheBox)
{
    line(1, jan1, 1, "J100", "8.00");
    line(1, jan1, 5);
    line(2, jan1, 1, "", "4.00");
    line(2, Date::fromYmd(2025, 1, 2), 1, "J200", "6.50");   // box 5, a Thursday
    line(3, Date::fromYmd(2025, 1, 5), 1, "J300", "2.00");   // box 8, the second Sunday

    auto selectAndOpen = [](ScriptUi::Visit& v, const std::string& box, int row) -> ScriptUi::Visit& {
        return v.send(UiEvent{.kind = EventKind::NewSelection, .control = box, .row = row})
            .click(box, Key::MouseLeft2);
    };
    auto& visit = ui.on("TimeCalendar").check([](Window& w) {
        EXPECT_EQ(w.control("?STARTDATE").display(), "12/29/24");
        EXPECT_EQ(w.control("?Q4").columns[0].header, "1 JAN ");
        ASSERT_EQ(w.control("?Q4").rows.size(), 2u);
        EXPECT_EQ(w.control("?Q4").rows[0][0].text, "Baker, Ann");
        EXPECT_TRUE(w.control("?DetailList").hidden);
    });
    selectAndOpen(visit, "?Q4", 2).check([](Window& w) {
        auto& d = w.control("?DetailList");
        EXPECT_FALSE(d.hidden);
        EXPECT_EQ(d.at.x, 256 + 84);   // a Wednesday: to the right
        EXPECT_EQ(d.at.y, 29);
        ASSERT_EQ(d.rows.size(), 1u);   // the deduction line is left out
        EXPECT_EQ(d.rows[0][0].text, "J100");
        EXPECT_EQ(d.rows[0][1].text, "      8.00");
        EXPECT_EQ(w.control("?DetailClose").at.x, 256 + 84 + 235);
    });
    selectAndOpen(visit, "?Q5", 1).check([](Window& w) {
        EXPECT_EQ(w.control("?DetailList").at.x, 340 - 252);   // a Thursday: to the left, inside the window
        EXPECT_EQ(w.control("?DetailList").rows.at(0)[0].text, "J200");
    });
    selectAndOpen(visit, "?Q8", 1).check([](Window& w) {
        EXPECT_EQ(w.control("?DetailList").at.x, 4 + 84);
        EXPECT_EQ(w.control("?DetailList").at.y, 80);
    });
    visit.press("?DetailClose")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?DetailList").hidden);
            EXPECT_TRUE(w.control("?DetailClose").hidden);
        })
        // A Thursday typed: the six weeks run from the Sunday before it.
        .type("?STARTDATE", "1/2/25")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?STARTDATE").display(), "12/29/24");
            EXPECT_EQ(w.control("?Q5").rows.size(), 1u);
        })
        .type("?STARTDATE", "1/9/25")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?STARTDATE").display(), " 1/05/25");
            EXPECT_EQ(w.control("?Q1").rows.at(0)[0].text, "Baker, Cy");
            EXPECT_EQ(w.control("?Q1").columns[0].header, "5 JAN ");
        })
        .close();
    callProcedure(s, "TIMECALENDAR@F");
    ui.done();
    EXPECT_TRUE(ui.refusals.empty());

    // The detail window shows what the calendar filled last.
    ui.on("ViewCalendarDetail")
        .check([](Window& w) {
            ASSERT_EQ(w.control("?DetailList").rows.size(), 1u);
            EXPECT_EQ(w.control("?DetailList").rows[0][0].text, "J300");
            EXPECT_EQ(w.control("?DetailList").rows[0][4].text, "Not Posted");
        })
        .press("Close");
    callProcedure(s, "VIEWCALENDARDETAIL@F");
    ui.done();
}

} // namespace
} // namespace tespr
