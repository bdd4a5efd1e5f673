// Every completion that writes (a form's OK, a confirmed Delete, a Proceed), killed inside its save at
// steps drawn from a seeded generator (KilledSaves.h): the company is as it was or as the whole completion
// left it, for a session opened afterwards and for one open all along.
//
// TESPR_CRAWL_SEED=<n> repeats a run's moments; TESPR_CRAWL_ONLY=<export,...> kills only those windows.
#include <gtest/gtest.h>

#include <iostream>

#include "tests/app/crawler/KilledSaves.h"

namespace tespr::crawler {
namespace {

TEST(KilledSave, LeavesTheCompanyAsItWasOrAsTheWholeSaveLeftIt)
{
    const std::uint64_t seed = crawlSeed();
    std::cout << "seed " << seed << " (TESPR_CRAWL_SEED=" << seed << " repeats it)\n";
    const KilledSaves run = killInsideSaves(chosenExports(0, 1), seed, 2);
    std::cout << run.completions << " completions, " << run.writing << " that write, " << run.killed
              << " killed inside their save\n";
    EXPECT_TRUE(run.failures.empty()) << run.failures.size() << " failures:\n" << report(run.failures);
}

} // namespace
} // namespace tespr::crawler
