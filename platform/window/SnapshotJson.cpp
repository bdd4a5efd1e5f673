// JSON of window snapshots: field names follow the snapshot's members so a renderer reads them as documented there.
#include "platform/window/SnapshotJson.h"

#include <array>

#include <nlohmann/json.hpp>

#include "platform/window/JsonText.h"
#include "platform/window/Snapshot.h"

namespace tespr {
namespace {

using nlohmann::json;

// Builds JSON text from window snapshots and diffs, and translates key names in both directions.
// The two toJson forms assemble a json value from small helpers for the nested types and hand it
// to jsonText, so a control has the same layout in a full snapshot and in a diff. Key names have
// one source, keyName: keys() writes with it and keyFromName searches through it, so the two
// directions cannot drift apart. Apart from keyName's static tables, no state is kept between
// calls.
const char* typeName(ControlType t)
{
    switch (t) {
    case ControlType::Prompt: return "Prompt";
    case ControlType::Entry: return "Entry";
    case ControlType::Spin: return "Spin";
    case ControlType::Text: return "Text";
    case ControlType::Check: return "Check";
    case ControlType::Option: return "Option";
    case ControlType::Radio: return "Radio";
    case ControlType::List: return "List";
    case ControlType::DropList: return "DropList";
    case ControlType::Combo: return "Combo";
    case ControlType::Sheet: return "Sheet";
    case ControlType::Tab: return "Tab";
    case ControlType::Group: return "Group";
    case ControlType::Button: return "Button";
    case ControlType::Image: return "Image";
    case ControlType::Progress: return "Progress";
    }
    return "";
}

// The switch has no default, so a compiler that warns of unhandled enumerators can point here when
// Case gains one. A value without a line of its own goes out as an empty string.
const char* caseName(Case c)
{
    switch (c) {
    case Case::AsTyped: return "AsTyped";
    case Case::Upper: return "Upper";
    case Case::Capitalise: return "Capitalise";
    }
    return "";
}

// nlohmann::json turns a braced list into an object when each element is a pair that starts with a
// string; the other helpers rely on the same rule.
json rect(const Rect& r) { return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}; }

json colours(const Colours& c)
{
    return {{"text", c.text}, {"background", c.background}, {"selectedText", c.selectedText},
            {"selectedBackground", c.selectedBackground}};
}

json font(const std::optional<AppliedFont>& f)
{
    // No font becomes JSON null rather than an empty object, so a reader can tell "none" from a
    // font with blank fields.
    if (!f)
        return nullptr;
    return {{"name", f->name}, {"size", f->size}, {"colour", f->colour}, {"charset", f->charset}, {"style", f->style}};
}

json keys(const std::vector<Key>& ks)
{
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    json out = json::array();
    for (auto k : ks)
        out.push_back(keyName(k));
    return out;
}

json control(const ControlSnapshot& c)
{
    json columns = json::array();
    for (auto& col : c.columns)
        columns.push_back({{"header", col.header}, {"width", col.width}, {"picture", col.picture},
                           {"coloured", col.coloured}, {"icon", col.icon}, {"field", col.field}});
    json rows = json::array();
    // Rows go out as an array of arrays, so rows[2][0] is the first cell of the third row; cells
    // carry no column name and match the columns by position.
    for (auto& row : c.rows) {
        json cells = json::array();
        for (auto& cell : row)
            cells.push_back({{"text", cell.text}, {"colours", colours(cell.colours)}, {"icon", cell.icon},
                             {"weight", cell.weight}, {"level", cell.level}, {"box", cell.box}});
        rows.push_back(std::move(cells));
    }
    return {{"number", c.number}, {"type", typeName(c.type)}, {"use", c.use}, {"text", c.text}, {"tip", c.tip},
            {"shown", c.shown}, {"picture", c.picture}, {"maxLength", c.maxLength}, {"hidden", c.hidden}, {"disabled", c.disabled},
            {"readOnly", c.readOnly}, {"required", c.required}, {"masked", c.masked}, {"reachable", c.reachable},
            {"editable", c.editable}, {"on", c.on}, {"textCase", caseName(c.textCase)}, {"at", rect(c.at)},
            {"colours", colours(c.colours)}, {"parent", c.parent}, {"linkedTo", c.linkedTo},
            {"children", c.children}, {"onValue", c.onValue}, {"offValue", c.offValue}, {"choices", c.choices},
            {"alerts", keys(c.alerts)}, {"columns", std::move(columns)}, {"rows", std::move(rows)}, {"selected", c.selected},
            {"weight", c.weight}, {"wizard", c.wizard}, {"textRows", c.textRows}, {"editRow", c.editRow},
            {"editColumn", c.editColumn},
            {"dragId", c.dragId}, {"dropId", c.dropId}, {"progressValue", c.progressValue},
            {"selStart", c.selStart}, {"selEnd", c.selEnd}};
}

json controls(const std::vector<ControlSnapshot>& cs)
{
    json out = json::array();
    for (auto& c : cs)
        out.push_back(control(c));
    return out;
}

} // namespace

