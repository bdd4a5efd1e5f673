// The event loop and the standard handling every window shares: opening and closing with the window's
// place, the keys every window answers, field checks that keep the focus, the OK pass, Run(n, request).
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"

#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "platform/window/Window.h"
#include "platform/data/Database.h"

namespace tespr {

WindowManager::WindowManager(Session& s, std::string procedure, std::string caption)
    : s_(s), w_(std::move(procedure), std::move(caption))
{
}

WindowManager::~WindowManager() = default;

Control& WindowManager::prompt(std::string text, std::string use)
{
    return w_.add(ControlType::Prompt, std::move(use), std::move(text));
}

Control& WindowManager::tab(Control& sheet, std::string text, std::string use)
{
    auto& c = w_.add(ControlType::Tab, std::move(use), std::move(text));
    c.parent = sheet.number;
    return c;
}

Control& WindowManager::button(std::string use, std::string text, std::function<void()> action)
{
    auto& c = w_.add(ControlType::Button, use, std::move(text));
    if (action)
        actions_[use] = std::move(action);
    return c;
}

void WindowManager::before(EventKind kind, std::string control, Handler h)
{
    before_.push_back({kind, std::move(control), std::move(h)});
}

void WindowManager::after(EventKind kind, std::string control, Handler h)
{
    after_.push_back({kind, std::move(control), std::move(h)});
}

void WindowManager::onAccepted(std::string control, std::function<Reply()> h, bool inOkPass)
{
    checks_.push_back({std::move(control), std::move(h), inOkPass});
}

void WindowManager::onKey(Key k, std::function<void()> h) { keyHandlers_[k].push_back(std::move(h)); }

void WindowManager::close(int response)
{
    response_ = response;
    closing_ = true;
}

bool WindowManager::init()
{
    request_ = s_.GLOBALREQUEST;
    s_.GLOBALREQUEST = 0;
    s_.GLOBALRESPONSE = 0;
    // The Help button is F1 pressed.
    if (w_.find("?Help") && !actions_.count("?Help"))
        actions_["?Help"] = [this] { takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); };
    if (!w_.find(okButton) && !w_.find(cancelButton))
        return true;
    if (!actions_.count(okButton))
        actions_[okButton] = [this] { takeCompleted(); };
    if (!actions_.count(cancelButton))
        actions_[cancelButton] = [this] { cancel(); };
    return true;
}

Control& WindowManager::training(std::string topic, std::string use, std::string text)
{
    return button(use, std::move(text), [this, topic = std::move(topic)] {
        if (auto& play = windowSettings(s_).playTraining)
            play(topic);
        w_.post(UiEvent{.kind = EventKind::AlertKey, .control = w_.focus(), .key = Key::Tab});
    });
}

void WindowManager::setAlerts()
{
    for (Key k : {Key::F1, Key::F2, Key::F7, Key::F10, Key::Insert, Key::AltI, Key::MouseRight})
        w_.alert(k);
    w_.alert(windowSettings(s_).calculatorKey);
    for (auto& [k, h] : keyHandlers_)
        w_.alert(k);
}

void WindowManager::open()
{
    auto& settings = windowSettings(s_);
    if (keepsPlace_) {
        w_.at.x = settings.startX;
        w_.at.y = settings.startY;
        if (settings.preserveWindowLocations || alwaysRestore_)
            if (auto place = settings.positions->load(w_.procedure()))
                w_.at = *place;
    }
    applyFont();
    setAlerts();
    if (w_.focus().empty())
        for (auto& c : w_.controls())
            if (c.editable() || (c.type == ControlType::List && c.usable())) {
                w_.select(c.use);
                break;
            }
    initServices();
    opened_ = true;
    s_.ui().windowOpened(w_);
    w_.post(UiEvent{.kind = EventKind::OpenWindow});
}

void WindowManager::initServices()
{
    if (auto& make = windowSettings(s_).navigator)
        if (auto nav = make(*this)) {
            services_.push_back(std::move(nav));
            navigated_ = true;
        }
}

