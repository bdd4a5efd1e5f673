// Two clerks change the same row in every form that changes a stored row (opened by a list's Change, or by
// the host for a form of one record): the first opens it, the second opens it too, changes a field and
// saves; the first then changes the field and presses OK. The first must be told "Record Changed" and the
// second clerk's change must stay, with the first's nowhere.
//
// TESPR_CRAWL_ONLY=<export,...> races only those windows; TESPR_CRAWL_TRACE=1 prints what both clerks did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "platform/runtime/Strings.h"
#include "tests/app/crawler/Crawl.h"

namespace tespr::crawler {
namespace {

using testing::CompanyPicture;

// A free-text field of the form the race can change without touching a key or a code: an entry shown
// plainly, with no lookup, holding the longest text (a name or description); one on the page showing first.
const Control* raceField(Window& w)
{
    for (bool shownPage : {true, false}) {
        const Control* best = nullptr;
        std::size_t longest = 2;
        for (auto& c : w.controls()) {
            if (c.type != ControlType::Entry || !c.editable() || !w.reachable(c, shownPage) || c.masked || !c.value)
                continue;
            const std::string p = lower(c.picture);
            if (!p.empty() && !(p.rfind("@s", 0) == 0 && std::atoi(p.c_str() + 2) >= 8))
                continue;
            const bool looksUp = std::any_of(w.controls().begin(), w.controls().end(), [&](const Control& b) {
                return b.type == ControlType::Button && b.linkedTo == c.number;
            });
            const std::string v = clip(c.value.get());
            if (!looksUp && v.size() > longest) {
                longest = v.size();
                best = &c;
            }
        }
        if (best)
            return best;
    }
    return nullptr;
}

// Brings forward the tab that holds the field, as the clerk clicks it; nothing when it shows.
CrawlerUi::Step showField(const std::string& field)
{
    return [field](Window& w) -> std::optional<UiEvent> {
        Control* c = field.empty() ? nullptr : w.find(field);
        if (!c || w.reachable(*c))
            return std::nullopt;
        for (int p = c->parent; p != 0; p = w.control(p).parent) {
            auto& tab = w.control(p);
            if (tab.type != ControlType::Tab)
                continue;
            int n = 0;
            for (auto& t : w.controls())
                if (t.type == ControlType::Tab && t.parent == tab.parent) {
                    ++n;
                    if (&t == &tab && w.control(tab.parent).selected != n)
                        return UiEvent{.kind = EventKind::NewSelection, .control = w.control(tab.parent).use, .row = n};
                }
        }
        return std::nullopt;
    };
}

bool holds(const CompanyPicture& p, const std::string& text)
{
    for (auto& [table, rows] : p.tables)
        for (auto& [id, row] : rows)
            for (auto& v : row)
                if (lower(v).find(lower(text)) != std::string::npos)
                    return true;
    return false;
}

bool askedRecordChanged(const CrawlerUi& ui)
{
    return std::any_of(ui.messages.begin(), ui.messages.end(), [](const MessageBox& m) { return m.caption == "Record Changed"; });
}

// How a form is opened to change a stored row: the list's Change on its last row, or the form as the host
// opens it (a form of one record, such as the company's setup).
struct ChangeRoute {
    std::string exportName;
    bool viaList = false;
};

void planChange(CrawlerUi& ui, const ChangeRoute& route, std::vector<CrawlerUi::Step> steps)
{
    if (route.viaList)
        ui.plan(0, {pickLastRow(), press("?Change")}, false, ChangeRecord, std::move(steps), false);
    else
        ui.plan(0, std::move(steps), false);
}

TEST(RecordChanged, TheLaterOfTwoClerksChangingOneRowIsToldAndTheEarlierSaveStays)
{
    CompanyCopy company(CompanyTemplate::Posted);
    std::vector<ChangeRoute> routes;
    for (auto& name : chosenExports(0, 1)) {
        const WindowKind k = openAndClose(company.session(), name);
        if (k.listWindow && k.buttons.count("?Change"))
            routes.push_back({name, true});
        else if (k.form)
            routes.push_back({name, false});
    }
    std::vector<Failure> failures;
    int raced = 0;
    std::vector<std::string> noField;

    for (const auto& route : routes) {
        company.reset();   // the template, whatever the last race or the first openings left
        const std::string& name = route.exportName;
        Session& a = company.session();
        auto b = company.openAnother();
        auto fail = [&](std::string what) { failures.push_back({name, "change by two clerks", std::move(what)}); };
        CrawlerUi first(a), second(*b);
        std::string form, field;
        bool secondSaved = false;

        // The second clerk, while the first has the form open: the same row, the field changed, OK.
        auto secondClerk = [&]() {
            planChange(second, route,
                       {showField(field), [&](Window& w) -> std::optional<UiEvent> {
                            if (!w.find(field))
                                return std::nullopt;
                            w.select(field);
                            return UiEvent{.kind = EventKind::Accepted, .control = field, .text = "Race B", .key = Key::Tab};
                        },
                        press("?OK")});
            b->setUi(second);
            if (auto failed = callWindow(*b, name, 0))
                fail("the second clerk: " + *failed + second.trailText());
            secondSaved = std::count(second.okClosed.begin(), second.okClosed.end(), form) > 0;
        };
        planChange(first, route,
                   {[&](Window& w) -> std::optional<UiEvent> {
                        form = w.procedure();
                        if (const Control* c = raceField(w))
                            field = c->use;
                        return std::nullopt;
                    },
                    [&](Window& w) { return showField(field)(w); },
                    [&](Window& w) -> std::optional<UiEvent> {
                        if (field.empty())
                            return std::nullopt;
                        secondClerk();
                        if (!secondSaved)
                            return std::nullopt;
                        w.select(field);
                        return UiEvent{.kind = EventKind::Accepted, .control = field, .text = "Race A", .key = Key::Tab};
                    },
                    [&](Window&) -> std::optional<UiEvent> {
                        if (field.empty() || !secondSaved)
                            return std::nullopt;
                        return UiEvent{.kind = EventKind::Accepted, .control = "?OK"};
                    }});
        a.setUi(first);
        if (auto failed = callWindow(a, name, 0))
            fail("the first clerk: " + *failed + first.trailText());
        b.reset();
        if (std::getenv("TESPR_CRAWL_TRACE"))
            std::cout << name << ":" << second.trailText() << first.trailText() << "\n";

        if (form.empty())
            continue;   // no row to change
        if (field.empty()) {
            noField.push_back(form);
            continue;
        }
        if (!secondSaved) {
            std::string said;
            for (auto& m : second.messages)
                said += " \"" + m.caption + ": " + m.text + "\"";
            fail(form + ": the second clerk's change of " + field + " was not saved;" + (said.empty() ? " nothing said" : said) +
                 second.trailText());
            continue;
        }
        const CompanyPicture now = testing::pictureOf(company.session(), company.folder());
        if (!route.viaList && !holds(now, "Race B") && !holds(now, "Race A"))
            continue;   // the form keeps no stored row of its own
        ++raced;
        if (!askedRecordChanged(first))
            fail(form + ": the first clerk's OK over the second's change of " + field + " was not told \"Record Changed\"" +
                 (std::count(first.okClosed.begin(), first.okClosed.end(), form) ? " (the form saved and closed)" : "") +
                 first.trailText());
        if (!holds(now, "Race B"))
            fail(form + ": the second clerk's change of " + field + " was lost");
        if (holds(now, "Race A"))
            fail(form + ": the first clerk's change of " + field + " was saved over the second's");
    }

    std::cout << routes.size() << " forms that change a stored row (through a list or as the host opens them), " << raced
              << " raced by two clerks";
    if (!noField.empty()) {
        std::cout << "; no plain text field to change in:";
        for (auto& f : noField)
            std::cout << " " << f;
    }
    std::cout << "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " failures:\n" << report(failures);
}

} // namespace
} // namespace tespr::crawler
