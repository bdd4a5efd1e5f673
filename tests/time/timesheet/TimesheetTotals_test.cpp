// The timesheet's figures: the salary spread to the cent, "Distribute Salary" with its Cancel and its
// refusals, and the job timesheets of a batch kept to the lines that point to them.
#include "tests/time/timesheet/TimesheetFixture.h"

#include "suite/tesdata/PRTIMHDJ.h"
#include "time/timesheet/TimesheetForm.h"

namespace tespr {

namespace {

using TimesheetFigures = TimesheetFixture;

TEST_F(TimesheetFigures, SpreadAddsUpToTheAmountToTheCent)
{
    // Each line gets its share by hours, and the last takes what rounding leaves: 1000.00 over
    // three equal lines is 333.33 twice, then 1000.00 - 666.66 = 333.34.
    struct Case {
        const char* amount;
        // The three kinds of hours weigh the same in the spread: {2, 1, 0} and {0, 0, 3} both
        // count 3 of 6 hours, so 100.00 splits into 50.00 each.
        std::vector<std::vector<int>> hours;   // regular, overtime, premium of each line
        std::vector<const char*> amounts;
    } cases[] = {
        {"1000.00", {{3, 0, 0}, {3, 0, 0}, {3, 0, 0}}, {"333.33", "333.33", "333.34"}},
        {"1000.00", {{8, 0, 0}, {8, 0, 0}, {8, 0, 0}}, {"333.33", "333.33", "333.34"}},
        {"100.00", {{2, 1, 0}, {0, 0, 3}}, {"50.00", "50.00"}},
        {"10.00", {{1, 1, 1}}, {"10.00"}},
        {"500.00", {{0, 0, 0}}, {"500.00"}},           // no hours, one line: it takes the whole amount
    };
    // Raised before use, so the cases run on timesheets 101 to 105 and their lines never mix. No
    // header record is stored, as the spread works from the lines alone.
    ULong header = 100;
    for (auto& k : cases) {
        SCOPED_TRACE(k.amount);
        ++header;
        for (auto& h : k.hours)
            c.add(PRTIMDET{.TIMESHEETID = Long(header), .RecordType = 6, .REGHOURS = Decimal(h[0]),
                           .OVTHOURS = Decimal(h[1]), .PREMIUMHOURS = Decimal(h[2])});
        ASSERT_TRUE(spreadOverLines(s, Long(header), 6, Decimal(k.amount)));
        std::vector<Decimal> got, want;
        for (auto& l : timesheetLines(s, Long(header))) {
            got.push_back(l.AMOUNT);
            // For lines with regular hours, the amount must also equal the sum of its regular,
            // overtime and premium parts. The line with premium hours alone and the one without
            // hours are compared by amount only.
            if (!l.REGHOURS.isZero()) {
                EXPECT_EQ(l.AMOUNT.value(), l.RegEarnings.value() + l.OvtEarnings.value() + l.PremiumEarnings.value());
            }
        }
        for (auto* a : k.amounts)
            want.push_back(Decimal(a));
        EXPECT_EQ(got, want);
    }
    // Two lines without hours cannot be spread over.
    c.add(PRTIMDET{.TIMESHEETID = 200, .RecordType = 6});
    c.add(PRTIMDET{.TIMESHEETID = 200, .RecordType = 6});
    // With no hours there are no shares to work out, and with two lines neither can simply take
    // the whole, so the call reports false.
    EXPECT_FALSE(spreadOverLines(s, 200, 6, Decimal(100)));
}

TEST_F(TimesheetFigures, DistributeSalaryCancelKeepsTheOldTarget)
{
    // The employee is read first so that put writes back the complete record with just the salary
    // fields changed. 52000 a year over 52 periods gives the 1,000.00 expected below.
    s.buffer<PREMP>().EmployeeID = 7;
    ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
    s.buffer<PREMP>().YearlySalary = Decimal(52000);
    s.buffer<PREMP>().PayPeriods = Decimal(52);
    ASSERT_EQ(put(On<PREMP>(s)), err::None);
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    // Three lines of 3 hours make the 9 entered hours checked below, and equal shares that do not
    // divide evenly to the cent.
    for (int i = 0; i < 3; ++i)
        c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 1, .REGHOURS = Decimal(3)});
    load(h.TimesheetID);
    // The first press meets the script that cancels and must leave the pay at 0.00; the second
    // meets the one that distributes.
    ui.on("UpdatePRTimHd")
        .press("?DISTRIBUTESALARYDAILY")
        .check([this](Window& w) {
            EXPECT_EQ(salaryDistribution(s).SALARYPROMPT, "Weekly Salary:");
            EXPECT_EQ(salaryDistribution(s).ENTEREDHOURS, Decimal(9));
            EXPECT_EQ(shown(w, "?GTGROSSPAY"), "0.00");
        })
        .press("?DISTRIBUTESALARYDAILY")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?GTGROSSPAY"), "1,000.00"); })
        .press("?OK");
    ui.on("DistributeSalary").type("?PRTH:TARGETSALARY", "900").press("?Cancel");
    // The target is back at 1,000.00 when the window opens again, so the 900 typed before Cancel
    // was not kept.
    ui.on("DistributeSalary")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?PRTH:TARGETSALARY"), "1,000.00"); })
        .press("?Distribute");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    std::vector<Decimal> got;
    // These are lines of type 1, whose pay is held in RegEarnings; the spread over type 6 lines
    // above is read from AMOUNT.
    for (auto& l : timesheetLines(s, Long(h.TimesheetID)))
        got.push_back(l.RegEarnings);
    EXPECT_EQ(got, (std::vector<Decimal>{Decimal("333.33"), Decimal("333.33"), Decimal("333.34")}));
    // OK stores the accepted target with the header, which is the only one in this test.
    EXPECT_EQ(headers().at(0).TARGETSALARY, Decimal(1000));
}

