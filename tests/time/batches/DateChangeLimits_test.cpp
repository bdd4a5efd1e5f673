/*
 * Drives the DateChangeLimits window over a small company whose three batches are tagged, and
 * checks which timesheet lines and end dates move. A test first scripts the window's fields,
 * through plan or directly through ui, and queues the messages it expects; only then does it call
 * runWindow, which runs the window to its close. The outcome is read back from the stored headers
 * and lines, not from the window. Session, script and company are shared by the scripting and the
 * checking helpers, so a second runWindow in one test starts from the dates and window values the
 * first one left.
 */
#include "suite/tesdata/USERFILE.h"
#include "tests/time/batches/MoveFixture.h"

namespace tespr {

namespace {

const char* const done = "The timesheet dates in the tagged batches have been modified.";

struct DateChangeCompany : MoveCompany {
    DateChangeCompany()
    {
        // Batch 3 is tagged but has no entry, so a completed run also passes over an empty batch
        // and still ends with the one completion message.
        c.add(PRBATCH{.BatchID = 3, .UserID = "JQ", .Description = "Empty"});
        // Batches 1 and 2 each hold a week ending 7 January; 3 holds nothing. All three are tagged.
        ann = entry(1, 100, jan(7));
        for (int day : {1, 2, 3, 7})
            dailyLine(ann, 100, 1, jan(day));
        // Bob's line of 2 January falls inside the date range used further down, so there only the
        // employee limit can keep it where it is.
        bob = entry(2, 101, jan(7));
        for (int day : {2, 7})
            dailyLine(bob, 101, 2, jan(day));
        postingGlobals(s).TAGQUE = {1, 2, 3};
        c.add(USERFILE{.USERID = "JQ"});     // the employee list reads the clerk's rights
        registerExports();     // the host's table: the real employee list is the picker
    }

    // The defaults add seven days for all employees and all dates, so a case names only what
    // differs. A first employee needs a last one with it, and a first date a last date, because
    // plan hands over both as soon as the first is set.
    struct Choice {
        // "A" adds days to the dates, "C" gives every line and end date one date, and "P" sets the
        // pay period end, taking the lines along only with accordingly.
        const char* type = "A";
        const char* days = "7";
        const char* newDate = "";
        bool accordingly = false;
        const char* firstEmployee = nullptr;   // null: all employees
        const char* lastEmployee = nullptr;
        const char* firstDate = nullptr;       // null: all dates
        const char* lastDate = nullptr;
    };
    // The window's values are kept from one opening to the next, so each case sets every one it relies on.
    ScriptUi::Visit& plan(const Choice& ch)
    {
        // No button is pressed here: the visit is returned so that the caller can chain OK, or OK
        // and then Cancel where a refusal is expected.
        auto& v = ui.on("DateChangeLimits");
        v.type("?SelectEmployees", ch.firstEmployee ? "1" : "0");
        if (ch.firstEmployee)
            v.type("?FirstEmployee", ch.firstEmployee).type("?LastEmployee", ch.lastEmployee);
        v.type("?SelectDates", ch.firstDate ? "1" : "0");
        if (ch.firstDate)
            v.type("?FirstDate", ch.firstDate).type("?LastDate", ch.lastDate);
        // The type comes before its value because it decides which fields show: under "C", for
        // instance, DaysToAdd and ChangeAccordingly are hidden.
        v.choose("?ChangeType", ch.type);
        // Compared as std::string, since == on two const char pointers would compare addresses.
        if (std::string(ch.type) == "A")
            v.type("?DaysToAdd", ch.days);
        else
            v.type("?NewDate", ch.newDate);
        if (std::string(ch.type) == "P")
            v.type("?ChangeAccordingly", ch.accordingly ? "1" : "0");
        return v;
    }
    void runWindow()
    {
        DateChangeLimits(s);
        ui.done();
    }
    // The dates keep the order in which linesOf gives the lines, which is not date order: after a
    // partial change Ann's read 1, 9, 10, 7 January. Expected lists have to follow that order.
    std::vector<Date> datesOf(ULong timesheet)
    {
        std::vector<Date> out;
        for (auto& d : linesOf(timesheet))
            out.push_back(d.Date_);
        return out;
    }

