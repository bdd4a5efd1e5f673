#include "tests/app/crawler/KilledSaves.h"

#include <strings.h>

#include <cstring>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/data/Relations.h"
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
// Where the counted save commits: the steps after which the database holds part of it for good (a COMMIT,
// the release of a savepoint that began the transaction, a write made outside any transaction).
std::vector<long> commitSteps;
bool inTransaction = false, savepointBegan = false;
int savepoints = 0;

bool startsWith(const char* sql, const char* word) { return strncasecmp(sql, word, strlen(word)) == 0; }

const char* trimmed(const char* sql)
{
    while (*sql == ' ' || *sql == '\n')
        ++sql;
    return sql;
}

bool reads(const char* sql) { return startsWith(sql, "SELECT") || startsWith(sql, "PRAGMA"); }

void noteTransaction(const char* sql)
{
    if (startsWith(sql, "BEGIN")) {
        inTransaction = true;
    } else if (startsWith(sql, "SAVEPOINT")) {
        if (!inTransaction)
            inTransaction = savepointBegan = true;
        ++savepoints;
    } else if (startsWith(sql, "RELEASE")) {
        if (--savepoints == 0 && savepointBegan) {
            inTransaction = savepointBegan = false;
            commitSteps.push_back(stepsTaken);
        }
    } else if (startsWith(sql, "COMMIT") || startsWith(sql, "END")) {
        inTransaction = savepointBegan = false;
        savepoints = 0;
        commitSteps.push_back(stepsTaken);
    } else if (startsWith(sql, "ROLLBACK") && !startsWith(sql, "ROLLBACK TO")) {
        inTransaction = savepointBegan = false;
        savepoints = 0;
    } else if (!inTransaction) {
        commitSteps.push_back(stepsTaken);
    }
}

void stepTaken(const char* sql)
{
    if (!sql)
        return;
    sql = trimmed(sql);
    if (reads(sql))
        return;
    if (++stepsTaken == killAtStep) {
        testing::Channel::send(toParent, 'k');
        for (;;)
            ::pause();
    }
    noteTransaction(sql);
}

void startCounting()
{
    stepsTaken = 0;
    commitSteps.clear();
    inTransaction = savepointBegan = false;
    savepoints = 0;
    testing::setStepHook(stepTaken);
}

// The tables with those their rows own and those that own theirs: what an orphan is told by.
std::set<std::string> withRelated(std::set<std::string> tables)
{
    const std::set<std::string> given = tables;
    for (const Ownership& o : ownerships())
        if (given.count(o.parent->table) || given.count(o.child->table)) {
            tables.insert(o.parent->table);
            tables.insert(o.child->table);
        }
    return tables;
}

// Whether a table holds the same in two digests of the company (tableDigests: "rows:hash"); a table not
// made yet holds nothing.
bool same(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b,
          const std::string& table)
{
    auto x = a.find(table), y = b.find(table);
    const std::string none = "0:";
    const std::string& dx = x == a.end() ? none : x->second;
    const std::string& dy = y == b.end() ? none : y->second;
    return dx == dy || (dx.rfind(none, 0) == 0 && dy.rfind(none, 0) == 0);
}

CompanyPicture only(const CompanyPicture& p, const std::set<std::string>& tables)
{
    CompanyPicture out;
    for (auto& [table, rows] : p.tables)
        if (tables.count(table))
            out.tables.emplace(table, rows);
    return out;
}

} // namespace

std::set<long> killSteps(long steps, const std::vector<long>& commits, int moments, std::mt19937_64& draw)
{
    std::set<long> at;
    if (moments == 0) {
        for (long m = 1; m <= steps; ++m)
            at.insert(m);
        return at;
    }
    // The first, middle and last write, and at each commit both its step and the one after it: a save split
    // into parts that commit apart is caught at its split, however late.
    at.insert({1, (steps + 1) / 2, steps});
    // Of many commits, a spread that holds the first and the last.
    constexpr std::size_t mostCommits = 8;
    std::set<std::size_t> chosen;
    for (std::size_t k = 0; k < std::min(mostCommits, commits.size()); ++k)
        chosen.insert(commits.size() <= mostCommits ? k : k * (commits.size() - 1) / (mostCommits - 1));
    for (std::size_t i : chosen) {
        at.insert(commits[i]);
        if (commits[i] < steps)
            at.insert(commits[i] + 1);
    }
    for (int m = 0; m < moments; ++m)
        at.insert(static_cast<long>(draw() % static_cast<std::uint64_t>(steps)) + 1);
    return at;
}

KilledSaves killInsideSaves(const std::vector<std::string>& exports, std::uint64_t seed, int moments)
{
    std::mt19937_64 draw(seed);
    CompanyCopy company(CompanyTemplate::Posted);
    const fs::path folder = company.folder();
    const fs::path counted = folder.string() + ".steps";
    const CompanyPicture before = testing::pictureOf(company.session(), folder);
    const auto digestsBefore = testing::tableDigests(folder);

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
        planCompletion(ui, completion, startCounting);
        s.setUi(ui);
        callCompletion(s, exportName, completion, nullptr, startCounting);
        testing::setStepHook(nullptr);
        std::ofstream out(counted);
        out << stepsTaken;
        for (long step : commitSteps)
            out << " " << step;
        out.close();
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
        std::vector<long> commits;
        {
            std::ifstream in(counted);
            in >> steps;
            for (long c; in >> c;)
                commits.push_back(c);
        }
        const std::set<std::string> atOnce = tablesWrittenAtOnceBy(exportName);
        const auto digestsAfter = testing::tableDigests(folder);
        // The tables the completion wrote.
        std::set<std::string> written;
        for (const auto& entry : digestsAfter)
            if (!atOnce.count(entry.first) && !same(digestsBefore, digestsAfter, entry.first))
                written.insert(entry.first);
        if (ended != 'e' || steps == 0 || written.empty()) {
            company.reset();
            continue;   // nothing pressed, or nothing written
        }
        ++out.writing;
        const CompanyPicture after = testing::pictureOf(company.session(), folder, withRelated(written));
        for (const long at : killSteps(steps, commits, moments, draw)) {
            company.reset();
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
            // The sessions are shown the tables the completion writes, and any other the kill left changed
            // (read straight from the file once the session opened after it has recovered the company).
            std::set<std::string> shown = written;
            const auto digestsSeen = testing::tableDigests(folder);
            for (const auto& entry : digestsSeen)
                if (const std::string& t = entry.first;
                    !atOnce.count(t) && !same(digestsSeen, digestsBefore, t) && !same(digestsSeen, digestsAfter, t))
                    shown.insert(t);
            shown = withRelated(shown);
            const CompanyPicture was = only(before, shown), whole = only(after, shown);
            for (Session* s : {another.get(), &company.session()}) {
                const CompanyPicture seen = testing::pictureOf(*s, folder, shown);
                const auto fromBefore = testing::differences(was, seen, atOnce);
                const auto fromAfter = testing::differences(whole, seen, atOnce);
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
                for (auto& line : testing::orphans(seen, &was, atOnce))
                    fail("orphans: " + line);
            }
        }
        company.reset();
    }

    out.completions = static_cast<int>(completions.size());
    return out;
}

} // namespace tespr::crawler
