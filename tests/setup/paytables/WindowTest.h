// What the union and fringe window tests share: a test company whose session shows its windows on a
// script, with user "JQ" logged on and activity logging on.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/USERLOG.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {

using Lines = std::vector<std::string>;

struct WindowTest : ::testing::Test {
    WindowTest()
    {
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
    // The activity sentences written, oldest first, each after its area when asked.
    Lines log(bool withArea = false)
    {
        Lines out;
        for (auto& r : walk<USERLOG>(s, USL::KEYRECORDID))
            out.push_back((withArea ? r.Area.str() + ": " : std::string()) + r.Activity.str());
        return out;
    }
    void loadUnion(UShort id)
    {
        s.buffer<PRUNHD>().UNIONID = id;
        ASSERT_EQ(get(s, PRUH::KEYUNIONID), err::None);
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

} // namespace tespr
