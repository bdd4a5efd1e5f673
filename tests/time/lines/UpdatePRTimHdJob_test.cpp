// The job timesheet form opened as the batch browse opens it: its lines go onto the employees' 'T' headers
// of the batch as they are saved, a cancelled new one and a deleted one leave nothing behind, and two
// clerks entering hours of one employee share one header.
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "tests/support/ChildProcess.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesdata/USERFILE.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

using Lines = std::vector<std::string>;

const Date periodEnd = Date::fromYmd(2025, 1, 17);

// One clerk: a session on the company, whose job line form is this subsystem's own. `lines` enters, for
// each Add, the next employee with 8 hours on cost code 1000L (running `whileSaving` before the first OK)
// and ends the adding with the form's Cancel.
struct Clerk {
    explicit Clerk(TestCompany& company) : s(company.session()) { setUp(); }
    explicit Clerk(const std::filesystem::path& folder) : own(std::make_unique<TestCompany>(folder, false)), s(own->session())
    {
        setUp();
    }
    void setUp()
    {
        static const bool registered = (registerTimesheetLineExports(ExportTable::instance()), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        payrollGlobals(s).COSTCODELEN = 4;
    }
    void lines(const std::vector<UShort>& employees, std::function<void()> whileSaving = {})
    {
        for (UShort e : employees) {
            auto& form = ui.on("UpdatePRTimDetJob")
                             .check([this](Window&) { datesSeen.push_back(s.buffer<PRTIMDET>().Date_); })
                             .type("?ENTEREDEMPLOYEE", std::to_string(e))
                             .type("?PRTD:CostCode", "1000L")
                             .type("?PRTD:REGHOURS", "8");
            if (whileSaving)
                form.call(std::exchange(whileSaving, {}));
            form.press("?OK");
        }
        ui.on("UpdatePRTimDetJob").press("?Cancel");
    }
    // Opens the form as the batch browse does: the batch in its buffer, the job timesheet primed with it
    // (adding) or read (otherwise).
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
    // A new job timesheet on `job` with lines of these employees, then OK.
    int enter(const std::string& job, const std::vector<UShort>& employees, std::function<void()> whileSaving = {})
    {
        lines(employees, std::move(whileSaving));
        ui.on("UpdatePRTimHdJob").type("?PRTHJ:JobID", job).press("?Insert").press("?OK");
        return open(InsertRecord);
    }

    std::unique_ptr<TestCompany> own;
    Session& s;
    ScriptUi ui;
    std::vector<Date> datesSeen;
};

struct JobTimesheets : ::testing::Test {
    JobTimesheets()
    {
        c.add(USERFILE{.USERID = "JQ", .ViewPayAmounts = 1});
        c.add(PRBATCH{.BatchID = 4, .Description = "Week 3"});
        c.add(JCHEADER{.JOBID = "J100", .JOBNAME = "Bridge", .Active = 1});
        c.add(JCHEADER{.JOBID = "J200", .JOBNAME = "Tunnel", .Active = 1});
        for (const char* job : {"J100", "J200"})
            c.add(JCCOST{.RECORDID = std::string(job) + "      1000      L   ", .JOBID = job, .COSTCODE = "1000L",
                         .DESCRIPTION = "Forms"});
        for (UShort e : {7, 8, 9})
            c.add(PREMP{.EmployeeID = e, .FullName = "Employee " + std::to_string(e), .Status = 1});
        // Employee 8 has a handwritten check in the batch, 9 a timesheet with a daily line of its own, and 7
        // a timesheet in another batch.
        c.add(PRTIMHD{.EmployeeID = 8, .BatchID = "4", .ENDDATE = periodEnd, .TimesheetID = 50, .TYPE = "H"});
        c.add(PRTIMHD{.EmployeeID = 9, .BatchID = "4", .ENDDATE = periodEnd, .TimesheetID = 60, .TYPE = "T"});
        c.add(PRTIMDET{.TIMESHEETID = 60, .DetailID = 600, .EMPLOYEEID = 9});
        c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "5", .ENDDATE = periodEnd, .TimesheetID = 70, .TYPE = "T"});
        timesheetModule(c.session()).PERIODENDDATE = periodEnd;
    }
    // "employee:header type:header batch" of each line of the job timesheets, in line order.
    Lines jobLines()
    {
        Lines out;
        for (auto& d : walk<PRTIMDET>(s, PRTD::KEYDETAILID)) {
            if (d.JOBTIMESHEETID == 0)
                continue;
            Alias<PRTIMHD> h(s);
            h.TimesheetID = ULong(d.TIMESHEETID);
            const bool found = get(h, PRTH::KEYTIMESHEETID) == err::None;
            out.push_back(std::to_string(d.EMPLOYEEID) + ":" + (found ? h.TYPE.str() + ":" + h.BatchID.str() : "none"));
        }
        return out;
    }
    // "employee type batch" of each timesheet header, in number order.
    Lines headers()
    {
        Lines out;
        for (auto& h : walk<PRTIMHD>(s, PRTH::KEYTIMESHEETID))
            out.push_back(std::to_string(h.EmployeeID) + " " + h.TYPE.str() + " " + h.BatchID.str());
        return out;
    }
    std::string header(ULong id)
    {
        Alias<PRTIMHD> h(s);
        h.TimesheetID = id;
        return get(h, PRTH::KEYTIMESHEETID) == err::None ? toImage<PRTIMHD>(h) : std::string();
    }

    TestCompany c;
    Session& s = c.session();
    Clerk clerk{c};
};

