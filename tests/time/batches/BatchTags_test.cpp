// Tagging batches in the processing window, the in-use marks tagging sets and clears, and which batches
// the list shows.
#include "tests/time/batches/BatchFixture.h"

namespace tespr {
namespace {

using BatchTags = BatchFixture;

// Tag state lives in two places, the INUSE mark stored on the batch row and the session's TAGQUE,
// and a toggle has to change both together. The second call sees batch 1 already tagged and
// therefore undoes the first.
TEST_F(BatchTags, TaggingMarksTheBatchAndUntaggingFreesIt)
{
    addBatch(1, 10);
    highlight(1);
    ToggleBatchTag(s, window.link());
    EXPECT_EQ(mark(1), "JQ");
    EXPECT_EQ(tags(), (std::vector<std::uint32_t>{1}));
    ToggleBatchTag(s, window.link());
    EXPECT_EQ(mark(1), "");
    EXPECT_TRUE(tags().empty());
    EXPECT_EQ(window.refreshBatches, 2);
}

TEST_F(BatchTags, AnotherUsersMarkIsAskedAboutOnlyWhileThatUserIsLoggedIn)
{
    struct Case {
        bool holderLoggedIn;
        int answer;   // 1 Cancel, 2 Proceed; 0 no question
        const char* markAfter;
        bool tagged;
    };
    // BOB's mark is on the batch in all three cases, and the NETUSER row decides whether JQ is
    // asked. Without it JQ takes the batch over silently; with it, answer 1 leaves BOB's mark and
    // no tag, and answer 2 puts JQ's mark in its place.
    for (const Case k : {Case{false, 0, "JQ", true}, Case{true, 1, "BOB", false}, Case{true, 2, "JQ", true}}) {
        SCOPED_TRACE(::testing::Message() << k.holderLoggedIn << k.answer);
        // A company per case keeps BOB's login row and the mark left by one case out of the next.
        TestCompany fresh;
        RacingUi u;
        Session& x = fresh.session();
        x.setUi(u);
        x.USERID = "JQ";
        x.COMPANYID = "01";
        fresh.add(PRBATCH{.BatchID = 1, .UserID = "BOB", .INUSE = "BOB", .SortID = 10});
        LiveMarks bob;
        bob.hold(fresh.folder(), 1, "BOB");
        if (k.holderLoggedIn)
            fresh.add(NETUSER{.UserID = "BOB", .CompanyID = "01"});
        if (k.answer)
            u.expectMessage("Batch In Use", inUseText("BOB"), k.answer);
        x.buffer<PRBATCH>().BatchID = 1;
        get(x, PRB::KEYBATCHID);
        ToggleBatchTag(x, {});
        u.done();
        Alias<PRBATCH> a(x);
        a.BatchID = 1;
        get(a, PRB::KEYBATCHID);
        EXPECT_EQ(clip(a.INUSE.view()), k.markAfter);
        EXPECT_EQ(batchTagged(x, 1), k.tagged);
        // The fixture's destructor empties the queue of its own session only, so a test that tags
        // through another session clears that queue itself.
        postingGlobals(x).TAGQUE.clear();
    }
}

TEST_F(BatchTags, AnotherUsersSecureBatchIsNeitherTaggedNorUntagged)
{
    // BOB has no login row here, yet JQ is still refused: for a secure batch of another user the
    // owner decides, and there is no Proceed.
    addBatch(1, 10, "BOB", 1, "BOB");
    highlight(1);
    ui.expectMessage("Unable to Tag Batch", "This batch can only be tagged by user BOB.");
    ToggleBatchTag(s, window.link());
    ui.done();
    EXPECT_EQ(mark(1), "BOB");
    EXPECT_TRUE(tags().empty());
}

// The mark is written over the row as it was read: a clerk who took the batch while this one was asked
// about it is asked about in turn, and is not overwritten unseen.
TEST_F(BatchTags, ABatchTakenWhileTheQuestionWasOpenIsAskedAboutAgain)
{
    addBatch(1, 10, "JQ", 0, "CAT");
    logIn("CAT");
    logIn("ANN");
    ScriptUi annUi;
    auto ann = otherClerk("ANN", annUi);
    highlight(1);
    // Runs while JQ's first question is open. ANN proceeds over CAT's mark, so JQ's own Proceed no
    // longer matches the row as it was read, and a second question names ANN. Cancelling that one
    // leaves ANN's mark in place.
    ui.atNextQuestion = [&] {
        highlight(1, &ann->session());
        ToggleBatchTag(ann->session(), {});   // CAT is not asked about by the Ui of ANN's script: ANN proceeds
    };
    annUi.expectMessage("Batch In Use", inUseText("CAT"), 2);
    ui.expectMessage("Batch In Use", inUseText("CAT"), 2);
    ui.expectMessage("Batch In Use", inUseText("ANN"), 1);
    ToggleBatchTag(s, window.link());
    ui.done();
    annUi.done();
    EXPECT_EQ(mark(1), "ANN");
    EXPECT_TRUE(tags().empty());
    EXPECT_TRUE(batchTagged(ann->session(), 1));
    postingGlobals(ann->session()).TAGQUE.clear();
}

TEST_F(BatchTags, TagAllRefusesWhileAnotherUserHoldsAListedUntaggedBatch)
{
    addBatch(1, 10);
    addBatch(2, 20, "JQ", 0, "BOB");
    highlight(1);
    ui.expectMessage("Cannot Tag All", "At least one Timesheet Batch is currently |in use by another user");
    TagAllBatches(s, window.link());
    ui.done();
    EXPECT_TRUE(tags().empty());
    // Batch 1 was free, so its empty mark shows that the refusal comes before anything is marked.
    EXPECT_EQ(mark(1), "");
    EXPECT_EQ(mark(2), "BOB");

    // Once this user has tagged it (over the mark), it no longer blocks Tag All.
    tags() = {2};
    TagAllBatches(s, window.link());
    EXPECT_EQ(tags(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(mark(1), "JQ");
}

TEST_F(BatchTags, TagAllLeavesOutOtherUsersSecureBatches)
{
    // The sort order 3, 1, 2 differs from the numbers on purpose: the expected queue {2, 3} is in
    // batch number order, not list order.
    addBatch(3, 10);
    addBatch(1, 20, "BOB", 2);
    addBatch(2, 30, "BOB", 0);
    highlight(3);
    TagAllBatches(s, window.link());
    EXPECT_EQ(tags(), (std::vector<std::uint32_t>{2, 3}));
    EXPECT_EQ(mark(1), "");
    EXPECT_EQ(mark(2), "JQ");
    EXPECT_EQ(mark(3), "JQ");
    // Tag All goes through the other batches as well, but the highlighted one must be back in the
    // buffer afterwards.
    EXPECT_EQ(s.buffer<PRBATCH>().BatchID, 3);
}

TEST_F(BatchTags, UntagAllAndClosingReleaseOnlyThisUsersMarks)
{
    addBatch(1, 10);
    addBatch(2, 20);
    highlight(1);
    TagAllBatches(s, window.link());
    // Another clerk took batch 2 over meanwhile.
    Alias<PRBATCH> b(s);
    // Batch 2 stays in TAGQUE while its stored mark becomes BOB's, so the release has to compare
    // the mark with the user and not trust the queue alone.
    b.BatchID = 2;
    get(b, PRB::KEYBATCHID);
    b.INUSE = "BOB";
    put(b);
    UntagAllBatches(s, window.link());
    EXPECT_EQ(mark(1), "");
    EXPECT_EQ(mark(2), "BOB");
    EXPECT_TRUE(tags().empty());
}

TEST_F(BatchTags, ReverseTagsSetsNoMarks)
{
    addBatch(1, 10);
    addBatch(2, 20);
    addBatch(3, 30);
    tags() = {2};
    ReverseBatchTags(s, window.link());
    EXPECT_EQ(tags(), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(mark(1) + mark(2) + mark(3), "");
}

TEST_F(BatchTags, ShowTagsCyclesThroughTaggedUntaggedAndAll)
{
    addBatch(1, 10);
    addBatch(2, 20);
    tags() = {2};
    struct Step {
        const char* text;
        bool oneListed, twoListed;
    };
    for (const Step step : {Step{"Showing Tagged", false, true}, Step{"Showing UnTagged", true, false},
                            Step{"Show All", true, true}}) {
        EXPECT_EQ(CycleShowTags(s, window.link()), step.text);
        highlight(1);
        // batchListed judges the batch in the PRBATCH buffer, so each batch is highlighted before
        // it is asked about.
        EXPECT_EQ(batchListed(s), step.oneListed) << step.text;
        highlight(2);
        EXPECT_EQ(batchListed(s), step.twoListed) << step.text;
    }
    EXPECT_EQ(window.refreshBatches, 3);
}

} // namespace
} // namespace tespr
