#include <algorithm>

#include "core/library/Windows.h"

namespace tespr {

namespace {
std::set<Key> keysOf(const Control& c)
{
    switch (c.type) {
    case ControlType::Entry: return {Key::Enter, Key::Up, Key::Down};
    case ControlType::Spin: case ControlType::Combo: case ControlType::Radio: return {Key::Enter};
    case ControlType::List: case ControlType::DropList: return {Key::Enter, Key::Left, Key::Right};
    case ControlType::Text:
        if (c.textRows <= 1)
            return {Key::Enter, Key::Up, Key::Down};
        return {Key::Enter};
    case ControlType::Button: return {Key::Up, Key::Down, Key::Left, Key::Right};
    case ControlType::Check: return {Key::Enter, Key::Up, Key::Down, Key::Left, Key::Right};
    default: return {};
    }
}
} // namespace

void FieldNavigatorClass::ExcludeControl(int control)
{
    if (std::find(excluded_.begin(), excluded_.end(), control) == excluded_.end())
        excluded_.push_back(control);
}

void FieldNavigatorClass::Init()
{
    auto& win = w_.window();
    for (auto& c : win.controls()) {
        if (std::find(excluded_.begin(), excluded_.end(), c.number) != excluded_.end())
            continue;
        auto keys = keysOf(c);
        for (Key k : keys)
            win.alert(k);
        if (!keys.empty())
            taken_[c.number] = std::move(keys);
    }
    if (!inited_)
        w_.before(EventKind::AlertKey, {}, [this](const UiEvent& e) { return TakeEvent(e) ? Refuse : Proceed; });
    inited_ = true;
}

bool FieldNavigatorClass::TakeEvent(const UiEvent& e)
{
    if (!inited_ || e.kind != EventKind::AlertKey || e.control.empty() || e.modifiers.shift || e.modifiers.ctrl)
        return false;
    const Control* c = w_.window().find(e.control);
    if (!c)
        return false;
    auto it = taken_.find(c->number);
    if (it == taken_.end() || !it->second.count(e.key))
        return false;
    switch (e.key) {
    case Key::Enter:
        if (c->type == ControlType::Text) {
            // A text takes Shift+Enter (a new line) and then Shift alone; a single-line one moves on first,
            // so those presses reach the next control.
            if (c->textRows <= 1)
                PressKey(Key::Tab);
            PressKey(Key::Enter, Modifiers{.shift = true});
            PressKey(Key::Shift, Modifiers{.shift = true});
        } else {
            PressKey(Key::Tab);
        }
        return true;
    case Key::Up: case Key::Left:
        PressKey(Key::ShiftTab);
        return true;
    case Key::Down: case Key::Right:
        PressKey(Key::Tab);
        return true;
    default:
        return false;
    }
}

void FieldNavigatorClass::PressKey(Key k, Modifiers held)
{
    w_.post(UiEvent{.kind = EventKind::AlertKey, .key = k, .modifiers = held});
}

} // namespace tespr