void WindowManager::applyFont()
{
    auto& font = s_.AnyFont;
    if (font.Disable || font.Fontname.empty())
        return;
    w_.font = AppliedFont{font.Fontname, font.FontSize, font.FontColor, font.FontCharset, font.FontStyle};
}

void WindowManager::moveOntoDesktop()
{
    auto& desk = windowSettings(s_).desktop;
    if (!desk)
        return;
    auto fit = [](int at, int size, int from, int room) {
        if (at + size > from + room)
            at = from + room - size;
        return at < from ? from : at;
    };
    w_.at.x = fit(w_.at.x, w_.at.width, desk->x, desk->width);
    w_.at.y = fit(w_.at.y, w_.at.height, desk->y, desk->height);
}

void WindowManager::kill()
{
    w_.font.reset();
    for (auto& service : services_)
        service->kill();
    services_.clear();
    navigated_ = false;
    if (!opened_)
        return;
    if (keepsPlace_)
        windowSettings(s_).positions->save(w_.procedure(), w_.at);
    s_.ui().windowClosed(w_);
}

WindowManager::PendingWork WindowManager::pendingWork() const
{
    if (work_)
        return *work_;
    return s_.GLOBALREQUEST == InsertRecord ? PendingWork::Holding : PendingWork::Final;
}

// The window's part of the data layer's invariants for as long as it runs: its writes journalled as its
// pending work (kept at OK, undone otherwise), dead sessions' work undone as it opens, and, for a window
// opened to view, every write of the session refused.
class WindowManager::Work {
public:
    Work(Session& s, PendingWork kind, bool view) : db_(s.database()), kind_(kind)
    {
        if (!db_ || db_->readOnly()) {
            db_ = nullptr;
            return;
        }
        db_->recoverDeadSessions();
        open();
        refusal_ = db_->writeRefusal();
        if (view)
            db_->setWriteRefusal(refusal_ + 1);
    }
    ~Work() { end(false); }
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

    void keepSoFar()
    {
        if (!db_)
            return;
        db_->keepScope(scope_);
        open();
    }

    void end(bool keep)
    {
        if (!db_)
            return;
        db_->setWriteRefusal(refusal_);
        if (keep)
            db_->keepScope(scope_);
        else
            db_->undoScope(scope_);
        db_ = nullptr;
    }

private:
    void open()
    {
        using K = Database::ScopeKind;
        scope_ = db_->openScope(kind_ == PendingWork::Final     ? K::Final
                                : kind_ == PendingWork::Holding ? K::Holding
                                                                : K::Pending);
    }

    Database* db_;
    PendingWork kind_;
    std::int64_t scope_ = 0;
    int refusal_ = 0;
};

void WindowManager::keepWorkSoFar()
{
    if (running_)
        running_->keepSoFar();
}

int WindowManager::run()
{
    const PendingWork kind = pendingWork();
    Work work(s_, kind, s_.GLOBALREQUEST == ViewRecord);
    Work* const outer = std::exchange(running_, &work);
    struct Restore {
        Work*& at;
        Work* was;
        ~Restore() { at = was; }
    } restore{running_, outer};
    try {
        if (init() && !closing_)
            open();
        else
            closing_ = true;
        while (!closing_)
            takeEvent(nextEvent());
    } catch (...) {
        response_ = RequestCancelled;
        abandon();
        kill();
        work.end(false);
        s_.GLOBALRESPONSE = response_;
        throw;
    }
    if (response_ != RequestCompleted)
        abandon();
    kill();
    work.end(response_ == RequestCompleted || kind == PendingWork::Final);
    s_.GLOBALRESPONSE = response_;
    return response_;
}

void WindowManager::abandon()
{
    // Each runs once, even when one of them throws.
    auto hooks = std::move(abandoned_);
    abandoned_.clear();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
        }
    }
}

namespace {
// The one wait of the loop, as the Ui sees it: the window's posted events and its timer on the session's clock.
class LoopWait final : public EventWait {
public:
    LoopWait(Window& w, const Clock& clock) : w_(w), clock_(clock) {}
    bool until(const std::function<bool()>& userActed) override { return w_.waitForEvent(userActed, clock_); }

private:
    Window& w_;
    const Clock& clock_;
};
} // namespace

