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

// A line of /proc/self/status ("VmHWM", "VmRSS") in megabytes; 0 when it cannot be read.
inline double statusMB(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0)
            return std::stod(line.substr(name.size() + 1)) / 1024.0;
    return 0;
}
inline double peakMemoryMB() { return statusMB("VmHWM"); }
// What the process holds now (the peak's floor right after a reset).
inline double residentMB() { return statusMB("VmRSS"); }

} // namespace tespr::bench
