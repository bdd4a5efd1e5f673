// The time-off accrual edit: the accrual method text, the load of the three rules into the list and their
// store back into the employee, the detail window's visibility rules, interval change and date checks, and
// the taken figures per year.
#include <gtest/gtest.h>

#include "employees/subrecords/SubRecords.h"
#include "platform/window/FileSource.h"
#include "platform/data/File.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

// Exercises the time-off accrual edit from its describing text up to the files it writes. The
// rules travel from the PREMP buffer through loadAccruals into AccrualQueue, where the detail
// window edits one row, and return to the buffer only when the list window is left with OK. Taken
// figures take a second path, from PRPRIOR rows into AccrualYearQueue and back to the file.
// Scripts, expected messages and calendar answers have to be queued before the window runs, and a
// rule's row has to be made current before its detail window opens.
TEST(AccrualMethodText, ReadsRateBaseFrequencyAndInterval)
{
    struct Case {
        double rate;
        const char* base;
        int frequency;
        const char* interval;
        const char* text;
    };
    // The base turns plural above a rate of 1, so 1.5 gives "Hours" but 0.5 and 1 give "Hour". A
    // frequency of 0 or 1 reads "per", a higher one "every 2 Years". The last case expects exactly
    // 40 characters, which leaves no room for the plural s of "Pay Periods".
    for (const Case& k : {
             // A zero rate wins over everything else: the frequency of 5 does not show in the
             // text.
             Case{0, "Hour", 5, "Month", "No Accrual Defined"},
             Case{8, "Hour", 1, "Month", "8 Hours per Month"},
             Case{1, "Hour", 1, "Pay Period", "1 Hour per Pay Period"},
             Case{1.5, "Hour", 1, "Reg. Hour", "1.5 Hours per Reg. Hour"},
             Case{0.03846, "Hour", 1, "Hour", "0.03846 Hour per Hour"},
             Case{0.5, "Hour", 0, "Pay Period", "0.5 Hour per Pay Period"},
             Case{40, "Hour", 2, "Year", "40 Hours every 2 Years"},
             Case{3, "Dollar", 2, "Month", "3 Dollars every 2 Months"},
             Case{8, "Hour", 2, "Pay Period", "8 Hours every 2 Pay Periods"},
             Case{123456.12345, "Dollar", 12, "Pay Period", "123456.12345 Dollars every 12 Pay Period"},
         }) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(DescribeAccrualMethod(k.rate, k.base, Decimal(k.frequency), k.interval), k.text);
    }
}

// The employee exists only in the PREMP buffer and is never added to the file, so these tests read
// the results for the rules from the buffer or the queue. The three rules differ on purpose:
// vacation is complete, sick pay has no rate, and the pension has no base.
struct TimeOffAccruals : ::testing::Test {
    TimeOffAccruals()
    {
        s.setUi(ui);
        // A colour of its own lets the list test tell barred rows from those left at -1, the
        // default.
        s.LISTBOXGREENBAR = 0xEEFFEE;
        c.add(SYSTEMS{.COMPANYNAME = "Demo", .SickTitle = "Sick Pay", .VacationTitle = "Vacation Time",
                      .PensionTitle = "Pension"});
        auto& PRE = s.buffer<PREMP>();
        PRE = PREMP{.EmployeeID = 7, .FullName = "Ann Lee"};
        PRE.VacTracking = 1;
        PRE.VacType = "H";
        PRE.VacEarned = 12.5;
        PRE.VACDATE = Date::fromYmd(2025, 2, 1);
        PRE.VacFrequency = Decimal(1);
        PRE.VacInterval = "Month";
        PRE.VacRate = 8;
        // Four decimals are given so that the store's two can be seen: 120.1251 comes back as
        // 120.13.
        PRE.VACLIMIT = Decimal::parse("120.1251").value();
        PRE.VacMinimum = Decimal(4);
        PRE.WTDVacHours = Decimal(2);
        PRE.SickType = "D";
        PRE.SickInterval = "Pay Period";
        PRE.PenRate = 1.5;
        PRE.PenFrequency = Decimal(2);
        PRE.PenInterval = "Pay Period";
    }
    // Queue rows are in the order vacation, sick, pension, counted from zero. The list has to be
    // loaded first, as at() throws on an empty queue.
    AccrualRow& vacation() { return accrualModule(s).AccrualQueue.at(0); }
    // The detail window on one row of a loaded list.
    void detail(std::size_t row)
    {
        // Loading again takes the rules afresh from the buffer, so changes made to PRE before this
        // call count and those an earlier detail window left in the queue are lost. It also adds
        // the current year's PRPRIOR row when there is none.
        loadAccruals(s);
        // The row is counted from zero here, while pickRow and a list's selected count from one:
        // pickRow(2) on the list reaches AccrualQueue[1].
        accrualModule(s).current = row;
        UpdateVacationDetail(s);
        ui.done();
    }

