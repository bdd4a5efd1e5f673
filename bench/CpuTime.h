// The process's CPU time (every thread's), for a benchmark that times parts of one run itself: sizes or
// sides measured in turn, each one's best kept, since a shared machine only ever adds time.
#pragma once

#include <ctime>

namespace tespr::bench {

inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace tespr::bench
