// What the processing window's tests share: user "JQ" of company "DEMO" with the handcheck and void rights,
// batches 1 "Week 1" (two timesheets and a handcheck of employees 7 and 8) and 2 "Week 2" (empty), job J1
// with a job timesheet in batch 1, and the entry forms replaced by recorders of how they were run.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/data/testing/TestCompany.h"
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
        for (const char* name : {"UPDATEPRTIMHD@F", "UpdatePRTimHdJob", "UPDATEVOIDCHECK@F", "UpdatePRHCheckHd",
                                 "SelectVoidType", "SELECTTIMESHEETTOVOID@F"})
            overrideProcedure(s, name, [this, name = std::string(name)](Session& x, const std::vector<ExportValue>&) {
                formsRun.push_back(name + " " + std::to_string(x.GLOBALREQUEST));
                if (name == "SelectVoidType")
                    timesheetModule(x).ChosenEntryType = voidKind;
                x.GLOBALRESPONSE = 2;
                return ExportValue{};
            });
    }
    ~ProcessingFixture() override
    {
        for (const char* name : {"UPDATEPRTIMHD@F", "UpdatePRTimHdJob", "UPDATEVOIDCHECK@F", "UpdatePRHCheckHd",
                                 "SelectVoidType", "SELECTTIMESHEETTOVOID@F"})
            overrideProcedure(s, name, {});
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
    std::vector<std::string> formsRun;
    char voidKind = 'V';
};

} // namespace tespr