    // s is bound to the session inside c, so c has to be declared before it.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(TimeOffAccruals, ListShowsTheThreeRulesAndOkStoresTheChangeIntoTheEmployee)
{
    // This script spans the whole edit. Pressing Change opens the detail window in the middle of
    // it, and the check after that press sees the row already described anew: a rate of 2 on a
    // dollar base per pay period.
    ui.on("UpdateVacation")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "Time Off Accrual Setup (Ann Lee)");
            const Control& list = w.control("?List");
            EXPECT_EQ(list.columns.at(3).header, "2025 Taken");
            ASSERT_EQ(list.rows.size(), 3u);
            EXPECT_EQ(list.rows[0][0].text, "Vacation Time");
            EXPECT_EQ(list.rows[0][1].text, "8 Hours per Month");
            EXPECT_EQ(list.rows[1][0].text, "Sick Pay");
            EXPECT_EQ(list.rows[1][1].text, "No Accrual Defined");
            EXPECT_EQ(list.rows[2][1].text, "1.5 Dollars every 2 Pay Periods");   // a blank base reads as dollars
            // Bars fall on the first and third rows and run across their columns; the row between
            // keeps the default.
            EXPECT_EQ(list.rows[0][0].colours.background, 0xEEFFEE);
            EXPECT_EQ(list.rows[1][0].colours.background, -1);
            EXPECT_EQ(list.rows[2][3].colours.background, 0xEEFFEE);
            EXPECT_EQ(list.selected, 1);
        })
        .pickRow(2)
        .press("?Change")
        .check([](Window& w) { EXPECT_EQ(w.control("?List").rows[1][1].text, "2 Dollars per Pay Period"); })
        .press("?OK");
    // Queued after the list's script but before the edit starts, since the detail window opens
    // while the list window is still running.
    ui.on("UpdateVacationDetail").type("?AQRATE", "2").press("?Close");
    EditTimeOffAccruals(s);
    ui.done();

    // Sick pay is the row that was edited. The vacation and pension values show what a store does
    // to rules nobody opened.
    const auto& PRE = s.buffer<PREMP>();
    EXPECT_EQ(PRE.SickRate, 2.0);
    EXPECT_EQ(PRE.SickType, "D");
    EXPECT_EQ(PRE.PenType, "D");                 // stored as shown
    EXPECT_EQ(PRE.VACLIMIT, Decimal::parse("120.13").value());
    EXPECT_EQ(PRE.VacRate, 8.0);
    EXPECT_EQ(PRE.WTDVacHours, Decimal(2));
    // Tracking and minimum are not the windows'.
    EXPECT_EQ(PRE.VacTracking, 1);
    EXPECT_EQ(PRE.VacMinimum, Decimal(4));
}

TEST_F(TimeOffAccruals, CancelLeavesTheEmployeeAsItWas)
{
    // A copy, not a reference: the edit works on this same buffer, and a reference would compare
    // the buffer with itself.
    const PREMP before = s.buffer<PREMP>();
    ui.on("UpdateVacation").press("?Change").press("?Cancel");
    // Close in the detail window keeps 20 and 99 in the queue only; the Cancel of the list window
    // is what keeps them from the employee.
    ui.on("UpdateVacationDetail").type("?AQRATE", "20").type("?AQEARNED", "99").press("?Close");
    EditTimeOffAccruals(s);
    ui.done();
    EXPECT_FALSE(accrualModule(s).AccrualsAccepted);
    EXPECT_EQ(s.buffer<PREMP>().VacRate, before.VacRate);
    EXPECT_EQ(s.buffer<PREMP>().VacEarned, before.VacEarned);
    EXPECT_EQ(s.buffer<PREMP>().VACLIMIT, before.VACLIMIT);
}

