// Every window the host's procedure table exports can be reached by a clerk at a browser: from an item of
// the browser's menu, or from a window reached so. Which window opens which is not written down here: it is
// what the windows do. On a copy of the demo company, each window reached is crawled (every control it
// offers used, the windows it opens crawled in turn one level down) and every window that opens on the
// way is noted; a window reached that is itself an export is crawled the same way from the top.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "app/serve/Menu.h"
#include "core/library/Library.h"
#include "tests/app/crawler/Crawl.h"

namespace tespr::serve {
namespace {

// Notes every window that opens, at any depth, and crawls as the crawler does.
class ReachUi : public crawler::CrawlerUi {
public:
    using CrawlerUi::CrawlerUi;
    void windowOpened(Window& w) override
    {
        opened.insert(w.procedure());
        CrawlerUi::windowOpened(w);
    }
    std::set<std::string> opened;
};

TEST(MenuReach, EveryExportedWindowOpensFromTheMenuOrFromAWindowItReaches)
{
    registerExports();
    crawler::CompanyCopy company;
    Session& s = company.session();

    // The window each export opens as the host opens it; exports that open none are no windows.
    std::map<std::string, std::string> exportOfWindow;      // procedure -> export
    for (const auto& name : crawler::windowExports()) {
        const auto kind = crawler::openAndClose(s, name);
        if (!kind.procedure.empty())
            exportOfWindow.emplace(kind.procedure, name);
    }
    company.reset();

    std::set<std::string> reached;      // procedures of windows seen open
    std::set<std::string> crawled;      // menu items and exports crawled from the top
    std::deque<std::function<void(Session&)>> queue;
    std::deque<std::string> names;
    for (const MenuItem& item : menu()) {
        crawled.insert(item.exportName);
        names.push_back(item.exportName);
        queue.push_back(item.run ? item.run : [name = item.exportName](Session& x) { callProcedure(x, name); });
    }
    while (!queue.empty()) {
        auto run = std::move(queue.front());
        queue.pop_front();
        const std::string name = names.front();
        names.pop_front();
        ReachUi ui(s, {.maxDepth = 1, .subjectEvents = 400, .nestedEvents = 200});
        ui.plan(NoRequest);
        Ui* was = s.exchangeUi(&ui);
        s.GLOBALREQUEST = NoRequest;
        s.GLOBALRESPONSE = 0;
        try {
            run(s);
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << " failed while crawled: " << e.what();
        }
        s.exchangeUi(was);
        company.reset();
        for (const auto& procedure : ui.opened) {
            reached.insert(procedure);
            auto it = exportOfWindow.find(procedure);
            if (it != exportOfWindow.end() && crawled.insert(it->second).second) {
                names.push_back(it->second);
                queue.push_back([name = it->second](Session& x) { callProcedure(x, name); });
            }
        }
    }

    for (const auto& [procedure, exportName] : exportOfWindow)
        EXPECT_TRUE(reached.count(procedure)) << exportName << " (" << procedure
                                              << ") opens from no menu item and no window a clerk reaches";
    EXPECT_GT(exportOfWindow.size(), 50u) << "the host's table lost its windows";
}

} // namespace
} // namespace tespr::serve
