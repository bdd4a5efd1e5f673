#include <algorithm>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "core/library/Library.h"
#include "platform/data/testing/TestCompany.h"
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
    for (auto step : {demoStates, demoClerk, demoPayCodes, demoUnions, demoStateTaxTable, demoStateRates,
                      demoPayrollOptions, demoPayTypes})
        ASSERT_EQ(step(s, setup, err), 0) << err.str();
    for (const char* table : {"Married", "Single", "Head of Household"})   // as the federal values step makes them
        c.add(PRTAXTBL{.StateID = "US", .TableName = table});
    ASSERT_EQ(demoEmployees(s, setup, err), 0) << err.str();
    ASSERT_EQ(demoEmployeeRecords(s, setup, err), 0) << err.str();   // the carpenter's expiring certificate

    const Date today = s.clock().today();
    const Date saturday = today + (6 - today.weekday());
    std::ostringstream out;
    ASSERT_EQ(demoTimesheets(s, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "payroll batch 1 Crew week: added\n"
                         "certified job CIVIC with cost code 2000000000L and a prevailing carpenter wage of 46.50: added\n"
                         "account 6000 Salaries: added\n"
                         "default pay package of employee 101: Field Crew Travel\n"
                         "timesheet of employee 101: added with the Field Crew Travel pay package and five days on "
                         "certified job CIVIC\n"
                         "timesheet of employee 102: added with a salary line of 3,692.31 to account 6000\n"
                         "job timesheet day of CIVIC on " + format(saturday, "@d1") +
                             ": added, 4 hours of employee 101\n");

    std::vector<PRTIMHD> headers;
    for (auto& h : walk<PRTIMHD>(s, PRTH::KEYTIMESHEETID))
        headers.push_back(h);
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0].EmployeeID, 101);
    EXPECT_EQ(headers[1].EmployeeID, 102);
    for (auto& h : headers) {
        EXPECT_EQ(h.BatchID, "1");
        EXPECT_EQ(h.TYPE, "T");
    }
    std::vector<PRTIMHDJ> jobSheets;
    for (auto& j : walk<PRTIMHDJ>(s, PRTHJ::KEYJOBTIMESHEETID))
        jobSheets.push_back(j);
    ASSERT_EQ(jobSheets.size(), 1u);
    EXPECT_EQ(jobSheets[0].JobID, "CIVIC");

    // The week on the certified job: Monday to Friday, then Saturday from the job timesheet, all at the
    // prevailing wage rather than the carpenter's own 40.25, on his timesheet and the job's.
    std::vector<Date> days;
    Decimal packageAmounts, salary, overtime;
    for (auto& l : walk<PRTIMDET>(s, PRTD::KEYDETAILID)) {
        if (l.RecordType == 1) {
            EXPECT_EQ(l.TIMESHEETID, Long(headers[0].TimesheetID));
            EXPECT_EQ(l.JOBTIMESHEETID, jobSheets[0].JOBTIMESHEETID);
            EXPECT_EQ(l.JobID, "CIVIC");
            EXPECT_EQ(l.CostCode, "2000000000L");
            EXPECT_DOUBLE_EQ(l.REGRATE, 46.5);
            days.push_back(l.Date_);
            overtime = overtime + l.OvtEarnings.value();
        } else if (l.TIMESHEETID == Long(headers[0].TimesheetID)) {
            packageAmounts = packageAmounts + l.AMOUNT.value();
        } else {
            EXPECT_EQ(l.TIMESHEETID, Long(headers[1].TimesheetID));
            EXPECT_EQ(l.GLAccount, "6000");
            salary = salary + l.AMOUNT.value();
        }
    }
    std::sort(days.begin(), days.end());
    EXPECT_EQ(days, (std::vector<Date>{saturday - 5, saturday - 4, saturday - 3, saturday - 2, saturday - 1, saturday}));
    EXPECT_EQ(overtime, Decimal("139.50"));           // Friday's 2 hours at 69.75
    EXPECT_EQ(packageAmounts, Decimal("262.00"));     // 5 days of 45.00 per diem and 2 hours of 18.50 travel
    EXPECT_EQ(salary, Decimal("3692.31"));            // 96,000.00 over 26 periods

    std::ostringstream again;
    ASSERT_EQ(demoTimesheets(s, again, err), 0) << err.str();
    EXPECT_EQ(again.str(), "payroll batch 1: kept\ncertified job CIVIC: kept\n"
                           "default pay package of employee 101: kept\n"
                           "timesheet of employee 101 in batch 1: kept\ntimesheet of employee 102 in batch 1: kept\n"
                           "job timesheet day of CIVIC on " + format(saturday, "@d1") + ": kept\n");
    EXPECT_EQ(c.count<PRTIMDET>(), 9);
    EXPECT_EQ(c.count<PRTIMHD>(), 2);
    EXPECT_EQ(c.count<PRTIMHDJ>(), 1);
    EXPECT_EQ(c.count<PRBATCH>(), 1);
}

} // namespace
} // namespace tespr