// One window is taken through a chain of choices, so each check depends on the steps before it. An
// annual limit is offered for a per-hour interval and not for Month or Year.
TEST_F(TimeOffAccruals, DetailShowsWhatTheIntervalAndAnnualLimitAllow)
{
    auto shown = [](Window& w, const char* use) { return !w.control(use).hidden; };
    // Loaded as 1 under a monthly rule, the limit type is cleared as the window opens. That is why
    // it still shows 0 when the interval becomes Hour and the field appears.
    s.buffer<PREMP>().VacLimitType = 1;   // a periodic rule cannot keep it
    ui.on("UpdateVacationDetail")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "Time Off Accrual Setup Detail (Ann Lee)");
            EXPECT_EQ(w.focus(), "?AQBASE");
            EXPECT_EQ(w.control("?UnitWord").text, "hours");
            EXPECT_FALSE(shown(w, "?AQLIMITTYPE"));
            EXPECT_FALSE(w.control("?AQFREQUENCY").disabled);
            EXPECT_EQ(w.control("?AQDATE:PROMPT").text, "Next Accrual Date");
            EXPECT_TRUE(shown(w, "?AQHOURSACCRUED"));
            EXPECT_EQ(w.control("?AQRESET").text,
                      "Reset 'Remaining to be used' total to zero each time new units are accrued");
            EXPECT_FALSE(shown(w, "?AQCARRYOVER"));
            EXPECT_FALSE(shown(w, "?AQCALCONCALC"));
        })
        .choose("?AQINTERVAL", "Hour")
        .check([&](Window& w) {
            EXPECT_TRUE(shown(w, "?AQLIMITTYPE"));
            EXPECT_EQ(w.control("?AQLIMITTYPE").display(), "0");
            // A per-hour rule accrues with every unit, so it has neither a frequency nor a due
            // date to enter. The date comes back only with an annual limit, then as the day the
            // limit starts over.
            EXPECT_TRUE(w.control("?AQFREQUENCY").disabled);
            EXPECT_TRUE(w.control("?AQDATE").disabled);
            EXPECT_TRUE(w.control("?CALENDAR").disabled);
            EXPECT_FALSE(shown(w, "?AQHOURSACCRUED"));
            EXPECT_FALSE(shown(w, "?AQRESET"));
            EXPECT_FALSE(shown(w, "?AQCARRYOVER"));
            EXPECT_TRUE(shown(w, "?AQCALCONCALC"));
            EXPECT_EQ(w.control("?AQCALCONCALC").text, "Accrue Vacation Time when taking Paid Time Off");
        })
        .type("?AQLIMITTYPE", "1")
        .check([&](Window& w) {
            // The same date field now serves the annual limit, with another prompt. Carry-over
            // shows as well, until the reset to zero is ticked, because nothing would be left to
            // carry.
            EXPECT_FALSE(w.control("?AQDATE").disabled);
            EXPECT_EQ(w.control("?AQDATE:PROMPT").text, "Limit Reset Date");
            EXPECT_TRUE(shown(w, "?AQHOURSACCRUED"));
            EXPECT_EQ(w.control("?AQRESET").text, "Reset 'Remaining to be used' to zero on 'Limit Reset Date'");
            EXPECT_TRUE(shown(w, "?AQCARRYOVER"));
            EXPECT_TRUE(shown(w, "?AQMAXCARRYOVER"));
        })
        .type("?AQRESET", "1")
        .check([&](Window& w) { EXPECT_FALSE(shown(w, "?AQCARRYOVER")); })
        .choose("?AQBASE", "Dollar")
        .check([](Window& w) { EXPECT_EQ(w.control("?UnitWord").text, "dollars"); })
        .choose("?AQINTERVAL", "Year")
        .check([&](Window& w) {
            // Going back to a periodic interval hides the limit type and clears the 1 typed
            // earlier, so no hidden setting reaches the row.
            EXPECT_FALSE(shown(w, "?AQLIMITTYPE"));
            EXPECT_EQ(w.control("?AQLIMITTYPE").display(), "0");
        })
        .press("?Close");
    // Nothing above has run yet; this call loads the list and plays the script.
    detail(0);
    EXPECT_EQ(vacation().AQLIMITTYPE, 0);
    EXPECT_EQ(vacation().AQBASE, "Dollar");
}

