// The job line form opened from the job timesheet form as a clerk uses them: lines of a crew entered one
// after another, the refusals of employees and cost codes, the over-budget question on earnings that follow
// the rates, a saved line emptied of hours, and Cancel.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/JCCOD.h"
#include "suite/tesdata/JCCOH.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSHIFT.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

using Rows = std::vector<std::string>;

const Date jobPeriodEnd = Date::fromYmd(2025, 1, 17);
const Date workDay = Date::fromYmd(2025, 1, 14);

struct JobLines : ::testing::Test {
    JobLines()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        payrollGlobals(s).COSTCODELEN = 4;
        // The line, codes and equipment windows the forms open by name are this subsystem's own.
        // The shift picker is the company setup's own window.
        static const bool registered =
            (registerTimesheetLineExports(ExportTable::instance()), registerPayTypeExports(ExportTable::instance()), true);
        (void)registered;
        c.add(USERFILE{.USERID = "JQ", .ViewPayAmounts = 1});
        c.add(PRBATCH{.BatchID = 4, .Description = "Week 3", .ALLOWOVERTIME = 1, .WARNOVERBUDGET = 1});
        c.add(JCHEADER{.JOBID = "J100", .JOBNAME = "Bridge", .Active = 1});
        c.add(JCCOST{.RECORDID = "J100      1000      L   ", .JOBID = "J100", .COSTCODE = "1000L", .DESCRIPTION = "Forms", .UNITOFMEASURE = "Hrs",
                     .BUDGET = Decimal(10000)});
        c.add(JCCOST{.RECORDID = "J100      2000      L   ", .JOBID = "J100", .COSTCODE = "2000L", .DESCRIPTION = "Pour", .BUDGET = Decimal(200)});
        c.add(JCCOST{.RECORDID = "J100      9990      L   ", .JOBID = "J100", .COSTCODE = "9990L", .DESCRIPTION = "Old", .INACTIVE = 1});
        auto employee = [&](UShort id, const char* last, double rate) {
            return PREMP{.EmployeeID = id, .LastName = last, .FullName = std::string(last) + " Crew", .Status = 1,
                         .TaxState = "CA", .RegularRate = rate, .OvertimeRate = rate * 1.5};
        };
        c.add(employee(7, "Adams", 20));
        c.add(employee(8, "Smith", 25));
        c.add(employee(9, "Young", 30));
        PREMP boss = employee(5, "Boss", 90);
        boss.Executive = 1;
        c.add(boss);
        PREMP gone = employee(6, "Gone", 10);
        gone.Status = 0;
        c.add(gone);
        c.add(employee(10, "Licensed", 22));
        c.add(EXPIRE{.EXPIREID = 1, .EMPLOYEEID = 10, .Document = "Crane Licence",
                     .EXPIREDATE = Date::fromYmd(2025, 1, 20)});
        c.add(NOTES{.Filename = "", .ENTITYID = "", .JobID = "J100", .HEADING = "Site", .NOTE = "Hard hats.",
                    .REMINDTYPE = 3});
        c.add(NOTES{.Filename = "JCCost", .ENTITYID = "J1001000L", .HEADING = "Forms", .NOTE = "Oil the forms.",
                    .REMINDTYPE = 4});
        timesheetModule(s).PERIODENDDATE = jobPeriodEnd;
    }

    // Opens the job timesheet form as the batch browse does.
    int open(int request, ULong jobTimesheet = 0)
    {
        auto& PRB = s.buffer<PRBATCH>();
        PRB.BatchID = 4;
        EXPECT_EQ(get(s, PRB::KEYBATCHID), err::None);
        auto& PRTHJ = s.buffer<PRTIMHDJ>();
        clear(On<PRTIMHDJ>(s));
        PRTHJ.BATCHID = "4";
        if (request != InsertRecord) {
            PRTHJ.JOBTIMESHEETID = jobTimesheet;
            EXPECT_EQ(get(s, PRTHJ::KEYJOBTIMESHEETID), err::None);
        }
        s.GLOBALREQUEST = request;
        UpdatePRTimHdJob(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    ScriptUi::Visit& line(const std::string& employee, const std::string& costCode, const std::string& hours)
    {
        return ui.on("UpdatePRTimDetJob")
            .type("?ENTEREDEMPLOYEE", employee)
            .type("?PRTD:CostCode", costCode)
            .type("?PRTD:REGHOURS", hours);
    }
    void jobNotes()
    {
        ui.expectMessage("Important Job Note", "Site|Hard hats.");
    }
    // A job timesheet of J100 on the work day with these lines (employee, cost code, hours), then OK.
    ULong enter(const std::vector<Rows>& lines)
    {
        ui.on("UpdatePRTimHdJob")
            .type("?PRTHJ:JobID", "J100")
            .type("?PRTHJ:LastTimesheetDate", format(workDay, "@d2"))
            .press("?Insert")
            .press("?OK");
        jobNotes();
        for (const Rows& l : lines) {
            line(l[0], l[1], l[2]).press("?OK");
            if (l[1].rfind("1000", 0) == 0)
                ui.expectMessage("Important Cost Code Note", "Forms|Oil the forms.");
        }
        ui.on("UpdatePRTimDetJob").press("?Cancel");
        EXPECT_EQ(open(InsertRecord), RequestCompleted);
        return s.buffer<PRTIMHDJ>().JOBTIMESHEETID;
    }
    // "employee cost code hours earnings header-type" of each stored line.
    Rows stored()
    {
        Rows out;
        for (auto& d : walk<PRTIMDET>(s, PRTD::KEYDETAILID)) {
            Alias<PRTIMHD> h(s);
            h.TimesheetID = ULong(d.TIMESHEETID);
            const bool found = get(h, PRTH::KEYTIMESHEETID) == err::None;
            out.push_back(std::to_string(d.EMPLOYEEID) + " " + d.CostCode.str() + " " +
                          Decimal(d.REGHOURS).toString() + " " + Decimal(d.RegEarnings).toString() + " " +
                          (found ? h.TYPE.str() : std::string("none")));
        }
        return out;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(JobLines, ACrewOfThreeIsEnteredLineByLineOntoTheirTimesheets)
{
    enter({{"7", "1000", "8"}, {"smi", "1000L", "7.5"}, {"9", "2", "4"}});

    // 2 is completed to 2000L; "smi" is Smith; each line has its earnings and its employee's 'T' header.
    EXPECT_EQ(stored(), (Rows{"7 1000L 8 160 T", "8 1000L 7.5 187.5 T", "9 2000L 4 120 T"}));
    EXPECT_EQ(c.count<PRTIMHD>(), 3);
    const ULong sheet = s.buffer<PRTIMHDJ>().JOBTIMESHEETID;
    for (auto& d : walk<PRTIMDET>(s, PRTD::KEYDETAILID)) {
        EXPECT_EQ(d.Date_, workDay);                 // the job timesheet's date, not the period end
        EXPECT_EQ(d.JOBTIMESHEETID, sheet);
        EXPECT_EQ(d.JobID.str(), "J100");
        EXPECT_EQ(d.DETAILTYPE.str(), "Job");
        EXPECT_EQ(d.BatchID, 4);
        EXPECT_EQ(d.RecordType, 1);
        EXPECT_EQ(d.State.str(), "CA");
    }
    EXPECT_FALSE(timesheetModule(s).AddAgainFlag);
}

TEST_F(JobLines, EmployeesAndCostCodesAreRefusedAndOkWantsACostCode)
{
    ui.on("UpdatePRTimHdJob").type("?PRTHJ:JobID", "J100").press("?Insert").press("?Cancel");
    jobNotes();
    ui.on("UpdatePRTimDetJob")
        .type("?ENTEREDEMPLOYEE", "5")
        .expectFocus("?ENTEREDEMPLOYEE")
        .type("?ENTEREDEMPLOYEE", "6")
        .type("?ENTEREDEMPLOYEE", "10")
        .check([](Window& w) { EXPECT_EQ(clip(w.control("?ENTEREDEMPLOYEE").display()), ""); })
        .type("?ENTEREDEMPLOYEE", "7")
        .type("?PRTD:CostCode", "999")
        .check([](Window& w) { EXPECT_EQ(clip(w.control("?PRTD:CostCode").display()), ""); })
        .type("?PRTD:REGHOURS", "8")
        .press("?OK")
        .expectFocus("?PRTD:CostCode")
        .press("?Cancel");
    ui.expectMessage("Access Denied", "User JQ is not authorized to insert timesheets for this executive.");
    ui.expectMessage("Inactive Employee",
                     "This employee has been marked Inactive.  Timesheets cannot be entered for inactive employees.");
    ui.expectMessage("Expired Document", "Licensed Crew has a Crane Licence which expires in 5 days.  Are you sure "
                                         "you want to enter this timesheet?", 2);
    ui.expectMessage("Cannot Select Inactive Cost Code", "Cost Code 9990L - Old|has been marked inactive.");
    EXPECT_EQ(open(InsertRecord), RequestCancelled);

    // Cancel leaves nothing: no line, no employee timesheet, no job timesheet.
    EXPECT_EQ(c.count<PRTIMDET>(), 0);
    EXPECT_EQ(c.count<PRTIMHD>(), 0);
    EXPECT_EQ(c.count<PRTIMHDJ>(), 0);
}

TEST_F(JobLines, TheBudgetQuestionReadsEarningsAtTheRateTypedAfterTheHours)
{
    ui.on("UpdatePRTimHdJob").type("?PRTHJ:JobID", "J100").press("?Insert").press("?OK");
    jobNotes();
    // 8 hours at 20.00 fit the budget of 200.00; the rate then typed as 30.00 does not.
    line("7", "2000", "8").type("?PRTD:REGRATE", "30").press("?OK").press("?OK");
    ui.expectMessage("Confirm Over-Budget",
                     "Applying this cost of $240.00 to cost code 2000L on |job J100 will cause the cost code to go "
                     "over budget.|The current budget is $200.00.|The current cost to date is $0.00.|Do you wish to "
                     "continue to save this timesheet line item?", 2);
    ui.expectMessage("Confirm Over-Budget",
                     "Applying this cost of $240.00 to cost code 2000L on |job J100 will cause the cost code to go "
                     "over budget.|The current budget is $200.00.|The current cost to date is $0.00.|Do you wish to "
                     "continue to save this timesheet line item?", 1);
    ui.on("UpdatePRTimDetJob").press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCompleted);

    EXPECT_EQ(stored(), (Rows{"7 2000L 8 240 T"}));
    const PRTIMDET d = *walk<PRTIMDET>(s, PRTD::KEYDETAILID).begin();
    EXPECT_DOUBLE_EQ(d.OVTRATE, 45.0);     // the typed regular rate gave the overtime rate
}

TEST_F(JobLines, ASavedLineEmptiedOfHoursIsDeletedWhenTheUserSaysSo)
{
    const ULong sheet = enter({{"7", "1000", "8"}, {"8", "1000", "6"}});
    ASSERT_EQ(c.count<PRTIMHD>(), 2);

    // No keeps the form open on the line; Yes deletes it, and 7's timesheet it leaves empty goes too.
    ui.on("UpdatePRTimHdJob").pickRow(1).press("?Change").press("?OK");
    ui.on("UpdatePRTimDetJob").type("?PRTD:REGHOURS", "0").press("?OK").press("?OK");
    ui.expectMessage("Delete Line?", "This line has no hours.  Do you want to delete it?", 2);
    ui.expectMessage("Delete Line?", "This line has no hours.  Do you want to delete it?", 1);
    EXPECT_EQ(open(ChangeRecord, sheet), RequestCompleted);

    EXPECT_EQ(stored(), (Rows{"8 1000L 6 150 T"}));
    EXPECT_EQ(c.count<PRTIMHD>(), 1);

    // A new line without hours is not kept and ends the run of adds.
    ui.on("UpdatePRTimHdJob").press("?Insert").press("?OK");
    ui.on("UpdatePRTimDetJob").type("?ENTEREDEMPLOYEE", "9").press("?OK");
    EXPECT_EQ(open(ChangeRecord, sheet), RequestCompleted);
    EXPECT_EQ(stored(), (Rows{"8 1000L 6 150 T"}));
}

TEST_F(JobLines, AChangeOrderIsCheckedAgainstItsOwnBudgetAndListedWithTheCostCode)
{
    s.buffer<SYSTEMS>().TrackChangeOrders = 1;
    c.add(JCCOH{.JobID = "J100", .COID = 3, .ChangeOrder = "CO7", .Description = "Extra deck"});
    c.add(JCCOD{.JobID = "J100", .COID = 3, .CODID = 31, .CostCode = "1000L", .Budget = Decimal(100),
                .CostToDate = Decimal(50)});
    // The user keeps the hours panel open: the form opens with it, naming this line.
    Alias<USERFILE> u(s);
    u.USERID = "JQ";
    ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
    u.ShowHoursEntered = 1;
    ASSERT_EQ(put(u), err::None);

    ui.on("UpdatePRTimHdJob")
        .type("?PRTHJ:JobID", "J100")
        .press("?Insert")
        .check([](Window& w) { EXPECT_EQ(clip(w.control("?Lines").rows.at(0).at(2).text), "1000L CO7"); })
        .press("?OK");
    jobNotes();
    line("7", "1000", "8")
        .type("?PRTD:ChangeOrder", "CO7")
        .check([](Window& w) {
            EXPECT_EQ(clip(w.control("?ChangeOrderName").display()), "Extra deck");
            EXPECT_EQ(clip(w.control("?HoursList").rows.at(0).at(0).text), "Current Timesheet (Job J100 Code 1000L)");
            EXPECT_EQ(w.control("?HoursTotal").display(), format(Decimal(8), "@n-9.2"));
        })
        .press("?OK");
    ui.expectMessage("Important Cost Code Note", "Forms|Oil the forms.");
    ui.expectMessage("Confirm Over-Budget",
                     "Applying this cost of $160.00 to change order CO7|on cost code 1000L on job J100 will cause the "
                     "change |order to go over budget.|The change order budget is $100.00.|The current cost to date "
                     "is $50.00.|Do you wish to continue to save this timesheet line item?");
    ui.on("UpdatePRTimDetJob").press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCompleted);

    const PRTIMDET d = *walk<PRTIMDET>(s, PRTD::KEYDETAILID).begin();
    EXPECT_EQ(d.CODID, 31u);
    EXPECT_EQ(d.ChangeOrder.str(), "CO7");
}

TEST_F(JobLines, OnlyARegularRateTheUserChangesGivesNewOvertimeRates)
{
    Alias<PREMP> e(s);
    e.EmployeeID = 9;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.OvertimeRate = 50;      // the employee's own overtime rate, not 1.5 times the regular one
    ASSERT_EQ(put(e), err::None);

    ui.on("UpdatePRTimHdJob").type("?PRTHJ:JobID", "J100").press("?Insert").press("?OK");
    jobNotes();
    // Passing over the regular rate keeps the employee's overtime rate; a rate typed later derives it; an
    // overtime rate typed as 0.2 is a factor of the regular rate.
    line("9", "2000", "1")
        .type("?PRTD:REGRATE", "30")
        .type("?PRTD:OVTHOURS", "1")
        .press("?OK");
    line("9", "2000", "1").type("?PRTD:REGRATE", "20").type("?PRTD:OVTRATE", "0.2").press("?OK");
    ui.on("UpdatePRTimDetJob").press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCompleted);

    Rows rates;
    for (auto& d : walk<PRTIMDET>(s, PRTD::KEYDETAILID))
        rates.push_back(Decimal::fromDouble(d.REGRATE, 2).toString() + " " + Decimal::fromDouble(d.OVTRATE, 2).toString() +
                        " " + Decimal(d.OvtEarnings).toString());
    EXPECT_EQ(rates, (Rows{"30 50 50", "20 40 0"}));
}

