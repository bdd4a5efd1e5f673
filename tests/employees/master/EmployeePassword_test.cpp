// The Overview password: a salted hash in the company's secret store with a marker in PRE:Password, a
// password kept in the clear before still opening and replaced when next set, and the dialog's rules:
// the current password first, removal on a question, nothing shown, remembered or repeated.
#include <gtest/gtest.h>

#include "employees/master/EmployeeAudit.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/Secrets.h"
#include "platform/window/ScriptUi.h"
#include "platform/window/Snapshot.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {
namespace {

// Both texts must match the dialog's wording exactly, since the tests hand them to expectMessage
// as the expected message.
const char* wrongCurrent = "In order to change the password, you must first correctly enter the current password.";
const char* removal = "Are you sure you want to remove the password all together?";

// Each test fills PRE.Password, queues the expected messages and the script of dialog steps on ui,
// and only then calls run(). Results are read back from PRE, which is the session's own PREMP
// buffer and so the same record the dialog edits.
struct EmployeePassword : ::testing::Test {
    EmployeePassword()
    {
        s.setUi(ui);
        PRE.EmployeeID = 7;
    }
    // Returns the dialog's response, RequestCompleted or RequestCancelled. It can be called again
    // within a test, provided a new script is queued first; PRE keeps what the previous run left
    // in it.
    int run()
    {
        EditOVPassword(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Clipped so that a blank field compares equal to "" and a short value to its plain literal.
    std::string stored() { return clip(PRE.Password.view()); }
    bool opens(std::string_view typed) { return VerifyOverviewPassword(s, typed, PRE.Password.view()); }

    // The order matters: s refers into c and PRE into s, and members are initialized in the order
    // they are declared.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    PREMP& PRE = s.buffer<PREMP>();
};

TEST_F(EmployeePassword, StoredAsAMarkerOfItsHash)
{
    const std::string a = ProtectOverviewPassword(s, "Tess#26"), b = ProtectOverviewPassword(s, "Tess#26");
    EXPECT_TRUE(SecretStore::isMarker(a));
    EXPECT_EQ(a.size(), 10u);
    EXPECT_NE(a, b);                                          // salted, each kept on its own
    EXPECT_EQ(a.find("Tess"), std::string::npos);
    EXPECT_TRUE(VerifyOverviewPassword(s, "Tess#26", a));
    EXPECT_TRUE(VerifyOverviewPassword(s, "Tess#26   ", a));   // trailing blanks do not count
    EXPECT_FALSE(VerifyOverviewPassword(s, "tess#26", a));
    EXPECT_FALSE(VerifyOverviewPassword(s, "", a));
    // Blanks alone count as no password, so no marker is made. The empty result then opens for
    // empty input and for nothing else tried here.
    EXPECT_EQ(ProtectOverviewPassword(s, "   "), "");
    EXPECT_TRUE(VerifyOverviewPassword(s, "", ""));
    EXPECT_FALSE(VerifyOverviewPassword(s, "x", ""));
    // A password kept in the clear before the store: exact, letter case counts.
    EXPECT_TRUE(VerifyOverviewPassword(s, "oldpw", "oldpw     "));
    EXPECT_FALSE(VerifyOverviewPassword(s, "OLDPW", "oldpw"));

    // Forgetting a, with b as its replacement, drops only the secret behind a. Both were made from
    // the same password, so b still opening shows that each marker has its own entry.
    forgetReplacedOverviewPassword(s, a, b);
    EXPECT_FALSE(VerifyOverviewPassword(s, "Tess#26", a));
    EXPECT_TRUE(VerifyOverviewPassword(s, "Tess#26", b));
}

TEST_F(EmployeePassword, WithoutAPasswordOnlyANewOneCanBeTyped)
{
    // With PRE.Password blank there is nothing to verify, so the current password entry is
    // disabled and the new one is open from the start.
    ui.on("EditOVPassword")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Password");
            EXPECT_TRUE(w.control("?CURRENTPASSWORD").disabled);
            EXPECT_FALSE(w.control("?NEWPASSWORD").disabled);
        })
        .type("?NEWPASSWORD", "Ruby7")
        .check([](Window& w) {
            // Shown masked, and left out of what ditto repeats.
            EXPECT_EQ(snapshot(w).controls[w.control("?NEWPASSWORD").number - 1].shown, "*****");
            EXPECT_FALSE(w.editableValues().count("?NEWPASSWORD"));
        })
        .press("OK");
    EXPECT_EQ(run(), RequestCompleted);
    EXPECT_TRUE(SecretStore::isMarker(stored()));
    EXPECT_TRUE(opens("Ruby7"));
    // The script's log must not hold the typed password either, on any line.
    for (auto& line : ui.log)
        EXPECT_EQ(line.find("Ruby7"), std::string::npos) << line;
}

TEST_F(EmployeePassword, ClearTextPasswordIsReplacedByAMarkerWhenNextSet)
{
    // Assigned directly, without ProtectOverviewPassword, to stand for a record still holding
    // clear text.
    PRE.Password = "oldpw";
    ui.on("EditOVPassword")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?CURRENTPASSWORD").disabled);
            EXPECT_TRUE(w.control("?NEWPASSWORD").disabled);
        })
        .type("?CURRENTPASSWORD", "oldpw")
        .expectFocus("?NEWPASSWORD")
        .type("?NEWPASSWORD", "newpw")
        .press("OK");
    EXPECT_EQ(run(), RequestCompleted);
    // The field must hold neither the new password itself nor anything that the old one still
    // opens.
    EXPECT_NE(stored(), "newpw");
    EXPECT_TRUE(SecretStore::isMarker(stored()));
    EXPECT_TRUE(opens("newpw"));
    EXPECT_FALSE(opens("oldpw"));
}

