// Every completion that writes (a form's OK, a confirmed Delete, a Proceed), killed inside its save: in a
// child process the completion is pressed and the child is killed (SIGKILL) at a step of an SQLite
// statement drawn from a seeded generator among the steps the completion takes. Then a session opened
// afterwards (which recovers what the dead one left) and the session open all along see the company
// either as it was or as the whole completion left it, never part of it, with no row left without its
// parent.
//
// TESPR_CRAWL_SEED=<n> repeats a run's moments; TESPR_CRAWL_ONLY=<export,...> kills only those windows.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "platform/data/testing/DatabaseHooks.h"
#include "tests/app/crawler/Crawl.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ForkServer.h"

namespace tespr::crawler {
namespace {

namespace fs = std::filesystem;
using testing::CompanyPicture;

constexpr int momentsPerCompletion = 2;

// The child's count of steps since the press, and the step it dies at (0: it only counts).
long stepsTaken = 0;
long killAtStep = 0;
int toParent = -1;

void stepTaken(const char*)
{
    if (++stepsTaken == killAtStep) {
        testing::Channel::send(toParent, 'k');
        for (;;)
            ::pause();
    }
}

TEST(KilledSave, LeavesTheCompanyAsItWasOrAsTheWholeSaveLeftIt)
{
    const std::uint64_t runSeed = crawlSeed();
    std::cout << "seed " << runSeed << " (TESPR_CRAWL_SEED=" << runSeed << " repeats it)\n";
    std::mt19937_64 moments(runSeed);

    CompanyCopy company;
    const fs::path folder = company.folder();
    const fs::path counted = folder.string() + ".steps";
    const CompanyPicture before = testing::pictureOf(company.session(), folder);

    // The completions of every window, in the order the crawl meets them.
    std::vector<std::pair<std::string, Completion>> completions;
    for (const auto& name : chosenExports(0, 1))
        for (auto& c : completionsOf(openAndClose(company.session(), name)))
            completions.emplace_back(name, std::move(c));
    company.reset();

    testing::Channel ch;
    testing::ForkServer children([&](const std::string& request) {
        std::stringstream in(request);
        std::size_t index = 0;
        in >> index >> killAtStep;
        const auto& [exportName, completion] = completions.at(index);
        Session s;
        openClerkSession(s, folder);
        CrawlerUi ui(s, CrawlLimits{.maxDepth = 2, .subjectEvents = 0, .nestedEvents = 0});
        toParent = ch.toParent[1];
        planCompletion(ui, completion, [] {
            stepsTaken = 0;
            testing::setStepHook(stepTaken);
        });
        s.setUi(ui);
        callWindow(s, exportName, 0);
        testing::setStepHook(nullptr);
        std::ofstream(counted) << stepsTaken;
        testing::Channel::send(ch.toParent[1], 'e');
    });

    std::vector<Failure> failures;
    int writing = 0, killed = 0;
    for (std::size_t i = 0; i < completions.size(); ++i) {
        const auto& [exportName, completion] = completions[i];
        // The whole completion first: what it writes, and in how many steps.
        fs::remove(counted);
        pid_t child = children.start(std::to_string(i) + " 0");
        ASSERT_GE(child, 0);
        const char ended = testing::Channel::receive(ch.toParent[0], 120000);
        children.wait(child);
        long steps = 0;
        std::ifstream(counted) >> steps;
        const std::set<std::string> atOnce = tablesWrittenAtOnceBy(exportName);
        const CompanyPicture after = testing::pictureOf(company.session(), folder);
        if (ended != 'e' || steps == 0 || testing::differences(before, after, atOnce).empty()) {
            company.reset();
            continue;   // nothing pressed, or nothing written
        }
        ++writing;
        for (int m = 0; m < momentsPerCompletion; ++m) {
            company.reset();
            const long at = static_cast<long>(moments() % static_cast<std::uint64_t>(steps)) + 1;
            const std::string mode = completion.mode + ", killed at step " + std::to_string(at) + " of " + std::to_string(steps);
            auto fail = [&](std::string what) { failures.push_back({exportName, mode, std::move(what)}); };
            child = children.start(std::to_string(i) + " " + std::to_string(at));
            ASSERT_GE(child, 0);
            const char said = testing::Channel::receive(ch.toParent[0], 120000);
            ::kill(child, SIGKILL);
            children.wait(child);
            if (said != 'k') {
                fail("the child did not reach the step (it said '" + std::string(1, said ? said : '0') + "')");
                continue;
            }
            ++killed;
            auto another = company.openAnother();
            for (Session* s : {another.get(), &company.session()}) {
                const CompanyPicture seen = testing::pictureOf(*s, folder);
                const auto fromBefore = testing::differences(before, seen, atOnce);
                const auto fromAfter = testing::differences(after, seen, atOnce);
                if (!fromBefore.empty() && !fromAfter.empty()) {
                    std::string what = std::string("a session ") + (s == another.get() ? "opened after the kill" : "open all along") +
                                       " sees part of the completion; against the company before it:";
                    for (auto& line : fromBefore)
                        what += "\n      " + line;
                    what += "\n    against the whole completion:";
                    for (auto& line : fromAfter)
                        what += "\n      " + line;
                    fail(what);
                }
                for (auto& line : testing::orphans(seen, &before, atOnce))
                    fail("orphans: " + line);
            }
        }
        company.reset();
    }

    std::cout << completions.size() << " completions, " << writing << " that write, " << killed << " killed inside their save\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " failures:\n" << report(failures);
}

} // namespace
} // namespace tespr::crawler
