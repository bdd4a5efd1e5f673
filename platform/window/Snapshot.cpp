// Window snapshots: what a renderer draws and a test asserts on, copied out of the live controls.
#include "platform/window/Snapshot.h"

namespace tespr {
namespace {

// Controls a prompt can name: those that hold a value or a list.
bool isField(ControlType t)
{
    switch (t) {
    case ControlType::Entry: case ControlType::Spin: case ControlType::Text: case ControlType::Check:
    case ControlType::Option: case ControlType::List: case ControlType::DropList: case ControlType::Combo:
        return true;
    default:
        return false;
    }
}

} // namespace

const ControlSnapshot* WindowSnapshot::find(std::string_view use) const
{
    for (auto& c : controls)
        if (c.use == use)
            return &c;
    return nullptr;
}

WindowSnapshot snapshot(Window& w)
{
    WindowSnapshot out;
    out.procedure = w.procedure();
    out.caption = w.caption;
    out.at = w.at;
    out.helpFile = w.helpFile;
    out.helpTopic = w.helpTopic;
    out.font = w.font;
    out.focus = w.focus();
    out.alerts.assign(w.alerts.begin(), w.alerts.end());

    auto& controls = w.controls();
    out.controls.reserve(controls.size());
    for (auto& c : controls) {
        auto& s = out.controls.emplace_back();
        s.number = c.number;
        s.type = c.type;
        s.use = c.use;
        s.text = c.text;
        if (c.value)
            s.shown = c.display();
        s.picture = c.picture;
        s.hidden = c.hidden;
        s.disabled = c.disabled;
        s.readOnly = c.readOnly;
        s.required = c.required;
        s.reachable = w.reachable(c);
        s.editable = c.editable();
        s.textCase = c.textCase;
        s.at = c.at;
        s.colours = c.colours;
        s.parent = c.parent;
        s.linkedTo = c.linkedTo;
        s.onValue = c.onValue;
        s.offValue = c.offValue;
        s.choices = c.choices;
        s.columns = c.columns;
        s.rows = c.rows;
        s.selected = c.selected;
        s.textRows = c.textRows;
        s.editRow = c.editRow;
        s.editColumn = c.editColumn;
        s.dragId = c.dragId;
        s.dropId = c.dropId;
        s.progressValue = c.progressValue;
        s.selStart = c.selStart;
        s.selEnd = c.selEnd;
        if (c.type == ControlType::Check && c.value)
            s.on = clipView(c.value.get()) == clipView(c.onValue);
    }

    // The structure: what each container holds, radios chosen, the tab showing, prompts to their fields.
    std::vector<int> tabs(out.controls.size());     // tabs counted so far per sheet
    for (auto& s : out.controls) {
        if (s.parent < 1 || s.parent > static_cast<int>(out.controls.size()))
            continue;
        auto& p = out.controls[static_cast<std::size_t>(s.parent - 1)];
        p.children.push_back(s.number);
        if (s.type == ControlType::Radio && p.type == ControlType::Option) {
            auto& option = controls[static_cast<std::size_t>(p.number - 1)];
            s.on = option.value && clipView(option.value.get()) == clipView(s.onValue);
        }
        if (s.type == ControlType::Tab && p.type == ControlType::Sheet)
            s.on = ++tabs[static_cast<std::size_t>(p.number - 1)] == p.selected;
    }
    for (std::size_t i = 0; i < out.controls.size(); ++i) {
        auto& s = out.controls[i];
        if (s.type == ControlType::Prompt && s.linkedTo == 0 && i + 1 < out.controls.size() &&
            isField(out.controls[i + 1].type))
            s.linkedTo = out.controls[i + 1].number;
    }
    return out;
}

} // namespace tespr
