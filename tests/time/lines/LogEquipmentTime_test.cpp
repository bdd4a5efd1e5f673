// The equipment usage log of a line, opened as the line forms open it: the line in the PRTIMDET buffer, its
// employee in PREMP; the window edits the line in place and Cancel puts it back.
#include <string>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/lines/TimesheetLines.h"

using namespace tespr;

namespace {

// Values given to expectMessage as the clerk's answer to a question with a choice; a plain notice
// passes none.
constexpr int AnswerYes = 1, AnswerNo = 2;

// Each test gets a new company with its own equipment, jobs and one timesheet line. The line
// member is a reference to the session's PRTIMDET buffer, the record the window edits, so a test
// sets it before open() and reads the outcome from it afterwards. The members depend on their
// order: s is taken from c, and line from s.
struct EquipmentLog : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    PRTIMDET& line = s.buffer<PRTIMDET>();

    EquipmentLog()
    {
        s.setUi(ui);
        // Cost codes here are four digits and a kind letter, so a typed "0100" is as long as the
        // digits can be and gets only its E.
        payrollGlobals(s).COSTCODELEN = 4;
        auto& PRE = s.buffer<PREMP>();
        PRE = PREMP{.EmployeeID = 7, .FullName = "Ann Lee"};
        PRE.RegularRate = 20;
        PRE.OvertimeRate = 30;
        c.add(SYSTEMS{.COMPANYNAME = "Demo"});
        c.add(EQHEADER{.EquipmentID = "LOADER", .Description = "Front loader", .USAGEUNIT = "Hour", .Active = 1,
                       .ChargeRate = Decimal(45)});
        // The one piece of equipment with a craft of its own, which the certified job test needs;
        // LOADER stands for equipment without one.
        c.add(EQHEADER{.EquipmentID = "CRANE", .Description = "Crane", .Active = 1, .CertID = "OPER",
                       .ChargeRate = Decimal(90)});
        c.add(EQHEADER{.EquipmentID = "DOZER", .Description = "Old dozer", .Active = 0, .ChargeRate = Decimal(60)});
        c.add(JCHEADER{.JOBID = "J1", .JOBNAME = "Bridge", .Active = 1, .CertifiedJob = 1});
        c.add(JCHEADER{.JOBID = "J2", .JOBNAME = "Shed", .Active = 1});
        // Active and closed at once, so a refusal of this job can come only from its Closed flag.
        c.add(JCHEADER{.JOBID = "SHUT", .Active = 1, .Closed = 1});
        // The only equipment cost code on file: 0100L on J1 finds its twin 0100E, while 0200L
        // finds none. The key pads the job and the digits to ten characters each before the kind
        // letter.
        c.add(JCCOST{.RECORDID = "J1        0100      E", .JOBID = "J1", .COSTCODE = "0100E",
                     .DESCRIPTION = "Earthwork equipment"});
        c.add(GLMASTER{.Account = "6200", .Description = "Equipment rental"});
        // The line starts without equipment, units or distribution, so whatever a test finds there
        // was defaulted by the window or typed in it.
        line = PRTIMDET{.DETAILTYPE = "Job", .JobID = "J1", .CostCode = "0100L"};
        line.REGHOURS = Decimal(6);
        line.OVTHOURS = Decimal(2);
        line.PREMIUMHOURS = Decimal(1);  // not counted in the units
    }
    // Runs the window to its close and returns how it was closed. The window's steps and the
    // messages must be scripted before the call, since nothing can be typed once it has returned.
    int open(int request = ChangeRecord)
    {
        s.GLOBALREQUEST = request;
        LogEquipmentTime(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
};

TEST_F(EquipmentLog, OpensWithTheLinesHoursAndDistribution)
{
    struct Case {
        const char* what;
        const char* kind;
        const char* account;
        const char* job;
        const char* costCode;
        const char* eqKind;
        const char* eqAccount;
        const char* eqJob;
        const char* eqCostCode;
    };
    for (auto k : {
             Case{"job line: the cost code's equipment twin", "Job", "", "J1", "0100L", "Job", "", "J1", "0100E"},
             Case{"no equipment twin on file: blank", "Job", "", "J1", "0200L", "Job", "", "J1", ""},
             Case{"ledger account cut to ten characters", "G/L Account", "620000000001", "", "", "G/L Account",
                  "6200000000", "", ""},
             Case{"equipment line: no distribution", "Equipment", "", "", "", "", "", "", ""},
         }) {
        SCOPED_TRACE(k.what);
        line.DETAILTYPE = k.kind;
        line.GLAccount = k.account;
        line.JobID = k.job;
        line.CostCode = k.costCode;
        // The cases share one line, so the equipment fields are emptied each time; otherwise the 8
        // units and the distribution of the case before would still be there and the defaults
        // would go untested.
        line.EQUIPMENTUNITS = Decimal(0);
        line.EQUIPMENTDETAILTYPE = "";
        line.EquipmentAccount = line.EquipmentJob = "";
        line.EquipmentCostCode = "";
        ui.on("LogEquipmentTime").press("?OK");
        EXPECT_EQ(open(), RequestCompleted);
        // 6 regular + 2 overtime = 8; the premium hour would have made it 9.
        EXPECT_EQ(line.EQUIPMENTUNITS.value(), Decimal("8.00"));
        EXPECT_EQ(line.EQUIPMENTDETAILTYPE, k.eqKind);
        EXPECT_EQ(line.EquipmentAccount, k.eqAccount);
        EXPECT_EQ(line.EquipmentJob, k.eqJob);
        EXPECT_EQ(line.EquipmentCostCode, k.eqCostCode);
    }
}

// The rate and the charge are tied through the units, 8 here from the line's hours. LOADER first
// brings its own 45.00; typing a charge of 300 then turns the rate into 300 / 8 = 37.5.
TEST_F(EquipmentLog, ChargeFollowsUnitsAndRateAndRateFollowsACharge)
{
    ui.on("LogEquipmentTime")
        .type("?PRTD:EquipmentUsed", "LOADER")
        .check([](Window& w) { EXPECT_EQ(w.control("?EQH:USAGEUNIT").value.get(), "Hour"); })
        .type("?PRTD:EQUIPMENTCHARGE", "300")
        .type("?PRTD:EquipmentCostCode", "0100")  // the digits alone complete with E
        .type("?PRTD:EquipmentLocation", "Yard 2")
        .press("?OK");
    EXPECT_EQ(open(), RequestCompleted);
    EXPECT_EQ(line.EquipmentUsed, "LOADER");
    EXPECT_DOUBLE_EQ(line.EQUIPMENTRATE, 37.5);
    EXPECT_EQ(line.EQUIPMENTCHARGE.value(), Decimal("300.00"));
    EXPECT_EQ(line.EquipmentCostCode, "0100E");
    EXPECT_EQ(line.EquipmentLocation, "Yard 2");

    // The equipment's own rate on the units: 45.00 x 8 = 360.00.
    line.EquipmentUsed = "";
    // The line still holds 37.5 and 300.00 from the first opening, so 45 and 360.00 can only come
    // from entering LOADER again.
    ui.on("LogEquipmentTime").type("?PRTD:EquipmentUsed", "LOADER").press("?OK");
    open();
    EXPECT_DOUBLE_EQ(line.EQUIPMENTRATE, 45);
    EXPECT_EQ(line.EQUIPMENTCHARGE.value(), Decimal("360.00"));
}

TEST_F(EquipmentLog, CancelPutsBackEveryFieldIncludingDefaultedUnits)
{
    // A copy by value: line refers to the very buffer the window edits, so a reference would
    // change along with it and the comparisons would prove nothing.
    const PRTIMDET before = line;
    ui.on("LogEquipmentTime")
        .type("?PRTD:EquipmentUsed", "LOADER")
        .type("?PRTD:EQUIPMENTUNITS", "3")
        .choose("?PRTD:EQUIPMENTDETAILTYPE", "G/L Account")
        .type("?PRTD:EquipmentAccount", "6200")
        .type("?PRTD:EquipmentLocation", "Yard 2")
        .press("?Cancel");
    EXPECT_EQ(open(), RequestCancelled);
    EXPECT_EQ(line.EquipmentUsed, before.EquipmentUsed);
    // Zero, neither the 3 typed nor the 8 defaulted on opening: the line goes back to what it was
    // before the window filled in anything.
    EXPECT_EQ(line.EQUIPMENTUNITS.value(), Decimal(0));
    EXPECT_EQ(line.EQUIPMENTRATE, before.EQUIPMENTRATE);
    EXPECT_EQ(line.EQUIPMENTCHARGE.value(), before.EQUIPMENTCHARGE.value());
    // The kind, job and cost code were defaulted to Job, J1 and 0100E on opening and must go as
    // well, not only what was typed.
    EXPECT_EQ(line.EQUIPMENTDETAILTYPE, "");
    EXPECT_EQ(line.EquipmentAccount, "");
    EXPECT_EQ(line.EquipmentJob, "");
    EXPECT_EQ(line.EquipmentCostCode, "");
    EXPECT_EQ(line.EquipmentLocation, "");
}

TEST_F(EquipmentLog, InactiveEquipmentAndClosedOrInactiveJobsAreRefusedUnlessConfirmed)
{
    c.add(JCHEADER{.JOBID = "IDLE", .Active = 0});
    const std::string inactiveEquipment = "Equipment DOZER has been marked 'Inactive', are you sure you want to "
                                          "assign this log entry to this piece of equipment";
    // DOZER and SHUT are both refused, and the focus stays in the field until something acceptable
    // is entered. IDLE is let through by the Yes.
    ui.on("LogEquipmentTime")
        .type("?PRTD:EquipmentUsed", "DOZER")
        .expectFocus("?PRTD:EquipmentUsed")
        .type("?PRTD:EquipmentJob", "SHUT")
        .expectFocus("?PRTD:EquipmentJob")
        .type("?PRTD:EquipmentJob", "IDLE")
        .press("?OK");
    // The messages are listed in the order the fields raise them. A No empties the equipment
    // field, as the blank EquipmentUsed at the end shows.
    ui.expectMessage("Assign to Inactive Equipment?", inactiveEquipment, AnswerNo);
    // A closed job offers no choice, unlike an inactive one.
    ui.expectMessage("Job is Closed", "Job SHUT is closed to new transactions, please select a different Job ID.");
    ui.expectMessage("Assign to Inactive Job?",
                     "Job IDLE has been marked 'Inactive', are you sure you want to assign this equipment usage to "
                     "this job",
                     AnswerYes);
    EXPECT_EQ(open(), RequestCompleted);
    EXPECT_EQ(line.EquipmentUsed, "");
    EXPECT_EQ(line.EquipmentJob, "IDLE");
}

TEST_F(EquipmentLog, CertifiedEquipmentOnACertifiedJobGivesTheLineItsCraftAndRates)
{
    struct Case {
        const char* what;
        const char* job;
        const char* equipment;
        const char* craft;
        double reg, ovt;
    };
    // Certified but without any wage record, which separates the change of craft from the change
    // of rates.
    c.add(JCHEADER{.JOBID = "J3", .Active = 1, .CertifiedJob = 1});
    // J2 is given the same wage as J1 though it is not certified; its line staying at 20 and 30 is
    // then due to the job's flag and not to a missing rate. Fringe table 5 is there to show that
    // it is not copied.
    for (const char* job : {"J1", "J2"})
        c.add(JCWAGE{.JOBID = job, .CERTID = "OPER", .REGULARRATE = 32, .OVERTIMERATE = 48, .FRINGETABLE = 5});
    for (auto k : {
             Case{"certified job, wage rate above the line", "J1", "CRANE", "OPER", 32, 48},
             Case{"no wage rate: the craft still changes", "J3", "CRANE", "OPER", 20, 30},
             Case{"job not certified", "J2", "CRANE", "CARP", 20, 30},
             Case{"equipment without a craft", "J1", "LOADER", "CARP", 20, 30},
         }) {
        SCOPED_TRACE(k.what);
        line.JobID = k.job;
        line.CertID = "CARP";
        line.REGRATE = 20;
        line.OVTRATE = 30;
        line.FRTable = 0;
        // The equipment is already on the line when the window opens and the script only presses
        // OK, so the rule has to work without the field being typed in.
        line.EquipmentUsed = k.equipment;
        ui.on("LogEquipmentTime").press("?OK");
        open();
        EXPECT_EQ(line.CertID, k.craft);
        EXPECT_DOUBLE_EQ(line.REGRATE, k.reg);
        EXPECT_DOUBLE_EQ(line.OVTRATE, k.ovt);
        EXPECT_EQ(line.FRTable, 0);  // the equipment rule leaves the fringe table alone
    }
}

} // namespace
