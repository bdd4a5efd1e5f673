// The pay period setting: today proposed only for the first new timesheet, the date kept by OK or a close
// alike, and nothing checked.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Picture.h"
#include "platform/window/ScriptUi.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {
namespace {

// The members are built in the order they are declared, and s and MOD refer to what c holds, so c
// has to stay first. Google Test makes a new fixture for each test, so neither the date nor the
// action carries over.
struct PayPeriod : ::testing::Test {
    PayPeriod()
    {
        // A function-level static runs its initializer once per process, while this constructor
        // runs for each test. The comma expression only turns the call into a bool that the static
        // can hold.
        static const bool registered = (registerTimesheetExports(ExportTable::instance()), true);
        (void)registered;
        s.setUi(ui);
    }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    TimesheetModule& MOD = timesheetModule(s);
};

TEST_F(PayPeriod, OnlyTheFirstNewTimesheetIsProposedToday)
{
    struct Case {
        char action;
        Date before;
        Date shown;
    } const cases[] = {
        {'I', Date(), Date::fromYmd(2025, 1, 15)},
        {'I', Date::fromYmd(2025, 1, 10), Date::fromYmd(2025, 1, 10)},
        {'C', Date(), Date()},
        {'C', Date::fromYmd(2024, 12, 27), Date::fromYmd(2024, 12, 27)},
    };
    for (const auto& k : cases) {
        // Action and date together choose the outcome: 'I' with a blank date shows 1/15/25, 'I'
        // with 1/10 keeps 1/10, and 'C' with a blank date stays blank.
        MOD.TempQAction = k.action;
        MOD.PERIODENDDATE = k.before;
        ui.on("SetPayPeriod")
            .check([&](Window& w) {
                EXPECT_EQ(w.caption, "Select Pay Period End Date");
                EXPECT_EQ(w.control("?PERIODENDDATE").display(), format(k.shown, "@d1b"));
            })
            .press("OK");
        // Opened by its exported name here; the other tests call the function directly.
        callProcedure(s, "SetPayPeriod");
        ui.done();
        EXPECT_EQ(MOD.PERIODENDDATE, k.shown) << k.action;
    }
}

TEST_F(PayPeriod, TypedOrPickedDateStandsWhenClosed)
{
    MOD.TempQAction = 'C';
    MOD.PERIODENDDATE = Date::fromYmd(2025, 1, 3);
    ui.on("SetPayPeriod").type("?PERIODENDDATE", "1/17/25").close();
    SetPayPeriod(s);
    EXPECT_EQ(MOD.PERIODENDDATE, Date::fromYmd(2025, 1, 17));

    // The calendar's answer has to be queued before the procedure runs, because the button is
    // pressed inside that call.
    ui.answerCalendar(Date::fromYmd(2025, 1, 24));
    ui.on("SetPayPeriod").press("?PERIODENDDATE:Calendar").press("OK");
    SetPayPeriod(s);
    ui.done();
    EXPECT_EQ(MOD.PERIODENDDATE, Date::fromYmd(2025, 1, 24));

    // A blank date is accepted as it is.
    ui.on("SetPayPeriod").type("?PERIODENDDATE", "").press("OK");
    SetPayPeriod(s);
    ui.done();
    EXPECT_EQ(MOD.PERIODENDDATE.dayNumber(), 0);
}

TEST_F(PayPeriod, EnterInTheDateTakesItAsOkDoes)
{
    MOD.TempQAction = 'C';
    MOD.PERIODENDDATE = Date::fromYmd(2025, 1, 3);
    // No button follows, so Enter itself has to end the window.
    ui.on("SetPayPeriod").type("?PERIODENDDATE", "1/31/25", Key::Enter);
    SetPayPeriod(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    EXPECT_EQ(MOD.PERIODENDDATE, Date::fromYmd(2025, 1, 31));
}

} // namespace
} // namespace tespr
