/*
 * Builds a demo company up to its timesheets, then runs the other-pay and handwritten-check steps
 * twice and checks what they print and store. The first run must add three detail lines, one check
 * header and one dues record; the second must add nothing. The steps share one session and build
 * on each other's records, so their order matters. The lines are found again by walking the
 * company's files, and are tied to their timesheets by number.
 */
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Picture.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"

namespace tespr {
namespace {

TEST(DemoOtherPay, AddsAPerDiemAOneTimeDeductionAndAHandwrittenCheckOnceAndKeepsThemOnASecondRun)
{
    registerExports();   // the timesheet and check forms open their line forms by name
    TestCompany c;
    Session& s = c.session();
    s.USERID = "DEM";
    s.currentFolder = c.folder();
    std::ostringstream setup, err;
    // Each step returns 0 on success, and the ASSERT stops at the first one that fails, with its
    // error text, before a later step runs on incomplete data.
    for (auto step : {demoStates, demoClerk, demoPayCodes, demoUnions, demoStateTaxTable, demoStateRates,
                      demoPayrollOptions, demoLedger, demoPayTypes})
        ASSERT_EQ(step(s, setup, err), 0) << err.str();
    // The federal tables are added bare, by name alone, in place of running the federal values
    // step; no brackets are put in them here.
    for (const char* table : {"Married", "Single", "Head of Household"})
        c.add(PRTAXTBL{.StateID = "US", .TableName = table});
    // These run after the tables exist, and the timesheets come last because the other pay is put
    // on the batch they make.
    for (auto step : {demoEmployees, demoEmployeeRecords, demoTimesheets})
        ASSERT_EQ(step(s, setup, err), 0) << err.str();
    // Counted after the setup, so the checks below measure just what the two steps under test add.
    const int linesBefore = c.count<PRTIMDET>();

    std::ostringstream out;
    ASSERT_EQ(demoOtherPay(s, out, err), 0) << err.str();
    ASSERT_EQ(demoHandChecks(s, out, err), 0) << err.str();
    // The gross is 8 hours at 40.25, or 322.00, and the dues of 9.66 are 3 percent of it. The net
    // pay of 249.07 therefore leaves 63.27 for the taxes.
    EXPECT_EQ(out.str(), "per diem of employee 101 in batch 1: added, 45.00 Per Diem for the Saturday on certified "
                         "job CIVIC\n"
                         "one-time deduction of employee 102 in batch 1: added, 150.00 of deduction 2 401(k) Plan "
                         "(401(k) catch-up)\n"
                         "handwritten check of employee 101 in batch 1: added and printed, check 1001 for 8 hours to account "
                         "6000 (gross 322.00), Union Dues 9.66 and net pay 249.07\n");

    // The pay type's number is looked up by its description rather than written into the test. It
    // stays 0 if no such type exists.
    ULong perDiemType = 0;
    for (auto& p : walk<PROTHER>(s, PRO::KEYRECORDID))
        if (p.Description == "Per Diem")
            perDiemType = p.RECORDID;
    std::vector<PRTIMHD> timesheets, checks;
    // Checks and timesheets share one file and differ by TYPE, so they are separated before being
    // counted.
    for (auto& h : walk<PRTIMHD>(s, PRTH::KEYTIMESHEETID))
        (h.TYPE == "H" ? checks : timesheets).push_back(h);
    ASSERT_EQ(timesheets.size(), 3u);
    ASSERT_EQ(checks.size(), 1u);
    // The indexes rely on the sizes asserted just above and on the walk's timesheet-number order;
    // the employee asserts below confirm who is who.
    const PRTIMHD carpenter = timesheets[0], manager = timesheets[1], check = checks[0];
    ASSERT_EQ(carpenter.EmployeeID, 101);
    ASSERT_EQ(manager.EmployeeID, 102);

    // The new lines: the per diem (non-taxable, on the job), the one-time deduction and the check's day.
    std::vector<PRTIMDET> perDiems, deductions, checkLines;
    // The order of the tests matters: the per diem is picked by its text and the deduction by its
    // record type before what remains is matched to the check. Lines from the earlier timesheets
    // fall through all three.
    for (auto& l : walk<PRTIMDET>(s, PRTD::KEYDETAILID)) {
        if (l.Description == "Saturday per diem")
            perDiems.push_back(l);
        else if (l.RecordType == 5)
            deductions.push_back(l);
        else if (l.TIMESHEETID == Long(check.TimesheetID))
            checkLines.push_back(l);
    }
    ASSERT_EQ(perDiems.size(), 1u);
    EXPECT_EQ(perDiems[0].TIMESHEETID, Long(carpenter.TimesheetID));
    EXPECT_EQ(perDiems[0].RecordType, 4);
    EXPECT_EQ(perDiems[0].OtherPayID, perDiemType);
    EXPECT_EQ(perDiems[0].JobID, "CIVIC");
    EXPECT_EQ(perDiems[0].CostCode, "2000000000L");
    EXPECT_EQ(Decimal(perDiems[0].AMOUNT), Decimal("45.00"));
    ASSERT_EQ(deductions.size(), 1u);
    EXPECT_EQ(deductions[0].TIMESHEETID, Long(manager.TimesheetID));
    EXPECT_EQ(deductions[0].DEDNUMBER, 2);
    EXPECT_EQ(deductions[0].GLAccount, "2300");
    EXPECT_EQ(Decimal(deductions[0].AMOUNT), Decimal("150.00"));

    // The check: its header in the batch, a day at the carpenter's 40.25 and the dues; net pay is what is left
    // after the dues and the four taxes.
    EXPECT_EQ(check.BatchID, "1");
    EXPECT_EQ(check.EmployeeID, 101);
    EXPECT_EQ(check.CheckNo, "1001");
    EXPECT_EQ(check.CHECKDATE, s.clock().today());
    EXPECT_EQ(check.ENDDATE, carpenter.ENDDATE);
    EXPECT_EQ(check.TimesPrinted, 1);     // printed once from its form
    EXPECT_EQ(Decimal(check.NETPAY), Decimal("249.07"));
    ASSERT_EQ(checkLines.size(), 1u);
    EXPECT_EQ(checkLines[0].RecordType, 2);
    EXPECT_EQ(checkLines[0].GLAccount, "6000");
    EXPECT_EQ(checkLines[0].REGHOURS, Decimal(8));
    EXPECT_EQ(Decimal(checkLines[0].AMOUNT), Decimal("322.00"));
    std::vector<PRHCKDET> dues;
    for (auto& d : walk<PRHCKDET>(s, PRHCD::KEYRECORDID))
        dues.push_back(d);
    // The dues are kept in a file of their own and not as a timesheet line, so they don't count
    // towards the lines below.
    ASSERT_EQ(dues.size(), 1u);
    EXPECT_EQ(dues[0].TIMESHEETID, Long(check.TimesheetID));
    EXPECT_EQ(dues[0].EmployeeID, 101);
    EXPECT_EQ(dues[0].DEDNUMBER, 1);
    EXPECT_EQ(Decimal(dues[0].AMOUNT), Decimal("9.66"));
    // The three are the per diem, the deduction and the check's one day.
    EXPECT_EQ(c.count<PRTIMDET>(), linesBefore + 3);

    std::ostringstream again;
    ASSERT_EQ(demoOtherPay(s, again, err), 0) << err.str();
    ASSERT_EQ(demoHandChecks(s, again, err), 0) << err.str();
    EXPECT_EQ(again.str(), "per diem of employee 101 in batch 1: kept\n"
                           "one-time deduction of employee 102 in batch 1: kept\n"
                           "handwritten check of employee 101 in batch 1: kept\n");
    EXPECT_EQ(c.count<PRTIMDET>(), linesBefore + 3);
    // Three timesheets from the setup and the one check.
    EXPECT_EQ(c.count<PRTIMHD>(), 4);
    EXPECT_EQ(c.count<PRHCKDET>(), 1);
}

} // namespace
} // namespace tespr