    ULong ann = 0, bob = 0;
};

struct DateChangeLimitsTest : ::testing::Test, DateChangeCompany {};

// A plain TEST rather than TEST_F, since a run changes the dates that the next case has to start
// from.
TEST(DateChangeLimits, EachTypeOfChangeMovesTheLinesAndEndDatesOfEveryTaggedBatch)
{
    struct Case {
        const char* name;
        DateChangeCompany::Choice choice;
        // Checked for Bob's header too, as both entries start with the same end date of 7 January.
        Date annEnd;
        std::vector<Date> annLines;
        std::vector<Date> bobLines;
    };
    // Seven days back from 7 January 2025 is 31 December 2024, so that case also crosses the year.
    // With "P" and the lines along, the lines move by the distance the end date moves: from 7 to
    // 14 January is 7 days, so 1, 2, 3 and 7 January become 8, 9, 10 and 14.
    const Case cases[] = {
        {"a week on", {.type = "A", .days = "7"}, jan(14), {jan(8), jan(9), jan(10), jan(14)}, {jan(9), jan(14)}},
        {"a week back", {.type = "A", .days = "-7"}, Date::fromYmd(2024, 12, 31),
         {Date::fromYmd(2024, 12, 25), Date::fromYmd(2024, 12, 26), Date::fromYmd(2024, 12, 27),
          Date::fromYmd(2024, 12, 31)},
         {Date::fromYmd(2024, 12, 26), Date::fromYmd(2024, 12, 31)}},
        {"one date", {.type = "C", .newDate = "3/15/25"}, Date::fromYmd(2025, 3, 15),
         std::vector<Date>(4, Date::fromYmd(2025, 3, 15)), std::vector<Date>(2, Date::fromYmd(2025, 3, 15))},
        {"period end, lines along", {.type = "P", .newDate = "1/14/25", .accordingly = true}, jan(14),
         {jan(8), jan(9), jan(10), jan(14)}, {jan(9), jan(14)}},
        {"period end only", {.type = "P", .newDate = "1/14/25", .accordingly = false}, jan(14),
         {jan(1), jan(2), jan(3), jan(7)}, {jan(2), jan(7)}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        DateChangeCompany t;   // a company of its own per case
        t.plan(k.choice).press("?OK");
        t.ui.expectMessage("Process Complete", done);

        t.runWindow();

        EXPECT_EQ(t.header(t.ann).ENDDATE, k.annEnd);
        EXPECT_EQ(t.header(t.bob).ENDDATE, k.annEnd);
        EXPECT_EQ(t.datesOf(t.ann), k.annLines);
        EXPECT_EQ(t.datesOf(t.bob), k.bobLines);
        EXPECT_EQ(t.s.GLOBALRESPONSE, RequestCompleted);
    }
}

TEST_F(DateChangeLimitsTest, RangesOfEmployeesAndDatesLimitTheLinesButNotTheEndDate)
{
    plan({.type = "A", .days = "7", .firstEmployee = "100", .lastEmployee = "100", .firstDate = "1/2/25",
          .lastDate = "1/3/25"})
        .press("?OK");
    ui.expectMessage("Process Complete", done);

    runWindow();

    // Both ends of the date range count: the lines of 2 and 3 January move to 9 and 10, those of 1
    // and 7 January stay. Ann's end date moves all the same, while Bob, outside the employee
    // range, keeps both his lines and his end date.
    EXPECT_EQ(datesOf(ann), (std::vector<Date>{jan(1), jan(9), jan(10), jan(7)}));
    EXPECT_EQ(header(ann).ENDDATE, jan(14));
    EXPECT_EQ(datesOf(bob), (std::vector<Date>{jan(2), jan(7)}));
    EXPECT_EQ(header(bob).ENDDATE, jan(7));
}

TEST_F(DateChangeLimitsTest, EmployeeFieldsProposeAndLookUp)
{
    // The unknown number 120 is replaced by the employee picked from the list, 101, and moving on
    // to the empty last field proposes that same number.
    ui.on("DateChangeLimits")
        .type("?SelectEmployees", "1")
        .type("?FirstEmployee", "120")   // no such employee: the list opens to pick one
        .check([](Window& w) { EXPECT_EQ(clip(w.control("?FirstEmployee").display()), "101"); })
        .focus("?LastEmployee")
        .check([](Window& w) { EXPECT_EQ(clip(w.control("?LastEmployee").display()), "101"); })
        .press("?Cancel");
    // This visit is scripted before the window runs, because the list opens from inside it while
    // the first employee is being entered.
    ui.on("BrowsePREmp")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Employees");
            EXPECT_FALSE(w.control("?Select").hidden);
        })
        .pick("Ray, Bob")
        .press("&Select");

