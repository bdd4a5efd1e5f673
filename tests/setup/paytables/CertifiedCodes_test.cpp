// The certified codes list and form over a test company: rights, the delete question, the rate shorthand
// and the activity log.
#include <gtest/gtest.h>

#include "platform/runtime/IniFile.h"
#include "platform/window/FieldCase.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/Crafts.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesdata/USERLOG.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

// Tests the certified codes list and its form by playing scripted visits and then reading the code
// and activity log tables. run() takes either procedure; the form works on the record in the
// session's buffer, so a change has to be preceded by a read into that buffer or follow a run that
// left the row there. code() and log() look at the stored result afterwards. Messages and popup
// answers are queued before run(), because the window is finished when it returns.
struct CertifiedCodes : ::testing::Test {
    CertifiedCodes()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        payrollGlobals(s).LOGUSERACTIVITY = 2;
        c.add(PRCERT{.CertifiedID = "CARP", .Description = "Carpenter", .REGULARRATE = 30, .OVERTIMERATE = 45});
        c.add(PRCERT{.CertifiedID = "LAB", .Description = "Laborer", .REGULARRATE = 20});
    }
    void user(Byte right) { c.add(USERFILE{.USERID = "JQ", .ChangeCertCodes = right}); }
    int run(void (*procedure)(Session&), int request = 0)
    {
        s.GLOBALREQUEST = request;
        procedure(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    std::optional<PRCERT> code(const std::string& id)
    {
        // Reads through an alias and returns a copy of the row, leaving the session's own buffer
        // for the form to work on. A non-zero result from get means the key was not read and gives
        // an empty optional.
        Alias<PRCERT> a(s);
        a.CertifiedID = id;
        if (get(a, PRC::KEYCERTIFIEDID))
            return std::nullopt;
        return static_cast<PRCERT&>(a);
    }
    std::vector<std::string> log()
    {
        std::vector<std::string> out;
        for (auto& r : walk<USERLOG>(s, USL::KEYRECORDID))
            out.push_back(r.Area.str() + ": " + r.Activity.str());
        return out;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

using Lines = std::vector<std::string>;

TEST_F(CertifiedCodes, UserWithoutTheRightIsRefusedChangesButCanPick)
{
    user(0);
    // The list is opened afresh for each button, so one refusal can't hide the next.
    for (const char* button : {"&Add", "&Change", "&Delete"}) {
        ui.on("BrowsePRCert").pick("LAB").press(button).press("Close");
        ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to the "
                                          "Certified Craft Code Dictionary.");
        EXPECT_EQ(run(BrowsePRCert), RequestCompleted);
    }
    EXPECT_EQ(c.count<PRCERT>(), 2);

    ui.on("BrowsePRCert").pick("LAB").press("&Select");
    EXPECT_EQ(run(BrowsePRCert, SelectRecord), RequestCompleted);
    EXPECT_EQ(s.buffer<PRCERT>().Description, "Laborer");
    ui.on("BrowsePRCert").press("Close");
    // Closing the picker without a choice counts as cancelled, while closing the plain list above
    // counts as completed.
    EXPECT_EQ(run(BrowsePRCert, SelectRecord), RequestCancelled);
}

TEST_F(CertifiedCodes, DeleteAsksAndLogsOnlyWhatItDeleted)
{
    user(1);
    ui.on("BrowsePRCert").pick("LAB").press("&Delete").pick("CARP").press("&Delete").press("Close");
    // The third argument is the button that answers the question: 2 keeps LAB, 1 lets CARP go. The
    // answers are queued in the order of the two deletes.
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    run(BrowsePRCert);
    EXPECT_TRUE(code("LAB"));
    EXPECT_FALSE(code("CARP"));
    EXPECT_EQ(log(), (Lines{"PR Certified Codes: Deleted Certified Code (CARP) Carpenter"}));
}

TEST_F(CertifiedCodes, RateShorthandIsATenthOfAMultipleOfTheRegularRate)
{
    struct Case {
        const char* typed;
        double stored;
    };
    // With a regular rate of 18, typing 0.5 stands for five times the rate, 18 * 0.5 * 10 = 90,
    // and .15 for one and a half times, 18 * .15 * 10 = 27. The entries 1, 0.01 and 25 lie outside
    // the shorthand and are stored as typed.
    for (auto [typed, stored] : {Case{"0.5", 90.0}, {".15", 27.0}, {"1", 1.0}, {"0.01", 0.01}, {"25", 25.0}}) {
        // The row is read again on each pass because the pass before has changed it.
        s.buffer<PRCERT>().CertifiedID = "LAB";
        ASSERT_EQ(get(s, PRC::KEYCERTIFIEDID), err::None);
        ui.on("UpdatePRCert")
            .type("?PRC:REGULARRATE", "18")
            .type("?PRC:OVERTIMERATE", typed)
            .press("&OK");
        EXPECT_EQ(run(UpdatePRCert, ChangeRecord), RequestCompleted) << typed;
        EXPECT_DOUBLE_EQ(code("LAB")->OVERTIMERATE, stored) << typed;
    }
}

TEST_F(CertifiedCodes, RegularRateFillsOnlyEmptyRatesEvenWithPremiumUntracked)
{
    ui.on("UpdatePRCert")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Certified Code  (New)");
            // The premium field is disabled here, yet the premium rate is still filled in below.
            EXPECT_TRUE(w.control("?PRC:PREMIUMRATE").disabled);
        })
        .type("?PRC:CertifiedID", "ELEC")
        .type("?PRC:Description", "Electrician")
        .type("?PRC:REGULARRATE", "20")
        .press("&OK");
    EXPECT_EQ(run(UpdatePRCert, InsertRecord), RequestCompleted);
    auto elec = code("ELEC");
    ASSERT_TRUE(elec);
    // A regular rate of 20 fills the empty overtime rate with 20 * 1.5 = 30 and the empty premium
    // rate with 20 * 2 = 40.
    EXPECT_DOUBLE_EQ(elec->OVERTIMERATE, 30.0);
    EXPECT_DOUBLE_EQ(elec->PREMIUMRATE, 40.0);

    ui.on("UpdatePRCert")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Changing a Certified Code  (Electrician)"); })
        .type("?PRC:REGULARRATE", "22")
        .press("&OK");
    // No read is needed before this change: the buffer still holds ELEC from the insert. The new
    // rate of 22 leaves 30 and 40 alone, since neither is empty any more.
    EXPECT_EQ(run(UpdatePRCert, ChangeRecord), RequestCompleted);
    elec = code("ELEC");
    EXPECT_DOUBLE_EQ(elec->REGULARRATE, 22.0);
    EXPECT_DOUBLE_EQ(elec->OVERTIMERATE, 30.0);
    EXPECT_DOUBLE_EQ(elec->PREMIUMRATE, 40.0);
    EXPECT_EQ(log(), (Lines{"PR Certified Codes: Added Certified Code (ELEC) Electrician",
                            "PR Certified Codes: Changed Certified Code (ELEC) Electrician"}));
}

