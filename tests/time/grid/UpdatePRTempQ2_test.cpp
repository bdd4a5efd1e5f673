// The codes dialog of a grid row, opened as the grid line forms open it: the row in edit in the open form's
// grid queue, the employee in PREMP. Every change lands in the row; nothing is cancelled.
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRCTDET.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRWC.h"
#include "time/grid/GridLines.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/Timesheet.h"

using namespace tespr;

namespace {

struct GridCodes : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    GridQueue q;
    PRTIMDET& row = q.buffer.line;

    GridCodes()
    {
        static const bool registered = (registerPayTableExports(ExportTable::instance()), true);   // the real pickers
        (void)registered;
        s.setUi(ui);
        timesheetModule(s).grid = &q;
        timesheetModule(s).prevailingWageSource = 'J';
        auto& PRE = s.buffer<PREMP>();
        PRE = PREMP{.EmployeeID = 7, .FullName = "Ann Lee"};
        PRE.RegularRate = 30;
        PRE.OvertimeRate = 45;
        PRE.WComp = "8810";
        PRE.WCompState = "CA";
        PRE.WCExempt = 1;  // "Force WC Code Match": the job's code and state never replace the employee's
        c.add(PRWC{.WCID = "8810"});
        c.add(PRWC{.WCID = "5403"});
        c.add(PRSTWC{.STATEID = "CA", .WCID = "8810", .EMPLOYERRATE = 1.5, .EMPLOYEERATE = 0.2});
        c.add(PRSTWC{.STATEID = "CA", .WCID = "5403", .EMPLOYERRATE = 6.25, .EMPLOYEERATE = 0});
        c.add(PRSTWC{.STATEID = "NV", .WCID = "5403", .EMPLOYERRATE = 9, .EMPLOYEERATE = 0});
        JCHEADER job{.JOBID = "J1", .JOBNAME = "Bridge", .Active = 1, .CertifiedJob = 1};
        job.WCState = "NV";
        job.BillingCraftTable = "T1";
        c.add(job);
        c.add(JCCOST{.RECORDID = "J1        0100      L", .JOBID = "J1", .COSTCODE = "0100L", .WCID = "5403"});
        c.add(JCWAGE{.JOBID = "J1", .CERTID = "CARP", .REGULARRATE = 35, .OVERTIMERATE = 52.5, .PREMIUMRATE = 70,
                     .FRINGETABLE = 9});
        c.add(PRCERT{.CertifiedID = "CARP", .REGULARRATE = 35, .OVERTIMERATE = 52.5, .PREMIUMRATE = 70});
        c.add(PRCTDET{.RECORDID = 1, .Craft = "OPR", .TABLEID = "T1"});
    }
    void prime(int mode)
    {
        q.mode = mode;
        q.buffer = GridRow{};
        row.DETAILTYPE = "Job";
        row.JobID = "J1";
        row.CostCode = "0100L";
        q.buffer.reg[13] = Decimal(8);  // the fourteenth day of a bi-weekly row
        ASSERT_TRUE(ApplyCostCodeDefaults(s, row, lineVariant::grid()));
    }
};

// Both grids prime through one rule and open one dialog: the forced code and state hold on either, and the
// dialog's changes bring their rates.
TEST_F(GridCodes, WeeklyAndBiWeeklyRowsKeepTheForcedCodeAndTakeTheirRates)
{
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode == 1 ? "weekly" : "bi-weekly");
        prime(mode);
        EXPECT_EQ(row.WCID, "8810");
        EXPECT_EQ(row.WCState, "CA");
        EXPECT_DOUBLE_EQ(row.WCEMPLRRATE, 1.5);
        row.REGRATE = 32;  // a shift above the employee's rate: the wage table's rate is a floor
        row.OVTRATE = 60;
        // The real billing craft picker: it names the row's job and the job's craft table, and the clerk picks.
        std::string jobLine, tableLine;
        ui.on("BrowsePRCTDet")
            .check([&](Window& w) {
                jobLine = w.control("?JobLine").display();
                tableLine = w.control("?TableLine").display();
            })
            .pick("OPR")
            .press("&Select");
        ui.on("UpdatePRTempQ2")
            .type("?PRTD:WCID", "5403")
            .type("?PRTD:CertID", "CARP")
            .type("?PRTD:BillingCraftCode", "ZZ")  // not in the job's table: its picker opens
            .close();                              // the close box keeps every change
        s.GLOBALREQUEST = ChangeRecord;
        UpdatePRTempQ2(s);
        ui.done();
        EXPECT_EQ(row.WCID, "5403");
        EXPECT_DOUBLE_EQ(row.WCEMPLRRATE, 6.25);
        EXPECT_EQ(row.CertID, "CARP");
        EXPECT_DOUBLE_EQ(row.REGRATE, 35);
        EXPECT_DOUBLE_EQ(row.OVTRATE, 60);
        EXPECT_EQ(row.FRTable, 9);
        EXPECT_EQ(jobLine, "Job: J1 - Bridge");
        EXPECT_EQ(tableLine, "Craft Table: T1 - ");
        EXPECT_EQ(row.BillingCraftCode, "OPR");
        EXPECT_EQ(q.buffer.reg[13], Decimal(8));
    }
}

TEST_F(GridCodes, CraftEmptiedOnAJobWageRowBringsBackTheEmployee)
{
    prime(2);
    row.CertID = "CARP";
    row.REGRATE = 35;
    row.OVTRATE = 52.5;
    row.FRTable = 9;
    s.buffer<PREMP>().DefaultUnion = 4;
    ui.on("UpdatePRTempQ2").type("?PRTD:CertID", "").press("?OK");
    UpdatePRTempQ2(s);
    ui.done();
    EXPECT_DOUBLE_EQ(row.REGRATE, 30);
    EXPECT_DOUBLE_EQ(row.OVTRATE, 45);
    EXPECT_EQ(row.FRTable, 4);
}

} // namespace
