// The one check every event from a Ui passes before the window handles any of it. Whatever drives the
// window (a test script, the console, a browser), an event names a control the user can reach and carries
// only what the user could have done there; anything else is refused whole, so no handler ever sees it.
#include <algorithm>

#include "platform/window/Window.h"

namespace tespr {
namespace {

// Keys every window answers, whether or not it listens for them.
bool standardKey(Key k)
{
    // A key missing from this list, such as MouseRight or F1, gets through refusal() only if the
    // window or the control named in the event has it among its alerts.
    switch (k) {
    case Key::Tab: case Key::ShiftTab: case Key::Enter: case Key::Esc: case Key::Up: case Key::Down:
    case Key::Left: case Key::Right: case Key::PageUp: case Key::PageDown: case Key::Home: case Key::End:
    case Key::Delete: case Key::MouseLeft: case Key::MouseLeft2:
        return true;
    default:
        return false;
    }
}

const char* kindName(EventKind k)
{
    // Called only for the three kinds that refusal() turns away at once, so the default can stand
    // for Private alone.
    switch (k) {
    case EventKind::Timer: return "timer";
    case EventKind::OpenWindow: return "open-window";
    default: return "private";
    }
}

// The drag ids a control takes, as its drop id lists them ("EmpList,~FILE").
bool takesDrag(const Control& c, std::string_view dragId)
{
    // Walks the list in place, cutting one id off the front per turn. Spaces around an id are
    // dropped, so "EmpList, ~FILE" takes "~FILE"; the comparison itself is exact, and an empty
    // entry matches nothing.
    std::string_view ids = c.dropId;
    while (!ids.empty()) {
        auto comma = ids.find(',');
        auto id = ids.substr(0, comma);
        while (!id.empty() && id.front() == ' ')
            id.remove_prefix(1);
        while (!id.empty() && id.back() == ' ')
            id.remove_suffix(1);
        if (!id.empty() && id == dragId)
            return true;
        // The last id has no comma after it. Without this break, npos + 1 would wrap to 0, nothing
        // would be removed and the loop would not end.
        if (comma == std::string_view::npos)
            break;
        ids.remove_prefix(comma + 1);
    }
    return false;
}

// Rows and columns count from 1 in events, so 0 is out of range and an empty list admits no
// number.
bool inRange(int n, std::size_t size) { return n >= 1 && n <= static_cast<int>(size); }

} // namespace

std::optional<std::string> Window::refusal(const UiEvent& e)
{
    // An empty answer admits the event; a string refuses it and says why. Kinds that need no
    // control are settled first, before any lookup.
    switch (e.kind) {
    case EventKind::Nothing: case EventKind::CloseWindow: case EventKind::CloseDown:
        return std::nullopt;
    case EventKind::Timer: case EventKind::OpenWindow: case EventKind::Private:
        return std::string("a ") + kindName(e.kind) + " event is the window's own, not the user's";
    default:
        break;
    }

    Control* c = nullptr;
    if (!e.control.empty()) {
        auto it = std::find_if(controls_.begin(), controls_.end(), [&](const Control& k) { return k.use == e.control; });
        if (it == controls_.end())
            return "there is no control " + e.control;
        c = &*it;
        if (!reachable(*c))
            return "control " + c->use + " is hidden, disabled or on a tab not shown";
    }
    // Settled ahead of the test for a missing control, since a key may be pressed with no control
    // named. If one is named, it has already been found and is reachable, and its own alerts count
    // as well as the window's.
    if (e.kind == EventKind::AlertKey) {
        if (!standardKey(e.key) && !alerts.count(e.key) && !(c && c->alerts.count(e.key)))
            return std::string("the window does not listen for that key");
        return std::nullopt;
    }
    if (!c)
        return std::string("the event names no control");
    const std::string& name = c->use;
    const bool list = c->type == ControlType::List;

    // Text goes only into a control the user can type into or choose in, and must be one of its values.
    auto valueRefusal = [&]() -> std::optional<std::string> {
        // No text is no fault: pressing a button, for instance, is an Accepted event that carries
        // none.
        if (!e.text)
            return std::nullopt;
        if (!c->editable())
            return "control " + name + " takes no text";
        const std::string& v = *e.text;
        switch (c->type) {
        case ControlType::DropList:
            if (std::find(c->choices.begin(), c->choices.end(), v) == c->choices.end())
                return "\"" + v + "\" is not a choice of " + name;
            break;
        case ControlType::Option: {
            // Radios are controls of their own, tied to the option by its number. A value may be
            // the radio's text or its onValue, and the first radio that matches decides, usable or
            // not.
            for (auto& r : controls_)
                if (r.type == ControlType::Radio && r.parent == c->number && (r.text == v || r.onValue == v)) {
                    if (!r.usable())
                        return "radio \"" + v + "\" of " + name + " is hidden or disabled";
                    return std::nullopt;
                }
            return "option " + name + " has no radio \"" + v + "\"";
        }
        case ControlType::Check:
            // Besides the check's own two values, plain "1" and "0" pass whatever those values
            // are.
            if (v != c->onValue && v != c->offValue && v != "1" && v != "0")
                return "\"" + v + "\" is not a value of check " + name;
            break;
        default:
            break;
        }
        return std::nullopt;
    };

    // Applies to whatever kind of event names such a button, and to drops on any control. Alert
    // keys have returned above and are not held back here.
    if (viewOnly && ((c->type == ControlType::Button && !c->viewable) || e.kind == EventKind::Drop))
        return "control " + name + " would write, and the window is opened to view";

    switch (e.kind) {
    case EventKind::Accepted:
        return valueRefusal();
    case EventKind::Selected:
        return std::nullopt;
    case EventKind::NewSelection:
        switch (c->type) {
        case ControlType::List:
            if (e.text)
                return "list " + name + " takes no text";
            if (!inRange(e.row, c->rows.size()))
                return "list " + name + " has no row " + std::to_string(e.row);
            return std::nullopt;
        case ControlType::Sheet: {
            if (e.text)
                return "sheet " + name + " takes no text";
            if (c->wizard)
                return "sheet " + name + " shows no tabs to choose: it goes page by page";
            int n = 0;
            // The count goes up only for tabs of this sheet, because && stops before ++n for other
            // controls. Hidden tabs keep their number: with the second of three hidden, row 3
            // still means the third tab and row 2 is refused.
            for (auto& t : controls_)
                if (t.type == ControlType::Tab && t.parent == c->number && ++n == e.row) {
                    if (!t.usable())
                        return "tab " + std::to_string(e.row) + " of " + name + " is hidden or disabled";
                    return std::nullopt;
                }
            return "sheet " + name + " has no tab " + std::to_string(e.row);
        }
        case ControlType::DropList: case ControlType::Combo: case ControlType::Option:
            return valueRefusal();
        default:
            return "control " + name + " has nothing to select";
        }
    case EventKind::Typed:
        if (!list)
            return "control " + name + " is not a list";
        if (!e.text)
            return "nothing was typed into " + name;
        return std::nullopt;
    case EventKind::EditCell:
        // An editRow of 0 means that no cell is open for editing.
        if (!list || c->editRow == 0)
            return "no row of " + name + " is being edited";
        // An answer for a cell that the editing has already left is refused, so its text can't
        // land in the cell now open.
        if (e.row != c->editRow || e.column != c->editColumn)
            return "the cell edited in " + name + " is row " + std::to_string(c->editRow) + ", column " +
                   std::to_string(c->editColumn);
        return std::nullopt;
    case EventKind::HeaderPressed:
        if (!list)
            return "control " + name + " is not a list";
        if (!inRange(e.column, c->columns.size()))
            return "list " + name + " has no column " + std::to_string(e.column);
        return std::nullopt;
    case EventKind::Drop: {
        const bool files = e.dragId == "~FILE";
        if (e.dragId.empty() || !takesDrag(*c, e.dragId))
            return "control " + name + " takes no drops of \"" + e.dragId + "\"";
        // Equal in two cases: both true is a file drop without files, both false is another drag
        // that carries files.
        if (files == e.files.empty())
            return std::string(files ? "a drop of files names no file" : "only a drop of files carries files");
        // A list with 3 rows takes 0 to 3, where 0 names no row; a control of another type takes
        // only 0.
        if (list ? (e.row < 0 || e.row > static_cast<int>(c->rows.size())) : e.row != 0)
            return "control " + name + " has no row " + std::to_string(e.row) + " to drop on";
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace tespr