TEST_F(TimeOffAccruals, SwitchingToAPerHourIntervalSpreadsTheRateOverTheFrequency)
{
    struct Case {
        int frequency;
        double rateAfter;
    };
    // The rate of 8 is divided by the old frequency: every 2 intervals gives 8 / 2 = 4 per unit,
    // while 1 and 0 both leave 8. The frequency ends at 1 each time.
    for (const Case& k : {Case{2, 4}, Case{1, 8}, Case{0, 8}}) {
        SCOPED_TRACE(k.frequency);
        // Only the frequency needs setting for each round. The rate of 8 is still in the buffer,
        // because the detail window changes the queue and detail() loads it again.
        s.buffer<PREMP>().VacFrequency = Decimal(k.frequency);
        ui.on("UpdateVacationDetail").choose("?AQINTERVAL", "Reg. Hour").press("?Close");
        detail(0);
        EXPECT_EQ(vacation().AQRATE, k.rateAfter);
        // A blank frequency keeps the rate and accrues every unit.
        EXPECT_EQ(vacation().AQFREQUENCY, Decimal(1));
    }
}

// A periodic rule by month or year needs a date from today on once it has a rate. A per-hour rule
// with an annual limit needs one even at rate 0, and a pay period rule closes without any.
TEST_F(TimeOffAccruals, CloseRefusesADueDateThatHasPassed)
{
    const std::string nextDate = "The Next Accrual Date must be a future date.";
    const std::string resetDate = "The Limit Reset Date must be a future date.";
    struct Case {
        const char* interval;
        double rate;
        // Goes into VacLimitType; 1 turns the annual limit on.
        Byte annual;
        Date date;
        const char* refusal;   // nullptr: Close closes
    };
    // No clock is set in this test, so the cases hold only while the session's date is 15 January
    // 2025. Today itself is accepted; the day before is refused.
    const Date yesterday = Date::fromYmd(2025, 1, 14), today = Date::fromYmd(2025, 1, 15);
    for (const Case& k : {
             Case{"Month", 8, 0, Date(), "next"},
             Case{"Month", 0, 0, Date(), nullptr},
             Case{"Year", 8, 0, yesterday, "next"},
             Case{"Month", 8, 0, today, nullptr},
             Case{"Hour", 0, 1, yesterday, "reset"},
             Case{"Hour", 1, 1, today, nullptr},
             Case{"Pay Period", 1, 0, Date(), nullptr},
         }) {
        SCOPED_TRACE(std::string(k.interval) + " " + std::to_string(k.rate));
        auto& PRE = s.buffer<PREMP>();
        PRE.VacInterval = k.interval;
        PRE.VacRate = k.rate;
        PRE.VacLimitType = k.annual;
        PRE.VACDATE = k.date;
        // The visit is kept so that the steps after a refusal can be added to the same script; a
        // second ui.on would stand for another opening of the window.
        auto& visit = ui.on("UpdateVacationDetail").press("?Close");
        if (k.refusal) {
            // A refusal leaves the window open with the focus on the date. Typing 1 February 2025,
            // which is still ahead, lets the second Close through.
            ui.expectMessage("Incorrect Date", std::string(k.refusal) == "next" ? nextDate : resetDate);
            visit.expectFocus("?AQDATE").type("?AQDATE", "2/1/2025").press("?Close");
        }
        detail(0);
    }
}

