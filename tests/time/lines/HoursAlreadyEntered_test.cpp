// The hours an employee already has on a line's date, over two timesheets and the posted lines, and the
// user's panel setting kept without overwriting the rest of the user's row.
#include <gtest/gtest.h>

#include <map>

#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/USERFILE.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {
namespace {

const Date kDay = Date::fromYmd(2025, 1, 13);

struct HoursAlreadyEntered : ::testing::Test {
    HoursAlreadyEntered() { s.setUi(ui); }

    PRTIMDET line(unsigned timesheet, unsigned employee, Date date, const char* kind, int regHours)
    {
        PRTIMDET l{};
        l.TIMESHEETID = timesheet;
        l.EMPLOYEEID = static_cast<std::uint16_t>(employee);
        l.Date_ = date;
        l.DETAILTYPE = kind;
        l.REGHOURS = regHours;
        return l;
    }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(HoursAlreadyEntered, ListsTheLineOtherTimesheetsAndPostedLinesOfTheDay)
{
    // Timesheet 1 holds the line being edited and a second job line; timesheet 2, in another batch, an
    // account line and an other-pay line. Other days and other employees are left out.
    PRTIMDET edited = line(1, 7, kDay, "Job", 4);
    edited.JobID = "100";
    edited.CostCode = "123L";
    edited.ChangeOrder = "CO-7";
    edited = c.add(edited);
    PRTIMDET second = line(1, 7, kDay, "Job", 2);
    second.JobID = "200";
    second.CostCode = "300L";
    second.OVTHOURS = Decimal("0.5");
    c.add(second);
    PRTIMDET account = line(2, 7, kDay, "G/L Account", 1);
    account.BatchID = 2;
    account.GLAccount = "5000";
    c.add(account);
    PRTIMDET otherPay = line(2, 7, kDay, "", 0);
    otherPay.RecordType = 3;
    c.add(otherPay);
    c.add(line(1, 7, kDay + 1, "Job", 8));
    c.add(line(3, 8, kDay, "Job", 8));
    c.add(line(4, 3, kDay, "Job", 8));
    PRDETAIL posted{};
    posted.EmployeeID = 7;
    posted.Date_ = kDay;
    posted.DetailType = "Equipment";
    posted.EquipmentID = "LOADER";
    posted.CostCategory = "OPER";
    posted.RegHours = Decimal("0.25");
    c.add(posted);
    posted.EmployeeID = 8;
    c.add(posted);
    posted.EmployeeID = 7;
    posted.Date_ = kDay - 1;
    c.add(posted);

    s.buffer<PRTIMDET>() = edited;
    ShowHoursAlreadyEntered(s);
    const TimesheetModule& m = timesheetModule(s);
    ASSERT_EQ(m.hoursEntered.size(), 5u);
    EXPECT_EQ(m.hoursEntered[0].description, "Current Timesheet (Job 100 Code 123L Change CO-7)");
    EXPECT_EQ(m.hoursEntered[0].hours, Decimal(4));
    std::map<std::string, Decimal> others;
    for (std::size_t i = 1; i < 4; ++i)
        others[m.hoursEntered[i].description] = m.hoursEntered[i].hours;
    EXPECT_EQ(others, (std::map<std::string, Decimal>{{"Unposted Timesheet", Decimal(0)},
                                                      {"Unposted Timesheet (Account 5000)", Decimal(1)},
                                                      {"Unposted Timesheet (Job 200 Code 300L)", Decimal("2.5")}}));
    EXPECT_EQ(m.hoursEntered[4].description, "Posted Timesheet (Equipment LOADER Code OPER)");
    EXPECT_EQ(m.hoursEnteredTotal, Decimal("7.75"));
    EXPECT_FALSE(HoursEnteredOverDay(m));

    // The line is edited: its entry follows, without the change order, and the total goes over a day.
    auto& PRTD = s.buffer<PRTIMDET>();
    PRTD.REGHOURS = Decimal("4.26");
    RefreshCurrentHoursEntry(s);
    EXPECT_EQ(m.hoursEntered[0].description, "Current Timesheet (Job 100 Code 123L)");
    EXPECT_EQ(m.hoursEnteredTotal, Decimal("8.01"));
    EXPECT_TRUE(HoursEnteredOverDay(m));
    PRTD.REGHOURS = Decimal("4.25");
    RefreshCurrentHoursEntry(s);
    EXPECT_EQ(m.hoursEnteredTotal, Decimal(8));
    EXPECT_FALSE(HoursEnteredOverDay(m));
}

TEST_F(HoursAlreadyEntered, ANewLineIsListedFirstAndNotTwice)
{
    c.add(line(1, 7, kDay, "Job", 3));
    s.buffer<PRTIMDET>() = line(1, 7, kDay, "Job", 5);  // not saved: no line id yet
    ShowHoursAlreadyEntered(s);
    const TimesheetModule& m = timesheetModule(s);
    ASSERT_EQ(m.hoursEntered.size(), 2u);
    EXPECT_EQ(m.hoursEntered[0].description.rfind("Current Timesheet", 0), 0u);
    EXPECT_EQ(m.hoursEnteredTotal, Decimal(8));
}

TEST_F(HoursAlreadyEntered, PanelSettingIsWrittenAloneOnAFreshRow)
{
    s.USERID = "JQ";
    USERFILE user{};
    user.USERID = "JQ";
    user.ViewPayAmounts = 1;
    c.add(user);
    auto& USR = s.buffer<USERFILE>();
    USR.USERID = "JQ";
    ASSERT_EQ(get(s, USR::KEYUSERID), err::None);  // the form's copy, read at open

    // Meanwhile the administrator takes the pay right away.
    Alias<USERFILE> admin(s);
    admin.USERID = "JQ";
    ASSERT_EQ(get(admin, USR::KEYUSERID), err::None);
    admin.ViewPayAmounts = 0;
    ASSERT_EQ(put(admin), err::None);

    timesheetModule(s).hoursPanelOpen = true;
    SaveHoursPanelSetting(s);
    Alias<USERFILE> after(s);
    after.USERID = "JQ";
    ASSERT_EQ(get(after, USR::KEYUSERID), err::None);
    EXPECT_EQ(after.ShowHoursEntered, 1);
    EXPECT_EQ(after.ViewPayAmounts, 0);
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
} // namespace tespr
