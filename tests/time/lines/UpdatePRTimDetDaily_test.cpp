// The daily hours line form opened as the timesheet form opens it: it adds, changes and shows a line, asks
// and refuses as the save checks say, keeps a certified job's prevailing rate as a floor, leaves nothing
// behind when cancelled, and lets two clerks add lines to one timesheet at once.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <memory>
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
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSHIFT.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

const Date dailyEnd = Date::fromYmd(2025, 1, 17);
const char* const dailyForm = "UpdatePRTimDetDaily";

// One clerk's session on the company: the timesheet of employee 7 (Ann Lee, 20.00 an hour) in batch 1 in
// the buffers, as the timesheet form leaves them when it opens a line form.
struct DailyClerk {
    explicit DailyClerk(Session& session) : s(session) { setUp(); }
    explicit DailyClerk(const std::filesystem::path& folder)
        : own(std::make_unique<TestCompany>(folder, false)), s(own->session())
    {
        setUp();
    }
    void setUp()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        timesheetModule(s).totals = &totals;
        timesheetModule(s).allowOvertime = 1;
    }
    // Opens the form on the line in the buffer (a new one for an insert) and answers its response.
    int open(int request, ULong detail = 0)
    {
        s.buffer<PRBATCH>().BatchID = 1;
        get(s, PRB::KEYBATCHID);
        s.buffer<PRTIMHD>().TimesheetID = 1;
        get(s, PRTH::KEYTIMESHEETID);
        s.buffer<PREMP>().EmployeeID = 7;
        get(s, PRE::KEYEMPLOYEEID);
        if (detail) {
            s.buffer<PRTIMDET>().DetailID = detail;
            EXPECT_EQ(get(s, PRTD::KEYDETAILID), err::None);
        }
        s.GLOBALREQUEST = request;
        UpdatePRTimDetDaily(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }

    std::unique_ptr<TestCompany> own;
    Session& s;
    ScriptUi ui;
    TimesheetTotals totals;
};

struct DailyLineForm : ::testing::Test {
    DailyLineForm()
    {
        // The codes and equipment windows the form opens by name are this subsystem's own.
        // The shift picker is the company setup's own window.
        static const bool registered =
            (registerTimesheetLineExports(ExportTable::instance()), registerPayTypeExports(ExportTable::instance()), true);
        (void)registered;
        c.add(SYSTEMS{.COMPANYNAME = "Demo", .TRACKPREMIUM = 1});
        c.add(USERFILE{.USERID = "JQ", .ViewPayAmounts = 1});
        c.add(PRBATCH{.BatchID = 1, .Description = "Week 3", .DEFAULTDETAILTYPE = "G/L Account",
                      .ALLOWOVERTIME = 1, .DEFAULTTIMESHEETDATE = 1});
        PREMP e{.EmployeeID = 7, .LastName = "Lee", .FullName = "Ann Lee", .Status = 1, .PayType = "Hourly"};
        e.RegularRate = 20;
        e.OvertimeRate = 30;
        e.PremiumRate = 40;
        e.Certified = "CARP";
        c.add(e);
        c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = dailyEnd, .TimesheetID = 1, .TYPE = "T"});
        c.add(GLMASTER{.Account = "5000", .Description = "Shop Labor"});
        c.add(JCHEADER{.JOBID = "100", .JOBNAME = "Bridge Repair", .Active = 1});
        c.add(JCHEADER{.JOBID = "200", .JOBNAME = "School Annex", .Active = 1, .Closed = 1});
        c.add(JCHEADER{.JOBID = "300", .JOBNAME = "Courthouse", .Active = 1, .CertifiedJob = 1});
        c.add(JCCOST{.RECORDID = "100       123       L", .JOBID = "100", .COSTCODE = "123L", .DESCRIPTION = "Forms",
                     .BUDGET = Decimal(1000), .COSTTODATE = Decimal(900)});
        c.add(JCCOST{.RECORDID = "300       123       L", .JOBID = "300", .COSTCODE = "123L", .DESCRIPTION = "Forms"});
        c.add(JCWAGE{.JOBID = "300", .CERTID = "CARP", .REGULARRATE = 31, .OVERTIMERATE = 46.5, .PREMIUMRATE = 62});
        timesheetModule(s).prevailingWageSource = 'J';
        payrollGlobals(s).COSTCODELEN = 3;
    }
    // A stored line of the timesheet.
    ULong line(const char* account, const char* hours, Date date = dailyEnd)
    {
        PRTIMDET l{.TIMESHEETID = 1, .RecordType = 1, .DETAILTYPE = "G/L Account", .GLAccount = account};
        l.EMPLOYEEID = 7;
        l.Date_ = date;
        l.REGRATE = 20;
        l.OVTRATE = 33;   // a prevailing overtime rate, above 1.5 times the regular one
        l.REGHOURS = Decimal(hours);
        l.RegEarnings = Decimal(hours) * Decimal(20);
        return c.add(l).DetailID;
    }
    std::vector<PRTIMDET> lines()
    {
        std::vector<PRTIMDET> out;
        for (auto& l : walk<PRTIMDET>(s, PRTD::KEYDETAILID))
            out.push_back(l);
        return out;
    }

    TestCompany c;
    Session& s = c.session();
    DailyClerk clerk{s};
    ScriptUi& ui = clerk.ui;
    TimesheetModule& tm = timesheetModule(s);
};