// A shift chosen after the cost code of a certified job gives its differential on the employee's rate, and
// the job's prevailing wage stays a floor under it: typed, or picked for a shift not on file.
TEST_F(JobLines, AShiftAfterACertifiedCostCodeKeepsThePrevailingWage)
{
    c.add(PRSHIFT{.ShiftID = "ADD", .Description = "Evening", .TYPE = 0, .REGULARAMOUNT = Decimal("1.00"),
                  .OVERTIMEAMOUNT = Decimal("1.50")});
    c.add(JCHEADER{.JOBID = "J300", .JOBNAME = "Courthouse", .Active = 1, .CertifiedJob = 1});
    c.add(JCCOST{.RECORDID = "J300      3000      L   ", .JOBID = "J300", .COSTCODE = "3000L", .DESCRIPTION = "Framing",
                 .CERTID = "CARP"});
    c.add(JCWAGE{.JOBID = "J300", .CERTID = "CARP", .REGULARRATE = 31, .OVERTIMERATE = 46.5});
    c.add(JCWAGE{.JOBID = "J300", .CERTID = "OPER", .REGULARRATE = 22, .OVERTIMERATE = 33});
    c.add(JCCOST{.RECORDID = "J300      4000      L   ", .JOBID = "J300", .COSTCODE = "4000L", .DESCRIPTION = "Grading",
                 .CERTID = "OPER"});
    ui.on("UpdatePRTimHdJob").type("?PRTHJ:JobID", "J300").press("?Insert").press("?OK");
    line("7", "3000", "8").type("?PRTD:Shift", "ADD").press("?OK");    // 21.00 under the wage of 31.00
    line("8", "3000", "8").type("?PRTD:Shift", "NITE").press("?OK");   // picked: 26.00, still under it
    ui.on("BrowsePRShift").pick("Evening").press("&Select");
    line("7", "4000", "8").type("?PRTD:Shift", "ADD").press("?OK");    // 21.00 under 22.00 of this craft
    line("9", "4000", "8").type("?PRTD:Shift", "ADD").press("?OK");    // 31.00 above it: the shift's rate
    ui.on("UpdatePRTimDetJob").press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCompleted);

    Rows rates;
    for (auto& d : walk<PRTIMDET>(s, PRTD::KEYDETAILID))
        rates.push_back(d.Shift.str() + " " + Decimal::fromDouble(d.REGRATE, 2).toString() + " " +
                        Decimal::fromDouble(d.OVTRATE, 2).toString() + " " + Decimal(d.RegEarnings).toString());
    EXPECT_EQ(rates, (Rows{"ADD 31 46.5 248", "ADD 31 46.5 248", "ADD 22 33 176", "ADD 31 46.5 248"}));
}

