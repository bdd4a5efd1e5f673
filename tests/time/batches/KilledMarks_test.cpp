// Marks a killed process left: a batch's in-use mark and a clerk's posting activity are no one's once the
// session that set them died, and the next session that meets them clears them without a question.
#include "app/host/tespr.h"
#include "suite/posting/Posting.h"
#include "time/batches/BatchInUse.h"
#include "tests/support/ChildProcess.h"
#include "tests/time/batches/BatchFixture.h"

namespace tespr {
namespace {

using KilledMarks = BatchFixture;

TEST_F(KilledMarks, ABatchMarkOfAKilledClerkGoesWithoutAQuestion)
{
    addBatch(1, 10);
    addBatch(2, 20);
    logIn("BOB");   // still signed in: only the process is gone
    const bool killed = testing::killedWhenReady([&](const std::function<void()>& ready) {
        ScriptUi bobUi;
        auto bob = otherClerk("BOB", bobUi);
        Session& b = bob->session();
        for (UShort id : {UShort(1), UShort(2)}) {
            highlight(id, &b);
            ToggleBatchTag(b, {});
        }
        ready();
    });
    ASSERT_TRUE(killed);
    ASSERT_EQ(mark(1), "BOB");
    ASSERT_EQ(mark(2), "BOB");

    // Tagging meets the first, the delete's check the second: neither asks, and both are free after.
    highlight(1);
    ToggleBatchTag(s, window.link());
    EXPECT_EQ(mark(1), "JQ");
    EXPECT_TRUE(batchTagged(s, 1));
    highlight(2);
    EXPECT_TRUE(WarnBatchInUse(s));
    EXPECT_EQ(mark(2), "");
    ui.done();
}

TEST_F(KilledMarks, APostingActivityOfAKilledRunIsClearedWhenTheNextClerkSignsOn)
{
    logIn("BOB");
    const bool killed = testing::killedWhenReady([&](const std::function<void()>& ready) {
        ScriptUi bobUi;
        auto bob = otherClerk("BOB", bobUi);
        bob->session().currentFolder = c.folder();
        if (markPosting(bob->session(), postingTimesheetsActivity).started)
            ready();
    });
    ASSERT_TRUE(killed);
    const auto activity = [&](const char* user) {
        Alias<NETUSER> n(s);
        n.UserID = user;
        n.CompanyID = "01";
        EXPECT_EQ(get(n, NET::KEYUSERCOMPANY), err::None);
        return clip(n.Activity.view());
    };
    ASSERT_EQ(activity("BOB"), postingTimesheetsActivity);
    s.currentFolder = c.folder();

    EXPECT_EQ(signOnUser(s), 0);
    EXPECT_EQ(activity("BOB"), "");

    // A live run's activity stands through another clerk's sign-on.
    ScriptUi annUi;
    logIn("ANN");
    auto ann = otherClerk("ANN", annUi);
    ann->session().currentFolder = c.folder();
    s.currentFolder = c.folder();
    ASSERT_FALSE(markPosting(ann->session(), postingTimesheetsActivity).busy);
    EXPECT_EQ(signOnUser(s), 0);
    EXPECT_EQ(activity("ANN"), postingTimesheetsActivity);
    releasePosting(ann->session());
}

} // namespace
} // namespace tespr