TEST_F(JobTimesheets, ThreeEmployeesGetTheirLinesOnTimesheetHeadersOfTheBatch)
{
    const std::string handcheck = header(50), other = header(70);
    clerk.lines({7, 8, 9});
    clerk.ui.on("UpdatePRTimHdJob")
        .type("?PRTHJ:JobID", "J100")
        .press("?Insert")
        .check([](Window& w) {
            ASSERT_EQ(w.control("?Lines").rows.size(), 3u);
            EXPECT_EQ(clip(w.control("?Lines").rows[1][1].text), "Employee 8");
            EXPECT_EQ(w.caption, "Adding a Job Timesheet in Batch (4) Week 3");
        })
        .press("?OK");
    EXPECT_EQ(clerk.open(InsertRecord), RequestCompleted);

    // Each line was on its header as soon as it was saved, and carries the timesheet date.
    EXPECT_EQ(jobLines(), (Lines{"7:T:4", "8:T:4", "9:T:4"}));
    EXPECT_EQ(clerk.datesSeen, (std::vector<Date>(3, periodEnd)));
    Alias<PRTIMDET> line(s);
    line.TIMESHEETID = 60;
    ASSERT_EQ(get(line, PRTD::KEYTIMESHEETID), err::None);
    // 9 keeps its timesheet; 7 and 8 get one each, dated with the period end; the handwritten check and
    // the other batch's timesheet are untouched.
    EXPECT_EQ(headers(), (Lines{"8 H 4", "9 T 4", "7 T 5", "7 T 4", "8 T 4"}));
    EXPECT_EQ(header(50), handcheck);
    EXPECT_EQ(header(70), other);
    for (auto& h : walk<PRTIMHD>(s, PRTH::KEYTIMESHEETID))
        EXPECT_EQ(h.ENDDATE, periodEnd);
    EXPECT_EQ(c.count<PRTIMHDJ>(), 1);
    EXPECT_EQ(timesheetModule(s).PERIODENDDATE, periodEnd);
    EXPECT_TRUE(clerk.ui.messages.empty());
}

TEST_F(JobTimesheets, CancellingANewJobTimesheetLeavesNothing)
{
    const Lines before = headers();
    clerk.lines({7, 9});
    clerk.ui.on("UpdatePRTimHdJob")
        .type("?PRTHJ:JobID", "J100")
        .press("?Insert")
        .check([&](Window&) { EXPECT_EQ(jobLines(), (Lines{"7:T:4", "9:T:4"})); })
        .press("?Cancel");
    EXPECT_EQ(clerk.open(InsertRecord), RequestCancelled);

    EXPECT_EQ(jobLines(), Lines{});
    EXPECT_EQ(c.count<PRTIMDET>(), 1);      // 9's own daily line
    EXPECT_EQ(headers(), before);           // 7's new header went again, 9's stays
    EXPECT_EQ(c.count<PRTIMHDJ>(), 0);
}

TEST_F(JobTimesheets, LinesMovedToAnotherEmployeeOrDeletedTakeOnlyTheHeadersTheyEmptied)
{
    ASSERT_EQ(clerk.enter("J100", {7, 9}), RequestCompleted);
    const ULong sheet = s.buffer<PRTIMHDJ>().JOBTIMESHEETID;
    ASSERT_EQ(headers(), (Lines{"8 H 4", "9 T 4", "7 T 5", "7 T 4"}));

    // 7's line goes to 8 (not onto 8's handwritten check), then 9's line is deleted.
    clerk.ui.on("UpdatePRTimDetJob").type("?ENTEREDEMPLOYEE", "8").press("?OK");
    clerk.ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    clerk.ui.on("UpdatePRTimHdJob").pickRow(1).press("?Change").pickRow(2).press("?Delete").press("?OK");
    EXPECT_EQ(clerk.open(ChangeRecord, sheet), RequestCompleted);

    EXPECT_EQ(jobLines(), (Lines{"8:T:4"}));
    EXPECT_EQ(headers(), (Lines{"8 H 4", "9 T 4", "7 T 5", "8 T 4"}));
}

