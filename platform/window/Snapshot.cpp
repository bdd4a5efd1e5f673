// Window snapshots: what a renderer draws and a test asserts on, copied out of the live controls.
#include "platform/window/Snapshot.h"

#include <algorithm>

namespace tespr {
namespace {

// Controls a prompt can name: those that hold a value or a list.
bool isField(ControlType t)
{
    // Used by snapshot to decide whether a prompt belongs to the control after it. Types not
    // listed, such as Radio or Tab, get no prompt linked.
    switch (t) {
    case ControlType::Entry: case ControlType::Spin: case ControlType::Text: case ControlType::Check:
    case ControlType::Option: case ControlType::List: case ControlType::DropList: case ControlType::Combo:
        return true;
    default:
        return false;
    }
}

bool sameColumn(const ListColumn& a, const ListColumn& b)
{
    // Compared member by member, so a member added to ListColumn has to be added here too, or diff
    // will not notice it changing.
    return a.header == b.header && a.width == b.width && a.picture == b.picture && a.coloured == b.coloured &&
           a.icon == b.icon && a.field == b.field;
}

bool sameRow(const ListRow& a, const ListRow& b)
{
    // This form of equal takes both ends, so rows with different numbers of cells are unequal and
    // neither is read past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Cell& x, const Cell& y) {
        return x.text == y.text && x.colours == y.colours && x.icon == y.icon && x.weight == y.weight &&
               x.level == y.level && x.box == y.box;
    });
}

bool sameFont(const std::optional<AppliedFont>& a, const std::optional<AppliedFont>& b)
{
    // Two absent fonts are the same; one absent and one present are different.
    if (!a || !b)
        return !a && !b;
    return a->name == b->name && a->size == b->size && a->colour == b->colour && a->charset == b->charset &&
           a->style == b->style;
}

} // namespace

bool operator==(const ControlSnapshot& a, const ControlSnapshot& b)
{
    // diff relies on this to find changed controls. Each member that snapshot fills needs a term
    // here, otherwise a change in it never reaches a renderer that draws from diffs.
    return a.number == b.number && a.type == b.type && a.use == b.use && a.text == b.text && a.tip == b.tip &&
           a.shown == b.shown &&
           a.picture == b.picture && a.maxLength == b.maxLength && a.hidden == b.hidden && a.disabled == b.disabled && a.readOnly == b.readOnly &&
           a.required == b.required && a.masked == b.masked && a.reachable == b.reachable && a.editable == b.editable && a.on == b.on &&
           a.textCase == b.textCase && a.at == b.at && a.colours == b.colours && a.parent == b.parent &&
           a.linkedTo == b.linkedTo && a.children == b.children && a.onValue == b.onValue &&
           a.offValue == b.offValue && a.choices == b.choices && a.alerts == b.alerts &&
           std::equal(a.columns.begin(), a.columns.end(), b.columns.begin(), b.columns.end(), sameColumn) &&
           std::equal(a.rows.begin(), a.rows.end(), b.rows.begin(), b.rows.end(), sameRow) &&
           a.selected == b.selected && a.weight == b.weight && a.wizard == b.wizard && a.textRows == b.textRows && a.editRow == b.editRow &&
           a.editColumn == b.editColumn && a.dragId == b.dragId && a.dropId == b.dropId &&
           a.progressValue == b.progressValue && a.selStart == b.selStart && a.selEnd == b.selEnd;
}

bool WindowDiff::empty() const
{
    // Tests fontChanged and not font, because an empty font is also what a removed font leaves in
    // the diff.
    return !caption && !at && !helpFile && !helpTopic && !fontChanged && !focus && !alerts && changed.empty() &&
           added.empty() && removed.empty();
}

