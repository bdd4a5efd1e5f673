// The tax and accrual codes window of a line, opened as the line forms open it: the line in the PRTIMDET
// buffer, its employee in PREMP. Changes stay in the buffer however the window closes.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/PayTables.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRCTDET.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/USERFILE.h"
#include "platform/runtime/Strings.h"
#include "time/lines/TimesheetLines.h"

using namespace tespr;

namespace {

using Strings = std::vector<std::string>;

// Each test works on the one line in the session's PRTIMDET buffer, to which the line member
// refers: set it up, script the window and its pickers, call open(), then read the line. The rates
// in the tables below are chosen so that a result tells which table it came from.
struct TaxCodesWindow : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    PRTIMDET& line = s.buffer<PRTIMDET>();

    TaxCodesWindow()
    {
        // The real pickers of the pay and tax tables.
        static const bool registered = (registerPayTableExports(ExportTable::instance()),
                                        registerTaxTableExports(ExportTable::instance()), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(USERFILE{.USERID = "JQ"});   // the code pickers look up the clerk's rights
        auto& PRE = s.buffer<PREMP>();
        PRE = PREMP{.EmployeeID = 7, .FullName = "Ann Lee"};
        PRE.RegularRate = 30;
        PRE.OvertimeRate = 45;
        // The fringe table a line gets back when its craft is cleared under the job wage rule.
        PRE.DefaultUnion = 4;
        c.add(PRSTATE{.StateID = "CA", .UnempEmployerRate = 3.4, .UnempEmployeeRate = 0.1});
        c.add(PRSTATE{.StateID = "NV", .UnempEmployerRate = 2.95, .UnempEmployeeRate = 0});
        // The only workers' compensation rate on file. Code 5403 below is a valid code without a
        // rate in CA, which is how the tests reach the missing rate message.
        c.add(PRSTWC{.STATEID = "CA", .WCID = "8810", .EMPLOYERRATE = 1.5, .EMPLOYEERATE = 0.2});
        c.add(PRWC{.WCID = "8810"});
        c.add(PRWC{.WCID = "5403"});
        c.add(PRSTLIAB{.STATEID = "CA", .LBID = "GL1", .EMPLOYERRATE = 0.7, .EMPLOYEERATE = 0});
        // The craft dictionary carries the same regular and overtime rates as the job wages below,
        // so the two sources differ in how they treat the premium rate and the fringe table.
        c.add(PRCERT{.CertifiedID = "CARP", .REGULARRATE = 35, .OVERTIMERATE = 52.5, .PREMIUMRATE = 70});
        c.add(PRCERT{.CertifiedID = "LAB", .REGULARRATE = 25, .OVERTIMERATE = 37.5, .PREMIUMRATE = 50});
        c.add(JCHEADER{.JOBID = "J1", .Active = 1, .CertifiedJob = 1});
        c.add(JCWAGE{.JOBID = "J1", .CERTID = "CARP", .REGULARRATE = 35, .OVERTIMERATE = 52.5, .PREMIUMRATE = 70,
                     .FRINGETABLE = 9});
        c.add(JCWAGE{.JOBID = "J1", .CERTID = "LAB", .REGULARRATE = 25, .OVERTIMERATE = 37.5, .PREMIUMRATE = 50});
        // WCState and LBState are left blank; a test that expects rates for those codes has to set
        // the state first.
        line = PRTIMDET{.JobID = "J1", .State = "CA", .UnempState = "CA"};
    }
    // Returns nothing, unlike a window with a Cancel to honour: the tests judge the line alone.
    // Script the steps before calling it.
    void open(int request = ChangeRecord)
    {
        s.GLOBALREQUEST = request;
        UpdatePRTimDetDaily2(s);
        ui.done();
    }
    // The first column of a picker's list, top down.
    static Strings column(Window& w, std::size_t n)
    {
        // Columns count from 0. A picker with no rows gives an empty vector, which the billing
        // craft test relies on.
        Strings out;
        for (const auto& row : w.control("?Browse:1").rows)
            out.push_back(clip(row[n].text));
        return out;
    }
    // Counts openings over the whole test, windows already closed included, so it can be asked
    // after open() has returned.
    int opened(const std::string& procedure) const
    {
        return int(std::count_if(ui.windows.begin(), ui.windows.end(),
                                 [&](const auto& w) { return w.procedure == procedure; }));
    }
    void rates(double r, double o, double p)
    {
        line.REGRATE = r;
        line.OVTRATE = o;
        line.PREMIUMRATE = p;
    }
};

// A craft's wage only raises a line's rate: 35 replaces 32, but 25 leaves 32 alone. Clearing the
// craft under the job rule is no floor: the employee's 30 and 45 replace the higher 40 and 60.
TEST_F(TaxCodesWindow, ChangedCraftReappliesPrevailingRatesAsAFloor)
{
    struct Case {
        const char* what;
        char source;
        const char* craft;
        double lineReg, lineOvt, linePrem;
        double reg, ovt, prem;
        UShort fringe;
    };
    for (auto k : {
             // The job wage rule never sets the premium rate; its own fringe table comes along.
             Case{"wage above the line", 'J', "CARP", 32, 48, 10, 35, 52.5, 10, 9},
             // A line rate above the wage rate (a shift) is not lowered to it.
             Case{"wage below the line", 'J', "LAB", 32, 48, 10, 32, 48, 10, 0},
             Case{"craft cleared brings back the employee", 'J', "", 40, 60, 10, 30, 45, 10, 4},
             Case{"dictionary sets the premium too", 'C', "CARP", 32, 48, 10, 35, 52.5, 70, 0},
             Case{"dictionary, craft cleared: nothing", 'C', "", 40, 60, 10, 40, 60, 10, 0},
         }) {
        SCOPED_TRACE(k.what);
        // 'J' takes the wage from the line's job (JCWAGE), 'C' from the craft dictionary (PRCERT).
        timesheetModule(s).prevailingWageSource = k.source;
        // A craft none of the cases types, so that each entry, the blank one included, is a change
        // and sets off the rule.
        line.CertID = "OLD";
        line.FRTable = 0;
        rates(k.lineReg, k.lineOvt, k.linePrem);
        ui.on("UpdatePRTimDetDaily2").type("?PRTD:CertID", k.craft).press("?OK");
        open();
        EXPECT_EQ(line.CertID, k.craft);
        EXPECT_DOUBLE_EQ(line.REGRATE, k.reg);
        EXPECT_DOUBLE_EQ(line.OVTRATE, k.ovt);
        EXPECT_DOUBLE_EQ(line.PREMIUMRATE, k.prem);
        EXPECT_EQ(line.FRTable, k.fringe);
    }
}

TEST_F(TaxCodesWindow, StateRatesFollowTheirCodesAndAMissingRateKeepsTheOldOnes)
{
    // The line starts with the rates that belong to 8810 and GL1 in CA, so a rate that is kept can
    // be told from one that was reset to zero.
    line.WCID = "8810";
    line.WCState = "CA";
    line.WCEMPLRRATE = 1.5;
    line.WCEMPLERATE = 0.2;
    line.LiabID = "GL1";
    line.LBState = "CA";
    line.LBEMPLRRATE = 0.7;
    ui.on("UpdatePRTimDetDaily2")
        .type("?PRTD:UnempState", "NV")
        .type("?PRTD:WCID", "5403")  // no rate for CA
        .type("?PRTD:LBState", "")   // a cleared state reads nothing
        .close();                    // the close box keeps every change
    // One message for three changes: NV has its rates, 5403 has none in CA, and the blank
    // liability state is not looked up at all.
    ui.expectMessage("", "Record Not Found");
    open();
    EXPECT_EQ(line.UnempState, "NV");
    EXPECT_DOUBLE_EQ(line.UnempEmplrRate, 2.95);
    EXPECT_DOUBLE_EQ(line.UnempEmpleRate, 0);
    EXPECT_EQ(line.WCID, "5403");
    // The new code stays on the line with the rates of 8810, the code before it.
    EXPECT_DOUBLE_EQ(line.WCEMPLRRATE, 1.5);
    EXPECT_DOUBLE_EQ(line.WCEMPLERATE, 0.2);
    EXPECT_EQ(line.LBState, "");
    EXPECT_DOUBLE_EQ(line.LBEMPLRRATE, 0.7);
}

TEST_F(TaxCodesWindow, LocalityPickerIsGivenTheLinesTaxState)
{
    c.add(PRLOCAL{.LocalID = "SF", .StateID = "CA"});
    c.add(PRLOCAL{.LocalID = "LV", .StateID = "NV"});
    std::vector<Strings> listed;
    // Records what the picker lists at each opening; the steps run inside open(), so the checks on
    // the lists wait until it has returned.
    auto localities = [&](Window& w) { listed.push_back(column(w, 0)); };
    // The state changes between the two pickers: ZZ is refused while the line is in CA, and the
    // lookup of the second locality comes after NV was typed. Each picker must therefore read the
    // state as it stands at that moment.
    ui.on("UpdatePRTimDetDaily2")
        .type("?PRTD:Locality", "ZZ")  // not on file: the picker opens
        .type("?PRTD:State", "NV")
        .press("?PRTD:Locality2:Lookup")
        .press("?OK");
    // Two scripts for the same window are used in turn, the first for the first opening.
    ui.on("BrowsePRLocal").check(localities).pick("SF").press("&Select");
    ui.on("BrowsePRLocal").check(localities).pick("LV").press("&Select");
    open();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], Strings{"SF"});
    EXPECT_EQ(listed[1], Strings{"LV"});
    // The first locality is kept although the line's state has since become NV.
    EXPECT_EQ(line.Locality, "SF");
    EXPECT_EQ(line.Locality2, "LV");
    // A line without a tax state lists every state's localities.
    line.State = "";
    ui.on("UpdatePRTimDetDaily2").press("?PRTD:Locality:Lookup").press("?OK");
    ui.on("BrowsePRLocal").check(localities).press("Close");
    open();
    ASSERT_EQ(listed.size(), 3u);
    // LV comes before SF though SF was added first, so the order is the picker's own. This is the
    // third entry because listed keeps those of the first opening.
    EXPECT_EQ(listed[2], (Strings{"LV", "SF"}));
}

