// The owner rule and the in-use mark of a batch, as the tag, delete and order commands apply them to the
// PRBATCH buffer. A mark is set by test-and-set: it is written over the row as it was read, and a row that
// another clerk changed meanwhile is read again and tested again, so that two clerks never both take it.
#pragma once

#include <cstdint>
#include <string>

#include "suite/tesdata/PRBATCH.h"

namespace tespr {

class Session;

// Another user's batch that is not open to all (PRB:Secure not 0).
bool secureBatchOfOther(Session& s, const PRBATCH& b);
// The batch carries another user's mark. A mark whose session died (a killed process) is no one's: it is
// blanked on the row, and the buffer, when `b` is the PRBATCH buffer, read again.
bool heldByOther(Session& s, const PRBATCH& b);
// The session's own hold of a batch's mark in the database's lock table, taken beside every PRB:INUSE this
// session writes and let go with it, so that others know a mark whose session died for what it is.
void holdBatchMark(Session& s, std::uint16_t batchId, bool held);
// Whether the user with these initials is logged in to the current company (has a NETUSER row there).
bool loggedIn(Session& s, const std::string& initials);
// Reads the batch into the PRBATCH buffer by its number; false when it is gone.
bool readBatch(Session& s, std::uint16_t batchId);

// The question of a batch another logged-in user holds; true when the user chose "&Proceed".
bool proceedOverMark(Session& s, const std::string& text);
// "This timesheet batch is flagged as being in use |by user ..." for the holder in the PRBATCH buffer.
std::string inUseByUserText(const PRBATCH& b);

enum class MarkWrite { Written, Changed, Failed };
// Writes `mark` into PRB:INUSE of the row in the buffer as it was read. Changed: another clerk changed
// the row since; the buffer holds it as it is now and nothing was written. Failed: the save failed and
// the file error was shown with `action`.
MarkWrite writeMark(Session& s, const std::string& mark, const char* action);
// Blanks the mark of the batch `batchId` when it holds this user's initials, whoever else wrote the row
// meanwhile; another user's mark is left alone.
void releaseOwnMark(Session& s, std::uint16_t batchId, const char* action);

} // namespace tespr
