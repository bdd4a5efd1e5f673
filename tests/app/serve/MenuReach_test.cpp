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

// Notes every window that opens, at any depth, and the buttons of the first window a press of the top
// window opens; crawls as the crawler does.
class ReachUi : public crawler::CrawlerUi {
public:
    using CrawlerUi::CrawlerUi;
    void windowOpened(Window& w) override
    {
        opened.insert(w.procedure());
        if (++depth_ == 1 && topAll.empty())
            for (auto& c : w.controls())
                if (c.type == ControlType::Button && !c.use.empty() && !c.hidden)
                    topAll.insert(c.use);
        if (depth_ == 2 && nested.empty()) {
            nested = w.procedure();
            for (auto& c : w.controls())
                if (c.type == ControlType::Button && !c.use.empty() && !c.hidden)
                    nestedButtons.insert(c.use);
        }
        CrawlerUi::windowOpened(w);
    }
    void windowClosed(Window& w) override
    {
        --depth_;
        CrawlerUi::windowClosed(w);
    }
    std::set<std::string> opened;
    std::set<std::string> topAll;       // the top window's buttons, on every tab
    std::string nested;
    std::set<std::string> nestedButtons;

private:
    int depth_ = 0;
};

// Shows the tab a control sits on, where it is not showing: the step before pressing it.
crawler::CrawlerUi::Step showTabOf(std::string use)
{
    return [use](Window& w) -> std::optional<UiEvent> {
        const Control* c = w.find(use);
        if (!c)
            return std::nullopt;
        for (int p = c->parent; p != 0; p = w.control(p).parent) {
            const Control& tab = w.control(p);
            if (tab.type != ControlType::Tab)
                continue;
            const Control& sheet = w.control(tab.parent);
            int index = 0, n = 0;
            for (auto& t : w.controls())
                if (t.type == ControlType::Tab && t.parent == tab.parent && (++n, &t == &tab))
                    index = n;
            if (sheet.selected != index)
                return UiEvent{.kind = EventKind::NewSelection, .control = sheet.use, .row = index};
        }
        return std::nullopt;
    };
}

// Windows the crawl does not drive to yet, each with the window whose code opens it: they open only once
// the clerk has entered what that window needs (an employee on the timesheet, a line, a check), from a
// window three presses deep, or on a company of another kind. A window reached by the crawl must leave
// this list, so the list only ever shrinks.
const std::map<std::string, std::string>& notDrivenYet()
{
    static const std::map<std::string, std::string> windows = {
        {"ADJUSTFUTA@F", "BrowseQuarterEndLimits's Print of a federal definition, once an employee's FUTA wages pass the limit"},
        {"BROWSEPRCTDET@F", "the timesheet line forms' tax codes, once a line has its job"},
        {"CONFIRMCHECK@F", "UpdateVoidCheck, once an employee's posted check is typed"},
        {"DDEPPAPERWINDOW@F", "the check run from PaycheckOptions, once an employee is paid by direct deposit"},
        {"COPYFRINGES@F", "UpdatePRUnTabl, a union's table line (Unions, union, table, line)"},
        {"DISTRIBUTESALARY@F", "UpdatePRTimHd, once a salaried employee is entered"},
        {"GETPERIODENDDATE@F", "ImportTimeBrowse's Import, once a device's file was previewed"},
        {"GETTOTALHOURS@F", "UpdatePRHCheckHd's lines, once an employee is entered"},
        {"LOGEQUIPMENTTIME@F", "the timesheet line forms, once a line has equipment"},
        {"LOOKUPBANK@F", "UpdatePRDDep, an employee's deposit account (three presses deep)"},
        {"PRINTW2MAG@F", "the W-2 run from BrowseW2Limits's Print, once a definition asks for the electronic file"},
        {"RETRIEVECOMMISSION@F", "UpdatePRTimDetOther, a commission line"},
        {"SELECTPAYPAK@F", "UpdatePRTimHd's pay package, on a new timesheet once an employee is entered"},
        {"SETUPCOPIESPR@F", "UpdatePRSetup's Copies/Collation, enabled by the check printing options"},
        {"TESTBOX@F", "UpdatePRTimHd, once an employee is entered"},
        {"TIMECALENDAR@F", "ViewCalendarDetail, from the timesheet form"},
        {"UPDATEARINVCPR@F", "UpdatePRTimDetOther, a commission line"},
        {"UPDATECTCREDITS@F", "UpdatePRTaxTbl of a Connecticut table"},
        {"UPDATECTEXEMPTIONS@F", "UpdatePRTaxTbl of a Connecticut table"},
        {"UPDATECREDITREDUCTIONQ@F", "Update940Limits's Schedule A, for a state with a credit reduction rate"},
        {"UPDATEPRDDEP@F", "UpdateDirectDeposit, from the employee form"},
        {"UPDATEPRFEDBROWSEDOWNLOAD@F", "the federal update, once published values were fetched"},
        {"UPDATEPRPRIORD@F", "UpdatePREmployeeDeduction's prior figures"},
        {"UPDATEPRPRIORL@F", "UpdatePRPrior's local lines (three presses deep)"},
        {"UPDATEPRPRIORS@F", "UpdatePRPrior's state lines (three presses deep)"},
        {"UPDATEPRPROVINCE@F", "BrowsePRState of a Canadian company"},
        {"UPDATEPRTAXITM@F", "UpdatePRTaxTbl's brackets"},
        {"VIEWCALENDARDETAIL@F", "UpdatePRTimHd, once an employee is entered"},
        {"VIEWPRPRIORF@F", "the employee form's prior years, on a year's row"},
        {"VIEW401KEXPORTFILE@F", "BrowseDeductionReportLimits's Print, once a 401(k) export definition is saved"},
        {"BROWSEEMAILVOUCHERS@F", "the menu's Email Pay Vouchers, for a clerk with the right to see pay amounts"},
        {"EXPORTADP@F", "BrowsePRBatch's Export, once a batch is tagged"},
        {"FIXPRDETAIL@F", "BrowseEarningsDetailLimits's Shift+F6, for a payroll administrator, once a taxable other-pay "
                          "line was posted without its amount"},
        {"EXPORTPAYCHEX@F", "BrowsePRBatch's Export, once a batch is tagged"},
        {"EXPORTTIMESHEETS@F", "BrowsePRBatch's Export and its Standard choice, once a batch is tagged"},
        {"UPDATEAATRIX@F", "BrowseAatrix's Add and Change, once the forms program's forms.txt is installed"},
        {"BROWSEW2ERRORS@F", "ExportStateEOQ's Export Now (UpdateQuarterEndLimits's Export), once a Florida or "
                             "Massachusetts wage file has faults"},
        {"UPDATECERTLIMITSSELECTDEDUCTIONS@F", "UpdateCertifiedLimits's Standard Deductions, once the report type "
                                               "is Form WH-347"},
        {"GETPAYMENTDATE@F", "the certified payroll report's closing step, once a definition with a DD Form 879 "
                             "statement is printed"},
        {"UPDATEPAYROLLNUMBER@F", "the certified payroll report's closing step, once a one-week definition is printed"},
        {"UPDATEPRUNTRAN@F", "BrowsePRUnTran's Add, Change and Delete, on a company with posted checks"},
    };
    return windows;
}

