// The process's CPU time (every thread's), for a benchmark that times parts of one run itself: two sides
// or sizes measured in turn, a round at a time. On a shared machine whose slow spells come and go, the two
// halves of one round meet about the same machine: the median of the rounds' ratios is the figure, the
// ratio of each side's best beside it.
#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

namespace tespr::bench {

inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace tespr::bench
