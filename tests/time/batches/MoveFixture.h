// What the tests of moving, copying and redating entries share: a clerk "JQ" in company "DEMO", batches
// 1 "Week 1" and 2 "Week 2" (a repeating batch and a secure batch made where a case needs them),
// employees 100 Ann Lee and 101 Bob Ray, and a window link that records what it was asked to do.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "time/batches/BatchWork.h"
#include "time/batches/Batches.h"

namespace tespr {

inline Date jan(int day) { return Date::fromYmd(2025, 1, day); }

// Keeps the company apart from googletest's Test, so it can also be built by itself. The link's
// callbacks capture this object's address, so the link of a copy would still write to the first
// object's calls.
struct MoveCompany {
    MoveCompany()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        s.COMPANYID = "DEMO";
        c.add(PRBATCH{.BatchID = 1, .UserID = "JQ", .Description = "Week 1"});
        c.add(PRBATCH{.BatchID = 2, .UserID = "JQ", .Description = "Week 2"});
        c.add(PREMP{.EmployeeID = 100, .FirstName = "Ann", .LastName = "Lee", .FullName = "Ann Lee", .Status = 1});
        c.add(PREMP{.EmployeeID = 101, .FirstName = "Bob", .LastName = "Ray", .FullName = "Bob Ray", .Status = 1});
        link.refreshAll = [this] { calls.push_back("refreshAll"); };
        link.refreshBatches = [this] { calls.push_back("refreshBatches"); };
        link.pressLater = [this](const std::string& use) { calls.push_back("press " + use); };
    }

    // The header stores its batch as text, while the lines store it as a number. The returned id
    // is what ties lines, notes and attachments to the entry.
    ULong entry(UShort batch, UShort employee, Date end, const char* type = "T")
    {
        return c.add(PRTIMHD{.EmployeeID = employee, .BatchID = std::to_string(batch), .ENDDATE = end, .TYPE = type})
            .TimesheetID;
    }
    // A daily line of 8 hours on `day`.
    ULong dailyLine(ULong timesheet, UShort employee, UShort batch, Date day)
    {
        // JOBTIMESHEETID is left at 0, which is how a case tells this line from a job line after a
        // move.
        PRTIMDET d{.TIMESHEETID = Long(timesheet), .EMPLOYEEID = employee, .BatchID = batch, .RecordType = 1,
                   .DETAILTYPE = "G/L Account", .GLAccount = "5000"};
        d.Date_ = day;
        d.REGHOURS = Decimal(8);
        return c.add(d).DetailID;
    }
    // The batch's job timesheet of the job.
    ULong jobTimesheet(UShort batch, const char* job, Date end)
    {
        return c.add(PRTIMHDJ{.JobID = job, .BATCHID = std::to_string(batch), .ENDDATE = end}).JOBTIMESHEETID;
    }
    // Hangs on two parents, the employee's timesheet and the batch's job timesheet, so both have
    // to exist first to supply their ids.
    ULong jobLine(ULong timesheet, UShort employee, UShort batch, ULong jobTimesheetId, const char* job, Date day)
    {
        PRTIMDET d{.TIMESHEETID = Long(timesheet), .JOBTIMESHEETID = jobTimesheetId, .EMPLOYEEID = employee,
                   .BatchID = batch, .RecordType = 1, .DETAILTYPE = "Job", .JobID = job, .CostCode = "100"};
        d.Date_ = day;
        d.REGHOURS = Decimal(4);
        return c.add(d).DetailID;
    }

    // The entries chosen for a Copy or Move, as the processing window leaves them.
    void choose(const std::string& kind, std::vector<ULong> timesheets, UShort from = 1)
    {
        auto& m = batchModule(s);
        m.moveKind = kind;
        m.moveSourceBatch = from;
        m.MoveQueue.clear();
        // The employee is read from the stored header, so the entry must exist when it is chosen.
        // A case that needs a missing entry deletes it after this call.
        for (ULong id : timesheets)
            m.MoveQueue.push_back({id, header(id).EmployeeID});
    }
    void run(UShort target)
    {
        MoveOrCopyEntries(s, target, link);
        ui.done();
    }

    PRTIMHD header(ULong id)
    {
        Alias<PRTIMHD> h(s);
        h.TimesheetID = id;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a record. After a failed read the test goes on with whatever the
        // alias holds.
        EXPECT_EQ(get(h, PRTH::KEYTIMESHEETID), err::None) << "timesheet " << id;
        return h;
    }
    std::vector<PRTIMHD> headersOf(UShort batch)
    {
        std::vector<PRTIMHD> out;
        for (auto& h : walk<PRTIMHD>(s, PRTH::KEYBATCHID).where(&PRTIMHD::BatchID, Condition::Eq, std::to_string(batch)))
            out.push_back(h);
        return out;
    }
    std::vector<PRTIMDET> linesOf(ULong timesheet)
    {
        // Read through the timesheet key. Cases take index 0 as the daily line and index 1 as the
        // job line, so they add the daily line first.
        std::vector<PRTIMDET> out;
        for (auto& d : walk<PRTIMDET>(s, PRTD::KEYTIMESHEETID).where(&PRTIMDET::TIMESHEETID, Condition::Eq, Long(timesheet)))
            out.push_back(d);
        return out;
    }
    std::vector<PRTIMHDJ> jobTimesheetsOf(UShort batch)
    {
        std::vector<PRTIMHDJ> out;
        for (auto& j : walk<PRTIMHDJ>(s, PRTHJ::KEYBATCHID).where(&PRTIMHDJ::BATCHID, Condition::Eq, std::to_string(batch)))
            out.push_back(j);
        return out;
    }
    std::vector<UShort> employeesIn(UShort batch)
    {
        std::vector<UShort> out;
        for (auto& h : headersOf(batch))
            out.push_back(h.EmployeeID);
        return out;
    }

    // Must stay ahead of s: members are initialised in the order declared, and s binds to the
    // session inside c.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    BatchWindowLink link;
    std::vector<std::string> calls;
};

// googletest builds a new fixture object for each test, so no test sees another's batches or
// queue.
struct MoveFixture : ::testing::Test, MoveCompany {};

} // namespace tespr