TEST_F(DailyLineForm, InsertSavesAnAccountLineWithTheEmployeesRatesAndTheTimesheetsDate)
{
    std::string caption;
    ui.on(dailyForm)
        .check([&](Window& w) { caption = w.caption; })
        .type("?PRTD:GLAccount", "5000")
        .check([](Window& w) { EXPECT_EQ(w.control("?Description1").display(), "Shop Labor"); })
        .type("?PRTD:REGHOURS", "8")
        .type("?PRTD:OVTHOURS", "1.5")
        .press("?OK");
    tm.AddAgainFlag = true;
    EXPECT_EQ(clerk.open(InsertRecord), RequestCompleted);
    EXPECT_EQ(caption, "Adding a Daily Timesheet  (Ann Lee)");
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 1u);
    const PRTIMDET& l = saved[0];
    EXPECT_EQ(l.RecordType, 1);
    EXPECT_EQ(l.TIMESHEETID, 1);
    EXPECT_EQ(l.EMPLOYEEID, 7);
    EXPECT_EQ(l.BatchID, 1);
    EXPECT_EQ(l.Date_, dailyEnd);
    EXPECT_EQ(l.DETAILTYPE, "G/L Account");
    EXPECT_EQ(l.GLAccount, "5000");
    EXPECT_DOUBLE_EQ(l.REGRATE, 20);
    EXPECT_DOUBLE_EQ(l.PREMIUMRATE, 40);
    EXPECT_EQ(Decimal(l.RegEarnings), Decimal("160.00"));
    EXPECT_EQ(Decimal(l.OvtEarnings), Decimal("45.00"));
    // The timesheet's totals followed the hours as they were typed, and it will recompute them.
    EXPECT_EQ(clerk.totals.GTREGHOURS, Decimal(8));
    EXPECT_EQ(clerk.totals.GTGROSSPAY, Decimal("205.00"));
    EXPECT_TRUE(tm.RecalcTotalsPending);
    EXPECT_TRUE(tm.AddAgainFlag);
    EXPECT_EQ(tm.lastDateEntered, dailyEnd);
}

// F10 is the OK button: the line it saves is worked out exactly as OK's.
TEST_F(DailyLineForm, TheSaveKeyStoresTheLineAsOkDoes)
{
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "F10" : "OK");
        auto& visit = ui.on(dailyForm).type("?PRTD:GLAccount", "5000").type("?PRTD:REGHOURS", "8");
        if (byKey)
            visit.key(Key::F10);
        else
            visit.press("?OK");
        clear(On<PRTIMDET>(s));
        EXPECT_EQ(clerk.open(InsertRecord), RequestCompleted);
    }
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 2u);
    for (const PRTIMDET& l : saved) {
        EXPECT_EQ(Decimal(l.REGHOURS), Decimal(8));
        EXPECT_EQ(Decimal(l.RegEarnings), Decimal("160.00"));
    }
}