TEST_F(TaxCodesWindow, PickedCodeBringsItsRatesOnce)
{
    // The rate is found by state and code together; with a blank state the picked 8810 would bring
    // none.
    line.WCState = "CA";
    ui.on("UpdatePRTimDetDaily2")
        .press("?PRTD:WCID:Lookup")
        .check([&](Window&) {
            // The rates are on the line as soon as the picker returns, before OK is pressed.
            EXPECT_DOUBLE_EQ(line.WCEMPLRRATE, 1.5);
            EXPECT_DOUBLE_EQ(line.WCEMPLERATE, 0.2);
        })
        .type("?PRTD:WCID", "ZZZ")  // not on file: the picker gives 5403, which has no rate in CA: told once
        .press("?OK");
    ui.on("BrowsePRWC").pick("8810").press("&Select");
    ui.on("BrowsePRWC").pick("5403").press("&Select");
    // Scripted once: ZZZ and the 5403 picked in its place must not each report a missing rate.
    ui.expectMessage("", "Record Not Found");
    open();
    EXPECT_EQ(opened("BrowsePRWC"), 2);
    EXPECT_EQ(line.WCID, "5403");
    // Still the rate of 8810, since 5403 has none to put in its place.
    EXPECT_DOUBLE_EQ(line.WCEMPLRRATE, 1.5);
}