UiEvent WindowManager::nextEvent()
{
    // The window's own events first: what it posted, then its timer; these are not the user's and are not
    // checked.
    if (auto posted = w_.takePosted())
        return *posted;
    if (w_.timerEvery_.count() > 0) {
        auto now = s_.clock().now();
        if (w_.timerDue_ == std::chrono::system_clock::time_point{}) {
            w_.timerDue_ = now + w_.timerEvery_;
        } else if (now >= w_.timerDue_) {
            w_.timerDue_ = now + w_.timerEvery_;
            return UiEvent{.kind = EventKind::Timer};
        }
    }
    LoopWait wait(w_, s_.clock());
    UiEvent e = s_.ui().nextEvent(w_, wait);
    if (auto why = w_.refusal(e)) {
        s_.ui().refused(w_, e, *why);
        return UiEvent{};
    }
    return e;
}

Reply WindowManager::runHooks(const std::vector<Hook>& hooks, const UiEvent& e)
{
    for (auto& h : hooks)
        if (h.kind == e.kind && (h.control.empty() || h.control == e.control))
            if (h.h(e) == Refuse)
                return Refuse;
    return Proceed;
}

Reply WindowManager::takeEvent(const UiEvent& e)
{
    if (e.kind == EventKind::Nothing)
        return Proceed;
    if (e.kind == EventKind::AlertKey || e.kind == EventKind::Accepted)
        w_.lastModifiers_ = e.modifiers;
    if (e.text && !e.control.empty() &&
        (e.kind == EventKind::Accepted || e.kind == EventKind::NewSelection)) {
        auto& c = w_.control(e.control);
        std::string typed = *e.text;
        if (c.type == ControlType::Option)
            for (auto& r : w_.controls())
                if (r.type == ControlType::Radio && r.parent == c.number && r.text == typed)
                    typed = r.onValue;
        bool isRadioValue = c.type != ControlType::Option;
        for (auto& r : w_.controls())
            if (r.type == ControlType::Radio && r.parent == c.number && r.onValue == typed)
                isRadioValue = true;
        if (!isRadioValue)
            throw std::logic_error(w_.procedure() + ": option " + c.use + " has no radio " + typed);
        if (c.type != ControlType::List && c.type != ControlType::Sheet && !c.accept(typed)) {
            s_.ui().beep();
            if (tellsUnreadable_)
                refuseUnreadable(c, typed);
            else
                w_.select(c.use);
            return Refuse;
        }
    }
    for (auto& service : services_)
        if (service->takeEvent(e))
            return Proceed;
    if (runHooks(before_, e) == Refuse)
        return Refuse;
    Reply r = (e.control.empty() || e.kind == EventKind::AlertKey) ? takeWindowEvent(e) : takeFieldEvent(e);
    if (r == Proceed && !closing_)
        r = runHooks(after_, e);
    return r;
}

Reply WindowManager::takeFieldEvent(const UiEvent& e)
{
    switch (e.kind) {
    case EventKind::Accepted:
        return takeAccepted(e);
    case EventKind::Selected:
        return takeSelected(e);
    case EventKind::NewSelection:
        return takeNewSelection(e);
    case EventKind::Drop:
        if (auto it = dropHandlers_.find(e.control); it != dropHandlers_.end())
            it->second(e);
        return Proceed;
    default:
        return Proceed;
    }
}

Reply WindowManager::checkField(const std::string& control, bool okPass)
{
    for (auto& c : checks_)
        if (c.control == control && (!okPass || c.inOkPass))
            if (c.h() == Refuse)
                return Refuse;
    return Proceed;
}

Reply WindowManager::takeAccepted(const UiEvent& e)
{
    auto& c = w_.control(e.control);
    if (!c.usable())
        return Refuse;
    w_.lastKey_ = e.key;
    if (checkField(c.use, false) == Refuse) {
        w_.select(c.use);
        return Refuse;
    }
    runAction(c.use);
    if (!closing_ && c.editable() && w_.focus() == c.use)
        moveFocus(e.key == Key::ShiftTab || e.key == Key::Up ? -1 : 1);
    return Proceed;
}

