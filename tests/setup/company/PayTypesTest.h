// What the pay type, shift and pay package tests share: a test company whose session shows its windows on
// a script, with user "JQ" logged on and activity logging on.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/USERLOG.h"

namespace tespr {

using Lines = std::vector<std::string>;

struct PayTypesTest : ::testing::Test {
    PayTypesTest()
    {
        registerExports();
        s.setUi(ui);
        s.USERID = "JQ";
        payrollGlobals(s).LOGUSERACTIVITY = 2;
    }
    // Runs the procedure with the request and checks the script was used up; answers its response.
    int run(void (*procedure)(Session&), int request = 0)
    {
        s.GLOBALREQUEST = request;
        procedure(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    Lines log()
    {
        Lines out;
        for (auto& r : walk<USERLOG>(s, USL::KEYRECORDID))
            out.push_back(r.Area.str() + ": " + r.Activity.str());
        return out;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

} // namespace tespr