    runWindow();

    EXPECT_EQ(header(ann).ENDDATE, jan(7));
    EXPECT_EQ(datesOf(bob), (std::vector<Date>{jan(2), jan(7)}));
}

TEST_F(DateChangeLimitsTest, ReopenedWindowShowsTheValuesUsedLast)
{
    // The calendar's answer is queued before the button that asks for it is pressed; the date
    // reaches the field without being typed.
    ui.answerCalendar(Date::fromYmd(2025, 3, 15));
    ui.on("DateChangeLimits")
        .type("?SelectEmployees", "0")
        .type("?SelectDates", "0")
        .choose("?ChangeType", "C")
        .press("?NewDate:Calendar")
        .press("?OK");
    ui.expectMessage("Process Complete", done);
    runWindow();
    EXPECT_EQ(header(bob).ENDDATE, Date::fromYmd(2025, 3, 15));

    // Nothing is typed before these checks, so what they see can only come from the first run.
    ui.on("DateChangeLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?ChangeType").value.get(), "C");
            // The control holds a date as its day number in text, not in the form a user types.
            EXPECT_EQ(w.control("?NewDate").value.get(), std::to_string(Date::fromYmd(2025, 3, 15).dayNumber()));
            EXPECT_EQ(w.control("?NewValuePrompt").text, "Change All Timesheet Dates to");
            EXPECT_TRUE(w.control("?DaysToAdd").hidden);
            EXPECT_TRUE(w.control("?ChangeAccordingly").hidden);
            EXPECT_TRUE(w.control("?FirstEmployee").disabled);
        })
        .choose("?ChangeType", "P")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?NewValuePrompt").text, "Change All Pay Period End Dates to");
            EXPECT_FALSE(w.control("?ChangeAccordingly").hidden);
        })
        .press("?Cancel");
    runWindow();
    EXPECT_EQ(header(bob).ENDDATE, Date::fromYmd(2025, 3, 15));
}

TEST_F(DateChangeLimitsTest, ExecutiveTimesheetsAreRefusedWithoutTheRightAndNothingChanges)
{
    c.add(PREMP{.EmployeeID = 102, .FullName = "Cy Dunn", .Executive = 1});
    // Cy's entry sits in batch 2 beside Bob's, so one executive among the tagged batches is enough
    // to stop the change for Ann in batch 1 as well.
    const ULong cy = entry(2, 102, jan(7));
    dailyLine(cy, 102, 2, jan(3));
    // A refused OK leaves the window open, so the script needs Cancel to close it.
    plan({.type = "A", .days = "7"}).press("?OK").press("?Cancel");
    ui.expectMessage("Access Denied", "User JQ is not authorized to change the dates of executive timesheets.");

    runWindow();

    EXPECT_EQ(header(ann).ENDDATE, jan(7));
    EXPECT_EQ(datesOf(cy), (std::vector<Date>{jan(3)}));

    // Outside the employees chosen, an executive does not stand in the way.
    plan({.type = "A", .days = "7", .firstEmployee = "100", .lastEmployee = "101"}).press("?OK");
    ui.expectMessage("Process Complete", done);
    runWindow();
    EXPECT_EQ(header(ann).ENDDATE, jan(14));
    EXPECT_EQ(header(cy).ENDDATE, jan(7));
}

TEST_F(DateChangeLimitsTest, NewDateIsAskedForBeforeAnythingChanges)
{
    // An empty date is refused at OK and the window stays open, hence the Cancel.
    plan({.type = "C", .newDate = ""}).press("?OK").press("?Cancel");
    ui.expectMessage("Date Required", "Please enter the new date.");

    runWindow();

    EXPECT_EQ(datesOf(ann), (std::vector<Date>{jan(1), jan(2), jan(3), jan(7)}));
}

} // namespace

} // namespace tespr
