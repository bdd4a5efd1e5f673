// One round of a benchmark that times the raw side and ours in turn (CpuTime.h's Paired), and the
// counters such a benchmark reports.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/CpuTime.h"
#include "bench/PeakMemory.h"

namespace tespr::bench {

// What the process held just before our side ran, and its high-water mark while it ran; and the whole
// process's high-water mark, setup and raw side included, from its start to the end of our side's run.
struct Footprint {
    double before = 0, peak = 0, process = 0;
};

// `raw` timed, then `ours`, the two times added to `times`; with `footprint` (a first round), our side's
// memory taken apart from what the setup and the raw side took.
template <class Raw, class Ours>
void timeRound(Paired& times, Raw&& raw, Ours&& ours, Footprint* footprint = nullptr)
{
    double from = processCpuMs();
    raw();
    const double rawMs = processCpuMs() - from;
    if (footprint) {
        footprint->process = peakMemoryMB();   // before the reset takes it
        resetPeakMemory();
        footprint->before = residentMB();
    }
    from = processCpuMs();
    ours();
    times.add(rawMs, processCpuMs() - from);
    if (footprint) {
        footprint->peak = peakMemoryMB();
        footprint->process = std::max(footprint->process, footprint->peak);
    }
}

// The benchmark's run of `rounds` rounds of timeRound(), after a first pass of each side that warms the
// caches (each side then reads a company already in memory); our footprint is the first round's.
template <class Raw, class Ours>
Footprint timeRounds(benchmark::State& state, int rounds, Paired& times, Raw&& raw, Ours&& ours)
{
    raw();
    ours();
    Footprint memory;
    for (auto _ : state)
        for (int round = 0; round < rounds; ++round)
            timeRound(times, raw, ours, round == 0 ? &memory : nullptr);
    return memory;
}

// raw_ms and our best time (under `oursMs`, "report_ms"), our speed as a share of the raw side's
// (1 = as fast): the median of the rounds' ratios and the ratio of the bests, our footprint and the whole
// process's peak.
inline void pairedCounters(benchmark::State& state, const Paired& times, const std::string& oursMs,
                           const Footprint& memory)
{
    state.counters["raw_ms"] = times.best(0);
    state.counters[oursMs] = times.best(1);
    state.counters["speed_of_raw"] = 1 / times.medianRatio();
    state.counters["speed_of_raw_best"] = 1 / times.ratioOfBest();
    state.counters["before_MB"] = memory.before;
    state.counters["peak_MB"] = memory.peak;
    state.counters["process_peak_MB"] = memory.process;
}

} // namespace tespr::bench
