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
    // A line of names, when there are any.
    auto names = [](const char* what, const auto& items, const char* after = "") {
        if (items.empty())
            return;
        std::cout << what << ":";
        for (auto& n : items)
            std::cout << " " << n << after;
        std::cout << "\n";
    };
    names("ran without a window", crawl.openedNoWindow);
    names("completed by a button beside OK", crawl.otherButtonsPressed);
    names("forms of rows with no row to change or delete", crawl.noRowToEdit);
    names("cut by the event limit", crawl.stats.cut, ";");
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
