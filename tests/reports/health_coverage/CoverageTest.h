// What the health-coverage tests share: a session on a test company (fresh, or a copy of the quarter
// company) whose windows run on a script, and the procedures of the folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/health_coverage/CoverageData.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/support/QuarterCompany.h"

namespace tespr {

struct CoverageTest : ::testing::Test {
    explicit CoverageTest(std::filesystem::path folder = TestCompany::makeFolder()) : c(std::move(folder))
    {
        registerExports();
        s.setUi(ui);
        s.USERID = "DEM";
        // The suite's settings (the employer type) are the company's own here, never the working folder's.
        suiteSettings(s).INIPATH = c.folder().string();
    }
    int run(void (*procedure)(Session&), int request = 0)
    {
        s.GLOBALREQUEST = request;
        procedure(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

// The same on a copy of the quarter company: four employees with a quarter of 2025 paid.
struct QuarterCoverageTest : CoverageTest {
    QuarterCoverageTest() : CoverageTest(testing::quarter::copyOfQuarterCompany()) {}
};

} // namespace tespr