TEST_F(DailyLineForm, ANewLinesDateFollowsTheBatchAndTheDateKeysMoveIt)
{
    struct Case {
        Byte batchDate;
        std::optional<Date> last;
        Date expected;
    };
    const Date today = s.clock().today(), last = Date::fromYmd(2025, 1, 13);
    for (const Case& k : {Case{0, {}, today}, Case{1, last, dailyEnd}, Case{2, last, last}, Case{2, {}, dailyEnd}}) {
        SCOPED_TRACE(int(k.batchDate));
        Alias<PRBATCH> b(s);
        b.BatchID = 1;
        ASSERT_EQ(get(b, PRB::KEYBATCHID), err::None);
        b.DEFAULTTIMESHEETDATE = k.batchDate;
        ASSERT_EQ(put(b), err::None);
        tm.lastDateEntered = k.last.value_or(Date());
        Date shown;
        ui.on(dailyForm).check([&](Window&) { shown = s.buffer<PRTIMDET>().Date_; }).press("?Cancel");
        clerk.open(InsertRecord);
        EXPECT_EQ(shown, k.expected);
    }
    // In the date field the suite's date keys move the date; elsewhere they are typed.
    Date moved;
    ui.on(dailyForm)
        .focus("?PRTD:Date").key(charKey('+')).key(charKey('+')).key(Key::KeypadMinus)
        .check([&](Window&) { moved = s.buffer<PRTIMDET>().Date_; })
        .press("?Cancel");
    clerk.open(InsertRecord);
    EXPECT_EQ(moved.dayNumber(), dailyEnd.dayNumber() + 1);
}

TEST_F(DailyLineForm, TheRegularRateDerivesOvertimeOnlyWhenTheUserChangedIt)
{
    const ULong id = line("5000", "8");
    // Typed again as it was: the prevailing overtime rate of the line stays.
    ui.on(dailyForm).type("?PRTD:REGRATE", "20").press("?OK");
    EXPECT_EQ(clerk.open(ChangeRecord, id), RequestCompleted);
    EXPECT_DOUBLE_EQ(lines()[0].OVTRATE, 33);
    // Changed: time and a half and double time of the new rate; the final pass derives nothing again.
    ui.on(dailyForm).type("?PRTD:REGRATE", "25").type("?PRTD:OVTRATE", "0.15").press("?OK");
    EXPECT_EQ(clerk.open(ChangeRecord, id), RequestCompleted);
    const PRTIMDET l = lines()[0];
    EXPECT_DOUBLE_EQ(l.REGRATE, 25);
    EXPECT_DOUBLE_EQ(l.OVTRATE, 37.5);       // 0.15 read as a factor of the new regular rate
    EXPECT_DOUBLE_EQ(l.PREMIUMRATE, 50);
    EXPECT_EQ(Decimal(l.RegEarnings), Decimal("200.00"));
    // The gross of the open timesheet moved with the rate: 8 hours from 20.00 to 25.00.
    EXPECT_EQ(clerk.totals.GTGROSSPAY, Decimal("40.00"));
}

TEST_F(DailyLineForm, ViewShowsTheLineAndWritesNothing)
{
    const ULong id = line("5000", "8");
    const PRTIMDET before = lines()[0];
    std::string caption;
    bool readOnly = false;
    ui.on(dailyForm)
        .check([&](Window& w) {
            caption = w.caption;
            readOnly = w.control("?PRTD:REGHOURS").readOnly;
        })
        .focus("?PRTD:GLAccount").key(Key::F2)     // no picker opens in view mode
        .press("?OK");
    EXPECT_EQ(clerk.open(ViewRecord, id), RequestCancelled);
    EXPECT_EQ(caption, "View Record");
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].REGHOURS, before.REGHOURS);
    EXPECT_FALSE(tm.RecalcTotalsPending);
    EXPECT_EQ(tm.lastDateEntered, Date());
}