TEST(MenuReach, EveryExportedWindowOpensFromTheMenuOrFromAWindowItReaches)
{
    registerExports();
    crawler::CompanyCopy company;

    // The window each export opens as the host opens it; exports that open none are no windows.
    std::map<std::string, std::string> exportOfWindow;      // procedure -> export
    // The product's windows: the tests' own definition family is no window of the served program.
    for (const auto& name : crawler::windowExports(false)) {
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
    struct Nested {
        std::string procedure;
        std::set<std::string> buttons;
    };
    auto crawl = [&](const std::string& name, const std::function<void(Session&)>& run,
                     std::vector<crawler::CrawlerUi::Step> steps, bool crawlTop, std::set<std::string>* buttons,
                     Nested* nested = nullptr, std::vector<crawler::CrawlerUi::Step> nestedSteps = {}) {
        Session& s = company.session();      // a new one after each reset
        ReachUi ui(s, {.maxDepth = 1, .subjectEvents = 400, .nestedEvents = 200});
        // The crawl posts the batch it tags, so that the windows that open only on an emptied batch (the
        // imports) are reached: the posting's own question is answered Yes.
        ui.answerHook = [](const MessageBox& box) -> std::optional<int> {
            if (box.caption == "Post Tagged Batches")
                return 1;
            // The commission list's Add reaches the profit-sharing form (and its managers) this way.
            if (box.caption == "Select Report Type")
                return 2;
            return std::nullopt;
        };
        if (nestedSteps.empty())
            ui.plan(NoRequest, std::move(steps), crawlTop);
        else
            ui.plan(NoRequest, std::move(steps), false, NoRequest, std::move(nestedSteps), false);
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
            *buttons = ui.topAll;
        if (nested)
            *nested = {ui.nested, ui.nestedButtons};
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
    std::set<std::string> expanded;     // windows whose buttons were pressed where a press opened them
    while (!queue.empty()) {
        auto run = std::move(queue.front());
        queue.pop_front();
        const std::string name = names.front();
        names.pop_front();
        // The window crawled whole, then each of its buttons pressed on its first row with the window that
        // opens crawled in turn, so that what a button opens is seen even where the crawl spent its events.
        std::set<std::string> buttons;
        crawl(name, run, {}, true, &buttons);
        for (const auto& b : buttons) {
            if (closing.count(b))
                continue;
            Nested opened;
            crawl(name, run, {crawler::pickFirstRow(), showTabOf(b), crawler::press(b)}, false, nullptr, &opened);
            // The window that press opened, once per procedure: each of its buttons pressed there, on
            // whatever tab it sits, with the window that opens noted.
            if (opened.procedure.empty() || !expanded.insert(opened.procedure).second)
                continue;
            for (const auto& b2 : opened.buttons)
                if (!closing.count(b2))
                    crawl(name, run, {crawler::pickFirstRow(), showTabOf(b), crawler::press(b)}, false, nullptr, nullptr,
                          {crawler::pickFirstRow(), showTabOf(b2), crawler::press(b2)});
        }
        company.reset();
    }

    std::string seen;
    for (const auto& p : reached)
        seen += " " + p;
    SCOPED_TRACE("windows seen open:" + seen);
    for (const auto& [procedure, exportName] : exportOfWindow) {
        if (notDrivenYet().count(exportName))
            EXPECT_FALSE(reached.count(procedure)) << exportName << " is reached now: take it off the list";
        else
            EXPECT_TRUE(reached.count(procedure)) << exportName << " (" << procedure
                                                  << ") opens from no menu item and no window a clerk reaches";
    }
    for (const auto& [exportName, openedBy] : notDrivenYet())
        EXPECT_TRUE(ExportTable::instance().find(exportName)) << exportName << " left the host's table";
    EXPECT_GT(exportOfWindow.size(), 50u) << "the host's table lost its windows";
}

} // namespace
} // namespace tespr::serve
