// What the payroll setup window's tests share: a company with its record and a logged-on clerk with every
// right, activity logging on, the host's procedure table, and the company record as stored.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesdata/USERLOG.h"

namespace tespr {

using Lines = std::vector<std::string>;

struct SetupWindowTest : ::testing::Test {
    SetupWindowTest()
    {
        registerExports();
        s.setUi(ui);
        s.USERID = "JQ";
        payrollGlobals(s).LOGUSERACTIVITY = 2;
    }
    // The clerk and the company record; a test changes what it needs first.
    void seed(SYSTEMS company = {}, USERFILE clerk = {.USERID = "JQ", .FirstName = "Jo", .LastName = "Quill",
                                                      .ChangeFringes = 1, .ChangeUnions = 1, .ViewWageRates = 1})
    {
        c.add(company);
        c.add(clerk);
    }
    int run()
    {
        UpdatePRSetup(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Changes the stored company record.
    void change(const std::function<void(SYSTEMS&)>& edit)
    {
        Alias<SYSTEMS> a(s);
        setStored(On<SYSTEMS>(a));
        ASSERT_EQ(next(a), err::None);
        edit(a);
        ASSERT_EQ(put(a), err::None);
    }
    SYSTEMS stored()
    {
        Alias<SYSTEMS> a(s);
        setStored(On<SYSTEMS>(a));
        EXPECT_EQ(next(a), err::None);
        return static_cast<SYSTEMS&>(a);
    }
    // The activity sentences written, oldest first, each after its area when asked.
    Lines log(bool withArea = false)
    {
        Lines out;
        for (auto& r : walk<USERLOG>(s, USL::KEYRECORDID))
            out.push_back((withArea ? clip(r.Area.view()) + ": " : std::string()) + clip(r.Activity.view()));
        return out;
    }
    // A procedure of another window put in the table for this session: `body` runs in its place.
    void standIn(std::string name, std::function<ExportValue(Session&, const std::vector<ExportValue>&)> body)
    {
        overrideProcedure(s, std::move(name), std::move(body));
    }
    // Selects row `row` (from 1) of a list that is not the window's first.
    static UiEvent selectRow(std::string list, int row)
    {
        return UiEvent{.kind = EventKind::NewSelection, .control = std::move(list), .row = row};
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

} // namespace tespr
