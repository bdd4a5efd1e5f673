// Windows as data: their controls, events and timer, the session's window settings and message boxes.
#include "platform/window/Window.h"

#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/IniFile.h"

#include <algorithm>
#include <stdexcept>

#include "platform/session/Session.h"
#include "platform/window/Kits.h"

namespace tespr {

// Splits at each bar, so "&Yes|&No" gives "&Yes" and "&No". The list holds at least one entry: a
// text without a bar comes back whole, an empty text gives one empty label, and a trailing bar
// adds an empty label at the end.
std::vector<std::string> MessageBox::buttonList() const
{
    std::vector<std::string> out;
    std::string::size_type start = 0;
    for (;;) {
        auto bar = buttons.find('|', start);
        out.push_back(buttons.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return out;
        start = bar + 1;
    }
}

Window::Window(std::string procedure, std::string caption_)
    : caption(std::move(caption_)), procedure_(std::move(procedure))
{
}

// A control's number is its place in the deque counted from 1, which is what control(int) relies
// on, so controls may only be appended, not removed or reordered. Appending to a deque leaves
// earlier elements where they are, so a reference returned here stays good while more controls are
// added.
Control& Window::add(ControlType type, std::string use, std::string text)
{
    auto& c = controls_.emplace_back();
    c.number = static_cast<int>(controls_.size());
    c.type = type;
    c.use = std::move(use);
    c.text = std::move(text);
    c.parent = parent_;
    return c;
}

// Climbs from the control through its parents by calling itself, and the first unusable one ends
// it. Parent 0 is the window itself, where the climb succeeds.
bool Window::reachable(const Control& c, bool onSelectedTab)
{
    if (!c.usable())
        return false;
    if (c.parent == 0)
        return true;
    auto& p = control(c.parent);
    if (p.type == ControlType::Tab && onSelectedTab) {
        auto& sheet = control(p.parent);
        int tab = 0;
        // Tabs have no stored position: they are counted from 1 in the order they were added, to
        // match the sheet's selected. With tabs numbered 4 and 9 on a sheet whose selected is 2,
        // tab 4 counts as 1 and is refused, while tab 9 counts as 2 and the climb goes on.
        for (auto& t : controls_)
            if (t.type == ControlType::Tab && t.parent == sheet.number) {
                ++tab;
                if (&t == &p && tab != sheet.selected)
                    return false;
            }
    }
    return reachable(p, onSelectedTab);
}

// Uses are searched through all controls before any text, so a use wins over an equal text on an
// earlier control. Among equals the first added is found. An image is skipped by text because its
// text is a file name.
Control* Window::find(std::string_view useOrText)
{
    for (auto& c : controls_)
        if (c.use == useOrText)
            return &c;
    for (auto& c : controls_)
        if (!c.text.empty() && c.text == useOrText && c.type != ControlType::Image)
            return &c;
    return nullptr;
}

Control& Window::control(std::string_view use)
{
    if (auto* c = find(use))
        return *c;
    throw std::logic_error("window " + procedure_ + " has no control " + std::string(use));
}

// Takes numbers from 1; 0, which as a parent means the window itself, throws here.
Control& Window::control(int number)
{
    if (number < 1 || number > static_cast<int>(controls_.size()))
        throw std::logic_error("window " + procedure_ + " has no control number " + std::to_string(number));
    return controls_[static_cast<std::size_t>(number - 1)];
}

void Window::select(std::string_view use) { focus_ = std::string(use); }

void Window::makeReadOnly()
{
    for (auto& c : controls_)
        if (c.editable())
            c.readOnly = true;
}

// Masked fields are left out, so what was typed in them is not repeated. If two controls share a
// use, the later one's value stands.
std::map<std::string, std::string> Window::editableValues()
{
    std::map<std::string, std::string> values;
    for (auto& c : controls_)
        if (c.value && c.editable() && !c.masked)
            values[c.use] = c.value.get();
    return values;
}

void Window::post(UiEvent e)
{
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(e));
        // Counted under the same lock as the queue, so a waiter sees both change together.
        ++wakes_;
    }
    postedSignal_.notify_all();
}

// Queues nothing: the raised count alone makes the waiting loop go round and ask userActed()
// again.
void Window::wake()
{
    {
        std::lock_guard lock(postedMutex_);
        ++wakes_;
    }
    postedSignal_.notify_all();
}

bool Window::waitForEvent(const std::function<bool()>& userActed, const Clock& clock)
{
    using namespace std::chrono;
    // A clock a test moves by hand says nothing when it moves, so a wait for the timer looks again at
    // least this often.
    constexpr milliseconds timerLook{250};
    for (;;) {
        std::uint64_t seen = 0;
        {
            std::lock_guard lock(postedMutex_);
            // Posted events come before the user's, so userActed() is not even asked while one is
            // queued.
            if (!posted_.empty())
                return false;
            // Remembered before userActed() is asked. If input arrives just after it answered no,
            // wake() moves the count from, say, 7 to 8, and the wait below ends at once instead of
            // sleeping through it.
            seen = wakes_;
        }
        // Asked without the window's lock: the Ui takes its own lock here, and its input thread takes
        // both in the other order when it wakes the window.
        if (userActed())
            return true;
        std::optional<milliseconds> left;
        if (timerEvery_.count() > 0) {
            auto now = clock.now();
            // An unset due time means the period has not started; returning lets the loop start
            // it.
            if (timerDue_ == system_clock::time_point{} || now >= timerDue_)
                return false;
            // Rounded up, so 0.4 ms left waits 1 ms rather than spinning on zero; 10 s left waits
            // 250 ms and looks again.
            left = std::min(ceil<milliseconds>(timerDue_ - now), timerLook);
        }
        std::unique_lock lock(postedMutex_);
        auto woken = [&] { return wakes_ != seen || !posted_.empty(); };
        if (left)
            postedSignal_.wait_for(lock, *left, woken);
        else
            postedSignal_.wait(lock, woken);
    }
}