TEST_F(DailyLineForm, CancelLeavesNothingAndEndsTheSeriesOfAdds)
{
    ui.on(dailyForm).type("?PRTD:GLAccount", "5000").type("?PRTD:REGHOURS", "8").press("?Cancel");
    tm.AddAgainFlag = true;
    EXPECT_EQ(clerk.open(InsertRecord), RequestCancelled);
    EXPECT_TRUE(lines().empty());
    EXPECT_FALSE(tm.AddAgainFlag);
    EXPECT_FALSE(tm.RecalcTotalsPending);
}

TEST_F(DailyLineForm, TheSaveChecksAskAndRefuseAsTheFormGoes)
{
    // A closed job is refused as it is typed and cleared.
    ui.expectMessage("Job is Closed", "Job 200 is closed to new transactions, please select a different Job ID.");
    ui.on(dailyForm)
        .choose("?PRTD:DETAILTYPE", "Job")
        .type("?PRTD:JobID", "200")
        .check([&](Window& w) {
            EXPECT_TRUE(s.buffer<PRTIMDET>().JobID.empty());
            EXPECT_EQ(w.focus(), "?PRTD:JobID");
        })
        // A job found by part of its name; a cost code that is not on the job cannot be saved.
        .type("?PRTD:JobID", "bridge")
        .check([&](Window& w) {
            EXPECT_EQ(s.buffer<PRTIMDET>().JobID, "100");
            EXPECT_EQ(w.control("?Description1").display(), "Bridge Repair");
        })
        .type("?PRTD:REGHOURS", "8")
        .call([&] { s.buffer<PRTIMDET>().CostCode = "999L"; })
        .press("?OK")
        // Over the cost code's budget (900 + 160 > 1000): No keeps the form open.
        .call([&] {
            s.buffer<PRTIMDET>().CostCode = "123L";
            Alias<PRBATCH> b(s);
            b.BatchID = 1;
            get(b, PRB::KEYBATCHID);
            b.WARNOVERBUDGET = 1;
            put(b);
            s.buffer<PRBATCH>().WARNOVERBUDGET = 1;
        })
        .press("?OK")
        .press("?Cancel");
    ui.expectMessage("Invalid Cost Code", "Cost Code 999L is not budgeted on |Job 100.");
    ui.expectMessage("Confirm Over-Budget",
                     "Applying this cost of $160.00 to cost code 123L on |job 100 will cause the cost code to go over "
                     "budget.|The current budget is $1,000.00.|The current cost to date is $900.00.|Do you wish to "
                     "continue to save this timesheet line item?",
                     2);
    EXPECT_EQ(clerk.open(InsertRecord), RequestCancelled);
    EXPECT_TRUE(lines().empty());

    // A new line without hours closes unsaved and without a word; a stored one asks to be deleted.
    ui.on(dailyForm).type("?PRTD:GLAccount", "5000").press("?OK");
    EXPECT_EQ(clerk.open(InsertRecord), RequestCancelled);
    EXPECT_TRUE(lines().empty());
    const ULong id = line("5000", "8");
    ui.on(dailyForm).type("?PRTD:REGHOURS", "0").press("?OK");
    ui.expectMessage("Delete Line?", "This line has no hours.  Do you want to delete it?", 1);
    EXPECT_EQ(clerk.open(ChangeRecord, id), RequestCompleted);
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(tm.RecalcTotalsPending);
}

