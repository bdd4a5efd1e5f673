// Headless windows: a window is its controls (platform/window/Control.h), changed at run time by the
// window's own code and read by the Ui. WindowManager carries the event loop and the standard handling
// every window shares; a window's own file adds only its rules, as hooks before or after the standard
// handling.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/window/Control.h"
#include "platform/window/Messages.h"
#include "platform/window/Ui.h"

namespace tespr {

class Session;
class Clock;

// The font applied to a window's controls, as the window recorded it.
struct AppliedFont {
    std::string name;
    int size = 0;
    long colour = -1;
    int charset = 0;
    int style = 0;
};

// One window: its procedure name, caption and controls, its focus, its event queue and its timer.
class Window {
public:
    Window(std::string procedure, std::string caption);

    const std::string& procedure() const { return procedure_; }
    std::string caption;
    Rect at;
    std::string helpFile, helpTopic;
    // Opened to view: only buttons that close, help or only show (Control::viewable) take a press, and
    // nothing takes a drop.
    bool viewOnly = false;
    std::optional<AppliedFont> font;    // the user's font when one was applied; none = as designed

    Control& add(ControlType type, std::string use, std::string text = {});
    // Controls added from now on sit inside this sheet tab or group (none: on the window itself).
    void inside(const Control* parent) { parent_ = parent ? parent->number : 0; }
    // Whether the user can reach the control: shown, enabled, inside shown and enabled groups and tabs,
    // and (unless told otherwise) on the selected tab of its sheet.
    bool reachable(const Control& c, bool onSelectedTab = true);
    Control* find(std::string_view useOrText);
    Control& control(std::string_view use);        // throws std::logic_error for an unknown control
    Control& control(int number);
    std::deque<Control>& controls() { return controls_; }
    // A window opened to view: every control the user could edit becomes read-only.
    void makeReadOnly();
    // The values of the controls the user can edit, by use: what the history key repeats.
    std::map<std::string, std::string> editableValues();

    const std::string& focus() const { return focus_; }
    void select(std::string_view use);
    // The key that moved the focus last, and the modifier keys held at the last click or key.
    Key lastKey() const { return lastKey_; }
    Modifiers lastModifiers() const { return lastModifiers_; }

    std::set<Key> alerts;
    void alert(Key k) { alerts.insert(k); }

    // Why the window refuses an event a Ui sent, or nothing when it admits it: the control must be one the
    // user can reach, and what the event carries (text, row, column, key, drop) something the user could
    // have done in it. Events of the window's own (posted, timers) are not the user's and never pass here.
    std::optional<std::string> refusal(const UiEvent& e);

    // Safe from any thread; the window takes posted events before asking the Ui again.
    void post(UiEvent e);
    std::optional<UiEvent> takePosted();
    // The event loop's wait (EventWait): blocks until userActed() answers true, something is posted, or
    // the timer is due on `clock`; answers whether the user acted.
    bool waitForEvent(const std::function<bool()>& userActed, const Clock& clock);
    // Safe from any thread: a waiting loop asks the Ui's userActed() again (the Ui's input arrived).
    void wake();