// A piecework employee's regular rate is the pay per unit the clerk typed: a shift given afterwards leaves it.
TEST_F(JobLines, AShiftKeepsThePayPerUnitOfAPieceworkEmployee)
{
    c.add(PRSHIFT{.ShiftID = "ADD", .Description = "Evening", .TYPE = 0, .REGULARAMOUNT = Decimal("1.00"),
                  .OVERTIMEAMOUNT = Decimal("1.50")});
    Alias<PREMP> e(s);
    e.EmployeeID = 7;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.PayType = "Piecework";
    ASSERT_EQ(put(e), err::None);
    ui.on("UpdatePRTimHdJob").type("?PRTHJ:JobID", "J100").press("?Insert").press("?OK");
    jobNotes();
    line("7", "1000", "40").type("?PRTD:REGRATE", "0.75").type("?PRTD:Shift", "ADD").press("?OK");
    ui.expectMessage("Important Cost Code Note", "Forms|Oil the forms.");
    ui.on("UpdatePRTimDetJob").press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCompleted);
    const PRTIMDET d = *walk<PRTIMDET>(s, PRTD::KEYDETAILID).begin();
    EXPECT_EQ(d.Shift.str(), "ADD");
    EXPECT_DOUBLE_EQ(d.REGRATE, 0.75);
    EXPECT_EQ(Decimal(d.RegEarnings), Decimal("30.00"));
}