TEST_F(CertifiedCodes, UnchangedCodeWritesNoLogRow)
{
    s.buffer<PRCERT>().CertifiedID = "CARP";
    ASSERT_EQ(get(s, PRC::KEYCERTIFIEDID), err::None);
    ui.on("UpdatePRCert").press("&OK");
    // OK on an untouched form still answers completed; the missing log row is the sole sign that
    // nothing was changed.
    EXPECT_EQ(run(UpdatePRCert, ChangeRecord), RequestCompleted);
    EXPECT_TRUE(log().empty());
}

TEST_F(CertifiedCodes, DescriptionTakesTheLetterCaseChosenForIt)
{
    // Gives the remembered case an ini file inside the test company's folder; it must be in place
    // before rememberCase writes to it.
    windowSettings(s).ini = std::make_shared<IniManager>(c.folder() / "tespr.INI");
    rememberCase(s, "PRC:Description", "UPR");
    ui.on("UpdatePRCert")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRC:Description").textCase, Case::Upper); })
        .click("?PRC:Description", Key::MouseLeft, Modifiers{.ctrl = true})
        .check([](Window& w) { EXPECT_EQ(w.control("?PRC:Description").textCase, Case::Capitalise); })
        .press("Cancel");
    // Answers the popup that the Ctrl click opens; the second entry is the capitalised case.
    ui.answerPopup(2);
    run(UpdatePRCert, InsertRecord);
    // The choice is remembered although the form was cancelled, so it doesn't depend on saving a
    // record.
    EXPECT_EQ(rememberedCase(s, "PRC:Description"), "CAP");
}

} // namespace
} // namespace tespr