    // A repeating timer on the session's clock; zero switches it off.
    void setTimer(std::chrono::milliseconds every);
    std::chrono::milliseconds timer() const { return timerEvery_; }

private:
    friend class WindowManager;
    std::string procedure_;
    std::deque<Control> controls_;
    int parent_ = 0;
    std::string focus_;
    Key lastKey_ = Key::None;
    Modifiers lastModifiers_;
    std::mutex postedMutex_;
    std::condition_variable postedSignal_;
    std::deque<UiEvent> posted_;
    std::uint64_t wakes_ = 0;          // counts posts and wakes, so that a waiter misses none
    std::chrono::milliseconds timerEvery_{0};
    std::chrono::system_clock::time_point timerDue_;
};

// Where windows that keep their place store it, per procedure name.
class PositionStore {
public:
    virtual ~PositionStore() = default;
    virtual std::optional<Rect> load(const std::string& procedure) = 0;
    virtual void save(const std::string& procedure, const Rect& at) = 0;
};

class MemoryPositionStore : public PositionStore {
public:
    std::optional<Rect> load(const std::string& procedure) override;
    void save(const std::string& procedure, const Rect& at) override;
    std::map<std::string, Rect> places;
};

class IniManager;

// Places kept in the library's settings file: the session's current INI manager when one is set, else
// "tespr.INI" in the session's current folder (looked up at each use, as the folder may move).
class IniPositionStore : public PositionStore {
public:
    explicit IniPositionStore(Session& s) : s_(&s) {}
    std::optional<Rect> load(const std::string& procedure) override;
    void save(const std::string& procedure, const Rect& at) override;

private:
    Session* s_;
};

class AutoEntryStore;

// A library service a window builds as the last step of opening and offers every event first; the library
// core supplies the builders, so this layer does not depend on it.
class WindowService {
public:
    virtual ~WindowService() = default;
    // True when the service handled the event; the window ends it there.
    virtual bool takeEvent(const UiEvent& e) = 0;
    virtual void kill() {}
};

class WindowManager;
class BrowseClass;
class ListRows;

// The session's settings and services that every window reads. The shared globals are the session's own
// (these are references to them); the rest is the window layer's.
struct WindowSettings {
    explicit WindowSettings(Session& s);
    int& preserveWindowLocations;       // PRESERVEWINDOWLOCATIONS
    int& startX;                        // STARTX
    int& startY;                        // STARTY
    long& greenbar;                     // GLO:LISTBOXGREENBAR: background of odd list rows; -1 = none
    int& audibleBeeps;                  // GLO:AUDIBLEBEEPS
    int& cantCloseNow;                  // WE::CantCloseNow, the host's close-all handshake
    int& mustClose;                     // WE::MustClose
    std::string& helpName;              // HELPNAME
    std::string& calcReturnField;       // GCALCReturnField
    Key calculatorKey = Key::F12;
    std::string spellLanguage;          // blank = "en_US"
    std::string dictionaryPath;         // a folder holding <language>.aff/.dic; blank = the search list
    std::shared_ptr<IniManager> ini;    // the current INI manager; none = the library's file (currentIni)
    std::shared_ptr<PositionStore> positions;   // none = an IniPositionStore, set at first use
    std::shared_ptr<AutoEntryStore> autoEntry;
    // Builders the library core sets: the field navigator of every window, the header sorting of browses.
    std::function<std::unique_ptr<WindowService>(WindowManager&)> navigator;
    std::function<std::unique_ptr<WindowService>(BrowseClass&)> sortHeader;     // one per list
    std::function<std::unique_ptr<WindowService>(WindowManager&, ListRows&)> sortRows;   // one per hand-filled list
    // The training video player (the suite's PLAYTRAINING), given the window's topic.
    std::function<void(const std::string& topic)> playTraining;
    // The visible desktop; a window that opened partly outside it is moved wholly onto it.
    std::optional<Rect> desktop;
};
WindowSettings& windowSettings(Session& s);
// The session's current INI manager, or one over "tespr.INI" in the session's current folder when none is set.
std::shared_ptr<IniManager> currentIni(Session& s);

enum Reply { Proceed, Refuse };
using Handler = std::function<Reply(const UiEvent&)>;
using Procedure = std::function<void(Session&)>;

enum Request { NoRequest = 0, InsertRecord = 1, ChangeRecord = 2, DeleteRecord = 3, SelectRecord = 4,
               ViewRecord = 6 };
enum Response { RequestCompleted = 1, RequestCancelled = 2 };

class WindowManager {
public:
    WindowManager(Session& s, std::string procedure, std::string caption);
    virtual ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    Session& session() { return s_; }
    Window& window() { return w_; }
    int request() const { return request_; }