std::optional<UiEvent> Window::takePosted()
{
    std::lock_guard lock(postedMutex_);
    if (posted_.empty())
        return std::nullopt;
    auto e = std::move(posted_.front());
    posted_.pop_front();
    return e;
}

// Takes no lock, unlike post() and wake(), so call it on the window's own thread.
void Window::setTimer(std::chrono::milliseconds every)
{
    timerEvery_ = every;
    timerDue_ = {};    // the loop starts the period from the clock when it next looks
}

std::optional<Rect> MemoryPositionStore::load(const std::string& procedure)
{
    auto it = places.find(procedure);
    if (it == places.end())
        return std::nullopt;
    return it->second;
}

void MemoryPositionStore::save(const std::string& procedure, const Rect& at) { places[procedure] = at; }

WindowSettings::WindowSettings(Session& s)
    : preserveWindowLocations(s.PRESERVEWINDOWLOCATIONS), startX(s.STARTX), startY(s.STARTY),
      greenbar(s.LISTBOXGREENBAR), audibleBeeps(s.AUDIBLEBEEPS), cantCloseNow(s.WE_CantCloseNow),
      mustClose(s.WE_MustClose), helpName(s.HELPNAME), calcReturnField(s.GCALCReturnField)
{
}

namespace {
// The settings refer to the session's globals, so they are made with the session, not by the slot.
struct WindowSettingsSlot {
    // Null until windowSettings() is first called for the session.
    std::unique_ptr<WindowSettings> settings;
};
} // namespace

WindowSettings& windowSettings(Session& s)
{
    auto& slot = s.slot<WindowSettingsSlot>();
    if (!slot.settings)
        slot.settings = std::make_unique<WindowSettings>(s);
    auto& settings = *slot.settings;
    // Checked at every call, so clearing positions brings the settings file back as the store.
    if (!settings.positions)
        settings.positions = std::make_shared<IniPositionStore>(s);
    return settings;
}

std::shared_ptr<IniManager> currentIni(Session& s)
{
    if (auto& ini = windowSettings(s).ini)
        return ini;
    return std::make_shared<IniManager>(s.currentFolder / "tespr.INI");
}

std::optional<Rect> IniPositionStore::load(const std::string& procedure)
{
    auto p = currentIni(*s_)->fetchPosition(procedure);
    if (!p)
        return std::nullopt;
    return Rect{p->x, p->y, p->width, p->height};
}

void IniPositionStore::save(const std::string& procedure, const Rect& at)
{
    // A settings file that cannot be written costs the place only, never the window.
    currentIni(*s_)->updatePosition(procedure, {at.x, at.y, at.width, at.height, false});
}

int message(Session& s, const std::string& text, const std::string& caption, Icon icon,
            const std::string& buttons, int defaultButton)
{
    MessageBox box{text, caption, icon, buttons, defaultButton, windowSettings(s).audibleBeeps != 0};
    if (box.beep)
        s.ui().beep();
    return s.ui().message(box);
}

int message(Session& s, const std::string& text, const std::string& caption, const std::string& iconName)
{
    MessageBox box{text, caption, Icon::None, "&OK", 1, windowSettings(s).audibleBeeps != 0, iconName};
    if (box.beep)
        s.ui().beep();
    return s.ui().message(box);
}

// Buttons are answered by number from 1, so 1 is Yes and any other answer counts as no.
bool ask(Session& s, const std::string& text, const std::string& caption, int defaultButton)
{
    return message(s, text, caption, Icon::Question, "&Yes|&No", defaultButton) == 1;
}

std::optional<std::string> chooseFile(Session& s, const FileDialog& d)
{
    auto chosen = s.ui().fileDialog(d);
    if (!chosen || chosen->empty())
        return chosen;
    // A name typed in the dialog is a typed path like any other: each file chosen is confined before any
    // window reads or writes it.
    std::vector<std::string> files;
    // Several files come as the folder and then the names: "in|a.txt|b.txt" gives in/a.txt and
    // in/b.txt. A single choice has no bar and is taken whole below.
    if (const auto bar = chosen->find('|'); d.multiple && bar != std::string::npos) {
        const std::filesystem::path folder(chosen->substr(0, bar));
        for (std::size_t from = bar + 1;;) {
            const auto next = chosen->find('|', from);
            files.push_back((folder / chosen->substr(from, next - from)).string());
            if (next == std::string::npos)
                break;
            from = next + 1;
        }
    } else {
        files.push_back(*chosen);
    }
    // One refused file refuses the whole choice, before the session's folder is touched.
    for (const std::string& file : files)
        if (const ClerkPath path = resolveClerkPath(s, file); !path) {
            message(s, path.refusal, "File Not Allowed", Icon::Exclamation);
            return std::nullopt;
        }
    if (!d.keepFolder) {
        std::filesystem::path p(*chosen);
        s.currentFolder = p.is_absolute() ? p.parent_path() : (s.currentFolder / p).parent_path();
    }
    return chosen;
}

} // namespace tespr
