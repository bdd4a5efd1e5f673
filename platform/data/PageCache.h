// The company connection's page cache: the layer's one setting, which the benchmarks' raw sides open with
// too, so that a figure compared with raw SQLite compares like with like.
// Chosen by the data benchmarks run together at 16, 32 and 64 MB (release, a shared machine at load 5-15,
// two rounds): the 1,000,000-row keyed walk took 3.9-4.5 s, 3.3-4.6 s and 1.8-2.5 s (its raw side 3.7-4.5,
// 3.5-4.6 and 1.7-2.2 s), the report walk 3.5-4.3, 2.4-2.7 and 1.6-2.5 s (raw 3.3-3.8, 2.1-2.3 and
// 1.4-1.6 s); the wide-row walks, the inserts and the walk by date held to one job came out the same at all
// three within the machine's noise. 64 MB holds the walk's index and rows; the report walk's process
// peaked at 52, 85 and 105 MB.
#pragma once

namespace tespr::data {

inline constexpr const char* kCompanyPageCachePragma = "PRAGMA cache_size=-65536";   // KiB

} // namespace tespr::data