TEST_F(JobTimesheets, DeletingAJobTimesheetRemovesItsLinesAndTheHeadersTheyLeaveEmpty)
{
    ASSERT_EQ(clerk.enter("J100", {7, 8, 9}), RequestCompleted);
    const ULong sheet = s.buffer<PRTIMHDJ>().JOBTIMESHEETID;
    ASSERT_EQ(clerk.enter("J200", {8}), RequestCompleted);
    const std::string handcheck = header(50);

    clerk.ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    EXPECT_EQ(clerk.open(DeleteRecord, sheet), RequestCompleted);

    // 8 keeps the header the other job timesheet's line is on, 9 the one with its daily line; 7's goes.
    EXPECT_EQ(jobLines(), (Lines{"8:T:4"}));
    EXPECT_EQ(headers(), (Lines{"8 H 4", "9 T 4", "7 T 5", "8 T 4"}));
    EXPECT_EQ(header(50), handcheck);
    EXPECT_EQ(c.count<PRTIMHDJ>(), 1);
}

TEST_F(JobTimesheets, TwoClerksSavingLinesOfOneEmployeeShareOneHeader)
{
    Clerk second(c.folder());
    // While the first clerk's line of employee 7 is being saved, the second clerk enters a whole job
    // timesheet with 7 and 8 on another job.
    ASSERT_EQ(clerk.enter("J100", {7, 8}, [&] { EXPECT_EQ(second.enter("J200", {7, 8}), RequestCompleted); }),
              RequestCompleted);

    // Each line is numbered as its form opens: the first clerk's 7, the second clerk's 7 and 8, then 8.
    EXPECT_EQ(jobLines(), (Lines{"7:T:4", "7:T:4", "8:T:4", "8:T:4"}));
    EXPECT_EQ(headers(), (Lines{"8 H 4", "9 T 4", "7 T 5", "7 T 4", "8 T 4"}));
    EXPECT_TRUE(clerk.ui.messages.empty());
    EXPECT_TRUE(second.ui.messages.empty());
}

TEST_F(JobTimesheets, OfTwoClerksStartingOneJobInOneBatchTheFirstToSaveKeepsIt)
{
    Clerk second(c.folder());
    // The second clerk saves a job timesheet of the same job while the first one's is open.
    clerk.lines({7}, [&] { EXPECT_EQ(second.enter("J100", {8}), RequestCompleted); });
    clerk.ui.on("UpdatePRTimHdJob").type("?PRTHJ:JobID", "J100").press("?Insert").press("?OK").press("?Cancel");
    clerk.ui.expectMessage("Job already in batch",
                           "Job J100 already exists in this batch, changes made to this job should be made in that "
                           "batch item .");
    EXPECT_EQ(clerk.open(InsertRecord), RequestCancelled);

    EXPECT_EQ(c.count<PRTIMHDJ>(), 1);
    EXPECT_EQ(jobLines(), (Lines{"8:T:4"}));
}

// A clerk killed the moment the line form's OK returned, in a job timesheet being added or changed: the
// line the form stored is on its employee's timesheet, or is not there at all; never on timesheet 0.
TEST_F(JobTimesheets, AKilledClerksSavedLineIsNeverLeftWithoutItsTimesheet)
{
    for (const int request : {ChangeRecord, InsertRecord}) {
        SCOPED_TRACE(request == ChangeRecord ? "job timesheet changed" : "job timesheet added");
        emptyFile<PRTIMHDJ>(s);
        const ULong sheet = request == ChangeRecord
                                ? c.add(PRTIMHDJ{.JobID = "J100", .BATCHID = "4", .ENDDATE = periodEnd,
                                                 .JOBTIMESHEETID = 0, .LastTimesheetDate = periodEnd}).JOBTIMESHEETID
                                : 0;
        const bool killed = testing::killedWhenReady([&](const std::function<void()>& ready) {
            Clerk x(c.folder());
            timesheetModule(x.s).PERIODENDDATE = periodEnd;
            // The real line form, wrapped only to say when its OK has returned: the kill point.
            overrideProcedure(x.s, "UpdatePRTimDetJob", [&](Session& in, const std::vector<ExportValue>&) {
                UpdatePRTimDetJob(in);
                if (in.GLOBALRESPONSE == RequestCompleted)
                    ready();
                return ExportValue{};
            });
            x.ui.on("UpdatePRTimDetJob")
                .type("?ENTEREDEMPLOYEE", "7")
                .type("?PRTD:CostCode", "1000L")
                .type("?PRTD:REGHOURS", "8")
                .press("?OK");
            auto& form = x.ui.on("UpdatePRTimHdJob");
            if (request == InsertRecord)
                form.type("?PRTHJ:JobID", "J100");
            form.press("?Insert");
            x.open(request, sheet);
        });
        ASSERT_TRUE(killed);
        TestCompany next(c.folder(), false);     // the next clerk's company: the dead one's work recovered
        for (auto& d : walk<PRTIMDET>(next.session(), PRTD::KEYDETAILID)) {
            EXPECT_NE(d.TIMESHEETID, 0) << "line " << d.DetailID;
            Alias<PRTIMHD> h(next.session());
            h.TimesheetID = ULong(d.TIMESHEETID);
            EXPECT_EQ(get(h, PRTH::KEYTIMESHEETID), err::None) << "line " << d.DetailID;
        }
    }
}

