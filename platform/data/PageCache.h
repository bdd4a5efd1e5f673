// The company connection's page cache: the layer's one setting, which the benchmarks' raw sides open with
// too, so that a figure compared with raw SQLite compares like with like. 32 MB holds what a walk of a large
// year by date comes back to (a period's lines of every employee).
#pragma once

namespace tespr::data {

inline constexpr const char* kCompanyPageCachePragma = "PRAGMA cache_size=-32768";   // KiB

} // namespace tespr::data
