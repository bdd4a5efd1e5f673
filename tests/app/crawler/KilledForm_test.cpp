// Every form that adds a row, killed while it is open: in a child process the form opens to insert, adds
// rows under its new row where it can (its detail lists' Add, saved with what the detail form primed), is
// crawled, and is killed (SIGKILL) at a moment drawn from a seeded generator. Then a session that was open
// all along and a session opened afterwards see the company exactly as it was, and the form opened again
// numbers its new row with a number never used before, with no rows under it.
//
// TESPR_CRAWL_SEED=<n> repeats a run's moments; TESPR_CRAWL_ONLY=<export,...> kills only those forms;
// TESPR_CRAWL_TRACE=1 prints what each child did until it was killed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "platform/data/Records.h"
#include "platform/data/Relations.h"
#include "tests/app/crawler/Crawl.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ForkServer.h"

namespace tespr::crawler {
namespace {

namespace fs = std::filesystem;
using testing::CompanyPicture;
using testing::PictureRow;

constexpr int killShards = 2;
constexpr int latestMoment = 60;     // events into the form's crawl; it is killed before its Cancel at the latest
constexpr char separator = '\x1f';

// Rows in `now` that `before` lacks, by table.
std::map<std::string, std::map<std::int64_t, PictureRow>> added(const CompanyPicture& before, const CompanyPicture& now)
{
    std::map<std::string, std::map<std::int64_t, PictureRow>> out;
    for (auto& [table, rows] : now.tables) {
        auto b = before.tables.find(table);
        for (auto& [id, row] : rows)
            if (b == before.tables.end() || !b->second.count(id))
                out[table][id] = row;
    }
    return out;
}

void writeRows(const fs::path& file, const std::map<std::string, std::map<std::int64_t, PictureRow>>& rows)
{
    std::ofstream out(file);
    for (auto& [table, byId] : rows)
        for (auto& [id, row] : byId) {
            out << table << separator << id;
            for (auto& v : row)
                out << separator << v;
            out << "\n";
        }
}

std::map<std::string, std::map<std::int64_t, PictureRow>> readRows(const fs::path& file)
{
    std::map<std::string, std::map<std::int64_t, PictureRow>> rows;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> parts;
        std::stringstream fields(line);
        for (std::string part; std::getline(fields, part, separator);)
            parts.push_back(part);
        if (line.back() == separator)
            parts.push_back("");
        if (parts.size() >= 2)
            rows[parts[0]][std::stoll(parts[1])] = PictureRow(parts.begin() + 2, parts.end());
    }
    return rows;
}

// The auto-numbered column of a table (the first part of its auto-increment key), or -1.
int numberColumn(const std::string& table)
{
    if (const Schema* s = testing::schemaOfTable(table))
        for (auto& k : s->keys)
            if (k.autoInc() && !k.parts.empty())
                return k.parts[0].column;
    return -1;
}

class KilledFormShard : public ::testing::TestWithParam<int> {};

TEST_P(KilledFormShard, LeavesNothingBehindForAnySessionAndNoNumberOrRowToTheNextForm)
{
    const int shard = GetParam();
    const std::uint64_t runSeed = crawlSeed();
    std::cout << "seed " << runSeed << " (TESPR_CRAWL_SEED=" << runSeed << " repeats it)\n";
    std::mt19937_64 moments(runSeed + static_cast<std::uint64_t>(shard));

    CompanyCopy company(CompanyTemplate::Posted);
    const fs::path folder = company.folder();
    const fs::path leftBy = folder.string() + ".child";
    const CompanyPicture before = testing::pictureOf(company.session(), folder);

    // The child: its own session on the company, the form crawled until the moment, then killed. Children
    // come from a server forked now, while this process is small.
    testing::Channel ch;
    testing::ForkServer children([&](const std::string& request) {
        std::stringstream in(request);
        InsertRoute route;
        int moment = 0;
        in >> route.exportName >> route.viaList >> moment;
        Session s;
        openClerkSession(s, folder, company.day());
        CrawlerUi ui(s, CrawlLimits{.maxDepth = 2, .subjectEvents = latestMoment + 10, .nestedEvents = 12});
        planInsert(ui, route);
        ui.addChildRows = true;
        int events = 0;
        auto ready = [&] {
            const auto rows = added(before, testing::pictureOf(s, folder));
            writeRows(leftBy, rows);
            std::ofstream(leftBy.string() + ".trail") << ui.trailText();
            // 'c': rows under a parent were added (a detail row of the new row, or any other's).
            bool underParent = false;
            for (const Ownership& o : ownerships())
                underParent = underParent || rows.count(o.child->table);
            testing::Channel::send(ch.toParent[1], underParent ? 'c' : 'k');
            for (;;)
                ::pause();
        };
        // The moment is counted from when the rows under the new row are added.
        ui.onEvent = [&](Window&, int, const UiEvent&) {
            if (!ui.addingChildRows && ++events == moment)
                ready();
        };
        ui.onSubjectClosing = [&](Window&) { ready(); };
        s.setUi(ui);
        callWindow(s, route.exportName, insertRequest(route));
        testing::Channel::send(ch.toParent[1], 'e');   // ended without its form
    });

    const auto routes = insertRoutes(company.session(), chosenExports(shard, killShards));
    company.reset();   // what the windows' first opening left
    std::vector<Failure> failures;
    int killed = 0, withChildRows = 0, numbered = 0;

    for (const auto& route : routes) {
        const int moment = static_cast<int>(moments() % latestMoment) + 1;
        const std::string mode = std::string(route.viaList ? "insert through the list" : "insert") + ", killed at event " +
                                 std::to_string(moment);
        auto fail = [&](std::string what) { failures.push_back({route.exportName, mode, std::move(what)}); };
        fs::remove(leftBy);
        Session& open = company.session();     // the session open all along

        const pid_t child = children.start(route.exportName + " " + (route.viaList ? "1" : "0") + " " + std::to_string(moment));
        ASSERT_GE(child, 0);
        const char said = testing::Channel::receive(ch.toParent[0], 120000);
        ::kill(child, SIGKILL);
        const int ended = children.wait(child);
        if (said == 'e' || said == 0) {
            if (said == 0)
                fail("the child neither reached the moment nor ended (exit " + std::to_string(ended) + ")");
            continue;   // no form opened to insert (a list that adds in place)
        }
        ++killed;
        withChildRows += said == 'c';
        const auto childRows = readRows(leftBy);
        fs::remove(leftBy);
        std::stringstream trail;
        trail << std::ifstream(leftBy.string() + ".trail").rdbuf();
        fs::remove(leftBy.string() + ".trail");
        if (std::getenv("TESPR_CRAWL_TRACE"))
            std::cout << route.exportName << " until the kill:" << trail.str() << "\n";

        // Both sessions see the company as it was.
        bool clean = true;
        for (bool fresh : {false, true}) {
            std::unique_ptr<Session> another = fresh ? company.openAnother() : nullptr;
            Session& s = fresh ? *another : open;
            const CompanyPicture seen = testing::pictureOf(s, folder);
            const auto changed = testing::differences(before, seen, tablesWrittenAtOnceBy(route.exportName));
            if (!changed.empty()) {
                std::string what = std::string("a session ") + (fresh ? "opened after the kill" : "open all along") + " sees:";
                for (auto& line : changed)
                    what += "\n      " + line;
                fail(what);
                clean = false;
            }
            if (fresh)
                for (auto& line : testing::orphans(seen, &before, tablesWrittenAtOnceBy(route.exportName))) {
                    fail("orphans: " + line);
                    clean = false;
                }
        }

        // The form again: its new row has a number no row had before or was given in the child, and no row
        // is under it before it adds any.
        const CompanyPicture ready = testing::pictureOf(open, folder);
        CrawlerUi again(open);
        bool numberedHere = false;
        planInsert(again, route, {[&](Window&) -> std::optional<UiEvent> {
            const CompanyPicture now = testing::pictureOf(open, folder);
            for (auto& [table, rows] : added(ready, now)) {
                const int column = numberColumn(table);
                if (column < 0)
                    continue;
                numberedHere = true;
                std::set<std::string> used;
                if (auto b = before.tables.find(table); b != before.tables.end())
                    for (auto& [id, row] : b->second)
                        used.insert(row[static_cast<std::size_t>(column)]);
                for (const auto* seen : {&childRows, &ready.tables})
                    if (auto c = seen->find(table); c != seen->end())
                        for (auto& [id, row] : c->second)
                            if (row.size() > static_cast<std::size_t>(column))
                                used.insert(row[static_cast<std::size_t>(column)]);
                const Schema* parent = testing::schemaOfTable(table);
                for (auto& [id, row] : rows) {
                    const std::string& number = row[static_cast<std::size_t>(column)];
                    if (used.count(number))
                        fail(table + ": the new row got number " + number + ", used before");
                    for (const Ownership& o : ownerships()) {
                        if (o.parent != parent)
                            continue;
                        auto kids = ready.tables.find(o.child->table);
                        if (kids == ready.tables.end())
                            continue;
                        for (auto& [kid, values] : kids->second) {
                            bool under = true;
                            for (auto [pc, cc] : o.columns)
                                under = under && values[static_cast<std::size_t>(cc)] == row[static_cast<std::size_t>(pc)];
                            if (under)
                                fail(table + " number " + number + " opens with " + o.child->table + " row " +
                                     std::to_string(kid) + " under it, left from before: " + testing::joined(values));
                        }
                    }
                }
            }
            return std::nullopt;
        }}, false);
        Ui* was = open.exchangeUi(&again);
        if (auto failed = callWindow(open, route.exportName, insertRequest(route)))
            fail("opened again: " + *failed + again.trailText());
        open.exchangeUi(was);
        numbered += numberedHere;
        const auto changed = testing::differences(ready, testing::pictureOf(open, folder));
        for (auto& line : changed)
            fail("the form opened again and cancelled left: " + line);
        // What a form writes at once by design stays too: the next form starts from the template again.
        if (!changed.empty() || !clean || !testing::differences(before, testing::pictureOf(open, folder)).empty())
            company.reset();
    }

    std::cout << "shard " << shard + 1 << " of " << killShards << ": " << routes.size() << " forms that add rows, " << killed
              << " killed while open (" << withChildRows << " with detail rows added), " << numbered
               << " opened again with a numbered row\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " failures:\n" << report(failures);
}

INSTANTIATE_TEST_SUITE_P(Shards, KilledFormShard, ::testing::Range(0, killShards));

} // namespace
} // namespace tespr::crawler