// A job line without a job is refused at OK with the reason, on the job field; with the job it saves.
TEST_F(DailyLineForm, AJobLineWithoutAJobIsToldWhyOnTheJobField)
{
    ui.expectMessage("Job ID Required", "This line is charged to a job, so it needs a Job ID.|Enter the job in the "
                                        "Job ID field before saving the line.");
    ui.on(dailyForm)
        .choose("?PRTD:DETAILTYPE", "Job")
        .type("?PRTD:REGHOURS", "8")
        .press("?OK")
        .expectFocus("?PRTD:JobID")
        .type("?PRTD:JobID", "100")
        .type("?PRTD:CostCode", "123")
        .press("?OK");
    ASSERT_EQ(clerk.open(InsertRecord), RequestCompleted);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].JobID, "100");
}

TEST_F(DailyLineForm, ACertifiedJobLineGetsThePrevailingRateAsAFloor)
{
    ui.on(dailyForm)
        .choose("?PRTD:DETAILTYPE", "Job")
        .type("?PRTD:JobID", "300")
        .type("?PRTD:CostCode", "123")         // completed to 123L
        .type("?PRTD:REGHOURS", "8")
        .press("?OK");
    EXPECT_EQ(clerk.open(InsertRecord), RequestCompleted);
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].CostCode, "123L");
    EXPECT_EQ(saved[0].CertID, "CARP");
    EXPECT_DOUBLE_EQ(saved[0].REGRATE, 31);
    EXPECT_DOUBLE_EQ(saved[0].OVTRATE, 46.5);
    EXPECT_EQ(Decimal(saved[0].RegEarnings), Decimal("248.00"));
}

// A shift typed on the line, or picked for one not on file, gives the line its differential on the
// employee's rates, and the earnings follow; on a certified job the prevailing wage stays a floor under it.
TEST_F(DailyLineForm, AShiftGivesItsDifferentialUnderThePrevailingFloor)
{
    c.add(PRSHIFT{.ShiftID = "ADD", .Description = "Evening", .TYPE = 0, .REGULARAMOUNT = Decimal("1.00"),
                  .OVERTIMEAMOUNT = Decimal("1.50")});
    c.add(PRSHIFT{.ShiftID = "FLAT", .Description = "Night", .TYPE = 2, .REGULARAMOUNT = Decimal("35.00"),
                  .OVERTIMEAMOUNT = Decimal("52.50"), .PREMIUMAMOUNT = Decimal("70.00")});
    struct Case {
        const char* what;
        const char* job;     // blank: the batch's ledger account line
        const char* typed;
        const char* shift;   // the line's shift as saved
        double reg, ovt;
        const char* earnings;
    };
    for (auto k : {
             Case{"account line", "", "ADD", "ADD", 21, 31.5, "168.00"},
             Case{"a shift not on file, ADD picked", "", "NONE", "ADD", 21, 31.5, "168.00"},
             Case{"certified job, the shift under the wage", "300", "ADD", "ADD", 31, 46.5, "248.00"},
             Case{"certified job, the shift above the wage", "300", "FLAT", "FLAT", 35, 52.5, "280.00"},
         }) {
        SCOPED_TRACE(k.what);
        auto& visit = ui.on(dailyForm);
        if (*k.job)
            visit.choose("?PRTD:DETAILTYPE", "Job").type("?PRTD:JobID", k.job).type("?PRTD:CostCode", "123");
        else
            visit.type("?PRTD:GLAccount", "5000");
        visit.type("?PRTD:Shift", k.typed).type("?PRTD:REGHOURS", "8").press("?OK");
        if (std::string_view(k.typed) != k.shift)   // not on file: the shift picker opens and the clerk picks
            ui.on("BrowsePRShift").pick("Evening").press("&Select");
        ASSERT_EQ(clerk.open(InsertRecord), RequestCompleted);
        const PRTIMDET saved = lines().back();
        EXPECT_EQ(saved.Shift, k.shift);
        EXPECT_DOUBLE_EQ(saved.REGRATE, k.reg);
        EXPECT_DOUBLE_EQ(saved.OVTRATE, k.ovt);
        EXPECT_EQ(Decimal(saved.RegEarnings), Decimal(k.earnings));
    }
}

