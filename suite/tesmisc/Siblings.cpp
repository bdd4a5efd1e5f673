/*
 * Keeps one process-wide list of sibling-library calls behind a mutex; the start and stop entries
 * append to it and readers get a copy.
 */
#include "suite/tesmisc/Tesmisc.h"

#include <mutex>

namespace tespr {

namespace {
std::mutex callsMutex;
std::vector<SiblingCall>& calls()
{
    static std::vector<SiblingCall> list;
    return list;
}
} // namespace

void recordSiblingCall(std::string entry, const ErrorClass* errors, const IniManager* ini)
{
    std::lock_guard lock(callsMutex);
    calls().push_back({std::move(entry), errors, ini});
}

std::vector<SiblingCall> siblingCalls()
{
    std::lock_guard lock(callsMutex);
    // The copy is made before the lock is released, so a caller can walk it while other threads
    // record.
    return calls();
}

void clearSiblingCalls()
{
    std::lock_guard lock(callsMutex);
    calls().clear();
}

void TESMISC_INIT(ErrorClass* errors, IniManager* ini) { recordSiblingCall("TESMISC:INIT", errors, ini); }
void TESMISC_KILL() { recordSiblingCall("TESMISC:KILL"); }

} // namespace tespr