// Change opens the codes window on the line: a new fringe table brings back the employee's rates, so the
// earnings and the budget question follow them. Equipment opens the time log on the line.
TEST_F(JobLines, ChangeAndEquipmentOpenTheirWindowsOnTheLine)
{
    c.add(PRUNTABL{.TABLEID = 12, .Description = "Carpenters"});
    c.add(EQHEADER{.EquipmentID = "LOADER", .Description = "Front loader", .Active = 1, .ChargeRate = Decimal(45)});
    int logged = 0;
    ui.on("UpdatePRTimHdJob").type("?PRTHJ:JobID", "J100").press("?Insert").press("?OK");
    jobNotes();
    // 8 hours at the typed 30.00 would pass the budget of 200.00; the employee's 20.00 does not.
    line("7", "2000", "8").type("?PRTD:REGRATE", "30").press("?Equipment").press("?Change").press("?OK");
    ui.on("LogEquipmentTime")
        .check([&](Window&) {
            ++logged;
            EXPECT_EQ(s.buffer<PRTIMDET>().EMPLOYEEID, 7);
            EXPECT_EQ(s.buffer<PRTIMDET>().REGHOURS, Decimal(8));
        })
        .type("?PRTD:EquipmentUsed", "LOADER")
        .press("?OK");
    ui.on("UpdatePRTimDetDaily2").type("?PRTD:FRTable", "12").press("?OK");
    ui.on("UpdatePRTimDetJob").press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCompleted);

    EXPECT_EQ(logged, 1);
    EXPECT_EQ(stored(), (Rows{"7 2000L 8 160 T"}));
    const PRTIMDET d = *walk<PRTIMDET>(s, PRTD::KEYDETAILID).begin();
    EXPECT_EQ(d.FRTable, 12);
    EXPECT_DOUBLE_EQ(d.OVTRATE, 30.0);      // the employee's, not 1.5 times the typed 30.00
    EXPECT_EQ(d.EquipmentUsed.str(), "LOADER");
}

} // namespace
} // namespace tespr
