// The scripted Ui of tests.
#include "platform/window/ScriptUi.h"

#include "platform/runtime/Str.h"

namespace tespr {
namespace {

Control& usable(Window& w, const std::string& name)
{
    auto* c = w.find(name);
    if (!c)
        throw ScriptError(w.procedure() + ": no control " + name);
    if (!w.reachable(*c))
        throw ScriptError(w.procedure() + ": control " + name + " is hidden, disabled or on another tab");
    return *c;
}

Control& firstList(Window& w)
{
    for (auto& c : w.controls())
        if (c.type == ControlType::List && c.usable())
            return c;
    throw ScriptError(w.procedure() + ": no list");
}

bool navigationKey(Key k)
{
    switch (k) {
    case Key::Tab: case Key::ShiftTab: case Key::Enter: case Key::Esc: case Key::Up: case Key::Down:
    case Key::Left: case Key::Right: case Key::PageUp: case Key::PageDown: case Key::Home: case Key::End:
    case Key::Delete: case Key::MouseLeft: case Key::MouseLeft2:
        return true;
    default:
        return false;
    }
}

} // namespace

using Visit = ScriptUi::Visit;

Visit& Visit::press(std::string name)
{
    actions_.push_back([name](Window& w) {
        auto& c = usable(w, name);
        return UiEvent{.kind = EventKind::Accepted, .control = c.use};
    });
    return *this;
}

Visit& Visit::type(std::string control, std::string text, Key leaveBy)
{
    actions_.push_back([=](Window& w) {
        auto& c = usable(w, control);
        if (c.readOnly)
            throw ScriptError(w.procedure() + ": control " + control + " is read-only");
        w.select(c.use);
        return UiEvent{.kind = EventKind::Accepted, .control = c.use, .text = text, .key = leaveBy};
    });
    return *this;
}

Visit& Visit::pick(std::string text)
{
    actions_.push_back([text](Window& w) {
        auto& list = firstList(w);
        for (std::size_t r = 0; r < list.rows.size(); ++r)
            for (auto& cell : list.rows[r])
                if (clipView(cell.text) == clipView(text))
                    return UiEvent{.kind = EventKind::NewSelection, .control = list.use, .row = static_cast<int>(r + 1)};
        throw ScriptError(w.procedure() + ": no row showing \"" + text + "\" in the list");
    });
    return *this;
}

Visit& Visit::pickRow(int row)
{
    actions_.push_back([row](Window& w) {
        auto& list = firstList(w);
        if (row < 1 || row > static_cast<int>(list.rows.size()))
            throw ScriptError(w.procedure() + ": the list has no row " + std::to_string(row));
        return UiEvent{.kind = EventKind::NewSelection, .control = list.use, .row = row};
    });
    return *this;
}

Visit& Visit::choose(std::string control, std::string value)
{
    actions_.push_back([=](Window& w) {
        auto& c = usable(w, control);
        if (c.readOnly)
            throw ScriptError(w.procedure() + ": control " + control + " is read-only");
        if (c.type == ControlType::Sheet) {
            int tab = 0;
            for (auto& t : w.controls())
                if (t.type == ControlType::Tab && t.parent == c.number) {
                    ++tab;
                    if (t.text == value || t.use == value)
                        return UiEvent{.kind = EventKind::NewSelection, .control = c.use, .row = tab};
                }
            throw ScriptError(w.procedure() + ": sheet " + control + " has no tab " + value);
        }
        return UiEvent{.kind = EventKind::Accepted, .control = c.use, .text = value};
    });
    return *this;
}

Visit& Visit::key(Key k, Modifiers m)
{
    actions_.push_back([k, m](Window& w) {
        if (!navigationKey(k) && !w.alerts.count(k))
            throw ScriptError(w.procedure() + ": the window does not listen for that key");
        return UiEvent{.kind = EventKind::AlertKey, .control = w.focus(), .key = k, .modifiers = m};
    });
    return *this;
}

Visit& Visit::focus(std::string control)
{
    actions_.push_back([control](Window& w) {
        auto& c = usable(w, control);
        return UiEvent{.kind = EventKind::Selected, .control = c.use};
    });
    return *this;
}

Visit& Visit::click(std::string control, Key button, Modifiers m)
{
    actions_.push_back([=](Window& w) {
        auto& c = usable(w, control);
        w.select(c.use);
        return UiEvent{.kind = EventKind::AlertKey, .control = c.use, .key = button, .modifiers = m};
    });
    return *this;
}

Visit& Visit::locate(std::string typed)
{
    actions_.push_back([typed](Window& w) {
        auto& list = firstList(w);
        return UiEvent{.kind = EventKind::Typed, .control = list.use, .text = typed};
    });
    return *this;
}

Visit& Visit::header(int column) { return header(column, Modifiers{}); }

Visit& Visit::header(int column, Modifiers m)
{
    actions_.push_back([column, m](Window& w) {
        auto& list = firstList(w);
        return UiEvent{.kind = EventKind::HeaderPressed, .control = list.use, .modifiers = m, .column = column};
    });
    return *this;
}

Visit& Visit::edit(std::string text, Key leaveBy)
{
    actions_.push_back([=](Window& w) {
        auto& list = firstList(w);
        if (!list.editRow)
            throw ScriptError(w.procedure() + ": no row of the list is being edited");
        return UiEvent{.kind = EventKind::EditCell, .control = list.use, .text = text, .key = leaveBy};
    });
    return *this;
}

Visit& Visit::drop(std::string control, std::string dragId, int row, std::vector<std::string> files)
{
    actions_.push_back([=](Window& w) {
        auto& c = usable(w, control);
        if (dragId != "~FILE" && c.dropId.find(dragId) == std::string::npos)
            throw ScriptError(w.procedure() + ": control " + control + " takes no drops of " + dragId);
        return UiEvent{.kind = EventKind::Drop, .control = c.use, .row = row, .dragId = dragId, .files = files};
    });
    return *this;
}

Visit& Visit::close()
{
    actions_.push_back([](Window&) { return UiEvent{.kind = EventKind::CloseWindow}; });
    return *this;
}

Visit& Visit::closeDown()
{
    actions_.push_back([](Window&) { return UiEvent{.kind = EventKind::CloseDown}; });
    return *this;
}

Visit& Visit::expectFocus(std::string control)
{
    actions_.push_back([control](Window& w) {
        auto& c = w.control(control);
        if (w.focus() != c.use)
            throw ScriptError(w.procedure() + ": the focus is on " + w.focus() + ", not on " + control);
        return UiEvent{};
    });
    return *this;
}

Visit& Visit::check(std::function<void(Window&)> f)
{
    actions_.push_back([f](Window& w) {
        f(w);
        return UiEvent{};
    });
    return *this;
}

Visit& Visit::call(std::function<void()> f)
{
    actions_.push_back([f](Window&) {
        f();
        return UiEvent{};
    });
    return *this;
}

Visit& ScriptUi::on(const std::string& procedure)
{
    auto& list = scripts_[procedure];
    list.push_back(std::make_unique<Visit>());
    list.back()->procedure_ = procedure;
    return *list.back();
}

void ScriptUi::windowOpened(Window& w)
{
    log.push_back("open " + w.procedure() + " \"" + w.caption + "\"");
    auto it = scripts_.find(w.procedure());
    if (it == scripts_.end() || it->second.empty())
        throw ScriptError("window " + w.procedure() + " opened but the script did not expect it");
    open_[&w] = std::move(it->second.front());
    it->second.pop_front();
    WindowShown shown{w.procedure(), w.caption, w.at, {}};
    for (auto& c : w.controls())
        if (!c.hidden)
            shown.visible.push_back(c.use.empty() ? c.text : c.use);
    windows.push_back(std::move(shown));
}

void ScriptUi::windowClosed(Window& w)
{
    log.push_back("close " + w.procedure());
    auto it = open_.find(&w);
    if (it == open_.end())
        return;
    auto left = it->second->actions_.size();
    open_.erase(it);
    if (left)
        throw ScriptError("window " + w.procedure() + " closed with " + std::to_string(left) +
                          " scripted actions not done");
}

UiEvent ScriptUi::nextEvent(Window& w)
{
    auto it = open_.find(&w);
    if (it == open_.end())
        throw ScriptError("window " + w.procedure() + " asks for events but was never opened");
    auto& actions = it->second->actions_;
    if (actions.empty())
        throw ScriptError("window " + w.procedure() + " is still open but its script has ended");
    auto action = std::move(actions.front());
    actions.pop_front();
    return action(w);
}

ScriptUi::Answer ScriptUi::take(const std::string& kind, const std::string& what)
{
    if (answers_.empty() || answers_.front().kind != kind)
        throw ScriptError("unexpected " + kind + ": " + what +
                          (answers_.empty() ? std::string() : " (the script expected a " + answers_.front().kind + ")"));
    auto a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

void ScriptUi::expectMessage(std::string caption, std::string text, int answer)
{
    answers_.push_back({"message", std::move(caption), std::move(text), answer, {}});
}

int ScriptUi::message(const MessageBox& box)
{
    messages.push_back(box);
    log.push_back("message " + box.caption + ": " + box.text);
    auto a = take("message", "\"" + box.caption + "\": " + box.text);
    if (a.caption != box.caption || a.text != box.text)
        throw ScriptError("message \"" + box.caption + "\": " + box.text + "\nexpected \"" + a.caption + "\": " + a.text);
    if (a.number < 1 || a.number > static_cast<int>(box.buttonList().size()))
        throw ScriptError("message \"" + box.caption + "\" has no button " + std::to_string(a.number));
    return a.number;
}

void ScriptUi::answerPopup(int choice) { answers_.push_back({"popup", {}, {}, choice, {}}); }
void ScriptUi::answerCalendar(std::optional<Date> d)
{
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
void ScriptUi::answerCalculator(std::optional<std::string> typed) { answers_.push_back({"calculator", {}, {}, 0, std::move(typed)}); }
void ScriptUi::answerSpelling(std::string word, std::optional<std::string> replacement)
{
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
    return take("preview", title).number != 0;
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
    if (a.text != word)
        throw ScriptError("misspelled word " + word + ", expected " + a.text);
    return a.value;
}

void ScriptUi::showHelp(const std::string& file, const std::string& topic)
{
    help.push_back(topic);
    log.push_back("help " + file + " " + topic);
}

void ScriptUi::done() const
{
    for (auto& [name, visits] : scripts_)
        if (!visits.empty())
            throw ScriptError("window " + name + " was scripted but never opened");
    if (!answers_.empty())
        throw ScriptError("a " + answers_.front().kind + " was scripted but never asked");
    if (cancelAt_)
        throw ScriptError("a progress Cancel was scripted but the window never reached it");
}

void ScriptUi::progress(const ProgressView& view)
{
    progressShown.emplace_back(view.title, view.percent);
    if (view.percent < 0)
        return;
    std::string shown = std::to_string(view.percent) + view.percentText + "  " + view.recordsText + " " +
                        std::to_string(view.records);
    if (!view.line.empty())
        shown += "  " + view.line;
    progressLines.push_back(shown);
    log.push_back("progress " + view.title + ": " + shown);
    if (cancelAt_ && view.percent >= *cancelAt_) {
        if (!view.cancel)
            throw ScriptError("the progress window \"" + view.title + "\" has no Cancel to press");
        cancelAt_.reset();
        view.cancel();
    }
}

} // namespace tespr
