// What the processing window's tests share: user "JQ" of company "DEMO" with the handcheck and void rights,
// batches 1 "Week 1" (two timesheets and a handcheck of employees 7 and 8) and 2 "Week 2" (empty), job J1
// with a job timesheet in batch 1. The entry forms are the real ones from the host's procedure table, so each
// test scripts every form a command opens.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesdata/USERFILE.h"
#include "time/batches/Batches.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

struct ProcessingFixture : ::testing::Test {
    ProcessingFixture()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        s.COMPANYID = "DEMO";
        c.add(USERFILE{.USERID = "JQ", .ViewWageRates = 1, .EnterHandchecks = 1, .EnterVoids = 1});
        c.add(PREMP{.EmployeeID = 7, .LastName = "Lee", .FullName = "Ann Lee"});
        c.add(PREMP{.EmployeeID = 8, .LastName = "Ruiz", .FullName = "Bo Ruiz"});
        c.add(PRBATCH{.BatchID = 1, .UserID = "JQ", .Description = "Week 1", .SortID = 1});
        c.add(PRBATCH{.BatchID = 2, .UserID = "JQ", .Description = "Week 2", .SortID = 2});
        ts7 = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = Date::fromYmd(2025, 1, 11), .TYPE = "T"}).TimesheetID;
        ts8 = c.add(PRTIMHD{.EmployeeID = 8, .BatchID = "1", .ENDDATE = Date::fromYmd(2025, 1, 11), .TYPE = "T"}).TimesheetID;
        hc7 = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .CheckNo = "5001", .TYPE = "H"}).TimesheetID;
        c.add(JCHEADER{.JOBID = "J1", .JOBNAME = "Main Street"});
        c.add(PRTIMHDJ{.JobID = "J1", .BATCHID = "1"});
        registerExports();     // the host's table: the real forms
        // The clerk gave this session's pay period end already, so a new timesheet does not ask for it.
        timesheetModule(s).PERIODENDDATE = Date::fromYmd(2025, 1, 11);
    }
    // Every entry header as stored ("employee type batch"), to show what a form left.
    std::vector<std::string> stored()
    {
        std::vector<std::string> out;
        for (auto& h : walk<PRTIMHD>(s, PRTH::KEYTIMESHEETID))
            out.push_back(std::to_string(h.EmployeeID) + " " + h.TYPE.str() + " " + clip(h.BatchID.str()));
        return out;
    }
    // The form `window` opened with `caption` (its mode and batch), then cancelled.
    void cancelled(const char* window, std::string caption)
    {
        ui.on(window)
            .check([caption](Window& w) { EXPECT_EQ(w.caption, caption); })
            .press("?Cancel");
    }
    void run()
    {
        BrowsePRBatch(s);
        ui.done();
    }
    static std::vector<std::string> column(Window& w, const char* list, std::size_t col)
    {
        std::vector<std::string> out;
        for (auto& row : w.control(list).rows)
            out.push_back(clip(left(row.at(col).text)));
        return out;
    }
    PRBATCH batch(UShort id)
    {
        Alias<PRBATCH> b(s);
        b.BatchID = id;
        EXPECT_EQ(get(b, PRB::KEYBATCHID), err::None);
        return b;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    ULong ts7 = 0, ts8 = 0, hc7 = 0;
};

} // namespace tespr
