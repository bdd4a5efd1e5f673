// The peak resident memory of one part of a benchmark, apart from what its setup took: the process's
// high-water mark is set back to what it holds now before the part runs (clear_refs "5") and read after.
#pragma once

#include <fstream>
#include <string>

namespace tespr::bench {

inline void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// VmHWM in megabytes; 0 when it cannot be read.
inline double peakMemoryMB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

} // namespace tespr::bench