    // Building.
    Control& prompt(std::string text, std::string use = {});
    template <class T>
    Control& entry(std::string use, T& var, std::string picture = {})
    {
        auto& c = w_.add(ControlType::Entry, std::move(use));
        c.value = bind(var);
        c.picture = std::move(picture);
        return c;
    }
    Control& add(ControlType type, std::string use, std::string text = {}) { return w_.add(type, std::move(use), std::move(text)); }
    template <class T>
    Control& spin(std::string use, T& var, std::string picture = {})
    {
        auto& c = entry(std::move(use), var, std::move(picture));
        c.type = ControlType::Spin;
        return c;
    }
    template <class T>
    Control& text(std::string use, T& var)
    {
        auto& c = entry(std::move(use), var);
        c.type = ControlType::Text;
        return c;
    }
    template <class T>
    Control& check(std::string use, std::string text, T& var, std::string on = "1", std::string off = "0")
    {
        auto& c = w_.add(ControlType::Check, std::move(use), std::move(text));
        c.value = bind(var);
        c.onValue = std::move(on);
        c.offValue = std::move(off);
        return c;
    }
    // An option with its radios, each a text and the value it puts into the variable.
    template <class T>
    Control& option(std::string use, std::string text, T& var, std::vector<std::pair<std::string, std::string>> radios)
    {
        auto& c = w_.add(ControlType::Option, use, std::move(text));
        c.value = bind(var);
        for (auto& [label, value] : radios) {
            auto& r = w_.add(ControlType::Radio, use + ":" + value, label);
            r.parent = c.number;
            r.onValue = value;
        }
        return c;
    }
    // A drop list takes only its choices; a combo also takes what is typed.
    template <class T>
    Control& dropList(std::string use, T& var, std::vector<std::string> choices, bool combo = false)
    {
        auto& c = w_.add(combo ? ControlType::Combo : ControlType::DropList, std::move(use));
        c.value = bind(var);
        c.choices = std::move(choices);
        return c;
    }
    Control& sheet(std::string use) { auto& c = w_.add(ControlType::Sheet, std::move(use)); c.selected = 1; return c; }
    Control& tab(Control& sheet, std::string text, std::string use = {});
    Control& group(std::string text, std::string use = {}) { return w_.add(ControlType::Group, std::move(use), std::move(text)); }
    Control& image(std::string use, std::string file) { return w_.add(ControlType::Image, std::move(use), std::move(file)); }
    Control& progress(std::string use) { return w_.add(ControlType::Progress, std::move(use)); }
    Control& button(std::string use, std::string text, std::function<void()> action = {});
    WindowManager& help(std::string page) { w_.helpFile = std::move(page); return *this; }
    WindowManager& keepsPlace(bool alwaysRestore = false) { keepsPlace_ = true; alwaysRestore_ = alwaysRestore; return *this; }
    // The training button: plays the window's training video on `topic`, then moves on as Tab does.
    Control& training(std::string topic, std::string use = "?Training", std::string text = "Training");
    const std::string& okButtonUse() const { return okButton; }
    // The procedures Run(n, request) opens, numbered from 1.
    WindowManager& calls(std::vector<Procedure> procedures) { procedures_ = std::move(procedures); return *this; }

    // Hooks: before the standard handling (Refuse ends the event there) and after it.
    void before(EventKind kind, std::string control, Handler h);
    void after(EventKind kind, std::string control, Handler h);
    // A control's own check when accepted; Refuse keeps the focus on it. Runs again in the OK pass unless
    // told otherwise.
    void onAccepted(std::string control, std::function<Reply()> h, bool inOkPass = true);
    void onKey(Key k, std::function<void()> h);
    void onTimer(std::function<void()> h) { timerHandlers_.push_back(std::move(h)); }
    void onPrivate(int id, std::function<void()> h) { privateHandlers_[id].push_back(std::move(h)); }
    void onDrop(std::string control, std::function<void(const UiEvent&)> h) { dropHandlers_[std::move(control)] = std::move(h); }

    // Posting: an event, or a button press, that runs before the Ui is asked again.
    void post(UiEvent e) { w_.post(std::move(e)); }
    void postPrivate(int id) { w_.post(UiEvent{.kind = EventKind::Private, .privateId = id}); }
    void press(std::string control) { w_.post(UiEvent{.kind = EventKind::Accepted, .control = std::move(control)}); }
    // Ends the event loop with the given answer.
    void close(int response);
    // Work undone when the window ends without completing (Cancel, a close, an exception unwinding it),
    // run newest first: rows reserved for it released, its own transactions rolled back.
    void whenAbandoned(std::function<void()> h) { abandoned_.push_back(std::move(h)); }
    bool inOkPass() const { return inOkPass_; }
    // A refusal shown where the clerk looks: the control's tab brought forward, the focus on it, and the
    // message. refuseRequired says the standard "Required Field" message for a field left blank.
    void refuseAt(const std::string& control, const std::string& text, const std::string& caption,
                  Icon icon = Icon::Information);
    void refuseRequired(const std::string& control);
    // Text typed into a field that cannot take it: the field named, what it keeps, the focus left on it.
    void refuseUnreadable(const Control& c, const std::string& typed);
    // Such text is told with that message rather than only beeped at, so that a key typed after it (F10
    // pressing OK) saves nothing the clerk was not shown.
    void tellUnreadableEntries(bool on = true) { tellsUnreadable_ = on; }

