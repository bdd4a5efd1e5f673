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

// Two sides' times, a round at a time: each side's best, and the median of the rounds' ratios of the
// second side to the first.
class Paired {
public:
    void add(double first, double second)
    {
        best_[0] = std::min(best_[0], first);
        best_[1] = std::min(best_[1], second);
        ratios_.push_back(second / first);
    }
    double best(int side) const { return best_[side]; }
    double ratioOfBest() const { return best_[1] / best_[0]; }
    double medianRatio() const
    {
        std::vector<double> v = ratios_;
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

private:
    double best_[2] = {1e300, 1e300};
    std::vector<double> ratios_;
};

} // namespace tespr::bench
