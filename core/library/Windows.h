// The library's own helpers every window of the library builds: the field navigator.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/window/Window.h"

namespace tespr {

// Enter acts as Tab, Down and Right move to the next control, Up and Left to the previous one, each only
// on the control types where the key has no use of its own.
class FieldNavigatorClass {
public:
    explicit FieldNavigatorClass(WindowManager& w) : w_(w) {}
    // Controls the navigator leaves alone (a form's OK button).
    void ExcludeControl(int control);
    // Takes over the keys of every control not excluded, and sees every event of the window first.
    void Init();
    // True when the navigator handled the event (the window ends it there).
    bool TakeEvent(const UiEvent& e);
    // A key pressed for the window, on the control with the focus.
    void PressKey(Key k);

private:
    WindowManager& w_;
    std::vector<int> excluded_;
    std::map<int, std::set<Key>> taken_;
    bool inited_ = false;
};

// The right-click menu of entry fields: Copy, Cut and Paste, each greyed when it cannot apply. -1 when the
// window should go on with the click (no focus, a click outside the field, nothing to offer, the menu
// dismissed), 0 when it was handled or swallowed (the focus is not on an entry, spin or combo).
int EntryEditPopup(WindowManager& w, int mouseX, int mouseY);

} // namespace tespr