TEST_F(JobTimesheets, DatesDefaultToThePeriodEndAndAStaleTimesheetDateFollowsIt)
{
    struct Case {
        Date proposed, end, last;       // PERIODENDDATE; the stored dates (0 = a new job timesheet)
        Date wantEnd, wantLast;
        const char* shown;
    };
    const Date today = Date::fromYmd(2025, 1, 15);
    const Case cases[] = {
        {Date(), Date(), Date(), today, today, "Wednesday, "},
        {periodEnd, Date(), Date(), periodEnd, periodEnd, "Friday, "},
        {Date(), periodEnd, Date::fromYmd(2025, 1, 1), periodEnd, periodEnd, "Friday, "},       // 16 days before
        {Date(), periodEnd, Date::fromYmd(2025, 1, 2), periodEnd, Date::fromYmd(2025, 1, 2), "Thursday, "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shown + format(k.wantLast, "@d2"));
        timesheetModule(s).PERIODENDDATE = k.proposed;
        ULong sheet = 0;
        if (k.end.dayNumber() != 0)
            sheet = c.add(PRTIMHDJ{.JobID = "J100", .BATCHID = "4", .ENDDATE = k.end, .JOBTIMESHEETID = 0,
                                   .LastTimesheetDate = k.last}).JOBTIMESHEETID;
        clerk.ui.on("UpdatePRTimHdJob")
            .check([&](Window& w) {
                EXPECT_EQ(w.control("?PRTHJ:ENDDATE").display(), format(k.wantEnd, "@d2"));
                EXPECT_EQ(w.control("?PRTHJ:LastTimesheetDate").display(), format(k.wantLast, "@d2"));
                EXPECT_EQ(w.control("?LONGTIMESHEETDATE").display(), k.shown + format(k.wantLast, "@d4"));
            })
            .press("?Cancel");
        clerk.open(sheet ? ViewRecord : InsertRecord, sheet);
    }
}

TEST_F(JobTimesheets, AJobIsEnteredOncePerBatchAndClosedOrInactiveJobsAreRefused)
{
    c.add(JCHEADER{.JOBID = "J300", .JOBNAME = "Closed", .Active = 1, .Closed = 1});
    c.add(JCHEADER{.JOBID = "J400", .JOBNAME = "Idle", .Active = 0});
    ASSERT_EQ(clerk.enter("J100", {7}), RequestCompleted);

    clerk.ui.on("UpdatePRTimHdJob")
        .type("?PRTHJ:JobID", "J100")
        .type("?PRTHJ:JobID", "J300")
        .type("?PRTHJ:JobID", "J400")
        .type("?PRTHJ:JobID", "J400")
        .check([](Window& w) { EXPECT_EQ(clip(w.control("?PRTHJ:JobID").display()), "J400"); })
        .press("?Cancel");
    clerk.ui.expectMessage("Job already in batch",
                           "Job J100 already exists in this batch, changes made to this job should be made in that "
                           "batch item .");
    clerk.ui.expectMessage("Job is Closed", "Job J300 is closed to new transactions, please select a different Job ID.");
    clerk.ui.expectMessage("Assign to Inactive Job?",
                           "Job J400 has been marked 'Inactive', are you sure you want to assign this timesheet to "
                           "this job", 2);
    clerk.ui.expectMessage("Assign to Inactive Job?",
                           "Job J400 has been marked 'Inactive', are you sure you want to assign this timesheet to "
                           "this job", 1);
    EXPECT_EQ(clerk.open(InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<PRTIMHDJ>(), 1);
}

} // namespace
} // namespace tespr
