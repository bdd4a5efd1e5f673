// Earlier images of rows the company's files no longer hold. A row rewritten keeps its earlier image in the
// write-ahead log until the log is copied into the database, so a secret a row held in the clear (an old
// password) is still readable there after a new one replaced it (ARCHITECTURE, section 10).
#pragma once

namespace tespr {

class Database;

// Copies the log into the database and empties it, now: called once a secret kept in the clear has been
// replaced and committed. False when it could not be emptied now (another session was reading through the
// log); the next checkpoint copies it then.
bool forgetEarlierImages(Database& db);

} // namespace tespr