void WindowManager::runAction(const std::string& control)
{
    if (auto it = actions_.find(control); it != actions_.end())
        it->second();
}

Reply WindowManager::takeSelected(const UiEvent& e)
{
    w_.select(e.control);
    return Proceed;
}

Reply WindowManager::takeNewSelection(const UiEvent& e)
{
    auto& c = w_.control(e.control);
    if (c.type == ControlType::List || c.type == ControlType::Sheet)
        c.selected = e.row;
    // A field left behind on the tab put away loses the focus to the sheet, as the click on the tab takes it.
    if (c.type == ControlType::Sheet)
        if (auto* f = w_.find(w_.focus()); f && !w_.reachable(*f))
            w_.select(c.use);
    return Proceed;
}

void WindowManager::moveFocus(int step)
{
    auto& cs = w_.controls();
    const int n = static_cast<int>(cs.size());
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (cs[static_cast<std::size_t>(i)].use == w_.focus())
            at = i;
    for (int k = 1; k <= n; ++k) {
        auto& c = cs[static_cast<std::size_t>(((at + step * k) % n + n) % n)];
        // A field's lookup button is pressed or clicked, never tabbed onto: the clerk goes on typing in
        // the next field.
        const bool lookupButton = c.type == ControlType::Button && c.linkedTo != 0;
        if (w_.reachable(c) && !lookupButton &&
            (c.editable() || c.type == ControlType::Button || c.type == ControlType::List)) {
            w_.select(c.use);
            return;
        }
    }
}

namespace {
// A line break typed at the caret of a text control, over its selection.
void newLine(Control& c)
{
    std::string v = c.value.get();
    const auto n = static_cast<int>(v.size());
    const int from = std::clamp(c.selStart, 1, n + 1) - 1;
    const int to = c.selEnd >= c.selStart ? std::clamp(c.selEnd, from, n) : from;
    v.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), "\n");
    if (c.value.set(v)) {
        c.selStart = from + 2;
        c.selEnd = 0;
    }
}
} // namespace

Reply WindowManager::takeWindowEvent(const UiEvent& e)
{
    auto& settings = windowSettings(s_);
    switch (e.kind) {
    case EventKind::AlertKey: {
        if (auto it = keyHandlers_.find(e.key); it != keyHandlers_.end()) {
            for (auto& h : it->second)
                h();
            return Proceed;
        }
        // A key that stands for a button presses it as a click does: through the whole event, so the
        // window's own rules around that button run whichever way it was pressed.
        auto pressIfUsable = [this, &e](const std::string& use) {
            if (auto* b = w_.find(use); b && b->usable())
                takeEvent(UiEvent{.kind = EventKind::Accepted, .control = use, .key = e.key, .modifiers = e.modifiers});
        };
        if (e.key == settings.calculatorKey) {
            calculate();
            return Proceed;
        }
        switch (e.key) {
        case Key::F1:
            s_.ui().showHelp(settings.helpName, w_.helpFile.empty() ? w_.procedure() : w_.helpFile);
            break;
        case Key::F10:
            pressIfUsable(okButton);
            break;
        case Key::Insert: case Key::AltI:
            pressIfUsable("?Insert");
            break;
        case Key::F7:
            spellCheck();
            break;
        case Key::Esc:
            escape(e);
            break;
        case Key::Enter: case Key::Down: case Key::Up:
            // Shift+Enter in a multi-line text is a new line at the caret, in whichever control has the
            // focus when the key arrives.
            if (e.key == Key::Enter && e.modifiers.shift) {
                if (auto* c = w_.find(w_.focus()); c && c->type == ControlType::Text && c->textRows > 1 && c->editable())
                    newLine(*c);
                break;
            }
            // With a field navigator these keys are its own; it answers with Tab or Shift+Tab.
            if (navigated_)
                break;
            w_.lastKey_ = e.key;
            moveFocus(e.key == Key::Up ? -1 : 1);
            break;
        case Key::Tab: case Key::ShiftTab:
            w_.lastKey_ = e.key;
            moveFocus(e.key == Key::ShiftTab ? -1 : 1);
            break;
        default:
            break;
        }
        return Proceed;
    }
    case EventKind::CloseWindow:
        cancel();
        return Proceed;
    case EventKind::CloseDown:
        if (settings.cantCloseNow) {
            settings.mustClose = true;
            return Refuse;
        }
        // Closed from outside: nothing the user chose, whatever the window's Close would answer.
        close(RequestCancelled);
        return Proceed;
    case EventKind::Timer:
        for (auto& h : timerHandlers_)
            h();
        return Proceed;
    case EventKind::OpenWindow:
        postPrivate(windowOpenedEvent);
        return Proceed;
    case EventKind::Private:
        if (e.privateId == windowOpenedEvent)
            moveOntoDesktop();
        if (auto it = privateHandlers_.find(e.privateId); it != privateHandlers_.end())
            for (auto& h : it->second)
                h();
        return Proceed;
    default:
        return Proceed;
    }
}

