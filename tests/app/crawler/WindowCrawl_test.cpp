// Every window of the host's procedure table, in every mode it has, on a copy of the demo company: every
// control the user can reach is used, every entry typed with hostile values, and the window cancelled.
// Nothing may escape as an exception, and the company must hold exactly what it held, with no detail row
// left without its parent. A window added to the table is crawled here without a test of its own.
//
// TESPR_CRAWL_ONLY=UPDATEPRSTATE@F (a comma-separated list) crawls only those windows, in every shard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "tests/app/crawler/Crawl.h"

namespace tespr::crawler {
namespace {

constexpr int crawlShards = 4;


class WindowCrawlShard : public ::testing::TestWithParam<int> {};

TEST_P(WindowCrawlShard, EveryWindowInEveryModeLeavesTheCompanyAsItWas)
{
    const int shard = GetParam();
    const auto exports = chosenExports(shard, crawlShards);
    WindowCrawl crawl;
    for (const auto& name : exports)
        crawl.crawl(name);

    std::cout << "shard " << shard + 1 << " of " << crawlShards << ": " << exports.size() << " exports; "
              << countsLine(crawl.stats, crawl.runs) << "; " << completionsLine(crawl) << "\n";
    std::map<std::string, std::set<int>> modes;
    for (auto& [procedure, request] : crawl.stats.modes)
        modes[procedure].insert(request);
    std::cout << "crawled in one mode only:";
    for (auto& [procedure, requests] : modes)
        if (requests.size() == 1)
            std::cout << " " << procedure << "[" << requestName(*requests.begin()) << "]";
    std::cout << "\n";
    if (!crawl.openedNoWindow.empty()) {
        std::cout << "ran without a window:";
        for (auto& n : crawl.openedNoWindow)
            std::cout << " " << n;
        std::cout << "\n";
    }
    if (!crawl.otherButtonsPressed.empty()) {
        std::cout << "completed by a button beside OK:";
        for (auto& n : crawl.otherButtonsPressed)
            std::cout << " " << n;
        std::cout << "\n";
    }
    if (!crawl.noRowToEdit.empty()) {
        std::cout << "forms of rows with no row to change or delete:";
        for (auto& n : crawl.noRowToEdit)
            std::cout << " " << n;
        std::cout << "\n";
    }
    if (!crawl.stats.cut.empty()) {
        std::cout << "cut by the event limit:";
        for (auto& n : crawl.stats.cut)
            std::cout << " " << n << ";";
        std::cout << "\n";
    }
    if (!crawl.stats.refusals.empty()) {
        std::cout << "events the windows refused (the first " << crawl.stats.refusals.size() << "):";
        for (auto& r : crawl.stats.refusals)
            std::cout << "\n  " << r;
        std::cout << "\n";
    }
    std::cout << "questions answered:";
    for (auto& [q, n] : crawl.stats.questions)
        std::cout << "\n  " << q << " (" << n << ")";
    std::cout << "\n";
    EXPECT_TRUE(crawl.failures.empty()) << crawl.failures.size() << " failures:\n" << report(crawl.failures);
}

INSTANTIATE_TEST_SUITE_P(Shards, WindowCrawlShard, ::testing::Range(0, crawlShards));

} // namespace
} // namespace tespr::crawler
