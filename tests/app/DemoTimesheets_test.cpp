/*
 * Sets up a demo company, enters a crew's pay through the timesheet step, and checks the messages
 * and the stored records, then runs the step again and expects nothing new. The first batch holds
 * a timesheet for each of two employees and a Saturday entered by job; the second holds the next
 * week from the weekly grid. The test sorts the detail lines into groups by timesheet, record type
 * and account, then checks each group's dates, rates and amounts. Dates are counted from the
 * Saturday of the current week, so the test can run on any day.
 */
#include <algorithm>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Picture.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"

namespace tespr {
namespace {

TEST(DemoTimesheets, EntersTheCrewsWeekThroughTheTimesheetFormsOnceAndKeepsItOnASecondRun)
{
    registerExports();   // the forms open their line forms, pickers and the pay package window by name
    TestCompany c;
    Session& s = c.session();
    s.USERID = "DEM";
    s.currentFolder = c.folder();
    std::ostringstream setup, err;
    // The order is part of the setup: later steps use the states, codes and accounts that earlier
    // ones make, and the ASSERT ends the test at the first failure.
    for (auto step : {demoStates, demoClerk, demoPayCodes, demoUnions, demoStateTaxTable, demoStateRates,
                      demoPayrollOptions, demoLedger, demoPayTypes})
        ASSERT_EQ(step(s, setup, err), 0) << err.str();
    for (const char* table : {"Married", "Single", "Head of Household"})   // as the federal values step makes them
        c.add(PRTAXTBL{.StateID = "US", .TableName = table});
    ASSERT_EQ(demoEmployees(s, setup, err), 0) << err.str();
    ASSERT_EQ(demoEmployeeRecords(s, setup, err), 0) << err.str();   // the carpenter's expiring certificate

    const Date today = s.clock().today();
    // Moves today on to the week's Saturday: a day with weekday 3 moves 3 days on, and a Saturday,
    // weekday 6, stays where it is. Every expected date below is an offset from this one.
    const Date saturday = today + (6 - today.weekday());
    std::ostringstream out;
    ASSERT_EQ(demoTimesheets(s, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "payroll batch 1 Crew week: added\n"
                         "certified job CIVIC with cost code 2000000000L and a prevailing carpenter wage of 46.50: added\n"
                         "account 6000 Salaries: added\n"
                         "account 5100 Shop Labor: added\n"
                         "equipment SKID1 Skid steer at 45.00 an hour: added\n"
                         "default pay package of employee 101: Field Crew Travel\n"
                         "timesheet of employee 101: added with the Field Crew Travel pay package, five days on "
                         "certified job CIVIC and two night-shift hours at 41.75 on account 5100\n"
                         "timesheet of employee 102: added with a salary line of 3,692.31 to account 6000\n"
                         "job timesheet day of CIVIC on " + format(saturday, "@d1") +
                             ": added, 4 hours of employee 101\n"
                         "timesheet of employee 101 in batch 2: added on the Weekly tab, 8 hours a day on certified "
                         "job CIVIC in the week ending " + format(saturday + 7, "@d1") +
                             ", with SKID1 for 35.00 units (3 on Monday) charged 1,575.00\n");

    std::vector<PRTIMHD> headers;
    for (auto& h : walk<PRTIMHD>(s, PRTH::KEYTIMESHEETID))
        headers.push_back(h);
    // The later indexes depend on this count. In timesheet-number order, 0 and 1 are the two
    // employees of batch 1 and 2 is the grid timesheet of batch 2.
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[0].EmployeeID, 101);
    EXPECT_EQ(headers[1].EmployeeID, 102);
    EXPECT_EQ(headers[2].EmployeeID, 101);
    for (auto& h : headers) {
        // The address tells which element the loop is on, which works because h is a reference
        // into the vector and not a copy.
        EXPECT_EQ(h.BatchID, &h == &headers[2] ? "2" : "1");
        EXPECT_EQ(h.TYPE, "T");
    }
    EXPECT_EQ(headers[2].ENDDATE, saturday + 7);
    std::vector<PRTIMHDJ> jobSheets;
    for (auto& j : walk<PRTIMHDJ>(s, PRTHJ::KEYJOBTIMESHEETID))
        jobSheets.push_back(j);
    ASSERT_EQ(jobSheets.size(), 2u);   // one a batch
    for (auto& j : jobSheets)
        EXPECT_EQ(j.JobID, "CIVIC");
    EXPECT_EQ(jobSheets[0].BATCHID, "1");
    EXPECT_EQ(jobSheets[1].BATCHID, "2");

    // The week on the certified job: Monday to Friday, then Saturday from the job timesheet, all at the
    // prevailing wage rather than the carpenter's own 40.25, on his timesheet and the job's.
    std::vector<Date> days;
    Decimal packageAmounts, salary, overtime;
    std::vector<PRTIMDET> gridLines, nightLines;
    for (auto& l : walk<PRTIMDET>(s, PRTD::KEYDETAILID)) {
        // The grid's lines must be taken out first. They are on the same job at the same rate as
        // the first week's, but belong to another timesheet and job timesheet, so the job branch
        // below would fail them.
        if (l.TIMESHEETID == Long(headers[2].TimesheetID)) {
            gridLines.push_back(l);
        } else if (l.RecordType == 1 && l.GLAccount == "5100") {
            // The night line has the same record type as the job days and is told apart by its
            // account, so this test has to come before the general one.
            nightLines.push_back(l);
        } else if (l.RecordType == 1) {
            EXPECT_EQ(l.TIMESHEETID, Long(headers[0].TimesheetID));
            EXPECT_EQ(l.JOBTIMESHEETID, jobSheets[0].JOBTIMESHEETID);
            EXPECT_EQ(l.JobID, "CIVIC");
            EXPECT_EQ(l.CostCode, "2000000000L");
            EXPECT_DOUBLE_EQ(l.REGRATE, 46.5);
            days.push_back(l.Date_);
            // Overtime is summed over the whole week, so overtime on a day other than Friday would
            // change the total too.
            overtime = overtime + l.OvtEarnings.value();
        } else if (l.TIMESHEETID == Long(headers[0].TimesheetID)) {
            // What is left on the carpenter's timesheet once the hours are taken out is what the
            // pay package added.
            packageAmounts = packageAmounts + l.AMOUNT.value();
        } else {
            // Anything not yet matched has to be the salary, so a stray line on another timesheet
            // fails here.
            EXPECT_EQ(l.TIMESHEETID, Long(headers[1].TimesheetID));
            EXPECT_EQ(l.GLAccount, "6000");
            salary = salary + l.AMOUNT.value();
        }
    }
    // Lines come back in the order of their numbers, which need not be the order of their dates.
    std::sort(days.begin(), days.end());
    EXPECT_EQ(days, (std::vector<Date>{saturday - 5, saturday - 4, saturday - 3, saturday - 2, saturday - 1, saturday}));
    // The overtime rate is one and a half times the prevailing wage: 46.50 x 1.5 = 69.75, and two
    // hours make 139.50.
    EXPECT_EQ(overtime, Decimal("139.50"));           // Friday's 2 hours at 69.75
    // 5 x 45.00 = 225.00 and 2 x 18.50 = 37.00, together 262.00.
    EXPECT_EQ(packageAmounts, Decimal("262.00"));     // 5 days of 45.00 per diem and 2 hours of 18.50 travel
    EXPECT_EQ(salary, Decimal("3692.31"));            // 96,000.00 over 26 periods

    // Thursday night in the shop: the night shift's 1.50 on the carpenter's own 40.25, no prevailing wage.
    ASSERT_EQ(nightLines.size(), 1u);
    EXPECT_EQ(nightLines[0].TIMESHEETID, Long(headers[0].TimesheetID));
    EXPECT_EQ(nightLines[0].Date_, saturday - 2);
    EXPECT_EQ(nightLines[0].Shift, "NIGHT");
    EXPECT_DOUBLE_EQ(nightLines[0].REGRATE, 41.75);
    // Two hours at 41.75.
    EXPECT_EQ(nightLines[0].RegEarnings, Decimal("83.50"));

    // The next week's grid row came back as a line a day, Monday to Friday, numbered from its own batch's
    // counter, which keeps the count.
    ASSERT_EQ(gridLines.size(), 5u);
    // Sorted by date so that index d stands for Monday plus d days, and the InputOrder check then
    // proves that the lines were numbered in day order.
    std::sort(gridLines.begin(), gridLines.end(), [](auto& a, auto& b) { return a.Date_ < b.Date_; });
    for (int d = 0; d < 5; ++d) {
        const PRTIMDET& l = gridLines[d];
        // Saturday plus 2 is the Monday of the following week, and d runs up to its Friday.
        EXPECT_EQ(l.Date_, saturday + 2 + d);
        EXPECT_EQ(l.REGHOURS, Decimal(8));
        EXPECT_EQ(l.BatchID, 2);
        EXPECT_EQ(l.JobID, "CIVIC");
        EXPECT_EQ(l.CostCode, "2000000000L");
        EXPECT_DOUBLE_EQ(l.REGRATE, 46.5);
        EXPECT_EQ(l.JOBTIMESHEETID, jobSheets[1].JOBTIMESHEETID);
        EXPECT_EQ(l.InputOrder, d + 1);
        // The skid steer's units as typed day by day, each day charged at its 45.00 an hour.
        EXPECT_EQ(l.EquipmentUsed, "SKID1");
        // Monday has 3 units and the other four days 8 each: 3 + 4 x 8 = 35, the total in the
        // step's message.
        EXPECT_EQ(l.EQUIPMENTUNITS, Decimal(d == 0 ? 3 : 8));
        // 3 x 45.00 = 135 and 8 x 45.00 = 360, so the week comes to 135 + 4 x 360 = 1,575.
        EXPECT_EQ(l.EQUIPMENTCHARGE, Decimal(d == 0 ? 135 : 360));
        EXPECT_EQ(l.EquipmentJob, "CIVIC");
        EXPECT_EQ(l.EquipmentCostCode, "2000000000E");
    }
    auto& PRB = s.buffer<PRBATCH>();
    PRB.BatchID = 2;
    ASSERT_EQ(get(s, PRB::KEYBATCHID), err::None);
    // One count for each of the five grid lines. If the counter fell behind, the next line entered
    // could repeat an InputOrder.
    EXPECT_EQ(PRB.GRIDLINECOUNTER, 5);

    std::ostringstream again;
    ASSERT_EQ(demoTimesheets(s, again, err), 0) << err.str();
    // The second run has shorter messages and none for the accounts or the equipment, so the
    // counts below carry the proof that nothing was entered twice.
    EXPECT_EQ(again.str(), "payroll batch 1: kept\ncertified job CIVIC: kept\n"
                           "default pay package of employee 101: kept\n"
                           "timesheet of employee 101 in batch 1: kept\ntimesheet of employee 102 in batch 1: kept\n"
                           "job timesheet day of CIVIC on " + format(saturday, "@d1") + ": kept\n"
                           "timesheet of employee 101 in batch 2: kept\n");
    // Six job days, one night line and five grid lines make twelve; the other three hold the
    // package amounts and the salary.
    EXPECT_EQ(c.count<PRTIMDET>(), 15);
    EXPECT_EQ(c.count<PRTIMHD>(), 3);
    EXPECT_EQ(c.count<PRTIMHDJ>(), 2);
    EXPECT_EQ(c.count<PRBATCH>(), 2);
}

} // namespace
} // namespace tespr