void WindowManager::escape(const UiEvent& e)
{
    // In a cell edited in place, Esc ends the edit, as the cell's own Esc does.
    if (auto* c = w_.find(e.control); c && c->type == ControlType::List && c->editRow != 0) {
        takeEvent(UiEvent{.kind = EventKind::EditCell, .control = c->use, .key = Key::Esc, .row = c->editRow,
                          .column = c->editColumn});
        return;
    }
    // Esc is the Cancel button pressed, so that its questions and the form's undoing run as they do for a
    // click; a Cancel shown but disabled now is not pressed by Esc either. A window without one shown closes
    // as its close box closes it.
    if (auto* b = w_.find(cancelButton); b && b->type == ControlType::Button && !b->hidden) {
        if (b->usable())
            takeEvent(UiEvent{.kind = EventKind::Accepted, .control = b->use, .key = Key::Esc, .modifiers = e.modifiers});
        return;
    }
    takeEvent(UiEvent{.kind = EventKind::CloseWindow});
}

void WindowManager::showTabOf(const Control& c)
{
    // A refused field on a tab that is not showing brings its tab forward, so the user sees it.
    for (int p = c.parent; p != 0; p = w_.control(p).parent) {
        auto& tab = w_.control(p);
        if (tab.type != ControlType::Tab)
            continue;
        auto& sheet = w_.control(tab.parent);
        int n = 0;
        for (auto& t : w_.controls())
            if (t.type == ControlType::Tab && t.parent == sheet.number) {
                ++n;
                if (&t == &tab)
                    sheet.selected = n;
            }
    }
}

void WindowManager::refuseAt(const std::string& control, const std::string& text, const std::string& caption,
                             Icon icon)
{
    if (auto* c = w_.find(control)) {
        showTabOf(*c);
        w_.select(c->use);
    }
    message(s_, text, caption, icon);
}

namespace {
// The name a clerk knows a field by: its prompt's text (or a check box's own), without the hot-key mark and
// the colon.
std::string fieldLabel(Window& w, const Control& c)
{
    std::string label;
    for (const auto& p : w.controls())
        if (p.type == ControlType::Prompt && p.linkedTo == c.number)
            label = p.text;
    if (label.empty() && c.number > 1) {
        const Control& before = w.controls()[static_cast<std::size_t>(c.number - 2)];
        if (before.type == ControlType::Prompt && before.linkedTo == 0)
            label = before.text;
    }
    if (label.empty() && c.type == ControlType::Check)
        label = c.text;
    std::string shown;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size() && label[i + 1] != '&')
            continue;
        if (label[i] == '&')
            ++i;
        shown.push_back(label[i]);
    }
    while (!shown.empty() && (shown.back() == ':' || shown.back() == ' '))
        shown.pop_back();
    while (!shown.empty() && shown.front() == ' ')
        shown.erase(0, 1);
    return shown.empty() ? (c.use.starts_with("?") ? c.use.substr(1) : c.use) : shown;
}
} // namespace