TEST_F(TimeOffAccruals, TakenFiguresLandInTheYearTheyWereTypedFor)
{
    loadAccruals(s);
    auto& m = accrualModule(s);
    // Set by hand after the load, with the latest year first as the load orders them. The window
    // is then called directly, because detail() would load again and replace these rows.
    m.AccrualYearQueue = {AccrualYearRow{.AYQYEAR = 2025, .AYQSICKHOURS = Decimal(3)},
                          AccrualYearRow{.AYQYEAR = 2024, .AYQSICKHOURS = Decimal(10), .AYQSICKDOLLARS = Decimal(200)}};
    // The rule's own taken figure has to agree with the year selected at opening, here the 3 hours
    // of 2025.
    m.AccrualQueue[1].AQYTDHOURS = Decimal(3);
    m.current = 1;
    // Typed figures belong to the selected year and move into its row when another year is picked
    // or the window closes. So 12 hours go to 2024 on the way back to the first row, and 55
    // dollars go to 2025 at Close.
    ui.on("UpdateVacationDetail")
        .check([](Window& w) { EXPECT_EQ(w.control("?YearList").selected, 1); })
        .pickRow(2)
        .check([](Window& w) { EXPECT_NE(w.control("?AQYTDDOLLARS").display().find("200.00"), std::string::npos); })
        .type("?AQYTDHOURS", "12")
        .focus("?YearList")
        .pickRow(1)
        .type("?AQYTDDOLLARS", "55")
        .press("?Close");
    UpdateVacationDetail(s);
    ui.done();
    EXPECT_EQ(m.AccrualYearQueue[1].AYQSICKHOURS, Decimal(12));
    // The 200 dollars were shown but not typed over, so they return unchanged with the 12 hours.
    EXPECT_EQ(m.AccrualYearQueue[1].AYQSICKDOLLARS, Decimal(200));
    EXPECT_EQ(m.AccrualYearQueue[0].AYQSICKHOURS, Decimal(3));
    EXPECT_EQ(m.AccrualYearQueue[0].AYQSICKDOLLARS, Decimal(55));
    // Other kinds' figures are not touched.
    EXPECT_TRUE(m.AccrualYearQueue[1].AYQVACATIONHOURS.isZero());
}

TEST_F(TimeOffAccruals, LoadReadsTheYearRowsAndAddsTheCurrentYear)
{
    // Without any row the current year is added as the list opens, and stays after a Cancel.
    ui.on("UpdateVacation").press("?Cancel");
    EditTimeOffAccruals(s);
    ui.done();
    // The row was written on opening, so Cancel, which only drops the edits, does not take it
    // back.
    ASSERT_EQ(c.count<PRPRIOR>(), 1);
    EXPECT_TRUE(priorFigures(s, 7, 2025).YTDVacHoursUser.value().isZero());
    EXPECT_EQ(accrualModule(s).AccrualYearQueue.size(), 1u);

    // Another employee's rows are not read; years come latest first; the rows' taken figures are the current
    // year's.
    c.add(PRPRIOR{.EmployeeID = 8, .EarningsYear = 2026, .YTDVacHoursUser = Decimal(99)});
    // 2023 goes in before 2024, and 2025 is on file already, so the order checked below has to
    // come from the load and not from the order of adding.
    c.add(PRPRIOR{.EmployeeID = 7, .EarningsYear = 2023, .YTDSickHoursUser = Decimal(1)});
    c.add(PRPRIOR{.EmployeeID = 7, .EarningsYear = 2024, .YTDPenDollarsUser = Decimal(40)});
    Alias<PRPRIOR> p(s);
    p.EmployeeID = 7;
    p.EarningsYear = 2025;
    // The row is read by its key before it is changed, so that put rewrites the 2025 row the first
    // edit added.
    ASSERT_EQ(get(p, PRP::KEYEMPLOYEEYEAR), err::None);
    p.YTDVacHoursUser = Decimal(5);
    p.YTDPenDollarsUser = Decimal("7.25");
    ASSERT_EQ(put(p), err::None);

    loadAccruals(s);
    const auto& m = accrualModule(s);
    // Three rows added here and one by the first edit make 4; this load found 2025 on file and
    // added no other.
    EXPECT_EQ(c.count<PRPRIOR>(), 4);
    // Employee 8's row for 2026 would have made four and come first.
    ASSERT_EQ(m.AccrualYearQueue.size(), 3u);
    EXPECT_EQ(m.AccrualYearQueue[0].AYQYEAR, 2025);
    EXPECT_EQ(m.AccrualYearQueue[1].AYQYEAR, 2024);
    EXPECT_EQ(m.AccrualYearQueue[2].AYQYEAR, 2023);
    EXPECT_EQ(m.AccrualYearQueue[1].AYQPENSIONDOLLARS, Decimal(40));
    EXPECT_EQ(m.AccrualYearQueue[2].AYQSICKHOURS, Decimal(1));
    // The rules show the 2025 figures alone: 5 vacation hours and 7.25 pension dollars, not the 40
    // of 2024. The single sick hour of 2023 stays out in the same way.
    EXPECT_EQ(m.AccrualQueue[0].AQYTDHOURS, Decimal(5));
    EXPECT_EQ(m.AccrualQueue[2].AQYTDDOLLARS, Decimal("7.25"));
    EXPECT_TRUE(m.AccrualQueue[1].AQYTDHOURS.isZero());
}

