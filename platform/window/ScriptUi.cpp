// The scripted Ui of tests.
#include "platform/window/ScriptUi.h"

#include <algorithm>
#include <exception>

#include "platform/runtime/Str.h"

namespace tespr {
namespace {

// The control a script names, by use or text. Whether the user can reach it is the window's check.
Control& named(Window& w, const std::string& name)
{
    // A name that matches nothing ends the test here, so the callers below use the returned
    // reference without a null test.
    auto* c = w.find(name);
    if (!c)
        throw ScriptError(w.procedure() + ": no control " + name);
    return *c;
}

// pick, pickRow, locate, header and edit name no list. They act on the first usable one in control
// order at the moment the step runs, so with two usable lists the later one is out of their reach.
Control& firstList(Window& w)
{
    for (auto& c : w.controls())
        if (c.type == ControlType::List && c.usable())
            return c;
    throw ScriptError(w.procedure() + ": no list");
}

} // namespace

using Visit = ScriptUi::Visit;

Visit& Visit::add(std::function<UiEvent(Window&)> make, Mode mode)
{
    // Stores the step without running it. nextEvent calls make when the window asks for an event,
    // so controls are looked up as they stand then, not as they stood when the script was written.
    actions_.push_back({std::move(make), mode});
    return *this;
}

Visit& Visit::press(std::string name)
{
    // The event carries the use name of the control found, so a button scripted by its text still
    // reaches the window under its use name.
    return add([name](Window& w) { return UiEvent{.kind = EventKind::Accepted, .control = named(w, name).use}; });
}

Visit& Visit::type(std::string control, std::string text, Key leaveBy)
{
    // Captures by copy, because the lambda runs long after these parameters are gone.
    return add([=](Window& w) {
        auto& c = named(w, control);
        // An unreachable control gets no focus but its event is still sent, which leaves the
        // refusal to the window and the failure to refused().
        if (w.reachable(c))
            w.select(c.use);
        return UiEvent{.kind = EventKind::Accepted, .control = c.use, .text = text, .key = leaveBy};
    });
}

Visit& Visit::pick(std::string text)
{
    return add([text](Window& w) {
        auto& list = firstList(w);
        // Event rows count from 1 and the vector from 0, so a match in rows[2] is sent as row 3.
        // Rows are searched from the top and any column may match; when two rows show the same
        // text the upper one wins.
        for (std::size_t r = 0; r < list.rows.size(); ++r)
            for (auto& cell : list.rows[r])
                if (clipView(cell.text) == clipView(text))
                    return UiEvent{.kind = EventKind::NewSelection, .control = list.use, .row = static_cast<int>(r + 1)};
        throw ScriptError(w.procedure() + ": no row showing \"" + text + "\" in the list");
    });
}

Visit& Visit::pickRow(int row)
{
    // The row is counted from 1, as in pick, and is not checked against the list here.
    return add([row](Window& w) {
        return UiEvent{.kind = EventKind::NewSelection, .control = firstList(w).use, .row = row};
    });
}

Visit& Visit::choose(std::string control, std::string value)
{
    return add([=](Window& w) {
        auto& c = named(w, control);
        // A sheet is chosen by the position of its tab, so the name has to be turned into a number
        // first.
        if (c.type == ControlType::Sheet) {
            int tab = 0;
            for (auto& t : w.controls())
                if (t.type == ControlType::Tab && t.parent == c.number) {
                    // Only tabs of this sheet are counted, hidden ones included, starting at 1: a
                    // match on its third tab sends row 3. snapshot() counts tabs the same way when
                    // it compares them with the sheet's selected.
                    ++tab;
                    if (t.text == value || t.use == value)
                        return UiEvent{.kind = EventKind::NewSelection, .control = c.use, .row = tab};
                }
            throw ScriptError(w.procedure() + ": sheet " + control + " has no tab " + value);
        }
        // The value is sent as text and is not looked up among the control's choices here.
        return UiEvent{.kind = EventKind::Accepted, .control = c.use, .text = value};
    });
}

Visit& Visit::key(Key k, Modifiers m)
{
    // The key goes to whatever control has the focus when the step runs, so the steps before it
    // decide who receives it.
    return add([k, m](Window& w) {
        return UiEvent{.kind = EventKind::AlertKey, .control = w.focus(), .key = k, .modifiers = m};
    });
}

Visit& Visit::focus(std::string control)
{
    // Only the event is sent; unlike type and click, this step does not call select itself.
    return add([control](Window& w) { return UiEvent{.kind = EventKind::Selected, .control = named(w, control).use}; });
}

Visit& Visit::click(std::string control, Key button, Modifiers m)
{
    return add([=](Window& w) {
        auto& c = named(w, control);
        // The focus moves before the key event is made, as in type, so the window sees the button
        // pressed on a control the user is already in.
        if (w.reachable(c))
            w.select(c.use);
        return UiEvent{.kind = EventKind::AlertKey, .control = c.use, .key = button, .modifiers = m};
    });
}

Visit& Visit::locate(std::string typed)
{
    return add([typed](Window& w) { return UiEvent{.kind = EventKind::Typed, .control = firstList(w).use, .text = typed}; });
}

Visit& Visit::header(int column) { return header(column, Modifiers{}); }

Visit& Visit::header(int column, Modifiers m)
{
    return add([column, m](Window& w) {
        return UiEvent{.kind = EventKind::HeaderPressed, .control = firstList(w).use, .modifiers = m, .column = column};
    });
}

Visit& Visit::edit(std::string text, Key leaveBy)
{
    return add([=](Window& w) {
        auto& list = firstList(w);
        // An editRow of 0 means no cell is open. Row and column are read when the step runs, so
        // each edit step fills the cell the window has open at that moment.
        if (!list.editRow)
            throw ScriptError(w.procedure() + ": no row of the list is being edited");
        return UiEvent{.kind = EventKind::EditCell, .control = list.use, .text = text, .key = leaveBy,
                       .row = list.editRow, .column = list.editColumn};
    });
}

Visit& Visit::drop(std::string control, std::string dragId, int row, std::vector<std::string> files)
{
    return add([=](Window& w) {
        return UiEvent{.kind = EventKind::Drop, .control = named(w, control).use, .row = row, .dragId = dragId,
                       .files = files};
    });
}

Visit& Visit::close()
{
    return add([](Window&) { return UiEvent{.kind = EventKind::CloseWindow}; });
}

Visit& Visit::closeDown()
{
    return add([](Window&) { return UiEvent{.kind = EventKind::CloseDown}; });
}

Visit& Visit::expectFocus(std::string control)
{
    return add([control](Window& w) {
        auto& c = w.control(control);
        if (w.focus() != c.use)
            throw ScriptError(w.procedure() + ": the focus is on " + w.focus() + ", not on " + control);
        // nextEvent has to return something, so a step that only looks gives back a default
        // UiEvent.
        return UiEvent{};
    });
}

Visit& Visit::check(std::function<void(Window&)> f)
{
    return add([f](Window& w) {
        // Runs when the window asks for its next event, after the earlier steps were handed over.
        // Whatever f throws leaves through nextEvent into the window's loop.
        f(w);
        return UiEvent{};
    });
}

Visit& Visit::call(std::function<void()> f)
{
    return add([f](Window&) {
        f();
        return UiEvent{};
    });
}

Visit& Visit::send(UiEvent e)
{
    // Raw sets lastRaw_ in nextEvent, and that flag is what makes refused() record instead of
    // throw.
    return add([e](Window&) { return e; }, Mode::Raw);
}

Visit& Visit::idle()
{
    return add([](Window&) { return UiEvent{}; }, Mode::Idle);
}

Visit& Visit::idleUntil(std::function<bool()> done)
{
    add([](Window&) { return UiEvent{}; }, Mode::Idle);
    // add takes no condition, so it is set on the step just appended, which is the last one.
    actions_.back().done = std::move(done);
    return *this;
}

Visit& ScriptUi::on(const std::string& procedure)
{
    auto& list = scripts_[procedure];
    // Held by pointer, so the reference returned stays good while more visits are queued and when
    // this one moves to open_; windowClosed destroys it. Calling on twice for one name scripts its
    // first and its second opening.
    list.push_back(std::make_unique<Visit>());
    list.back()->procedure_ = procedure;
    return *list.back();
}

void ScriptUi::windowOpened(Window& w)
{
    // Logged before the check, so the log also shows the window that was not expected.
    log.push_back("open " + w.procedure() + " \"" + w.caption + "\"");
    auto it = scripts_.find(w.procedure());
    // Covers a name that was never scripted and one opened more often than on was called for it.
    if (it == scripts_.end() || it->second.empty())
        throw ScriptError("window " + w.procedure() + " opened but the script did not expect it");
    // Keyed by the window's address and not its name, so two windows of one procedure open
    // together each play their own visit. Visits are used in the order they were scripted.
    open_[&w] = std::move(it->second.front());
    it->second.pop_front();
    WindowShown shown{w.procedure(), w.caption, w.at, {}};
    // Only the hidden flag is looked at, so a disabled control is listed as well.
    for (auto& c : w.controls())
        if (!c.hidden)
            shown.visible.push_back(c.use.empty() ? c.text : c.use);
    windows.push_back(std::move(shown));
}

void ScriptUi::windowClosed(Window& w)
{
    log.push_back("close " + w.procedure());
    auto it = open_.find(&w);
    // A window that windowOpened rejected has no entry here, so closing it adds no second failure.
    if (it == open_.end())
        return;
    // Waiting is not an action: what was posted may have come before the window asked for its next event.
    const auto left = std::count_if(it->second->actions_.begin(), it->second->actions_.end(),
                                    [](const Visit::Action& a) { return a.mode != Visit::Mode::Idle; });
    // The steps are counted first because this destroys them. The entry goes before the throw
    // below, so a later window at the same address does not find an old visit.
    open_.erase(it);
    // A window closing because something failed in it keeps that failure, not this one.
    if (left && !std::current_exception() && std::uncaught_exceptions() == 0)
        throw ScriptError("window " + w.procedure() + " closed with " + std::to_string(left) +
                          " scripted actions not done");
}

UiEvent ScriptUi::nextEvent(Window& w, EventWait& wait)
{
    auto it = open_.find(&w);
    if (it == open_.end())
        throw ScriptError("window " + w.procedure() + " asks for events but was never opened");
    auto& actions = it->second->actions_;
    // With no step left there is no event to give, so a script must end with something that closes
    // its window.
    if (actions.empty())
        throw ScriptError("window " + w.procedure() + " is still open but its script has ended");
    // Taken out of the queue before it runs: a step that throws is not played again and does not
    // count as left over in windowClosed.
    auto action = std::move(actions.front());
    actions.pop_front();
    // Set anew for each step, before make runs. One flag serves all windows and tells only about
    // the latest step.
    lastRaw_ = action.mode == Visit::Mode::Raw;
    // An idle step without a condition passes one that never holds, so the wait is not cut short
    // by it. The event returned afterwards is empty either way.
    if (action.mode == Visit::Mode::Idle)
        wait.until(action.done ? action.done : [] { return false; });
    return action.make(w);
}

void ScriptUi::refused(Window& w, const UiEvent& e, const std::string& why)
{
    // Logged first, so the reason is kept in the log even when the next lines throw.
    log.push_back("refused " + w.procedure() + ": " + why);
    if (!lastRaw_)
        throw ScriptError(w.procedure() + ": the window refused the scripted action: " + why);
    refusals.push_back({w.procedure(), e, why});
}

ScriptUi::Answer ScriptUi::take(const std::string& kind, const std::string& what)
{
    // Answers of all kinds share one queue, so their order across kinds matters. If answerFile was
    // called before answerPopup and the popup comes first, this throws "unexpected popup" and says
    // a file dialog was expected. The kind strings must match those used by the answer functions
    // exactly.
    if (answers_.empty() || answers_.front().kind != kind)
        throw ScriptError("unexpected " + kind + ": " + what +
                          (answers_.empty() ? std::string() : " (the script expected a " + answers_.front().kind + ")"));
    auto a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

void ScriptUi::expectMessage(std::string caption, std::string text, int answer)
{
    // One Answer shape serves every question. A message uses caption and text to check the box,
    // and number as the button pressed.
    answers_.push_back({"message", std::move(caption), std::move(text), answer, {}});
}

int ScriptUi::message(const MessageBox& box)
{
    // Recorded before take, so a box the script did not expect can still be found in messages.
    messages.push_back(box);
    log.push_back("message " + box.caption + ": " + box.text);
    auto a = take("message", "\"" + box.caption + "\": " + box.text);
    if (a.caption != box.caption || a.text != box.text)
        throw ScriptError("message \"" + box.caption + "\": " + box.text + "\nexpected \"" + a.caption + "\": " + a.text);
    // Buttons count from 1: a box with two buttons accepts 1 and 2, while 0 and 3 throw.
    if (a.number < 1 || a.number > static_cast<int>(box.buttonList().size()))
        throw ScriptError("message \"" + box.caption + "\" has no button " + std::to_string(a.number));
    return a.number;
}

// The choice is returned as given and not checked against the items. QuietUi answers 0 for nothing
// chosen.
void ScriptUi::answerPopup(int choice) { answers_.push_back({"popup", {}, {}, choice, {}}); }
void ScriptUi::answerCalendar(std::optional<Date> d)
{
    // The value field is text, so the date travels as its day number and calendar turns it back.
    // No value means the dialog was cancelled; the other dialogs use the same rule.
    answers_.push_back({"calendar", {}, {}, 0, d ? std::optional<std::string>(std::to_string(d->dayNumber())) : std::nullopt});
}
void ScriptUi::answerFile(std::optional<std::string> path) { answers_.push_back({"file dialog", {}, {}, 0, std::move(path)}); }
void ScriptUi::answerFolder(std::optional<std::string> path) { answers_.push_back({"folder dialog", {}, {}, 0, std::move(path)}); }
void ScriptUi::answerColour(std::optional<long> colour)
{
    answers_.push_back({"colour dialog", {}, {}, 0, colour ? std::optional<std::string>(std::to_string(*colour)) : std::nullopt});
}
void ScriptUi::answerFont(std::optional<FontChoice> font)
{
    // A font has more parts than Answer has fields: the name goes in value, the size in number,
    // and colour and style share caption. Colour 255 with style 400 is kept as "255|400".
    Answer a{"font dialog", {}, {}, 0, {}};
    if (font) {
        a.value = font->name;
        a.number = font->size;
        a.caption = std::to_string(font->colour) + "|" + std::to_string(font->style);
    }
    answers_.push_back(std::move(a));
}
void ScriptUi::answerPrinterSetup(bool ok) { answers_.push_back({"printer setup", {}, {}, ok ? 1 : 0, {}}); }
void ScriptUi::answerPreview(bool print) { answers_.push_back({"preview", {}, {}, print ? 1 : 0, {}}); }

void ScriptUi::answerPreview(bool print, PreviewToolbar pressed)
{
    // Packs the answer into bits: print 1, pdf 2, text export 4, email 8. Printing with the pdf
    // button pressed gives 3.
    answers_.push_back({"preview", {}, {}, (print ? 1 : 0) | (pressed.pdf ? 2 : 0) | (pressed.exportText ? 4 : 0) |
                                              (pressed.email ? 8 : 0), {}});
}
void ScriptUi::answerCalculator(std::optional<std::string> typed) { answers_.push_back({"calculator", {}, {}, 0, std::move(typed)}); }
void ScriptUi::answerSpelling(std::string word, std::optional<std::string> replacement)
{
    // The word is kept in text so that misspelled can check that it was asked about this one.
    answers_.push_back({"misspelled word", {}, std::move(word), 0, std::move(replacement)});
}

int ScriptUi::popup(const std::string& items)
{
    popups.push_back(items);
    log.push_back("popup " + items);
    return take("popup", items).number;
}

std::optional<Date> ScriptUi::calendar(const std::string& caption, Date start)
{
    log.push_back("calendar " + caption);
    auto a = take("calendar", caption);
    (void)start;
    if (!a.value)
        return std::nullopt;
    // Reverses the text made in answerCalendar. The start date offered by the window has no
    // influence on the answer.
    return Date(std::stoi(*a.value));
}

std::optional<std::string> ScriptUi::fileDialog(const FileDialog& d)
{
    log.push_back("file dialog " + d.title);
    return take("file dialog", d.title).value;
}

std::optional<std::string> ScriptUi::folderDialog(const std::string& title, const std::string&)
{
    log.push_back("folder dialog " + title);
    return take("folder dialog", title).value;
}

std::optional<long> ScriptUi::colourDialog(const std::string& title, long)
{
    log.push_back("colour dialog " + title);
    auto a = take("colour dialog", title);
    if (!a.value)
        return std::nullopt;
    return std::stol(*a.value);
}

std::optional<FontChoice> ScriptUi::fontDialog(const std::string& title, const FontChoice&)
{
    log.push_back("font dialog " + title);
    auto a = take("font dialog", title);
    if (!a.value)
        return std::nullopt;
    // Splits what answerFont joined: "255|400" gives colour 255 and style 400.
    auto bar = a.caption.find('|');
    return FontChoice{*a.value, a.number, std::stol(a.caption.substr(0, bar)), std::stoi(a.caption.substr(bar + 1))};
}

bool ScriptUi::printerSetup(const std::string& title)
{
    log.push_back("printer setup " + title);
    return take("printer setup", title).number != 0;
}

bool ScriptUi::preview(const std::string& title, const std::vector<std::string>& pages)
{
    log.push_back("preview " + title + " (" + std::to_string(pages.size()) + " pages)");
    // No toolbar is offered in this form, so only the print bit is read and any other bits are
    // ignored.
    previews.push_back({title, pages.size(), opening_, {}});
    return (take("preview", title).number & 1) != 0;
}

bool ScriptUi::preview(const std::string& title, const std::vector<std::string>& pages, const PreviewToolbar& offered,
                       PreviewToolbar& pressed)
{
    log.push_back("preview " + title + " (" + std::to_string(pages.size()) + " pages)");
    previews.push_back({title, pages.size(), opening_, offered});
    const int n = take("preview", title).number;
    // A button counts only if it was offered. With an answer of 3 and no pdf on offer, pressed.pdf
    // stays false and the call still returns true for print.
    pressed = {.exportText = offered.exportText && (n & 4), .pdf = offered.pdf && (n & 2),
               .email = offered.email && (n & 8)};
    return (n & 1) != 0;
}

bool ScriptUi::preview(const std::string& title, const std::vector<std::string>& pages, const PreviewOpening& opening,
                       const PreviewToolbar& offered, PreviewToolbar& pressed)
{
    // The four-argument form has no parameter for the opening, so it is passed through this member
    // and read there when the preview is recorded.
    opening_ = opening;
    // A test's own previewer (derived from this Ui) still sees the pages.
    const bool print = preview(title, pages, offered, pressed);
    // Cleared so that a later preview shown without an opening is not recorded with this one.
    opening_ = {};
    return print && !(opening.flags & PreviewOpening::kNoPrint);
}

std::optional<std::string> ScriptUi::calculator(const std::string& start)
{
    log.push_back("calculator " + start);
    return take("calculator", start).value;
}

std::optional<std::string> ScriptUi::misspelled(const std::string& word, const std::vector<std::string>&)
{
    log.push_back("misspelled " + word);
    auto a = take("misspelled word", word);
    // The suggestions are not looked at, but the word must be equal to the scripted one.
    if (a.text != word)
        throw ScriptError("misspelled word " + word + ", expected " + a.text);
    return a.value;
}

void ScriptUi::showHelp(const std::string& file, const std::string& topic)
{
    help.push_back(topic);
    log.push_back("help " + file + " " + topic);
}

void ScriptUi::fileWritten(const std::string& path)
{
    filesWritten.push_back(path);
    log.push_back("file written " + path);
}

void ScriptUi::done() const
{
    // A name whose visits were all used stays in the map with an empty queue, so the queue is
    // tested and not the key.
    for (auto& [name, visits] : scripts_)
        if (!visits.empty())
            throw ScriptError("window " + name + " was scripted but never opened");
    if (!answers_.empty())
        throw ScriptError("a " + answers_.front().kind + " was scripted but never asked");
    // progress clears this when it presses Cancel, so a value still here means the percentage was
    // not reached.
    if (cancelAt_)
        throw ScriptError("a progress Cancel was scripted but the window never reached it");
}

void ScriptUi::progress(const ProgressView& view)
{
    progressShown.emplace_back(view.title, view.percent);
    // A negative percentage is noted in progressShown only: it makes no line and cannot trigger
    // the Cancel.
    if (view.percent < 0)
        return;
    std::string shown = std::to_string(view.percent) + view.percentText + "  " + view.recordsText + " " +
                        std::to_string(view.records);
    if (!view.line.empty())
        shown += "  " + view.line;
    progressLines.push_back(shown);
    log.push_back("progress " + view.title + ": " + shown);
    // Tested with >= because progress can jump: with Cancel scripted at 50 and views of 40 and 60,
    // it is pressed at 60.
    if (cancelAt_ && view.percent >= *cancelAt_) {
        if (!view.cancel)
            throw ScriptError("the progress window \"" + view.title + "\" has no Cancel to press");
        // Cleared before the call, so a progress view shown while cancelling does not press it a
        // second time.
        cancelAt_.reset();
        view.cancel();
    }
}

} // namespace tespr