void WindowManager::refuseUnreadable(const Control& c, const std::string& typed)
{
    // Told, not only beeped: a key typed after it (F10 pressing OK) must not save the old value unseen.
    std::string why;
    switch (c.picture.empty() ? 's' : pictureKind(c.picture)) {
    case 'n': why = "is not a number this field can hold"; break;
    case 'd': why = "is not a date"; break;
    case 't': why = "is not a time"; break;
    case 'p': case 'k': why = "does not fit the form of this field"; break;
    default:
        why = c.value.width > 0 && utf8Length(clipView(typed)) > c.value.width
                  ? "is longer than the " + std::to_string(c.value.width) + " characters this field holds"
                  : "cannot be taken by this field";
    }
    const std::string kept = trim(c.display());
    // A password typed is never repeated back.
    const std::string shownTyped = c.masked ? std::string("what was typed") : "\"" + typed + "\"";
    refuseAt(c.use,
             fieldLabel(w_, c) + ": " + shownTyped + " " + why + ".|" +
                 (kept.empty() ? std::string("It stays blank.") : "It keeps " + kept + "."),
             "Invalid Entry", Icon::Exclamation);
}

void WindowManager::refuseRequired(const std::string& control)
{
    refuseAt(control,
             request_ == InsertRecord ? "Please enter a value here; a new record cannot be saved without it."
                                      : "Please enter a value here; the record cannot be saved without it.",
             "Required Field");
}

bool WindowManager::acceptAll()
{
    inOkPass_ = true;
    for (auto& c : w_.controls()) {
        if (!c.editable() || !w_.reachable(c, false))
            continue;
        const bool blank = clipView(c.value ? c.value.get() : c.text).empty();
        if (c.required && blank) {
            inOkPass_ = false;
            refuseRequired(c.use);
            return false;
        }
        if (checkField(c.use, true) == Refuse) {
            inOkPass_ = false;
            showTabOf(c);
            w_.select(c.use);
            return false;
        }
    }
    inOkPass_ = false;
    return true;
}

void WindowManager::takeCompleted()
{
    if (acceptAll() && complete())
        close(RequestCompleted);
}

int WindowManager::run(int n, int request)
{
    if (request_ == ViewRecord)
        return RequestCancelled;
    if (n < 1 || n > static_cast<int>(procedures_.size()))
        throw std::logic_error(w_.procedure() + " has no procedure " + std::to_string(n) + " to run");
    return run(procedures_[static_cast<std::size_t>(n - 1)], request);
}

int WindowManager::run(const Procedure& p, int request)
{
    if (request_ == ViewRecord)
        return RequestCancelled;
    s_.GLOBALREQUEST = request;
    s_.GLOBALRESPONSE = 0;
    p(s_);
    return s_.GLOBALRESPONSE;
}

void WindowManager::calculate()
{
    auto* c = w_.find(w_.focus());
    if (!c || !c->editable())
        return;
    auto typed = s_.ui().calculator(c->display());
    if (!typed)
        return;
    auto result = calculatorResult(*typed);
    if (!result || result->empty())
        return;
    if (result->size() > 26)
        result->resize(26);
    c->accept(*result);
    windowSettings(s_).calcReturnField = *result;
}

void WindowManager::spellCheck()
{
    auto& settings = windowSettings(s_);
    auto checker = SpellChecker::open(settings.spellLanguage, settings.dictionaryPath);
    if (!checker) {
        message(s_, "The spelling dictionary could not be found.", "Spelling", Icon::Exclamation);
        return;
    }
    for (auto& c : w_.controls()) {
        if (!c.editable() || (c.type != ControlType::Entry && c.type != ControlType::Text) || !c.picture.empty() ||
            c.masked)
            continue;
        std::string text = c.display();
        std::string fixed = checker->check(text, [this](const std::string& word,
                                                         const std::vector<std::string>& suggestions) {
            return s_.ui().misspelled(word, suggestions);
        });
        if (fixed != text)
            c.accept(fixed);
    }
    message(s_, "The spelling check is complete.", "Spelling", Icon::Information);
}

} // namespace tespr
