#include "tests/app/crawler/KilledSaves.h"

#include <strings.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/data/testing/DatabaseHooks.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ForkServer.h"

namespace tespr::crawler {
namespace {

namespace fs = std::filesystem;
using testing::CompanyPicture;

// The child's count of writing steps since the press, and the step it dies at (0: it only counts). Reads
// are left out: a death at a read is a death before the write that follows it.
long stepsTaken = 0;
long killAtStep = 0;
int toParent = -1;

bool reads(const char* sql)
{
    while (*sql == ' ' || *sql == '\n')
        ++sql;
    return strncasecmp(sql, "SELECT", 6) == 0 || strncasecmp(sql, "PRAGMA", 6) == 0;
}

void stepTaken(const char* sql)
{
    if (!sql || reads(sql))
        return;
    if (++stepsTaken == killAtStep) {
        testing::Channel::send(toParent, 'k');
        for (;;)
            ::pause();
    }
}

} // namespace

KilledSaves killInsideSaves(const std::vector<std::string>& exports, std::uint64_t seed, int moments)
{
    std::mt19937_64 draw(seed);
    CompanyCopy company(CompanyTemplate::Posted);
    const fs::path folder = company.folder();
    const fs::path counted = folder.string() + ".steps";
    const CompanyPicture before = testing::pictureOf(company.session(), folder);

    // The completions of every window, in the order the crawl meets them.
    std::vector<std::pair<std::string, Completion>> completions;
    for (const auto& name : exports)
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
        openClerkSession(s, folder, company.day());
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

    KilledSaves out;
    auto& failures = out.failures;
    for (std::size_t i = 0; i < completions.size(); ++i) {
        const auto& [exportName, completion] = completions[i];
        // The whole completion first: what it writes, and in how many steps.
        fs::remove(counted);
        pid_t child = children.start(std::to_string(i) + " 0");
        if (child < 0)
            throw std::runtime_error("cannot start a child");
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
        ++out.writing;
        const long times = moments > 0 ? moments : steps;
        for (long m = 0; m < times; ++m) {
            company.reset();
            const long at = moments > 0 ? static_cast<long>(draw() % static_cast<std::uint64_t>(steps)) + 1 : m + 1;
            const std::string mode = completion.mode + ", killed at step " + std::to_string(at) + " of " + std::to_string(steps);
            auto fail = [&](std::string what) { failures.push_back({exportName, mode, std::move(what)}); };
            child = children.start(std::to_string(i) + " " + std::to_string(at));
            if (child < 0)
                throw std::runtime_error("cannot start a child");
            const char said = testing::Channel::receive(ch.toParent[0], 120000);
            ::kill(child, SIGKILL);
            children.wait(child);
            if (said != 'k') {
                fail("the child did not reach the step (it said '" + std::string(1, said ? said : '0') + "')");
                continue;
            }
            ++out.killed;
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

    out.completions = static_cast<int>(completions.size());
    return out;
}

} // namespace tespr::crawler
