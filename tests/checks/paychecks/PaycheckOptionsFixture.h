// A company whose week the posting service posted: clerk "JQ" of company "DEMO" who may print checks and
// change employees, with her NETUSER row; employees 1 to n named as given, each with one timesheet of the
// week posted by the real posting service, so each has one unpaid pay transaction.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/paychecks/PaycheckWork.h"
#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/suite/posting/PayFixture.h"

namespace tespr::testing {

struct Person {
    const char* first;
    const char* middle;
    const char* last;
    const char* suffix = "";
    Byte directFull = 0;     // paid in full by direct deposit
    Byte executive = 0;
};

struct PaycheckCompany {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;

    explicit PaycheckCompany(const std::vector<Person>& people)
    {
        s.setUi(ui);
        s.USERID = "JQ";
        s.COMPANYID = "DEMO";
        s.currentFolder = c.folder();
        suiteSettings(s).INIPATH = c.folder().string();
        windowSettings(s).greenbar = 0xE0FFE0;
        userRights(s).EXECPR = 0;
        checkModule(s) = {};
        paycheckLists(s) = {};
        c.add(USERFILE{.USERID = "JQ", .FirstName = "Jane", .LastName = "Quill", .PrintChecks = 1, .EditEmployees = 1});
        c.add(NETUSER{.UserID = "JQ", .CompanyID = "DEMO"});
        seedWeek(c, static_cast<int>(people.size()), 1);
        postingGlobals(s).TAGQUE = {1};
        payrollGlobals(s).POSTTYPE = 1;
        POSTINGCONTROL(s);
        EXPECT_EQ(payrollGlobals(s).POSTTYPE, 99) << "the week was not posted";
        for (std::size_t i = 0; i < people.size(); ++i) {
            Alias<PREMP> e(s);
            e.EmployeeID = static_cast<UShort>(i + 1);
            get(e, PRE::KEYEMPLOYEEID);
            e.FirstName = people[i].first;
            e.Middle = people[i].middle;
            e.LastName = people[i].last;
            e.Suffix = people[i].suffix;
            e.DirectDeposit = e.DirectDepositFullAmt = people[i].directFull;
            e.Executive = people[i].executive;
            put(e);
        }
    }

    PREMP employee(UShort id)
    {
        Alias<PREMP> e(s);
        e.EmployeeID = id;
        get(e, PRE::KEYEMPLOYEEID);
        return e;
    }
    // Marks the employee's unpaid transactions as worked out for posting in `month` ('J' or 'D').
    void markPayMonth(UShort id, const char* mark)
    {
        Alias<PRTRANS> t(s);
        set(t.fileBuffer(), PRTR::KEYTRANSID.index);
        while (next(t) == err::None)
            if (t.EmployeeID == id) {
                t.PayMonth = mark;
                put(t);
            }
    }
    void addPeriod(UShort period, Date end, const char* description)
    {
        c.add(GLFISCAL{.FiscalPeriod = period, .Label = "P", .Description = description, .EndDate = end, .Status = "O"});
    }
    std::vector<std::string> names(const std::vector<PaycheckRow>& q)
    {
        std::vector<std::string> out;
        for (auto& r : q)
            out.push_back(r.FULLNAME);
        return out;
    }
    // The names a list shows, top to bottom.
    static std::vector<std::string> shown(Window& w, const char* list)
    {
        std::vector<std::string> out;
        for (auto& row : w.control(list).rows)
            out.push_back(clip(row.at(2).text));
        return out;
    }
};

struct PaycheckFixture : ::testing::Test {};

} // namespace tespr::testing
