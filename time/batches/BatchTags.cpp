// The batch tags of the processing window and the in-use marks that go with them: toggle, tag all,
// untag all, reverse, and which batches the list shows. TAGQUE is kept ascending.
#include <algorithm>
#include <set>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/posting/Posting.h"
#include "time/batches/BatchMarks.h"
#include "time/batches/BatchWork.h"
#include "time/batches/Batches.h"

namespace tespr {

namespace {

constexpr const char* tagSavingBatch = " Saving PRBatch";
// How often a mark is tested again when other clerks keep rewriting the row; then the command gives up.
constexpr int tagMarkTries = 5;

std::vector<std::uint32_t>& tagQueueOf(Session& s) { return postingGlobals(s).TAGQUE; }

void addTag(Session& s, std::uint32_t id)
{
    auto& q = tagQueueOf(s);
    auto at = std::lower_bound(q.begin(), q.end(), id);
    if (at == q.end() || *at != id)
        q.insert(at, id);
}

void removeTag(Session& s, std::uint32_t id)
{
    auto& q = tagQueueOf(s);
    auto at = std::lower_bound(q.begin(), q.end(), id);
    if (at != q.end() && *at == id)
        q.erase(at);
}

std::vector<std::uint16_t> batchesInListOrder(Session& s)
{
    std::vector<std::uint16_t> ids;
    for (auto& b : walk<PRBATCH>(s, PRB::KeySortID))
        ids.push_back(b.BatchID);
    return ids;
}

void tellWindow(const std::function<void()>& f)
{
    if (f)
        f();
}

void refuseTagOfSecureBatch(Session& s, const PRBATCH& b)
{
    message(s, "This batch can only be tagged by user " + clip(b.UserID.view()) + ".", "Unable to Tag Batch",
            Icon::Information);
}

} // namespace

bool batchTagged(Session& s, std::uint32_t batchId)
{
    return std::binary_search(tagQueueOf(s).begin(), tagQueueOf(s).end(), batchId);
}

bool batchListed(Session& s)
{
    const int mode = batchModule(s).ShowTagsMode;
    if (mode == 0)
        return true;
    const bool tagged = batchTagged(s, s.buffer<PRBATCH>().BatchID);
    return mode == 1 ? tagged : !tagged;
}

void ToggleBatchTag(Session& s, const BatchWindowLink& window)
{
    auto& PRB = s.buffer<PRBATCH>();
    const std::uint16_t id = PRB.BatchID;
    std::string acceptedHolder;   // the holder the user chose to proceed over
    for (int tries = 0; tries < tagMarkTries; ++tries) {
        if (!readBatch(s, id)) {
            tellWindow(window.refreshBatches);   // deleted by another clerk meanwhile
            return;
        }
        if (secureBatchOfOther(s, PRB)) {
            refuseTagOfSecureBatch(s, PRB);
            return;
        }
        const bool tagging = !batchTagged(s, id);
        std::string mark;
        if (tagging) {
            const std::string holder = clip(PRB.INUSE.view());
            if (heldByOther(s, PRB) && holder != acceptedHolder && loggedIn(s, holder)) {
                if (!proceedOverMark(s, inUseByUserText(PRB)))
                    return;
                acceptedHolder = holder;
            }
            mark = s.USERID;
        } else if (heldByOther(s, PRB)) {
            // Another clerk's mark is theirs to clear: untagging leaves it.
            mark = PRB.INUSE.str();
        }
        MarkWrite written = MarkWrite::Written;
        if (clip(mark) != clip(PRB.INUSE.view()))
            written = writeMark(s, mark, tagSavingBatch);
        if (written == MarkWrite::Changed)
            continue;   // taken or changed meanwhile: read and ask again
        if (tagging)
            addTag(s, id);
        else
            removeTag(s, id);
        tellWindow(window.refreshBatches);
        return;
    }
}

void TagAllBatches(Session& s, const BatchWindowLink& window)
{
    auto& PRB = s.buffer<PRBATCH>();
    const PRBATCH highlighted = PRB;
    s.ui().setCursor(Cursor::Wait);
    std::vector<std::uint16_t> listed;
    for (std::uint16_t id : batchesInListOrder(s)) {
        if (!readBatch(s, id) || !batchListed(s))
            continue;
        if (heldByOther(s, PRB) && !batchTagged(s, id)) {
            s.ui().setCursor(Cursor::Arrow);
            PRB = highlighted;
            message(s, "At least one Timesheet Batch is currently |in use by another user", "Cannot Tag All",
                    Icon::Exclamation);
            return;
        }
        listed.push_back(id);
    }
    // Marked in a second pass, each mark tested again as it is written: a batch another clerk took since
    // the check is left to that clerk and stays untagged.
    std::set<std::uint16_t> takenMeanwhile;
    for (std::uint16_t id : listed) {
        for (int tries = 0; tries < tagMarkTries; ++tries) {
            if (!readBatch(s, id))
                break;
            if (heldByOther(s, PRB) && !batchTagged(s, id)) {
                takenMeanwhile.insert(id);
                break;
            }
            if (clip(PRB.INUSE.view()) == clip(s.USERID) || writeMark(s, s.USERID, tagSavingBatch) != MarkWrite::Changed)
                break;
        }
    }
    auto& q = tagQueueOf(s);
    q.clear();
    for (std::uint16_t id : batchesInListOrder(s))
        if (!takenMeanwhile.contains(id))
            q.push_back(id);
    std::sort(q.begin(), q.end());
    q.erase(std::unique(q.begin(), q.end()), q.end());
    // Other users' secure batches are not this user's to tag; the marks just set on them go again.
    std::vector<std::uint32_t> kept;
    for (std::uint32_t id : q) {
        if (readBatch(s, std::uint16_t(id)) && secureBatchOfOther(s, PRB)) {
            if (clip(PRB.INUSE.view()) == clip(s.USERID)) {
                PRB.INUSE = "";
                if (put(On<PRBATCH>(s)) == err::None)
                    holdBatchMark(s, PRB.BatchID, false);
            }
            continue;
        }
        kept.push_back(id);
    }
    q = std::move(kept);
    PRB = highlighted;
    readBatch(s, highlighted.BatchID);
    s.ui().setCursor(Cursor::Arrow);
    tellWindow(window.refreshBatches);
}

void ReleaseTaggedBatches(Session& s)
{
    auto& PRB = s.buffer<PRBATCH>();
    const PRBATCH highlighted = PRB;
    s.ui().setCursor(Cursor::Wait);
    for (std::uint32_t id : tagQueueOf(s))
        releaseOwnMark(s, std::uint16_t(id), tagSavingBatch);
    PRB = highlighted;
    readBatch(s, highlighted.BatchID);
    s.ui().setCursor(Cursor::Arrow);
}

void UntagAllBatches(Session& s, const BatchWindowLink& window)
{
    ReleaseTaggedBatches(s);
    tagQueueOf(s).clear();
    tellWindow(window.refreshBatches);
}

void ReverseBatchTags(Session& s, const BatchWindowLink& window)
{
    const std::vector<std::uint32_t> before = tagQueueOf(s);
    auto& q = tagQueueOf(s);
    q.clear();
    for (std::uint16_t id : batchesInListOrder(s))
        if (!std::binary_search(before.begin(), before.end(), std::uint32_t(id)))
            q.push_back(id);
    std::sort(q.begin(), q.end());
    q.erase(std::unique(q.begin(), q.end()), q.end());
    tellWindow(window.refreshBatches);
}

std::string CycleShowTags(Session& s, const BatchWindowLink& window)
{
    int& mode = batchModule(s).ShowTagsMode;
    mode = (mode + 1) % 3;
    tellWindow(window.refreshBatches);
    static const char* const texts[] = {"Show All", "Showing Tagged", "Showing UnTagged"};
    return texts[mode];
}

} // namespace tespr
