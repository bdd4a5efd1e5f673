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

    // The window each export opens as the host opens it; exports that open none are no windows.
    std::map<std::string, std::string> exportOfWindow;      // procedure -> export
    for (const auto& name : crawler::windowExports()) {
        const auto kind = crawler::openAndClose(company.session(), name);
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
    // One run of `run` under a crawling Ui: `steps` first, then the top window crawled when `crawlTop`.
    auto crawl = [&](const std::string& name, const std::function<void(Session&)>& run,
                     std::vector<crawler::CrawlerUi::Step> steps, bool crawlTop, std::set<std::string>* buttons) {
        Session& s = company.session();      // a new one after each reset
        ReachUi ui(s, {.maxDepth = 1, .subjectEvents = 400, .nestedEvents = 200});
        ui.plan(NoRequest, std::move(steps), crawlTop);
        Ui* was = s.exchangeUi(&ui);
        s.GLOBALREQUEST = NoRequest;
        s.GLOBALRESPONSE = 0;
        try {
            run(s);
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << " failed while crawled: " << e.what();
        }
        s.exchangeUi(was);
        if (buttons)
            *buttons = ui.topButtons;
        for (const auto& procedure : ui.opened) {
            reached.insert(procedure);
            auto it = exportOfWindow.find(procedure);
            if (it != exportOfWindow.end() && crawled.insert(it->second).second) {
                names.push_back(it->second);
                queue.push_back([name = it->second](Session& x) { callProcedure(x, name); });
            }
        }
    };
    const std::set<std::string> closing = {"?OK", "?Cancel", "?Close", "?Select", "?Help"};
    while (!queue.empty()) {
        auto run = std::move(queue.front());
        queue.pop_front();
        const std::string name = names.front();
        names.pop_front();
        // The window crawled whole, then each of its buttons pressed on its first row with the window that
        // opens crawled in turn, so that what a button opens is seen even where the crawl spent its events.
        std::set<std::string> buttons;
        crawl(name, run, {}, true, &buttons);
        for (const auto& b : buttons)
            if (!closing.count(b))
                crawl(name, run, {crawler::pickFirstRow(), crawler::press(b)}, false, nullptr);
        company.reset();
    }

    for (const auto& [procedure, exportName] : exportOfWindow)
        EXPECT_TRUE(reached.count(procedure)) << exportName << " (" << procedure
                                              << ") opens from no menu item and no window a clerk reaches";
    EXPECT_GT(exportOfWindow.size(), 50u) << "the host's table lost its windows";
}

} // namespace
} // namespace tespr::serve
