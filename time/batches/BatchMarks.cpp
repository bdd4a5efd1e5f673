// The owner rule and the in-use mark of a batch: reading, asking about and writing PRB:INUSE.
#include "time/batches/BatchMarks.h"

#include "core/library/Library.h"
#include "platform/data/Database.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/NETUSER.h"

namespace tespr {

bool secureBatchOfOther(Session& s, const PRBATCH& b)
{
    return !equalNoCase(clip(b.UserID.view()), clip(s.USERID)) && b.Secure != 0;
}

namespace {

constexpr const char* batchMarkKind = "batch in use";

// Whether a live session holds the batch's mark: one that can be taken now is held by none.
bool markLive(Session& s, std::uint16_t batchId)
{
    Database& db = *s.database();
    const std::string name = std::to_string(batchId);
    if (db.mark(batchMarkKind, name) != err::None)
        return true;
    db.unmark(batchMarkKind, name);
    return false;
}

// Blanks the dead mark `holder` on the batch's row; a row changed since keeps what is there now.
void clearDeadMark(Session& s, const PRBATCH& b, const std::string& holder)
{
    auto& PRB = s.buffer<PRBATCH>();
    Alias<PRBATCH> row(s);
    row.BatchID = b.BatchID;
    if (get(row, PRB::KEYBATCHID) == err::None && clip(row.INUSE.view()) == holder) {
        row.INUSE = "";
        put(row);
    }
    if (&b == &PRB)
        readBatch(s, PRB.BatchID);
}

} // namespace

void holdBatchMark(Session& s, std::uint16_t batchId, bool held)
{
    if (batchId == 0 || !s.database())
        return;
    if (held)
        s.database()->mark(batchMarkKind, std::to_string(batchId));
    else
        s.database()->unmark(batchMarkKind, std::to_string(batchId));
}

bool heldByOther(Session& s, const PRBATCH& b)
{
    const std::string holder = clip(b.INUSE.view());
    if (holder.empty() || equalNoCase(holder, clip(s.USERID)))
        return false;
    if (markLive(s, b.BatchID))
        return true;
    clearDeadMark(s, b, holder);
    return false;
}

bool loggedIn(Session& s, const std::string& initials)
{
    return exists(s, NET::KEYUSERCOMPANY, initials, s.COMPANYID);
}

bool readBatch(Session& s, std::uint16_t batchId)
{
    auto& PRB = s.buffer<PRBATCH>();
    PRB.BatchID = batchId;
    return get(s, PRB::KEYBATCHID) == err::None;
}

bool proceedOverMark(Session& s, const std::string& text)
{
    return message(s, text, "Batch In Use", Icon::Exclamation, "&Cancel|&Proceed", 1) == 2;
}

std::string inUseByUserText(const PRBATCH& b)
{
    const std::string holder = clip(b.INUSE.view());
    return "This timesheet batch is flagged as being in use |by user " + holder + ".  If you suspect that user " +
           holder + "|" + "is not currently using the batch, please check.|" +
           "If you are certain there are no other users entering |" +
           "or posting in this batch, you may select Proceed.";
}

MarkWrite writeMark(Session& s, const std::string& mark, const char* action)
{
    auto& PRB = s.buffer<PRBATCH>();
    const PRBATCH read = PRB;
    PRB.INUSE = mark;
    const int rc = put(On<PRBATCH>(s));
    if (rc == err::None) {
        if (clip(mark) == clip(s.USERID) || clip(mark).empty())
            holdBatchMark(s, PRB.BatchID, !clip(mark).empty());
        return MarkWrite::Written;
    }
    if (rc == err::RecordChanged) {
        PRB = read;
        get(s, PRB::KEYBATCHID);
        return MarkWrite::Changed;
    }
    FileErrorMessage(s, action);
    return MarkWrite::Failed;
}

void releaseOwnMark(Session& s, std::uint16_t batchId, const char* action)
{
    // A row written by someone else meanwhile is read again and its mark tested again; the number of
    // tries is bounded so that a row rewritten without end cannot hold the command.
    for (int tries = 0; tries < 5; ++tries) {
        if (!readBatch(s, batchId))
            return;
        const std::string holder = clip(s.buffer<PRBATCH>().INUSE.view());
        if (holder.empty() || !equalNoCase(holder, clip(s.USERID)))
            return;
        if (writeMark(s, "", action) != MarkWrite::Changed)
            return;
    }
}

} // namespace tespr