const char* keyName(Key k)
{
    // Indexed by the enumerator's value, so the order must follow Key exactly from None to
    // Keypad9: F10 has the value 25 and takes names[25]. A key inserted in the enum needs its name
    // at the same place here.
    static const char* const names[] = {
        "None", "Tab", "ShiftTab", "Enter", "Esc", "Up", "Down", "Left", "Right", "PageUp", "PageDown", "Home",
        "End", "Delete", "Insert", "AltI", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11",
        "F12", "CtrlQuote", "CtrlH", "Shift", "MouseLeft", "MouseRight", "MouseLeft2", "KeypadPlus",
        "KeypadMinus", "KeypadDecimal", "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5",
        "Keypad6", "Keypad7", "Keypad8", "Keypad9"};
    // Printable keys go out as "Char:" and the character ("Char:T"), from a table built once.
    static const auto chars = [] {
        // The size 0x7F gives indexes 0 to 126, and '~' is 126, the last one filled. Entries below
        // the blank stay empty and are not reached, since keyChar answers '\0' for them.
        std::array<std::string, 0x7F> out;
        for (char c = ' '; c <= '~'; ++c)
            out[std::size_t(c)] = std::string("Char:") + c;
        return out;
    }();
    // The pointer returned stays valid after the call because the table is static and is not
    // changed once built.
    if (const char c = keyChar(k))
        return chars[std::size_t(c)].c_str();
    auto i = static_cast<std::size_t>(k);
    // A value past the table that is no printable key either, such as one between Keypad9 and the
    // characters, is named "None".
    return i < std::size(names) ? names[i] : "None";
}

std::optional<Key> keyFromName(std::string_view name)
{
    // "Char:" and one character make exactly six bytes, with the character at index 5. A control
    // character there gives Key::None from charKey, falls through to the search and ends as
    // nothing.
    if (name.size() == 6 && name.starts_with("Char:") && charKey(name[5]) != Key::None)
        return charKey(name[5]);
    // The name "None" is found too and gives a filled optional holding Key::None, which is
    // distinct from the empty one for an unknown name.
    for (int k = static_cast<int>(Key::None); k <= static_cast<int>(Key::Keypad9); ++k)
        if (name == keyName(static_cast<Key>(k)))
            return static_cast<Key>(k);
    return std::nullopt;
}

std::string toJson(const WindowSnapshot& s)
{
    json j = {{"procedure", s.procedure}, {"caption", s.caption}, {"at", rect(s.at)}, {"helpFile", s.helpFile},
              {"helpTopic", s.helpTopic}, {"font", font(s.font)}, {"focus", s.focus}, {"alerts", keys(s.alerts)},
              {"controls", controls(s.controls)}};
    return jsonText(j);
}

std::string toJson(const WindowDiff& d)
{
    json j = json::object();
    if (d.caption)
        j["caption"] = *d.caption;
    if (d.at)
        j["at"] = rect(*d.at);
    if (d.helpFile)
        j["helpFile"] = *d.helpFile;
    if (d.helpTopic)
        j["helpTopic"] = *d.helpTopic;
    // The flag decides, not the optional: an absent "font" means unchanged, while "font": null
    // means the window now has none.
    if (d.fontChanged)
        j["font"] = font(d.font);
    if (d.focus)
        j["focus"] = *d.focus;
    if (d.alerts)
        j["alerts"] = keys(*d.alerts);
    // These three arrays are present even when empty, and a changed control is written whole, so a
    // reader replaces it rather than merging fields.
    j["changed"] = controls(d.changed);
    j["added"] = controls(d.added);
    j["removed"] = d.removed;
    return jsonText(j);
}

} // namespace tespr
