// The notes of a job and of its cost codes that pop up: only the kinds marked to, only the job's or the cost
// code's own, broken into lines of about fifty characters.
#include <string>

#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/NOTES.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

TEST(ImportantNotes, OnlyThePopUpKindsOfTheJobOrCostCodeShowBrokenIntoLines)
{
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    const std::string a(52, 'a'), b(50, 'b'), x(120, 'x');
    c.add(NOTES{.JobID = "J100", .HEADING = "Long", .NOTE = a + " " + b + " cccc", .REMINDTYPE = 3});
    c.add(NOTES{.JobID = "J100", .HEADING = "Plain", .NOTE = "Not a reminder.", .REMINDTYPE = 0});
    c.add(NOTES{.JobID = "J100", .HEADING = "Run", .NOTE = x, .REMINDTYPE = 4});     // no blank: not broken
    c.add(NOTES{.JobID = "J200", .HEADING = "Other", .NOTE = "Other job.", .REMINDTYPE = 3});
    c.add(NOTES{.Filename = "JCCost", .ENTITYID = "J1001000L", .HEADING = "Code", .NOTE = "Mind the forms.",
                .REMINDTYPE = 4});
    c.add(NOTES{.Filename = "JCCost", .ENTITYID = "J1001000M", .HEADING = "Other code", .NOTE = "No.",
                .REMINDTYPE = 3});
    c.add(NOTES{.Filename = "PRTimHd", .ENTITYID = "J1001000L", .HEADING = "Timesheet", .NOTE = "No.",
                .REMINDTYPE = 3});

    ui.expectMessage("Important Job Note", "Long|" + a + "|" + b + "|cccc");
    ui.expectMessage("Important Job Note", "Run|" + x);
    ShowImportantNotes(s, "J100      ");
    ui.expectMessage("Important Cost Code Note", "Code|Mind the forms.");
    ShowImportantNotes(s, "J100      ", "1000L");
    ShowImportantNotes(s, "");      // no job: nothing
    ui.done();
    EXPECT_EQ(ui.messages.size(), 3u);
    for (const auto& m : ui.messages)
        EXPECT_EQ(m.iconName, "~bell.ico");
}

} // namespace
} // namespace tespr