TEST_F(TimeOffAccruals, StoreRewritesOnlyTheYearsWhoseTakenFiguresChanged)
{
    c.add(PRPRIOR{.EmployeeID = 7, .EarningsYear = 2024, .YTDSickHoursUser = Decimal(10), .YTDSickDollars = Decimal(3)});
    c.add(PRPRIOR{.EmployeeID = 7, .EarningsYear = 2025, .YTDVacHoursUser = Decimal(2)});
    ui.on("UpdateVacation").pickRow(2).press("?Change").press("?OK");
    // Row 2 is a rule in the list window but a year here, 2024. Returning to the first year before
    // Close shows that the 12 hours were taken over on leaving 2024, not just at the end.
    ui.on("UpdateVacationDetail").pickRow(2).type("?AQYTDHOURS", "12").focus("?YearList").pickRow(1).press("?Close");
    EditTimeOffAccruals(s);
    ui.done();
    const PRPRIOR y2024 = priorFigures(s, 7, 2024), y2025 = priorFigures(s, 7, 2025);
    EXPECT_EQ(y2024.YTDSickHoursUser, Decimal(12));
    EXPECT_EQ(y2024.YTDSickDollars, Decimal(3));   // the rest of the row is kept
    // Nothing was typed for 2025, so its 2 vacation hours stay, and the 12 sick hours must not
    // have slipped into it.
    EXPECT_EQ(y2025.YTDVacHoursUser, Decimal(2));
    EXPECT_TRUE(y2025.YTDSickHoursUser.value().isZero());
}

TEST_F(TimeOffAccruals, FileFailuresAreReportedAndTheEditGoesOn)
{
    c.add(PRPRIOR{.EmployeeID = 7, .EarningsYear = 2024});
    // Loaded before the file is locked, since this load has to add the 2025 row. That puts 2024 at
    // index 1.
    loadAccruals(s);
    // A changed figure gives the store something to write; without one it would have no reason to
    // meet the lock.
    accrualModule(s).AccrualYearQueue.at(1).AYQVACATIONHOURS = Decimal(8);
    // Another clerk's transaction holds the year figures file.
    Session other;
    ASSERT_EQ(other.openCompany(c.folder()), err::None);
    // Declared after the other session, so it is destroyed first and never outlives the database
    // it refers to.
    Transaction held(*other.database());
    ASSERT_EQ(begin<PRPRIOR>(other, held), err::None);
    ui.expectMessage("", err::text(err::FileLocked) + " Saving PRPrior");
    storeAccruals(s);
    ui.done();
    // Gives the file back, so that the next line can show that the 8 hours were not written.
    held.rollback();
    EXPECT_TRUE(priorFigures(s, 7, 2024).YTDVacHoursUser.value().isZero());

    // Employee 9 has no year rows, so the load must try to add the current year, and this time the
    // add meets the lock.
    s.buffer<PREMP>().EmployeeID = 9;
    ASSERT_EQ(begin<PRPRIOR>(other, held), err::None);
    ui.expectMessage("", err::text(err::FileLocked) + " Inserting PRPrior");
    loadAccruals(s);
    ui.done();
    held.rollback();
    // The rules come from the buffer and not from the locked file, so all three are listed in
    // spite of the failed add.
    EXPECT_EQ(accrualModule(s).AccrualQueue.size(), 3u);
}

TEST_F(TimeOffAccruals, CalendarButtonSetsTheDate)
{
    // The date picked is later than the session's day, so Close accepts it for this monthly rule
    // with a rate of 8.
    ui.answerCalendar(Date::fromYmd(2025, 3, 1));
    ui.on("UpdateVacationDetail").press("?CALENDAR").press("?Close");
    detail(0);
    EXPECT_EQ(vacation().AQDATE, Date::fromYmd(2025, 3, 1));
}

} // namespace

} // namespace tespr
