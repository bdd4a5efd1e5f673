// The pickers' lookups on a form: one press of F2 opens the picker once, a code not on file opens it when
// the field is left, and "none" (a blank account, a vendor or batch of 0) opens nothing.
#include "suite/pickers/Pickers.h"

#include <gtest/gtest.h>

#include "platform/window/ScriptUi.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APVENDOR.h"
#include "suite/tesdata/GLMASTER.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

struct Codes {
    Str<12> account;
    ULong vendor = 0;
    UShort batch = 0;
};

struct LookupForm : ::testing::Test {
    LookupForm()
    {
        s.setUi(ui);
        c.add(GLMASTER{.Account = "1000", .Description = "Cash"});
        c.add(GLMASTER{.Account = "2100", .Description = "Withholding Payable"});
        c.add(APVENDOR{.VENDORID = 42});
        c.add(APBATCH{.BATCHID = 7, .DESCRIPTION = "Union Dues"});
    }
    // A form of three code fields; the account's entry is the window's own, the others the lookups'.
    int run()
    {
        FormWindow w(s, "Codes", "Codes");
        w.entry("?Account", codes.account).upper();
        w.lookup(ledgerAccount(codes.account));
        auto& vendor = w.lookup(payablesVendor(codes.vendor).on("?Vendor"));
        EXPECT_EQ(vendor.picture, "@n6b");
        w.lookup(payablesBatch(codes.batch, "@n_6b", SelectAPBatchPR).on("?Batch", "?PickBatch"));
        s.GLOBALREQUEST = ChangeRecord;
        const int answer = w.run();
        ui.done();
        return answer;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    Codes codes;
};

TEST_F(LookupForm, OnePressOfF2OpensEachPickerOnceAndTakesThePick)
{
    ui.on("Codes")
        .check([](Window& w) {
            // Each button is linked to its field, as a renderer draws them side by side.
            for (auto [button, field] : {std::pair{"?Account:Lookup", "?Account"}, {"?Vendor:Lookup", "?Vendor"},
                                         {"?PickBatch", "?Batch"}}) {
                ASSERT_TRUE(w.find(button)) << button;
                EXPECT_EQ(w.control(button).linkedTo, w.control(field).number) << button;
            }
        })
        .focus("?Account").key(Key::F2)
        .focus("?Vendor").key(Key::F2)
        .focus("?Batch").key(Key::F2)
        .press("&OK");
    // The script has each picker once: a second opening fails the test.
    ui.on("BROWSEGLMASTER").pick("2100").press("&Select");
    ui.on("BROWSEAPVENDOR").pick("42").press("&Select");
    ui.on("SelectAPBatchPR").pick("Union Dues").press("&Select");
    EXPECT_EQ(run(), RequestCompleted);
    EXPECT_EQ(codes.account, "2100");
    EXPECT_EQ(codes.vendor, 42u);
    EXPECT_EQ(codes.batch, 7);
}

TEST_F(LookupForm, ACodeNotOnFileOpensThePickerAndNoneOpensNothing)
{
    ui.on("Codes")
        .type("?Account", "9999")                 // not on file: the picker opens, cancelled
        .expectFocus("?Account")
        .type("?Account", "1000")                 // on file: no picker
        .type("?Vendor", "5")                     // not on file: picked instead
        .type("?Vendor", "0")                     // none
        .type("?Batch", "0")
        .type("?Account", "")                     // a blank account is none
        .press("&OK");
    ui.on("BROWSEGLMASTER").press("Close");
    ui.on("BROWSEAPVENDOR").pick("42").press("&Select");
    EXPECT_EQ(run(), RequestCompleted);
    EXPECT_EQ(codes.account, "");
    EXPECT_EQ(codes.vendor, 0u);
    EXPECT_EQ(codes.batch, 0);
}

} // namespace
} // namespace tespr