// Describes how to get from one snapshot to the other: a part that did not change stays unset. The
// procedure name is not compared.
WindowDiff diff(const WindowSnapshot& from, const WindowSnapshot& to)
{
    WindowDiff d;
    if (from.caption != to.caption)
        d.caption = to.caption;
    if (!(from.at == to.at))
        d.at = to.at;
    if (from.helpFile != to.helpFile)
        d.helpFile = to.helpFile;
    if (from.helpTopic != to.helpTopic)
        d.helpTopic = to.helpTopic;
    if (!sameFont(from.font, to.font)) {
        // The flag is needed because font alone cannot tell "now has no font" from "did not
        // change".
        d.fontChanged = true;
        d.font = to.font;
    }
    if (from.focus != to.focus)
        d.focus = to.focus;
    if (from.alerts != to.alerts)
        d.alerts = to.alerts;
    // Controls are paired by position, not by number or use. Going from 3 controls to 5 compares
    // the first three and reports two as added; one inserted in the middle makes those after it
    // show as changed.
    const std::size_t both = std::min(from.controls.size(), to.controls.size());
    for (std::size_t i = 0; i < both; ++i)
        if (!(from.controls[i] == to.controls[i]))
            d.changed.push_back(to.controls[i]);
    for (std::size_t i = both; i < to.controls.size(); ++i)
        d.added.push_back(to.controls[i]);
    // Removed controls are given by number only. At most one of these two last loops does
    // anything, since only one side can be longer.
    for (std::size_t i = both; i < from.controls.size(); ++i)
        d.removed.push_back(from.controls[i].number);
    return d;
}

const ControlSnapshot* WindowSnapshot::find(std::string_view use) const
{
    // Returns the first match, as a pointer into controls that holds only while that vector is
    // left unchanged. An empty name finds the first control without a use name.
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
        s.tip = c.tip;
        if (c.value)
            s.shown = c.display();
        s.picture = c.picture;
        // The limit applies to plain text only, that is no picture or an @s one, and comes from
        // the width of the value: a value 20 wide with picture @s10 gives 20. Other pictures leave
        // maxLength at its default.
        if (c.value.width > 0 && (c.picture.empty() || c.picture.starts_with("@s") || c.picture.starts_with("@S")))
            s.maxLength = static_cast<int>(c.value.width);
        s.hidden = c.hidden;
        s.disabled = c.disabled;
        s.readOnly = c.readOnly;
        s.required = c.required;
        s.masked = c.masked;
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
        s.alerts.assign(c.alerts.begin(), c.alerts.end());
        s.columns = c.columns;
        s.rows = c.rows;
        s.selected = c.selected;
        s.weight = c.weight;
        s.wizard = c.wizard;
        s.textRows = c.textRows;
        s.editRow = c.editRow;
        s.editColumn = c.editColumn;
        s.dragId = c.dragId;
        s.dropId = c.dropId;
        s.progressValue = c.progressValue;
        s.selStart = c.selStart;
        s.selEnd = c.selEnd;
        // Both sides go through clipView before they are compared. A check box without a value
        // bound keeps the default for on.
        if (c.type == ControlType::Check && c.value)
            s.on = clipView(c.value.get()) == clipView(c.onValue);
    }

    // The structure: what each container holds, radios chosen, the tab showing, prompts to their fields.
    std::vector<int> tabs(out.controls.size());     // tabs counted so far per sheet
    // A second pass, because it writes into parents as well as children and so needs every control
    // copied. Nothing is added to the vector here, which keeps both references good.
    for (auto& s : out.controls) {
        // A control's number is its position counted from 1, so number n sits at index n - 1 here
        // and in the live controls. A parent outside that range means no container.
        if (s.parent < 1 || s.parent > static_cast<int>(out.controls.size()))
            continue;
        auto& p = out.controls[static_cast<std::size_t>(s.parent - 1)];
        p.children.push_back(s.number);
        if (s.type == ControlType::Radio && p.type == ControlType::Option) {
            // The live control is read because the snapshot keeps only the displayed text of the
            // option, not its value.
            auto& option = controls[static_cast<std::size_t>(p.number - 1)];
            s.on = option.value && clipView(option.value.get()) == clipView(s.onValue);
        }
        // The count goes up for each tab of the sheet, showing or not: with selected at 2, the
        // second tab is on and the others are off.
        if (s.type == ControlType::Tab && p.type == ControlType::Sheet)
            s.on = ++tabs[static_cast<std::size_t>(p.number - 1)] == p.selected;
    }
    for (std::size_t i = 0; i < out.controls.size(); ++i) {
        auto& s = out.controls[i];
        // A prompt without a link of its own names the control right after it, if that is a field:
        // one followed by entry number 6 gets linkedTo 6. The link is made in the snapshot only;
        // the live control keeps its 0.
        if (s.type == ControlType::Prompt && s.linkedTo == 0 && i + 1 < out.controls.size() &&
            isField(out.controls[i + 1].type))
            s.linkedTo = out.controls[i + 1].number;
    }
    return out;
}

} // namespace tespr
