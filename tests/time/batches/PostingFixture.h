// What the posting tests share: company "DEMO" on a March day, clerk "JQ" (Jane Quill) who may post, with
// her NETUSER row; batch 1 "Week 1" highlighted in the PRBATCH buffer with a timesheet of employee 7 (Ann
// Lee, `entry`); the window's link recording what the command asks of it; and the real posting service,
// watched through its progress report (the clerk's NET:Activity while it writes).
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/net/Net.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/batches/BatchWork.h"
#include "tests/time/batches/RacingUi.h"

namespace tespr {

// Serves the files it was given by their names; records every address asked and where each file went.
struct FakeHttp : Http {
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;
    std::vector<std::filesystem::path> targets;
    HttpStatus download(const std::string& url, const std::filesystem::path& target, const HttpOptions&) override
    {
        asked.push_back(url);
        targets.push_back(target);
        auto it = files.find(url.substr(url.find_last_of('/') + 1));
        if (it == files.end())
            return {false, 404, "not found"};
        std::ofstream(target) << it->second;
        return {true, 200, {}};
    }
    HttpStatus get(const std::string&, std::string&, const HttpOptions&) override { return {false, 0, "no"}; }
};

inline std::string activityOf(Session& s, const char* user, const char* company = "DEMO")
{
    Alias<NETUSER> n(s);
    n.UserID = user;
    n.CompanyID = company;
    get(n, NET::KEYUSERCOMPANY);
    return clip(n.Activity.view());
}

struct PostingCompany {
    TestCompany c;
    Session& s = c.session();
    RacingUi ui;
    std::vector<std::string> windowCalls;
    BatchWindowLink window{[this] { windowCalls.push_back("refreshAll"); },
                           [this] { windowCalls.push_back("refreshBatches"); },
                           [this](const std::string& use) { windowCalls.push_back("press " + use); }};
    PRTIMHD entry;   // employee 7's timesheet in batch 1
    std::vector<std::string> activityWhilePosting;   // one per employee the real service wrote

    PostingCompany()
    {
        c.clock().set(Date::fromYmd(2025, 3, 14));
        s.setUi(ui);
        s.USERID = "JQ";
        s.COMPANYID = "DEMO";
        s.currentFolder = c.folder();
        suiteSettings(s).INIPATH = c.folder().string();
        c.add(SYSTEMS{.COMPANYNAME = "Demo"});
        c.add(USERFILE{.USERID = "JQ", .FirstName = "Jane", .LastName = "Quill", .ViewWageRates = 1,
                       .PostPayrollTimesheets = 1});
        c.add(NETUSER{.UserID = "JQ", .CompanyID = "DEMO"});
        hire(7, "Ann Lee");
        s.buffer<PRBATCH>() = c.add(PRBATCH{.BatchID = 1, .Description = "Week 1"});
        entry = timesheet(1, 7, Date::fromYmd(2025, 3, 8));
        postingGlobals(s).progress = [this](int, bool kept) {
            if (!kept)
                activityWhilePosting.push_back(activityOf(s, s.USERID.c_str()));
        };
    }

    PREMP hire(UShort id, const char* name, Byte status = 1, const char* last = "")
    {
        return c.add(PREMP{.EmployeeID = id, .LastName = last, .FullName = name, .Status = status});
    }
    PRTIMHD timesheet(UShort batch, UShort employee, Date end, const char* type = "T")
    {
        return c.add(PRTIMHD{.EmployeeID = employee, .BatchID = std::to_string(batch), .ENDDATE = end, .TYPE = type});
    }
    void tag(std::vector<std::uint32_t> batches) { postingGlobals(s).TAGQUE = std::move(batches); }
    // What the real service posted: a transaction per timesheet, and the entries that left their batches.
    int posted() { return c.count<PRTRANS>(); }
    int unposted() { return c.count<PRTIMHD>(); }
};

struct PostingFixture : PostingCompany, ::testing::Test {};

} // namespace tespr
