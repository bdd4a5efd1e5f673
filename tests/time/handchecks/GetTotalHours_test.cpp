// The hours prompt: what is typed is left in the timesheet module; closing it untouched leaves what was
// there (0 when Retrieve found no hours).
#include "tests/time/handchecks/HandCheckFixture.h"

namespace tespr {

namespace {

using HoursPrompt = HandCheckFixture;

TEST_F(HoursPrompt, TypedHoursAreLeftForTheCaller)
{
    ui.on("GetTotalHours")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Supply Total Number of Hours");
            EXPECT_EQ(shown(w, "?MOD:TOTALHOURS"), "0.00");
        })
        .type("?MOD:TOTALHOURS", "37.5")
        .press("?OK");
    callProcedure(s, "GETTOTALHOURS@F");
    ui.done();
    EXPECT_EQ(timesheetModule(s).TOTALHOURS, Decimal("37.5"));

    timesheetModule(s).TOTALHOURS = Decimal();
    ui.on("GetTotalHours").close();
    callProcedure(s, "GETTOTALHOURS@F");
    ui.done();
    EXPECT_TRUE(timesheetModule(s).TOTALHOURS.isZero());
}

} // namespace

} // namespace tespr