TEST_F(EmployeePassword, WrongCurrentPasswordIsRefusedAndChangesNothing)
{
    PRE.Password = ProtectOverviewPassword(s, "Secret1");
    const std::string before = stored();
    s.AUDIBLEBEEPS = 1;
    ui.expectMessage("Invalid Password", wrongCurrent);
    ui.expectMessage("Invalid Password", wrongCurrent);
    // Two near misses: "secret1" differs only in case, "Secret" is one character short. Each
    // brings the message and one beep, hence two of both. The new password entry stays disabled,
    // so the final OK completes without asking about removal and leaves the marker as it was.
    ui.on("EditOVPassword")
        .type("?CURRENTPASSWORD", "secret1")      // letter case counts
        .expectFocus("?CURRENTPASSWORD")
        .type("?CURRENTPASSWORD", "Secret")
        .check([](Window& w) { EXPECT_TRUE(w.control("?NEWPASSWORD").disabled); })
        .press("OK");
    EXPECT_EQ(run(), RequestCompleted);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(ui.messages[0].icon, Icon::Exclamation);
}

TEST_F(EmployeePassword, RemovalIsAskedAndNoKeepsTheDialogOpen)
{
    PRE.Password = ProtectOverviewPassword(s, "Secret1");
    const std::string before = stored();
    // Answers are used in order: button 2 declines, so the first OK leaves the dialog open and the
    // marker unchanged; button 1 accepts on the second OK and blanks the field.
    ui.expectMessage("Confirm Password Removal", removal, 2);
    ui.expectMessage("Confirm Password Removal", removal, 1);
    ui.on("EditOVPassword")
        .type("?CURRENTPASSWORD", "Secret1")
        .press("OK")
        .check([&](Window&) { EXPECT_EQ(stored(), before); })
        .press("OK");
    EXPECT_EQ(run(), RequestCompleted);
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(ui.messages[0].icon, Icon::Question);
    // The default is the declining button, so accepting the default does not remove the password.
    EXPECT_EQ(ui.messages[0].defaultButton, 2);

    // No password and nothing typed: the same question, and the password stays blank.
    ui.expectMessage("Confirm Password Removal", removal, 1);
    ui.on("EditOVPassword").press("OK");
    EXPECT_EQ(run(), RequestCompleted);
    EXPECT_EQ(stored(), "");
}

TEST_F(EmployeePassword, CancelChangesNothing)
{
    PRE.Password = "oldpw";
    // Both entries are valid here, so only Cancel keeps "other" from being stored.
    ui.on("EditOVPassword").type("?CURRENTPASSWORD", "oldpw").type("?NEWPASSWORD", "other").press("Cancel");
    EXPECT_EQ(run(), RequestCancelled);
    // Verifying the clear text password does not convert it to a marker; that waits until a new
    // one is set.
    EXPECT_EQ(stored(), "oldpw");
}

} // namespace
} // namespace tespr
