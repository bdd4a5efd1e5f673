/*
 * Plays the user for the windows of a call, giving them events and answering their message boxes.
 * plan() loads a run and clears what the last one recorded; windowOpened() pushes a frame saying
 * how the window is treated, and windowClosed() pops it. nextEvent() takes scripted steps first,
 * crawl events next and closing attempts last. Events leave through send(), which keeps the
 * counts, the trail and the request of the next window in step. The subject is the window the run
 * is about: the top one, or the first it opens when plan() was given a subject request.
 */
#include "tests/app/crawler/CrawlerUi.h"

#include <algorithm>
#include <cctype>

#include "platform/data/Records.h"
#include "platform/session/Session.h"

namespace tespr::crawler {
namespace {

std::string plain(std::string text)
{
    // Drops the marks of access keys: "Ca&ncel" compares equal to "Cancel".
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The request a list's button opens its form with: "?Insert", "?Items:Insert" (a detail list's) add.
int buttonRequest(const std::string& use)
{
    // The word counts right after the "?" or at the very end after a colon. "?Items:Insert" has 13
    // characters, so the comparison starts at 13 - 6 - 1 = 6, the colon. The size test keeps that
    // subtraction from going below zero.
    for (auto [word, request] : {std::pair<const char*, int>{"Insert", 1}, {"Change", 2}, {"Delete", 3}}) {
        const std::string w = word;
        if (startsWith(use, ("?" + w).c_str()) ||
            (use.size() > w.size() && use.compare(use.size() - w.size() - 1, std::string::npos, ":" + w) == 0))
            return request;
    }
    return 0;
}

// The window's own way out or its completion: pressed only to close it, or never.
bool closesWindow(const Control& c)
{
    static const std::set<std::string> uses = {"?OK", "?Cancel", "?Close", "?Select", "?CLOSE", "?CANCEL"};
    static const std::set<std::string> texts = {"OK", "Cancel", "Close"};
    return uses.count(c.use) || texts.count(plain(c.text));
}

std::set<std::string> buttonsOf(Window& w)
{
    std::set<std::string> buttons;
    for (auto& c : w.controls())
        if (c.type == ControlType::Button && w.reachable(c))
            buttons.insert(c.use);
    return buttons;
}

std::set<std::string> completingButtons(Window& w)
{
    std::set<std::string> buttons;
    for (auto& c : w.controls())
        if (c.type == ControlType::Button && w.reachable(c) && completesWork(c))
            buttons.insert(c.use);
    return buttons;
}

bool listWindowOf(Window& w) { return w.find("?Close") && !w.find("?Cancel"); }

int tabIndex(Window& w, const Control& tab)
{
    // Counts from 1 among the tabs of the same sheet, in control order, the numbering `selected`
    // is compared with. The tab is known by its address, so pass a reference into w.controls(),
    // not a copy; anything else gives 0.
    int n = 0;
    for (auto& t : w.controls())
        if (t.type == ControlType::Tab && t.parent == tab.parent) {
            ++n;
            if (&t == &tab)
                return n;
        }
    return 0;
}

// The hostile value of a round for a field: those that try its kind first (a date field bad dates, a number
// field numbers out of range), so that a crawl cut short by its event limit has tried what matters most.
const std::string& hostileFor(const Control& c, int round)
{
    // Each order holds every place of hostileValues() once, so nine rounds try all nine values. A
    // date field gets place 5, "13/45/2025", in round 0 and "02/30/2024" in round 1.
    static const int dates[] = {5, 6, 2, 3, 4, 0, 1, 7, 8};
    static const int numbers[] = {3, 4, 2, 0, 1, 5, 6, 7, 8};
    static const int texts[] = {0, 1, 2, 7, 8, 3, 4, 5, 6};
    // The letter after "@" tells the kind, in either case: "@D2" gives "d" and "@n10.2" gives "n".
    // A field with no picture takes the order for text.
    const std::string p = c.picture.size() > 1 && c.picture[0] == '@' ? std::string(1, static_cast<char>(std::tolower(c.picture[1]))) : "";
    const int* order = p == "d" ? dates : (p == "n" || p == "e" || p == "t" || p == "p") ? numbers : texts;
    return hostileValues()[static_cast<std::size_t>(order[round])];
}

} // namespace

bool completesWork(const Control& c)
{
    // The use is compared without regard to case, the text with it: "&Save and Print" counts,
    // "save" does not. excluded() keeps the crawl off these buttons.
    std::string use = c.use;
    for (auto& ch : use)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return use == "?proceed" || plain(c.text).rfind("Save", 0) == 0;
}

std::string fileOfForm(Window& w)
{
    // Each editable entry votes for the table its prefix names, so a few fields of a related file
    // do not decide. Prefixes of the same table add up.
    std::map<std::string, int> fields;
    for (auto& c : w.controls()) {
        const auto colon = c.use.find(':');
        // The colon is looked for first, as the next line cuts the prefix out before it:
        // "?PRS:StateName" gives "PRS".
        if (!c.value || !c.editable() || c.use.rfind("?", 0) != 0 || colon == std::string::npos)
            continue;
        if (const FileEntry* f = findFile(std::string_view(c.use).substr(1, colon - 1)))
            ++fields[f->schema().table];
    }
    std::string most;
    // The map runs in name order and only a larger count replaces the choice, so on a tie the
    // first name wins. The result is blank when no field had a known prefix.
    for (auto& [table, n] : fields)
        if (most.empty() || n > fields[most])
            most = table;
    return most;
}

const std::vector<std::string>& hostileValues()
{
    // hostileFor() picks from these by place and crawlStep() makes one round per value, so adding
    // or moving a value means changing the three orders there too.
    static const std::vector<std::string> values = {
        "Zo\u00eb \u00d1\u00fa\u00f1ez \u6f22\u5b57",   // beyond ASCII, several bytes a character
        std::string(300, 'W'),                          // longer than any field
        "",                                             // nothing
        "99999999999999999999999",                      // beyond any number a field holds
        "-1",
        "13/45/2025",                                   // no such date
        "02/30/2024",
        "'; DROP TABLE PREMP; --",
        "%s%n{}\\",
    };
    return values;
}

void CrawlStats::merge(const CrawlStats& o)
{
    // Sets are joined, so a window crawled in two runs counts once, while events and questions add
    // up.
    windows.insert(o.windows.begin(), o.windows.end());
    modes.insert(o.modes.begin(), o.modes.end());
    controls.insert(o.controls.begin(), o.controls.end());
    cut.insert(o.cut.begin(), o.cut.end());
    events += o.events;
    for (auto& [q, n] : o.questions)
        questions[q] += n;
    for (auto& r : o.refusals)
        if (refusals.size() < 20)
            refusals.push_back(r);
}

CrawlerUi::CrawlerUi(Session&, CrawlLimits limits) : limits_(limits) {}

void CrawlerUi::plan(int topRequest, std::vector<Step> steps, bool crawlTop, std::optional<int> subjectRequest,
                     std::vector<Step> subjectSteps, bool crawlSubject)
{
    // Call before each run. The stats are left alone and add up over runs, and so are the hooks,
    // topExclusions and addChildRows, which stay as the caller set them.
    topRequest_ = topRequest;
    topSteps_ = std::move(steps);
    crawlTop_ = crawlTop;
    subjectRequest_ = subjectRequest;
    subjectSteps_ = std::move(subjectSteps);
    crawlSubject_ = crawlSubject;
    subjectOpened_ = false;
    openedBy.clear();
    topWasListWindow = topHadOk = false;
    topProcedure.clear();
    topFile.clear();
    subjectCompletions.clear();
    messages.clear();
    trail.clear();
    childRowsSaved = 0;
    addingChildRows = false;
    okClosed.clear();
    writes.clear();
    writers.clear();
    lastProcedure.clear();
    crawledThisRun_.clear();
    pendingRequest_ = 0;
    pendingPress_.clear();
}

std::string CrawlerUi::trailText() const
{
    std::string out;
    for (auto& t : trail)
        out += "\n      " + t;
    return out;
}

void CrawlerUi::note(std::string line)
{
    trail.push_back(std::move(line));
    // Only the last 12 lines are kept, enough to show what led up to a failure.
    if (trail.size() > 12)
        trail.pop_front();
}

CrawlerUi::Frame* CrawlerUi::frameOf(Window& w)
{
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (it->w == &w)
            return &*it;
    return nullptr;
}

void CrawlerUi::windowOpened(Window& w)
{
    Frame f;
    f.w = &w;
    // A frame's depth is its place in stack_, so its parent is at depth - 1; windowClosed() relies
    // on that.
    f.depth = static_cast<int>(stack_.size());
    f.listWindow = listWindowOf(w);
    f.budget = limits_.nestedEvents;
    if (f.depth == 0) {
        topProcedure = w.procedure();
        topFile = fileOfForm(w);
        topWasListWindow = f.listWindow && w.find("?Browse:1");
        topHadOk = w.find("?OK") != nullptr;
        topButtons = buttonsOf(w);
        // Without a subject request the top window is itself the subject; otherwise the subject's
        // own opening fills this in below.
        if (!subjectRequest_)
            subjectCompletions = completingButtons(w);
        // A window asked to show a row may change it all the same (the one company record): its mode is
        // what it opened in.
        f.request = topRequest_ == 6 && !w.viewOnly ? 0 : topRequest_;
        // Copied rather than moved, so a second top window opened in the same run plays the same
        // steps.
        f.steps.assign(topSteps_.begin(), topSteps_.end());
        f.crawl = crawlTop_;
        f.subject = !subjectRequest_;
        f.budget = limits_.subjectEvents;
        addingChildRows = f.subject && addChildRows;
    } else {
        // A list opened to pick from shows its Select.
        auto* select = w.find("?Select");
        // 4 is the request for picking a row. Failing a Select in reach, the request is the one
        // send() worked out from the last press.
        f.request = select && select->use == "?Select" && w.reachable(*select) ? 4 : pendingRequest_;
        if (f.depth == 1)
            openedBy.emplace(pendingPress_, w.procedure());
        if (f.depth == 1 && subjectRequest_ && !subjectOpened_) {
            // Only the first window opened from the top becomes the subject; later ones are
            // treated as ordinary nested windows.
            subjectOpened_ = true;
            f.subject = true;
            subjectCompletions = completingButtons(w);
            f.request = *subjectRequest_ == 6 && !w.viewOnly ? 0 : *subjectRequest_;
            f.steps.assign(subjectSteps_.begin(), subjectSteps_.end());
            f.crawl = crawlSubject_;
            f.budget = limits_.subjectEvents;
            addingChildRows = addChildRows;
        } else if (addChildRows && stack_.back().subject && buttonRequest(pendingPress_) == 1) {
            // A detail form of the new parent: its row is saved with what the form primed.
            f.steps.push_back([](Window& w) -> std::optional<UiEvent> {
                // With no OK in reach the step gives no event, and since the form is not crawled
                // it goes straight to closing.
                if (auto* ok = w.find("?OK"); ok && w.reachable(*ok))
                    return UiEvent{.kind = EventKind::Accepted, .control = "?OK"};
                return std::nullopt;
            });
            f.crawl = false;
        } else if (f.depth > limits_.maxDepth || crawledThisRun_.count({w.procedure(), f.request})) {
            // With no budget the window is just opened and closed. This ends chains of windows
            // that open one another, as a window in the same mode is crawled once per run.
            f.budget = 0;
        }
    }
    // The press is used up here, so a window that opens without one does not inherit its request.
    pendingRequest_ = 0;
    pendingPress_.clear();
    // A write before the window shows is the action that opened it or the procedure's own on its way in.
    if (wroteSince && wroteSince()) {
        if (!lastProcedure.empty())
            writers.insert(lastProcedure);
        writers.insert(w.procedure());
        // The descriptions stop at 8, but `writers` takes every procedure, as it is a set that
        // stays small.
        if (writes.size() < 8)
            writes.push_back(trail.empty() ? std::string("opening") : trail.back());
    }
    if (f.crawl && f.budget > 0) {
        // Noted at opening, not at closing, so a window that opens itself again while being
        // crawled is already known.
        crawledThisRun_.insert({w.procedure(), f.request});
        stats.windows.insert(w.procedure());
        stats.modes.insert({w.procedure(), f.request});
    }
    lastProcedure = w.procedure();
    note(std::string(static_cast<std::size_t>(f.depth) * 2, ' ') + "open " + w.procedure() + " [" +
         std::to_string(f.request) + "] \"" + w.caption + "\"");
    // Pushed last, because until here stack_.back() is the window this one was opened from.
    stack_.push_back(std::move(f));
}

void CrawlerUi::windowClosed(Window& w)
{
    Frame* f = frameOf(w);
    if (!f)
        return;
    // The window went by its OK only if that was the last button pressed and no closing attempt
    // had begun.
    if (f->closeAttempts == 0 && f->lastPress == "?OK") {
        okClosed.push_back(w.procedure());
        if (addChildRows && f->depth > 0 && stack_[static_cast<std::size_t>(f->depth - 1)].subject)
            ++childRowsSaved;
    }
    if (wroteSince && wroteSince()) {
        // The write came after the last recorded event, so it goes to the procedure that was
        // active then, before lastProcedure moves on.
        writers.insert(lastProcedure);
        if (writes.size() < 8)
            writes.push_back(trail.empty() ? std::string("opening") : trail.back());
    }
    lastProcedure = w.procedure();
    note(std::string(static_cast<std::size_t>(f->depth) * 2, ' ') + "close " + w.procedure());
    // Frames above this window's go with it, so one whose own closing was never told does not stay
    // on the stack.
    while (!stack_.empty()) {
        const bool last = stack_.back().w == &w;
        stack_.pop_back();
        if (last)
            break;
    }
}

UiEvent CrawlerUi::nextEvent(Window& w, EventWait&)
{
    if (!frameOf(w))
        throw std::logic_error("window " + w.procedure() + " asks for events but never opened");
    // Steps may open windows of their own: the frame is looked up again after each.
    while (!frameOf(w)->steps.empty()) {
        // Taken off the queue before it runs, since a step may open windows whose events come back
        // through here. A step that gives no event is finished, and the next one follows at once.
        Step step = std::move(frameOf(w)->steps.front());
        frameOf(w)->steps.pop_front();
        if (auto e = step(w))
            return send(*frameOf(w), *e, "step", false);
    }
    Frame& f = *frameOf(w);
    if (!f.closing) {
        // An empty answer from crawlStep() means that nothing is left to try; the crawl then ends
        // before its budget does.
        if (f.crawl && f.events < f.budget)
            if (auto e = crawlStep(f))
                return *e;
        // Set once and not taken back, so the crawl does not resume between closing attempts and
        // onSubjectClosing is told a single time, before the first of them.
        f.closing = true;
        if (f.subject && f.crawl && f.events >= f.budget)
            stats.cut.insert(w.procedure() + " [" + std::to_string(f.request) + "] round " + std::to_string(f.round + 1));
        if (f.subject && onSubjectClosing)
            onSubjectClosing(w);
    }
    return closeStep(*frameOf(w));
}

UiEvent CrawlerUi::send(Frame& f, UiEvent e, const std::string& what, bool control)
{
    Window& w = *f.w;
    ++f.events;
    ++stats.events;
    // The mode is part of the key, so a control tried in Insert and again in Change counts twice.
    // Scripted and closing events pass `control` as false and are not counted as controls.
    if (control)
        stats.controls.insert(w.procedure() + "|" + std::to_string(f.request) + "|" + e.control);
    if (e.kind == EventKind::Accepted) {
        const Control* c = w.find(e.control);
        // Kept for windowOpened(), which takes from it the request of whatever window this press
        // opens.
        pendingPress_ = e.control;
        pendingRequest_ = 0;
        if (c && c->type == ControlType::Button) {
            f.lastPress = e.control;
            pendingRequest_ = buttonRequest(e.control);
            if (!pendingRequest_ && c->linkedTo)
                pendingRequest_ = 4;
        } else if (c) {
            // Accepting a field that has a lookup button may open the same list as the button
            // does, so it is expected in pick mode too.
            for (auto& b : w.controls())
                if (b.type == ControlType::Button && b.linkedTo == c->number)
                    pendingRequest_ = 4;
        }
    }
    // Asked before this event is recorded: a write seen now was made by the event before it, which
    // lastProcedure and the end of the trail still name. Recording first would blame the wrong
    // window.
    if (wroteSince && wroteSince()) {
        writers.insert(lastProcedure);
        if (writes.size() < 8)
            writes.push_back(trail.empty() ? std::string("opening") : trail.back());
    }
    lastProcedure = w.procedure();
    std::string shown = e.text ? " \"" + (e.text->size() > 24 ? e.text->substr(0, 24) + "..." : *e.text) + "\"" : "";
    if (e.row)
        shown += " row " + std::to_string(e.row);
    note(std::string(static_cast<std::size_t>(f.depth) * 2, ' ') + w.procedure() + ": " + what + " " + e.control + shown);
    if (onEvent)
        onEvent(w, f.depth, e);
    return e;
}

bool CrawlerUi::excluded(const Frame& f, const Control& c) const
{
    if (closesWindow(c) || completesWork(c))
        return true;
    // topExclusions holds for the top window only; a nested window's button of the same name is
    // still pressed.
    return f.depth == 0 && topExclusions.count(c.use);
}

std::optional<UiEvent> CrawlerUi::bringForward(Frame& f, Control& c)
{
    Window& w = *f.w;
    if (!w.reachable(c, false))
        return std::nullopt;
    // The outermost tab around the control that is not showing, on a sheet the user can turn.
    std::optional<UiEvent> turn;
    // Going outwards, each tab not showing replaces the one before, so the outermost is turned
    // first. For a control two tabs deep the next call finds the inner one.
    for (int p = c.parent; p != 0; p = w.control(p).parent) {
        auto& tab = w.control(p);
        if (tab.type != ControlType::Tab)
            continue;
        auto& sheet = w.control(tab.parent);
        const int index = tabIndex(w, tab);
        if (sheet.selected == index)
            continue;
        if (sheet.wizard)
            return std::nullopt;
        turn = UiEvent{.kind = EventKind::NewSelection, .control = sheet.use, .row = index};
    }
    if (!turn)
        return std::nullopt;
    if (auto* sheet = w.find(turn->control); !sheet || !w.reachable(*sheet))
        return std::nullopt;
    // Two turns for a control in a round, and the third is refused. A window that keeps turning
    // its sheet back would otherwise use up the whole budget.
    if (++f.tabTries[c.use + "@" + std::to_string(f.round)] > 2)
        return std::nullopt;
    return send(f, *turn, "turn to", false);
}

std::optional<UiEvent> CrawlerUi::candidateFor(Frame& f, Control& c, int round)
{
    Window& w = *f.w;
    if (c.use.empty())
        return std::nullopt;
    const auto& hostile = hostileValues();
    // Each option is keyed by action, control and round or row, such as "type ?PRS:StateName 0";
    // f.done remembers the keys, so an option is sent once per opened window.
    std::vector<std::pair<std::string, UiEvent>> options;
    auto accepted = [&](std::string text, Key leave = Key::Tab) {
        return UiEvent{.kind = EventKind::Accepted, .control = c.use, .text = std::move(text), .key = leave};
    };
    const std::string r = std::to_string(round);
    switch (c.type) {
    case ControlType::Button:
        if (round == 0 && !excluded(f, c))
            options.push_back({"press " + c.use, UiEvent{.kind = EventKind::Accepted, .control = c.use}});
        break;
    case ControlType::Entry: case ControlType::Spin: case ControlType::Text: case ControlType::Combo:
        if (c.editable() && round < static_cast<int>(hostile.size()))
            options.push_back({"type " + c.use + " " + r, accepted(hostileFor(c, round))});
        break;
    case ControlType::Check:
        // Once a round, so that a box that writes its value at once shows it at the round's end.
        if (c.editable() && (limits_.checkEveryRound || round < 2))
            options.push_back({"check " + c.use + " " + r,
                               accepted(c.value && c.value.get() == c.onValue ? c.offValue : c.onValue)});
        break;
    case ControlType::Option: {
        if (!c.editable())
            break;
        // n counts usable radios only, as the test stops before n++ for the others. With the
        // second of three disabled, round 1 chooses the third.
        int n = 0;
        for (auto& radio : w.controls())
            if (radio.type == ControlType::Radio && radio.parent == c.number && radio.usable() && n++ == round)
                options.push_back({"radio " + c.use + " " + r, accepted(radio.onValue)});
        break;
    }
    case ControlType::DropList:
        // One choice a round, up to the first eight, so a long list does not eat the budget.
        if (c.editable() && round < static_cast<int>(std::min<std::size_t>(c.choices.size(), 8)))
            options.push_back({"choose " + c.use + " " + r, accepted(c.choices[static_cast<std::size_t>(round)])});
        break;
    case ControlType::Sheet:
        if (round == 0 && !c.wizard && c.usable())
            for (auto& tab : w.controls())
                if (tab.type == ControlType::Tab && tab.parent == c.number && tab.usable()) {
                    const int index = tabIndex(w, tab);
                    options.push_back({"tab " + c.use + " " + std::to_string(index),
                                       UiEvent{.kind = EventKind::NewSelection, .control = c.use, .row = index}});
                }
        break;
    case ControlType::List:
        if (!c.usable())
            break;
        // Rows, header and locator get a round each, so the locator is tried after the header was
        // pressed.
        if (round == 0)
            for (int row = 1; row <= std::min<int>(3, static_cast<int>(c.rows.size())); ++row)
                options.push_back({"row " + c.use + " " + std::to_string(row),
                                   UiEvent{.kind = EventKind::NewSelection, .control = c.use, .row = row}});
        if (round == 1 && !c.columns.empty())
            options.push_back({"header " + c.use, UiEvent{.kind = EventKind::HeaderPressed, .control = c.use, .column = 1}});
        if (round == 2)
            options.push_back({"locate " + c.use, UiEvent{.kind = EventKind::Typed, .control = c.use, .text = "Z"}});
        break;
    default:
        break;
    }
    // At most one event leaves per call; the window has reacted to it before the next option is
    // considered.
    for (auto& [key, e] : options) {
        if (f.done.count(key))
            continue;
        if (!w.reachable(c)) {
            // The turn goes out in place of the option, which stays unmarked and is sent by a
            // later call once the control shows.
            if (auto turn = bringForward(f, c))
                return turn;
            return std::nullopt;
        }
        f.done.insert(key);
        // The control is selected before its new value is accepted, as when a user goes to a field
        // and types.
        if (e.kind == EventKind::Accepted && e.text)
            w.select(c.use);
        // The key's first word is what the trail shows, here "type" or "press".
        return send(f, e, key.substr(0, key.find(' ')), true);
    }
    return std::nullopt;
}

std::optional<UiEvent> CrawlerUi::crawlStep(Frame& f)
{
    Window& w = *f.w;
    // A row being edited in place: hostile cells, then Esc. A list window's own rows are not typed into, as
    // leaving the last cell saves the row as its OK would.
    for (auto& c : w.controls())
        if (c.type == ControlType::List && c.editRow != 0 && w.reachable(c)) {
            UiEvent e{.kind = EventKind::EditCell, .control = c.use, .row = c.editRow, .column = c.editColumn};
            // Comes before the list window test, so that a child row is completed with Enter and
            // not dropped with Esc.
            if (addingChildRows && f.subject) {
                // A row under the new parent, added in place: a plain value, saved with Enter.
                e.text = "1";
                e.key = Key::Enter;
                return send(f, e, "add child", true);
            }
            // Three cells get the first three hostile values, then Esc drops the row. The count
            // starts again at 0, so the next row edited is treated alike.
            if (f.listWindow || f.cellsTyped >= 3) {
                e.key = Key::Esc;
                f.cellsTyped = 0;
                return send(f, e, "end edit", false);
            }
            const auto& hostile = hostileValues();
            e.text = hostile[static_cast<std::size_t>(f.cellsTyped++) % hostile.size()];
            e.key = Key::Tab;
            return send(f, e, "cell", true);
        }
    // Child rows are added before the rounds begin, while the parent still holds what its steps
    // entered. Each insert button is pressed once.
    if (addChildRows && f.subject && !f.childInsertsDone) {
        for (auto& c : w.controls())
            if (c.type == ControlType::Button && buttonRequest(c.use) == 1 && !f.done.count("child " + c.use)) {
                if (!w.reachable(c)) {
                    if (auto turn = bringForward(f, c))
                        return turn;
                    // A button that cannot be brought forward is passed over without a mark, so it
                    // gets another chance if a later child row makes it reachable.
                    continue;
                }
                f.done.insert("child " + c.use);
                return send(f, UiEvent{.kind = EventKind::Accepted, .control = c.use}, "add child", true);
            }
        // Reached when a whole pass finds no button left to press. From here on cells edited in
        // place get hostile values again.
        f.childInsertsDone = true;
        addingChildRows = false;
    }
    const int rounds = static_cast<int>(hostileValues().size());
    while (f.round < rounds) {
        // The pass starts over at the first control after each event, as the event may have
        // changed what is enabled or shown; f.done skips what was sent.
        for (std::size_t i = 0; i < w.controls().size(); ++i)
            if (auto e = candidateFor(f, w.controls()[i], f.round))
                return e;
        // Raised before the hook is told, so onRoundEnd gets 1 after the first round.
        ++f.round;
        if (f.subject && onRoundEnd)
            onRoundEnd(w, f.round);
    }
    return std::nullopt;
}

UiEvent CrawlerUi::closeStep(Frame& f)
{
    Window& w = *f.w;
    // A row still being edited is left first, and this does not count as a closing attempt.
    for (auto& c : w.controls())
        if (c.type == ControlType::List && c.editRow != 0 && w.reachable(c))
            return send(f, UiEvent{.kind = EventKind::EditCell, .control = c.use, .key = Key::Esc, .row = c.editRow,
                                   .column = c.editColumn},
                        "end edit", false);
    // Cancel where the window has one; else the window's close box, which cancels (a Close button may
    // accept what was entered, as OK does); its Close only when that would not do.
    const int n = ++f.closeAttempts;
    // Known uses are tried before button texts. An empty result lets the same attempt fall through
    // to the close box.
    auto pressIf = [&](std::initializer_list<const char*> uses, const char* text) -> std::optional<UiEvent> {
        for (const char* use : uses)
            if (auto* c = w.find(use); c && c->use == use && w.reachable(*c))
                return send(f, UiEvent{.kind = EventKind::Accepted, .control = use}, "cancel", false);
        for (auto& c : w.controls())
            if (c.type == ControlType::Button && plain(c.text) == text && w.reachable(c))
                return send(f, UiEvent{.kind = EventKind::Accepted, .control = c.use}, "cancel", false);
        return std::nullopt;
    };
    // Attempts run so: 1 Cancel, 2 the close box, 3 Cancel again, 4 Close, 5 the close box, 6 to 8
    // closing down, and the ninth throws. Where attempt 1, 3 or 4 finds no button, it uses the
    // close box.
    if (n == 1 || n == 3)
        if (auto e = pressIf({"?Cancel", "?CANCEL"}, "Cancel"))
            return *e;
    if (n <= 2)
        return send(f, UiEvent{.kind = EventKind::CloseWindow}, "close", false);
    if (n == 4)
        if (auto e = pressIf({"?Close", "?CLOSE"}, "Close"))
            return *e;
    if (n <= 5)
        return send(f, UiEvent{.kind = EventKind::CloseWindow}, "close", false);
    if (n <= 8)
        return send(f, UiEvent{.kind = EventKind::CloseDown}, "close down", false);
    // Ends the run with an exception, since a window that nothing closes would keep asking for
    // events.
    throw CrawlStuck(w.procedure() + " stayed open through Cancel, closing and closing down");
}

void CrawlerUi::refused(Window& w, const UiEvent& e, const std::string& why)
{
    note("  refused in " + w.procedure() + ": " + why);
    // Only the first 20 are kept as samples; merge() holds to the same limit.
    if (stats.refusals.size() < 20)
        stats.refusals.push_back(w.procedure() + " " + e.control + ": " + why);
}

int CrawlerUi::message(const MessageBox& box)
{
    messages.push_back(box);
    const auto buttons = box.buttonList();
    // Answers count buttons from 1, and 0 means undecided, so each rule below applies only when
    // those before it chose nothing.
    int answer = 0;
    if (answerHook)
        if (auto a = answerHook(box))
            answer = *a;
    auto find = [&](const char* text) {
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (plain(buttons[i]) == text)
                return static_cast<int>(i + 1);
        return 0;
    };
    if (!answer && buttons.size() == 1)
        answer = 1;
    // Losing the changes is what Cancel means here.
    if (!answer && box.caption == "Confirm Cancel")
        answer = find("Yes");
    // Cancel goes before No: a box with Yes, No and Cancel is left by its Cancel.
    if (!answer)
        answer = find("Cancel");
    if (!answer)
        answer = find("No");
    // The default button decides only when its number fits the list; otherwise the first does.
    if (!answer)
        answer = box.defaultButton >= 1 && box.defaultButton <= static_cast<int>(buttons.size()) ? box.defaultButton : 1;
    // A box with one button asks nothing, so it is left out of the question counts.
    if (buttons.size() > 1)
        ++stats.questions[box.caption + ": " + plain(buttons[static_cast<std::size_t>(answer - 1)])];
    std::string text = box.text.size() > 70 ? box.text.substr(0, 70) + "..." : box.text;
    note("    message \"" + box.caption + "\": " + text + " -> " + plain(buttons[static_cast<std::size_t>(answer - 1)]));
    return answer;
}

} // namespace tespr::crawler
