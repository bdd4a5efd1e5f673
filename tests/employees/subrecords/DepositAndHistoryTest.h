// What the direct-deposit, history and document tests share: a company with a user "JQ" who may change
// employees, and employee 7 in the PRE buffer and on file.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

struct DepositAndHistoryTest : ::testing::Test {
    DepositAndHistoryTest()
    {
        static const bool registered = [] {
            registerDepositAndHistoryExports(ExportTable::instance());
            return true;
        }();
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(USERFILE{.USERID = "JQ", .EditEmployees = 1});
        PRE.EmployeeID = 7;
        PRE.FullName = "Ann Lee";
        c.add(PRE);
    }
    // Runs a procedure with a request and answers its response; every scripted step must have been used.
    int run(void (*procedure)(Session&), int request)
    {
        s.GLOBALREQUEST = request;
        procedure(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    PREMP stored(UShort id = 7)
    {
        Alias<PREMP> a(s);
        a.EmployeeID = id;
        EXPECT_EQ(get(a, PRE::KEYEMPLOYEEID), err::None);
        return a;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    PREMP& PRE = s.buffer<PREMP>();
};

} // namespace tespr
