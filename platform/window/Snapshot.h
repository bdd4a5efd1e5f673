// A window as a person would see it now, as plain data: every control with its value as shown, its flags,
// choices, list rows and selection, the focus, and the structure a renderer draws by (which field a prompt
// or lookup button belongs to, which controls a sheet, tab, group or option holds). A Ui that draws the
// window reads this, and so does a test that asserts on what is shown; nothing in it calls back into the
// window, so it may be kept, compared or sent elsewhere after the window moved on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/Window.h"

namespace tespr {

struct ControlSnapshot {
    int number = 0;
    ControlType type = ControlType::Prompt;
    std::string use;
    std::string text;           // prompt, button, tab, radio or group text; the image file of an image
    std::string tip;            // tool tip; blank = none
    std::string shown;          // the value under the control's picture; blank for controls without one
    std::string picture;
    // The characters a text field takes as typed: its field's width where the text is stored as typed (no
    // picture, or a plain string picture); 0 = no limit to tell.
    int maxLength = 0;
    bool hidden = false, disabled = false, readOnly = false, required = false;
    bool masked = false;        // a password: `shown` holds asterisks only, never the value
    bool reachable = false;     // the user can reach it now (its tab showing, its groups shown and enabled)
    bool editable = false;      // the user can type or choose a value in it
    bool on = false;            // a check set, a radio chosen, a tab showing
    Case textCase = Case::AsTyped;
    Rect at;
    Colours colours;
    int parent = 0;             // the sheet, tab, group or option it sits in
    int linkedTo = 0;           // the field a prompt names or a lookup button fills; 0 = none
    std::vector<int> children;  // the controls it holds, in the order they were built
    std::string onValue, offValue;      // what a check or a radio puts into the variable
    std::vector<std::string> choices;
    std::vector<Key> alerts;    // keys only this control listens for
    std::vector<ListColumn> columns;
    std::vector<ListRow> rows;
    int selected = 0;           // list row or tab, from 1; 0 = none
    int weight = 400;           // a tab caption's font weight: 700 bold
    bool wizard = false;        // a sheet shown page by page: its tab headers hidden, no tab chosen by the user
    int textRows = 1;
    int editRow = 0, editColumn = 0;
    std::string dragId, dropId;
    int progressValue = 0;
    int selStart = 1, selEnd = 0;
};

struct WindowSnapshot {
    std::string procedure;
    std::string caption;
    Rect at;
    std::string helpFile, helpTopic;
    std::optional<AppliedFont> font;
    std::string focus;          // use of the control with the focus
    std::vector<Key> alerts;    // keys the window listens for beyond the standard ones
    std::vector<ControlSnapshot> controls;      // by number: controls[n - 1] is control n

    // By use; null when there is none.
    const ControlSnapshot* find(std::string_view use) const;
};

bool operator==(const ControlSnapshot& a, const ControlSnapshot& b);

// What moved between two snapshots of one window: a renderer that drew `from` draws `to` by applying it.
// Controls are matched by number; a window-level field is set only when it changed.
struct WindowDiff {
    std::optional<std::string> caption;
    std::optional<Rect> at;
    std::optional<std::string> helpFile, helpTopic;
    bool fontChanged = false;
    std::optional<AppliedFont> font;            // the font now, when fontChanged
    std::optional<std::string> focus;
    std::optional<std::vector<Key>> alerts;
    std::vector<ControlSnapshot> changed;       // as they are now
    std::vector<ControlSnapshot> added;
    std::vector<int> removed;                   // numbers of the controls gone

    bool empty() const;
};

WindowDiff diff(const WindowSnapshot& from, const WindowSnapshot& to);

// The window as it is now. A prompt without a link of its own names the field built right after it.
WindowSnapshot snapshot(Window& w);

} // namespace tespr
