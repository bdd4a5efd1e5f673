// The additional hourly compensation window edits the caller's state buffer and never the stored state.
#include "setup/taxtables/StateRates.h"

#include <gtest/gtest.h>

#include "platform/window/ScriptUi.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRSTATE.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {

namespace {

// The test loads Ohio into the session buffer, runs the additional compensation window over it,
// and compares the buffer with the stored row. The buffer must hold the edits while the row keeps
// its old values. On the way it covers a cancelled picker, an account typed directly and one
// chosen by button.
TEST(UpdatePRStateAddWC, EditsTheBufferOnlyAndLooksAccountsUp)
{
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    c.add(GLMASTER{.Account = "5100", .Description = "WC Expense"});
    c.add(GLMASTER{.Account = "2350", .Description = "WC Withheld"});
    c.add(PRSTATE{.StateID = "OH", .StateName = "Ohio", .AddWCEmployerRate = 0.1});
    // A reference to the session buffer, so the checks after the call see the window's edits
    // without another read.
    auto& ST = s.buffer<PRSTATE>();
    ST.StateID = "OH";
    ASSERT_EQ(get(s, PRS::KEYSTATEID), err::None);

    ui.on("UpdatePRStateAddWC")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Additional Hourly Workers Comp");
            EXPECT_TRUE(w.control("?Cancel").hidden);
        })
        .type("?PRS:AddWCEmployerAcct", "9999")              // not in the ledger; the picker is cancelled
        .expectFocus("?PRS:AddWCEmployerAcct")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRS:AddWCEmployerAcct").display(), "9999"); })
        .type("?PRS:AddWCEmployerAcct", "5100")
        .press("?LookupEmployeeAcct")
        .type("?PRS:AddWCEmployerRate", "0.125")
        .type("?PRS:AddWCEmployeeRate", "0.05")
        .press("OK");
    // Picker answers are used in order. The first is closed for the unknown 9999, the second picks
    // 2350 for the employee lookup button, and 5100 is in the ledger and needs none.
    ui.on("BROWSEGLMASTER").press("Close");
    ui.on("BROWSEGLMASTER").pick("2350").press("&Select");
    s.GLOBALREQUEST = ChangeRecord;
    UpdatePRStateAddWC(s);
    ui.done();

    EXPECT_EQ(ST.AddWCEmployerAcct, "5100");
    EXPECT_EQ(ST.AddWCEmployeeAcct, "2350");
    EXPECT_DOUBLE_EQ(ST.AddWCEmployerRate, 0.125);
    EXPECT_DOUBLE_EQ(ST.AddWCEmployeeRate, 0.05);
    // The window must use up the request, so that ChangeRecord does not linger in the session.
    EXPECT_EQ(s.GLOBALREQUEST, 0);
    // The stored state is the state form's to write.
    Alias<PRSTATE> stored(s);
    // A fresh read through an alias finds the rate still 0.1, against 0.125 in the buffer.
    stored.StateID = "OH";
    ASSERT_EQ(get(stored, PRS::KEYSTATEID), err::None);
    EXPECT_DOUBLE_EQ(stored.AddWCEmployerRate, 0.1);
    EXPECT_EQ(stored.AddWCEmployerAcct, "");
}

} // namespace
} // namespace tespr