// The billing craft picker lists the crafts of the line's job's craft table; a line without a job, or on a
// job without a table, hands over none.
TEST_F(TaxCodesWindow, TheBillingCraftPickerGetsTheJobsCraftTable)
{
    // J2 is the only job with a craft table; J1 comes from the fixture without one. PLMB belongs
    // to another table and must not be listed.
    c.add(JCHEADER{.JOBID = "J2", .Active = 1, .BillingCraftTable = "CITY"});
    c.add(PRCTDET{.Craft = "ELEC", .TABLEID = "CITY"});
    c.add(PRCTDET{.Craft = "PLMB", .TABLEID = "TOWN"});
    struct Shown {
        std::string job, table;
        Strings crafts;
    };
    std::vector<Shown> shown;
    for (const char* job : {"J2", "J1", ""}) {
        line.JobID = job;
        ui.on("UpdatePRTimDetDaily2").press("?PRTD:BillingCraftCode:Lookup").press("?OK");
        ui.on("BrowsePRCTDet")
            .check([&](Window& w) {
                // The texts are copied while the picker is open, since its controls can be read
                // only from within the script.
                shown.push_back({w.control("?JobLine").display(), w.control("?TableLine").display(), column(w, 0)});
            })
            .press("?Close");
        open();
    }
    ASSERT_EQ(shown.size(), 3u);
    // The heading ends after the dash because J2 has no name on file.
    EXPECT_EQ(shown[0].job, "Job: J2 - ");
    EXPECT_EQ(shown[0].table, "Craft Table: CITY - ");
    EXPECT_EQ(shown[0].crafts, Strings{"ELEC"});
    EXPECT_EQ(shown[1].job, "Job: J1 - ");
    EXPECT_EQ(shown[1].table, "No billing craft table has been set up for this job, so no crafts are available.");
    EXPECT_TRUE(shown[1].crafts.empty());
    // Without a job the job line itself carries the explanation; with a job but no table, as for
    // J1, the table line does.
    EXPECT_EQ(shown[2].job, "No job has been assigned to this timesheet, no crafts are available.");
    EXPECT_TRUE(shown[2].crafts.empty());
}

} // namespace
