// The equipment usage of a grid row, opened as the grid line forms open it: the row in edit in the open
// form's grid queue, the timesheet in PRTIMHD, the employee in PREMP.
#include <string>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/grid/GridLines.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/Timesheet.h"

using namespace tespr;

namespace {

struct GridEquipment : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    GridQueue q;
    GridRow& row = q.buffer;
    PRTIMDET& line = q.buffer.line;

    GridEquipment()
    {
        s.setUi(ui);
        payrollGlobals(s).COSTCODELEN = 4;
        timesheetModule(s).grid = &q;
        s.buffer<PRTIMHD>().ENDDATE = Date::fromYmd(2025, 1, 11);
        auto& PRE = s.buffer<PREMP>();
        PRE = PREMP{.EmployeeID = 7, .FullName = "Ann Lee"};
        PRE.RegularRate = 20;
        PRE.OvertimeRate = 30;
        PRE.PremiumRate = 40;
        c.add(SYSTEMS{.COMPANYNAME = "Demo"});  // rates of a craft from the job's wage table
        c.add(EQHEADER{.EquipmentID = "LOADER", .Description = "Front loader", .USAGEUNIT = "Hour", .Active = 1,
                       .ChargeRate = Decimal(45)});
        c.add(EQHEADER{.EquipmentID = "CRANE", .Description = "Crane", .Active = 1, .CertID = "OPER",
                       .ChargeRate = Decimal("12.50")});
        c.add(JCHEADER{.JOBID = "J1", .JOBNAME = "Bridge", .Active = 1, .CertifiedJob = 1});
        c.add(JCCOST{.RECORDID = "J1        0100      E", .JOBID = "J1", .COSTCODE = "0100E"});
        c.add(JCWAGE{.JOBID = "J1", .CERTID = "OPER", .REGULARRATE = 38, .OVERTIMERATE = 57, .PREMIUMRATE = 76});
    }
    void prime(int mode)
    {
        q.mode = mode;
        q.buffer = GridRow{};
        line.DETAILTYPE = "Job";
        line.JobID = "J1";
        line.CostCode = "0100L";
        line.REGRATE = 20;
        line.OVTRATE = 30;
        line.PREMIUMRATE = 40;
        line.EquipmentLocation = "YARD 2";
        for (int d = 0; d < q.days(); ++d) {
            row.reg[d] = Decimal(8);
            row.ovt[d] = Decimal(d % 2);  // an hour of overtime every other day
        }
    }
    int open()
    {
        WeeklyEquipment(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
};

// Units from the employee's hours, or typed per day, cover every day of the row and the charge follows them;
// the destination defaults from the row, and the location stays the row's own.
TEST_F(GridEquipment, UsageAndChargeCoverEveryDayOfTheRow)
{
    struct Case {
        const char* what;
        int mode, hoursDiffer;
        const char* units;
        const char* charge;
    };
    for (auto k : {
             Case{"weekly, the day's hours", 1, 0, "59.00", "737.50"},       // 7 x 8 + 3
             Case{"bi-weekly, the day's hours", 2, 0, "119.00", "1487.50"},  // 14 x 8 + 7
             Case{"bi-weekly, typed units", 2, 1, "114.00", "1425.00"},      // 112 + 2 typed on day 1
         }) {
        SCOPED_TRACE(k.what);
        prime(k.mode);
        timesheetModule(s).equipmentHoursDiffer = k.hoursDiffer;
        if (k.hoursDiffer == 1)
            for (int d = 0; d < q.days(); ++d)
                row.units[d] = Decimal(8);
        auto& visit = ui.on("WeeklyEquipment").type("?QEQUIPMENTUSED", "CRANE");
        if (k.hoursDiffer == 1)
            visit.type("?QLOGHOURS1", "10");
        visit.press("?OK");
        EXPECT_EQ(open(), RequestCompleted);
        EXPECT_EQ(line.EQUIPMENTUNITS, Decimal(k.units));
        EXPECT_EQ(line.EQUIPMENTCHARGE, Decimal(k.charge));
        EXPECT_DOUBLE_EQ(line.EQUIPMENTRATE, 12.5);
        EXPECT_EQ(line.EQUIPMENTDETAILTYPE, "Job");
        EXPECT_EQ(line.EquipmentJob, "J1");
        EXPECT_EQ(line.EquipmentCostCode, "0100E");
        EXPECT_EQ(line.EquipmentLocation, "YARD 2");
        if (k.mode == 2) {
            EXPECT_EQ(row.units[13], Decimal(k.hoursDiffer == 1 ? 8 : 9));
        }
    }
}

// OK and the close box both put the certified equipment's craft on the row, its rates a floor.
TEST_F(GridEquipment, CloseBoxRunsOKsCraftRule)
{
    for (bool box : {false, true}) {
        SCOPED_TRACE(box ? "close box" : "OK");
        prime(1);
        line.OVTRATE = 60;  // above the wage table: kept
        auto& visit = ui.on("WeeklyEquipment").type("?QEQUIPMENTUSED", "CRANE");
        box ? visit.close() : visit.press("?OK");
        open();
        EXPECT_EQ(line.CertID, "OPER");
        EXPECT_DOUBLE_EQ(line.REGRATE, 38);
        EXPECT_DOUBLE_EQ(line.OVTRATE, 60);
        EXPECT_DOUBLE_EQ(line.PREMIUMRATE, 76);
        EXPECT_EQ(line.EquipmentUsed, "CRANE");
    }
}

TEST_F(GridEquipment, CancelPutsBackEveryDay)
{
    prime(2);
    timesheetModule(s).equipmentHoursDiffer = 1;
    line.EquipmentUsed = "LOADER";
    line.EQUIPMENTRATE = 45;
    line.EQUIPMENTDETAILTYPE = "G/L Account";
    line.EquipmentAccount = "6200";
    row.units[0] = Decimal(3);
    row.units[13] = Decimal(4);
    const GridRow before = row;
    ui.on("WeeklyEquipment")
        .type("?QEQUIPMENTUSED", "CRANE")
        .choose("?TRACKDAYS", "0")  // units from the hours, all fourteen days
        .type("?QEQUIPMENTLOCATION", "SITE")
        .press("?Cancel");
    EXPECT_EQ(open(), RequestCancelled);
    EXPECT_EQ(line.EquipmentUsed, "LOADER");
    EXPECT_DOUBLE_EQ(line.EQUIPMENTRATE, 45);
    EXPECT_EQ(line.EQUIPMENTDETAILTYPE, "G/L Account");
    EXPECT_EQ(line.EquipmentLocation, "YARD 2");
    EXPECT_EQ(line.CertID, "");
    EXPECT_EQ(row.units, before.units);
    EXPECT_EQ(line.EQUIPMENTCHARGE, before.line.EQUIPMENTCHARGE);
}

} // namespace
