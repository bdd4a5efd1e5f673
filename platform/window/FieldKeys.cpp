#include "platform/window/FieldKeys.h"

#include <algorithm>

#include "platform/session/Session.h"
#include "platform/window/Window.h"

namespace tespr {

namespace {
const std::string* choiceOf(const KeyChoices& keys, Key k)
{
    for (auto& [key, choice] : keys)
        if (key == k)
            return &choice;
    return nullptr;
}

// Picks `choice` in the list, as accepted; false when the list cannot take it.
bool pick(WindowManager& w, const std::string& list, const std::string& choice)
{
    Control& c = w.window().control(list);
    if (std::find(c.choices.begin(), c.choices.end(), choice) == c.choices.end() || !c.value ||
        !c.value.set(choice))
        return false;
    w.post(UiEvent{.kind = EventKind::Accepted, .control = list});
    return true;
}

bool plainEnter(const UiEvent& e) { return e.key == Key::Enter && !e.modifiers.shift && !e.modifiers.ctrl; }
} // namespace

int& enterTab(Session& s) { return s.slot<EnterKeySetting>().ENTERTAB; }

void choiceKeys(WindowManager& w, const std::string& list, KeyChoices keys)
{
    Control& c = w.window().control(list);
    for (auto& k : keys)
        c.alerts.insert(k.first);
    w.before(EventKind::AlertKey, list, [&w, list, keys = std::move(keys)](const UiEvent& e) {
        const std::string* choice = choiceOf(keys, e.key);
        if (!choice || w.window().control(list).disabled || w.request() == ViewRecord)
            return Proceed;
        pick(w, list, *choice);
        return Refuse;
    });
}

void choiceOnArrival(WindowManager& w, const std::string& list, KeyChoices keys)
{
    w.after(EventKind::Selected, list, [&w, list, keys = std::move(keys)](const UiEvent&) {
        const std::string* choice = choiceOf(keys, w.window().lastKey());
        if (choice && !w.window().control(list).disabled && w.request() != ViewRecord)
            pick(w, list, *choice);
        return Proceed;
    });
}

void enterMovesOn(WindowManager& w, const std::string& button)
{
    w.before(EventKind::AlertKey, button, [&w](const UiEvent& e) {
        if (!plainEnter(e))
            return Proceed;
        w.post(UiEvent{.kind = EventKind::AlertKey, .key = Key::Tab});
        return Refuse;
    });
}

void enterPresses(WindowManager& w, const std::string& button)
{
    w.before(EventKind::AlertKey, button, [&w, button](const UiEvent& e) {
        if (!plainEnter(e))
            return Proceed;
        w.press(button);
        return Refuse;
    });
}

void enterSelects(WindowManager& w, const std::string& button, const std::string& to)
{
    w.before(EventKind::AlertKey, button, [&w, to](const UiEvent& e) {
        if (!plainEnter(e) || enterTab(w.session()) != 1)
            return Proceed;
        w.window().select(to);
        return Refuse;
    });
}

} // namespace tespr