// On a piecework timesheet the regular rate is the cost code's pay per unit: a shift typed on the line gives
// no hourly differential over it.
TEST_F(DailyLineForm, AShiftKeepsThePayPerUnitOfAPieceworkLine)
{
    c.add(PRSHIFT{.ShiftID = "ADD", .Description = "Evening", .TYPE = 0, .REGULARAMOUNT = Decimal("1.00"),
                  .OVERTIMEAMOUNT = Decimal("1.50")});
    c.add(JCCOST{.RECORDID = "100       500       L", .JOBID = "100", .COSTCODE = "500L", .DESCRIPTION = "Tile",
                 .UNITOFMEASURE = "SQFT", .PIECERATE = Decimal("0.75")});
    Alias<PRTIMHD> h(s);
    h.TimesheetID = 1;
    ASSERT_EQ(get(h, PRTH::KEYTIMESHEETID), err::None);
    h.Piecework = 1;
    ASSERT_EQ(put(h), err::None);
    ui.on(dailyForm)     // a piecework line is a job line
        .type("?PRTD:JobID", "100")
        .type("?PRTD:CostCode", "500")
        .type("?PRTD:Shift", "ADD")
        .type("?PRTD:REGHOURS", "40")
        .press("?OK");
    ASSERT_EQ(clerk.open(InsertRecord), RequestCompleted);
    const PRTIMDET saved = lines().back();
    EXPECT_EQ(saved.Shift, "ADD");
    EXPECT_DOUBLE_EQ(saved.REGRATE, 0.75);
    EXPECT_EQ(Decimal(saved.RegEarnings), Decimal("30.00"));
}

TEST_F(DailyLineForm, ChangeOpensTheCodesWindowAndANewCraftBringsItsRates)
{
    c.add(EQHEADER{.EquipmentID = "LOADER", .Description = "Front loader", .Active = 1, .ChargeRate = Decimal(45)});
    c.add(PRCERT{.CertifiedID = "CARP"});
    PRTIMDET job{.TIMESHEETID = 1, .RecordType = 1, .DETAILTYPE = "Job", .JobID = "300", .CostCode = "123L"};
    job.EMPLOYEEID = 7;
    job.Date_ = dailyEnd;
    job.REGRATE = 20;
    job.OVTRATE = 30;
    job.REGHOURS = Decimal(4);
    const ULong id = c.add(job).DetailID;
    int logged = 0;
    ui.on(dailyForm)
        .type("?PRTD:REGHOURS", "8")
        .press("?Equipment")
        .press("?Change")
        .check([&](Window&) {
            EXPECT_EQ(s.buffer<PRTIMDET>().CertID, "CARP");
            EXPECT_DOUBLE_EQ(s.buffer<PRTIMDET>().REGRATE, 31);
            EXPECT_DOUBLE_EQ(s.buffer<PRTIMDET>().OVTRATE, 46.5);
        })
        .press("?Cancel");
    ui.on("LogEquipmentTime")
        .check([&](Window&) {
            ++logged;
            EXPECT_EQ(s.buffer<PRTIMDET>().REGHOURS, Decimal(8));   // the window's values reach the log
        })
        .type("?PRTD:EquipmentUsed", "LOADER")
        .press("?OK");
    ui.on("UpdatePRTimDetDaily2").type("?PRTD:CertID", "CARP").press("?OK");
    clerk.open(ChangeRecord, id);
    EXPECT_EQ(logged, 1);
}