TEST_F(TimesheetFigures, DistributeSalaryRefusesWithoutSalaryOrPayPeriods)
{
    // The fixture hires the employee without a yearly salary, so the first press already has
    // nothing to distribute.
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 1, .REGHOURS = Decimal(3)});
    load(h.TimesheetID);
    ui.expectMessage("No Salary Found", "No annual salary amount has been entered for this employee.");
    ui.on("UpdatePRTimHd").press("?DISTRIBUTESALARYDAILY").press("?Cancel");
    run(ChangeRecord);

    s.buffer<PREMP>().EmployeeID = 7;
    ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
    s.buffer<PREMP>().YearlySalary = Decimal(52000);
    // The salary is now there, but 52000 cannot be divided by zero periods, so a different message
    // is due.
    s.buffer<PREMP>().PayPeriods = Decimal();
    ASSERT_EQ(put(On<PREMP>(s)), err::None);
    load(h.TimesheetID);
    ui.expectMessage("No Pay Periods",
                     "No pay periods per year have been entered for Ann Lee, so the salary of one pay period is not known.");
    ui.on("UpdatePRTimHd").press("?DISTRIBUTESALARYDAILY").press("?Cancel");
    run(ChangeRecord);
    // Neither refused attempt put any money on the line.
    EXPECT_TRUE(timesheetLines(s, Long(h.TimesheetID)).at(0).RegEarnings.isZero());
}

// OK spreads a salaried employee's salary over the salary lines' hours for a clerk who may not see pay;
// salary lines without hours are left as they are.
TEST_F(TimesheetFigures, SaveSpreadsTheSalaryOnlyOverSalaryHours)
{
    // Turns off the clerk's right to see pay amounts, which the fixture grants by default. The
    // record is read before the one field is changed, so the rest of it is kept.
    Alias<USERFILE> user(s);
    user.USERID = "JQ";
    ASSERT_EQ(get(user, USR::KEYUSERID), err::None);
    user.ViewPayAmounts = 0;
    ASSERT_EQ(put(user), err::None);
    s.buffer<PREMP>().EmployeeID = 7;
    ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
    s.buffer<PREMP>().PayType = "Salary";
    s.buffer<PREMP>().YearlySalary = Decimal(52000);
    s.buffer<PREMP>().PayPeriods = Decimal(52);
    ASSERT_EQ(put(On<PREMP>(s)), err::None);
    // In batch 1 the line without hours keeps its 500.00 and does not rise to the full 1000.00,
    // unlike a direct call of spreadOverLines, where a single such line takes it all. In batch 2
    // the period's 1000.00 over 8 + 8 hours gives 500.00 each.
    struct Case {
        const char* batch;
        std::vector<int> hours;
        const char* amount;                  // of each line as entered
        std::vector<const char*> saved;
    } const cases[] = {
        {"1", {0}, "500.00", {"500.00"}},
        {"2", {8, 8}, "0", {"500.00", "500.00"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.batch);
        auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = k.batch, .TYPE = "T"});
        for (int hours : k.hours)
            c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 6, .AMOUNT = Decimal(k.amount),
                           .REGHOURS = Decimal(hours)});
        load(h.TimesheetID);
        ui.on("UpdatePRTimHd").press("?OK");
        EXPECT_EQ(run(ChangeRecord), RequestCompleted);
        std::vector<Decimal> got, want;
        for (auto& l : timesheetLines(s, Long(h.TimesheetID)))
            got.push_back(l.AMOUNT);
        for (const char* a : k.saved)
            want.push_back(Decimal(a));
        EXPECT_EQ(got, want);
    }
}

