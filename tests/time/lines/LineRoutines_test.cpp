/*
 * Runs the routines that fill rates, codes and totals into a timesheet line, against a test
 * company. The routines meet in the session: the employee and the timesheet header are read from
 * its record buffers, other records from those added to the company, and settings from
 * timesheetModule. A test therefore prepares records and buffers first, fills the line, calls the
 * routine and reads the line back. Rates start from the employee, a shift changes them, and
 * prevailing or fringe rates then put a floor under the result. A LineRuleVariant decides which of
 * these steps a form takes.
 */
#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCPIECE.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSHIFT.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/lines/TimesheetLines.h"

using namespace tespr;

namespace {

// The employee earns 20 regular and 30 overtime with no premium rate, and has CA compensation and
// liability codes with matching rate records. GoogleTest builds a new fixture for every test, so
// the company and the line start afresh.
struct LineRules : ::testing::Test {
    TestCompany c;
    // s refers into c, so c has to stay declared above it: members are built in declaration order.
    Session& s = c.session();
    PRTIMDET line{};

    LineRules()
    {
        s.buffer<PREMP>() = PREMP{.EmployeeID = 7, .FullName = "Ann Lee"};
        auto& PRE = s.buffer<PREMP>();
        PRE.RegularRate = 20;
        PRE.OvertimeRate = 30;
        PRE.PremiumRate = 0;
        PRE.TaxState = "CA";
        PRE.UnempState = "CA";
        PRE.WCompState = "CA";
        PRE.LBState = "CA";
        PRE.WComp = "8810";
        PRE.Liability = "GL1";
        PRE.DefaultLocality1 = "SF";
        PRE.DefaultUnion = 0;
        PRE.Certified = "CARP";
        c.add(PRSTATE{.StateID = "CA", .UnempEmployerRate = 3.4, .UnempEmployeeRate = 0.1});
        c.add(PRSTWC{.STATEID = "CA", .WCID = "8810", .EMPLOYERRATE = 1.5, .EMPLOYEERATE = 0.2});
        // Gives 5403 a CA rate too, so that a lookup with the right code but the wrong state shows
        // up as 9.0 instead of the 7.0 filed under NV.
        c.add(PRSTWC{.STATEID = "CA", .WCID = "5403", .EMPLOYERRATE = 9.0, .EMPLOYEERATE = 0});
        c.add(PRSTLIAB{.STATEID = "CA", .LBID = "GL1", .EMPLOYERRATE = 0.7, .EMPLOYEERATE = 0});
        // With this source the prevailing rates come from the JCWAGE rows of the job.
        timesheetModule(s).prevailingWageSource = 'J';
    }
    void job(JCHEADER j) { c.add(j); }
    PREMP& employee() { return s.buffer<PREMP>(); }
    void rates(double r, double o, double p)
    {
        line.REGRATE = r;
        line.OVTRATE = o;
        line.PREMIUMRATE = p;
    }
};

// Kind 0 adds the record's amounts to the employee's rates (20 + 1.00 = 21, 30 + 1.50 = 31.5),
// kind 1 adds a percentage (20 + 10% = 22), and kind 2 puts the record's amounts in their place. A
// blank or unknown shift brings back the employee's own 20, 30 and 0.
TEST_F(LineRules, ShiftKindsDeriveFromTheEmployeesRates)
{
    c.add(PRSHIFT{.ShiftID = "ADD", .TYPE = 0, .REGULARAMOUNT = Decimal("1.00"), .OVERTIMEAMOUNT = Decimal("1.50"),
                  .PREMIUMAMOUNT = Decimal("2.00")});
    c.add(PRSHIFT{.ShiftID = "PCT", .TYPE = 1, .PERCENT = 10});
    c.add(PRSHIFT{.ShiftID = "FLAT", .TYPE = 2, .REGULARAMOUNT = Decimal("27.00"), .OVERTIMEAMOUNT = Decimal("40.00")});
    struct Case {
        const char* shift;
        double reg, ovt, prem;
    };
    // Premium of the employee is 0: kinds 0 and 1 leave the line's premium as it was (9.99).
    for (auto k : {Case{"ADD", 21, 31.5, 9.99}, Case{"PCT", 22, 33, 9.99}, Case{"FLAT", 27, 40, 0},
                   Case{"", 20, 30, 0}, Case{"NONE", 20, 30, 0}}) {
        SCOPED_TRACE(k.shift);
        // The second pass starts from the result of the first. If the shift were added to the
        // line's rate, ADD would climb from 21 to 22; it stays at 21 because the base is the
        // employee's rate.
        for (int twice = 0; twice < 2; ++twice) {
            if (twice == 0)
                rates(50, 50, 9.99);
            line.Shift = k.shift;
            ApplyShiftDifferential(s, line);
            EXPECT_NEAR(line.REGRATE, k.reg, 1e-9);
            EXPECT_NEAR(line.OVTRATE, k.ovt, 1e-9);
            EXPECT_NEAR(line.PREMIUMRATE, k.prem, 1e-9);
        }
    }
}

// The floor is held against the line's rate, not the employee's: with an employee at 30 and 21
// typed on the line, the line still ends at 25. A line already at 26, 40 and 60 is left alone.
TEST_F(LineRules, PrevailingRateIsAFloorUnderTheLinesRate)
{
    job({.JOBID = "J1", .Active = 1, .CertifiedJob = 1});
    // NoPremium keeps the premium at 0 although the wage row has 50; regular and overtime still
    // rise to 25 and 37.5.
    job({.JOBID = "J2", .Active = 1, .CertifiedJob = 1, .NoPremium = 1});
    c.add(JCWAGE{.JOBID = "J1", .CERTID = "CARP", .REGULARRATE = 25, .OVERTIMERATE = 37.5, .PREMIUMRATE = 50});
    c.add(JCWAGE{.JOBID = "J2", .CERTID = "CARP", .REGULARRATE = 25, .OVERTIMERATE = 37.5, .PREMIUMRATE = 50});
    struct Case {
        const char* what;
        const char* job;
        double empReg, lineReg, lineOvt, linePrem;
        double reg, ovt, prem;
    };
    for (auto k : {
             Case{"employee below", "J1", 24.99, 24.99, 30, 0, 25, 37.5, 50},
             Case{"employee at the rate, line lower", "J1", 25, 22, 30, 0, 25, 37.5, 50},
             Case{"shifted line above stays", "J1", 20, 26, 40, 60, 26, 40, 60},
             Case{"employee above, typed line below", "J1", 30, 21, 30, 0, 25, 37.5, 50},
             Case{"no premium on the job", "J2", 20, 20, 30, 0, 25, 37.5, 0},
         }) {
        SCOPED_TRACE(k.what);
        employee().RegularRate = k.empReg;
        line.JobID = k.job;
        line.CertID = "CARP";
        rates(k.lineReg, k.lineOvt, k.linePrem);
        ApplyPrevailingRates(s, line);
        EXPECT_EQ(line.REGRATE, k.reg);
        EXPECT_EQ(line.OVTRATE, k.ovt);
        EXPECT_EQ(line.PREMIUMRATE, k.prem);
    }
}

// ELEC names table 4 in its wage row and keeps that row's rate of 21. PLMB has source 'J', so
// table 12, which carries its job and craft, is found; only the table number is taken, and the
// rate stays at the wage row's 21, not the table's 29.
TEST_F(LineRules, PrevailingFringeTablesFromTheWageRateOrTheCostCode)
{
    job({.JOBID = "J1", .Active = 1});
    c.add(JCWAGE{.JOBID = "J1", .CERTID = "CARP", .REGULARRATE = 21, .OVERTIMERATE = 31, .FRINGESOURCE = "J"});
    c.add(JCWAGE{.JOBID = "J1", .CERTID = "ELEC", .REGULARRATE = 21, .OVERTIMERATE = 31, .FRINGETABLE = 4});
    c.add(PRUNTABL{.TABLEID = 9, .REGULARRATE = 28, .OVERTIMERATE = 42, .PremiumRate = 56});
    c.add(PRUNTABL{.TABLEID = 12, .REGULARRATE = 29, .OVERTIMERATE = 43, .JobID = "J1", .CertID = "PLMB"});
    c.add(JCWAGE{.JOBID = "J1", .CERTID = "PLMB", .REGULARRATE = 21, .OVERTIMERATE = 31, .FRINGESOURCE = "J"});
    c.add(JCCOST{.JOBID = "J1", .COSTCODE = "100L", .FRINGETABLE = 9});
    s.buffer<JCCOST>() = JCCOST{.JOBID = "J1", .COSTCODE = "100L", .FRINGETABLE = 9};
    struct Case {
        const char* craft;
        UShort table;
        double reg;
    };
    // 'J' without a union table of job and craft: the cost code's table and its rates apply.
    for (auto k : {Case{"CARP", 9, 28}, Case{"ELEC", 4, 21}, Case{"PLMB", 12, 21}}) {
        SCOPED_TRACE(k.craft);
        line.JobID = "J1";
        line.CostCode = "100L";
        line.CertID = k.craft;
        // Cleared for each craft, so that a table left by the previous case cannot pass for this
        // one's.
        line.FRTable = 0;
        rates(20, 30, 0);
        ApplyPrevailingRates(s, line);
        EXPECT_EQ(line.FRTable, k.table);
        EXPECT_EQ(line.REGRATE, k.reg);
    }
}

// A shift given to a line keeps the prevailing rates of its job, craft and cost code as a floor, from
// whichever source gives them, and leaves the line's fringe table as it stands.
TEST_F(LineRules, AShiftKeepsThePrevailingFloorAndTheLinesFringeTable)
{
    job({.JOBID = "J1", .Active = 1, .CertifiedJob = 1});
    c.add(PRSHIFT{.ShiftID = "ADD", .TYPE = 0, .REGULARAMOUNT = Decimal("1.00"), .OVERTIMEAMOUNT = Decimal("1.50")});
    c.add(JCWAGE{.JOBID = "J1", .CERTID = "CARP", .REGULARRATE = 25, .OVERTIMERATE = 37.5, .FRINGETABLE = 4});
    c.add(PRUNTABL{.TABLEID = 9, .REGULARRATE = 28, .OVERTIMERATE = 42});
    c.add(JCCOST{.RECORDID = "J1 100L", .JOBID = "J1", .COSTCODE = "100L", .FRINGETABLE = 9});
    c.add(JCCOST{.RECORDID = "J1 200L", .JOBID = "J1", .COSTCODE = "200L"});
    s.buffer<JCCOST>() = JCCOST{};   // the routine reads the line's cost code itself
    struct Case {
        const char* what;
        const char* craft;
        const char* costCode;
        double reg, ovt;
    };
    // The shift gives 20 + 1.00 = 21 and 30 + 1.50 = 31.5. The wage row lifts that to 25 and 37.5,
    // and table 9 to 28 and 42. Cost code 200L names no table and ELEC has no wage row, so the
    // shift's rates stand.
    for (auto k : {Case{"the wage table's rates", "CARP", "100L", 25, 37.5},
                   Case{"the cost code's union table", "ELEC", "100L", 28, 42},
                   Case{"no prevailing rate: the shift's", "ELEC", "200L", 21, 31.5}}) {
        SCOPED_TRACE(k.what);
        line.JobID = "J1";
        line.CostCode = k.costCode;
        line.CertID = k.craft;
        line.FRTable = 12;   // as the user left it in the codes window
        line.Shift = "ADD";
        // The line starts above the expected rates on purpose. A floor applied to the old 40 and
        // 60 would leave them as they are, so the shift must first bring the line back to rates
        // based on the employee, and the floor comes after that.
        rates(40, 60, 0);
        ApplyLineShift(s, line);
        EXPECT_EQ(line.REGRATE, k.reg);
        EXPECT_EQ(line.OVTRATE, k.ovt);
        EXPECT_EQ(line.FRTable, 12);
    }
}

// On a piecework timesheet REGRATE is money per unit, so an hourly floor of 25 or 28 must not
// replace 0.85. The Piecework flag in the PRTIMHD buffer has to be set before either routine runs.
TEST_F(LineRules, PieceworkUnitRateIsNeverReplacedByAnHourlyOne)
{
    job({.JOBID = "J1", .Active = 1});
    c.add(JCWAGE{.JOBID = "J1", .CERTID = "CARP", .REGULARRATE = 25, .OVERTIMERATE = 37.5});
    c.add(PRUNTABL{.TABLEID = 3, .REGULARRATE = 28, .OVERTIMERATE = 42});
    s.buffer<PRTIMHD>().Piecework = 1;
    line.JobID = "J1";
    line.CertID = "CARP";
    line.FRTable = 3;
    rates(0.85, 0, 0);
    ApplyPrevailingRates(s, line);
    ApplyFringeTableRates(s, line);
    EXPECT_EQ(line.REGRATE, 0.85);
}

// Table 3 lifts regular from 20 to 28, but its overtime of 35 is below the line's 40, so 40 stays;
// the 45 of table 5 is higher and wins. A table overtime of 0 lowers nothing, and table 6, which
// is not on file, changes neither rate.
TEST_F(LineRules, FringeTableRaisesRegularAndNeverLowersOvertime)
{
    c.add(PRUNTABL{.TABLEID = 3, .REGULARRATE = 28, .OVERTIMERATE = 35});
    c.add(PRUNTABL{.TABLEID = 4, .REGULARRATE = 28, .OVERTIMERATE = 0});
    c.add(PRUNTABL{.TABLEID = 5, .REGULARRATE = 28, .OVERTIMERATE = 45});
    struct Case {
        UShort table;
        double reg, ovt;
    };
    for (auto k : {Case{3, 28, 40}, Case{4, 28, 40}, Case{5, 28, 45}, Case{6, 20, 40}}) {
        SCOPED_TRACE(k.table);
        line.FRTable = k.table;
        rates(20, 40, 0);
        ApplyFringeTableRates(s, line);
        EXPECT_EQ(line.REGRATE, k.reg);
        EXPECT_EQ(line.OVTRATE, k.ovt);
    }
}

// Codes named by the cost code or the job go before the employee's, and a blank one falls back to
// the employee's. The same call also brings in the employee's shift and number, so the line needs
// only its job and cost code beforehand.
TEST_F(LineRules, CostCodeDefaultsFromJobCostCodeAndEmployee)
{
    job({.JOBID = "J1", .Active = 1, .TaxState = "NV", .WCState = "NV", .Locality1 = "LV"});
    job({.JOBID = "NOWC", .Active = 1, .NoWorkComp = 1});
    job({.JOBID = "CERT", .Active = 1, .CertifiedJob = 1});
    c.add(PRSTATE{.StateID = "NV", .UnempEmployerRate = 2.9});
    c.add(PRSTWC{.STATEID = "NV", .WCID = "5403", .EMPLOYERRATE = 7.0, .EMPLOYEERATE = 0});
    c.add(JCCOST{.RECORDID = "a", .JOBID = "J1", .COSTCODE = "100L", .WCID = "5403", .LIABID = "GL2"});
    c.add(JCCOST{.RECORDID = "b", .JOBID = "NOWC", .COSTCODE = "100L", .WCID = "5403"});
    c.add(JCCOST{.RECORDID = "c", .JOBID = "CERT", .COSTCODE = "100L", .CERTID = "ELEC"});
    c.add(JCCOST{.RECORDID = "d", .JOBID = "CERT", .COSTCODE = "200L"});
    c.add(PRSHIFT{.ShiftID = "N", .TYPE = 0, .REGULARAMOUNT = Decimal(2)});
    employee().Shift = "N";
    timesheetModule(s).ignoreDefaultCertified = true;

    line.JobID = "J1";
    line.CostCode = "100L";
    ASSERT_TRUE(ApplyCostCodeDefaults(s, line));
    EXPECT_EQ(line.WCID, "5403");
    EXPECT_EQ(line.WCState, "NV");
    // The rate belongs to the state and code finally chosen, here NV with 5403. It has to be read
    // after both are settled.
    EXPECT_EQ(line.WCEMPLRRATE, 7.0);
    EXPECT_EQ(line.LiabID, "GL2");
    EXPECT_EQ(line.State, "NV");
    EXPECT_EQ(line.UnempState, "CA");  // the job names none
    EXPECT_EQ(line.Locality, "LV");
    EXPECT_EQ(line.REGRATE, 22);  // employee rate + shift
    EXPECT_EQ(line.EMPLOYEEID, 7);

    // Compensation-exempt employee and no local override keep the employee's.
    line = {};
    // Only the line is reset between the parts of this test; these two employee flags stay set for
    // the calls further down as well.
    employee().WCExempt = 1;
    employee().NoLocalOverride = 1;
    line.JobID = "J1";
    line.CostCode = "100L";
    ASSERT_TRUE(ApplyCostCodeDefaults(s, line));
    EXPECT_EQ(line.WCID, "8810");
    EXPECT_EQ(line.WCState, "CA");
    EXPECT_EQ(line.WCEMPLRRATE, 1.5);
    EXPECT_EQ(line.Locality, "SF");

    line = {};
    // NoWorkComp clears the compensation and liability codes and their rates, although the cost
    // code names 5403 and the employee has codes too.
    line.JobID = "NOWC";
    line.CostCode = "100L";
    ASSERT_TRUE(ApplyCostCodeDefaults(s, line));
    EXPECT_EQ(line.WCID, "");
    EXPECT_EQ(line.LiabID, "");
    EXPECT_EQ(line.WCEMPLRRATE, 0);
    EXPECT_EQ(line.LBEMPLRRATE, 0);

    // On the certified job the craft of the cost code comes first. 200L names none, so the
    // employee's CARP is used, even with ignoreDefaultCertified set.
    for (auto [code, craft] : {std::pair{"100L", "ELEC"}, std::pair{"200L", "CARP"}}) {
        line = {};
        line.JobID = "CERT";
        line.CostCode = code;
        ASSERT_TRUE(ApplyCostCodeDefaults(s, line));
        EXPECT_EQ(line.CertID, craft) << code;
    }
    // The job has no such cost code: the call returns false and the marker rate of 1 is still
    // there.
    line.CostCode = "999L";
    line.REGRATE = 1;
    EXPECT_FALSE(ApplyCostCodeDefaults(s, line));
    EXPECT_EQ(line.REGRATE, 1);
}

// A piece rate filed for the employee goes before that of the cost code, so 300L gives 0.65 and
// not 0.50. 100L has only its own 0.40. 200L has neither and keeps the hourly 20.
TEST_F(LineRules, PieceworkRateOfTheEmployeeThenOfTheCostCode)
{
    job({.JOBID = "J1", .Active = 1});
    c.add(JCCOST{.RECORDID = "J1        100       L   ", .JOBID = "J1", .COSTCODE = "100L", .UNITOFMEASURE = "SQFT",
                 .PIECERATE = Decimal("0.40")});
    c.add(JCCOST{.RECORDID = "J1        200       L   ", .JOBID = "J1", .COSTCODE = "200L"});
    c.add(JCCOST{.RECORDID = "J1        300       L   ", .JOBID = "J1", .COSTCODE = "300L", .PIECERATE = Decimal("0.50")});
    // JOBCOSTID repeats the RECORDID of cost code 300L character for character, padding included;
    // this links the two rows.
    c.add(JCPIECE{.JOBCOSTID = "J1        300       L   ", .EMPLOYEEID = 7, .PIECERATE = 0.65});
    s.buffer<PRTIMHD>().Piecework = 1;
    struct Case {
        const char* code;
        double reg;
    };
    for (auto k : {Case{"100L", 0.40}, Case{"200L", 20}, Case{"300L", 0.65}}) {
        SCOPED_TRACE(k.code);
        line = {};
        line.JobID = "J1";
        line.CostCode = k.code;
        std::string unit;
        // The empty braces choose the default variant, which includes the piecework step. The last
        // argument is optional and receives the cost code's unit of measure.
        ASSERT_TRUE(ApplyCostCodeDefaults(s, line, {}, &unit));
        EXPECT_NEAR(line.REGRATE, k.reg, 1e-9);
        if (std::string(k.code) == "100L") {
            EXPECT_EQ(unit, "SQFT");
        }
    }
    // The forms without the piecework step keep the employee's rate.
    line = {};
    line.JobID = "J1";
    line.CostCode = "300L";
    ASSERT_TRUE(ApplyCostCodeDefaults(s, line, lineVariant::otherPay()));
    EXPECT_EQ(line.REGRATE, 20);
}

// Salary and other pay take no shift and stay at 20; the other forms reach 20 + 2 = 22 and a
// premium of 40 + 0 = 40. The job and grid forms leave EMPLOYEEID at 0, and the job and other pay
// forms leave the craft blank.
TEST_F(LineRules, EmployeeDefaultsPerVariant)
{
    c.add(PRSHIFT{.ShiftID = "N", .TYPE = 0, .REGULARAMOUNT = Decimal(2)});
    employee().Shift = "N";
    employee().PremiumRate = 40;
    // No compensation record has this code. The 9 put on the line below tells the forms apart: job
    // and hand check keep it, the other four set the rate to 0.
    employee().WComp = "MISSING";
    struct Case {
        const char* form;
        LineRuleVariant v;
        double reg, prem, wcRate;
        const char* cert;
        UShort id;
        const char* shift;
    };
    for (auto k : {
             Case{"daily", lineVariant::daily(), 22, 40, 0, "CARP", 7, "N"},
             Case{"salary", lineVariant::salary(), 20, 5, 0, "CARP", 7, ""},
             Case{"job", lineVariant::job(), 22, 40, 9, "", 0, "N"},
             Case{"grid", lineVariant::grid(), 22, 40, 0, "CARP", 0, "N"},
             Case{"other pay", lineVariant::otherPay(), 20, 5, 0, "", 7, ""},
             Case{"hand check", lineVariant::handCheck(), 22, 40, 9, "CARP", 7, "N"},
         }) {
        SCOPED_TRACE(k.form);
        line = {};
        line.PREMIUMRATE = 5;
        line.WCEMPLRRATE = 9;
        ApplyEmployeeLineDefaults(s, line, k.v);
        EXPECT_EQ(line.REGRATE, k.reg);
        // Without a shift the premium rate stays as the line had it; the shift derives it from the employee's.
        EXPECT_EQ(line.PREMIUMRATE, k.prem);
        EXPECT_EQ(line.WCEMPLRRATE, k.wcRate);
        EXPECT_EQ(line.CertID, k.cert);
        EXPECT_EQ(line.EMPLOYEEID, k.id);
        EXPECT_EQ(line.Shift, k.shift);
        // The fresh line has no state, so taking over CA counts as a change and loads 3.4. The
        // hand check form leaves the rate at 0.
        EXPECT_EQ(line.UnempEmplrRate, k.form == std::string("hand check") ? 0 : 3.4);
    }
}

// The first call finds CA already on the line and leaves the 9 alone, so a rate that was set on
// the line survives a second run. The job form reads the state record regardless and brings back
// 3.4.
TEST_F(LineRules, UnemploymentRatesReadOnlyWhenTheStateChanges)
{
    line.UnempState = "CA";
    line.UnempEmplrRate = 9;
    ApplyEmployeeLineDefaults(s, line);
    EXPECT_EQ(line.UnempEmplrRate, 9);
    ApplyEmployeeLineDefaults(s, line, lineVariant::job());
    EXPECT_EQ(line.UnempEmplrRate, 3.4);
}

// NV has no compensation record and the liability state is blank, so 4 and 2 stay. This differs
// from ApplyEmployeeLineDefaults, whose daily form sets the compensation rate of a missing code to
// 0.
TEST_F(LineRules, StateRateLookupsKeepRatesOfMissingRecords)
{
    line.WCState = "NV";
    line.WCID = "8810";
    line.WCEMPLRRATE = 4;
    line.LBState = "";
    line.LiabID = "GL1";
    line.LBEMPLRRATE = 2;
    LookupStateRates(s, line);
    EXPECT_EQ(line.WCEMPLRRATE, 4);
    EXPECT_EQ(line.LBEMPLRRATE, 2);
    line.WCState = "CA";
    LookupStateRates(s, line, lineVariant::job());
    EXPECT_EQ(line.WCEMPLRRATE, 1.5);
}

// Table 4 of the wage row goes before table 9 of the cost code, and the row's premium of 50 is not
// taken. Without a craft the rates return to the employee's 20 and 30 and the table to
// DefaultUnion; the 99 of the cost code's table is not used.
TEST_F(LineRules, CraftWindowVariantNeverSetsPremiumAndRestoresOnBlankCraft)
{
    job({.JOBID = "J1", .Active = 1});
    c.add(JCWAGE{.JOBID = "J1", .CERTID = "CARP", .REGULARRATE = 25, .OVERTIMERATE = 37.5, .PREMIUMRATE = 50,
                 .FRINGETABLE = 4});
    c.add(JCCOST{.JOBID = "J1", .COSTCODE = "100L", .FRINGETABLE = 9});
    c.add(PRUNTABL{.TABLEID = 9, .REGULARRATE = 99});
    s.buffer<JCCOST>() = JCCOST{.JOBID = "J1", .COSTCODE = "100L", .FRINGETABLE = 9};
    line.JobID = "J1";
    line.CostCode = "100L";
    line.CertID = "CARP";
    rates(20, 30, 0);
    ApplyPrevailingRates(s, line, lineVariant::taxCodes());
    EXPECT_EQ(line.REGRATE, 25);
    EXPECT_EQ(line.PREMIUMRATE, 0);
    EXPECT_EQ(line.FRTable, 4);
    line.CertID = "";
    employee().DefaultUnion = 2;
    ApplyPrevailingRates(s, line, lineVariant::taxCodes());
    EXPECT_EQ(line.REGRATE, 20);
    EXPECT_EQ(line.OVTRATE, 30);
    EXPECT_EQ(line.FRTable, 2);
}

TEST_F(LineRules, EquipmentCraftTakesTheCraftAndItsRatesButNotItsFringe)
{
    job({.JOBID = "J1", .Active = 1, .CertifiedJob = 1});
    // With this record on file the rates come from PRCERT, 31 and 62, and not from the JCWAGE row
    // with 99, although the module setting below says 'J'.
    c.add(SYSTEMS{.COMPANYNAME = "Demo", .PAYRATEDEFAULT = 1});
    c.add(PRCERT{.CertifiedID = "OPER", .REGULARRATE = 31, .OVERTIMERATE = 46.5, .PREMIUMRATE = 62});
    c.add(JCWAGE{.JOBID = "J1", .CERTID = "OPER", .REGULARRATE = 99, .FRINGETABLE = 4});
    line.JobID = "J1";
    line.FRTable = 1;
    rates(20, 30, 0);
    timesheetModule(s).prevailingWageSource = 'J';  // the equipment rule reads the company's source itself
    ApplyEquipmentCraftRates(s, line, "OPER");
    EXPECT_EQ(line.CertID, "OPER");
    EXPECT_EQ(line.REGRATE, 31);
    EXPECT_EQ(line.PREMIUMRATE, 62);
    EXPECT_EQ(line.FRTable, 1);
}

// SelectTimesheetTotalsField remembers what the line adds to the totals, and AdjustTimesheetTotals
// takes that out and puts the new value in. Select must therefore run before the field changes:
// hours go from 8 to 8 + 7.5 = 15.5, and gross from 160.00 to 260.00.
TEST_F(LineRules, EarningsAndRunningTotals)
{
    TimesheetTotals totals;
    totals.GTREGHOURS = Decimal(8);
    totals.GTGROSSPAY = Decimal("160.00");
    // The module keeps the address of a local here, valid only until the test body ends. Setting
    // it to nullptr further down also drops that address in time.
    timesheetModule(s).totals = &totals;
    line.REGRATE = 13.333;
    line.REGHOURS = Decimal(0);
    SelectTimesheetTotalsField(s, line, LineField::RegularHours);
    line.REGHOURS = Decimal("7.5");
    AdjustTimesheetTotals(s, line, LineField::RegularHours);
    ComputeLineEarnings(line);
    EXPECT_EQ(line.RegEarnings.value(), Decimal("100.00"));
    EXPECT_EQ(totals.GTREGHOURS, Decimal("15.5"));
    EXPECT_EQ(totals.GTGROSSPAY, Decimal("260.00"));

    SelectTimesheetTotalsField(s, line, LineField::RegularRate);
    line.REGRATE = 20;
    AdjustTimesheetTotals(s, line, LineField::RegularRate);
    EXPECT_EQ(totals.GTGROSSPAY, Decimal("310.02"));  // 7.5 x 13.33 remembered at two places = 99.98 out, 150 in
    // Accepted again without a new selection: nothing counted twice.
    AdjustTimesheetTotals(s, line, LineField::RegularRate);
    EXPECT_EQ(totals.GTGROSSPAY, Decimal("310.02"));

    timesheetModule(s).totals = nullptr;  // no open timesheet: nothing to adjust
    SelectTimesheetTotalsField(s, line, LineField::RegularHours);
    AdjustTimesheetTotals(s, line, LineField::RegularHours);
}

} // namespace
