// The owner rule and the in-use mark of a batch: reading, asking about and writing PRB:INUSE.
#include "time/batches/BatchMarks.h"

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/NETUSER.h"

namespace tespr {

bool secureBatchOfOther(Session& s, const PRBATCH& b)
{
    return !equalNoCase(clip(b.UserID.view()), clip(s.USERID)) && b.Secure != 0;
}

bool heldByOther(Session& s, const PRBATCH& b)
{
    const std::string holder = clip(b.INUSE.view());
    return !holder.empty() && !equalNoCase(holder, clip(s.USERID));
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
    if (rc == err::None)
        return MarkWrite::Written;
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
