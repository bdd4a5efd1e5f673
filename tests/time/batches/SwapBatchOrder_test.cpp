// Reordering the batch list with the four move buttons, and a failed step of the reorder undoing it all.
#include "tests/time/batches/BatchFixture.h"

#include <tuple>

namespace tespr {
namespace {

struct SwapBatchOrderTest : BatchFixture {
    SwapBatchOrderTest()
    {
        addBatch(1, 10);
        addBatch(2, 20);
        addBatch(3, 30);
    }
    // Batch numbers in list order.
    std::vector<UShort> order()
    {
        std::vector<UShort> ids;
        for (auto& b : walk<PRBATCH>(s, PRB::KeySortID))
            ids.push_back(b.BatchID);
        return ids;
    }
    std::vector<ULong> positions() { return {stored(1).SortID, stored(2).SortID, stored(3).SortID}; }
    std::string swapError(const char* stage, ULong sortId, const std::string& error)
    {
        return "Record swap error: \r" + error + "\rPRBatch, PRB:KeySortID\rKey Field PRB:SortID = " +
               std::to_string(sortId) + "\rSection = " + stage + "\r";
    }
};

TEST_F(SwapBatchOrderTest, MovesExchangeOrShiftPositionsAndChangeNothingAtTheEnds)
{
    struct Case {
        UShort batch;
        BatchMove move;
        std::vector<ULong> positions;   // of batches 1, 2, 3 after
    };
    const Case cases[] = {
        {3, BatchMove::ToTop, {20, 30, 10}},
        {1, BatchMove::ToBottom, {30, 10, 20}},
        {1, BatchMove::DownOne, {20, 10, 30}},
        {2, BatchMove::UpOne, {20, 10, 30}},
        {1, BatchMove::UpOne, {10, 20, 30}},     // up at the top
        {3, BatchMove::DownOne, {10, 20, 30}},   // down at the bottom
        {1, BatchMove::ToTop, {10, 20, 30}},
        {3, BatchMove::ToBottom, {10, 20, 30}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "batch " << k.batch << " move " << int(k.move));
        for (UShort id : {1, 2, 3}) {
            Alias<PRBATCH> a(s);
            a.BatchID = id;
            get(a, PRB::KEYBATCHID);
            a.SortID = id * 10;
            put(a);
        }
        highlight(k.batch);
        const int reloads = window.refreshBatches;
        SwapBatchOrder(s, k.move, window.link());
        EXPECT_EQ(positions(), k.positions);
        EXPECT_EQ(s.buffer<PRBATCH>().BatchID, k.batch);   // the moved batch stays highlighted
        EXPECT_EQ(window.refreshBatches, reloads + 1);
    }
    EXPECT_TRUE(ui.messages.empty());
}

// Batches sharing a position (written without one) take positions of their own in list order first, so
// every move ends, and moves the batch the clerk highlighted.
TEST_F(SwapBatchOrderTest, BatchesSharingAPositionAreNumberedApartFirst)
{
    for (auto [move, batch, wanted] : {std::tuple{BatchMove::ToTop, UShort(3), std::vector<UShort>{3, 1, 2}},
                                       std::tuple{BatchMove::ToBottom, UShort(1), std::vector<UShort>{2, 3, 1}},
                                       std::tuple{BatchMove::DownOne, UShort(2), std::vector<UShort>{1, 3, 2}}}) {
        for (UShort id : {1, 2, 3}) {
            Alias<PRBATCH> a(s);
            a.BatchID = id;
            get(a, PRB::KEYBATCHID);
            a.SortID = 0;
            put(a);
        }
        highlight(batch);
        SwapBatchOrder(s, move, window.link());
        EXPECT_EQ(s.buffer<PRBATCH>().BatchID, batch);
        EXPECT_EQ(order(), wanted);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SwapBatchOrderTest, AFailedFinalMoveRollsTheWholeReorderBack)
{
    sql("CREATE TRIGGER refuse BEFORE UPDATE ON \"PRBATCH\" WHEN NEW.SortID = 10 AND OLD.SortID > 30 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    highlight(2);
    ui.expectMessage("Error!", swapError("Final Move", 10, "File System Error"));
    SwapBatchOrder(s, BatchMove::UpOne, window.link());
    ui.done();
    EXPECT_EQ(order(), (std::vector<UShort>{1, 2, 3}));
    EXPECT_EQ(positions(), (std::vector<ULong>{10, 20, 30}));
    EXPECT_EQ(window.refreshBatches, 1);   // the list is reloaded all the same
}

// A swap-out refused because the row would duplicate another key than the order's is told apart (NKD),
// and the list is not reloaded.
TEST_F(SwapBatchOrderTest, ARefusedSwapOutNamesTheOtherKeyAndStops)
{
    sql("DROP INDEX \"PRBATCH_KEYBATCHID\"; UPDATE \"PRBATCH\" SET BatchID = 1 WHERE BatchID = 3; "
        "CREATE TRIGGER refuse BEFORE UPDATE ON \"PRBATCH\" WHEN NEW.SortID > 30 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    s.buffer<PRBATCH>() = stored(2);
    s.buffer<PRBATCH>().SortID = 30;   // the twin of batch 1, last in the order
    ui.expectMessage("Error!", swapError("Put Swap Out (NKD)", 31, "Creates Duplicate Key"));
    SwapBatchOrder(s, BatchMove::UpOne, window.link());
    ui.done();
    EXPECT_EQ(order(), (std::vector<UShort>{1, 2, 1}));
    EXPECT_EQ(window.refreshBatches, 0);
}

TEST_F(SwapBatchOrderTest, ARefusedSwapOutOfAnyOtherKindIsToldByItsStage)
{
    sql("CREATE TRIGGER refuse BEFORE UPDATE ON \"PRBATCH\" WHEN NEW.SortID > 30 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    highlight(1);
    ui.expectMessage("Error!", swapError("Put Swap Out", 31, "File System Error"));
    SwapBatchOrder(s, BatchMove::DownOne, window.link());
    ui.done();
    EXPECT_EQ(positions(), (std::vector<ULong>{10, 20, 30}));
    EXPECT_EQ(window.refreshBatches, 0);
}

TEST_F(SwapBatchOrderTest, AMoveWhileAnotherClerkReordersIsGivenUp)
{
    ScriptUi otherUi;
    auto other = otherClerk("BOB", otherUi);
    Transaction reordering(*other->session().database());
    ASSERT_EQ(reordering.begin({schemaOf<PRBATCH>().table}), err::None);
    highlight(1);
    ui.expectMessage("Error!", swapError("Begin Transaction", 10, err::text(err::FileLocked)));
    SwapBatchOrder(s, BatchMove::DownOne, window.link());
    ui.done();
    reordering.rollback();
    EXPECT_EQ(positions(), (std::vector<ULong>{10, 20, 30}));
    EXPECT_EQ(window.refreshBatches, 0);
}

} // namespace
} // namespace tespr