    // The overridable operations.
    virtual bool init();
    virtual void kill();
    virtual void open();
    virtual void setAlerts();
    virtual void primeFields() {}
    // Builds the library's services (last step of opening); a browse adds its header sorting first.
    virtual void initServices();
    virtual Reply takeEvent(const UiEvent& e);
    virtual Reply takeWindowEvent(const UiEvent& e);
    virtual Reply takeFieldEvent(const UiEvent& e);
    virtual Reply takeAccepted(const UiEvent& e);
    virtual Reply takeSelected(const UiEvent& e);
    virtual Reply takeNewSelection(const UiEvent& e);
    // Opens procedure n with a request and answers its response; a window opened to view answers
    // cancelled without opening anything.
    virtual int run(int n, int request);
    int run(const Procedure& p, int request);
    // The event loop; answers the window's response, also left in GLOBALRESPONSE.
    int run();

    // What the window's writes before it ends are (the data layer keeps them as pending work): Holding
    // for a window opened to insert (a new parent: what it and the windows it opens write stays pending
    // until its own OK, and goes with its Cancel, a close, an exception or its process's death); Final
    // otherwise (what the clerk does stands as it is done, as lists and most forms store their rows).
    // A window says otherwise before it runs: provisional() (its writes before OK are provisional: a
    // conversion at opening), holdsWork() (it holds what the windows it opens write, as a new parent
    // does, also when opened to change), storesAtOnce() (its writes stand even when opened to insert).
    enum class PendingWork { Final, Pending, Holding };
    PendingWork pendingWork() const;
    WindowManager& provisional() { work_ = PendingWork::Pending; return *this; }
    WindowManager& holdsWork() { work_ = PendingWork::Holding; return *this; }
    WindowManager& storesAtOnce() { work_ = PendingWork::Final; return *this; }
    // What the window wrote so far stands from now, whatever comes after (a check printed); its later
    // writes are pending work again as before.
    void keepWorkSoFar();

protected:
    // The OK pass over every field; false when a field refused (it has the focus then).
    bool acceptAll();
    // Standard work of OK: the pass, then complete(). Forms save in complete().
    virtual void takeCompleted();
    virtual bool complete() { return true; }
    virtual void cancel() { close(RequestCancelled); }
    void runAction(const std::string& control);
    // Brings forward the tab (and the tabs around it) that holds the control, so that the user sees it.
    void showTabOf(const Control& c);
    // Esc: the Cancel button, else the close box.
    void escape(const UiEvent& e);

    Session& s_;
    Window w_;
    int request_ = 0;
    int response_ = RequestCancelled;
    bool closing_ = false;
    bool opened_ = false;
    bool keepsPlace_ = false;
    bool alwaysRestore_ = false;
    std::string okButton = "?OK";
    std::string cancelButton = "?Cancel";
    std::map<std::string, std::function<void()>> actions_;
    std::map<Key, std::vector<std::function<void()>>> keyHandlers_;
    std::vector<std::unique_ptr<WindowService>> services_;
    bool navigated_ = false;     // the field navigator moves the focus on Enter, Up and Down

private:
    void applyFont();
    void moveOntoDesktop();
    struct Hook {
        EventKind kind;
        std::string control;
        Handler h;
    };
    struct Check {
        std::string control;
        std::function<Reply()> h;
        bool inOkPass;
    };
    UiEvent nextEvent();
    Reply runHooks(const std::vector<Hook>& hooks, const UiEvent& e);
    Reply checkField(const std::string& control, bool okPass);
    void moveFocus(int step);
    void spellCheck();
    void calculate();

    std::vector<Procedure> procedures_;
    std::vector<Hook> before_, after_;
    std::vector<Check> checks_;
    std::vector<std::function<void()>> timerHandlers_;
    std::map<int, std::vector<std::function<void()>>> privateHandlers_;
    std::map<std::string, std::function<void(const UiEvent&)>> dropHandlers_;
    std::vector<std::function<void()>> abandoned_;
    bool inOkPass_ = false;
    bool tellsUnreadable_ = false;
    std::optional<PendingWork> work_;
    class Work;
    Work* running_ = nullptr;   // the pending work of run(), while it runs
    void abandon();
};

// The private event a window posts to itself once it has opened.
constexpr int windowOpenedEvent = 1450;

} // namespace tespr
