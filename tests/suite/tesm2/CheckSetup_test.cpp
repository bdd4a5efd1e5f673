// The paycheck setup stand-ins of TESM2: the check format picker's hand-over through FULLNAME.
#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesm2/Tesm2.h"

namespace tespr {
namespace {

struct CheckSetup : ::testing::Test {
    // The members are constructed before this body runs, so the session and the script both exist
    // when they are joined.
    CheckSetup() { s.setUi(ui); }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(CheckSetup, TheFormatPickerStartsOnTheCurrentFormatAndHandsBackTheChoice)
{
    s.FULLNAME = "PR9099";
    ui.on("SELECTCHECKFORMAT")
        .check([](Window& w) {
            // The list leaves out the "PR" that FULLNAME carries: "PR9099" has to select the row
            // reading "9099". selected counts from 1, rows from 0.
            auto& list = w.control("?List");
            EXPECT_EQ(list.rows.size(), payrollCheckFormats().size());
            EXPECT_EQ(list.rows.at(std::size_t(list.selected - 1)).at(0).text, "9099");
        })
        .pick("Quillon")
        .press("?Select");
    SELECTCHECKFORMAT(s);
    EXPECT_EQ(s.FULLNAME, "Quillon");

    // Cancelling clears FULLNAME and doesn't keep the earlier choice.
    ui.on("SELECTCHECKFORMAT").press("?Cancel");
    SELECTCHECKFORMAT(s);
    EXPECT_EQ(s.FULLNAME, "");
    ui.done();
}

} // namespace
} // namespace tespr