TEST_F(TimesheetFigures, JobTimesheetsFollowTheBatchsJobLines)
{
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = Date::fromYmd(2025, 1, 11), .TYPE = "T"});
    // Another batch's empty job timesheet stays; this batch's empty one goes.
    auto otherBatch = c.add(PRTIMHDJ{.JobID = "J9", .BATCHID = "2"});
    // No line points to J8, so this job timesheet has to go; its number is kept to compare with
    // the new ones.
    auto stale = c.add(PRTIMHDJ{.JobID = "J8", .BATCHID = "1"});
    // Two lines for J1 must share one job timesheet, J2 gets its own, and the general ledger line
    // gets none.
    c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 1, .DETAILTYPE = "Job", .JobID = "J1"});
    c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 1, .DETAILTYPE = "Job", .JobID = "J1"});
    c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 1, .DETAILTYPE = "Job", .JobID = "J2"});
    c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 1, .DETAILTYPE = "G/L Account"});
    ASSERT_EQ(UpdateJobTimesheets(s, h), err::None);
    // Keyed by batch and job, as in "1/J1", so that the same job in two batches would stay apart.
    std::map<std::string, ULong> jobs;
    for (auto& j : walk<PRTIMHDJ>(s, PRTHJ::KEYJOBTIMESHEETID))
        jobs[j.BATCHID.str() + "/" + j.JobID.str()] = j.JOBTIMESHEETID;
    // The three are 2/J9, 1/J1 and 1/J2. The count is checked first because reading a missing key
    // with [] would add it to the map.
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs["2/J9"], otherBatch.JOBTIMESHEETID);
    EXPECT_FALSE(jobs.count("1/J8"));
    // J1 has a higher number than the deleted J8, so that number was not given out again.
    EXPECT_GT(jobs["1/J1"], stale.JOBTIMESHEETID);
    auto l = timesheetLines(s, Long(h.TimesheetID));
    EXPECT_EQ(l[0].JOBTIMESHEETID, jobs["1/J1"]);
    EXPECT_EQ(l[1].JOBTIMESHEETID, jobs["1/J1"]);
    EXPECT_EQ(l[2].JOBTIMESHEETID, jobs["1/J2"]);
    EXPECT_EQ(l[3].JOBTIMESHEETID, 0u);
}

} // namespace

} // namespace tespr

namespace tespr {

namespace {

TEST_F(TimesheetFixture, OvertimeRateIsOneAndAHalfTheWeightedRegularRate)
{
    // The rate weighs pay by hours: 220.00 over 10 hours is 22.00. A plain average of the two
    // hourly rates, 20.00 and 30.00, would give 25.00 and so 37.50 for overtime.
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    const Long id = Long(h.TimesheetID);
    // 8 h for 160.00 and 2 h for 60.00: 22.00 an hour, overtime 33.00.
    c.add(PRTIMDET{.TIMESHEETID = id, .RecordType = 1, .RegEarnings = Decimal(160), .REGHOURS = Decimal(8),
                   .OVTHOURS = Decimal(2)});
    c.add(PRTIMDET{.TIMESHEETID = id, .RecordType = 6, .AMOUNT = Decimal(60), .RegEarnings = Decimal(60),
                   .REGHOURS = Decimal(2), .OVTHOURS = Decimal("0.5")});
    // A type 5 line without hours: it must neither enter the average nor be changed.
    c.add(PRTIMDET{.TIMESHEETID = id, .RecordType = 5, .AMOUNT = Decimal(10)});
    load(h.TimesheetID);
    const char* question = "This process will reset the pay rate for all overtime hours|to be equal to the weighted "
                           "average of all the regular pay|line items. Do you wish to continue?";
    ui.expectMessage("Confirm Recalculation of Overtime Rate", question, 1);
    ui.on("UpdatePRTimHd").press("?OVERTIMERATE").press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    auto l = timesheetLines(s, id);
    EXPECT_DOUBLE_EQ(l[0].OVTRATE, 33.0);
    // 2 overtime hours at 33.00 make 66.00, and the half hour on the salary line makes 16.50,
    // which lifts its amount from 60.00 to 76.50.
    EXPECT_EQ(l[0].OvtEarnings, Decimal(66));
    EXPECT_EQ(l[1].OvtEarnings, Decimal("16.5"));
    EXPECT_EQ(l[1].AMOUNT, Decimal("76.5"));     // the salary line's amount follows its earnings
    EXPECT_EQ(l[2].AMOUNT, Decimal(10));
    EXPECT_DOUBLE_EQ(l[2].OVTRATE, 0.0);

    // No regular hours: refused, nothing asked.
    auto none = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "2", .TYPE = "T"});
    // Overtime hours alone give no regular hours to divide by, so the rate must stay at zero.
    c.add(PRTIMDET{.TIMESHEETID = Long(none.TimesheetID), .RecordType = 1, .OVTHOURS = Decimal(3)});
    load(none.TimesheetID);
    ui.expectMessage("No Regular Hours",
                     "This timesheet has no regular hours, so there is no regular pay rate to base the overtime rate on.");
    ui.on("UpdatePRTimHd").press("?OVERTIMERATE").press("?Cancel");
    run(ChangeRecord);
    EXPECT_DOUBLE_EQ(timesheetLines(s, Long(none.TimesheetID)).at(0).OVTRATE, 0.0);
}

} // namespace

} // namespace tespr
