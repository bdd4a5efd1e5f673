// The check and voucher copies, one digit each in one byte of the company record.
#include <gtest/gtest.h>

#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/SYSTEMS.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

// Two copy counts share one byte, checks in the units digit and vouchers in the tens, so 23 opens
// as 3 checks and 2 vouchers. The tests fill the session's SYSTEMS buffer, queue the window's
// script, run the window and read the result from the same buffer. The script must be queued
// before SetupCopiesPR is called, and done() comes after it.
struct SetupCopies : ::testing::Test {
    SetupCopies() { s.setUi(ui); }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(SetupCopies, TheCountsOpenFromTheByteAndGoBackWhicheverWayTheWindowCloses)
{
    // A voucher digit of 0 opens with the check count: 3 shows 3 and 3, and OK turns it into 33. A
    // typed 0 is still stored as 0, so 33 with 2 and 0 typed becomes 2. Closing without OK keeps
    // the typing as well: 2 with 5 vouchers becomes 52.
    struct Case {
        int stored;
        std::string checks, vouchers;
        std::function<void(ScriptUi::Visit&)> act;
        int after;
    } cases[] = {
        {23, "3", "2", [](auto& v) { v.press("OK"); }, 23},
        {3, "3", "3", [](auto& v) { v.press("OK"); }, 33},
        {33, "3", "3", [](auto& v) { v.type("?CheckCopies", "2").type("?VoucherCopies", "0").press("OK"); }, 2},
        {2, "2", "2", [](auto& v) { v.type("?VoucherCopies", "5").close(); }, 52},
        // A count wider than its digit stops at 9.
        {11, "1", "1", [](auto& v) { v.type("?CheckCopies", "12").press("OK"); }, 19},
    };
    for (auto& k : cases) {
        auto& SYS = s.buffer<SYSTEMS>();
        SYS.PRCheckCopies = static_cast<Byte>(k.stored);
        // Queued before the case's typing, so it sees the counts as the window opened with them.
        auto& visit = ui.on("SetupCopiesPR").check([&](Window& w) {
            EXPECT_EQ(w.control("?CheckCopies").value.get(), k.checks) << k.stored;
            EXPECT_EQ(w.control("?VoucherCopies").value.get(), k.vouchers) << k.stored;
        });
        k.act(visit);
        SetupCopiesPR(s);
        ui.done();
        EXPECT_EQ(SYS.PRCheckCopies, k.after) << k.stored;
    }
    // Nothing reaches the file: the setup window stores the buffer.
    EXPECT_EQ(c.count<SYSTEMS>(), 0);
}

TEST_F(SetupCopies, CollateSwitchesThePictureAtOnce)
{
    auto& SYS = s.buffer<SYSTEMS>();
    SYS.PRCHECKCOLLATE = 0;
    auto shown = [](Window& w) { return w.control("?CollatedImage").hidden ? "uncollated" : "collated"; };
    ui.on("SetupCopiesPR")
        .check([&](Window& w) {
            EXPECT_EQ(shown(w), std::string("uncollated"));
            // Exactly one of the two pictures may be hidden.
            EXPECT_NE(w.control("?CollatedImage").hidden, w.control("?UncollatedImage").hidden);
        })
        .choose("?SYS:PRCHECKCOLLATE", "1")
        .check([&](Window& w) {
            // Checked before OK is pressed, so the choice alone must have switched the picture.
            EXPECT_EQ(shown(w), std::string("collated"));
            EXPECT_TRUE(w.control("?UncollatedImage").hidden);
        })
        .press("OK");
    SetupCopiesPR(s);
    ui.done();
    EXPECT_EQ(SYS.PRCHECKCOLLATE, 1);
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
}

} // namespace
} // namespace tespr