TEST_F(DailyLineForm, TheHoursPanelOpensAsTheUserLeftItAndItsStateIsKept)
{
    line("5000", "3");
    line("5000", "9", Date::fromYmd(2025, 1, 16));     // another day
    Alias<USERFILE> u(s);
    u.USERID = "JQ";
    ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
    u.ShowHoursEntered = 1;
    ASSERT_EQ(put(u), err::None);
    int height = 0;
    std::vector<std::string> rows;
    std::string total;
    ui.on(dailyForm)
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:REGHOURS", "6")
        .check([&](Window& w) {
            height = w.at.height;
            for (auto& r : w.control("?HoursList").rows)
                rows.push_back(clip(r[0].text) + " " + clip(left(r[1].text)));
            total = w.control("?TotalHours").display();
        })
        .press("?HoursPanel")
        .check([](Window& w) { EXPECT_TRUE(w.control("?HoursList").hidden); })
        .press("?Cancel");
    clerk.open(InsertRecord);
    EXPECT_EQ(height, 220);
    const std::vector<std::string> expected = {"Current Timesheet (Account 5000) 6.00",
                                               "Unposted Timesheet (Account 5000) 3.00"};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(total, format(Decimal(9), "@n-9.2"));
    ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
    EXPECT_EQ(u.ShowHoursEntered, 0);
}

TEST_F(DailyLineForm, TheKeypadPicksTheKindAndTheKindClearsTheOthersFields)
{
    std::string kind;
    ui.on(dailyForm)
        .type("?PRTD:GLAccount", "5000")
        .focus("?PRTD:DETAILTYPE").key(Key::Keypad5)
        .check([&](Window& w) {
            kind = s.buffer<PRTIMDET>().DETAILTYPE.str();
            EXPECT_TRUE(s.buffer<PRTIMDET>().GLAccount.empty());
            EXPECT_FALSE(w.control("?PRTD:JobID").hidden);
            EXPECT_TRUE(w.control("?PRTD:GLAccount").hidden);
            EXPECT_TRUE(w.control("?PRTD:BILLTOCUST").hidden);
        })
        .press("?Cancel");
    clerk.open(InsertRecord);
    EXPECT_EQ(kind, "Job");
}

// Two clerks add lines to one timesheet at once: each new line has its own number and both are kept.
TEST_F(DailyLineForm, TwoClerksAddLinesToOneTimesheet)
{
    DailyClerk other(c.folder());
    other.ui.on(dailyForm).type("?PRTD:GLAccount", "5000").type("?PRTD:REGHOURS", "2").press("?OK");
    ui.on(dailyForm)
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:REGHOURS", "8")
        .call([&] { EXPECT_EQ(other.open(InsertRecord), RequestCompleted); })
        .press("?OK");
    EXPECT_EQ(clerk.open(InsertRecord), RequestCompleted);
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_NE(saved[0].DetailID, saved[1].DetailID);
    std::vector<std::string> hours;
    for (auto& l : saved)
        hours.push_back(Decimal(l.REGHOURS).toString());
    std::sort(hours.begin(), hours.end());
    EXPECT_EQ(hours, (std::vector<std::string>{"2", "8"}));
}

// Another clerk deletes the timesheet while a new line of it is open: the line's OK is refused and told, and
// no line is kept without its timesheet. The delete is the timesheet form's, which takes the header with its
// lines in one transaction (that form is another subsystem's and not linked here).
TEST_F(DailyLineForm, ALineWhoseTimesheetAnotherClerkDeletedIsRefusedAndTold)
{
    DailyClerk other(c.folder());
    auto deleteTimesheet = [&] {
        Transaction t(*other.s.database());
        ASSERT_EQ(t.begin({schemaOf<PRTIMHD>().table, schemaOf<PRTIMDET>().table}), err::None);
        Alias<PRTIMHD> h(other.s);
        h.TimesheetID = 1;
        ASSERT_EQ(get(h, PRTH::KEYTIMESHEETID), err::None);
        ASSERT_EQ(del(h), err::None);
        ASSERT_EQ(t.commit(), err::None);
    };
    ui.on(dailyForm)
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:REGHOURS", "8")
        .call(deleteTimesheet)
        .press("?OK")
        .press("?Cancel");
    ui.expectMessage("Timesheet Deleted",
                     "The timesheet of this line was deleted by another user while the line was open.  The line "
                     "cannot be saved.");
    EXPECT_EQ(clerk.open(InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<PRTIMHD>(), 0);
    EXPECT_TRUE(lines().empty());
}

} // namespace

} // namespace tespr
