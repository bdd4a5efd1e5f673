// Every completion that writes (a form's OK, a confirmed Delete, a Proceed), killed inside its save at its
// first, middle and last writes, at its commits and after each, and at steps drawn from a seeded generator
// (KilledSaves.h): the company is as it was or as the whole completion left it, for a session opened
// afterwards and for one open all along.
//
// TESPR_CRAWL_SEED=<n> repeats a run's moments; TESPR_CRAWL_ONLY=<export,...> kills only those windows.
#include <gtest/gtest.h>

#include <iostream>

#include "tests/app/crawler/KilledSaves.h"

namespace tespr::crawler {
namespace {

constexpr int saveShards = 3;

class KilledSaveShard : public ::testing::TestWithParam<int> {};

TEST_P(KilledSaveShard, LeavesTheCompanyAsItWasOrAsTheWholeSaveLeftIt)
{
    const int shard = GetParam();
    const std::uint64_t seed = crawlSeed();
    std::cout << "seed " << seed << " (TESPR_CRAWL_SEED=" << seed << " repeats it)\n";
    const KilledSaves run = killInsideSaves(chosenExports(shard, saveShards), seed + static_cast<std::uint64_t>(shard), 2);
    std::cout << "shard " << shard + 1 << " of " << saveShards << ": " << run.completions << " completions, " << run.writing
              << " that write, " << run.killed << " killed inside their save\n";
    EXPECT_TRUE(run.failures.empty()) << run.failures.size() << " failures:\n" << report(run.failures);
}

INSTANTIATE_TEST_SUITE_P(Shards, KilledSaveShard, ::testing::Range(0, saveShards));

} // namespace
} // namespace tespr::crawler
