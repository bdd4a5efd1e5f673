// Moves the highlighted batch up or down the batch list's order (PRB:SortID) by swapping positions inside
// one short transaction on PRBATCH: the batch steps out to a free position above the last one, the batches
// it passes shift one place towards its old position, and it takes the place left free.
#include <utility>
#include <vector>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "time/batches/BatchWork.h"

#include "suite/tesdata/PRBATCH.h"

namespace tespr {

namespace {

class SortOrderMover {
public:
    SortOrderMover(Session& s, BatchMove move) : s_(s), a_(s), move_(move) {}

    // The next batch in the order for a move down, the previous one for a move up, from the place the
    // key is set to; false (out of range) when there is none.
    bool neighbour()
    {
        const bool down = move_ == BatchMove::DownOne || move_ == BatchMove::ToBottom;
        outOfRange = (down ? next(a_) : previous(a_)) != err::None;
        return !outOfRange;
    }
    // Sets the key at a position and reads the neighbour: the batch at it when there is one.
    bool positionAt(ULong sortId)
    {
        clear(a_, ClearTo::Lowest);
        a_.SortID = sortId;
        setAt(a_, PRB::KeySortID);
        return neighbour();
    }
    bool fetchAt(ULong sortId)
    {
        clear(a_, ClearTo::Lowest);
        a_.SortID = sortId;
        outOfRange = get(a_, PRB::KeySortID) != err::None;
        return !outOfRange;
    }
    // Saves the batch in hand at a new position; false (the error shown) when the save failed.
    bool moveTo(ULong sortId, const std::string& stage, bool nkdStage = false)
    {
        a_.SortID = sortId;
        const int rc = put(a_);
        if (rc == err::None)
            return true;
        const bool otherKey = rc == err::DuplicateKey && !equalNoCase(duplicateKeyName(s_), "KeySortID");
        report(nkdStage && otherKey ? stage + " (NKD)" : stage);
        return false;
    }
    void report(const std::string& stage)
    {
        if (errorCode(s_) != err::None)
            report(stage, errorText(s_));
    }
    void report(const std::string& stage, const std::string& error)
    {
        doNotCommit = true;
        const std::string text = "Record swap error: \r" + error + "\r" + "PRBatch, PRB:KeySortID\r" +
                                 "Key Field PRB:SortID = " + std::to_string(a_.SortID) + "\r" + "Section = " + stage +
                                 "\r";
        message(s_, text, "Error!", Icon::None);
    }
    ULong sortId() const { return a_.SortID; }
    void holdAt(ULong sortId) { a_.SortID = sortId; }
    bool single() const { return move_ == BatchMove::UpOne || move_ == BatchMove::DownOne; }

    bool outOfRange = false;
    bool doNotCommit = false;

private:
    Session& s_;
    Alias<PRBATCH> a_;
    BatchMove move_;
};

// Batches that share a position (rows written before positions were kept, or by another program) get
// positions of their own first, in the order the list shows them; the moves below rely on them being
// distinct. Answers the highlighted batch's position afterwards.
ULong distinctPositions(Session& s, UShort highlighted, ULong position)
{
    std::vector<std::pair<UShort, ULong>> order;
    bool shared = false;
    for (auto& b : walk<PRBATCH>(s, PRB::KeySortID)) {
        shared = shared || (!order.empty() && order.back().second == b.SortID);
        order.emplace_back(b.BatchID, b.SortID);
    }
    if (!shared)
        return position;
    Alias<PRBATCH> a(s);
    ULong next = 0;
    for (auto [batch, sortId] : order) {
        ++next;
        if (batch == highlighted)
            position = next;
        if (sortId == next)
            continue;
        a.BatchID = batch;
        if (get(a, PRB::KEYBATCHID) != err::None)
            continue;
        a.SortID = next;
        put(a);
    }
    return position;
}

} // namespace

void SwapBatchOrder(Session& s, BatchMove move, const BatchWindowLink& window)
{
    auto& PRB = s.buffer<PRBATCH>();
    SortOrderMover m(s, move);
    ULong orig = PRB.SortID;
    ULong target = orig;

    Transaction t(*s.database());
    if (int rc = t.begin({schemaOf<PRBATCH>().table}, std::chrono::seconds(1)); rc != err::None) {
        // Another clerk is reordering: this move is given up rather than made without its transaction.
        m.holdAt(orig);
        m.report("Begin Transaction", err::text(rc));
        return;
    }
    orig = target = distinctPositions(s, PRB.BatchID, orig);
    bool settled = true;   // step 12 follows unless the batch could not step out
    do {
        if (!m.positionAt(orig)) {
            settled = false;
            break;
        }
        target = m.sortId();
        Alias<PRBATCH> lastOne(s);
        clear(lastOne, ClearTo::Highest);
        if (last(lastOne, PRB::KeySortID) != err::None)
            break;
        const ULong swap = lastOne.SortID + 1;
        m.fetchAt(orig);
        if (!m.moveTo(swap, "Put Swap Out", true)) {
            settled = false;
            break;
        }
        m.positionAt(orig);
        while (!m.outOfRange) {
            if (m.sortId() == swap)
                break;
            target = m.sortId();
            if (!m.moveTo(orig, "Shift Stage") || m.single())
                break;
            orig = target;
            m.positionAt(orig);
        }
        if (m.sortId() != swap || m.outOfRange) {
            if (!m.fetchAt(swap))
                m.report("Prepare for Final Move");
        }
        m.moveTo(target, "Final Move");
    } while (false);

    if (m.doNotCommit)
        t.rollback();
    else
        t.commit();
    if (!settled)
        return;
    clear(On<PRBATCH>(s), ClearTo::Lowest);
    PRB.SortID = target;
    get(s, PRB::KeySortID);
    if (window.refreshBatches)
        window.refreshBatches();
}

} // namespace tespr
