// The counters and hooks tests set on the company databases of this process.
#include "platform/data/SqliteStatement.h"

namespace tespr {

namespace sqlitedb {

std::atomic<testing::DatabaseWork*>& workCount()
{
    static std::atomic<testing::DatabaseWork*> work{nullptr};
    return work;
}

std::atomic<void (*)(const char*)>& stepHook()
{
    static std::atomic<void (*)(const char*)> hook{nullptr};
    return hook;
}

int countCommit(void*)
{
    if (auto* work = workCount().load(std::memory_order_relaxed))
        ++work->commits;
    return 0;   // the commit goes on
}

} // namespace sqlitedb

void testing::countDatabaseWork(DatabaseWork* work) { sqlitedb::workCount().store(work); }
void testing::setStepHook(void (*hook)(const char* sql)) { sqlitedb::stepHook().store(hook); }

} // namespace tespr
